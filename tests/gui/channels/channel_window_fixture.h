#pragma once
// The channel windows as a user meets them: inside the real main window, the UHF model in its
// 400 - 470 MHz band, and a blank image. Helpers send the mouse and key events a user makes.

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSpinBox>
#include <QCheckBox>
#include <QTreeWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/catalog/catalog.h"
#include "gui/app/main_frm.h"
#include "gui/channels/b_info_edit.h"
#include "gui/channels/ch_info.h"
#include "gui/channels/easy_grid.h"
#include "tests/gui/gui_test_support.h"

namespace rk::test {

using Bytes = std::vector<std::uint8_t>;

inline void SendMouse(QWidget* w, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline void Click(QWidget* w, QPoint pos)
{
    SendMouse(w, QEvent::MouseButtonPress, pos);
    SendMouse(w, QEvent::MouseButtonRelease, pos);
}

inline void DoubleClick(QWidget* w, QPoint pos)
{
    Click(w, pos);
    SendMouse(w, QEvent::MouseButtonDblClick, pos);
    SendMouse(w, QEvent::MouseButtonRelease, pos);
}

inline void ClickCell(EasyGrid* grid, int col, int row)
{
    Click(grid->viewport(), grid->CellRect(col, row).center());
}

inline void DoubleClickCell(EasyGrid* grid, int col, int row)
{
    DoubleClick(grid->viewport(), grid->CellRect(col, row).center());
}

inline void PressKey(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &release);
}

// Types the characters one key at a time (each passes the widget's key filters).
inline void Type(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        PressKey(w, c == QLatin1Char('.') ? int(Qt::Key_Period) : int(c.toUpper().unicode()), QString(c));
}

inline void Erase(QLineEdit* edit)
{
    edit->selectAll();
    PressKey(edit, Qt::Key_Backspace);
}

class ChannelWindowTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        frm = std::make_unique<TfMainFrm>();
        frm->resize(1280, 900);  // the program starts maximised: every window is in sight
        frm->show();  // the show step opens the channel grid on a new image
        TALL& all = app.AllData;
        ASSERT_TRUE(ApplyBand(all, app.Models, app.Bands, 247, true));  // UHF, 400 - 470 MHz
        ParseBand(all.BandText, all.BandLow, all.BandHigh);
        ASSERT_EQ(all.BandHigh, 470);
        ASSERT_NE(fChInfo, nullptr);
        grid = fChInfo->Grid();
    }

    void TearDown() override
    {
        frm.reset();
        EXPECT_EQ(fChInfo, nullptr);
        EXPECT_EQ(fBInfoEdit, nullptr);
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

    TfBInfoEdit& OpenEditor()
    {
        frm->DispatchCommand(CmdChannelEdit);
        EXPECT_NE(fBInfoEdit, nullptr);
        return *fBInfoEdit;
    }

    template <typename W>
    W* Find(QWidget& form, const char* name)
    {
        W* w = form.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Clicks a frequency cell, types the text over the cell's text and leaves the cell (Tab).
    void TypeIntoCell(int col, int row, const QString& text)
    {
        ClickCell(grid, col, row);
        QLineEdit* editor = fChInfo->TextEditor();
        ASSERT_NE(editor, nullptr) << "no text editor in cell " << col << "," << row;
        editor->selectAll();
        if (text.isEmpty())
            Erase(editor);
        else
            Type(editor, text);
        PressKey(editor, Qt::Key_Tab);
    }

    // Clicks a choice cell and returns the box laid over it (null when none is).
    QComboBox* OpenBox(int col, int row)
    {
        ClickCell(grid, col, row);
        return fChInfo->ShownBox();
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

    std::unique_ptr<TfMainFrm> frm;
    EasyGrid* grid = nullptr;
};

}  // namespace rk::test
