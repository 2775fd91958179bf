#pragma once
// The function settings of a new image as the report prints them with the built-in texts:
// caption and value, in the report's order. Several tests compare against it.

#include <string>
#include <utility>
#include <vector>

namespace rk::test {

inline const std::vector<std::pair<std::string, std::string>>& NewImageFunctionTexts()
{
    static const std::vector<std::pair<std::string, std::string>> texts = {
        {"Squelch level", "5"},
        {"Side Key", "Monmome"},
        {"TX Time Out", "180"},
        {"Scan", "Off"},
        {"Voice", "On"},
        {"Voice Annunciation", "Chinese"},
        {"Incept Alarm", "Off"},
        {"FM", "Turn on"},
        {"Battery Save", "1:3"},
        {"Epilogue", "Type-1"},
        {"Clew Voice", "已启动"},
        {"High Vol Inhibit Tx", "已启动"},
        {"Low Vol Inhibit Tx", "已启动"},
        {"VOX Function", "已关闭"},
        {"VOX Gain Level", "6"},
    };
    return texts;
}

}  // namespace rk::test
