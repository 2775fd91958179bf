// Whatever a user types or pastes into the channel windows - letters, signs, Chinese text,
// emoji, numbers far out of range - the windows correct it as their rules say and never crash:
// afterwards every cell shows what the image holds, and every stored frequency and tone is one
// the radio understands.

#include <QRegularExpression>
#include <QSpinBox>

#include <random>

#include "core/channels/decimal_text.h"
#include "core/channels/frequency_entry.h"
#include "core/channels/value_reading.h"
#include "tests/gui/channels/channel_window_fixture.h"
#include "tests/support/near_miss_texts.h"

namespace rk::test {
namespace {

// Pieces of text users produce by mistake, and the pieces of good entries.
const char* const Pieces[] = {"0", "1",  "4", "5", "6",   "7",    "9",          ".",  ".", "..",
                              "D", "d",  "N", "I", "i",   "-",    "+",          " ",  "e", "x",
                              ",", "中", "é", "😀", "999", "446.", "0000000000", "1e9"};

const QRegularExpression Frequency(QStringLiteral("^(|\\d{3}\\.\\d{5})$"));
const QRegularExpression Tone(QStringLiteral("^(None|\\d{2,3}\\.\\d|D\\d{3}[NI])$"));

class ChannelBadInputTest : public ChannelWindowTest {
protected:
    // Every row shows what a fresh load from the image shows, in the shapes the radio knows.
    void ExpectGridMatchesImage(const QString& entered)
    {
        std::vector<std::vector<QString>> shown;
        for (int row = 1; row <= 16; ++row)
            shown.push_back(RowTexts(row + 1));
        LiveWindow<ChannelGridWindow>()->LoadAllRows();
        for (int row = 1; row <= 16; ++row) {
            ASSERT_EQ(RowTexts(row + 1), shown[row - 1])
                << "row " << row << " after " << entered.toStdString();
            const std::vector<QString>& t = shown[row - 1];
            EXPECT_TRUE(Frequency.match(t[1]).hasMatch()) << t[1].toStdString();
            EXPECT_TRUE(Frequency.match(t[2]).hasMatch()) << t[2].toStdString();
            if (!t[1].isEmpty()) {
                EXPECT_TRUE(Tone.match(t[3]).hasMatch()) << t[3].toStdString();
                EXPECT_TRUE(Tone.match(t[4]).hasMatch()) << t[4].toStdString();
            }
        }
    }
};

TEST_F(ChannelBadInputTest, RandomTextsTypedAndPastedIntoTheGrid)
{
    std::mt19937 random(5100);
    std::uniform_int_distribution<int> rowOf(2, 7);
    std::uniform_int_distribution<int> colOf(2, 5);
    std::bernoulli_distribution paste(0.5);
    for (int step = 0; step < 250; ++step) {
        const int row = rowOf(random);
        const int col = colOf(random);
        const QString text = RandomText(random, Pieces, 8);
        const bool pasted = paste(random);
        ClickCell(grid, col, row);
        if (col <= 3) {
            if (!LiveWindow<ChannelGridWindow>()->TextEditor())
                continue;     // the TX cell of an empty row offers nothing
            SelectAllText();  // what comes now replaces the cell's text
            pasted ? Paste(text) : user::Type(text);
            user::Press(Qt::Key_Tab);
        } else if (LiveWindow<ChannelGridWindow>()->ShownBox()) {
            SelectAllText();
            pasted ? Paste(text) : user::Type(text);
            user::Press(Qt::Key_Return);
        }
        ExpectGridMatchesImage(text);
        if (HasFailure())
            return;
    }
    int channels = 0;
    for (int row = 2; row <= 7; ++row)
        channels += !grid->ForeText(2, row).isEmpty();
    EXPECT_GT(channels, 0) << "the random entries never made a channel: the test typed nothing";
}

TEST_F(ChannelBadInputTest, RandomTextsInTheChannelEditor)
{
    app.Window.CurrentChannel = 2;
    ChannelEditorWindow& form = OpenEditor();
    auto* eRx = Find<QLineEdit>(form, "eRx");
    auto* eTX = Find<QLineEdit>(form, "eTX");
    auto* cbQT = Find<QComboBox>(form, "cbQT");
    auto* cbDQT = Find<QComboBox>(form, "cbDQT");
    auto* sexd = Find<QSpinBox>(form, "sexd");
    QWidget* fields[] = {eRx, eTX, cbQT, cbDQT, sexd};

    std::mt19937 random(5101);
    std::uniform_int_distribution<int> fieldOf(0, static_cast<int>(std::size(fields)) - 1);
    std::bernoulli_distribution paste(0.5);
    for (int step = 0; step < 250; ++step) {
        QWidget* field = fields[fieldOf(random)];
        const QString text = RandomText(random, Pieces, 8);
        const bool pasted = paste(random);
        if (!field->isEnabled()) {  // the channel shown is empty: make it first
            Enter(eRx, QStringLiteral("446.5"));
            ASSERT_TRUE(field->isEnabled());
        }
        user::Click(field);
        ASSERT_EQ(user::KeyTarget(), field);
        SelectAllText();
        user::Press(Qt::Key_Backspace);
        pasted ? Paste(text) : user::Type(text);
        user::Press(Qt::Key_Return);

        ASSERT_GE(sexd->value(), 1);
        ASSERT_LE(sexd->value(), 16);
        EXPECT_TRUE(Frequency.match(eRx->text()).hasMatch()) << eRx->text().toStdString();
        EXPECT_TRUE(Frequency.match(eTX->text()).hasMatch()) << eTX->text().toStdString();
        // The grid, loaded afresh from the image, agrees with the editor on the channel.
        const int n = app.Window.CurrentChannel;
        LiveWindow<ChannelGridWindow>()->LoadAllRows();
        EXPECT_EQ(grid->ForeText(2, n + 1), eRx->text()) << "after " << text.toStdString();
        if (!eRx->text().isEmpty()) {
            EXPECT_EQ(grid->ForeText(3, n + 1), eTX->text());
            EXPECT_TRUE(Tone.match(grid->ForeText(4, n + 1)).hasMatch());
            EXPECT_TRUE(Tone.match(grid->ForeText(5, n + 1)).hasMatch());
        }
        if (HasFailure())
            return;
    }
}

// Random near misses of good tones and frequencies, typed key by key and pasted into the grid
// and into the channel editor: the channel holds what the reading rule reads from the text (a
// typed text reaches the rule as typed, a pasted one loses only its blanks), or stays as it was
// with one box saying why.
TEST_F(ChannelBadInputTest, NearMissTextsAreStoredAsTheRuleReadsThemOrRefused)
{
    TypeIntoCell(2, 2, "446.5");
    ChannelEditorWindow& form = OpenEditor();  // shows channel 1, the grid's row 2
    auto* eTX = Find<QLineEdit>(form, "eTX");
    auto* cbQT = Find<QComboBox>(form, "cbQT");
    // What reaches the rule: a key that types no character (a tab) adds nothing; a paste
    // loses its blanks.
    const auto arriving = [](const QString& text, bool pasted) {
        QString kept;
        for (const QChar c : text)
            if (pasted ? !c.isSpace() : c.isPrint())
                kept += c;
        return kept.toStdString();
    };

    std::mt19937 random(2025);
    for (int i = 0; i < 80; ++i) {
        const bool inGrid = i % 2 == 0;
        const bool pasted = i % 4 < 2;
        const QString tone = QString::fromStdString(NearMiss(random, ToneSeeds()));
        const QString frequency = QString::fromStdString(NearMiss(random, FrequencySeeds()));
        SCOPED_TRACE(std::string(inGrid ? "grid, " : "editor, ") + (pasted ? "pasted: \"" : "typed: \"") +
                     tone.toStdString() + "\", \"" + frequency.toStdString() + "\"");

        const Bytes before = Record(1);
        const std::size_t steps = EditHistory().StepCount();
        app.AllData.Modified = false;
        prompts.seen.clear();
        if (inGrid) {
            ASSERT_NE(OpenBox(4, 2), nullptr);
        } else {
            user::Click(cbQT);
        }
        ReplaceText(tone.toUtf8().constData(), pasted, Qt::Key_Return);
        const std::optional<std::string> read =
            ReadTone(arriving(tone, pasted), NoToneText, ShippedListTexts()).value;
        if (read) {
            EXPECT_EQ(grid->ForeText(4, 2).toStdString(), read->empty() ? "None" : *read);
            EXPECT_TRUE(prompts.seen.empty());
        } else {
            EXPECT_EQ(Record(1), before);
            EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrValue});
            EXPECT_FALSE(app.AllData.Modified);
            EXPECT_EQ(EditHistory().StepCount(), steps);
        }

        const std::string reaching = arriving(frequency, pasted);
        if (TrimBlanks(reaching).empty())
            continue;  // an empty TX clears it
        const Bytes beforeTx = Record(1);
        const std::size_t stepsTx = EditHistory().StepCount();
        app.AllData.Modified = false;
        const std::optional<double> f = ReadFrequency(reaching).value;
        prompts.seen.clear();
        if (inGrid) {
            ClickCell(grid, 3, 2);
        } else {
            user::Click(eTX);
        }
        ReplaceText(frequency.toUtf8().constData(), pasted, inGrid ? Qt::Key_Tab : Qt::Key_Return);
        if (f) {
            EXPECT_EQ(grid->ForeText(3, 2).toStdString(), ApplyFrequencyEntryRule(app.AllData, *f).text);
        } else {
            EXPECT_EQ(Record(1), beforeTx);
            EXPECT_EQ(PromptsSeen(), std::vector<Msg>{Msg::ErrRange});
            EXPECT_FALSE(app.AllData.Modified);
            EXPECT_EQ(EditHistory().StepCount(), stepsTx);
        }
        if (HasFailure())
            return;
    }
}

}  // namespace
}  // namespace rk::test
