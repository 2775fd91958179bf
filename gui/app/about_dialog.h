#pragma once
// AboutDialog: the about box. Its texts come from the language file, whatever the language.

#include <QDialog>

class QPlainTextEdit;

namespace rk {

class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
    ~AboutDialog() override;

    QPlainTextEdit* Memo() const { return memo_; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadShownValues();

    QPlainTextEdit* memo_ = nullptr;
};

// Command About: shows the box modally and frees it.
void ShowAbout(QWidget* parent);

}  // namespace rk
