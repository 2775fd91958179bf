// The test-frequency and embedded-message dialogs, and how the main window opens the settings
// windows.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTableWidget>
#include <memory>
#include <string_view>

#include "gui/app/main_window.h"
#include "gui/base/application.h"
#include "gui/settings/embedded_message_window.h"
#include "gui/settings/function_settings_window.h"
#include "gui/settings/password_window.h"
#include "gui/settings/radio_info_window.h"
#include "gui/settings/test_frequency_window.h"
#include "tests/gui/settings/settings_fixture.h"

namespace rk::test {
namespace {

class TestFrequencyTest : public SettingsTest {
protected:
    // The model range 300–650 is wider than the band 400–470, so a typed frequency can fall inside
    // one range and outside the other.
    void SetUp() override
    {
        SettingsTest::SetUp();
        app.AllData.ModelLow = 300;
        app.AllData.ModelHigh = 650;
        app.AllData.BandLow = 400;
        app.AllData.BandHigh = 470;
    }
    static QString Cell(TestFrequencyWindow& dlg, int row, int column)
    {
        return dlg.Grid()->item(row, column)->text();
    }
};

TEST_F(TestFrequencyTest, EntriesAreHeldToModelAndBand)
{
    const struct {
        const char* typed;
        const char* shown;
        const char* prompt;  // "" none
    } cases[] = {
        {"435.1", "435.10000", ""},
        {"480", "480.00000", "频率超出范围！"},
        {"700", "470.00000", "频率出错！"},
        {"250", "400.00000", "频率出错！"},
        {"470", "470.00000", ""},
        {"", "", ""},
        {".", "", "频率出错！"},  // no number: the cell keeps what it had
    };
    // This body runs while the dialog below is modal under ExecModal.
    OnModal([&](QDialog& d) {
        auto& dlg = static_cast<TestFrequencyWindow&>(d);
        // Worked cases. 435.1 is accepted and shown with five decimals. 480 is inside the model
        // range but above the band, so it is kept with one prompt. 700 and 250 are outside the
        // model range and become the band edges 470 and 400, with another prompt. 470 equals the
        // band top and passes silently.
        for (const auto& k : cases) {
            prompts.seen.clear();
            // Every entry goes into the same cell, so "." at the end finds it empty after the ""
            // case and leaves it empty.
            EnterCell(dlg.Grid(), 4, 2, k.typed);
            EXPECT_EQ(Cell(dlg, 4, 2), k.shown) << k.typed;
            if (*k.prompt) {
                ASSERT_EQ(prompts.seen.size(), 1u) << k.typed;
                // Only the first line of the prompt text is compared.
                EXPECT_EQ(prompts.seen[0].text.substr(0, prompts.seen[0].text.find('\n')), k.prompt);
                EXPECT_EQ(prompts.seen[0].caption, "注意");
            } else {
                EXPECT_TRUE(prompts.seen.empty()) << k.typed;
            }
        }
        // Entry prompts are cleared, so what remains after Cancel is only the closing notice.
        prompts.seen.clear();
        Click(d, "btnCancel");
    });
    TestFrequencyWindow dlg;
    ExecModal(dlg);
    ASSERT_EQ(prompts.seen.size(), 1u);  // the closing notice, once
    EXPECT_EQ(prompts.seen[0].caption, "提示");
    EXPECT_EQ(prompts.seen[0].text,
              "Test Frequency mismatch.\nExecute read data from radio or write to radio.");
}

TEST_F(TestFrequencyTest, ClosingNoticeOnlyAfterAnAcceptedEntry)
{
    const struct {
        const char* typed;   // nullptr: no entry
        const char* button;  // a button to click, or "Escape" / "Enter" to press
        std::size_t notices;
    } cases[] = {
        {nullptr, "btnOk", 0},   {nullptr, "Escape", 0}, {"abc", "Enter", 0}, {"440", "btnOk", 1},
        {"440", "btnCancel", 1}, {"440", "Escape", 1},   {"440", "Enter", 1},
    };
    for (const auto& k : cases) {
        prompts.seen.clear();
        OnModal([&](QDialog& d) {
            if (k.typed)
                EnterCell(static_cast<TestFrequencyWindow&>(d).Grid(), 0, 1, k.typed);
            // Clearing here drops any prompt raised by the entry itself (such as for "abc"), so
            // only prompts shown on closing are counted.
            prompts.seen.clear();
            if (std::string_view(k.button) == "Escape")
                user::Press(Qt::Key_Escape);
            else if (std::string_view(k.button) == "Enter")
                user::Press(Qt::Key_Return);
            else
                Click(d, k.button);
            // Each way out closes the dialog: Ok, Cancel, Escape and Enter.
            EXPECT_FALSE(d.isVisible()) << k.button << " did not close the dialog";
        });
        TestFrequencyWindow dlg;
        ExecModal(dlg);
        // A notice appears only after an accepted entry. No entry, or "abc", gives none; 440 gives
        // exactly one, whichever way the dialog closes.
        EXPECT_EQ(prompts.seen.size(), k.notices) << (k.typed ? k.typed : "none") << " " << k.button;
    }
    // Each dialog is a loop-local object; once the last is destroyed, no live record remains.
    EXPECT_EQ(LiveWindow<TestFrequencyWindow>(), nullptr);
}

TEST_F(TestFrequencyTest, GridHeadingsChannelsAndTranslation)
{
    for (bool translated : {false, true}) {
        // The second pass loads the language file before the dialog is built.
        if (translated)
            UseLanguageFile("[fTestFrequency]\nfTestFrequency.Caption=Testfrequenz\ngvData.2=RX[MHz]\n");
        OnModal([&](QDialog& d) {
            QTableWidget* grid = static_cast<TestFrequencyWindow&>(d).Grid();
            EXPECT_EQ(grid->rowCount(), 16);
            EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "信道");
            // The key gvData.2 titles grid column 1; the other headings keep their design texts.
            EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), translated ? "RX[MHz]" : "接收[MHz]");
            EXPECT_EQ(grid->horizontalHeaderItem(2)->text(), "发射[MHz]");
            EXPECT_EQ(d.windowTitle(), translated ? "Testfrequenz" : "Test Frequency");
            for (int row = 0; row < 16; ++row) {
                EXPECT_EQ(grid->item(row, 0)->text(), QString::number(row + 1));
                // Column 0 holds the read-only channel numbers 1 to 16; column 1 starts empty and
                // editable in every row.
                EXPECT_FALSE(grid->item(row, 0)->flags() & Qt::ItemIsEditable);
                EXPECT_TRUE(grid->item(row, 1)->flags() & Qt::ItemIsEditable);
                EXPECT_EQ(grid->item(row, 1)->text(), "");
            }
            // Rejecting without an entry closes the dialog with no closing notice.
            d.reject();
        });
        TestFrequencyWindow dlg;
        ExecModal(dlg);
    }
}

TEST_F(SettingsTest, EmbeddedMessageTakesOnlyLettersDigitsAndBlanks)
{
    OnModal([](QDialog& d) {
        // The first line has the keyboard when the dialog opens; Tab moves on to the second,
        // where Enter is Ok.
        for (const char* name : {"edEMA", "edEMB"}) {
            QLineEdit* box = Child<QLineEdit>(d, name);
            ASSERT_EQ(user::KeyTarget(), box) << name;
            EXPECT_EQ(box->text(), "");
            // Only ASCII letters, digits and blanks are kept: '-', '.', the CJK letter, 'é' and
            // '_' are dropped, leaving "Ab 9z".
            user::Type(QString::fromUtf8("Ab 9-.中é_z"));
            EXPECT_EQ(box->text(), "Ab 9z") << name;
            user::Type(QString(40, u'x'));
            // "Ab 9z" plus 40 x's would be 45 characters; the box stops at 32.
            EXPECT_EQ(box->text().size(), 32) << name;     // a 33rd character is not accepted
            Enter(box, QStringLiteral("no-paste"), true);  // text that comes without keys, too
            // The "no-paste" text contains a hyphen and leaves the 32 characters unchanged; the
            // "Pasted 2" text below is accepted and replaces them.
            EXPECT_EQ(box->text().size(), 32) << name;
            Enter(box, QStringLiteral("Pasted 2"), true);
            EXPECT_EQ(box->text(), "Pasted 2") << name;
            // Tab moves from the first line to the second; Return on the second accepts the
            // dialog.
            user::Press(std::string_view(name) == "edEMA" ? Qt::Key_Tab : Qt::Key_Return);
        }
        EXPECT_FALSE(d.isVisible());
    });
    EmbeddedMessageWindow dlg;
    EXPECT_EQ(ExecModal(dlg), QDialog::Accepted);
}

// Translated texts longer than the design texts still fit in the opened window.
TEST_F(SettingsTest, TranslatedSettingsWindowsGrowToTheirTexts)
{
    UseLanguageFile(
        "[fBFunSet]\nL6.Caption=语音提示语言选择设置很长的标签文字\ncbVoice.1=中文语音提示很长很长\n"
        "[fPassWord]\nLabel2.Caption=新密码设置很长很长的标签文字\n");
    auto frm = std::make_unique<MainWindow>();
    frm->resize(1200, 820);
    frm->show();
    const struct {
        int tag;
        const char* label;
        const char* box;
    } cases[] = {{CmdFunctionSetting, "L6", "cbVoice"}, {CmdPassWord, "Label2", "cxnPasd"}};
    for (const auto& c : cases) {
        frm->DispatchCommand(c.tag);
        // Pending events are run so the child window is laid out before any size is measured.
        QApplication::processEvents();
        QWidget* child = frm->MdiChild(c.tag);
        ASSERT_NE(child, nullptr);
        for (const char* name : {c.label, c.box}) {
            QWidget* w = Child<QWidget>(*child, name);
            // Each widget is at least as wide as its size hint and lies wholly inside the child
            // window.
            EXPECT_GE(w->width(), w->sizeHint().width()) << name;
            EXPECT_TRUE(child->rect().contains(QRect(w->mapTo(child, QPoint(0, 0)), w->size()))) << name;
        }
    }
}

// The main window reaches each settings window by its command tag.
TEST_F(SettingsTest, MainWindowOpensTheSettingsWindows)
{
    auto frm = std::make_unique<MainWindow>();
    frm->resize(1280, 900);  // the program starts maximised
    frm->show();
    user::Activate(frm.get());
    const struct {
        int tag;
        const char* form;
    } children[] = {{CmdRadioInfo, "fInfoMsg"}, {CmdPassWord, "fPassWord"}, {CmdFunctionSetting, "fBFunSet"}};
    for (const auto& c : children) {
        frm->DispatchCommand(c.tag);
        QWidget* child = frm->MdiChild(c.tag);
        ASSERT_NE(child, nullptr) << c.tag;
        EXPECT_EQ(child->objectName(), c.form);
        // The MDI frame holding each child is placed at (20, 20).
        EXPECT_EQ(child->parentWidget()->pos(), QPoint(20, 20)) << c.form;
        frm->DispatchCommand(c.tag);  // an open window is focused, not made twice
        EXPECT_EQ(frm->MdiChild(c.tag), child);
    }
    EXPECT_NE(LiveWindow<FunctionSettingsWindow>(), nullptr);
    EXPECT_NE(LiveWindow<RadioInfoWindow>(), nullptr);
    EXPECT_NE(LiveWindow<PasswordWindow>(), nullptr);
    // Opening the settings windows does not mark the image as modified.
    EXPECT_FALSE(app.AllData.Modified);

    for (const char* form : {"fTestFrequency", "fEmbeddedMessage"})
        OnModal([form](QDialog& d) {
            EXPECT_EQ(d.objectName(), form);
            d.reject();
        });
    frm->DispatchCommand(CmdTestFrequency);
    frm->DispatchCommand(CmdEmbeddedMessage);
    // Each modal dialog is gone by the time its command returns.
    EXPECT_EQ(LiveWindow<TestFrequencyWindow>(), nullptr);
    EXPECT_EQ(LiveWindow<EmbeddedMessageWindow>(), nullptr);

    Click(*frm->MdiChild(CmdFunctionSetting), "btnCancel");
    // Cancel defers the window's deletion; flushing DeferredDelete carries it out, so both the
    // live record and the MDI entry are cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LiveWindow<FunctionSettingsWindow>(), nullptr);
    EXPECT_EQ(frm->MdiChild(CmdFunctionSetting), nullptr);
}

}  // namespace
}  // namespace rk::test
