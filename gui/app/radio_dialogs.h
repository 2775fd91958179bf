#pragma once
// Program, Read From Radio and Write To Radio.

class QWidget;

namespace rk {

// Runs the read dialog; true when it read the radio successfully.
bool RunReadRadio(QWidget* parent);
// Runs the write dialog.
void RunWriteRadio(QWidget* parent);

}  // namespace rk
