// Pictures of the settings windows for a person to look at: runs only when RK_SCREENSHOT_DIR
// names a folder (for example under xvfb-run with QT_QPA_PLATFORM=xcb).

#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableWidget>
#include <memory>

#include "gui/app/main_window.h"
#include "gui/settings/embedded_message_window.h"
#include "gui/settings/test_frequency_window.h"
#include "tests/gui/settings/settings_fixture.h"

namespace rk::test {
namespace {

TEST_F(SettingsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("RK_SCREENSHOT_DIR");
    // Without the variable the test is skipped and writes nothing.
    if (dir.isEmpty())
        GTEST_SKIP() << "RK_SCREENSHOT_DIR not set";
    auto save = [&](QWidget& w, const char* name) {
        // Pending events are run first, so the grab shows the finished layout.
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png")));
    };

    auto frm = std::make_unique<MainWindow>();
    frm->resize(1200, 820);
    frm->show();
    // Each command opens a window in the work area; its frame is fitted to its content and saved
    // under the child's object name.
    for (int tag : {CmdFunctionSetting, CmdRadioInfo, CmdPassWord}) {
        frm->DispatchCommand(tag);
        QWidget* child = frm->MdiChild(tag);
        ASSERT_NE(child, nullptr);
        child->parentWidget()->adjustSize();
        save(*child->parentWidget(), child->objectName().toLatin1().constData());
    }
    // Cascading keeps all three windows visible in the main window's picture.
    frm->MdiArea()->cascadeSubWindows();
    save(*frm, "main_with_settings");

    // The model and band limits are set before the dialog opens, so that 435.1 and 445.0125 both
    // lie inside the 400 to 470 band.
    app.AllData.ModelLow = 300;
    app.AllData.ModelHigh = 650;
    app.AllData.BandLow = 400;
    app.AllData.BandHigh = 470;
    OnModal([&](QDialog& d) {
        auto& dlg = static_cast<TestFrequencyWindow&>(d);
        dlg.gvDataSetText(0, 1, QStringLiteral("435.1"));
        dlg.gvDataSetText(0, 2, QStringLiteral("445.0125"));
        save(d, "fTestFrequency");
        prompts.seen.clear();
        // Reject closes the dialog without applying the two values.
        d.reject();
    });
    frm->DispatchCommand(CmdTestFrequency);
    OnModal([&](QDialog& d) {
        save(d, "fEmbeddedMessage");
        d.reject();
    });
    frm->DispatchCommand(CmdEmbeddedMessage);
}

}  // namespace
}  // namespace rk::test
