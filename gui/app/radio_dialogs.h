#pragma once
// Program, Read From Radio (20) and Write To Radio (21).

class QWidget;

namespace rk {

// Runs the read dialog; true when it read the radio successfully.
bool RunReadRadio(QWidget* parent);
// Runs the write dialog.
void RunWriteRadio(QWidget* parent);

}  // namespace rk
