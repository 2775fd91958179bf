#pragma once
// What the radio-settings windows share: where an MDI child opens, how a form closes, the
// translation on show, and the read-only look of information boxes.

#include <functional>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace rk {

// Moves the MDI window that holds `form` to left 20, top 20 of the main window's client area
// and lets it grow to fit the form's (translated) texts. A form outside the MDI area stays
// as it is.
void PlaceInMdiArea(QWidget* form);

// Closes the form, and the MDI window around it when it has one.
void CloseForm(QWidget* form);

// TranslateWindow with the current language, list boxes included.
void TranslateWhenNeeded(QWidget* form);

// The buttons under a radio-settings form: a hidden "&Ok" (`btnOk`) that stores the form's
// values with `store` and closes it, and "&Close" (`btnCancel`) that closes it, right-aligned.
// Ok stays hidden because every box stores its value as it changes; the language files and
// the tests still know it by name.
QHBoxLayout* OkCloseRow(QWidget* form, std::function<void()> store = {});

// A box that only shows: read-only, on the button-face colour.
void MakeReadOnlyBox(QLineEdit* box);

}  // namespace rk
