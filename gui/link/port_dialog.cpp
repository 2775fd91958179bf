/*
 * Builds and runs the communication-port dialog: twenty numbered radio buttons, each with a label
 * describing its device, refilled on every show from the present ports and the port map in the
 * system info file. A Detect button probes every present port in parallel. PresentPorts and the
 * by-id folder go through replaceable function-local statics, so tests can swap the port lookup
 * and device folder and restore them from the returned previous values. DetectRadios makes one
 * LinkRunner per port on its own copy of the program data and counts them in running_. Each
 * runner's finish reaches ProbeEnded through a queued call. StopDetect cancels whatever probes
 * remain and restores the Detect button and cursor; done, Cancel, the destructor and the last
 * ProbeEnded all call it.
 */
#include "gui/link/port_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "core/common/ini_file.h"
#include "core/link/port_names.h"
#include "core/link/port_number.h"
#include "core/link/radio_notice.h"
#include "core/state/sys_info.h"
#include "gui/base/application.h"
#include "gui/base/form_translation.h"
#include "gui/base/message_box.h"
#include "gui/base/qt_text.h"
#include "link_qt/link_runner.h"
#include "link_qt/serial_cable.h"

namespace rk {

namespace {

// Created on first use; an empty lister means the real enumeration is used.
PortLister& Lister()
{
    static PortLister lister;
    return lister;
}

std::vector<std::string> EnumeratePresentPorts()
{
    std::vector<std::string> ports;
    EnumeratePorts(ports, AllData().ConfigDir);
    return ports;
}

// A name without a COM number gives 0, which PortButton rejects, so such a name enables and
// selects nothing.
int PortNumber(const std::string& portName)
{
    return PortNumberOf(portName).value_or(0);
}

// An enum value outside the four cases gives an empty string, which LoadShownValues then leaves
// out.
QString AvailabilityText(PortAvailability availability)
{
    switch (availability) {
    case PortAvailability::Ready: return ToQ(Messages().Text(Note::PortReady));
    case PortAvailability::Busy: return ToQ(Messages().Text(Note::PortBusy));
    case PortAvailability::Denied: return ToQ(Messages().Text(Note::PortDenied));
    case PortAvailability::Missing: return ToQ(Messages().Text(Note::PortMissing));
    }
    return {};
}

// What to check when no radio or no port was found, in the current language.
QString NoRadioAdvice()
{
    return ToQ(FillNote(Messages().Text(Note::NoRadioAdvice), {SysInfoPath(AllData())}));
}

}  // namespace

std::vector<std::string> PresentPorts()
{
    // A std::function tests false when empty, so SetPortLister with an empty function brings back
    // EnumeratePresentPorts.
    return Lister() ? Lister()() : EnumeratePresentPorts();
}

std::string& ByIdDir()
{
    static std::string dir = SerialByIdDir;
    return dir;
}

std::string SetSerialByIdDir(std::string dir)
{
    // The new folder is stored and the previous one is returned, so a test can put it back.
    return std::exchange(ByIdDir(), std::move(dir));
}

PortLister SetPortLister(PortLister lister)
{
    // The old lister is moved out before the new one goes in, so the caller gets back exactly what
    // was installed.
    PortLister previous = std::move(Lister());
    Lister() = std::move(lister);
    return previous;
}

PortDialog::PortDialog(QWidget* parent) : QDialog(parent)
{
    MarkForm(this, "fSetPort");
    setWindowTitle(QStringLiteral("Communication Port"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    cxPort_ = new QGroupBox(QStringLiteral("Port"), this);
    cxPort_->setObjectName(QStringLiteral("cxPort"));
    auto* grid = new QGridLayout(cxPort_);
    grid->setHorizontalSpacing(18);
    group_ = new QButtonGroup(this);
    // Group ids equal the COM numbers. For n = 7 the button goes to row 6 % 5 = 1, column 2 * (6 /
    // 5) = 2, and its label to column 3; the twenty buttons fill button columns 0, 2, 4 and 6.
    // Buttons start disabled; LoadShownValues enables the ones present.
    for (int n = 1; n <= ButtonCount; ++n) {
        auto* button = new QRadioButton(QStringLiteral("COM%1").arg(n), cxPort_);
        button->setObjectName(QStringLiteral("cxPort%1").arg(n));
        button->setEnabled(false);
        buttons_[n - 1] = button;
        group_->addButton(button, n);
        // Numbered down each column; beside each button the device it stands for, so the user
        // sees which cable a COM name is.
        grid->addWidget(button, (n - 1) % 5, 2 * ((n - 1) / 5));
        auto* device = new QLabel(cxPort_);
        device->setEnabled(false);
        devices_[n - 1] = device;
        grid->addWidget(device, (n - 1) % 5, 2 * ((n - 1) / 5) + 1);
    }

    // Carriers only: the list of ports present and the translated word for "Port".
    auto* hidden = new QWidget(this);
    hidden->hide();
    cbCom_ = new QComboBox(hidden);
    cbCom_->setObjectName(QStringLiteral("cbCom"));
    MarkNeverTranslate(cbCom_);
    // Its possibly translated text becomes the prefix of every button caption in LoadShownValues.
    lbName_ = new QLabel(QStringLiteral("Port:"), hidden);
    lbName_->setObjectName(QStringLiteral("lbName"));
    // This label and the next are read back by object name through HiddenLabelText, so the texts
    // Detect shows follow the form's translation.
    auto* noRadio = new QLabel(QStringLiteral("No radio answered on any port."), hidden);
    noRadio->setObjectName(QStringLiteral("lNoRadio"));
    auto* noPort = new QLabel(QStringLiteral("No serial port can be opened now."), hidden);
    noPort->setObjectName(QStringLiteral("lNoPort"));

    lbFound_ = new QLabel(this);
    lbFound_->setObjectName(QStringLiteral("lbFound"));
    MarkNeverTranslate(lbFound_);
    btnDetect_ = new QPushButton(QStringLiteral("&Detect"), this);
    btnDetect_->setObjectName(QStringLiteral("btnDetect"));
    // Enter keeps going to Ok, the default button, even after Detect has had focus.
    btnDetect_->setAutoDefault(false);
    connect(btnDetect_, &QPushButton::clicked, this, &PortDialog::DetectRadios);

    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &PortDialog::ApplyChosenPort);
    connect(cancel, &QPushButton::clicked, this, &PortDialog::CloseWithoutChange);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDetect_);
    buttons->addWidget(lbFound_);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxPort_);
    layout->addLayout(buttons);
    // LoadShownValues lifts this size and fixes it again once the texts are known.
    setFixedSize(sizeHint());
}

PortDialog::~PortDialog()
{
    // Cancels running probes and pops the wait cursor, which would otherwise outlive the dialog.
    StopDetect();
}

QRadioButton* PortDialog::PortButton(int number) const
{
    // Any number outside 1..20, including the 0 from PortNumber, gives null; callers test for it.
    return number >= 1 && number <= ButtonCount ? buttons_[number - 1] : nullptr;
}

QString PortDialog::PortDeviceText(int number) const
{
    return number >= 1 && number <= ButtonCount ? devices_[number - 1]->text() : QString();
}

void PortDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reloaded on every show, so ports plugged in or removed between opens are seen.
    LoadShownValues();
    if (detectOnShow_) {
        detectOnShow_ = false;
        // A zero-delay timer starts Detect after showEvent returns, once the window can be drawn;
        // the flag is cleared first so later shows do not probe again.
        QTimer::singleShot(0, this, &PortDialog::DetectRadios);
    }
}

void PortDialog::LoadShownValues()
{
    const ProgramData& all = AllData();
    if (TranslateWindow(this, true)) {
        // With a translation the captions become the translated lbName_ text followed by the
        // number.
        for (int n = 1; n <= ButtonCount; ++n)
            buttons_[n - 1]->setText(lbName_->text() + QString::number(n));
    }
    cxPort_->setTitle(windowTitle());

    // Cleared first so a port that left the map keeps no stale text.
    for (QLabel* device : devices_)
        device->clear();
    cbCom_->clear();
    const std::vector<std::string> present = PresentPorts();
    for (const std::string& port : present)
        cbCom_->addItem(ToQ(port));

    // Beside each button the device it stands for and whether it can be used now, so the user
    // sees which cable a COM name is and why a port is greyed.
    const IniFile sysInfo = IniFile::Load(SysInfoPath(all));
    const SystemPortEnvironment env(ByIdDir());
    // Whether the system info file names any ports; this decides whether a missing device is
    // reported.
    const bool configured = !ConfiguredPorts(sysInfo).empty();
    for (const PortDeviceEntry& port : PortMap(sysInfo, env)) {
        if (port.number < 1 || port.number > ButtonCount)
            continue;
        const std::string name = "COM" + std::to_string(port.number);
        // A port in the present list is Ready without asking the environment; otherwise
        // AvailabilityOf tells busy, denied or missing. For COM3 present, the text could read
        // device path, cable text and the ready note joined by " - ".
        const bool ready = std::find(present.begin(), present.end(), name) != present.end();
        const PortAvailability availability =
            ready ? PortAvailability::Ready : AvailabilityOf(port.device, env);
        QStringList parts;
        if (port.device != name)  // on Windows the system's own name is all there is to say
            parts << ToQ(PreferredDevicePath(port.device, env));
        if (const std::string cable = CableText(CableOf(port.device)); !cable.empty())
            parts << ToQ(cable);
        // A device named under [Ports] that is not there says so; the system's own serial
        // nodes without hardware behind them are many and say nothing.
        if (availability != PortAvailability::Missing || configured)
            if (const QString state = AvailabilityText(availability); !state.isEmpty())
                parts << state;
        const QString text = parts.join(QStringLiteral(" - "));
        devices_[port.number - 1]->setText(text);
        buttons_[port.number - 1]->setToolTip(text);
    }

    // cbCom_ holds exactly the present ports, so these are the buttons enabled.
    for (int i = 0; i < cbCom_->count(); ++i)
        if (QRadioButton* button = PortButton(PortNumber(ToStd(cbCom_->itemText(i)))))
            button->setEnabled(true);

    // A stored port that is busy or gone stays selected, only disabled; a name without a number
    // selects nothing.
    if (QRadioButton* button = PortButton(PortNumber(all.PortName)))
        button->setChecked(true);

    // Room for the device names and the translated texts.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout()->activate();
    setFixedSize(sizeHint());
}

void PortDialog::ApplyChosenPort()
{
    // The button group is exclusive, so at most one port is stored; with none checked PortName
    // stays as it was and the dialog still accepts.
    for (int n = 1; n <= ButtonCount; ++n) {
        if (!buttons_[n - 1]->isChecked())
            continue;
        AllData().PortName = "COM" + std::to_string(n);
        // The COM name follows its cable from now on, wherever it is plugged in next time.
        KeepPortOnItsCable(n, SysInfoPath(AllData()), SystemPortEnvironment(ByIdDir()));
    }
    accept();
}

void PortDialog::CloseWithoutChange()
{
    // While probing, Cancel stops the probes and leaves the choice to the user.
    if (Detecting()) {
        StopDetect();
        return;
    }
    reject();
}

void PortDialog::done(int result)
{
    // accept, reject and Escape all end here, so probes stop however the dialog closes.
    StopDetect();
    QDialog::done(result);
}

void PortDialog::DetectRadios()
{
    // A second Detect while probes run is ignored; a new round forgets the last round's finds.
    if (Detecting())
        return;
    found_.clear();
    lbFound_->clear();
    const std::vector<std::string> ports = PresentPorts();
    if (ports.empty()) {
        PromptBox(ToQ(Messages().Confirmation),
                  HiddenLabelText(this, "lNoPort") + QStringLiteral("\n") + NoRadioAdvice(), PromptInfo);
        return;
    }
    for (const std::string& port : ports) {
        // Each probe gets its own copy of the program data with only PortName changed. The copies
        // are kept in probeStates_ because runners freed by deleteLater may still read them.
        probeStates_.push_back(std::make_unique<ProgramData>(AllData()));
        probeStates_.back()->PortName = port;
        auto* runner =
            new LinkRunner(LinkRunner::Direction::Detect, *probeStates_.back(), Models(), Bands(), this);
        probes_.push_back({runner, PortNumber(port)});
        // The shared flag lets each probe press Ok once, the first time its runner enables Ok.
        auto pressed = std::make_shared<bool>(false);
        connect(runner, &LinkRunner::okEnabled, this, [runner, pressed](bool enabled) {
            if (enabled && !*pressed) {
                *pressed = true;
                runner->ok();
            }
        });
        connect(runner, &LinkRunner::finished, this, [this, runner](LinkOutcome outcome) {
            const bool answered = outcome == LinkOutcome::Success && runner->detectedIdent().has_value();
            // Not inside the runner's own signal: the runner is freed on the way.
            QTimer::singleShot(0, this, [this, runner, answered] { ProbeEnded(runner, answered); });
        });
        // Every runner is created and counted before any is opened, so a probe that ends at once
        // cannot bring running_ to zero early.
        ++running_;
    }
    btnDetect_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
    for (const Probe& probe : std::vector<Probe>(probes_))
        probe.runner->open();
}

void PortDialog::ProbeEnded(LinkRunner* runner, bool answered)
{
    // A runner no longer in probes_ was already cancelled by StopDetect, so its late call does
    // nothing.
    const auto it =
        std::find_if(probes_.begin(), probes_.end(), [runner](const Probe& p) { return p.runner == runner; });
    if (it == probes_.end())
        return;  // stopped meanwhile
    if (answered) {
        const RadioModel* model = runner->detectedModel();
        // Model name, or "?" when unknown, plus the printable ident, keyed by COM number.
        found_.emplace_back(
            it->port,
            ToQ((model ? model->Name : std::string("?")) + " " + PrintableIdent(*runner->detectedIdent())));
    }
    probes_.erase(it);
    runner->cancel();
    runner->deleteLater();
    // Only the last probe to end goes on to report.
    if (--running_ > 0)
        return;
    StopDetect();
    if (found_.empty()) {
        PromptBox(ToQ(Messages().Confirmation),
                  HiddenLabelText(this, "lNoRadio") + QStringLiteral("\n") + NoRadioAdvice(), PromptInfo);
        return;
    }
    // Pairs compare by port number first, so the lowest COM wins: finds on COM7 and COM3 select
    // COM3.
    const auto first = std::min_element(found_.begin(), found_.end());
    if (QRadioButton* button = PortButton(first->first)) {
        // Enabled as well, in case the button was greyed when the dialog was loaded.
        button->setEnabled(true);
        button->setChecked(true);
    }
    // For example "COM3: " followed by the model and ident text.
    lbFound_->setText(QStringLiteral("COM%1: %2").arg(first->first).arg(first->second));
}

void PortDialog::StopDetect()
{
    for (const Probe& probe : probes_) {
        probe.runner->cancel();  // sends nothing more and closes its port at once
        probe.runner->deleteLater();
    }
    // Repeated calls are harmless: busyCursor_ ensures the override cursor is restored only once
    // for each time it was set.
    probes_.clear();
    running_ = 0;
    btnDetect_->setEnabled(true);
    if (busyCursor_) {
        busyCursor_ = false;
        QApplication::restoreOverrideCursor();
    }
}

}  // namespace rk
