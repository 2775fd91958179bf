#pragma once
// TfSetPort: the port dialog. Twenty radio buttons COM1..COM20 in four columns of five, enabled
// for the ports present; the stored port is selected even when it is not present now.

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rk {

// Names ("COM1" ...) of the serial ports that can be opened now.
std::vector<std::string> PresentPorts();
// Tests replace the port lookup (an empty function restores the real one).
using PortLister = std::function<std::vector<std::string>()>;
PortLister SetPortLister(PortLister lister);

class TfSetPort : public QDialog {
    Q_OBJECT

public:
    static constexpr int ButtonCount = 20;

    explicit TfSetPort(QWidget* parent = nullptr);
    ~TfSetPort() override;

    QRadioButton* PortButton(int number) const;  // 1..20
    // The device shown beside a port's button ("/dev/ttyUSB0"); empty when none stands behind it.
    QString PortDeviceText(int number) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void btnOKClick();
    void btnCancelClick();

    QGroupBox* cxPort_ = nullptr;
    QRadioButton* buttons_[ButtonCount] = {};
    QLabel* devices_[ButtonCount] = {};
    QButtonGroup* group_ = nullptr;
    QComboBox* cbCom_ = nullptr;
    QLabel* lbName_ = nullptr;
};

}  // namespace rk
