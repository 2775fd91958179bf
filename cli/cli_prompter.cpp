/*
 * Implements Prompter for the command line. Every prompt form becomes one "label: text" line and
 * goes to Show. Show prints information messages as warnings on stderr. It settles yes/no and
 * retry/cancel questions either by reading an answer from stdin or by the fixed answer chosen at
 * construction, and it prints that answer. Any other kind prints nothing and returns PromptOk.
 */
#include "cli/cli_prompter.h"

#include "cli/cli_texts.h"
#include "cli/terminal.h"

#include <cstdio>
#include <iostream>

namespace rk::cli {

namespace {

bool StdinIsTerminal()
{
    return IsTerminal(stdin);
}

// Reads one answer; true for y/yes (any case). End of input counts as no.
bool AskYes(const std::string& question, const char* choices)
{
    std::fprintf(stderr, "%s %s ", question.c_str(), choices);
    // The flush makes sure the question is out before getline waits for the answer.
    std::fflush(stderr);
    std::string line;
    if (!std::getline(std::cin, line))
        return false;
    // Only these five spellings mean yes. For example, "y " with a trailing blank, or "yEs",
    // counts as no.
    return line == "y" || line == "Y" || line == "yes" || line == "Yes" || line == "YES";
}

}  // namespace

CliPrompter::CliPrompter(Questions questions) : questions_(questions) {}

int CliPrompter::PromptBox(const std::string& caption, const std::string& text, int kind)
{
    return Show(caption, text, kind);
}

int CliPrompter::Prompt(const MessageTable& messages, Msg id, int kind)
{
    return Show(std::string(MessageKey(id)), messages.Text(id), kind);
}

int CliPrompter::PromptNotice(const MessageTable& messages, const Notice& notice, int kind)
{
    const std::string note = NoteText(messages, notice);
    std::string text = messages.Text(notice.id);
    // The note is added in parentheses only when NoteText gives some text, so a notice without a
    // note reads like a plain Prompt.
    if (!note.empty())
        text += " (" + note + ")";
    return Show(std::string(MessageKey(notice.id)), text, kind);
}

int CliPrompter::Show(const std::string& label, const std::string& text, int kind)
{
    // An empty caption from PromptBox leaves the bare text, without a leading ": ".
    const std::string line = label.empty() ? text : label + ": " + text;
    if (kind == PromptInfo) {
        std::fprintf(stderr, "warning: %s\n", line.c_str());
        return PromptOk;
    }
    if (kind != PromptYesNo && kind != PromptRetryCancel)
        return PromptOk;  // other kinds show nothing

    const bool yesNo = kind == PromptYesNo;
    bool yes;
    // With AskIfTerminal and a stdin that is not a terminal, the else branch answers no, because
    // questions_ is then not AnswerYes.
    if (questions_ == Questions::AskIfTerminal && StdinIsTerminal()) {
        // The temporary string from Say lives until the end of this full expression, so its c_str
        // stays valid while AskYes runs.
        yes = AskYes("question: " + line, yesNo ? "[y/N]" : Say(CliText::QuestionRetry).c_str());
    } else {
        yes = questions_ == Questions::AnswerYes;
        std::fprintf(stderr, "question: %s -> %s\n", line.c_str(),
                     Say(yesNo ? (yes ? CliText::AnswerYes : CliText::AnswerNo)
                               : (yes ? CliText::AnswerRetry : CliText::AnswerCancel))
                         .c_str());
    }
    // The same yes/no answer maps to PromptRetry or PromptCancel for a retry question.
    if (yesNo)
        return yes ? PromptYes : PromptNo;
    return yes ? PromptRetry : PromptCancel;
}

}  // namespace rk::cli
