#pragma once
// The desktop program's history of edits to the image: every window that changes the image
// records one step after the change, named as the Edit menu shows it ("Paste 3 channels").

#include <QString>

#include "core/image/image_history.h"

namespace rk {

// The one history of the program's image.
ImageHistory& EditHistory();

// Records the image as it stands now as one step named `name`; a change that left the image
// as it was records nothing.
void RecordEdit(const QString& name);

}  // namespace rk
