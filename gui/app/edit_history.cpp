#include "gui/app/edit_history.h"

#include "gui/app/application.h"

namespace rk {

ImageHistory& EditHistory()
{
    static ImageHistory history;
    return history;
}

void RecordEdit(const QString& name)
{
    EditHistory().Record(name.toStdString(), ImageState::Of(AllData()));
}

}  // namespace rk
