/*
 * Checks the window-layout code in three ways. ReadLayoutRect and LayoutRectText must turn a
 * rectangle's text into numbers and back to the identical text, and any other text must give no
 * rectangle. FitIntoArea must move and resize a saved rectangle onto the usable screen area while
 * keeping minimum sizes. LoadWindowLayout and SaveWindowLayout must keep the layout in the SysInfo
 * settings file. The file fixture plants raw bytes with Put before a load and reads the file back
 * with Get after a save, so damaged values and neighbouring settings can both be checked.
 */
#include "core/state/window_layout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "core/common/atomic_file.h"
#include "core/state/sys_info.h"
#include "tests/support/near_miss_texts.h"
#include "tests/support/temp_dir.h"

namespace rk {
namespace {

// One table row: a text and the rectangle it must read as, or nullopt when the text must be
// refused.
struct RectCase {
    const char* text;
    std::optional<LayoutRect> rect;
};

// A row with a rectangle must also be written back as the same characters. That is why "010" and
// "-0" are refused even though their numbers could be read: the writer never produces them.
const RectCase RectCases[] = {
    {"10,20,800,600", LayoutRect{10, 20, 800, 600}},
    {"-1920,-5,1280,1024", LayoutRect{-1920, -5, 1280, 1024}},  // a screen left of the first
    {"0,0,1,1", LayoutRect{0, 0, 1, 1}},
    {"", std::nullopt},
    {"10,20,800", std::nullopt},
    {"10,20,800,600,5", std::nullopt},
    {"10,20,0,600", std::nullopt},     // no width
    {"10,20,800,-600", std::nullopt},  // negative height
    {"10, 20,800,600", std::nullopt},  // a blank inside
    {"10,20,800,600x", std::nullopt},
    {"10.5,20,800,600", std::nullopt},
    {"+10,20,800,600", std::nullopt},
    {"10,,800,600", std::nullopt},
    {"-,20,800,600", std::nullopt},
    {"10,20,9999999999,600", std::nullopt},  // beyond any screen and any int
    {"１0,20,800,600", std::nullopt},        // a full-width digit
    {"010,20,800,600", std::nullopt},        // not as the program writes it
    {"-0,20,800,600", std::nullopt},
};

TEST(WindowLayout, GeometryIsReadExactlyOrNotAtAll)
{
    for (const RectCase& c : RectCases) {
        EXPECT_EQ(ReadLayoutRect(c.text), c.rect) << c.text;
        // Only accepted texts go the way back. LayoutRectText of the read rectangle must equal the
        // input exactly.
        if (c.rect) {
            EXPECT_EQ(LayoutRectText(*c.rect), c.text);
        }
    }
}

// A damaged line is left out or gives exactly the four numbers it shows: never some other place.
TEST(WindowLayout, NearMissGeometryTextsAreRefusedOrReadAsWritten)
{
    // The fixed seed makes the 4000 near misses the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(20261213);
    const std::vector<std::string> seeds = {"10,20,800,600", "-1920,0,1280,1024", "0,0,1024,768"};
    for (int i = 0; i < 4000; ++i) {
        const std::string text = test::NearMiss(random, seeds);
        const std::optional<LayoutRect> rect = ReadLayoutRect(text);
        // A random text has no known answer, so the check is a property: anything accepted is
        // canonical and has a positive width and height.
        if (rect) {
            EXPECT_EQ(LayoutRectText(*rect), text) << text;
            EXPECT_GT(rect->width, 0) << text;
            EXPECT_GT(rect->height, 0) << text;
        }
    }
}

// A minimum of 0, the default, puts no lower bound on that side.
struct FitCase {
    LayoutRect window;
    LayoutRect fitted;
    int minWidth = 0;
    int minHeight = 0;
};

TEST(WindowLayout, AWindowIsFittedIntoTheScreensArea)
{
    // The area's right edge is 1280 and its bottom is 30 + 770 = 800.
    const LayoutRect area{0, 30, 1280, 770};  // a panel above
    // Worked rows. For {900,500,800,600} the right edge is 1700, which is 420 past 1280, so x
    // becomes 480; the bottom is 1100, which is 300 past 800, so y becomes 200. For "cannot be low
    // enough" the minimum height 900 exceeds the area height 770, so the height is 900 and y is
    // pinned to the area top 30. The window then overflows downward, and x = -300 is clamped to 0.
    const FitCase cases[] = {
        {{100, 100, 800, 600}, {100, 100, 800, 600}},               // fits: stays
        {{-50, 0, 800, 600}, {0, 30, 800, 600}},                    // partly off the top left
        {{900, 500, 800, 600}, {480, 200, 800, 600}},               // partly off the bottom right
        {{200, 100, 3000, 2000}, {0, 30, 1280, 770}},               // larger than the screen
        {{5000, 5000, 400, 300}, {880, 500, 400, 300}},             // on a screen that is gone
        {{200, 100, 3000, 2000}, {0, 30, 1280, 770}, 1000, 700},    // its smallest size fits
        {{200, 100, 3000, 2000}, {0, 30, 1400, 770}, 1400, 0},      // cannot be narrow enough
        {{-300, 900, 500, 300}, {0, 30, 500, 900}, 0, 900},         // cannot be low enough
        {{400, 300, 1500, 1000}, {0, 30, 1500, 1000}, 1500, 1000},  // larger in both directions
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(FitIntoArea(c.window, area, c.minWidth, c.minHeight), c.fitted) << LayoutRectText(c.window);
}

class WindowLayoutFile : public ::testing::Test {
protected:
    void Put(const std::string& bytes) const
    {
        // Binary mode writes the string byte for byte, with no newline translation.
        std::ofstream(dir_ / SysInfoFileName, std::ios::binary) << bytes;
    }
    std::string Get() const
    {
        std::string bytes;
        // Returns the whole settings file so a test can look for the keys saved beside the layout.
        ReadWholeFile(dir_ / SysInfoFileName, bytes);
        return bytes;
    }
    // gtest builds a new fixture for every test, so each test constructs its own TempDir.
    test::TempDir dir_{"rk5100-layout"};
};

TEST_F(WindowLayoutFile, MissingKeysGiveTheFirstStartLayout)
{
    // There is no [Layout] section, so the load must equal a default-constructed WindowLayout.
    Put("[SysInfo]\nCom=COM1\n");
    EXPECT_EQ(LoadWindowLayout(dir_.dirString()), WindowLayout{});
}

TEST_F(WindowLayoutFile, ALayoutComesBackAsSavedBesideTheOtherSettings)
{
    // The file already holds other settings. The save must keep Com=COM2 (checked below) while
    // adding [Layout].
    Put("[SysInfo]\nCom=COM2\nDefaultLanguage=1\n");
    WindowLayout layout;
    layout.geometry = LayoutRect{40, 50, 900, 700};
    layout.maximized = false;
    layout.treeWidth = 240;
    layout.treeView = false;
    layout.toolbar = false;
    layout.statusBar = true;
    // Saved as a '|'-separated list, as the Windows= check below expects.
    layout.windows = {5, 37, 11};
    ASSERT_TRUE(SaveWindowLayout(dir_.dirString(), layout));
    EXPECT_EQ(LoadWindowLayout(dir_.dirString()), layout);
    const std::string file = Get();
    EXPECT_NE(file.find("Com=COM2"), std::string::npos);
    EXPECT_NE(file.find("[Layout]"), std::string::npos);
    EXPECT_NE(file.find("Geometry=40,50,900,700"), std::string::npos);
    EXPECT_NE(file.find("Windows=5|37|11"), std::string::npos);
}

TEST_F(WindowLayoutFile, DamagedValuesLeaveTheProgramsOwnChoice)
{
    // Each value is damaged except TreeView=0: "9OO" uses the letter O, and "2x0" and "3x7" hold
    // an x.
    Put("[Layout]\nGeometry=40,50,9OO,700\nMaximized=no\nTreeWidth=2x0\nTreeView=0\nToolbar=yes\n"
        "StatusBar=2\nWindows=5|3x7|11\n");
    const WindowLayout layout = LoadWindowLayout(dir_.dirString());
    // An unreadable geometry or tree width is left empty.
    EXPECT_FALSE(layout.geometry);
    // Unreadable flags keep their default of true.
    EXPECT_TRUE(layout.maximized);
    EXPECT_FALSE(layout.treeWidth);
    EXPECT_FALSE(layout.treeView);  // this one is readable
    EXPECT_TRUE(layout.toolbar);
    EXPECT_TRUE(layout.statusBar);
    // Only the bad list item is dropped; the good ones before and after it stay, in order.
    EXPECT_EQ(layout.windows, (std::vector<int>{5, 11}));
}

}  // namespace
}  // namespace rk
