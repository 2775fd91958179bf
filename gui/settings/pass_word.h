#pragma once
// TfPassWord: the password window (MDI child, tag 12). Edits the password (image 0..7) and the
// new password (8..15) and the flag NewPasswordOn that lets the write to the radio send the new
// one. Every keystroke is stored at once; storing does not set Modified (both fields lie
// outside what a data file holds).

#include <QWidget>

class QCheckBox;
class QLineEdit;

namespace rk {

class TfPassWord : public QWidget {
    Q_OBJECT

public:
    explicit TfPassWord(QWidget* parent = nullptr);
    ~TfPassWord() override;

    void LoadPasswords();
    void StorePasswords();
    // Tag of cxoPasd 1 while loading (translation, LoadPasswords), 2 when ready.
    void ShowPasswords();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TextChanged();

    bool placed_ = false;
    QLineEdit* cxoPasd_ = nullptr;
    QLineEdit* cxnPasd_ = nullptr;
    QCheckBox* cbNps_ = nullptr;
};

}  // namespace rk
