#pragma once
// PasswordWindow: the password window (MDI child, tag 12). Edits the password (image 0..7) and the
// new password (8..15) and the flag NewPasswordOn that lets the write to the radio send the new
// one. Every keystroke is stored at once; storing does not set Modified (both fields lie
// outside what a data file holds). The history of edits gets one step per finished entry (Enter
// or leaving the box) and per tick of the flag, not one per keystroke.

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace rk {

class PasswordWindow : public QWidget {
    Q_OBJECT

public:
    explicit PasswordWindow(QWidget* parent = nullptr);
    ~PasswordWindow() override;

    void LoadPasswords();
    void StorePasswords();
    // Tag of cxoPasd 1 while loading (translation, LoadPasswords), 2 when ready.
    void ShowPasswords();
    // The passwords and the flag as the image and NewPasswordOn hold them (after an undo too).
    void ShowImageValues();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TextChanged();
    void RecordStep();

    bool placed_ = false;
    QLineEdit* cxoPasd_ = nullptr;
    QLineEdit* cxnPasd_ = nullptr;
    QCheckBox* cbNps_ = nullptr;
};

}  // namespace rk
