// Work is never lost on a question or a save: the save question and its Cancel, the questions
// that put data at risk, a refused Open, a cancelled Save As, and the value still being typed
// when a command reads the image. Real message boxes answered with real keys and clicks.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "core/channels/grid_layout.h"
#include "core/image/data_file.h"
#include "gui/app/commands.h"
#include "gui/base/qt_text.h"
#include "tests/gui/channels/channel_window_fixture.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

constexpr int Rx = static_cast<int>(GridColumn::Rx);
const int Row1 = RowOfChannel(1);

class UnsavedWorkTest : public ChannelWindowTest {
protected:
    // Channel 1 gets an RX frequency typed into the grid and confirmed with Tab: unsaved work.
    Bytes MakeUnsavedEdit()
    {
        grid = LiveWindow<ChannelGridWindow>()->Grid();
        TypeIntoCell(Rx, Row1, QStringLiteral("446.5"));
        EXPECT_TRUE(app.AllData.Modified);
        EXPECT_NE(Record(1), Blank());
        return Record(1);
    }

    // Clicks channel 1's RX cell and types `text` without leaving the cell.
    void TypeWithoutLeavingTheCell(const QString& text)
    {
        grid = LiveWindow<ChannelGridWindow>()->Grid();
        ClickCell(grid, Rx, Row1);
        ASSERT_NE(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr);
        SelectAllText();
        user::Type(text);
    }

    // Channel 1's record in a saved data file (a file keeps the image's offsets).
    Bytes SavedRecord(const std::string& name) const
    {
        const std::string bytes = ReadFile(name);
        if (bytes.size() != 448)
            return {};
        return Bytes(bytes.begin() + 32, bytes.begin() + 48);
    }

    Bytes Blank() const { return Bytes(16, 0xFF); }

    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        user::Activate(frm.get());
        user::Press(key, mods);
    }

    QString PathQ(const char* name) const { return QString::fromStdString(Path(name)); }
};

// ---- the save question

TEST_F(UnsavedWorkTest, SaveQuestionBeforeNewHasYesNoAndCancelAndEscapeCancels)
{
    const struct {
        const char* what;
        BoxAnswer answer;
        bool kept;   // the edit is still in the image
        bool saved;  // the edit went into a file first
    } cases[] = {
        {"Escape cancels", box::Escape, true, false},
        {"the close box cancels", box::CloseBox, true, false},
        {"Cancel cancels", box::Click(QMessageBox::Cancel), true, false},
        {"No empties without saving", box::Click(QMessageBox::No), false, false},
        {"Yes saves, then empties", box::Click(QMessageBox::Yes), false, true},
        {"Enter is Yes", box::Enter, false, true},
    };
    RealQuestions real(prompts);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(Path("kept.dat").c_str());
        const Bytes edited = MakeUnsavedEdit();
        real.answers = {c.answer};
        if (c.saved)
            fileAnswers = {PathQ("kept.dat")};
        Key(Qt::Key_N);
        ASSERT_EQ(prompts.TextsSeen().back(), app.Messages.SaveProgram);
        EXPECT_EQ(real.buttons.back(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_EQ(Record(1), c.kept ? edited : Blank());
        EXPECT_EQ(app.AllData.Modified, c.kept);
        EXPECT_EQ(SavedRecord("kept.dat"), c.saved ? edited : Bytes{});
    }
}

// Escape on the save question gives up every command that would replace the image or end the
// program: nothing emptied, no file or read dialog, the program still running.
TEST_F(UnsavedWorkTest, EscapeOnTheSaveQuestionGivesUpEveryCommandThatReplacesTheImage)
{
    RealQuestions real(prompts);
    const Bytes edited = MakeUnsavedEdit();
    const std::string band = app.AllData.BandText;
    const int otherBand = Bands().CodeOf(band) == 248 ? 247 : 248;
    const struct {
        const char* what;
        std::function<void()> run;
        std::deque<BoxAnswer> answers;  // questions before the save question, then Escape
    } cases[] = {
        {"New", [&] { Key(Qt::Key_N); }, {box::Escape}},
        {"Open", [&] { Key(Qt::Key_O); }, {box::Escape}},
        {"Read From Radio", [&] { Key(Qt::Key_R); }, {box::Escape}},
        {"Exit", [&] { ChooseFromMenu(*frm, "nFile", "nExit"); }, {box::Enter, box::Escape}},
        {"a model change",
         [&] {
             OnModal([&](QDialog& d) {
                 Choose(d.findChild<QComboBox*>("cbPd"), ToQ(Bands().TextOf(otherBand)));
                 Click(d, "btnOk");
             });
             ChooseFromMenu(*frm, "nSetup", "N4");
         },
         {box::Click(QMessageBox::Yes), box::Escape}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        prompts.seen.clear();
        real.answers = c.answers;
        c.run();
        EXPECT_TRUE(real.answers.empty());
        ASSERT_FALSE(prompts.seen.empty());
        EXPECT_EQ(prompts.seen.back().text, app.Messages.SaveProgram);
        EXPECT_EQ(Record(1), edited);
        EXPECT_TRUE(app.AllData.Modified);
        EXPECT_TRUE(frm->isVisible());
        EXPECT_EQ(app.AllData.BandText, band);
    }
}

// The model change clears the data: its question defaults to No, and Escape means No.
TEST_F(UnsavedWorkTest, TheClearDataQuestionDefaultsToNo)
{
    RealQuestions real(prompts);
    const Bytes edited = MakeUnsavedEdit();
    const std::string band = app.AllData.BandText;
    const int otherBand = Bands().CodeOf(band) == 248 ? 247 : 248;
    const auto changeModel = [&] {
        OnModal([&](QDialog& d) {
            Choose(d.findChild<QComboBox*>("cbPd"), ToQ(Bands().TextOf(otherBand)));
            Click(d, "btnOk");
        });
        ChooseFromMenu(*frm, "nSetup", "N4");
    };
    for (const BoxAnswer& no : {BoxAnswer(box::Escape), BoxAnswer(box::Enter), box::Click(QMessageBox::No)}) {
        prompts.seen.clear();
        real.answers = {no};
        changeModel();
        ASSERT_EQ(prompts.TextsSeen(), std::vector<std::string>{app.Messages.ClearData});
        EXPECT_EQ(real.defaults.back(), QMessageBox::No);
        EXPECT_EQ(Record(1), edited);
        EXPECT_EQ(app.AllData.BandText, band);
    }
    // Yes, then No to saving: the new model and band on an empty image.
    real.answers = {box::Click(QMessageBox::Yes), box::Click(QMessageBox::No)};
    changeModel();
    EXPECT_EQ(Record(1), Blank());
    EXPECT_EQ(app.AllData.BandText, Bands().TextOf(otherBand));
}

TEST_F(UnsavedWorkTest, TheModelDialogWithNothingChangedKeepsTheDataAndAsksNothing)
{
    const Bytes edited = MakeUnsavedEdit();
    const std::string band = app.AllData.BandText;
    OnModal([](QDialog& d) { Click(d, "btnOk"); });
    ChooseFromMenu(*frm, "nSetup", "N4");
    EXPECT_TRUE(prompts.seen.empty());
    EXPECT_EQ(Record(1), edited);
    EXPECT_TRUE(app.AllData.Modified);
    EXPECT_EQ(app.AllData.BandText, band);
}

// ---- the file the image belongs to

TEST_F(UnsavedWorkTest, ARefusedOpenKeepsTheFileAndCtrlSStillSavesThere)
{
    MakeUnsavedEdit();
    fileAnswers = {PathQ("mine.dat")};
    Key(Qt::Key_S);
    const QString title = frm->windowTitle();
    ASSERT_TRUE(title.contains(QStringLiteral("mine.dat")));

    std::string foreign(448, '\0');
    foreign.replace(0, 5, "PZZZZ");  // a model no catalogue entry has
    WriteFile("foreign.dat", foreign);
    grid = LiveWindow<ChannelGridWindow>()->Grid();
    TypeIntoCell(Rx, Row1, QStringLiteral("447.25"));
    const Bytes edited = Record(1);
    prompts.answers = {PromptNo};  // do not save first
    fileAnswers = {PathQ("foreign.dat")};
    Key(Qt::Key_O);
    ASSERT_EQ(prompts.seen.size(), 2u);  // the save question, then the refusal
    EXPECT_EQ(frm->windowTitle(), title);
    EXPECT_TRUE(app.AllData.Modified);

    Key(Qt::Key_S);  // no dialog: the file is still the image's
    EXPECT_EQ(SavedRecord("mine.dat"), edited);
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(UnsavedWorkTest, ACancelledOrFailedSaveAsKeepsTheFile)
{
    MakeUnsavedEdit();
    fileAnswers = {PathQ("mine.dat")};
    Key(Qt::Key_S);
    const QString title = frm->windowTitle();

    fileAnswers = {QString()};  // Save As, then Escape in its dialog
    ChooseFromMenu(*frm, "nFile", "A1");
    EXPECT_EQ(frm->windowTitle(), title);
    fileAnswers = {PathQ("no/such/folder/x.dat")};  // a name that cannot be written
    ChooseFromMenu(*frm, "nFile", "A1");
    EXPECT_EQ(prompts.seen.size(), 1u);  // the save error
    EXPECT_EQ(frm->windowTitle(), title);

    grid = LiveWindow<ChannelGridWindow>()->Grid();
    TypeIntoCell(Rx, Row1, QStringLiteral("447.25"));
    Key(Qt::Key_S);  // no dialog
    EXPECT_EQ(SavedRecord("mine.dat"), Record(1));
    EXPECT_TRUE(frm->windowTitle().contains(QStringLiteral("mine.dat")));
}

// ---- the value still being typed

TEST_F(UnsavedWorkTest, SaveAndPrintTakeTheValueStillBeingTyped)
{
    const struct {
        const char* what;
        bool inEditor;  // typed in Channel Edit's RX box, else in the grid's RX cell
        Qt::Key key;
        const char* typed;
    } cases[] = {
        {"Ctrl+S in the grid", false, Qt::Key_S, "448.125"},
        {"Ctrl+S in Channel Edit", true, Qt::Key_S, "448.25"},
        {"Ctrl+P in the grid", false, Qt::Key_P, "448.375"},
        {"Ctrl+P in Channel Edit", true, Qt::Key_P, "448.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(Path("typed.dat").c_str());
        frm->SetFileName(PathQ("typed.dat"));
        const Bytes before = Record(1);
        if (c.inEditor) {
            ChannelEditorWindow& editor = OpenEditor();
            QLineEdit* eRx = Find<QLineEdit>(editor, "eRx");
            user::Click(eRx);
            SelectAllText();
            user::Type(QString::fromLatin1(c.typed));
        } else {
            TypeWithoutLeavingTheCell(QString::fromLatin1(c.typed));
        }
        Bytes printed;
        if (c.key == Qt::Key_P)
            OnModal([&](QDialog& d) {
                printed = Record(1);  // what the report is made of
                d.reject();
            });
        user::Press(c.key, Qt::ControlModifier);
        EXPECT_NE(Record(1), before);
        if (c.key == Qt::Key_S)
            EXPECT_EQ(SavedRecord("typed.dat"), Record(1));
        else
            EXPECT_EQ(printed, Record(1));
        EXPECT_TRUE(prompts.seen.empty());
        frm->CloseEditors();
        frm->ShowChannelGrid();
    }
}

TEST_F(UnsavedWorkTest, ARefusedTypedValueStopsTheSave)
{
    for (const bool inEditor : {false, true}) {
        SCOPED_TRACE(inEditor ? "Channel Edit" : "grid");
        prompts.seen.clear();
        frm->SetFileName(PathQ("refused.dat"));
        const Bytes before = Record(1);
        if (inEditor) {
            ChannelEditorWindow& editor = OpenEditor();
            user::Click(Find<QLineEdit>(editor, "eRx"));
            SelectAllText();
            user::Type(QStringLiteral("446.2.5"));
        } else {
            TypeWithoutLeavingTheCell(QStringLiteral("446.2.5"));
        }
        user::Press(Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(prompts.seen.size(), 1u);  // the refusal names the text
        EXPECT_NE(prompts.seen[0].text.find("446.2.5"), std::string::npos) << prompts.seen[0].text;
        EXPECT_TRUE(ReadFile("refused.dat").empty()) << "nothing saved";
        EXPECT_EQ(Record(1), before);
        frm->CloseEditors();
        frm->ShowChannelGrid();
    }
}

// Qt clears the main window's mark when a window of the work area closes; the document's
// unsaved changes keep it.
TEST_F(UnsavedWorkTest, ClosingTheChannelEditorKeepsTheUnsavedMarkInTheTitle)
{
    MakeUnsavedEdit();
    ChannelEditorWindow& editor = OpenEditor();
    ASSERT_TRUE(frm->isWindowModified());
    user::Click(Find<QPushButton>(editor, "btnClose"));
    QApplication::processEvents();
    EXPECT_EQ(LiveWindow<ChannelEditorWindow>(), nullptr);
    EXPECT_TRUE(frm->isWindowModified());
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("RK-5100[*]"));
}

TEST_F(UnsavedWorkTest, SwitchingToAnotherWindowStoresTheValueBeingTyped)
{
    ChannelEditorWindow& editor = OpenEditor();
    user::Click(Find<QLineEdit>(editor, "eRx"));
    SelectAllText();
    user::Type(QStringLiteral("449.5"));
    const Bytes before = Record(1);
    ClickCell(LiveWindow<ChannelGridWindow>()->Grid(), static_cast<int>(GridColumn::Power),
              RowOfChannel(3));  // the grid window
    EXPECT_NE(Record(1), before);
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->Grid()->ForeText(Rx, Row1), QStringLiteral("449.50000"));
}

}  // namespace
}  // namespace rk::test
