// File, Compare With... and Program, Open Backups Folder, chosen from the menus of the main
// window as a user chooses them.

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QObject>
#include <QUrl>
#include <filesystem>

#include "core/channels/channel_grid_rules.h"
#include "gui/app/main_window.h"
#include "main_window_fixture.h"

namespace rk::test {

// Stands in for the desktop's file manager: takes the URLs the program asks it to open.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    // The URLs handed to open, in the order they arrived; the tests check how many there are and
    // what the first one holds.
    std::vector<QUrl> opened;
public slots:
    // QDesktopServices calls this by the name "open" given in setUrlHandler, so it has to stay a
    // slot taking a const QUrl&; this is why the class needs Q_OBJECT and the moc include at the
    // end of the file.
    void open(const QUrl& url) { opened.push_back(url); }
};

namespace {

// Runs against the real MainWindow, so the compare dialog, the file dialog and the prompts are the
// program's own.
class CompareWithTest : public MainFrmFixture<MainWindow> {
protected:
    // Chooses File, Compare With... with the file `name` as the dialog's answer; the lines the
    // window lists (nothing when no window is expected).
    std::vector<std::string> Compare(const std::string& name, bool windowExpected = true)
    {
        std::vector<std::string> lines;
        // The next file dialog answers with this path, whether or not a compare window then opens.
        fileAnswers = {QString::fromStdString(Path(name))};
        if (windowExpected) {
            // This runs while the Compare With dialog is modal; it copies the listed lines and
            // closes the dialog so that ChooseFromMenu returns.
            OnModal([&lines](QDialog& d) {
                EXPECT_EQ(d.windowTitle(), "Compare With");
                auto* list = d.findChild<QListWidget*>(QStringLiteral("lbDifferences"));
                EXPECT_NE(list, nullptr);
                // A missing list has already failed the EXPECT above; this check skips reading it
                // instead of dereferencing null.
                if (list)
                    for (int i = 0; i < list->count(); ++i)
                        lines.push_back(list->item(i)->text().toStdString());
                Click(d, "btnClose");
            });
        }
        ChooseFromMenu(*frm, "nFile", "nCompareWith");
        return lines;
    }
};

TEST_F(CompareWithTest, ListsTheDifferencesWithTheProgramsValueFirstOrSaysThereAreNone)
{
    ProgramData& all = AllData();
    // Channel 3 is saved to plan.dat with Ctrl+S and then read back with Ctrl+O, so the program
    // holds exactly the image a read of that file gives.
    GridSetFrequency(all, 3, GridColumn::Rx, "446.00625");
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_S, Qt::ControlModifier);
    // The image as the file gives it back (a read settles values a new image leaves open).
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_O, Qt::ControlModifier);
    // This copy is taken before the edits below, so comparing against it later shows the edits are
    // still in place.
    const auto opened = all.Image;

    EXPECT_EQ(Compare("plan.dat"), std::vector<std::string>{"No differences."});

    GridSetFrequency(all, 3, GridColumn::Rx, "446.01250");
    // Each edit is listed as the program's value, then the file's: 446.01250 becomes 446.00625 and
    // 9 becomes 5, the value saved in the file.
    all.Image[321] = 9;  // Squelch level
    all.Modified = true;
    EXPECT_EQ(Compare("plan.dat"),
              (std::vector<std::string>{"channel 3 rx: 446.01250 -> 446.00625",
                                        "function setting Squelch level: 9 -> 5"}));
    // Comparing while the program is modified still asks nothing.
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_TRUE(all.Modified) << "comparing changes nothing in the program";
    EXPECT_EQ(all.Image[321], 9);
    EXPECT_NE(all.Image, opened);
}

// In Chinese the window, its lines (fields, settings, places, an empty value) and the file
// dialog's filter speak Chinese: no English word but units and file kinds.
TEST_F(CompareWithTest, SpeaksTheLanguageOfItsWindowsInEveryLine)
{
    UseShippedLanguage("Chinese");
    ProgramData& all = AllData();
    GridSetFrequency(all, 3, GridColumn::Rx, "446.00625");
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_S, Qt::ControlModifier);
    GridSetFrequency(all, 3, GridColumn::Rx, "446.01250");
    GridSetFrequency(all, 4, GridColumn::Rx, "446.02500");
    all.Image[321] = 9;  // Squelch level
    // A changed setting that has a place but no field name, so its line in the list is also
    // checked for translation.
    all.Image[367] = 0;  // a byte of the serial number
    all.Modified = true;

    std::vector<std::string> shown;
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    OnModal([&shown](QDialog& d) {
        shown.push_back(d.windowTitle().toStdString());
        for (auto* label : d.findChildren<QLabel*>())
            if (label->isVisible() && label->objectName() != "lbFile")
                shown.push_back(label->text().toStdString());
        auto* list = d.findChild<QListWidget*>(QStringLiteral("lbDifferences"));
        for (int i = 0; list && i < list->count(); ++i)
            shown.push_back(list->item(i)->text().toStdString());
        Click(d, "btnClose");
    });
    ChooseFromMenu(*frm, "nFile", "nCompareWith");
    // At least the title, the visible labels and some lines must be there before indexing
    // shown[0].
    ASSERT_GE(shown.size(), 5u);
    EXPECT_EQ(shown[0], "与文件比较");
    // The filters appear in the file dialog, not in the compare window, so they are added to the
    // texts checked here.
    shown.push_back(DataFileFilter().toStdString());
    shown.push_back(ChannelFileFilter().toStdString());
    for (const std::string& text : shown)
        EXPECT_EQ(EnglishWords(text), std::vector<std::string>{}) << text;
}

TEST_F(CompareWithTest, AFileThatCannotBeOpenedGetsTheMessageOfFileOpen)
{
    // The file is 448 zero bytes with an unknown model code at the start; short.dat holds one
    // byte, and missing.dat is never written.
    std::string foreign(448, '\0');
    foreign.replace(0, 5, "PZZZZ");  // a model no catalogue entry has
    WriteFile("foreign.dat", foreign);
    WriteFile("short.dat", "P");
    for (const char* name : {"foreign.dat", "short.dat", "missing.dat"}) {
        SCOPED_TRACE(name);
        // A marker byte, so that a reset or reloaded image would show up as a difference from
        // before.
        AllData().Image[40] = 0x12;
        const auto before = AllData().Image;
        prompts.seen.clear();
        EXPECT_TRUE(Compare(name, false).empty());
        const std::vector<std::string> compared = prompts.TextsSeen();
        ASSERT_EQ(compared.size(), 1u);
        EXPECT_EQ(AllData().Image, before);

        prompts.seen.clear();
        fileAnswers = {QString::fromStdString(Path(name))};
        // File Open of the same file must show the same prompt texts as Compare With and leave the
        // image alone.
        ChooseFromMenu(*frm, "nFile", "O1");
        EXPECT_EQ(prompts.TextsSeen(), compared);
        EXPECT_EQ(AllData().Image, before);
    }
}

class OpenBackupsTest : public MainFrmFixture<MainWindow> {
protected:
    void SetUp() override
    {
        MainFrmFixture::SetUp();
        // The old value is kept so TearDown can put it back; the backups folder is made under
        // appDir + "data".
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString(appDir + "data"));
        // From here on, file URLs the program asks the desktop to open reach opener.open.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    }
    void TearDown() override
    {
        // The handler points at the opener member, so it is removed before the fixture goes away,
        // then the environment is restored.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        qputenv("XDG_DATA_HOME", savedDataHome);
        MainFrmFixture::TearDown();
    }

    FolderOpener opener;
    QByteArray savedDataHome;
};

TEST_F(OpenBackupsTest, MakesTheFolderAndAsksTheDesktopToOpenIt)
{
    const std::string folder = appDir + "data/rk5100/backups";
    ASSERT_FALSE(std::filesystem::exists(folder));
    ChooseFromMenu(*frm, "nProgram", "nOpenBackups");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0].scheme(), "file");
    // cleanPath removes any trailing slash or dot segments before comparing with the plain folder
    // path.
    EXPECT_EQ(QDir::cleanPath(opener.opened[0].toLocalFile()).toStdString(), folder);
    EXPECT_TRUE(prompts.seen.empty());
}

TEST_F(OpenBackupsTest, AFolderThatCannotBeMadeIsNamedAndNothingIsOpened)
{
    // A plain file called data sits where the data folder must be made, so making the backups
    // folder fails.
    WriteFile("data", "a file where the folder would go");
    ChooseFromMenu(*frm, "nProgram", "nOpenBackups");
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_EQ(prompts.seen[0].kind, PromptError);
    EXPECT_NE(prompts.seen[0].text.find(appDir + "data/rk5100/backups"), std::string::npos)
        << prompts.seen[0].text;
}

}  // namespace
}  // namespace rk::test

#include "compare_and_backups_test.moc"
