/*
 * Every prompt ends in PromptBox(caption, text, kind, severity). It returns PromptOk for an
 * unknown kind, hands the request to an installed handler when there is one, and otherwise runs a
 * modal QMessageBox with the buttons, default button and escape button of the kind. The box's
 * button is mapped to the Prompt answer codes. The std::string overload, Prompt, ShowError and
 * GuiPrompter all forward to it, so a test handler receives their prompts too.
 */
#include "gui/base/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "gui/base/application.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

PromptHandler& Handler()
{
    // A function-local static, empty until SetPromptHandler installs one.
    static PromptHandler handler;
    return handler;
}

// The box's answer; Escape and the close box give `escapeButton`.
int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
            QMessageBox::StandardButton escapeButton = QMessageBox::NoButton)
{
    // The box belongs to the window that has the focus, or to none when no window is active.
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    // NoButton leaves QMessageBox's own choice of escape button.
    if (escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(escapeButton);
    return box.exec();
}

QMessageBox::Icon IconOf(Severity severity, QMessageBox::Icon otherwise)
{
    switch (severity) {
    case Severity::Warning: return QMessageBox::Warning;
    case Severity::Error: return QMessageBox::Critical;
    // Information falls through to `otherwise`, so each kind keeps its usual icon: information for
    // PromptInfo, question for PromptYesNo.
    case Severity::Information: break;
    }
    return otherwise;
}

int AnswerOf(int button)
{
    switch (button) {
    case QMessageBox::Yes: return PromptYes;
    case QMessageBox::No: return PromptNo;
    case QMessageBox::Retry: return PromptRetry;
    case QMessageBox::Ok: return PromptOk;
    // Cancel and any other button become PromptCancel.
    default: return PromptCancel;
    }
}

}  // namespace

PromptHandler SetPromptHandler(PromptHandler handler)
{
    // The old handler is moved out before the new one goes in, so the caller can put it back when
    // done.
    PromptHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int PromptBox(const QString& caption, const QString& text, int kind)
{
    // Only PromptError gets the error severity; the other kinds default to information.
    return PromptBox(caption, text, kind, kind == PromptError ? Severity::Error : Severity::Information);
}

int PromptBox(const QString& caption, const QString& text, int kind, Severity severity)
{
    // An unknown kind, say 5, returns PromptOk before the handler is asked, so a test handler
    // never sees it.
    if (kind != PromptInfo && kind != PromptYesNo && kind != PromptRetryCancel && kind != PromptError &&
        kind != PromptYesNoCancel && kind != PromptRiskyYesNo)
        return PromptOk;
    if (Handler())
        return Handler()(PromptRequest{ToStd(caption), ToStd(text), kind, severity});

    switch (kind) {
    case PromptInfo:
        ShowBox(IconOf(severity, QMessageBox::Information), caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptError:
        // The critical icon whatever the severity.
        ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptYesNo:
        return AnswerOf(ShowBox(IconOf(severity, QMessageBox::Question), caption, text,
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No));
    case PromptYesNoCancel:
        return AnswerOf(ShowBox(QMessageBox::Question, caption, text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes,
                                QMessageBox::Cancel));
    case PromptRiskyYesNo:
        // No is the default, so Enter does not accept the risk.
        return AnswerOf(ShowBox(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No, QMessageBox::No));
    // After the check above only PromptRetryCancel can reach this branch.
    default:  // PromptRetryCancel
        return AnswerOf(ShowBox(QMessageBox::Question, caption, text,
                                QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::Retry,
                                QMessageBox::Cancel));
    }
}

int PromptBox(const std::string& caption, const std::string& text, int kind)
{
    return PromptBox(ToQ(caption), ToQ(text), kind);
}

int Prompt(Msg id, int kind)
{
    const MessageTable& m = Messages();
    // Caption, text and icon are all derived from the one id, in the current language.
    return PromptBox(ToQ(m.Text(CaptionOf(id))), ToQ(m.Text(id)), kind, SeverityOf(id));
}

int Prompt(const Notice& notice, int kind)
{
    const MessageTable& m = Messages();
    return PromptBox(ToQ(m.Text(CaptionOf(notice.id))), ToQ(NoticeText(m, notice)), kind,
                     SeverityOf(notice.id));
}

void ShowError(const QString& text)
{
    // The caption is the Confirmation text of the current language.
    PromptBox(ToQ(Messages().Confirmation), text, PromptError);
}

int GuiPrompter::PromptBox(const std::string& caption, const std::string& text, int kind)
{
    // The rk:: qualifier is needed because the member PromptBox would otherwise hide the free
    // functions.
    return rk::PromptBox(caption, text, kind);
}

int GuiPrompter::Prompt(const MessageTable& messages, Msg id, int kind)
{
    // The table passed in is used, not Messages().
    return rk::PromptBox(ToQ(messages.Text(CaptionOf(id))), ToQ(messages.Text(id)), kind, SeverityOf(id));
}

int GuiPrompter::PromptNotice(const MessageTable& messages, const Notice& notice, int kind)
{
    return rk::PromptBox(ToQ(messages.Text(CaptionOf(notice.id))), ToQ(NoticeText(messages, notice)), kind,
                         SeverityOf(notice.id));
}

}  // namespace rk
