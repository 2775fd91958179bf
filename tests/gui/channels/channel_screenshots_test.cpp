// Pictures of the channel windows for a person to look at: runs only when RK_SCREENSHOT_DIR
// names a folder (for example under xvfb-run with QT_QPA_PLATFORM=xcb).

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <tuple>
#include <utility>

#include "gui/channels/tone_picker_dialog.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

using ChannelScreenshots = ChannelWindowTest;

TEST_F(ChannelScreenshots, Windows)
{
    const QString dir = qEnvironmentVariable("RK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "RK_SCREENSHOT_DIR not set";
    const auto save = [&](QWidget& w, const char* name) {
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")));
    };
    frm->resize(1280, 860);
    QApplication::processEvents();

    // A few channels typed in as a user would.
    TypeIntoCell(2, 2, "446.00625");
    TypeIntoCell(2, 3, "462.5625");
    TypeIntoCell(3, 3, "467.5625");
    TypeIntoCell(2, 5, "480");  // outside the band: kept after the warning
    // Each box takes the keyboard when it opens over its cell.
    for (const auto& [col, row, typed] : {std::tuple{4, 3, "D023n"}, {5, 3, "67"}}) {
        ASSERT_NE(OpenBox(col, row), nullptr);
        user::Type(QString::fromLatin1(typed));
        user::Press(Qt::Key_Return);
    }
    for (const auto& [col, row] : {std::pair{6, 5}, {9, 2}}) {
        ASSERT_NE(OpenBox(col, row), nullptr);
        user::Press(Qt::Key_Up);
        user::Press(Qt::Key_Return);
    }
    OpenBox(5, 2);  // a tone box open over its cell
    save(*LiveWindow<ChannelGridWindow>()->parentWidget(), "fChInfo");

    ClickCell(grid, 1, 3);
    ChannelEditorWindow& editor = OpenEditor();
    save(*editor.parentWidget(), "fBInfoEdit");
    frm->MdiArea()->cascadeSubWindows();
    save(*frm, "main_with_channels");

    for (const char* list : {"rCTCSS", "rDCSN", "rDCSI"}) {
        OnModal([&](QDialog& d) {
            user::Click(d.findChild<QWidget*>(QString::fromLatin1(list)));
            save(d, (std::string("fToneOption_") + list).c_str());
            d.reject();
        });
        user::DoubleClick(Find<QComboBox>(editor, "cbQT"), QPoint(5, 5));
    }
}

}  // namespace
}  // namespace rk::test
