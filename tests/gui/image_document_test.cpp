// The image document: an edit that changes the image is one step of the history and one signal
// of what changed; a refused edit is neither.

#include <QSignalSpy>
#include <functional>
#include <string>

#include "core/catalog/catalog.h"
#include "core/channels/channel_grid_rules.h"
#include "core/common/local_time.h"
#include "core/image/image.h"
#include "gui/base/edit_history.h"
#include "gui/base/image_document.h"
#include "tests/gui/gui_test_support.h"

namespace rk::test {
namespace {

// Each test starts from the band applied, the new-image defaults filled in and the image replaced
// as if loaded, in that order.
class ImageDocumentTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(ApplyBand(app.AllData, app.Models, app.Bands, 247, true));  // UHF, 400 - 470 MHz
        NewImageDefaults(app.AllData, app.Bands, CurrentLocalTime());
        Document().ReplaceImage(ImageOrigin::Loaded);
    }
};

// Every signal of the document, counted.
struct Spies {
    // d is declared before the spies, so it is set before they are built from it.
    const ImageDocument& d = Document();
    QSignalSpy channel{&d, &ImageDocument::channelChanged};
    QSignalSpy list{&d, &ImageDocument::channelListChanged};
    QSignalSpy current{&d, &ImageDocument::currentChannelChanged};
    QSignalSpy settings{&d, &ImageDocument::settingsChanged};
    QSignalSpy replaced{&d, &ImageDocument::imageReplaced};
    QSignalSpy modified{&d, &ImageDocument::modifiedChanged};

    // modifiedChanged is left out here: the tests check the mark on its own, so this sum counts
    // only what the edit changed.
    int Changes() const
    {
        return channel.count() + list.count() + current.count() + settings.count() + replaced.count();
    }
};

TEST_F(ImageDocumentTest, AnEditIsOneSignalAndOneStepARefusedEditIsNeither)
{
    // Builds an edit of channel 3's RX from the given text; each case gets its own edit, run later
    // in the loop.
    const auto rx = [](const char* text) {
        return [text] {
            return Document().EditChannel(3, QStringLiteral("Edit channel 3"), [text](ProgramData& all) {
                GridSetFrequency(all, 3, GridColumn::Rx, text);
            });
        };
    };
    // changes is what the edit should return and also whether one step and one signal should
    // follow. signal names the single spy that should fire, or nullptr when no signal is expected.
    const struct {
        const char* name;
        std::function<bool()> edit;
        bool changes;
        QSignalSpy Spies::*signal;
    } cases[] = {
        {"a channel's RX", rx("446.00625"), true, &Spies::channel},
        {"an RX that is no number", rx("446,0o625"), false, nullptr},
        {"a setting",
         [] {
             return Document().EditSettings(QStringLiteral("Setting"), [](ProgramData& all) {
                 // XOR with 0x01 makes the stored setting differ from before, whatever its value
                 // was.
                 all.Image[ImageOffset::FunctionSettings] ^= 0x01;
             });
         },
         true, &Spies::settings},
        {"a setting stored as it was",
         [] { return Document().EditSettings(QStringLiteral("Setting"), [](ProgramData&) {}); }, false,
         nullptr},
        {"the channel list",
         [] {
             return Document().EditChannelList(QStringLiteral("Rows"), [](ProgramData& all) {
                 GridSetFrequency(all, 5, GridColumn::Rx, "450.5");
             });
         },
         true, &Spies::list},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly replaced image, so an earlier case's edit and modified
        // mark do not carry over.
        Document().ReplaceImage(ImageOrigin::Loaded);
        prompts.answers.clear();
        // Taken before the edit, so a changing edit gives steps + 1 and a refused one gives steps.
        const std::size_t steps = EditHistory().StepCount();
        // Built after ReplaceImage, so the imageReplaced signal from the reset is not counted.
        Spies spies;
        EXPECT_EQ(c.edit(), c.changes);
        EXPECT_EQ(EditHistory().StepCount(), steps + (c.changes ? 1 : 0));
        EXPECT_EQ(spies.Changes(), c.changes ? 1 : 0);
        if (c.signal) {
            // The pointer to member picks the one spy this case expects to fire.
            EXPECT_EQ((spies.*c.signal).count(), 1);
        }
        EXPECT_EQ(app.AllData.Modified, c.changes);
        EXPECT_EQ(spies.modified.count(), c.changes ? 1 : 0);
    }
}

TEST_F(ImageDocumentTest, UndoReplacesTheImageAndClearsTheMarkAtTheSavedState)
{
    const auto before = app.AllData.Image;
    Document().EditChannel(2, QStringLiteral("Edit channel 2"),
                           [](ProgramData& all) { GridSetFrequency(all, 2, GridColumn::Rx, "446.1"); });
    Spies spies;
    // Undo gives one imageReplaced and nothing else, and one modifiedChanged carrying false.
    ASSERT_TRUE(Document().Undo());
    EXPECT_EQ(app.AllData.Image, before);
    EXPECT_EQ(spies.replaced.count(), 1);
    EXPECT_EQ(spies.Changes(), 1);
    ASSERT_EQ(spies.modified.count(), 1);
    // The first argument of the first modifiedChanged signal.
    EXPECT_FALSE(spies.modified.front().front().toBool());
    EXPECT_FALSE(Document().Undo());  // nothing more to undo: no signal
    EXPECT_EQ(spies.Changes(), 1);
}

TEST_F(ImageDocumentTest, TheCurrentChannelIsSaidOnlyWhenItMoves)
{
    // Set to 1 before the spies exist. Setting 1 again is no move and no signal, so only the move
    // to 4 is counted, and neither adds a history step.
    Document().SetCurrentChannel(1);
    Spies spies;
    Document().SetCurrentChannel(1);
    Document().SetCurrentChannel(4);
    ASSERT_EQ(spies.current.count(), 1);
    EXPECT_EQ(spies.current.front().front().toInt(), 4);
    EXPECT_EQ(EditHistory().StepCount(), 0u);
}

}  // namespace
}  // namespace rk::test
