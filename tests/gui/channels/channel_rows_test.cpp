// The channel list tools of the grid as a user works them: rows chosen by clicking their channel
// numbers (Shift and Ctrl), then a key, the context menu or the Edit menu; the image bytes, the
// clipboard, the modified mark and the edit history show what happened.

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTreeWidget>
#include <functional>

#include "core/channels/channel_csv.h"
#include "core/channels/channel_grid_rules.h"
#include "core/image/image.h"
#include "gui/base/edit_history.h"
#include "tests/gui/channels/channel_window_fixture.h"

namespace rk::test {
namespace {

using user::ClickWith;

class ChannelRowsTest : public ChannelWindowTest {
protected:
    void SetUp() override
    {
        ChannelWindowTest::SetUp();
        // Channels 1, 2, 3 and 5 in use, channel 4 empty.
        for (const auto& [n, rx] :
             {std::pair{1, "446.10000"}, {2, "446.20000"}, {3, "446.30000"}, {5, "446.05000"}})
            GridSetFrequency(app.AllData, n, GridColumn::Rx, rx);
        LiveWindow<ChannelGridWindow>()->LoadAllRows();
        app.AllData.Modified = false;
        EditHistory().Reset(ImageState::Of(app.AllData));
        QGuiApplication::clipboard()->clear();
    }

    QPoint NumberCell(int channel) const { return grid->CellRect(1, RowOfChannel(channel)).center(); }

    // Clicks the channel number of the first channel, then Ctrl-clicks the others.
    void SelectRows(const std::vector<int>& channels)
    {
        ClickCell(grid, 1, RowOfChannel(channels.front()));
        for (std::size_t i = 1; i < channels.size(); ++i)
            ClickWith(grid->viewport(), NumberCell(channels[i]), Qt::LeftButton, Qt::ControlModifier);
    }

    // Right-clicks the channel number and chooses the item in the context menu.
    void FromContextMenu(int channel, const char* item)
    {
        ClickWith(grid->viewport(), NumberCell(channel), Qt::RightButton, Qt::NoModifier);
        QMenu* menu = LiveWindow<ChannelGridWindow>()->ContextMenu();
        ASSERT_NE(menu, nullptr) << "no context menu";
        auto* action = frm->findChild<QAction*>(QString::fromLatin1(item));
        ASSERT_TRUE(action && menu->actions().contains(action)) << item;
        ASSERT_TRUE(action->isEnabled()) << item;
        user::Click(menu, menu->actionGeometry(action).center());
    }

    // RX of channels 1 .. 6 as the grid shows them.
    std::vector<QString> RxColumn() const
    {
        std::vector<QString> rx;
        for (int n = 1; n <= 6; ++n)
            rx.push_back(grid->ForeText(2, RowOfChannel(n)));
        return rx;
    }

    // What the grid shows of all 16 channels.
    std::vector<std::vector<QString>> AllRows() const
    {
        std::vector<std::vector<QString>> rows;
        for (int n = 1; n <= 16; ++n)
            rows.push_back(RowTexts(RowOfChannel(n)));
        return rows;
    }

    std::string Csv(const std::vector<int>& channels) const
    {
        return ExportChannelsCsv(app.AllData, channels);
    }
};

// ---- choosing rows and the route to the tool

TEST_F(ChannelRowsTest, ShiftClickSelectsARangeOfRowsAndCtrlCCopiesThemAsAChannelList)
{
    const std::string expected = Csv({2, 3, 4});
    ClickCell(grid, 1, RowOfChannel(2));
    ClickWith(grid->viewport(), NumberCell(4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->SelectedChannels(), (std::vector<int>{2, 3, 4}));
    ASSERT_EQ(user::KeyTarget(), grid);
    const Bytes before(app.AllData.Image.begin(), app.AllData.Image.end());
    user::Press(Qt::Key_C, Qt::ControlModifier);
    // Plain text separated by tabs for a spreadsheet's cells, and CSV for those who ask for it.
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), ExportChannelsCsv(app.AllData, {2, 3, 4}, '\t'));
    EXPECT_EQ(copied->data(QStringLiteral("text/csv")).toStdString(), expected);
    EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), before);
    EXPECT_FALSE(app.AllData.Modified);
    EXPECT_TRUE(prompts.seen.empty());
}

// A copy taken into a spreadsheet and copied back from it: tab-separated rows, the spreadsheet's
// own line ends and a tone it wrote as a whole number.
TEST_F(ChannelRowsTest, RowsCopiedBackFromASpreadsheetPaste)
{
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Location\tFrequency\tTone\trToneFreq\tPower\r\n1\t446.5\tTone\t67\tLow\r\n"
                       "2\t446.6\tTone\t300\tLow\r\n"));
    ClickCell(grid, 1, RowOfChannel(5));
    user::Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(RowOfChannel(5))[1], "446.50000");
    EXPECT_EQ(RowTexts(RowOfChannel(5))[4], "67.0");
    EXPECT_EQ(RowTexts(RowOfChannel(5))[5], "Low");
    // The tone 300 is no tone: its row is skipped and the summary names its line.
    EXPECT_EQ(RowTexts(RowOfChannel(6))[1], "");
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find("Line 3"), std::string::npos) << prompts.seen[0].text;
}

struct RowToolCase {
    const char* name;
    std::vector<int> rows;      // selected by clicks on their channel numbers
    std::function<void()> act;  // the user's way to the tool
    std::vector<QString> rx;    // RX of channels 1 .. 6 afterwards
    std::vector<int> selectedAfter;
    const char* editName;
};

void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    ASSERT_NE(qobject_cast<TwoTextTable*>(user::KeyTarget()), nullptr)
        << "the grid does not have the keyboard";
    user::Press(key, mods);
}

TEST_F(ChannelRowsTest, RowToolsChangeTheRowsTheUserSelectedAndKeepThemSelected)
{
    const QString a = "446.10000", b = "446.20000", c = "446.30000", e = "446.05000", none;
    const RowToolCase cases[] = {
        {"Delete key",
         {2},
         [] { Key(Qt::Key_Delete); },
         {a, none, c, none, e, none},
         {2},
         "Delete 1 channel"},
        {"Delete in the Edit menu",
         {1, 3},
         [this] { ChooseFromMenu(*frm, "nEdit", "nDelete"); },
         {none, b, none, none, e, none},
         {1, 3},
         "Delete 2 channels"},
        {"Move down in the context menu",
         {2, 3},
         [this] { FromContextMenu(3, "nMoveDown"); },
         {a, none, b, c, e, none},
         {3, 4},
         "Move down"},
        {"Move up in the Edit menu",
         {5},
         [this] { ChooseFromMenu(*frm, "nEdit", "nMoveUp"); },
         {a, b, c, e, none, none},
         {4},
         "Move up"},
        {"Insert in the context menu",
         {2},
         [this] { FromContextMenu(2, "nInsertChannel"); },
         {a, none, b, c, none, e},
         {2},
         "Insert empty channel"},
        {"Sort in the Edit menu",
         {1},
         [this] { ChooseFromMenu(*frm, "nEdit", "nSortByRx"); },
         {e, a, b, c, none, none},
         {1},
         "Sort by RX frequency"},
    };
    const Bytes start(app.AllData.Image.begin(), app.AllData.Image.end());
    for (const RowToolCase& tc : cases) {
        SCOPED_TRACE(tc.name);
        std::copy(start.begin(), start.end(), app.AllData.Image.begin());
        LiveWindow<ChannelGridWindow>()->LoadAllRows();
        app.AllData.Modified = false;
        EditHistory().Reset(ImageState::Of(app.AllData));
        SelectRows(tc.rows);
        tc.act();
        EXPECT_EQ(RxColumn(), tc.rx);
        EXPECT_EQ(LiveWindow<ChannelGridWindow>()->SelectedChannels(), tc.selectedAfter);
        EXPECT_TRUE(app.AllData.Modified);
        EXPECT_EQ(EditHistory().UndoName(), tc.editName);
        // The rows show the image: a row read back from the image shows the same.
        for (int n = 1; n <= 6; ++n) {
            const std::vector<QString> shown = RowTexts(RowOfChannel(n));
            LiveWindow<ChannelGridWindow>()->LoadRow(RowOfChannel(n));
            EXPECT_EQ(RowTexts(RowOfChannel(n)), shown) << "channel " << n;
        }
        EXPECT_TRUE(prompts.seen.empty());
    }
}

TEST_F(ChannelRowsTest, CutAndPasteWithKeysMovesRowsThroughTheClipboard)
{
    const Bytes one = Record(1), three = Record(3);
    SelectRows({1, 3});
    Key(Qt::Key_X, Qt::ControlModifier);  // rows, not Exit: no close question
    EXPECT_EQ(Record(1), Bytes(16, 0xFF));
    EXPECT_EQ(Record(3), Bytes(16, 0xFF));
    EXPECT_EQ(EditHistory().UndoName(), "Cut 2 channels");
    // The clipboard holds both rows; they land from the first selected channel on.
    ClickCell(grid, 1, RowOfChannel(4));
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Record(4), one);
    EXPECT_EQ(Record(5), three);
    EXPECT_EQ(LiveWindow<ChannelGridWindow>()->SelectedChannels(), (std::vector<int>{4, 5}));
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(5)), "446.30000");
    EXPECT_EQ(EditHistory().UndoName(), "Paste 2 channels");
    EXPECT_TRUE(prompts.seen.empty());
}

TEST_F(ChannelRowsTest, PastedRowsReachAnOpenChannelEditor)
{
    ChannelEditorWindow& editor = OpenEditor();
    QGuiApplication::clipboard()->setText(QString::fromStdString(Csv({5})));
    SelectRows({1});
    FromContextMenu(1, "nPaste");
    EXPECT_EQ(Record(1), Record(5));
    EXPECT_EQ(Find<QLineEdit>(editor, "eRx")->text().left(9), "446.05000");
}

TEST_F(ChannelRowsTest, PastingTextThatIsNoChannelListChangesNothingAndSaysSo)
{
    for (const char* text : {"446.5", "hello, world\n1,2,3\n", ""}) {
        SCOPED_TRACE(text);
        prompts.seen.clear();
        const Bytes before(app.AllData.Image.begin(), app.AllData.Image.end());
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
        SelectRows({2});
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), before);
        EXPECT_FALSE(app.AllData.Modified);
        ASSERT_EQ(prompts.seen.size(), 1u);
        EXPECT_NE(prompts.seen[0].text.find("The clipboard holds no channel list"), std::string::npos);
        EXPECT_EQ(grid->ForeText(2, RowOfChannel(2)), "446.20000");
    }
}

TEST_F(ChannelRowsTest, PasteWithASkippedRowShowsASummaryNamingItsLine)
{
    QGuiApplication::clipboard()->setText("Location,Frequency,Mode\n1,446.500000,FM\n2,446.600000,AM\n");
    SelectRows({6});
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(6)), "446.50000");
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(7)), "");
    ASSERT_EQ(prompts.seen.size(), 1u);
    const std::string& summary = prompts.seen[0].text;
    EXPECT_NE(summary.find("Channels changed: 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Rows skipped: 1"), std::string::npos) << summary;
    EXPECT_NE(summary.find("Line 3: "), std::string::npos) << summary;
}

TEST_F(ChannelRowsTest, InsertingAsksFirstWhenTheLastChannelWouldFallOff)
{
    GridSetFrequency(app.AllData, 16, GridColumn::Rx, "446.90000");
    LiveWindow<ChannelGridWindow>()->LoadAllRows();
    app.AllData.Modified = false;
    const Bytes before(app.AllData.Image.begin(), app.AllData.Image.end());
    prompts.answers = {PromptNo};
    FromContextMenu(2, "nInsertChannel");
    EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), before);
    EXPECT_FALSE(app.AllData.Modified);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find("Channel 16 is in use"), std::string::npos);

    prompts.answers = {PromptYes};
    FromContextMenu(2, "nInsertChannel");
    EXPECT_EQ(Record(2), Bytes(16, 0xFF));
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(3)), "446.20000");
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(16)), "");
}

TEST_F(ChannelRowsTest, ToolsThatDoNotApplyAreDisabled)
{
    SelectRows({1});
    ClickWith(grid->viewport(), NumberCell(1), Qt::RightButton, Qt::NoModifier);
    ASSERT_NE(LiveWindow<ChannelGridWindow>()->ContextMenu(), nullptr);
    EXPECT_FALSE(frm->findChild<QAction*>("nMoveUp")->isEnabled());
    EXPECT_TRUE(frm->findChild<QAction*>("nMoveDown")->isEnabled());
    EXPECT_FALSE(frm->findChild<QAction*>("nPaste")->isEnabled());  // nothing on the clipboard
    user::Press(Qt::Key_Escape);
}

// ---- every row tool as one step of the edit history

// Each tool, reached as a user reaches it, after a file was opened: Ctrl+Z takes the whole tool
// back to the bytes of the file (and clears the modified mark), the grid shows the file's values
// again, and Ctrl+Y does the tool again to the same bytes.
TEST_F(ChannelRowsTest, EachRowToolIsOneStepThatUndoTakesBackToTheOpenedFileAndRedoDoesAgain)
{
    WriteFile("import.csv", "Location,Frequency,Power\n2,446.700000,Low\n4,446.800000,High\n");
    struct Case {
        const char* name;
        std::vector<int> rows;      // selected by clicks on their channel numbers
        std::function<void()> act;  // the user's way to the tool
        const char* step;           // as the Edit menu's Undo item names it
    };
    const Case cases[] = {
        {"Ctrl+V",
         {6},
         [this] {
             QGuiApplication::clipboard()->setText(QString::fromStdString(Csv({1, 2, 3})));
             Key(Qt::Key_V, Qt::ControlModifier);
         },
         "Paste 3 channels"},
        {"Ctrl+X", {1, 3}, [] { Key(Qt::Key_X, Qt::ControlModifier); }, "Cut 2 channels"},
        {"Delete key", {2, 5}, [] { Key(Qt::Key_Delete); }, "Delete 2 channels"},
        {"Insert in the context menu",
         {2},
         [this] { FromContextMenu(2, "nInsertChannel"); },
         "Insert empty channel"},
        {"Move up in the Edit menu", {5}, [this] { ChooseFromMenu(*frm, "nEdit", "nMoveUp"); }, "Move up"},
        {"Move down in the context menu", {2, 3}, [this] { FromContextMenu(3, "nMoveDown"); }, "Move down"},
        {"Sort in the Edit menu",
         {1},
         [this] { ChooseFromMenu(*frm, "nEdit", "nSortByRx"); },
         "Sort by RX frequency"},
        {"File, Import Channels",
         {1},
         [this] {
             fileAnswers = {QString::fromStdString(Path("import.csv"))};
             OnModal([](QDialog& d) { Click(d, "btnOk"); });
             ChooseFromMenu(*frm, "nFile", "nImportChannels");
             EXPECT_EQ(prompts.seen.size(), 1u) << "the summary";
             prompts.seen.clear();
         },
         "Import channels"},
    };
    // The band's code in the image, as choosing the model stamps it into a new image: the file
    // opens in the same band.
    SetIdentBlock(app.AllData, app.Bands);
    fileAnswers = {QString::fromStdString(Path("plan.dat"))};
    user::Press(Qt::Key_S, Qt::ControlModifier);
    QAction* undo = frm->findChild<QAction*>(QStringLiteral("nUndo"));
    QAction* redo = frm->findChild<QAction*>(QStringLiteral("nRedo"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file opened afresh: its bytes are the loaded state.
        if (app.AllData.Modified)
            prompts.answers = {PromptNo};
        fileAnswers = {QString::fromStdString(Path("plan.dat"))};
        user::Press(Qt::Key_O, Qt::ControlModifier);
        grid = LiveWindow<ChannelGridWindow>()->Grid();
        prompts.seen.clear();  // the question whether to save the last case's result
        ASSERT_FALSE(app.AllData.Modified);
        const Bytes opened(app.AllData.Image.begin(), app.AllData.Image.end());
        const std::vector<std::vector<QString>> openedRows = AllRows();
        ASSERT_EQ(openedRows[0][1], "446.10000");

        SelectRows(c.rows);
        c.act();
        const Bytes after(app.AllData.Image.begin(), app.AllData.Image.end());
        const std::vector<std::vector<QString>> afterRows = AllRows();
        ASSERT_NE(after, opened) << "the tool changed nothing";
        EXPECT_TRUE(app.AllData.Modified);
        EXPECT_EQ(undo->text().toStdString(), std::string("&Undo ") + c.step);

        user::Press(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), opened);
        EXPECT_FALSE(app.AllData.Modified) << "back at the file as it was opened";
        EXPECT_EQ(AllRows(), openedRows);
        EXPECT_FALSE(undo->isEnabled()) << "the tool was more than one step";
        EXPECT_EQ(redo->text().toStdString(), std::string("&Redo ") + c.step);

        user::Press(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), after);
        EXPECT_TRUE(app.AllData.Modified);
        EXPECT_EQ(AllRows(), afterRows);
        EXPECT_EQ(undo->text().toStdString(), std::string("&Undo ") + c.step);
        EXPECT_TRUE(prompts.seen.empty()) << ::testing::PrintToString(prompts.TextsSeen());
    }
}

// ---- the program's own menu keys stay where the grid does not have the keyboard

TEST_F(ChannelRowsTest, CtrlXAndCtrlVKeepTheirMenuCommandsOutsideTheGrid)
{
    user::Click(frm->Tree()->viewport(), frm->Tree()->visualItemRect(frm->Tree()->topLevelItem(0)).center());
    ASSERT_EQ(user::KeyTarget(), frm->Tree());
    prompts.answers = {PromptNo};
    user::Press(Qt::Key_X, Qt::ControlModifier);  // Exit asks
    EXPECT_EQ(prompts.TextsSeen(), std::vector<std::string>{app.Messages.ExitProgram});
    OnModal([](QDialog& d) { d.reject(); });  // the print preview comes up
    user::Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(modalScripts.empty());
}

TEST_F(ChannelRowsTest, WhileACellIsTypedIntoCtrlVPastesTextIntoTheCell)
{
    QGuiApplication::clipboard()->setText("446.7");
    ClickCell(grid, 2, RowOfChannel(4));
    ASSERT_NE(LiveWindow<ChannelGridWindow>()->TextEditor(), nullptr);
    SelectAllText();
    user::Press(Qt::Key_V, Qt::ControlModifier);
    user::Press(Qt::Key_Tab);
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(4)), "446.70000");
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(5)), "446.05000");
    EXPECT_TRUE(prompts.seen.empty());
}

// ---- import and export through the File menu

TEST_F(ChannelRowsTest, ImportPlacesRowsFromTheChosenChannelAndSummarises)
{
    WriteFile("list.csv",
              "Location,Frequency,Mode,Power\r\n0,145.500000,FM,High\r\n1,446.400000,NFM,Low\r\n");
    fileAnswers = {QString::fromStdString(Path("list.csv"))};
    OnModal([](QDialog& d) {
        Click(d, "rbFromChannel");
        auto* first = d.findChild<QSpinBox*>("seFirstChannel");
        user::Click(first);
        SelectAllText();
        user::Type("7");
        Click(d, "btnOk");
    });
    ChooseFromMenu(*frm, "nFile", "nImportChannels");
    // Row 0 goes to channel 7 but lies beyond the model: skipped; row 1 to channel 8.
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(7)), "");
    EXPECT_EQ(grid->ForeText(2, RowOfChannel(8)), "446.40000");
    EXPECT_EQ(grid->ForeText(6, RowOfChannel(8)), "Low");
    EXPECT_EQ(grid->ForeText(7, RowOfChannel(8)), "Narrow");
    EXPECT_TRUE(app.AllData.Modified);
    EXPECT_EQ(EditHistory().UndoName(), "Import channels");
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find("Channels changed: 1"), std::string::npos);
    EXPECT_NE(prompts.seen[0].text.find("Line 2: "), std::string::npos);
}

TEST_F(ChannelRowsTest, ImportingAFileThatIsNoChannelListChangesNothing)
{
    WriteFile("notes.csv", "Name,Comment\nhome,\n");
    fileAnswers = {QString::fromStdString(Path("notes.csv"))};
    OnModal([](QDialog& d) { Click(d, "btnOk"); });
    const Bytes before(app.AllData.Image.begin(), app.AllData.Image.end());
    ChooseFromMenu(*frm, "nFile", "nImportChannels");
    EXPECT_EQ(Bytes(app.AllData.Image.begin(), app.AllData.Image.end()), before);
    EXPECT_FALSE(app.AllData.Modified);
    ASSERT_EQ(prompts.seen.size(), 1u);
    EXPECT_NE(prompts.seen[0].text.find("notes.csv"), std::string::npos);
}

TEST_F(ChannelRowsTest, ExportWritesTheWholeChannelList)
{
    fileAnswers = {QString::fromStdString(Path("out"))};  // the extension is added
    ChooseFromMenu(*frm, "nFile", "nExportChannels");
    EXPECT_EQ(ReadFile("out.csv"), ExportChannelsCsv(app.AllData));
    EXPECT_FALSE(app.AllData.Modified);
    EXPECT_TRUE(prompts.seen.empty());
}

// A picture of the context menu over selected rows for the README: runs only when
// RK_SCREENSHOT_DIR names a folder.
TEST_F(ChannelRowsTest, ContextMenuScreenshot)
{
    const QString dir = qEnvironmentVariable("RK_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "RK_SCREENSHOT_DIR not set";
    QGuiApplication::clipboard()->setText(QString::fromStdString(Csv({1})));
    ClickCell(grid, 1, RowOfChannel(2));
    ClickWith(grid->viewport(), NumberCell(3), Qt::LeftButton, Qt::ShiftModifier);
    ClickWith(grid->viewport(), NumberCell(3), Qt::RightButton, Qt::NoModifier);
    QMenu* menu = LiveWindow<ChannelGridWindow>()->ContextMenu();
    ASSERT_NE(menu, nullptr);
    QApplication::processEvents();
    // The menu is a window of its own: painted onto the main window where it stands.
    QPixmap picture = frm->grab();
    {
        QPainter painter(&picture);
        painter.drawPixmap(frm->mapFromGlobal(menu->pos()), menu->grab());
    }
    const QRect gridWindow(LiveWindow<ChannelGridWindow>()->parentWidget()->mapTo(frm.get(), QPoint(0, 0)),
                           LiveWindow<ChannelGridWindow>()->parentWidget()->size());
    EXPECT_TRUE(picture
                    .copy(gridWindow.united(QRect(frm->mapFromGlobal(menu->pos()), menu->size()))
                              .adjusted(-8, -8, 8, 8))
                    .save(QDir(dir).filePath(QStringLiteral("channel-menu.png"))));
    user::Press(Qt::Key_Escape);
}

}  // namespace
}  // namespace rk::test
