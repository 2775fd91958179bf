#pragma once
// EmbeddedMessageWindow: the embedded-message dialog (modal, tag 19): two lines of up to 32
// letters, digits and blanks. Nothing is loaded or stored: the image has no room for them.

#include <QDialog>

class QLineEdit;

namespace rk {

class EmbeddedMessageWindow : public QDialog {
    Q_OBJECT

public:
    explicit EmbeddedMessageWindow(QWidget* parent = nullptr);
    ~EmbeddedMessageWindow() override;

protected:
    void showEvent(QShowEvent* event) override;
    // The one key handler of both lines.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* edEMA_ = nullptr;
    QLineEdit* edEMB_ = nullptr;
};

}  // namespace rk
