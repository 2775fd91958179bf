#include "link_qt/qt_link_port.h"

#include <QTimer>

#include <cerrno>

#ifndef Q_OS_WIN
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "core/link/link_session.h"
#include "core/link/port_names.h"

namespace rk {

namespace {

// The descriptor of an open port where line-error counters can be read; -1 elsewhere.
int CounterHandle(const QSerialPort& serial)
{
#ifdef Q_OS_WIN
    (void)serial;
    return -1;
#else
    return serial.handle();
#endif
}

// Takes the advisory lock on the device, as the port list's probe and other serial programs
// do; the lock goes with the descriptor when the port closes.
bool LockDevice(const QSerialPort& serial)
{
#ifdef Q_OS_WIN
    (void)serial;
    return true;  // Windows opens COM ports exclusively by itself
#else
    return ::flock(static_cast<int>(serial.handle()), LOCK_EX | LOCK_NB) == 0;
#endif
}

// After QSerialPort reported a failed read: whether the device has really failed, rather than a
// read having found nothing (Qt 6 reports a read of 0 bytes as an error; a pseudo-terminal
// gives one after readiness when the input was flushed in between). `systemError` is errno as
// the failed read left it.
bool DeviceFailed(const QSerialPort& serial, const std::string& device, int systemError)
{
#ifdef Q_OS_WIN
    (void)serial;
    (void)device;
    (void)systemError;
    return true;
#else
    if (systemError == EIO || systemError == ENXIO || systemError == ENODEV || systemError == EBADF)
        return true;
    pollfd line{static_cast<int>(serial.handle()), POLLIN, 0};
    if (::poll(&line, 1, 0) < 0 || (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
        return true;  // hung up: the other end closed, or the cable was pulled
    return ::access(device.c_str(), F_OK) != 0;
#endif
}

bool DeviceAccessible(const std::string& device)
{
#ifdef Q_OS_WIN
    (void)device;
    return true;
#else
    return ::access(device.c_str(), R_OK | W_OK) == 0;
#endif
}

}  // namespace

PortFailureKind PortFailureKindOf(QSerialPort::SerialPortError error, bool deviceAccessible)
{
    switch (error) {
    case QSerialPort::NoError: return PortFailureKind::None;
    case QSerialPort::PermissionError:
#ifdef Q_OS_WIN
        (void)deviceAccessible;
        return PortFailureKind::InUse;
#else
        return deviceAccessible ? PortFailureKind::InUse : PortFailureKind::NoPermission;
#endif
    case QSerialPort::DeviceNotFoundError: return PortFailureKind::NotFound;
    case QSerialPort::OpenError: return PortFailureKind::InUse;
    case QSerialPort::ResourceError: return PortFailureKind::Lost;
    default: return PortFailureKind::Other;
    }
}

QtLinkPort::QtLinkPort(std::string appDir) : appDir_(std::move(appDir))
{
    QObject::connect(&serial_, &QSerialPort::readyRead, &context_, [this] { onReadyRead(); });
    QObject::connect(&serial_, &QSerialPort::errorOccurred, &context_,
                     [this](QSerialPort::SerialPortError error) { handleError(error); });
}

QtLinkPort::~QtLinkPort()
{
    session_ = nullptr;
    close();
}

bool QtLinkPort::open(int portNumber)
{
    close();
    lost_ = false;
    lineErrorPosted_ = false;
    failure_ = {};
    device_ = fixedDevice_.empty() ? PortDevice(portNumber, appDir_) : fixedDevice_;
    if (forcedFailure_) {
        failure_ = *forcedFailure_;
        failure_.device = device_;
        return false;
    }
    if (device_.empty()) {
        failure_ = {PortFailureKind::NotFound, "", ""};
        return false;
    }

    // Errors while opening are the answer of open(), not line errors of a transfer; a
    // pseudo-terminal, for one, has no modem lines to raise.
    configuring_ = true;
    serial_.setPortName(QString::fromStdString(device_));
    serial_.setBaudRate(QSerialPort::Baud2400);
    serial_.setDataBits(QSerialPort::Data8);
    serial_.setParity(QSerialPort::NoParity);
    serial_.setStopBits(QSerialPort::TwoStop);
    serial_.setFlowControl(QSerialPort::NoFlowControl);
    bool opened = serial_.open(QIODevice::ReadWrite);
    if (opened && !LockDevice(serial_)) {
        // Another program has the cable (it locked the device): two programs talking to one
        // radio would garble both transfers.
        serial_.close();
        serial_.clearError();
        configuring_ = false;
        failure_ = {PortFailureKind::InUse, device_, ""};
        return false;
    }
    if (opened) {
        serial_.setDataTerminalReady(true);
        serial_.setRequestToSend(true);
        lineErrors_.start(CounterHandle(serial_));
    } else {
        PortFailureKind kind = PortFailureKindOf(serial_.error(), DeviceAccessible(device_));
        if (kind == PortFailureKind::None)
            kind = PortFailureKind::Other;  // refused without saying why
        failure_ = {kind, device_, serial_.errorString().toStdString()};
    }
    serial_.clearError();
    configuring_ = false;
    return opened;
}

void QtLinkPort::close()
{
    if (serial_.isOpen())
        serial_.close();
}

bool QtLinkPort::flushInput()
{
    if (lost_)
        return true;  // nothing will arrive from a device that is gone
    return serial_.isOpen() && serial_.clear(QSerialPort::Input);
}

bool QtLinkPort::flushOutput()
{
    if (lost_)
        return true;
    return serial_.isOpen() && serial_.clear(QSerialPort::Output);
}

bool QtLinkPort::write(std::span<const std::uint8_t> bytes)
{
    if (lost_) {
        postLineError();
        return true;
    }
    if (!serial_.isOpen())
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (serial_.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return false;
    // QSerialPort sends from the event loop; hand the bytes to the driver now, so WaitSent
    // finds the buffer empty at its first look.
    serial_.flush();
    return true;
}

int QtLinkPort::bytesToWrite() const
{
    if (lost_ || !serial_.isOpen())
        return 0;
    return static_cast<int>(serial_.bytesToWrite());
}

int QtLinkPort::bytesAvailable() const
{
    if (lost_ || !serial_.isOpen())
        return 0;
    return static_cast<int>(serial_.bytesAvailable());
}

std::optional<std::uint8_t> QtLinkPort::takeByte()
{
    char c = 0;
    if (lost_ || !serial_.isOpen() || !serial_.getChar(&c))
        return std::nullopt;
    return static_cast<std::uint8_t>(c);
}

void QtLinkPort::onReadyRead()
{
    if (!session_ || lost_)
        return;
    // A byte that came with a framing or parity error, or a break, is garbage: the line error
    // goes first, so the session drops it with the rest of the input.
    if (lineErrors_.grown(CounterHandle(serial_)))
        session_->onLineError();
    session_->onDataAvailable(static_cast<int>(serial_.bytesAvailable()));
}

void QtLinkPort::handleError(QSerialPort::SerialPortError error)
{
    const int systemError = errno;
    // No clearError() here: it reports NoError through the same signal.
    if (configuring_ || lost_)
        return;
    switch (error) {
    case QSerialPort::ResourceError:  // the device disappeared (cable pulled, hang-up)
    case QSerialPort::ReadError:      // includes end of file on a hung-up line
        if (!DeviceFailed(serial_, device_, systemError))
            break;  // a read that found nothing yet
        [[fallthrough]];
    case QSerialPort::WriteError:
        failure_ = {PortFailureKind::Lost, device_, serial_.errorString().toStdString()};
        deviceLost();
        break;
    default:
        // Not about the line (an unsupported setting, a timeout of a blocking call we never
        // make): nothing for the transfer to act on.
        break;
    }
}

void QtLinkPort::deviceLost()
{
    lost_ = true;
    // The error is reported from inside QSerialPort's own notifier: close once that has
    // returned. Until then further notifications find lost_ set and do nothing.
    QTimer::singleShot(0, &context_, [this] {
        if (lost_)  // not reopened meanwhile
            close();
    });
    if (session_)
        session_->onLineError();
}

void QtLinkPort::postLineError()
{
    if (lineErrorPosted_)
        return;
    lineErrorPosted_ = true;
    QTimer::singleShot(0, &context_, [this] {
        lineErrorPosted_ = false;
        if (session_ && lost_)
            session_->onLineError();
    });
}

}  // namespace rk
