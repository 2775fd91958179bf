// The read and write dialogs against the virtual radio on a pseudo-terminal: the real serial
// port, the real timers, the buttons pressed as a user would.

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>
#include <array>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "core/compare/image_diff.h"
#include "core/image/data_file.h"
#include "core/image/image.h"
#include "core/link/sent_image.h"
#include "core/link/transfer_checks.h"
#include "core/print/report_rows.h"
#include "core/state/sys_info.h"
#include "gui/app/main_window.h"
#include "gui/app/radio_dialogs.h"
#include "gui/link/port_dialog.h"
#include "gui/link/read_radio_dialog.h"
#include "gui/link/write_radio_dialog.h"
#include "sim/pty_server.h"
#include "sim/virtual_radio.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

using Image = decltype(ProgramData::Image);
constexpr int RadioOffset = 16;  // radio address A is image offset A + 16

// The virtual radio served on a pseudo-terminal from a thread of its own.
class RadioOnPty {
public:
    explicit RadioOnPty(sim::VirtualRadio radio) : radio_(std::move(radio)), server_(radio_)
    {
        std::string error;
        const bool opened = server_.open(&error);
        EXPECT_TRUE(opened) << error;
        if (opened)
            thread_ = std::thread([this] { served_ = server_.run(&runError_); });
    }
    ~RadioOnPty() { Stop(); }

    const std::string& Path() const { return server_.slavePath(); }
    void Stop()
    {
        if (thread_.joinable()) {
            server_.requestStop();
            thread_.join();
            EXPECT_TRUE(served_) << runError_;
        }
    }
    // Only after Stop().
    const sim::VirtualRadio& Radio() const { return radio_; }
    std::vector<sim::RadioCommand::Kind> Commands() const
    {
        std::vector<sim::RadioCommand::Kind> kinds;
        for (const sim::RadioCommand& c : radio_.log())
            kinds.push_back(c.kind);
        return kinds;
    }

private:
    sim::VirtualRadio radio_;
    sim::PtyServer server_;
    std::thread thread_;
    bool served_ = false;
    std::string runError_;
};

// Runs the event loop until `done` holds; false after the time limit.
bool WaitUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.hasExpired(limitMs))
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void WaitFor(int ms)
{
    WaitUntil([] { return false; }, ms);
}

QProgressBar& Bar(QDialog& d)
{
    return *d.findChild<QProgressBar*>("pBar");
}
QPushButton& Button(QDialog& d, const char* name)
{
    return *d.findChild<QPushButton*>(name);
}

// Clicks a button of the dialog as a user does (it must be shown, enabled and in sight).
void ClickButton(QDialog& d, const char* name)
{
    user::Click(&Button(d, name));
}

void WaitOkEnabled(QDialog& d)
{
    ASSERT_TRUE(WaitUntil([&] { return Button(d, "btnOk").isEnabled(); })) << "the port did not open";
}

void PressOkWhenEnabled(QDialog& d)
{
    WaitOkEnabled(d);
    ClickButton(d, "btnOk");
}

void WaitClosed(QDialog& d)
{
    ASSERT_TRUE(WaitUntil([&] { return !d.isVisible(); })) << "the dialog did not close";
}

bool SameBytes(const Image& image, int from, const std::uint8_t* bytes, int count)
{
    return std::equal(bytes, bytes + count, image.begin() + from);
}

class LinkDialogTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ApplyStartDefaults(app, LocalDateTime{2023, 1, 2, 3, 4, 5});  // a model is current
        // Backups go to the test's own folder, never to the user's.
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(appDir + "data"));
        freshSysInfo = ReadFile("SysInfo.Ini");
        // The plain write, as these tests know it; the checks around it are tested on their own.
        SaveWriteChecks(appDir, {false, false});
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", savedDataHome);
        frm.reset();
        GuiTest::TearDown();
    }

    // Points COM9 at the radio's pseudo-terminal through SysInfo.Ini, as a user would, and
    // chooses it.
    void UseCom9(const RadioOnPty& radio)
    {
        // Written afresh each time: the first of two [Ports] entries would win.
        if (sysInfo.empty())
            sysInfo = ReadFile("SysInfo.Ini");
        WriteFile("SysInfo.Ini", sysInfo + "\n[Ports]\nCOM9=" + radio.Path() + "\n");
        ports = {"COM9"};
        AllData().PortName = "COM9";
    }

    // A radio whose memory differs from the new image everywhere it may, already in the shape
    // the program keeps an image in (so a read must give back exactly these bytes).
    sim::RadioMemory ProgrammedMemory() const
    {
        ProgramData radio = AllData();
        for (std::size_t a = 0; a < sim::kMemorySize; ++a)
            radio.Image[RadioOffset + a] = static_cast<std::uint8_t>(a * 37 + 11);
        const std::uint8_t ident[] = {'P', 'L', 'M', 'Z', 'R', 0xF4, 0, 0};
        std::copy(std::begin(ident), std::end(ident), radio.Image.begin() + RadioOffset + 320);
        NormalizeImage(radio, Bands());
        sim::RadioMemory memory;
        std::copy_n(radio.Image.begin() + RadioOffset, memory.size(), memory.begin());
        return memory;
    }

    // The main window as the program shows it (maximised), with the keyboard.
    void ShowMainWindow()
    {
        frm = std::make_unique<MainWindow>();
        frm->resize(1280, 900);
        frm->show();
        user::Activate(frm.get());
    }

    // The program in English, with the shipped language file.
    void UseEnglish()
    {
        std::ifstream shipped(std::string(RK_DATA_DIR) + "English.Ini", std::ios::binary);
        WriteFile("English.Ini", std::string(std::istreambuf_iterator<char>(shipped), {}));
        AllData().LanguageIndex = 1;
        AllData().LanguageName = "English";
        LoadMessages(Messages(), appDir, "English");
    }

    std::string WriteIncompleteNote() const { return Messages().Text(Note::WriteIncomplete); }
    std::string NothingWrittenNote() const { return Messages().Text(Note::NothingWritten); }
    std::string VerifiedWriteOk() const
    {
        return Messages().WriteOk + "\n" + Messages().Text(Note::WriteVerified);
    }
    std::string NoRadioAdvice() const
    {
        return FillNote(Messages().Text(Note::NoRadioAdvice), {SysInfoPath(AllData())});
    }
    // Where a transfer stopped when the radio left block 10 (radio address 0x50) unanswered.
    std::string StoppedAtBlock10() const
    {
        return FillNote(Messages().Text(Note::StoppedBlock), {"10", "46", "0x50"});
    }

    std::unique_ptr<MainWindow> frm;
    std::string sysInfo;       // as the program folder had it
    std::string freshSysInfo;  // before the checks of the write dialog were set
    QByteArray savedDataHome;
};

TEST_F(LinkDialogTest, ReadFromTheMainWindowStoresTheRadioMemoryAndClosesByItself)
{
    const sim::RadioMemory memory = ProgrammedMemory();
    RadioOnPty radio{sim::VirtualRadio(memory)};
    ShowMainWindow();
    UseCom9(radio);
    frm->SetFileName(QStringLiteral("/tmp/old.dat"));
    AllData().Image[0] = 0x5A;
    AllData().Image[447] = 0xA5;
    const Image before = AllData().Image;

    OnModal([&](QDialog& d) {
        EXPECT_EQ(LiveWindow<ReadRadioDialog>(), &d);
        EXPECT_EQ(d.windowTitle(), "Read data From radio");
        EXPECT_EQ(Bar(d).maximum(), 44);
        PressOkWhenEnabled(d);
        WaitClosed(d);
        EXPECT_EQ(Bar(d).value(), 44);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    frm->DispatchCommand(CmdReadRadio);

    EXPECT_EQ(LiveWindow<ReadRadioDialog>(), nullptr);
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{Messages().ReadOk});
    const Image& image = AllData().Image;
    EXPECT_TRUE(SameBytes(image, RadioOffset, memory.data(), memory.size()));
    EXPECT_TRUE(std::all_of(image.begin() + 384, image.begin() + 432, [](auto b) { return b == 0; }));
    EXPECT_TRUE(SameBytes(image, 0, before.data(), 16));
    EXPECT_TRUE(SameBytes(image, 432, before.data() + 432, 16));
    EXPECT_TRUE(AllData().Modified);
    EXPECT_TRUE(frm->FileName().isEmpty());  // AfterRadioRead
}

TEST_F(LinkDialogTest, WriteSendsTheImageWithTheWriteTimeAndStaysOpenForTheNextRadio)
{
    RadioOnPty radio{sim::VirtualRadio()};
    Image& image = AllData().Image;
    for (int offset = RadioOffset; offset < 304; ++offset)  // the channel records
        image[offset] = static_cast<std::uint8_t>(offset * 5);
    AllData().Modified = false;

    WriteRadioDialog dlg(nullptr, [] { return LocalDateTime{2024, 5, 17, 13, 45, 9}; });
    dlg.SetDevice(radio.Path());
    OnModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Write data to radio");
        PressOkWhenEnabled(d);
        ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty(); }));
        // Still open, idle and ready for the next radio.
        EXPECT_TRUE(WaitUntil([&] { return Button(d, "btnOk").isEnabled(); }, 1000));
        EXPECT_EQ(Bar(d).value(), 0);
        WaitFor(400);  // longer than any guard or close timer
        EXPECT_TRUE(d.isVisible());
        ClickButton(d, "btnCancel");
    });
    ExecModal(dlg);
    radio.Stop();

    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{Messages().WriteOk});
    const std::uint8_t stamp[] = {0xE8, 0x07, 0x05, 0x11, 0x0D, 0x2D, 0x09};
    EXPECT_TRUE(SameBytes(image, 368, stamp, 7));
    const sim::RadioMemory& written = radio.Radio().memory();
    EXPECT_TRUE(SameBytes(image, RadioOffset, written.data(), written.size()));
    EXPECT_FALSE(AllData().Modified);
}

TEST_F(LinkDialogTest, RadioThatStopsAnsweringEndsTheReadWithComErrorAndKeepsTheImage)
{
    // The dialog translates itself when a language other than the first is chosen.
    WriteFile("English.Ini", "[fReadRadio]\nfReadRadio.Caption=Reading\nbtnCancel.Caption=Stop\n");
    AllData().LanguageIndex = 1;
    AllData().LanguageName = "English";
    sim::RadioOptions options;
    options.faults.noReplyAtBlock = 10;
    RadioOnPty radio{sim::VirtualRadio(ProgrammedMemory(), options)};
    UseCom9(radio);
    const Image before = AllData().Image;

    OnModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Reading");
        EXPECT_EQ(Button(d, "btnCancel").text(), "Stop");
        PressOkWhenEnabled(d);
        WaitClosed(d);
    });
    EXPECT_FALSE(RunReadRadio(nullptr));

    // The table's text first, then where the read stopped.
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{Messages().ComError + "\n" + StoppedAtBlock10()});
    EXPECT_EQ(AllData().Image, before);
    EXPECT_FALSE(AllData().Modified);
}

TEST_F(LinkDialogTest, CancelOrClosingTheWindowDuringTheReadStopsAtOnceAndKeepsTheImage)
{
    const std::function<void(QDialog&)> closers[] = {
        [](QDialog& d) { ClickButton(d, "btnCancel"); }, [](QDialog&) { user::Press(Qt::Key_Escape); },
        [](QDialog& d) { d.close(); },  // the window's close button
    };
    for (const auto& closeDialog : closers) {
        RadioOnPty radio{sim::VirtualRadio(ProgrammedMemory())};
        UseCom9(radio);
        const Image before = AllData().Image;

        OnModal([&](QDialog& d) {
            user::Activate(&d);
            PressOkWhenEnabled(d);
            ASSERT_TRUE(WaitUntil([&] { return Bar(d).value() >= 5; }));
            closeDialog(d);
            EXPECT_FALSE(d.isVisible());
            EXPECT_EQ(d.result(), QDialog::Rejected);
        });
        EXPECT_FALSE(RunReadRadio(nullptr));
        WaitFor(100);
        radio.Stop();

        EXPECT_TRUE(prompts.seen.empty());
        EXPECT_EQ(AllData().Image, before);
        EXPECT_FALSE(AllData().Modified);
        const auto commands = radio.Commands();
        EXPECT_EQ(std::count(commands.begin(), commands.end(), sim::RadioCommand::Kind::End), 0)
            << "a cancelled read sends no end command";
        EXPECT_LT(std::count(commands.begin(), commands.end(), sim::RadioCommand::Kind::Read), 46);
    }
}

// Enter starts the transfer once Ok is enabled, wherever the focus is; before that it does
// nothing. Escape closes the dialog.
TEST_F(LinkDialogTest, EnterPressesOkOnceItIsEnabledAndEscapeCloses)
{
    RadioOnPty radio{sim::VirtualRadio(ProgrammedMemory())};
    UseCom9(radio);
    OnModal([&](QDialog& d) {
        user::Activate(&d);
        user::Press(Qt::Key_Return);  // the port is not open yet: Ok is disabled
        EXPECT_TRUE(d.isVisible()) << "Enter closed the dialog";
        WaitOkEnabled(d);
        user::Press(Qt::Key_Return);
        WaitClosed(d);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_TRUE(RunReadRadio(nullptr));
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{Messages().ReadOk});

    prompts.seen.clear();
    OnModal([&](QDialog& d) {
        user::Activate(&d);
        WaitOkEnabled(d);
        user::Press(Qt::Key_Enter, Qt::KeypadModifier);
        ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty(); }));
        ASSERT_TRUE(WaitUntil([&] { return Button(d, "btnOk").isEnabled(); }, 1000));
        user::Press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    RunWriteRadio(nullptr);
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{Messages().WriteOk});
}

// A read replaces the image: unsaved edits are offered for saving first, as New and Open do,
// and a save the user gives up in its dialog gives up the read.
TEST_F(LinkDialogTest, ReadWithUnsavedEditsAsksToSaveThemFirst)
{
    const struct {
        const char* name;
        int answer;
        const char* saveAs;  // the save dialog's answer; "" = cancelled
        bool reads;
    } cases[] = {
        {"No", PromptNo, nullptr, true},
        {"Yes, saved", PromptYes, "kept.dat", true},
        {"Yes, save cancelled", PromptYes, "", false},
        {"Cancel", PromptCancel, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const sim::RadioMemory memory = ProgrammedMemory();
        RadioOnPty radio{sim::VirtualRadio(memory)};
        ShowMainWindow();
        UseCom9(radio);
        AllData().Image[RadioOffset + 40] ^= 0x5A;  // an edit not saved yet
        AllData().Modified = true;
        const Image edited = AllData().Image;
        prompts = {};
        prompts.answers = {k.answer};
        if (k.saveAs)
            fileAnswers = {*k.saveAs ? QString::fromStdString(Path(k.saveAs)) : QString()};
        if (k.reads) {
            OnModal([&](QDialog& d) {
                EXPECT_EQ(LiveWindow<ReadRadioDialog>(), &d);
                user::Activate(&d);
                WaitOkEnabled(d);
                user::Press(Qt::Key_Return);
                WaitClosed(d);
            });
        }
        user::Press(Qt::Key_R, Qt::ControlModifier);
        radio.Stop();

        ASSERT_FALSE(prompts.seen.empty());
        EXPECT_EQ(prompts.seen[0].text, Messages().SaveProgram);
        EXPECT_EQ(prompts.seen[0].kind, PromptYesNoCancel);
        if (k.reads) {
            EXPECT_TRUE(SameBytes(AllData().Image, RadioOffset, memory.data(), memory.size()));
            EXPECT_TRUE(frm->FileName().isEmpty());
        } else {
            EXPECT_EQ(prompts.seen.size(), 1u);
            EXPECT_EQ(AllData().Image, edited);
            EXPECT_TRUE(AllData().Modified);
        }
        if (k.saveAs && *k.saveAs) {
            // The edits are in the file, as they were before the read.
            ProgramData saved = AllData();
            ASSERT_TRUE(ReadDataFile(Path("kept.dat"), saved, Models(), Bands()).ok());
            EXPECT_EQ(saved.Image[RadioOffset + 40], edited[RadioOffset + 40]);
        }
        frm.reset();
    }
}

// A write that stops after blocks reached the radio leaves it half-written: the message says
// so and asks for another write - after a failure in the same box (and the window keeps
// saying it), after Cancel on its own.
TEST_F(LinkDialogTest, AWriteThatStopsPartWaySaysTheRadioIsHalfWritten)
{
    {
        sim::RadioOptions options;
        options.faults.noReplyAtBlock = 10;
        RadioOnPty radio{sim::VirtualRadio(options)};
        UseCom9(radio);
        OnModal([&](QDialog& d) {
            user::Activate(&d);
            PressOkWhenEnabled(d);
            // The window stays, says what became of the radio and takes another write.
            auto* outcome = d.findChild<QLabel*>("lbOutcome");
            ASSERT_TRUE(WaitUntil([&] {
                return !prompts.seen.empty() && Button(d, "btnOk").isEnabled() && outcome->isVisible();
            }));
            EXPECT_EQ(outcome->text().toStdString(), WriteIncompleteNote());
            user::Press(Qt::Key_Escape);
            EXPECT_FALSE(d.isVisible());
        });
        RunWriteRadio(nullptr);
        ASSERT_EQ(prompts.seen.size(), 1u);  // Escape does not say it again
        EXPECT_EQ(prompts.seen[0].text,
                  Messages().ComError + "\n" + StoppedAtBlock10() + "\n" + WriteIncompleteNote());
        EXPECT_EQ(prompts.seen[0].caption, Messages().Confirmation);
    }
    for (const bool afterBlocks : {true, false}) {
        SCOPED_TRACE(afterBlocks ? "cancelled during the data phase" : "cancelled before Ok");
        prompts.seen.clear();
        RadioOnPty radio{sim::VirtualRadio()};
        UseCom9(radio);
        OnModal([&](QDialog& d) {
            user::Activate(&d);
            if (afterBlocks) {
                PressOkWhenEnabled(d);
                ASSERT_TRUE(WaitUntil([&] { return Bar(d).value() >= 5; }));
            } else {
                WaitOkEnabled(d);
            }
            ClickButton(d, "btnCancel");
            EXPECT_FALSE(d.isVisible());
        });
        RunWriteRadio(nullptr);
        if (afterBlocks) {
            ASSERT_EQ(prompts.seen.size(), 1u);
            EXPECT_EQ(prompts.seen[0].text, WriteIncompleteNote());
            EXPECT_EQ(prompts.seen[0].kind, PromptInfo);
        } else {
            EXPECT_TRUE(prompts.seen.empty());
        }
    }
}

// The Modforce question names the radio's ident and defaults to No: Enter, Escape and No send
// nothing further.
TEST_F(LinkDialogTest, NoToModforceForAnUnknownRadioSendsNothingFurther)
{
    RealQuestions real(prompts);
    for (const BoxAnswer& no : {BoxAnswer(box::Escape), BoxAnswer(box::Enter), box::Click(QMessageBox::No)}) {
        prompts.seen.clear();
        sim::RadioOptions options;
        options.ident = "XXXX";
        RadioOnPty radio{sim::VirtualRadio(options)};
        UseCom9(radio);
        const Image before = AllData().Image;
        real.answers = {no};

        OnModal([&](QDialog& d) {
            PressOkWhenEnabled(d);
            ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty() && real.answers.empty(); }));
            WaitFor(700);  // past every guard timer
            EXPECT_TRUE(d.isVisible());
            ClickButton(d, "btnCancel");
        });
        RunWriteRadio(nullptr);
        radio.Stop();

        ASSERT_EQ(prompts.seen.size(), 1u);
        const std::string& text = prompts.seen[0].text;
        EXPECT_EQ(text.rfind(Messages().Modforce + "\n", 0), 0u) << text;
        EXPECT_NE(text.find("XXXX"), std::string::npos) << text;  // the radio's ident
        EXPECT_EQ(real.defaults.back(), QMessageBox::No);
        using K = sim::RadioCommand::Kind;
        EXPECT_EQ(radio.Commands(), (std::vector<K>{K::Handshake, K::IdentRequest}));
        EXPECT_TRUE(SameBytes(AllData().Image, 368, before.data() + 368, 7)) << "no write time stamped";
    }
}

// A port that cannot be opened closes the dialog with a message that names the port, its
// device and why, in the current language; for a lack of permission it says how to get access.
TEST_F(LinkDialogTest, PortThatCannotBeOpenedSaysWhichDeviceAndWhyAndCloses)
{
    UseEnglish();
    const std::string english = app.Messages.LPortError;
    ASSERT_EQ(english, "Cannot open the port!");
    const struct {
        const char* name;
        std::optional<PortFailure> forced;
        std::string expected;  // the text up to the system's own words
    } cases[] = {
        {"no such device", std::nullopt,
         english +
             "\nCOM9 (/dev/rk5100-none): there is no such serial device. Is the cable plugged "
             "in?\nThe system reports: "},
        {"no permission", PortFailure{PortFailureKind::NoPermission, "", "Permission denied"},
         english +
             "\nCOM9 (/dev/rk5100-none): you have no permission to use this serial device. "
             "Join the group dialout (sudo usermod -aG dialout $USER) and log in again, or "
             "install the udev rule 60-rk5100-serial.rules that comes with the program."
             "\nThe system reports: Permission denied"},
    };
    AllData().PortName = "COM9";  // mapped to a device that does not exist
    WriteFile("SysInfo.Ini", ReadFile("SysInfo.Ini") + "\n[Ports]\nCOM9=/dev/rk5100-none\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.seen.clear();
        prompts.answers = {PromptNo};  // to the offer to look for the radio
        ReadRadioDialog dlg;
        if (c.forced)
            dlg.FailOpensWith(*c.forced);
        OnModal([&](QDialog& d) {
            WaitClosed(d);
            EXPECT_FALSE(Button(d, "btnOk").isEnabled());
        });
        ExecModal(dlg);
        EXPECT_FALSE(dlg.Succeeded());
        ASSERT_EQ(prompts.seen.size(), 1u);
        EXPECT_EQ(prompts.seen[0].text.substr(0, c.expected.size()), c.expected);
        EXPECT_EQ(prompts.seen[0].caption, "Notice");
        EXPECT_EQ(prompts.seen[0].kind, PromptYesNo);
        const std::string offer = "\n\nOpen the port dialog and look for the radio now?";
        EXPECT_EQ(prompts.seen[0].text.substr(prompts.seen[0].text.size() - offer.size()), offer);
        EXPECT_FALSE(dlg.PortDialogWanted());
    }
}

// Yes to the offer after a port that cannot be opened: the port dialog opens and looks for the
// radio at once; the radio it finds becomes the port.
TEST_F(LinkDialogTest, AFailedStartOffersThePortDialogWithDetect)
{
    RadioOnPty radio{sim::VirtualRadio()};
    UseCom9(radio);
    ports = {"COM9"};
    ShowMainWindow();
    AllData().PortName = "COM3";  // no device: the read cannot open it
    prompts.answers = {PromptYes};
    OnModal([&](QDialog& d) { WaitClosed(d); });  // the read dialog
    bool detected = false;
    OnModal([&](QDialog& d) {
        auto* portDialog = qobject_cast<PortDialog*>(&d);
        ASSERT_NE(portDialog, nullptr);
        // Detect runs without a key pressed, and selects the port where the radio answered.
        detected = WaitUntil([&] { return portDialog->PortButton(9)->isChecked(); });
        user::Press(Qt::Key_Return);
    });
    user::Press(Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(detected);
    EXPECT_EQ(AllData().PortName, "COM9");
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].text.substr(0, Messages().LPortError.size()), Messages().LPortError);
}

// A radio of a model the program does not know: the message names the ident it reported and
// the models the program takes; the dialog stays open until the user closes it.
TEST_F(LinkDialogTest, ReadFromARadioOfAnotherModelNamesItsIdent)
{
    UseEnglish();
    sim::RadioOptions options;
    options.ident = "XQ\\7";
    RadioOnPty radio{sim::VirtualRadio(ProgrammedMemory(), options)};
    UseCom9(radio);
    const Image before = AllData().Image;

    OnModal([&](QDialog& d) {
        user::Activate(&d);
        WaitOkEnabled(d);
        user::Press(Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty(); }));
        WaitFor(400);  // past the close timer: a refused radio leaves the dialog open
        EXPECT_TRUE(d.isVisible());
        // Ready for another radio: Ok opens the port afresh.
        EXPECT_EQ(Bar(d).value(), 0);
        EXPECT_TRUE(Button(d, "btnOk").isEnabled());
        user::Press(Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_FALSE(RunReadRadio(nullptr));

    EXPECT_EQ(
        prompts.TextsSeen(),
        std::vector<std::string>{"Wrong model!\nThe radio reports the model ident \"XQ\\\\7\"; "
                                 "this program takes RK-5100(UHF) \"LMZR\", RK-5100(VHF) \"LMZR\".\n"
                                 "The transfer stopped at the radio's model ident; 0 of 46 blocks done."});
    EXPECT_EQ(AllData().Image, before);
}

// ---- the checks around a write: backup first, band check, verify

// What the radio would hold after a write of the data, with one channel byte of its own, so a
// backup tells the radio's bytes from the data's; `bandCode` replaces the radio's band.
sim::RadioMemory RadioOfTheData(std::optional<std::uint8_t> bandCode = std::nullopt)
{
    ProgramData data = AllData();
    SetIdentBlock(data, Bands());
    const RadioBytes bytes = BytesToSend(data);
    sim::RadioMemory memory;
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    memory[3] ^= 0x5A;
    if (bandCode)
        memory[ImageOffset::BandCode - RadioOffset] = *bandCode;
    return memory;
}

bool AnyWrite(const RadioOnPty& radio)
{
    const auto kinds = radio.Commands();
    return std::find(kinds.begin(), kinds.end(), sim::RadioCommand::Kind::Write) != kinds.end();
}

// The files in the backups folder.
std::vector<std::string> Backups(const std::string& dataHome)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataHome + "/rk5100/backups", ec))
        files.push_back(entry.path().string());
    return files;
}

void SetChecks(QDialog& d, bool backup, bool verify)
{
    for (auto [name, on] : {std::pair{"chBackup", backup}, std::pair{"chVerify", verify}}) {
        auto* box = d.findChild<QCheckBox*>(name);
        ASSERT_NE(box, nullptr) << name;
        // On the tick itself: the box is wider than its text.
        if (box->isChecked() != on)
            user::Click(box, QPoint(6, box->height() / 2));
        EXPECT_EQ(box->isChecked(), on) << name;
    }
}

// The user writes with only "Verify after writing" ticked and, once `messages` boxes have been
// shown and the window is ready again, closes it with Escape.
void WriteVerifiedThenClose(QDialog& d, const ScriptedPrompts& prompts, std::size_t messages = 1)
{
    user::Activate(&d);
    SetChecks(d, false, true);
    PressOkWhenEnabled(d);
    ASSERT_TRUE(WaitUntil([&] { return prompts.seen.size() == messages && Button(d, "btnOk").isEnabled(); }));
    user::Activate(&d);
    user::Press(Qt::Key_Escape);
}

TEST_F(LinkDialogTest, BackupFirstKeepsTheRadioBytesAndAsksBeforeWritingAnotherBand)
{
    struct Case {
        const char* name;
        bool otherBand;
        BoxAnswer answer;  // to the band question
        bool written;
    };
    // The band question defaults to No: only Yes writes.
    const Case cases[] = {
        {"same band", false, {}, true},
        {"other band, Yes", true, box::Click(QMessageBox::Yes), true},
        {"other band, No", true, box::Click(QMessageBox::No), false},
        {"other band, Enter", true, box::Enter, false},
        {"other band, Escape", true, box::Escape, false},
    };
    RealQuestions real(prompts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(appDir + "data");
        prompts.seen.clear();
        const int dataBand = Bands().CodeOf(AllData().BandText);
        const int otherBand = dataBand == 248 ? 247 : 248;  // 400 - 420 or 400 - 470 MHz, both UHF
        const sim::RadioMemory held =
            RadioOfTheData(c.otherBand ? std::optional<std::uint8_t>(otherBand) : std::nullopt);
        RadioOnPty radio{sim::VirtualRadio(held)};
        if (c.answer)
            real.answers = {c.answer};

        WriteRadioDialog dlg(nullptr, [] { return LocalDateTime{2024, 5, 17, 13, 45, 9}; });
        dlg.SetDevice(radio.Path());
        OnModal([&](QDialog& d) {
            SetChecks(d, true, false);
            PressOkWhenEnabled(d);
            ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty() && Button(d, "btnOk").isEnabled(); }));
            d.reject();
        });
        ExecModal(dlg);
        radio.Stop();

        // The backup holds exactly what the radio held, whatever came after.
        const std::vector<std::string> files = Backups(appDir + "data");
        ASSERT_EQ(files.size(), 1u) << ::testing::PrintToString(prompts.TextsSeen());
        EXPECT_EQ(dlg.BackupPath().toStdString(), files[0]);
        std::ifstream file(files[0], std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(file), {});
        ASSERT_EQ(bytes.size(), 448u);
        EXPECT_TRUE(std::equal(held.begin(), held.end(), bytes.begin() + RadioOffset,
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
        // The band question (when the bands differ), then WriteOk (when written).
        ASSERT_EQ(prompts.seen.size(), std::size_t(c.otherBand) + std::size_t(c.written))
            << ::testing::PrintToString(prompts.TextsSeen());
        if (c.otherBand) {
            // The message, both bands, and what Yes does.
            const std::string& text = prompts.seen[0].text;
            EXPECT_EQ(text.substr(0, Messages().BandError.size()), Messages().BandError);
            EXPECT_NE(text.find(Bands().TextOf(otherBand)), std::string::npos) << text;
            EXPECT_NE(text.find(AllData().BandText), std::string::npos) << text;
            EXPECT_EQ(real.defaults.back(), QMessageBox::No);
            EXPECT_EQ(real.buttons.back(), QMessageBox::Yes | QMessageBox::No);
        }
        if (c.written) {
            EXPECT_EQ(prompts.seen.back().text, Messages().WriteOk);
        }
        EXPECT_EQ(AnyWrite(radio), c.written);
        EXPECT_EQ(radio.Radio().memory() == held, !c.written);
    }
}

TEST_F(LinkDialogTest, AFailedBackupReadWritesNothing)
{
    sim::RadioOptions options;
    options.faults.noReplyAtBlock = 10;
    RadioOnPty radio{sim::VirtualRadio(RadioOfTheData(), options)};
    WriteRadioDialog dlg;
    dlg.SetDevice(radio.Path());
    OnModal([&](QDialog& d) {
        SetChecks(d, true, false);
        PressOkWhenEnabled(d);
        ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty(); }));
        d.reject();
    });
    ExecModal(dlg);
    radio.Stop();

    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].text.substr(0, Messages().ComError.size()), Messages().ComError);
    EXPECT_NE(prompts.seen[0].text.find("nothing was written"), std::string::npos);
    EXPECT_FALSE(AnyWrite(radio));
    EXPECT_TRUE(Backups(appDir + "data").empty());
}

TEST_F(LinkDialogTest, VerifyAfterWritingCatchesARadioThatStoresAByteWrong)
{
    struct Case {
        std::optional<int> corruptBlock;
        bool verified;
    };
    for (const Case& c : {Case{std::nullopt, true}, Case{5, false}}) {
        SCOPED_TRACE(c.verified ? "sound radio" : "corrupting radio");
        prompts.seen.clear();
        sim::RadioOptions options;
        options.faults.corruptAtBlock = c.corruptBlock;
        RadioOnPty radio{sim::VirtualRadio(RadioOfTheData(), options)};
        WriteRadioDialog dlg;
        dlg.SetDevice(radio.Path());
        OnModal([&](QDialog& d) { WriteVerifiedThenClose(d, prompts); });
        ExecModal(dlg);
        radio.Stop();

        ASSERT_EQ(prompts.seen.size(), 1u);
        if (c.verified) {
            EXPECT_EQ(prompts.seen[0].text, VerifiedWriteOk());
            continue;
        }
        // The first differing radio address (block 5 starts at 40) and what it belongs to.
        EXPECT_EQ(prompts.seen[0].text.substr(0, Messages().VerifyError.size()), Messages().VerifyError);
        // Both in the program's language: "0x28" and the place as its windows name the column.
        const IniFile languageFile = CurrentLanguageFile(AllData());
        EXPECT_NE(prompts.seen[0].text.find(AddressOwner(40, PlaceWordsOf(Messages(), &languageFile))),
                  std::string::npos)
            << prompts.seen[0].text;
        EXPECT_NE(prompts.seen[0].text.find("0x28"), std::string::npos) << prompts.seen[0].text;
    }
}

// In Chinese the failed check names the place as the windows do, the address as everywhere,
// under the error icon: no English word in it.
TEST_F(LinkDialogTest, AFailedVerifySpeaksTheProgramsLanguage)
{
    UseShippedLanguage("Chinese");
    sim::RadioOptions options;
    options.faults.corruptAtBlock = 5;
    RadioOnPty radio{sim::VirtualRadio(RadioOfTheData(), options)};
    WriteRadioDialog dlg;
    dlg.SetDevice(radio.Path());
    OnModal([&](QDialog& d) { WriteVerifiedThenClose(d, prompts); });
    ExecModal(dlg);
    radio.Stop();

    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].severity, Severity::Error);
    EXPECT_NE(prompts.seen[0].text.find("电台地址 0x28"), std::string::npos) << prompts.seen[0].text;
    EXPECT_EQ(EnglishWords(prompts.seen[0].caption + "\n" + prompts.seen[0].text), std::vector<std::string>{})
        << prompts.seen[0].text;
}

// A new password ticked for the radio in the password window: the write sends it scrambled in
// place of the image's password slot, and the check after writing compares the radio with that,
// so a sound radio is no difference.
TEST_F(LinkDialogTest, VerifyAfterWritingANewPasswordFindsNoFalseDifference)
{
    RadioOnPty radio{sim::VirtualRadio(RadioOfTheData())};
    ShowMainWindow();
    UseCom9(radio);
    frm->DispatchCommand(CmdPassWord);
    QWidget* form = frm->MdiChild(CmdPassWord);
    ASSERT_NE(form, nullptr);
    auto* tick = form->findChild<QCheckBox*>("cbNps");
    user::Click(tick, QPoint(6, tick->height() / 2));
    ASSERT_TRUE(AllData().NewPasswordOn);
    auto* newPassword = form->findChild<QLineEdit*>("cxnPasd");
    user::Click(newPassword);
    user::Type("4321");
    user::Press(Qt::Key_Return);
    const auto scrambled = ScramblePassword(AllData().Image.data() + ImageOffset::NewPassword);
    ASSERT_EQ(scrambled[0], '4' ^ 0x96);

    OnModal([&](QDialog& d) { WriteVerifiedThenClose(d, prompts); });
    user::Press(Qt::Key_W, Qt::ControlModifier);
    radio.Stop();

    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{VerifiedWriteOk()});
    const sim::RadioMemory& written = radio.Radio().memory();
    const int slot = ImageOffset::PasswordSlot - RadioOffset;
    EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.end(), written.begin() + slot));
    EXPECT_TRUE(AllData().NewPasswordOn);
}

TEST_F(LinkDialogTest, TheWriteChecksAreRememberedAcrossDialogs)
{
    WriteFile("SysInfo.Ini", freshSysInfo);  // never set: backup on, verify off
    RadioOnPty radio{sim::VirtualRadio()};
    auto ticks = [&](bool backup, bool verify, bool change) {
        WriteRadioDialog dlg;
        dlg.SetDevice(radio.Path());
        OnModal([&](QDialog& d) {
            EXPECT_EQ(d.findChild<QCheckBox*>("chBackup")->isChecked(), backup);
            EXPECT_EQ(d.findChild<QCheckBox*>("chVerify")->isChecked(), verify);
            if (change)
                SetChecks(d, !backup, !verify);
            d.reject();
        });
        ExecModal(dlg);
    };
    ticks(true, false, true);
    ticks(false, true, false);
}

TEST_F(LinkDialogTest, DetectSelectsThePortWhereTheRadioAnswers)
{
    RadioOnPty radio{sim::VirtualRadio()};
    UseCom9(radio);
    ports = {"COM2", "COM9"};  // COM2 stands for no device: nothing answers there
    AllData().PortName = "COM2";
    PortDialog dlg;
    OnModal([&](QDialog& d) {
        ASSERT_TRUE(dlg.PortButton(2)->isChecked());
        Click(d, "btnDetect");
        EXPECT_TRUE(dlg.Detecting());
        ASSERT_TRUE(WaitUntil([&] { return !dlg.Detecting(); }));
        EXPECT_TRUE(dlg.PortButton(9)->isChecked());
        Click(d, "btnOk");
    });
    ExecModal(dlg);
    EXPECT_EQ(AllData().PortName, "COM9");
    EXPECT_TRUE(prompts.seen.empty());
    radio.Stop();
    const auto kinds = radio.Commands();
    EXPECT_EQ(kinds.back(), sim::RadioCommand::Kind::End);  // the radio left programming mode
}

TEST_F(LinkDialogTest, DetectWithoutARadioSaysSoAndCancelStopsAtOnce)
{
    sim::RadioOptions options;
    options.faults.silent = true;
    RadioOnPty radio{sim::VirtualRadio(options)};
    UseCom9(radio);
    PortDialog dlg;
    OnModal([&](QDialog& d) {
        Click(d, "btnDetect");
        Click(d, "btnCancel");  // stops the probe, keeps the dialog
        EXPECT_FALSE(dlg.Detecting());
        EXPECT_TRUE(d.isVisible());
        Click(d, "btnDetect");
        ASSERT_TRUE(WaitUntil([&] { return !dlg.Detecting(); }));
        d.reject();
    });
    ExecModal(dlg);
    EXPECT_EQ(prompts.TextsSeen(),
              std::vector<std::string>{"No radio answered on any port.\n" + NoRadioAdvice()});
}

// Whatever ends a write short of WriteOk, the window is ready for the next try: the bar at 0,
// Ok enabled, no backup of an earlier attempt shown, and it says what became of the radio.
TEST_F(LinkDialogTest, TheWriteWindowIsReadyAgainAfterEachFailure)
{
    UseEnglish();
    struct Case {
        const char* name;
        std::function<sim::VirtualRadio()> radio;
        bool backup;
        std::deque<int> answers;  // to the questions of the failed attempt, then of the retry
        bool vanishes;            // the radio's cable is pulled in the middle of the write
        bool retried;             // Enter then writes the radio
        std::string outcome;      // what the window says afterwards
    };
    const auto unknownRadio = [] {
        sim::RadioOptions options;
        options.ident = "XXXX";
        return sim::VirtualRadio(options);
    };
    const auto otherBand = [] {
        const int dataBand = Bands().CodeOf(AllData().BandText);
        return sim::VirtualRadio(RadioOfTheData(static_cast<std::uint8_t>(dataBand == 248 ? 247 : 248)));
    };
    const auto failingRead = [] {
        sim::RadioOptions options;
        options.faults.noReplyAtBlock = 10;
        return sim::VirtualRadio(RadioOfTheData(), options);
    };
    const std::string nothing = NothingWrittenNote();
    const Case cases[] = {
        {"No to the force question", unknownRadio, false, {PromptNo, PromptYes}, false, true, nothing},
        {"No to the band question", otherBand, true, {PromptNo, PromptYes}, false, true, nothing},
        {"the backup read fails", failingRead, true, {}, false, false, nothing},
        {"the radio vanishes",
         [] { return sim::VirtualRadio(); },
         false,
         {},
         true,
         false,
         WriteIncompleteNote()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(appDir + "data");
        prompts.seen.clear();
        prompts.answers = c.answers;
        RadioOnPty radio{c.radio()};
        WriteRadioDialog dlg;
        dlg.SetDevice(radio.Path());
        OnModal([&](QDialog& d) {
            user::Activate(&d);
            SetChecks(d, c.backup, false);
            WaitOkEnabled(d);
            user::Press(Qt::Key_Return);
            if (c.vanishes) {
                ASSERT_TRUE(WaitUntil([&] { return Bar(d).value() >= 5; }));
                radio.Stop();
            }
            ASSERT_TRUE(WaitUntil([&] { return !prompts.seen.empty() && Button(d, "btnOk").isEnabled(); }));
            WaitFor(400);  // past the close timer: the window stays
            ASSERT_TRUE(d.isVisible());
            EXPECT_EQ(Bar(d).value(), 0);
            EXPECT_TRUE(Button(d, "btnOk").isEnabled());
            auto* outcome = d.findChild<QLabel*>("lbOutcome");
            EXPECT_TRUE(outcome->isVisible());
            EXPECT_EQ(outcome->text().toStdString(), c.outcome);
            if (c.retried) {
                prompts.seen.clear();
                user::Press(Qt::Key_Return);
                ASSERT_TRUE(WaitUntil(
                    [&] { return !prompts.seen.empty() && prompts.seen.back().text == Messages().WriteOk; }));
                EXPECT_FALSE(outcome->isVisible());
            }
            user::Press(Qt::Key_Escape);
        });
        ExecModal(dlg);
        radio.Stop();
        EXPECT_EQ(AnyWrite(radio), c.retried || c.vanishes);
        EXPECT_TRUE(prompts.answers.empty());
    }
}

// The user takes time over the band question: the end of the backup read does not close the
// window meanwhile, and Escape (No) leaves it ready, saying that nothing was written.
TEST_F(LinkDialogTest, TheWriteWindowWaitsWhileTheBandQuestionIsOpen)
{
    const int dataBand = Bands().CodeOf(AllData().BandText);
    RadioOnPty radio{
        sim::VirtualRadio(RadioOfTheData(static_cast<std::uint8_t>(dataBand == 248 ? 247 : 248)))};
    RealQuestions real(prompts);
    real.answers = {[](QMessageBox& box) {
        WaitFor(800);
        user::Activate(&box);
        user::Press(Qt::Key_Escape);
    }};
    WriteRadioDialog dlg;
    dlg.SetDevice(radio.Path());
    OnModal([&](QDialog& d) {
        user::Activate(&d);
        SetChecks(d, true, false);
        WaitOkEnabled(d);
        user::Press(Qt::Key_Return);
        auto* outcome = d.findChild<QLabel*>("lbOutcome");
        ASSERT_TRUE(WaitUntil([&] { return real.answers.empty() && outcome->isVisible(); }));
        WaitFor(400);  // past any close timer
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(Button(d, "btnOk").isEnabled());
        EXPECT_EQ(outcome->text().toStdString(), NothingWrittenNote());
        user::Activate(&d);
        user::Press(Qt::Key_Escape);
    });
    ExecModal(dlg);
    radio.Stop();
    EXPECT_FALSE(AnyWrite(radio));
}

// Yes to the force question with "Verify after writing": the radio is read back though the
// catalogue does not know its ident, compared, and the message says the write was verified.
TEST_F(LinkDialogTest, AForcedWriteIsVerifiedLikeAnyOther)
{
    sim::RadioOptions options;
    options.ident = "XXXX";
    RadioOnPty radio{sim::VirtualRadio(RadioOfTheData(), options)};
    prompts.answers = {PromptYes};
    WriteRadioDialog dlg;
    dlg.SetDevice(radio.Path());
    OnModal([&](QDialog& d) { WriteVerifiedThenClose(d, prompts, 2); });
    ExecModal(dlg);
    radio.Stop();
    ASSERT_EQ(prompts.seen.size(), 2u);
    EXPECT_EQ(prompts.seen[0].text.rfind(Messages().Modforce + "\n", 0), 0u) << prompts.seen[0].text;
    EXPECT_NE(prompts.seen[0].text.find("XXXX"), std::string::npos) << "the question names the radio";
    EXPECT_EQ(prompts.seen[1].text, VerifiedWriteOk());
}

}  // namespace
}  // namespace rk::test
