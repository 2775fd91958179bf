#include "gui/channels/key_filter.h"

#include <QKeyEvent>
#include <QWidget>

namespace rk {

KeyFilter::KeyFilter(QWidget* widget, QString allowed) : QObject(widget), allowed_(std::move(allowed))
{
    widget->installEventFilter(this);
}

bool KeyFilter::Accepts(const QString& allowed, const QString& typed)
{
    for (const QChar c : typed)
        if (c.isPrint() && !allowed.contains(c))
            return false;
    return true;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
            && !Accepts(allowed_, key->text()))
            return true;  // dropped
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace rk
