#include "gui/base/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include "gui/base/application.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

PromptHandler& Handler()
{
    static PromptHandler handler;
    return handler;
}

int ShowBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, caption, text, buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    return box.exec();
}

QMessageBox::Icon IconOf(Severity severity, QMessageBox::Icon otherwise)
{
    switch (severity) {
    case Severity::Warning: return QMessageBox::Warning;
    case Severity::Error: return QMessageBox::Critical;
    case Severity::Information: break;
    }
    return otherwise;
}

}  // namespace

PromptHandler SetPromptHandler(PromptHandler handler)
{
    PromptHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int PromptBox(const QString& caption, const QString& text, int kind)
{
    return PromptBox(caption, text, kind, kind == PromptError ? Severity::Error : Severity::Information);
}

int PromptBox(const QString& caption, const QString& text, int kind, Severity severity)
{
    if (kind != PromptInfo && kind != PromptYesNo && kind != PromptRetryCancel && kind != PromptError)
        return PromptOk;
    if (Handler())
        return Handler()(PromptRequest{ToStd(caption), ToStd(text), kind, severity});

    switch (kind) {
    case PromptInfo:
        ShowBox(IconOf(severity, QMessageBox::Information), caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptError:
        ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptYesNo:
        return ShowBox(IconOf(severity, QMessageBox::Question), caption, text,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes
            ? PromptYes
            : PromptNo;
    default:  // PromptRetryCancel
        return ShowBox(QMessageBox::Question, caption, text, QMessageBox::Retry | QMessageBox::Cancel,
                       QMessageBox::Retry) == QMessageBox::Retry
            ? PromptRetry
            : PromptCancel;
    }
}

int PromptBox(const std::string& caption, const std::string& text, int kind)
{
    return PromptBox(ToQ(caption), ToQ(text), kind);
}

int Prompt(Msg id, int kind)
{
    const TLanguage& m = Messages();
    return PromptBox(ToQ(m.Text(CaptionOf(id))), ToQ(m.Text(id)), kind, SeverityOf(id));
}

int Prompt(const Notice& notice, int kind)
{
    const TLanguage& m = Messages();
    return PromptBox(ToQ(m.Text(CaptionOf(notice.id))), ToQ(NoticeText(m, notice)), kind,
                     SeverityOf(notice.id));
}

void ShowError(const QString& text)
{
    PromptBox(ToQ(Messages().Confirmation), text, PromptError);
}

int GuiPrompter::PromptBox(const std::string& caption, const std::string& text, int kind)
{
    return rk::PromptBox(caption, text, kind);
}

int GuiPrompter::Prompt(const TLanguage& messages, Msg id, int kind)
{
    return rk::PromptBox(ToQ(messages.Text(CaptionOf(id))), ToQ(messages.Text(id)), kind, SeverityOf(id));
}

int GuiPrompter::PromptNotice(const TLanguage& messages, const Notice& notice, int kind)
{
    return rk::PromptBox(ToQ(messages.Text(CaptionOf(notice.id))), ToQ(NoticeText(messages, notice)), kind,
                         SeverityOf(notice.id));
}

}  // namespace rk
