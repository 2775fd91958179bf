#pragma once
// The window of File, Compare With...: one line per difference between the image in the program
// and a data file ("channel 3 rx: 446.00625 -> 446.01250", the program's value first), or
// "No differences." when they hold the same.

#include <QString>
#include <vector>

#include "core/compare/image_diff.h"

class QWidget;

namespace rk {

// Shows the differences modally (fCompare); returns when the user has closed it.
void ShowDifferences(QWidget* parent, const QString& filePath,
                     const std::vector<ImageDifference>& differences);

}  // namespace rk
