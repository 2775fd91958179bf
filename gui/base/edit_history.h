#pragma once
// The desktop program's history of edits to the image: every window that changes the image
// records one step after the change, named as the Edit menu shows it ("Paste 3 channels").
// Undo and Redo of the Edit menu (MainWindow::Undo/Redo) walk it; loading a new image starts it
// afresh.

#include <QString>
#include <functional>
#include <optional>

#include "core/image/image_history.h"

namespace rk {

// Called after every change of the history. The main window's Edit menu follows it at once, so
// that the undo and redo keys are off exactly while there is nothing to undo or redo; an empty
// function removes the listener.
void SetEditHistoryListener(std::function<void()> listener);

// The one history of the program's image.
ImageHistory& EditHistory();

// Records the image as it stands now as one step named `name`; a change that left the image
// as it was records nothing (false). The Edit menu then names the step. Windows record through
// the image document (gui/base/image_document.h), which says what changed.
bool RecordEdit(const QString& name);

// Starts a fresh history at the image as it stands (New, Open, a read from the radio, a new
// model). `saved`: the image is the one last saved or loaded, so undoing back to it clears the
// modified mark; an image just read from the radio is not.
void StartEditHistory(bool saved);

// The image as it stands has just been saved.
void MarkEditsSaved();

// Undo and redo on the program's image: restore the state before or after a step and set or
// clear Modified. The name of the step, or nothing when there was none.
std::optional<QString> UndoEdit();
std::optional<QString> RedoEdit();

}  // namespace rk
