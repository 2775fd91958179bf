/*
 * Wraps the program's single ImageHistory for the windows and calls one listener after each
 * change, so the Edit menu follows at once. A successful record, a start, an undo and a redo each
 * call the listener; MarkEditsSaved does not.
 */
#include "gui/base/edit_history.h"

#include <utility>

#include "gui/base/application.h"

namespace rk {

namespace {

std::function<void()>& HistoryListener()
{
    static std::function<void()> listener;
    return listener;
}

void ShowHistory()
{
    if (HistoryListener())
        HistoryListener()();
}

// Undo and redo notify the listener even when there was no step to take, then turn the step's name
// into a QString.
std::optional<QString> Named(const std::optional<std::string>& name)
{
    ShowHistory();
    if (!name)
        return std::nullopt;
    return QString::fromStdString(*name);
}

}  // namespace

void SetEditHistoryListener(std::function<void()> listener)
{
    HistoryListener() = std::move(listener);
}

ImageHistory& EditHistory()
{
    static ImageHistory history;
    return history;
}

bool RecordEdit(const QString& name)
{
    // A box that loses the keyboard while its window is torn down after the state is gone.
    if (!HasApp() || !EditHistory().Record(name.toStdString(), ImageState::Of(AllData())))
        return false;
    ShowHistory();
    return true;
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
