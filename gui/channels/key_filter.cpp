#include "gui/channels/key_filter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace rk {

KeyFilter::KeyFilter(QWidget* widget, QString unit) : QObject(widget), unit_(std::move(unit))
{
    widget->installEventFilter(this);
    edit_ = qobject_cast<QLineEdit*>(widget);
    if (auto* box = qobject_cast<QComboBox*>(widget))
        edit_ = box->lineEdit();
    if (!edit_)
        return;
    current_ = edit_->text();
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        previous_ = current_;
        current_ = text;
    });
    connect(edit_, &QLineEdit::textEdited, this, [this](const QString& text) { TextEdited(text); });
}

bool KeyFilter::Accepts(const QString& allowed, const QString& typed)
{
    for (const QChar c : typed)
        if (c.isPrint() && !allowed.contains(c))
            return false;
    return true;
}

QString KeyFilter::Cleaned(const QString& text, const QString& unit)
{
    QString kept;
    for (const QChar c : text)
        if (!c.isSpace())
            kept += c;
    if (!unit.isEmpty() && kept.endsWith(unit, Qt::CaseInsensitive))
        kept.chop(unit.size());
    return kept;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        typed_ = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier) ? QString() : key->text();
    }
    return QObject::eventFilter(watched, event);
}

// A user's change replaces one stretch of the text: what lies between the common start and
// the common end of the old and the new text is what came in. Only that part is cleaned, so a
// text the program showed (the no-tone word, a code read from the radio) stays as it is. A
// typed key comes through unchanged, a blank too: "446 5" typed is refused, not read as 4465.
void KeyFilter::TextEdited(const QString& text)
{
    const QString typed = std::exchange(typed_, QString());
    if (cleaning_)
        return;
    // textEdited and textChanged come in either order: find the text before this change.
    const QString before = current_ == text ? previous_ : current_;
    qsizetype head = 0;
    while (head < before.size() && head < text.size() && before[head] == text[head])
        ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < text.size() - head &&
           before[before.size() - 1 - tail] == text[text.size() - 1 - tail])
        ++tail;
    const QString inserted = text.mid(head, text.size() - head - tail);
    if (!typed.isEmpty() && inserted == typed)
        return;
    const QString kept = Cleaned(inserted, unit_);
    if (kept == inserted)
        return;
    cleaning_ = true;
    edit_->setSelection(int(head), int(inserted.size()));
    edit_->insert(kept);
    cleaning_ = false;
}

}  // namespace rk
