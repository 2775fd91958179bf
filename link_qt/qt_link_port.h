#pragma once
// The link's serial port on a QSerialPort: 2400 baud, 8 data bits, no parity, 2 stop bits, no
// flow control, DTR and RTS raised.
//
// Which device: the one of the port number in the COM map (the [Ports] section of SysInfo.Ini
// in the application folder, else the default numbering, see core/link/port_names.h), or one
// device given directly with setDevice() (a pseudo-terminal, a device path from the command
// line), which then stands for every port number.
//
// Events: received bytes go to the session's onDataAvailable with the number of bytes waiting;
// framing and parity errors and breaks (read from the driver's counters, see
// line_error_counter.h) go to its onLineError.
// A device that fails for good (a USB cable pulled, the device gone, a hang-up, EIO or ENXIO)
// is closed at once, so it cannot flood the event loop with errors, and the session gets a line
// error. A read that found nothing (which QSerialPort also reports as an error) is not a loss.
// From then on the port behaves like a cable to nowhere: writes vanish and each one brings a
// further line error, so the transfer ends with ComError within its guard times.
//
// Transmission: write() hands the bytes to the system's driver before it returns whenever the
// driver takes them (it always does for the few bytes of a command), so bytesToWrite() is 0
// and WaitSent goes on at its first look instead of a poll interval later. The guard timers
// that start after WaitSent (450 ms and more) cover the line time of the longest command
// (12 bytes, 55 ms at 2400 baud) many times over, so nothing is lost by not waiting for the
// last stop bit.

#include <QObject>
#include <QSerialPort>

#include <optional>
#include <string>

#include "core/link/link_port.h"
#include "core/link/port_failure.h"
#include "link_qt/line_error_counter.h"

namespace rk {

class LinkSession;

// The kind of a failure QSerialPort reports. `deviceAccessible`: this user may read and write
// the device file. QSerialPort says PermissionError also when the device is busy or locked by
// another program; only a device the user may not open is a lack of permission. On Windows a
// refused COM port is one that another program holds.
PortFailureKind PortFailureKindOf(QSerialPort::SerialPortError error, bool deviceAccessible);

class QtLinkPort final : public LinkPort {
public:
    // appDir: the folder of SysInfo.Ini (AllData.ConfigDir, with a trailing separator).
    explicit QtLinkPort(std::string appDir);
    ~QtLinkPort() override;
    QtLinkPort(const QtLinkPort&) = delete;
    QtLinkPort& operator=(const QtLinkPort&) = delete;

    // Open `path` whatever port number the session asks for; empty: use the COM map.
    void setDevice(std::string path) { fixedDevice_ = std::move(path); }
    // The session that receives this port's events; nullptr detaches it.
    void setSession(LinkSession* session) { session_ = session; }

    // The device the last open() tried ("" when no device has the number).
    const std::string& device() const { return device_; }
    // Why the last open() failed, or why the device was lost since; kind None otherwise.
    const PortFailure& failure() const { return failure_; }
    // The device failed for good since it was opened.
    bool lost() const { return lost_; }

    // Every open() from now on fails with `failure` without touching a device: how the program
    // shows a refusal that cannot be staged on this machine (no permission, for root).
    void failOpensWith(PortFailure failure) { forcedFailure_ = std::move(failure); }

    // What the port does with an error QSerialPort reports (errno as the failed call left it):
    // a device that failed for good is closed and the session gets a line error; a read that
    // found nothing and every other error are ignored. Public so the handling can be tested
    // without breaking a device.
    void handleError(QSerialPort::SerialPortError error);

    bool open(int portNumber) override;
    void close() override;
    bool flushInput() override;
    bool flushOutput() override;
    bool write(std::span<const std::uint8_t> bytes) override;
    int bytesToWrite() const override;
    int bytesAvailable() const override;
    std::optional<std::uint8_t> takeByte() override;

private:
    void onReadyRead();
    void deviceLost();
    void postLineError();

    std::string appDir_;
    std::string fixedDevice_;
    std::string device_;
    PortFailure failure_;
    std::optional<PortFailure> forcedFailure_;
    LinkSession* session_ = nullptr;
    QSerialPort serial_;
    LineErrorCounter lineErrors_;
    // Context of the deferred calls: none runs after the port is gone.
    QObject context_;
    bool configuring_ = false;
    bool lost_ = false;
    bool lineErrorPosted_ = false;
};

}  // namespace rk
