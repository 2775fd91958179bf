#pragma once
// The channel windows as a user meets them: inside the real main window, the UHF model in its
// 400 - 470 MHz band, and a blank image. Helpers click where the user sees a control and type
// through the window that has the keyboard (tests/support/user_input.h).

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSpinBox>
#include <QTreeWidget>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "core/catalog/catalog.h"
#include "core/state/sys_info.h"
#include "gui/app/main_window.h"
#include "gui/base/edit_history.h"
#include "gui/channels/channel_editor_window.h"
#include "gui/channels/channel_grid_window.h"
#include "gui/channels/two_text_table.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/user_input.h"
#include "tests/support/value_reading_cases.h"

namespace rk::test {

using Bytes = std::vector<std::uint8_t>;

// A click on a grid cell, where the user sees it (a choice box laid over the cell takes it).
inline void ClickCell(TwoTextTable* grid, int col, int row)
{
    user::Click(grid->viewport(), grid->CellRect(col, row).center());
}

inline void DoubleClickCell(TwoTextTable* grid, int col, int row)
{
    user::DoubleClick(grid->viewport(), grid->CellRect(col, row).center());
}

// Selects the whole text of the edit that has the keyboard, with keys.
inline void SelectAllText()
{
    user::Press(Qt::Key_Home);
    user::Press(Qt::Key_End, Qt::ShiftModifier);
}

// Puts `text` on the clipboard and pastes it with Ctrl+V into the widget that has the keyboard.
inline void Paste(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    user::Press(Qt::Key_V, Qt::ControlModifier);
}

// Replaces the text of the box that has the keyboard: selects it, types `text` (Backspace for an
// empty one) or pastes it, then presses `end` (Enter or Tab).
inline void ReplaceText(const char* text, bool paste, Qt::Key end)
{
    SelectAllText();
    if (paste)
        Paste(QString::fromUtf8(text));
    else if (*text)
        user::Type(QString::fromUtf8(text));
    else
        user::Press(Qt::Key_Backspace);
    user::Press(end);
}

// Opens the list of the choice box that has the keyboard (Alt+Down) and picks item `index`:
// with the arrow keys and Enter, or with a click on the item.
inline void PickFromList(int index, bool byClick = false)
{
    auto* box = qobject_cast<QComboBox*>(user::KeyTarget());
    ASSERT_NE(box, nullptr) << "no choice box has the keyboard";
    user::Press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr) << "the list did not open";
    PickFromOpenList(box, index, byClick);
}

class ChannelWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frm = std::make_unique<MainWindow>();
        frm->resize(1280, 900);  // the program starts maximised: every window is in sight
        frm->show();             // the show step opens the channel grid on a new image
        user::Activate(frm.get());
        ProgramData& all = app.AllData;
        ASSERT_TRUE(ApplyBand(all, app.Models, app.Bands, 247, true));  // UHF, 400 - 470 MHz
        ParseBand(all.BandText, all.BandLow, all.BandHigh);
        ASSERT_EQ(all.BandHigh, 470);
        ASSERT_NE(LiveWindow<ChannelGridWindow>(), nullptr);
        grid = LiveWindow<ChannelGridWindow>()->Grid();
        OfferChineseListTexts();
    }

    // Puts the shipped Chinese language file into the language list under a name of its own, as
    // the program has both languages beside it: its list texts are read (typing 无 means no
    // tone) while the windows keep their built-in English texts.
    void OfferChineseListTexts()
    {
        std::filesystem::copy_file(std::string(RK_DATA_DIR) + "Chinese.Ini", Path("Zh.Ini"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(Path(SysInfoFileName)) << "[SysInfo]\nLanguage=English|Zh\n";
    }

    void TearDown() override
    {
        frm.reset();
        EXPECT_EQ(LiveWindow<ChannelGridWindow>(), nullptr);
        EXPECT_EQ(LiveWindow<ChannelEditorWindow>(), nullptr);
        GuiTest::TearDown();
    }

    Bytes Record(int n) const
    {
        const auto* r = app.AllData.Image.data() + 16 * (n + 1);
        return Bytes(r, r + 16);
    }

    // Two bytes of channel n's record from offset `at` (a tone word).
    Bytes Word(int n, int at) const
    {
        const Bytes r = Record(n);
        return Bytes(r.begin() + at, r.begin() + at + 2);
    }

    // Opens the channel editor and, as a user would, drags it below the grid so that both
    // windows can be clicked.
    ChannelEditorWindow& OpenEditor()
    {
        frm->DispatchCommand(CmdChannelEdit);
        EXPECT_NE(LiveWindow<ChannelEditorWindow>(), nullptr);
        QWidget* gridWindow =
            LiveWindow<ChannelGridWindow>() ? LiveWindow<ChannelGridWindow>()->parentWidget() : nullptr;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(LiveWindow<ChannelEditorWindow>()->parentWidget());
            sub && gridWindow)
            sub->move(gridWindow->x(), gridWindow->geometry().bottom() + 10);
        QApplication::processEvents();
        return *LiveWindow<ChannelEditorWindow>();
    }

    // Clicks an edit (or box) of a window, types `text` over its whole text ("" empties it)
    // and confirms with Enter.
    static void Enter(QWidget* field, const QString& text)
    {
        user::Click(field);
        ASSERT_EQ(user::KeyTarget(), field)
            << field->objectName().toStdString() << " did not take the keyboard";
        SelectAllText();
        if (text.isEmpty())
            user::Press(Qt::Key_Backspace);
        else
            user::Type(text);
        user::Press(Qt::Key_Return);
    }

    template <typename W> W* Find(QWidget& form, const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks a frequency cell, types the text over the cell's text and leaves the cell (Tab).
    void TypeIntoCell(int col, int row, const QString& text)
    {
        ClickCell(grid, col, row);
        QLineEdit* editor = LiveWindow<ChannelGridWindow>()->TextEditor();
        ASSERT_NE(editor, nullptr) << "no text editor in cell " << col << "," << row;
        ASSERT_EQ(user::KeyTarget(), editor);
        SelectAllText();  // a click into an editor already open (after Tab) only moves the cursor
        if (text.isEmpty())
            user::Press(Qt::Key_Backspace);
        else
            user::Type(text);
        user::Press(Qt::Key_Tab);
    }

    // Clicks a choice cell and returns the box laid over it (null when none is); the box then
    // has the keyboard.
    QComboBox* OpenBox(int col, int row)
    {
        ClickCell(grid, col, row);
        QComboBox* box = LiveWindow<ChannelGridWindow>()->ShownBox();
        if (box) {
            EXPECT_EQ(user::KeyTarget(), box);
        }
        return box;
    }

    // The row's shown texts, columns 1 .. 11.
    std::vector<QString> RowTexts(int row) const
    {
        std::vector<QString> texts;
        for (int c = 1; c <= 11; ++c)
            texts.push_back(grid->ForeText(c, row));
        return texts;
    }

    std::vector<Msg> PromptsSeen() const
    {
        std::vector<Msg> ids;
        for (const PromptRequest& r : prompts.seen)
            for (Msg m : AllMessages())
                if (r.text.substr(0, r.text.find('\n')) == app.Messages.Text(m)  // then its note
                    && r.caption == app.Messages.Caution)
                    ids.push_back(m);
        return ids;
    }

    // From now on every box takes the focus while it is up, as a real message box does, and
    // gives it back when it closes.
    void PromptsTakeTheFocus()
    {
        SetPromptHandler([this](const PromptRequest& r) {
            QWidget* before = QApplication::focusWidget();
            QWidget box;
            box.setFocusPolicy(Qt::StrongFocus);
            box.show();
            QApplication::setActiveWindow(&box);
            box.setFocus(Qt::ActiveWindowFocusReason);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), &box);
            const int answer = prompts.Answer(r);
            box.hide();
            if (before) {
                QApplication::setActiveWindow(before->window());
                before->setFocus(Qt::ActiveWindowFocusReason);
            }
            return answer;
        });
    }

    // Runs the tone reading table through a tone box: `open` gives the box the keyboard; every
    // text is typed and pasted, then confirmed with Enter. A text read shows as the rule reads it and stores
    // its word; a refused one leaves the text shown and the word as they were, raises one ErrValue box and
    // adds no step to the edit history.
    void RunToneTable(const std::function<QComboBox*()>& open, const std::function<QString()>& shown,
                      const std::function<Bytes()>& word)
    {
        for (const ReadingCase& c : ToneReadingCases()) {
            for (const bool paste : {false, true}) {
                SCOPED_TRACE(std::string(paste ? "pasted \"" : "typed \"") + c.typed + "\"");
                QComboBox* box = open();
                ASSERT_NE(box, nullptr);
                const QString shownBefore = shown();
                const Bytes wordBefore = word();
                const std::size_t steps = EditHistory().StepCount();
                prompts.seen.clear();
                ReplaceText(c.typed, paste, Qt::Key_Return);
                if (c.read) {
                    EXPECT_EQ(shown(),
                              c.read->empty() ? QStringLiteral("None") : QString::fromStdString(*c.read));
                    EXPECT_TRUE(prompts.seen.empty());
                } else {
                    EXPECT_EQ(shown(), shownBefore);
                    EXPECT_EQ(word(), wordBefore);
                    EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrValue});
                    EXPECT_EQ(EditHistory().StepCount(), steps);
                }
            }
        }
    }

    std::unique_ptr<MainWindow> frm;
    TwoTextTable* grid = nullptr;
};

}  // namespace rk::test
