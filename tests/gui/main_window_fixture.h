#pragma once
// A main window shown as the program starts it (maximised, active), for tests that work the
// frame itself: menus, toolbar, tree, dispatch.

#include <memory>
#include <vector>

#include "gui/app/main_window.h"
#include "gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {

// Records the tags that reach the dispatch instead of running them.
class RecordingMainFrm : public MainWindow {
public:
    void DispatchCommand(int tag) override { tags.push_back(tag); }
    std::vector<int> tags;
};

template <typename Frm> class MainFrmFixture : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frm = std::make_unique<Frm>();
        frm->resize(1280, 900);  // the program starts maximised
        frm->show();
        user::Activate(frm.get());
    }
    void TearDown() override
    {
        frm.reset();
        GuiTest::TearDown();
    }
    // The title as the window shows it: "*" where it marks unsaved changes.
    QString Caption() const
    {
        QString title = frm->windowTitle();
        return title.replace(QStringLiteral("[*]"),
                             frm->isWindowModified() ? QStringLiteral("*") : QString());
    }
    std::unique_ptr<Frm> frm;
};

}  // namespace rk::test
