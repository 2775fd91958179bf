/*
 * Stores a command tag on any QObject as a dynamic property; CommandTagOf reads it back and gives
 * 0 for an object that was never tagged.
 */
#include "gui/base/command_tags.h"

#include <QObject>
#include <QVariant>

namespace rk {

namespace {

constexpr const char* CommandTagProperty = "rkCommand";

}  // namespace

void SetCommandTag(QObject* object, CommandTag tag)
{
    object->setProperty(CommandTagProperty, static_cast<int>(tag));
}

int CommandTagOf(const QObject* object)
{
    return object->property(CommandTagProperty).toInt();
}

}  // namespace rk
