#pragma once
// The radio-settings windows' tests: the shared GUI fixture with a new image of the start-up
// model, and small helpers to reach widgets by their component names.

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <cstring>
#include <string>

#include "core/app/app_state.h"
#include "tests/gui/gui_test_support.h"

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

template <typename W>
W* Child(const QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Types text into a widget key by key, as a user would.
inline void Type(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace rk::test
