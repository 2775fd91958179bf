/*
 * Builds a modal dialog with two single-line boxes that take only the characters
 * EmbeddedMessageKeyPasses admits. Typed keys are checked in the dialog's event filter before they
 * reach a box, and a validator shared by both boxes rejects text that arrives any other way, such
 * as a paste; both checks go through AllPass. The dialog is translated when the program shows it,
 * not when the window system shows it again.
 */
#include "gui/settings/embedded_message_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QValidator>

#include "core/settings/embedded_message.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/modal_dialog.h"
#include "gui/base/settings_form.h"

namespace rk {

namespace {

// Empty text passes, and one failing character rejects the whole string. The text is checked by
// code point, so a character outside the basic plane is tested as one character.
bool AllPass(const QString& text)
{
    for (char32_t c : text.toUcs4())
        if (!EmbeddedMessageKeyPasses(c))
            return false;
    return true;
}

// Text that reaches a line without a key press (pasted, dropped) obeys the same rule.
class MessageValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Never answers Intermediate: a string with any failing character is Invalid, so the box
    // refuses the whole edit.
    State validate(QString& input, int&) const override { return AllPass(input) ? Acceptable : Invalid; }
};

}  // namespace

EmbeddedMessageWindow::EmbeddedMessageWindow(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fEmbeddedMessage");
    setWindowTitle(QStringLiteral("Embedded Message"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // One validator, owned by the dialog, serves both lines.
    auto* validator = new MessageValidator(this);
    auto* lines = new QVBoxLayout;
    for (auto [box, name] : {std::pair{&edEMA_, "edEMA"}, std::pair{&edEMB_, "edEMB"}}) {
        *box = new QLineEdit(this);
        (*box)->setObjectName(QString::fromLatin1(name));
        (*box)->setMaxLength(EmbeddedMessageMaxLength);
        (*box)->setValidator(validator);
        (*box)->installEventFilter(this);
        // Room for 32 of the widest characters.
        (*box)->setMinimumWidth(
            (*box)->fontMetrics().horizontalAdvance(QString(EmbeddedMessageMaxLength, u'W')) + 12);
        lines->addWidget(*box);
    }

    QHBoxLayout* buttons = OkCancelRow(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lines);
    layout->addLayout(buttons);
}

EmbeddedMessageWindow::~EmbeddedMessageWindow() {}

void EmbeddedMessageWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        TranslateWhenNeeded(this);
}

bool EmbeddedMessageWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the two lines are inspected; every other event goes to the default
    // handler.
    if ((watched == edEMA_ || watched == edEMB_) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys that type nothing printable (arrows, Delete, Tab, Escape) and shortcuts pass.
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        const QString text = key->text();
        // Text starting below 0x20, or with DEL, counts as not printable, so Backspace, Enter and
        // Tab are never blocked here.
        const bool printable =
            !text.isEmpty() && text.at(0).unicode() >= 0x20 && text.at(0).unicode() != 0x7F;
        if (printable && !shortcut && !AllPass(text))
            return true;  // discarded before it reaches the box
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace rk
