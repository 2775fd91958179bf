// Whatever a user types or pastes into the settings boxes - letters, signs, Chinese text,
// emoji, overlong texts - the boxes keep only what their rules allow and never crash.

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableWidget>

#include <memory>
#include <random>

#include "core/settings/password_text.h"
#include "gui/settings/embedded_message_window.h"
#include "gui/settings/password_window.h"
#include "gui/settings/test_frequency_window.h"
#include "tests/gui/settings/settings_fixture.h"

namespace rk::test {
namespace {

// The fragments the random texts are built from: digits, points, letters, signs, spaces and a tab,
// Chinese text, an accented letter, an emoji, and long runs such as ten zeros or ten capitals.
const char* const Pieces[] = {"0", "4", "7",  "9",    ".",          "..",  "A",
                              "z", "-", " ",  "  ",   "e",          "_",   "中文",
                              "é", "😀", "\t", "446.", "0000000000", "1e9", "ABCDEFGHIJ"};

TEST_F(SettingsTest, RandomTextsInThePasswordBoxes)
{
    auto form = std::make_unique<PasswordWindow>();
    form->show();
    user::Activate(form.get());
    user::Click(Child<QCheckBox>(*form, "cbNps"));
    QLineEdit* boxes[] = {Child<QLineEdit>(*form, "cxoPasd"), Child<QLineEdit>(*form, "cxnPasd")};
    // A fixed seed gives the same 200 texts on every run, so a failing text can be repeated; each
    // assertion prints the text that was entered.
    std::mt19937 random(5102);
    for (int step = 0; step < 200; ++step) {
        // Even steps go to the first box and odd steps to the second; every third step (0, 3, 6,
        // …) pastes the whole text, and the others type it key by key.
        QLineEdit* box = boxes[step % 2];
        const QString text = RandomText(random, Pieces, 10);
        Enter(box, text, step % 3 == 0);
        ASSERT_LE(box->text().size(), PasswordLength) << text.toStdString();
    }
    // Typing into the boxes alone is expected to leave the data unmarked as modified.
    EXPECT_FALSE(app.AllData.Modified);
    // Opened again, the boxes show what the image holds in the shape the window shows it.
    form = std::make_unique<PasswordWindow>();
    form->show();
    // The first box must show the image's bytes from offset 0 and the second box those from offset
    // PasswordLength, both through PasswordText.
    EXPECT_EQ(Child<QLineEdit>(*form, "cxoPasd")->text().toStdString(),
              PasswordText(app.AllData.Image.data()));
    EXPECT_EQ(Child<QLineEdit>(*form, "cxnPasd")->text().toStdString(),
              PasswordText(app.AllData.Image.data() + PasswordLength));
}

TEST_F(SettingsTest, RandomTextsInTheEmbeddedMessageBoxes)
{
    // Only letters, digits and spaces, at most 32 of them; an empty box also matches.
    const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9 ]{0,32}$"));
    OnModal([&](QDialog& d) {
        QLineEdit* boxes[] = {Child<QLineEdit>(d, "edEMA"), Child<QLineEdit>(d, "edEMB")};
        std::mt19937 random(5103);
        for (int step = 0; step < 200; ++step) {
            QLineEdit* box = boxes[step % 2];
            const QString text = RandomText(random, Pieces, 10);
            Enter(box, text, step % 3 == 0);
            ASSERT_TRUE(allowed.match(box->text()).hasMatch())
                << "\"" << box->text().toStdString() << "\" after " << text.toStdString();
        }
        // OK closes the dialog, so ExecModal below must return Accepted.
        Click(d, "btnOk");
    });
    EmbeddedMessageWindow dlg;
    EXPECT_EQ(ExecModal(dlg), QDialog::Accepted);
}

TEST_F(SettingsTest, RandomTextsInTheTestFrequencyCells)
{
    // A cell is either empty or holds three digits, a point and five decimals, such as
    // "446.00625"; "44.5" or "446.5" fails.
    const QRegularExpression frequency(QStringLiteral("^(|\\d{3}\\.\\d{5})$"));
    OnModal([&](QDialog& d) {
        QTableWidget* grid = static_cast<TestFrequencyWindow&>(d).Grid();
        std::mt19937 random(5104);
        for (int step = 0; step < 200; ++step) {
            // Rows 0 to 15 are visited in turn while columns 1 and 2 alternate; step 17, for
            // example, enters row 1, column 2.
            const int row = step % 16, column = 1 + step % 2;
            const QString text = RandomText(random, Pieces, 10);
            EnterCell(grid, row, column, text, step % 3 == 0);
            // No text may close the dialog, so this is checked after every entry, before the cell
            // is read.
            ASSERT_TRUE(d.isVisible()) << "the dialog closed after " << text.toStdString();
            const QString shown = grid->item(row, column)->text();
            ASSERT_TRUE(frequency.match(shown).hasMatch())
                << "\"" << shown.toStdString() << "\" after " << text.toStdString();
        }
        prompts.seen.clear();
        Click(d, "btnOk");
    });
    TestFrequencyWindow dlg;
    // Only closing the dialog matters here; its result is not checked.
    ExecModal(dlg);
}

}  // namespace
}  // namespace rk::test
