/*
 * Every change of the image goes through one shared document. Apply snapshots the image state,
 * runs the edit and compares; on a difference it sets Modified and records a history step, and the
 * Edit methods then emit their own signal. Each method that can touch Modified ends with
 * FollowModified, which emits modifiedChanged only when the flag differs from the value last
 * announced. The history listener installed on first use turns each history change into
 * historyChanged.
 */
#include "gui/base/image_document.h"

#include "core/image/image_history.h"
#include "gui/base/application.h"
#include "gui/base/edit_history.h"

namespace rk {

ImageDocument& Document()
{
    // The lambda runs once, on the first call, so the history listener exists only after
    // Document() has been called.
    static ImageDocument* document = [] {
        auto* d = new ImageDocument;  // lives as long as the program's state
        SetEditHistoryListener([d] { emit d->historyChanged(); });
        return d;
    }();
    return *document;
}

bool ImageDocument::Apply(const QString& step, const Edit& edit)
{
    ProgramData& all = AllData();
    // The snapshot makes a refused edit, or one that writes the values already there, record no
    // step and leave Modified alone.
    const ImageState before = ImageState::Of(all);
    edit(all);
    const bool changed = !(ImageState::Of(all) == before);
    if (changed) {
        all.Modified = true;
        RecordEdit(step);
    }
    return changed;
}

bool ImageDocument::EditChannel(int channel, const QString& step, const Edit& edit)
{
    const bool changed = Apply(step, edit);
    // The signal follows the recorded step, so a slot that reads the history already sees the new
    // step.
    if (changed)
        emit channelChanged(channel);
    FollowModified();
    return changed;
}

bool ImageDocument::EditChannelList(const QString& step, const Edit& edit)
{
    const bool changed = Apply(step, edit);
    if (changed)
        emit channelListChanged();
    FollowModified();
    return changed;
}

bool ImageDocument::EditSettings(const QString& step, const Edit& edit)
{
    const bool changed = Apply(step, edit);
    if (changed)
        emit settingsChanged();
    FollowModified();
    return changed;
}

void ImageDocument::RecordPendingEdit(const QString& step)
{
    // Nothing is emitted when no change was pending.
    if (RecordEdit(step))
        emit settingsChanged();
    FollowModified();
}

int ImageDocument::CurrentChannel() const
{
    return App().Window.CurrentChannel;
}

void ImageDocument::SetCurrentChannel(int channel)
{
    WindowState& window = App().Window;
    // A repeated selection returns here, so connected windows refresh only on a real change; no
    // history step is recorded for window state.
    if (window.CurrentChannel == channel)
        return;
    window.CurrentChannel = channel;
    emit currentChannelChanged(channel);
}

void ImageDocument::ReplaceImage(ImageOrigin origin)
{
    const bool loaded = origin == ImageOrigin::Loaded;
    // An image read from the radio is saved nowhere: undoing back to it keeps Modified.
    AllData().Modified = !loaded;
    StartEditHistory(loaded);
    emit imageReplaced();
    FollowModified();
}

bool ImageDocument::Undo()
{
    // Only an actual step back counts; an empty history gives false and no signal.
    const bool stepped = UndoEdit().has_value();
    if (stepped)
        emit imageReplaced();
    FollowModified();
    return stepped;
}

bool ImageDocument::Redo()
{
    const bool stepped = RedoEdit().has_value();
    if (stepped)
        emit imageReplaced();
    FollowModified();
    return stepped;
}

void ImageDocument::MarkSaved()
{
    MarkEditsSaved();
    FollowModified();
}

void ImageDocument::FollowModified()
{
    // Without an application nothing is announced and modified_ keeps its value; with Modified
    // true and modified_ false, the flag is copied and true is announced once, and the next call
    // emits nothing.
    if (!HasApp() || AllData().Modified == modified_)
        return;
    modified_ = AllData().Modified;
    emit modifiedChanged(modified_);
}

}  // namespace rk
