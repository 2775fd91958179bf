#pragma once
// PromptBox on the terminal. Information messages become "warning: <Key>: <text>" lines on
// stderr, so scripts see every box the desktop program would have shown. Questions are asked
// on the terminal when stdin is one; otherwise they take a fixed answer, which is printed.

#include <string>

#include "core/lang/prompt.h"

namespace rk::cli {

class CliPrompter : public Prompter {
public:
    enum class Questions { AskIfTerminal, AnswerYes, AnswerNo };

    explicit CliPrompter(Questions questions = Questions::AskIfTerminal);

    int PromptBox(const std::string& caption, const std::string& text, int kind) override;
    int Prompt(const MessageTable& messages, Msg id, int kind) override;
    // "<Key>: <text> (<note>)", the same form as the failures.
    int PromptNotice(const MessageTable& messages, const Notice& notice, int kind) override;

private:
    int Show(const std::string& label, const std::string& text, int kind);

    Questions questions_;
};

}  // namespace rk::cli
