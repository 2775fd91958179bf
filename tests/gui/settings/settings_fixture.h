#pragma once
// The radio-settings windows' tests: the shared GUI fixture with a new image of the start-up
// model, small helpers to reach widgets by their component names, and typing into boxes and grid
// cells the way a user does (tests/support/user_input.h).

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QWidget>
#include <cstring>
#include <string>

#include "core/app/app_state.h"
#include "tests/gui/gui_test_support.h"
#include "tests/support/user_input.h"

namespace rk::test {

class SettingsTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ApplyStartDefaults(app, LocalDateTime{2024, 12, 31, 23, 59, 59});
    }

    std::uint8_t& Byte(int offset) { return app.AllData.Image[static_cast<std::size_t>(offset)]; }
    std::string Bytes(int offset, int count) const
    {
        return std::string(reinterpret_cast<const char*>(app.AllData.Image.data()) + offset,
                           static_cast<std::size_t>(count));
    }
    void SetBytes(int offset, const char* bytes, int count)
    {
        std::memcpy(app.AllData.Image.data() + offset, bytes, static_cast<std::size_t>(count));
    }
    // Switches to the second language of the list, whose file is <appDir>English.Ini.
    void UseLanguageFile(const std::string& text)
    {
        WriteFile("English.Ini", text);
        app.AllData.LanguageIndex = 1;
        app.AllData.LanguageName = "English";
    }
};

template <typename W> W* Child(const QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks a check box on its box and caption (a click beside the caption does nothing).
inline void Toggle(QCheckBox* box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    user::Click(box, box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
}

// Puts `text` on the clipboard and pastes it with Ctrl+V where the keyboard is.
inline void Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    user::Press(Qt::Key_V, Qt::ControlModifier);
}

// Clicks into a box, selects what it holds with keys and types `text` over it, key by key or
// pasted at once.
inline void Enter(QLineEdit* box, const QString& text, bool paste = false)
{
    user::Click(box);
    ASSERT_EQ(user::KeyTarget(), box) << box->objectName().toStdString() << " did not take the keyboard";
    user::Press(Qt::Key_Home);
    user::Press(Qt::Key_End, Qt::ShiftModifier);
    if (paste)
        Paste(text);
    else
        user::Type(text);
}

// Clicks a grid cell and enters `text` in it: typed (the first key opens the cell's editor),
// pasted after F2, or emptied after F2; Enter leaves the cell.
inline void EnterCell(QTableWidget* grid, int row, int column, const QString& text, bool paste = false)
{
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    user::Click(grid->viewport(), grid->visualRect(cell).center());
    if (paste || text.isEmpty()) {
        user::Press(Qt::Key_F2);
        ASSERT_NE(qobject_cast<QLineEdit*>(user::KeyTarget()), nullptr) << "F2 opened no cell editor";
        if (paste)
            Paste(text);
        else
            user::Press(Qt::Key_Backspace);
    } else {
        user::Type(text);
    }
    user::Press(Qt::Key_Return);
}

}  // namespace rk::test
