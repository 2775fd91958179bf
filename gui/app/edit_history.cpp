#include "gui/app/edit_history.h"

#include "gui/app/application.h"
#include "gui/app/main_frm.h"

namespace rk {

namespace {

// The Edit menu's items follow the history at once, so that their keys are off exactly while
// there is nothing to undo or redo.
void ShowHistory()
{
    if (fMainFrm)
        fMainFrm->UpdateEditMenu();
}

std::optional<QString> Named(const std::optional<std::string>& name)
{
    ShowHistory();
    if (!name)
        return std::nullopt;
    return QString::fromStdString(*name);
}

}  // namespace

ImageHistory& EditHistory()
{
    static ImageHistory history;
    return history;
}

void RecordEdit(const QString& name)
{
    // A box that loses the keyboard while its window is torn down after the state is gone.
    if (!HasApp())
        return;
    if (EditHistory().Record(name.toStdString(), ImageState::Of(AllData())))
        ShowHistory();
}

void StartEditHistory(bool saved)
{
    EditHistory().Reset(ImageState::Of(AllData()));
    if (saved)
        EditHistory().MarkSaved();
    ShowHistory();
}

void MarkEditsSaved()
{
    EditHistory().MarkSaved();
}

std::optional<QString> UndoEdit()
{
    return Named(UndoImage(AllData(), EditHistory()));
}

std::optional<QString> RedoEdit()
{
    return Named(RedoImage(AllData(), EditHistory()));
}

}  // namespace rk
