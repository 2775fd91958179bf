#pragma once
// The layout of the main window kept between runs in the [Layout] section of SysInfo.Ini:
// where the window stands and whether it is maximised, the tree's width, which of tree, toolbar
// and status bar are shown, and the editor windows open at exit.
//
// A value that cannot be read exactly is left out and the program's own layout stands for it:
// a damaged line never moves a window to some other place than the one saved.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rk {

struct LayoutRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LayoutRect&) const = default;
};

struct WindowLayout {
    std::optional<LayoutRect> geometry;  // of the window when not maximised
    bool maximized = true;
    std::optional<int> treeWidth;
    bool treeView = true;
    bool toolbar = true;
    bool statusBar = true;
    std::vector<int> windows;  // command tags, the window in front last
    bool operator==(const WindowLayout&) const = default;
};

WindowLayout LoadWindowLayout(const std::string& configDir);
// False when the settings file cannot be written.
bool SaveWindowLayout(const std::string& configDir, const WindowLayout& layout);

// "x,y,width,height": four decimal integers (x and y may be negative, on a screen left of or
// above the first), width and height above 0. Anything else gives nothing.
std::optional<LayoutRect> ReadLayoutRect(std::string_view text);
std::string LayoutRectText(const LayoutRect& rect);

// The window placed on the screen's free area: no wider or higher than the area, and moved so
// that all of it lies on the area. A window that fits stays where it is. A window whose smallest
// size (minWidth x minHeight) is larger than the area keeps that size in the larger direction
// and starts at the area's left or top edge there, so its title bar and menus stay reachable.
LayoutRect FitIntoArea(const LayoutRect& window, const LayoutRect& area, int minWidth = 0, int minHeight = 0);

}  // namespace rk
