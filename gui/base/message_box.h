#pragma once
// PromptBox on a modal message box, and the hook through which tests answer prompts.
//
//   PromptBox(caption, text, kind): kind 1 information + OK (returns 1); kind 2 question with
//   Yes (6) / No (7); kind 22 question with Retry (4) / Cancel (2); the program's own kinds
//   below; any other kind shows nothing and returns 1.
//   Prompt(Msg::ReadOk, PromptInfo): a message of the table under its caption (Confirmation, or
//   Caution for the two frequency warnings), in the current language.
//   GuiPrompter: the same for core code that takes an rk::Prompter.
//
// Tests install a PromptHandler (see ScriptedPrompts in tests/gui/gui_test_support.h): every
// box is then handed to it instead of being shown, and its return value is the answer.

#include <QString>
#include <functional>
#include <string>

#include "core/lang/prompt.h"

class QWidget;

namespace rk {

// Not a kind of the message table: an error notice with the error icon and OK, for failures
// that the table has no message for (a file that cannot be written). Returns 1.
inline constexpr int PromptError = 1016;
// Not kinds of the message table either: the program's own questions.
// The save question before the image is replaced or the program ends: Yes (6), No (7) and
// Cancel (2); Escape and closing the box answer Cancel, which gives up the command.
inline constexpr int PromptYesNoCancel = 1017;
// A question whose Yes puts a radio's data at risk (another model, another band): Yes (6) or
// No (7), with No the default; Escape and closing the box answer No.
inline constexpr int PromptRiskyYesNo = 1018;

struct PromptRequest {
    std::string caption;
    std::string text;
    int kind = 0;
    Severity severity = Severity::Information;  // the icon beside the text
};
using PromptHandler = std::function<int(const PromptRequest&)>;

// Installs (or with an empty function removes) the handler; returns the previous one.
PromptHandler SetPromptHandler(PromptHandler handler);

int PromptBox(const std::string& caption, const std::string& text, int kind);
int PromptBox(const QString& caption, const QString& text, int kind);
// The same with the icon of a warning (a refused entry, a risk) or an error (a failed command).
int PromptBox(const QString& caption, const QString& text, int kind, Severity severity);
int Prompt(Msg id, int kind);
// A message with its note (what happened): the message's text, a line break, the note.
int Prompt(const Notice& notice, int kind);

// An error notice (PromptError) under the Confirmation caption.
void ShowError(const QString& text);

class GuiPrompter : public Prompter {
public:
    int PromptBox(const std::string& caption, const std::string& text, int kind) override;
    int Prompt(const MessageTable& messages, Msg id, int kind) override;
    int PromptNotice(const MessageTable& messages, const Notice& notice, int kind) override;
};

}  // namespace rk
