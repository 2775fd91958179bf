// The radio-information and password windows.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "core/image/image.h"
#include "core/state/print_datasets.h"
#include "gui/base/application.h"
#include "gui/settings/password_window.h"
#include "gui/settings/radio_info_window.h"
#include "tests/gui/settings/settings_fixture.h"
#include "tests/support/user_input.h"

namespace rk::test {
namespace {

using InfoMsgTest = SettingsTest;

TEST_F(InfoMsgTest, ShowsModelBandSerialAndWriteTime)
{
    // Serial bytes at offset 352: "ab1-" followed by a zero byte.
    SetBytes(352, "ab1-\0", 5);
    const ImageBytes before = app.AllData.Image;
    RadioInfoWindow frm;
    frm.show();
    EXPECT_EQ(Child<QLineEdit>(frm, "cxModel")->text(), QString::fromStdString(app.AllData.ModelName));
    EXPECT_EQ(Child<QLineEdit>(frm, "cxFreq")->text(), "450 - 470MHz");
    // The serial is upper-cased, the '-' does not appear, and the text is padded with blanks.
    EXPECT_EQ(Child<QLineEdit>(frm, "cxSerial")->text(), "AB1             ");
    EXPECT_EQ(Child<QLineEdit>(frm, "cxRadioTime")->text(), "2024-12-31 23:59:59");
    // All four boxes are read-only, and the image check below shows that showing the window stores
    // nothing.
    for (const char* box : {"cxModel", "cxFreq", "cxSerial", "cxRadioTime"})
        EXPECT_TRUE(Child<QLineEdit>(frm, box)->isReadOnly()) << box;
    EXPECT_EQ(app.AllData.Image, before);
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(InfoMsgTest, PrintHeaderFromAWindowThatWasNeverShown)
{
    UseLanguageFile("[fInfoMsg]\nLabel3.Caption=Seriennummer\n");
    SetBytes(352, "K9", 2);
    {
        RadioInfoWindow temporary;
        temporary.FillPrintHeader();
    }
    EXPECT_EQ(LiveWindow<RadioInfoWindow>(), nullptr);
    ASSERT_EQ(app.PrintData.HeaderRecords.size(), 1u);
    const PrintHeaderRecord& r = app.PrintData.HeaderRecords[0];
    EXPECT_EQ(r.Title, app.AllData.ProductTitle);
    EXPECT_EQ(r.AField, "Model Type");
    EXPECT_EQ(r.AValue, app.AllData.ModelName);
    EXPECT_EQ(r.BField, "Frequency[MHz]");
    EXPECT_EQ(r.BValue, "450 - 470MHz");
    EXPECT_EQ(r.CField, "Seriennummer");
    // The translated label names field C, and "K9" is padded with blanks the same way as the shown
    // serial.
    EXPECT_EQ(r.CValue, "K9              ");
    EXPECT_EQ(r.DField, "");
    EXPECT_EQ(r.DValue, "");
}

class PassWordTest : public SettingsTest {
protected:
    PasswordWindow& Open()
    {
        frm = std::make_unique<PasswordWindow>();
        frm->show();
        user::Activate(frm.get());
        return *frm;
    }
    // Clicks into a box and selects what it holds, as a user about to replace it does.
    void Into(QLineEdit* box)
    {
        user::Click(box);
        user::Press(Qt::Key_A, Qt::ControlModifier);
    }
    QLineEdit* Old() { return Child<QLineEdit>(*frm, "cxoPasd"); }
    QLineEdit* New() { return Child<QLineEdit>(*frm, "cxnPasd"); }
    QCheckBox* Tick() { return Child<QCheckBox>(*frm, "cbNps"); }

    std::unique_ptr<PasswordWindow> frm;
};

TEST_F(PassWordTest, NewImageShowsEmptyBoxesAndNoTick)
{
    Open();
    EXPECT_EQ(Old()->text(), "");
    EXPECT_EQ(New()->text(), "");
    EXPECT_FALSE(Tick()->isChecked());
    EXPECT_EQ(Tick()->text(), "Write to radio");  // the user sees what the tick is for
    EXPECT_FALSE(New()->isEnabled());
    // Both boxes are limited to 8 characters, matching the 8 image bytes each one fills.
    EXPECT_EQ(Old()->maxLength(), 8);
    EXPECT_EQ(New()->maxLength(), 8);
}

TEST_F(PassWordTest, EveryKeystrokeStoresWithoutModified)
{
    Open();
    user::Click(Old());
    user::Type("a");
    // Each keystroke rewrites bytes 0–7 with the old-password text, padded with blanks.
    EXPECT_EQ(Bytes(0, 8), "a       ");
    user::Type("b");
    EXPECT_EQ(Bytes(0, 8), "ab      ");
    EXPECT_EQ(Bytes(8, 8), std::string(8, '\xFF'));  // tick box off: the new password stays
    EXPECT_FALSE(app.AllData.Modified);

    user::Click(Tick());
    EXPECT_TRUE(New()->isEnabled());
    // The tick sets NewPasswordOn at once, but bytes 8–15 wait for a text change.
    EXPECT_TRUE(app.AllData.NewPasswordOn);
    EXPECT_EQ(Bytes(8, 8), std::string(8, '\xFF'));  // written at the next text change
    user::Click(New());
    user::Type("9Z");
    EXPECT_EQ(Bytes(8, 8), "9Z      ");
    // Password edits never set Modified, before or after the tick.
    EXPECT_FALSE(app.AllData.Modified);

    user::Click(Tick());
    EXPECT_FALSE(New()->isEnabled());
    EXPECT_FALSE(app.AllData.NewPasswordOn);
}

// The image keeps one byte per character and the radio gets those bytes: a character of more
// than one byte is refused, typed or pasted, in both boxes; the characters that fit stay whole.
TEST_F(PassWordTest, CharactersOfMoreThanOneByteAreRefusedTypedOrPasted)
{
    Open();
    user::Click(Tick());
    for (QLineEdit* box : {Old(), New()}) {
        // The old password occupies bytes 0–7 and the new one bytes 8–15.
        const int offset = box == Old() ? 0 : 8;
        Into(box);
        // Each CJK character is dropped as it is typed, while the digits are kept.
        user::Type(QStringLiteral("中中中12345"));
        EXPECT_EQ(box->text(), "12345");
        EXPECT_EQ(Bytes(offset, 8), "12345   ");
        // 'é' and the emoji are dropped; the one-byte '-' is accepted.
        user::Type(QStringLiteral("é😀-"));
        EXPECT_EQ(box->text(), "12345-");

        Into(box);
        Paste(QStringLiteral("中中中12345"));
        EXPECT_EQ(box->text(), "12345-") << "a paste with such characters is refused whole";
        // With the text still selected by Into, an accepted paste replaces it whole.
        Paste(QStringLiteral("Ab 9"));
        EXPECT_EQ(box->text(), "Ab 9");
        EXPECT_EQ(Bytes(offset, 8), "Ab 9    ");
    }
    EXPECT_FALSE(app.AllData.Modified);
}

TEST_F(PassWordTest, ReopenedShowsStoredTextsAndTheTick)
{
    SetBytes(0, "a-b     ", 8);
    // The new password is planted with a leading blank and a 0x01 byte.
    SetBytes(8, " 12\x01    ", 8);
    app.AllData.NewPasswordOn = true;
    const ImageBytes before = app.AllData.Image;
    Open();
    // The stored '-' is shown as a blank.
    EXPECT_EQ(Old()->text(), "a b");
    EXPECT_TRUE(Tick()->isChecked());
    EXPECT_TRUE(New()->isEnabled());
    // Neither the leading blank nor the 0x01 byte appears, leaving "12".
    EXPECT_EQ(New()->text(), "12");
    EXPECT_EQ(app.AllData.Image, before);  // loading stores nothing
}

}  // namespace
}  // namespace rk::test
