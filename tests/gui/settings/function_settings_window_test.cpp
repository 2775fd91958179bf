// The function-setting window as a user meets it: what a new image shows, what each change
// stores, and the printed rows.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <functional>
#include <memory>

#include "core/state/print_datasets.h"
#include "gui/app/main_window.h"
#include "gui/base/application.h"
#include "gui/settings/function_settings_window.h"
#include "tests/gui/settings/settings_fixture.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

class FunctionSettingsWindowTest : public SettingsTest {
public:
    // Each call builds a fresh window, so the window reads the image exactly as the test has just
    // planted it. Assigning to frm destroys the window from any earlier call.
    FunctionSettingsWindow& Open()
    {
        frm = std::make_unique<FunctionSettingsWindow>();
        frm->show();
        user::Activate(frm.get());
        return *frm;
    }
    // Clicks into the gain level and types `value` over it.
    void TypeGain(const char* value)
    {
        // A failing ASSERT here returns only from TypeGain. The keys below then go unpressed, but
        // the calling test keeps running and reports the failure.
        user::Click(Spin());
        ASSERT_EQ(user::KeyTarget(), Spin());
        // Home followed by Shift+End selects the whole spin-box text, so the typed digits replace
        // the value rather than being added to it.
        user::Press(Qt::Key_Home);
        user::Press(Qt::Key_End, Qt::ShiftModifier);
        user::Type(QString::fromLatin1(value));
    }
    QComboBox* List(const char* name) { return Child<QComboBox>(*frm, name); }
    QCheckBox* Check(const char* name) { return Child<QCheckBox>(*frm, name); }
    QSpinBox* Spin() { return Child<QSpinBox>(*frm, "seVoxLevel"); }

    // Kept as a member so the window outlives Open, and the tests can drive its controls and check
    // the stored bytes afterwards.
    std::unique_ptr<FunctionSettingsWindow> frm;
};

TEST_F(FunctionSettingsWindowTest, OpensFromTheMenuWithItsFirstControlReadyForTheKeyboard)
{
    MainWindow main;
    main.resize(1280, 900);
    main.show();
    user::Activate(&main);
    // Opening from the menu must leave cbBeepTone as the keyboard target, so Space toggles it
    // without any click.
    ChooseFromMenu(main, "nEdit", "E12");
    auto* beep = main.findChild<QCheckBox*>(QStringLiteral("cbBeepTone"));
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(user::KeyTarget(), beep);
    const bool before = beep->isChecked();
    user::Press(Qt::Key_Space);
    EXPECT_NE(beep->isChecked(), before);
}

TEST_F(FunctionSettingsWindowTest, NewImageShowsItsDefaultsAndOpeningChangesNothing)
{
    // The image is copied before Open, so the comparison at the end proves that loading the window
    // writes no byte.
    const ImageBytes before = app.AllData.Image;
    Open();
    const struct {
        const char* list;
        const char* text;
    } lists[] = {
        {"cxWaveof", "On"},       {"cbVoice", "Chinese"}, {"cxScan", "Off"}, {"cxAlt", "Off"},
        {"cxFM", "Turn on"},      {"cxRevTx", "Type-1"},  {"cxRate", "1:3"}, {"cbSQvelch", "5"},
        {"cbMonikey", "Monmome"}, {"cbTxTimeout", "180"},
    };
    for (const auto& l : lists)
        EXPECT_EQ(List(l.list)->currentText(), QString::fromUtf8(l.text)) << l.list;
    const struct {
        const char* box;
        bool ticked;
    } checks[] = {
        {"chVoxFun", false}, {"chVoxInhibit", true}, {"cbVolLow", true},
        {"cbVolhigh", true}, {"cbBeepTone", true},
    };
    for (const auto& c : checks)
        EXPECT_EQ(Check(c.box)->isChecked(), c.ticked) << c.box;
    EXPECT_EQ(Spin()->value(), 6);
    // Panel1 starts disabled because chVoxFun is unticked on a new image (see the checks table
    // above).
    EXPECT_FALSE(Child<QWidget>(*frm, "Panel1")->isEnabled());

    EXPECT_FALSE(app.AllData.Modified);
    EXPECT_EQ(app.AllData.Image, before);
    // The live-window record lasts exactly as long as the window: it is set while frm exists and
    // cleared once frm.reset() destroys it.
    EXPECT_EQ(LiveWindow<FunctionSettingsWindow>(), frm.get());
    frm.reset();
    EXPECT_EQ(LiveWindow<FunctionSettingsWindow>(), nullptr);
}

TEST_F(FunctionSettingsWindowTest, EachChangeStoresItsByteAtOnce)
{
    const struct {
        const char* what;
        // change acts as a user would. offset is the image byte it must write. before is planted
        // ahead of opening, and after is the only byte expected to differ afterwards.
        std::function<void(FunctionSettingsWindowTest&)> change;
        int offset;
        std::uint8_t before, after;
    } cases[] = {
        {"gain level 9", [](FunctionSettingsWindowTest& t) { t.TypeGain("9"); }, 308, 5, 8},
        {"gain level 1", [](FunctionSettingsWindowTest& t) { t.TypeGain("1"); }, 308, 5, 0},
        {"gain level a step up",
         [](FunctionSettingsWindowTest& t) {
             // Worked case: byte 5 shows as 6, Up makes the box 7, and 6 is stored. This is the
             // same one-less mapping as typing 9 to store 8, or typing 1 to store 0.
             user::Click(t.Spin());
             user::Press(Qt::Key_Up);
         },
         308, 5, 6},
        {"clew voice off", [](FunctionSettingsWindowTest& t) { Toggle(t.Check("cbBeepTone")); }, 320, 0x81,
         0x80},
        {"clew voice on", [](FunctionSettingsWindowTest& t) { Toggle(t.Check("cbBeepTone")); }, 320, 0xFE,
         0xFF},
        {"low vol off", [](FunctionSettingsWindowTest& t) { Toggle(t.Check("cbVolLow")); }, 310, 1, 0},
        {"vox inhibit off", [](FunctionSettingsWindowTest& t) { Toggle(t.Check("chVoxInhibit")); }, 309, 1,
         0},
        {"time-out 90", [](FunctionSettingsWindowTest& t) { Choose(t.List("cbTxTimeout"), "90"); }, 323, 6,
         3},
        {"side key alarm", [](FunctionSettingsWindowTest& t) { Choose(t.List("cbMonikey"), "Alarm", false); },
         322, 1, 3},
        {"battery save off", [](FunctionSettingsWindowTest& t) { Choose(t.List("cxRate"), "OFF"); }, 318, 3,
         0},
        {"voice English", [](FunctionSettingsWindowTest& t) { Choose(t.List("cbVoice"), "English", false); },
         305, 1, 0},
        {"squelch 9", [](FunctionSettingsWindowTest& t) { Choose(t.List("cbSQvelch"), "9"); }, 321, 5, 9},
    };
    Byte(307) = 1;  // VOX on: its gain level and inhibit box can be reached
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Byte(k.offset) = k.before;
        // Cleared for each case, so the Modified check at the end reflects only this one change.
        app.AllData.Modified = false;
        Open();
        EXPECT_EQ(Byte(k.offset), k.before);
        ImageBytes expected = app.AllData.Image;
        // The expected image is the current image with one byte replaced, so any other byte
        // written by the change fails the comparison. The clew voice cases (0x81 to 0x80, 0xFE to
        // 0xFF) show that the box drives only the lowest bit and keeps the other seven.
        expected[static_cast<std::size_t>(k.offset)] = k.after;
        k.change(*this);
        EXPECT_EQ(app.AllData.Image, expected);
        EXPECT_TRUE(app.AllData.Modified);
    }
}

TEST_F(FunctionSettingsWindowTest, VoxOffDisablesItsPanelButKeepsTheBytes)
{
    Byte(307) = 1;
    Byte(308) = 7;
    Byte(309) = 0;
    Open();
    QWidget* panel = Child<QWidget>(*frm, "Panel1");
    EXPECT_TRUE(panel->isEnabled());
    // The byte 7 planted above is shown as 8: the shown gain is always one more than the stored
    // byte.
    EXPECT_EQ(Spin()->value(), 8);

    Toggle(Check("chVoxFun"));
    EXPECT_FALSE(panel->isEnabled());
    // The disabled panel also makes the gain box unreachable by the pointer at its centre.
    EXPECT_FALSE(user::Reaches(Spin(), Spin()->rect().center()));
    EXPECT_EQ(Byte(307), 0);
    // Unticking VOX writes only byte 307. The gain and inhibit bytes keep their values, ready for
    // when VOX is turned back on.
    EXPECT_EQ(Byte(308), 7);
    EXPECT_EQ(Byte(309), 0);

    Toggle(Check("chVoxFun"));
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_EQ(Byte(307), 1);
}

TEST_F(FunctionSettingsWindowTest, ACodeWithoutEntryIsKeptUntilTheUserPicks)
{
    Byte(323) = 15;    // a TX time-out the load admits but the list has no entry for
    Byte(319) = 0xFF;  // Whisper and the shapes of a new image
    Byte(316) = 0xFF;
    Open();
    // A code the list has no entry for is shown as its number in brackets, not mapped to a
    // neighbouring entry.
    EXPECT_EQ(List("cbTxTimeout")->currentText(), "(15)");

    Choose(List("cxScan"), "On");  // any other change stores every control
    EXPECT_EQ(Byte(306), 1);
    // Storing every control still writes back the unlisted 15 unchanged, and the 0xFF bytes of the
    // hidden controls are kept too.
    EXPECT_EQ(Byte(323), 15);
    EXPECT_EQ(Byte(319), 0xFF);
    EXPECT_EQ(Byte(316), 0xFF);

    Choose(List("cbTxTimeout"), "60", false);
    // Picking 60 stores code 2, which replaces the unlisted 15.
    EXPECT_EQ(Byte(323), 2);

    // Shown again (as before printing), the list is back to its own entries.
    frm->ShowSettings();
    // After ShowSettings the list holds only its own 11 entries; the bracketed entry for the
    // replaced code is gone.
    EXPECT_EQ(List("cbTxTimeout")->count(), 11);
    EXPECT_EQ(List("cbTxTimeout")->currentText(), "60");
}

TEST_F(FunctionSettingsWindowTest, LabelsNameTheirBoxesAndThreeAreHidden)
{
    Open();
    const char* boxes[] = {"cbSQvelch", "cbMonikey", "cbTxTimeout", "cxScan", "cxWaveof",  "cbVoice", "cxAlt",
                           "cxFM",      "cxRxShape", "cxTxShape",   "cxRate", "cxWhisper", "cxRevTx"};
    // Labels L1 to L13 pair with the boxes array in order; each label's Hint property names the
    // box it describes.
    for (int n = 1; n <= 13; ++n) {
        const std::string name = "L" + std::to_string(n);
        QLabel* label = Child<QLabel>(*frm, name.c_str());
        EXPECT_EQ(label->property("Hint").toString(), boxes[n - 1]) << name;
        // Labels 9, 10 and 12 belong to cxRxShape, cxTxShape and cxWhisper, and each hidden
        // label's list is hidden with it.
        const bool hidden = n == 9 || n == 10 || n == 12;
        EXPECT_EQ(label->isHidden(), hidden) << name;
        EXPECT_EQ(List(boxes[n - 1])->isHidden(), hidden) << boxes[n - 1];
    }
}

TEST_F(FunctionSettingsWindowTest, PrintRowsFromAWindowThatWasNeverShown)
{
    // The window is never shown. FillPrintRows takes its values from the image, so a new image
    // prints its defaults.
    FunctionSettingsWindow temporary;
    temporary.FillPrintRows();
    const auto& rows = app.PrintData.LineRecords;
    // There are 15 rows: ten lists, four tick boxes and the gain. The inhibit box and the three
    // hidden lists print no row.
    ASSERT_EQ(rows.size(), 15u);
    const char* fields[] = {"Squelch level",
                            "Side Key",
                            "TX Time Out",
                            "Scan",
                            "Voice",
                            "Voice Annunciation",
                            "Incept Alarm",
                            "FM",
                            "Battery Save",
                            "Epilogue",
                            "Clew Voice",
                            "High Vol Inhibit Tx",
                            "Low Vol Inhibit Tx",
                            "VOX Function",
                            "VOX Gain Level"};
    // Tick-box rows print one of two texts rather than a flag. The three boxes ticked on a new
    // image share one text, and the unticked VOX Function prints the other. The gain prints 6, its
    // shown value.
    const char* values[] = {"5",   "Monmome", "180",    "Off",    "On",     "Chinese", "Off", "Turn on",
                            "1:3", "Type-1",  "已启动", "已启动", "已启动", "已关闭",  "6"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].TypeID, 9);
        EXPECT_EQ(rows[i].TypeName, "Function Setting");
        EXPECT_EQ(rows[i].AField, fields[i]);
        EXPECT_EQ(rows[i].AValue, values[i]);
    }
    // Filling print rows does not mark the image as modified.
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(FunctionSettingsWindowTest, TranslatedWindowKeepsTheStoredCodes)
{
    // The fBFunSet section holds the window caption, label captions by widget name, and list
    // entries by name and index.
    UseLanguageFile(
        "[fBFunSet]\nfBFunSet.Caption=Funktionen\nL8.Caption=Radio\ncxFM.0=Aus\ncxFM.1=An\n"
        "cbTxTimeout.0=Aus\ncbTxTimeout.6=sechs\ncbSQvelch.5=fuenf\nGroupBox1.Caption=Sprachsteuerung\n");
    const ImageBytes before = app.AllData.Image;
    Open();
    EXPECT_EQ(frm->windowTitle(), "Funktionen");
    // The new image selects FM entry 1, so the cxFM.1 text is what appears.
    EXPECT_EQ(List("cxFM")->currentText(), "An");
    // The key cbTxTimeout.6=sechs is not applied.
    EXPECT_EQ(List("cbTxTimeout")->currentText(), "180");  // only "Off" is translated
    // Entry 0 is the one "Off" entry, so cbTxTimeout.0 is applied.
    EXPECT_EQ(List("cbTxTimeout")->itemText(0), "Aus");
    // Likewise cbSQvelch.5=fuenf is ignored.
    EXPECT_EQ(List("cbSQvelch")->currentText(), "5");  // digits never
    EXPECT_EQ(app.AllData.Image, before);
    EXPECT_FALSE(app.AllData.Modified);

    frm->FillPrintRows();
    ASSERT_EQ(app.PrintData.LineRecords.size(), 15u);
    // Row 7 is FM: its TypeName comes from the translated window caption, its field from L8's
    // caption and its value from the translated list entry.
    EXPECT_EQ(app.PrintData.LineRecords[7].TypeName, "Funktionen");
    EXPECT_EQ(app.PrintData.LineRecords[7].AField, "Radio");
    EXPECT_EQ(app.PrintData.LineRecords[7].AValue, "An");
}

}  // namespace
}  // namespace rk::test
