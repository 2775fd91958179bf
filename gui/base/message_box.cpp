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

}  // namespace

PromptHandler SetPromptHandler(PromptHandler handler)
{
    PromptHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

int PromptBox(const QString& caption, const QString& text, int kind)
{
    if (kind != PromptInfo && kind != PromptYesNo && kind != PromptRetryCancel && kind != PromptError)
        return PromptOk;
    if (Handler())
        return Handler()(PromptRequest{ToStd(caption), ToStd(text), kind});

    switch (kind) {
    case PromptInfo:
        ShowBox(QMessageBox::Information, caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptError:
        ShowBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, QMessageBox::Ok);
        return PromptOk;
    case PromptYesNo:
        return ShowBox(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::Yes) == QMessageBox::Yes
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
    return PromptBox(m.Text(CaptionOf(id)), m.Text(id), kind);
}

int Prompt(const Notice& notice, int kind)
{
    const TLanguage& m = Messages();
    return PromptBox(m.Text(CaptionOf(notice.id)), NoticeText(m, notice), kind);
}

void ShowError(const QString& text)
{
    PromptBox(ToQ(Messages().Confirmation), text, PromptError);
}

int GuiPrompter::PromptBox(const std::string& caption, const std::string& text, int kind)
{
    return rk::PromptBox(caption, text, kind);
}

}  // namespace rk
