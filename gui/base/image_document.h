#pragma once
// ImageDocument: the one way the desktop program changes the radio image. A window hands it an
// edit (a core rule run on the state); when the image changed, the document records the step in
// the history of edits (gui/base/edit_history.h) and tells every window what changed through its
// signals. Windows connect to the signals they show and refresh themselves; they never call
// each other.
//
// Modified follows what the core rules and the history say; the document only announces it
// (modifiedChanged), so the main window's title marks unsaved changes.

#include <QObject>
#include <QString>
#include <functional>

#include "core/state/program_data.h"

namespace rk {

// Where a whole new image came from: a file or a fresh image counts as saved, an image read
// from the radio does not.
enum class ImageOrigin { Loaded, ReadFromRadio };

class ImageDocument : public QObject {
    Q_OBJECT

public:
    // An edit: a core rule applied to the state. It may refuse and leave the image as it was.
    using Edit = std::function<void(ProgramData&)>;

    // Each applies `edit`; when the image changed, records one step named `step` and emits the
    // matching signal once. A refused edit emits nothing and records nothing. Whether the image
    // changed is returned.
    bool EditChannel(int channel, const QString& step, const Edit& edit);  // one channel
    bool EditChannelList(const QString& step, const Edit& edit);           // rows moved, added, removed
    bool EditSettings(const QString& step, const Edit& edit);              // the function settings

    // A change a window stored while the user still types (the password) becomes one step named
    // `step`, when there is one; settingsChanged tells the other windows.
    void RecordPendingEdit(const QString& step);

    // The channel the channel editor and the tree show (window state, not part of the image).
    int CurrentChannel() const;
    void SetCurrentChannel(int channel);

    // The whole image was replaced (New, Open, a read from the radio): a fresh history.
    void ReplaceImage(ImageOrigin origin);
    // One step back or forward in the history; false when there was none.
    bool Undo();
    bool Redo();
    // The image has just been saved to a file.
    void MarkSaved();
    // Whether the image holds changes not saved, as modifiedChanged last announced.
    bool Modified() const { return modified_; }

signals:
    void channelChanged(int channel);
    void channelListChanged();
    void currentChannelChanged(int channel);
    void settingsChanged();
    void imageReplaced();
    void modifiedChanged(bool modified);
    // The history of edits changed (a step recorded, undone, redone, or a fresh history): what
    // Undo and Redo would do now.
    void historyChanged();

private:
    bool Apply(const QString& step, const Edit& edit);
    void FollowModified();

    bool modified_ = false;  // the Modified last announced
};

// The program's one document (over the state App() holds).
ImageDocument& Document();

}  // namespace rk
