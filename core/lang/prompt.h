#pragma once
// PromptBox: the one way questions and notices reach the user. The desktop program shows a
// modal message box; the command-line program answers on the terminal; tests answer in code.

#include <string>

#include "core/lang/messages.h"
#include "core/lang/notice.h"

namespace rk {

enum PromptKind { PromptInfo = 1, PromptYesNo = 2, PromptRetryCancel = 22 };
enum PromptResult { PromptOk = 1, PromptCancel = 2, PromptRetry = 4, PromptYes = 6, PromptNo = 7 };

class Prompter {
public:
    virtual ~Prompter() = default;

    // Kind 1: information, returns 1. Kind 2: Yes (6) / No (7). Kind 22: Retry (4) / Cancel (2).
    // Any other kind shows nothing and returns 1.
    virtual int PromptBox(const std::string& caption, const std::string& text, int kind) = 0;

    // A message of the table. The caption is Caution for the two frequency warnings and the
    // refusal of a typed value, Confirmation for everything else. Front ends that want the key (the CLI
    // prints it) override this; by default it is just PromptBox.
    virtual int Prompt(const MessageTable& messages, Msg id, int kind);

    // A message with the note that says what happened. Without a note it is Prompt; with one,
    // the text is the message, a line break and the note (NoticeText).
    virtual int PromptNotice(const MessageTable& messages, const Notice& notice, int kind);
};

// The caption a message of the table is shown under.
Msg CaptionOf(Msg id);

// What a message tells, for the icon a message box shows beside it: a refused entry or a risk
// (Warning), a command that failed (Error), or news (Information).
enum class Severity { Information, Warning, Error };
Severity SeverityOf(Msg id);

}  // namespace rk
