#include "gui/channels/tone_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/channels/tone.h"
#include "gui/base/form_translation.h"
#include "gui/base/qt_text.h"
#include "gui/channels/key_filter.h"

namespace rk {

ToneComboBox::ToneComboBox(const QString& name, QWidget* parent) : QComboBox(parent)
{
    setObjectName(name);
    SetTag(this, TagFirstEntryOnly);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);  // no inline completion: "12" must stay "12", not become "123.0"
    setMaxVisibleItems(20);
    for (const std::string& tone : ToneChoices())
        addItem(ToQ(tone));
    setCurrentIndex(0);
    shown_ = currentText();

    new KeyFilter(this, ToneUnit);
    lineEdit()->installEventFilter(this);  // the mouse goes to the line edit itself
    connect(this, &QComboBox::activated, this, [this] { Commit(); });
}

void ToneComboBox::SetToneText(const QString& text)
{
    const QSignalBlocker block(this);
    setCurrentIndex(findText(text));  // -1 for a tone the list lacks
    setEditText(text);
    shown_ = text;
}

QString ToneComboBox::ToneText() const
{
    return currentText().trimmed();
}

bool ToneComboBox::CommitPending()
{
    if (!Pending())
        return false;
    Commit();
    return true;
}

void ToneComboBox::Commit()
{
    shown_ = currentText();
    emit committed();
}

bool ToneComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
        emit doubleClicked();
        return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void ToneComboBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Not handed on: the box's own Enter handling would pick a list item of the same text.
        CommitPending();
        emit enterPressed();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void ToneComboBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        CommitPending();
    QComboBox::focusOutEvent(event);
}

}  // namespace rk
