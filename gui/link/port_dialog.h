#pragma once
// PortDialog: the port dialog. Twenty radio buttons COM1..COM20 in four columns of five, enabled
// for the ports present; the stored port is selected even when it is not present now.
//
// Detect probes every port present at once (the handshake, the ident request, then the end
// byte, so a radio leaves programming mode at once) and selects the first port where a radio
// answered. The window stays responsive meanwhile, with a busy cursor; Cancel, Escape or
// closing the window stop the probes at once.

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/link/stable_port_name.h"
#include "core/state/program_data.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace rk {

class LinkRunner;

// Names ("COM1" ...) of the serial ports that can be opened now.
std::vector<std::string> PresentPorts();
// Tests replace the port lookup (an empty function restores the real one).
using PortLister = std::function<std::vector<std::string>()>;
PortLister SetPortLister(PortLister lister);
// Tests replace the folder of stable device names (/dev/serial/by-id/); returns the one before.
std::string SetSerialByIdDir(std::string dir);

class PortDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int ButtonCount = 20;

    explicit PortDialog(QWidget* parent = nullptr);
    ~PortDialog() override;

    QRadioButton* PortButton(int number) const;  // 1..20
    // The text beside a port's button: the device it stands for (its /dev/serial/by-id name
    // when it has one), the cable's maker, model and serial number when known, and whether it
    // can be opened now, is busy or forbidden; empty when no device stands behind it.
    QString PortDeviceText(int number) const;

    // Detect starts as soon as the dialog is shown (the user asked to look for the radio after
    // a transfer could not start). Call before the dialog is shown.
    void DetectOnShow() { detectOnShow_ = true; }

    // The probes of Detect are running.
    bool Detecting() const { return running_ > 0; }

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LoadShownValues();
    void ApplyChosenPort();
    void CloseWithoutChange();
    void DetectRadios();
    void ProbeEnded(LinkRunner* runner, bool answered);
    void StopDetect();

    QGroupBox* cxPort_ = nullptr;
    QRadioButton* buttons_[ButtonCount] = {};
    QLabel* devices_[ButtonCount] = {};
    QButtonGroup* group_ = nullptr;
    QComboBox* cbCom_ = nullptr;
    QLabel* lbName_ = nullptr;
    QPushButton* btnDetect_ = nullptr;
    QLabel* lbFound_ = nullptr;  // the radio Detect found
    // The probes: each on a state of its own naming its port; the states live as long as the
    // dialog, as the runners that read them may be freed later.
    std::vector<std::unique_ptr<ProgramData>> probeStates_;
    struct Probe {
        LinkRunner* runner;
        int port;  // its COM number
    };
    std::vector<Probe> probes_;
    bool busyCursor_ = false;
    std::vector<std::pair<int, QString>> found_;  // port number, "model ident"
    int running_ = 0;
    bool detectOnShow_ = false;
};

}  // namespace rk
