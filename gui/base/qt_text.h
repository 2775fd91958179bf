#pragma once
// Text inside the program is UTF-8 std::string; Qt wants QString.

#include <QString>
#include <string>
#include <string_view>

namespace rk {

inline QString ToQ(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string ToStd(const QString& text)
{
    return text.toStdString();  // Qt 6: UTF-8
}

}  // namespace rk
