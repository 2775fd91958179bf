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
// A device that fails for good (a USB cable pulled, the device gone, a hang-up) is closed at
// once, so it cannot flood the event loop with errors, and the session gets a line error.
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

#include <string>

#include "core/link/link_port.h"
#include "link_qt/line_error_counter.h"

namespace rk {

class LinkSession;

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

    // The device the last open() tried ("" when no device has the number), and why that open
    // failed ("" when it succeeded).
    const std::string& device() const { return device_; }
    const std::string& openError() const { return openError_; }
    // The device failed for good since it was opened.
    bool lost() const { return lost_; }

    // What the port does with an error QSerialPort reports: a device that failed for good is
    // closed and the session gets a line error; every other error is ignored. Public so the
    // handling can be tested without breaking a device.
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
    std::string openError_;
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
