// The port, model and language dialogs, the about box and the help command, driven through the
// main window's commands.

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <string_view>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/catalog/catalog.h"
#include "core/common/ini_file.h"
#include "gui/app/about_dialog.h"
#include "gui/app/main_window.h"
#include "gui/app/open_help.h"
#include "gui/base/qt_text.h"
#include "gui/catalog/model_dialog.h"
#include "gui/lang/language_dialog.h"
#include "gui/link/port_dialog.h"
#include "gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

class DialogTest : public GuiTest {
protected:
    void SetUp() override { GuiTest::SetUp(); }
    void TearDown() override
    {
        frm.reset();
        GuiTest::TearDown();
    }
    void ShowMain()
    {
        frm = std::make_unique<MainWindow>();
        frm->resize(1280, 900);  // the program starts maximised
        frm->show();
        user::Activate(frm.get());
    }
    // Menu items chosen as a user does: Alt and the menu's underlined letter, then the item's;
    // with the mouse where the item has none.
    void OpenPortDialog() { ChooseByKeys(Qt::Key_S, "c"); }
    void OpenModelDialog() { ChooseByKeys(Qt::Key_S, "m"); }
    void OpenLanguageDialog() { ChooseFromMenu(*frm, "nSetup", "nLanguage"); }
    void ChooseHelpTopics() { ChooseByKeys(Qt::Key_H, "h"); }
    void OpenAbout() { ChooseFromMenu(*frm, "nHelp", "nAbout"); }
    void ChooseByKeys(Qt::Key menu, const char* item)
    {
        user::Press(menu, Qt::AltModifier);
        ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the menu did not open";
        user::Type(QString::fromLatin1(item));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no item of the menu took " << item;
    }
    std::unique_ptr<MainWindow> frm;
};

// ---- port

TEST_F(DialogTest, PortDialogEnablesThePortsPresentAndKeepsABusyStoredPort)
{
    ports = {"COM1", "COM4", "COM25"};
    ShowMain();
    AllData().PortName = "COM3";  // stored, but busy now
    OnModal([](QDialog& d) {
        auto& dlg = static_cast<PortDialog&>(d);
        for (int n = 1; n <= 20; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(dlg.PortButton(n)->isEnabled(), n == 1 || n == 4);
            EXPECT_EQ(dlg.PortButton(n)->isChecked(), n == 3);
            EXPECT_EQ(dlg.PortButton(n)->text(), QStringLiteral("COM%1").arg(n));
        }
        EXPECT_EQ(d.findChild<QGroupBox*>("cxPort")->title(), "Communication Port");
        Click(d, "btnOk");
    });
    OpenPortDialog();
    EXPECT_EQ(AllData().PortName, "COM3");

    // Another port clicked, then Cancel, Escape or the close box: the stored port stays.
    for (const char* how : {"btnCancel", "Escape"}) {
        SCOPED_TRACE(how);
        OnModal([how](QDialog& d) {
            user::Click(static_cast<PortDialog&>(d).PortButton(4));
            if (std::string_view(how) == "Escape")
                user::Press(Qt::Key_Escape);
            else
                Click(d, how);
            EXPECT_FALSE(d.isVisible());
        });
        OpenPortDialog();
        EXPECT_EQ(AllData().PortName, "COM3");
    }

    // A port clicked and Enter: Ok.
    OnModal([](QDialog& d) {
        user::Click(static_cast<PortDialog&>(d).PortButton(4));
        user::Press(Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    OpenPortDialog();
    EXPECT_EQ(AllData().PortName, "COM4");
    EXPECT_EQ(frm->StatusText(3), "Port: COM4");
}

// Beside each port the device it stands for (by the name that follows its cable, when it has
// one) and whether it can be used now; choosing it keeps the COM name on that cable.
TEST_F(DialogTest, PortDialogShowsTheDeviceBehindEachPort)
{
    // Device nodes and a by-id folder of links to them, as udev makes for USB serial cables.
    std::filesystem::create_directory(appDir + "by-id");
    for (const char* node : {"ttyUSB0", "ttyUSB1"})
        WriteFile(node, "");
    std::filesystem::create_symlink("../ttyUSB0", appDir + "by-id/usb-Maker_Cable_A1-if00-port0");
    const std::string stable = appDir + "by-id/usb-Maker_Cable_A1-if00-port0";
    const std::string previous = SetSerialByIdDir(appDir + "by-id/");
    WriteFile("SysInfo.Ini",
              "[Ports]\nCOM2=" + appDir + "ttyUSB0\nCOM5=" + appDir + "pts7\nCOM6=" + appDir + "ttyUSB1\n");
    ports = {"COM2"};
    // Another program holds ttyUSB1.
    const int held = ::open((appDir + "ttyUSB1").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    ShowMain();
    OnModal([&](QDialog& d) {
        auto& port = static_cast<PortDialog&>(d);
        const std::string ready = Messages().Text(Note::PortReady), busy = Messages().Text(Note::PortBusy);
        EXPECT_EQ(port.PortDeviceText(2).toStdString(), stable + " - " + ready);
        // Named under [Ports], though not there now.
        EXPECT_EQ(port.PortDeviceText(5).toStdString(),
                  appDir + "pts7 - " + Messages().Text(Note::PortMissing));
        EXPECT_EQ(port.PortDeviceText(6).toStdString(), appDir + "ttyUSB1 - " + busy);
        EXPECT_EQ(port.PortDeviceText(1), "");
        EXPECT_EQ(port.PortButton(2)->toolTip(), port.PortDeviceText(2));
        user::Click(port.PortButton(2));
        Click(d, "btnOk");
    });
    OpenPortDialog();
    ::close(held);
    SetSerialByIdDir(previous);
    EXPECT_EQ(AllData().PortName, "COM2");
    const IniFile sysInfo = IniFile::Load(appDir + "SysInfo.Ini");
    EXPECT_EQ(sysInfo.ReadString("Ports", "COM2", ""), stable);
    EXPECT_EQ(sysInfo.ReadString("Ports", "COM6", ""), appDir + "ttyUSB1");
}

TEST_F(DialogTest, PortAboveTwentyOrWithoutNumberSelectsNoButtonAndOkKeepsIt)
{
    ShowMain();
    for (const char* stored : {"COM25", "COMX"}) {
        SCOPED_TRACE(stored);
        AllData().PortName = stored;
        OnModal([](QDialog& d) {
            for (int n = 1; n <= 20; ++n)
                EXPECT_FALSE(static_cast<PortDialog&>(d).PortButton(n)->isChecked());
            Click(d, "btnOk");
        });
        OpenPortDialog();
        EXPECT_EQ(AllData().PortName, stored);
    }
}

TEST_F(DialogTest, TranslatedPortDialogNamesItsButtonsAfterTheTranslatedPortWord)
{
    WriteFile("English.Ini", "[fSetPort]\nfSetPort.Caption=Serial port\nlbName.Caption=Port \n");
    AllData().LanguageIndex = 1;
    AllData().LanguageName = "English";
    PortDialog dlg;
    OnModal([](QDialog& d) {
        EXPECT_EQ(static_cast<PortDialog&>(d).PortButton(12)->text(), "Port12");  // values are trimmed
        EXPECT_EQ(d.findChild<QGroupBox*>("cxPort")->title(), "Serial port");
        user::Press(Qt::Key_Escape);
    });
    ExecModal(dlg);
}

// ---- model

TEST_F(DialogTest, ModelDialogListsTheBandsOfTheChosenModel)
{
    ShowMain();
    OnModal([](QDialog& d) {
        auto& dlg = static_cast<ModelDialog&>(d);
        EXPECT_EQ(dlg.ModelText().toStdString(), AllData().ModelName);
        EXPECT_EQ(dlg.BandText(), "450 - 470MHz");
        Choose(dlg.ModelBox(), "RK-5100(VHF)");
        QStringList bands;
        for (int i = 0; i < dlg.BandBox()->count(); ++i)
            bands << dlg.BandBox()->itemText(i);
        EXPECT_EQ(bands, (QStringList{"136 - 150MHz", "136 - 174MHz", "150 - 174MHz", "216 - 223MHz"}));
        EXPECT_EQ(dlg.BandText(), "150 - 174MHz");
        Click(d, "btnCancel");
    });
    const auto image = AllData().Image;
    OpenModelDialog();
    EXPECT_EQ(AllData().BandText, "450 - 470MHz");
    EXPECT_EQ(AllData().Image, image);
}

// The model picked with the mouse; Tab to the band, its entry picked with the keys; Enter for Ok.
void ChooseBand(QDialog& d, const char* model, const char* band)
{
    auto& dlg = static_cast<ModelDialog&>(d);
    Choose(dlg.ModelBox(), model);
    user::Press(Qt::Key_Tab);
    ASSERT_EQ(user::KeyTarget(), dlg.BandBox());
    user::Press(Qt::Key_Down, Qt::AltModifier);
    PickFromOpenList(dlg.BandBox(), dlg.BandBox()->findText(band), false);
    EXPECT_EQ(dlg.BandText(), band);
    user::Press(Qt::Key_Return);
    EXPECT_FALSE(d.isVisible());
}

TEST_F(DialogTest, ModelChangeResetsTheImageAndAsksFirstWhenModified)
{
    ShowMain();
    ProgramData& all = AllData();

    // The same model and band: nothing changes, nothing is asked.
    all.Image[40] = 0x12;
    OnModal([](QDialog& d) { ChooseBand(d, "RK-5100(UHF)", "450 - 470MHz"); });
    OpenModelDialog();
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(all.Image[40], 0x12);

    // Modified, No to ClearData: nothing changes.
    all.Image[40] = 0x12;
    all.Modified = true;
    prompts.answers = {PromptNo};
    OnModal([](QDialog& d) { ChooseBand(d, "RK-5100(VHF)", "136 - 174MHz"); });
    OpenModelDialog();
    EXPECT_EQ(all.BandText, "450 - 470MHz");
    EXPECT_EQ(all.Image[40], 0x12);

    // Yes to ClearData, then Yes to SaveProgram with a cancelled save dialog: still nothing.
    prompts.answers = {PromptYes, PromptYes};
    fileAnswers = {QString()};
    OnModal([](QDialog& d) { ChooseBand(d, "RK-5100(VHF)", "136 - 174MHz"); });
    OpenModelDialog();
    EXPECT_EQ(all.BandText, "450 - 470MHz");
    EXPECT_EQ(all.Image[40], 0x12);
    EXPECT_TRUE(all.Modified);

    // Yes, No: the new model and band with a new image.
    prompts.seen.clear();
    prompts.answers = {PromptYes, PromptNo};
    OnModal([](QDialog& d) { ChooseBand(d, "RK-5100(VHF)", "136 - 174MHz"); });
    OpenModelDialog();
    EXPECT_EQ(prompts.TextsSeen(),
              (std::vector<std::string>{app.Messages.ClearData, app.Messages.SaveProgram}));
    EXPECT_EQ(all.ModelName, "RK-5100(VHF)");
    EXPECT_EQ(all.BandText, "136 - 174MHz");
    EXPECT_NE(all.Image[40], 0x12);
    EXPECT_FALSE(all.Modified);
    EXPECT_EQ(frm->StatusText(5), "136 - 174MHz");

    // Reopening shows the current model and band.
    OnModal([](QDialog& d) {
        EXPECT_EQ(static_cast<ModelDialog&>(d).ModelText(), "RK-5100(VHF)");
        EXPECT_EQ(static_cast<ModelDialog&>(d).BandText(), "136 - 174MHz");
        Click(d, "btnCancel");
    });
    OpenModelDialog();
}

// ---- language

const char* const EnglishIni = "[Language]\n"
                               "ExitProgram=Really quit?\n"
                               "[fMainFrm]\n"
                               "N1.Caption=&New file\n"
                               "N1.Hint=ignored\n"
                               "nFile.Caption=&Data\n"
                               "tbNew.Hint=Start a new image\n"
                               "Label1.Caption=Radio info\n"
                               "Label5.Caption=Ch\n"
                               "lCom.Caption=\"Com: \"\n"
                               "[fSetLanguage]\n"
                               "lbName.Caption=Language:\n";

TEST_F(DialogTest, LanguageSwitchTranslatesTheMainWindowAndKeepsUnsavedEdits)
{
    WriteFile("English.Ini", EnglishIni);
    WriteFile("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese|English\n");
    ShowMain();
    AllData().Modified = true;

    OnModal([](QDialog& d) {
        auto& dlg = static_cast<LanguageDialog&>(d);
        ASSERT_EQ(dlg.LanguageBox()->count(), 2);
        EXPECT_EQ(dlg.LanguageBox()->itemText(0), QString::fromUtf8("中文"));
        EXPECT_EQ(dlg.LanguageBox()->currentIndex(), 0);
        Choose(dlg.LanguageBox(), QString::fromUtf8("英文"), false);
        Click(d, "btnOk");
    });
    OpenLanguageDialog();

    const ProgramData& all = AllData();
    EXPECT_EQ(all.LanguageName, "English");
    EXPECT_EQ(all.LanguageIndex, 1);
    EXPECT_EQ(app.Messages.ExitProgram, "Really quit?");
    EXPECT_EQ(frm->findChild<QAction*>("N1")->text(), "&New file");
    EXPECT_EQ(frm->findChild<QMenu*>("nFile")->title(), "&Data");
    EXPECT_EQ(frm->findChild<QToolButton*>("tbNew")->toolTip(), "Start a new image");
    EXPECT_EQ(frm->StatusText(3), "Com: COM1");
    QTreeWidgetItem* root = frm->Tree()->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0), "Radio info");
    EXPECT_EQ(root->child(1)->child(6)->text(0), "Ch 7");
    EXPECT_TRUE(all.Modified);  // the edits are still unsaved

    // The dialog itself is translated now that a later language is chosen; Ok without a change
    // reports nothing.
    OnModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lbName")->text(), "Language:");
        EXPECT_EQ(static_cast<LanguageDialog&>(d).LanguageBox()->currentIndex(), 1);
        user::Press(Qt::Key_Return);
        EXPECT_FALSE(static_cast<LanguageDialog&>(d).Changed());
    });
    OpenLanguageDialog();

    // The next close asks in the new language.
    prompts.answers = {PromptNo};
    EXPECT_FALSE(frm->close());
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{"Really quit?"});
}

TEST_F(DialogTest, LanguageOkOnAnEntryWithoutALanguageNameChangesNothing)
{
    WriteFile("SysInfo.Ini", "[SysInfo]\nLanguage=Chinese\nChinese=A|B|C\n");
    ShowMain();
    AllData().Modified = true;
    OnModal([](QDialog& d) {
        Choose(static_cast<LanguageDialog&>(d).LanguageBox(), "C");
        Click(d, "btnOk");
        EXPECT_FALSE(static_cast<LanguageDialog&>(d).Changed());
    });
    OpenLanguageDialog();
    EXPECT_EQ(AllData().LanguageName, "Chinese");
    EXPECT_EQ(AllData().LanguageIndex, 0);
    EXPECT_TRUE(AllData().Modified);
}

// ---- about and help

TEST_F(DialogTest, AboutBoxTakesItsTextsFromTheLanguageFile)
{
    ShowMain();
    OnModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "1");
        EXPECT_EQ(static_cast<AboutDialog&>(d).Memo()->toPlainText(), "7\n8\n\n9");
        EXPECT_EQ(d.windowTitle(), "RK-5100");
        user::Press(Qt::Key_Escape);
    });
    OpenAbout();

    WriteFile("Chinese.Ini",
              "[fFrmAbout]\nLabel1.Caption=RK-5100 programming software\nLabel7.Caption=Thanks\n");
    OnModal([](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("Label1")->text(), "RK-5100 programming software");
        EXPECT_EQ(static_cast<AboutDialog&>(d).Memo()->toPlainText(), "7\n8\n\nThanks");
        user::Press(Qt::Key_Escape);
    });
    OpenAbout();  // LanguageIndex is 0: the about box translates anyway
}

// A click on the icon or into the memo keeps the about box open; one on a text line or on the
// box itself closes it.
TEST_F(DialogTest, AboutBoxClosesOnAClickOutsideItsIconAndMemo)
{
    ShowMain();
    const struct {
        const char* where;  // a component, or "" for the box itself
        bool closes;
    } cases[] = {{"ImApp", false}, {"Memo1", false}, {"Label1", true}, {"Label9", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        OnModal([&c](QDialog& d) {
            if (*c.where)
                user::Click(d.findChild<QWidget*>(QString::fromLatin1(c.where)));
            else
                user::Click(&d, QPoint(d.width() - 4, d.height() / 2));
            EXPECT_EQ(d.isVisible(), !c.closes);
            if (d.isVisible())
                user::Press(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        OpenAbout();
    }
}

TEST_F(DialogTest, HelpOpensOneWindowForTheLanguageOrSaysItIsMissing)
{
    ShowMain();
    ChooseHelpTopics();  // no help file for "Chinese"
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find(Path("BJ_Chinese.html")), std::string::npos);
    EXPECT_EQ(HelpWindow(), nullptr);

    WriteFile("BJ_Chinese.html", "<html><body><h1>Help</h1></body></html>");
    ChooseHelpTopics();
    QWidget* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->windowTitle(),
              ToQ(AllData().ProductTitle) + QStringLiteral(" - Help"));  // the program's name
    user::Activate(frm.get());
    user::Click(frm->findChild<QToolButton*>("tbHelp"));
    EXPECT_EQ(HelpWindow(), help);  // raised, not opened twice
    EXPECT_EQ(frm->findChildren<QWidget*>("fHelp").size(), 1);

    // Escape closes it, and so does its Close button.
    user::Activate(help);
    user::Press(Qt::Key_Escape);
    EXPECT_EQ(HelpWindow(), nullptr);
    user::Activate(frm.get());
    ChooseHelpTopics();
    ASSERT_NE(HelpWindow(), nullptr);
    user::Activate(HelpWindow());
    user::Click(HelpWindow()->findChild<QPushButton*>("btnClose"));
    EXPECT_EQ(HelpWindow(), nullptr);
}

}  // namespace
}  // namespace rk::test
