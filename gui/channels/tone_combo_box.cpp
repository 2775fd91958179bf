#include "gui/channels/tone_combo_box.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "core/channels/tone.h"
#include "gui/app/qt_text.h"
#include "gui/channels/key_filter.h"
#include "gui/lang/translate_form.h"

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

    new KeyFilter(lineEdit(), ToneKeys);
    lineEdit()->installEventFilter(this);
    connect(this, &QComboBox::activated, this, [this] { Commit(); });
}

void ToneComboBox::SetToneText(const QString& text)
{
    const QSignalBlocker block(this);
    setCurrentIndex(findText(text));  // -1 for a tone the list lacks
    setEditText(text);
    shown_ = text;
}

QString ToneComboBox::ToneText() const { return currentText().trimmed(); }

bool ToneComboBox::CommitPending()
{
    if (currentText() == shown_)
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
    if (watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                Commit();
                emit enterPressed();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonDblClick:
            emit doubleClicked();
            return true;
        case QEvent::FocusOut:
            if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
                CommitPending();
            break;
        default:
            break;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void ToneComboBox::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        CommitPending();
    QComboBox::focusOutEvent(event);
}

}  // namespace rk
