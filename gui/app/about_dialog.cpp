/*
 * Builds the about box by hand with fixed geometry: an icon, six visible labels and a hidden panel
 * of three labels, each label starting with a placeholder digit. Each time the box is shown,
 * LoadShownValues translates the window and copies the hidden labels' texts into the read-only
 * memo. A mouse press on the dialog itself, or on any filtered child except the icon, closes the
 * box.
 */
#include "gui/app/about_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/qt_text.h"

namespace rk {

namespace {

struct AboutLabel {
    const char* name;
    const char* placeholder;
    int left, top;
};

// The visible text lines; their real texts come from the language file.
constexpr AboutLabel Lines[] = {
    {"Label1", "1", 97, 10}, {"Label2", "2", 97, 32}, {"Label3", "3", 97, 54},
    {"Label8", "4", 97, 76}, {"Label4", "5", 97, 99}, {"Label9", "6", 97, 120},
};
// Hidden: their texts are copied into the memo.
constexpr AboutLabel MemoLines[] = {{"Label5", "7", 0, 0}, {"Label6", "8", 0, 0}, {"Label7", "9", 0, 0}};

}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fFrmAbout");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(408, 269);
    QFont font;
    font.setFamilies({QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Zen Hei"), font.family()});
    font.setPixelSize(13);
    setFont(font);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImApp"));
    icon->setGeometry(35, 33, 32, 32);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    icon->installEventFilter(this);

    for (const AboutLabel& l : Lines) {
        auto* label = new QLabel(QString::fromLatin1(l.placeholder), this);
        label->setObjectName(QString::fromLatin1(l.name));
        label->move(l.left, l.top);
        // Each label ends 8 pixels short of the right edge: 408 - 97 - 8 = 303 pixels wide.
        label->resize(408 - l.left - 8, 20);
        label->installEventFilter(this);
    }
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    // The panel stays hidden; its labels exist only so that HiddenLabelText can read their texts
    // by object name after TranslateWindow.
    panel->hide();
    panel->installEventFilter(this);
    for (const AboutLabel& l : MemoLines) {
        auto* label = new QLabel(QString::fromLatin1(l.placeholder), panel);
        label->setObjectName(QString::fromLatin1(l.name));
        label->installEventFilter(this);
    }

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setReadOnly(true);
    memo_->setGeometry(5, 140, 398, 125);
}

AboutDialog::~AboutDialog() {}

void AboutDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The texts are reloaded on every show, after the base class has handled the event.
    LoadShownValues();
}

void AboutDialog::LoadShownValues()
{
    const ProgramData& all = AllData();
    TranslateWindow(this, false);
    setWindowTitle(ToQ(all.ProductTitle));
    // Clearing first keeps a repeated show from appending the lines twice; the empty line sets
    // Label7 apart from the first two.
    memo_->clear();
    memo_->appendPlainText(HiddenLabelText(this, "Label5"));
    memo_->appendPlainText(HiddenLabelText(this, "Label6"));
    memo_->appendPlainText(QString());
    memo_->appendPlainText(HiddenLabelText(this, "Label7"));
}

void AboutDialog::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    close();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The filter watches the labels, the hidden panel and the icon; only the icon keeps it open.
    if (event->type() != QEvent::MouseButtonPress)
        return QDialog::eventFilter(watched, event);
    if (watched->objectName() != QLatin1String("ImApp"))
        close();
    // Every mouse press on a watched object is consumed, so a click on the icon is swallowed
    // without closing the box.
    return true;
}

void ShowAbout(QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when ShowAbout returns.
    AboutDialog box(parent);
    ExecModal(box);
}

}  // namespace rk
