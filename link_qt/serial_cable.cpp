/*
 * Identifies the adapter behind a serial device. It resolves both the given path and the path of
 * each port Qt lists to their real nodes, then takes the details of the first match. CableText
 * joins the non-empty details for display.
 */
#include "link_qt/serial_cable.h"

#include <QSerialPortInfo>

#include <filesystem>

namespace rk {

namespace {

// The node a path leads to, so a by-id link and the node compare equal.
std::string NodeOf(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path node = std::filesystem::canonical(path, ec);
    // A path that cannot be resolved, such as a missing node, is compared as given, so a missing
    // device simply matches nothing.
    return ec ? path : node.string();
}

}  // namespace

SerialCable CableOf(const std::string& device)
{
    const std::string node = NodeOf(device);
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        if (NodeOf(info.systemLocation().toStdString()) != node)
            continue;
        return {info.manufacturer().trimmed().toStdString(), info.description().trimmed().toStdString(),
                info.serialNumber().trimmed().toStdString()};
    }
    return {};
}

std::string CableText(const SerialCable& cable)
{
    std::string text;
    for (const std::string* part : {&cable.manufacturer, &cable.product, &cable.serialNumber}) {
        if (part->empty())
            continue;
        if (!text.empty())
            text += ", ";
        text += *part;
    }
    return text;
}

}  // namespace rk
