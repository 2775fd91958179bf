#include "core/image/image_history.h"

#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace rk {
namespace {

ImageState StateNo(int k, bool newPasswordOn = false)
{
    ImageState s;
    s.image.fill(static_cast<std::uint8_t>(k));
    s.newPasswordOn = newPasswordOn;
    return s;
}

TEST(ImageHistory, UndoRedoAndTheSavedMark)
{
    ProgramData all;
    ImageHistory h;
    h.Reset(StateNo(0));
    h.MarkSaved();  // a file was opened
    StateNo(0).RestoreTo(all);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.Record("Nothing", StateNo(0)));  // equal to the current state: no step

    // The password window ticks the new-password box: the flag is part of the step.
    ASSERT_TRUE(h.Record("Send new password", StateNo(0, true)));
    ASSERT_TRUE(h.Record("Move up", StateNo(2, true)));
    EXPECT_EQ(h.UndoName(), "Move up");
    EXPECT_FALSE(h.CanRedo());

    // Back to the file as it was opened: the modified mark clears; the flag goes off again.
    EXPECT_EQ(UndoImage(all, h), std::optional<std::string>("Move up"));
    EXPECT_TRUE(ImageState::Of(all) == StateNo(0, true));
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(UndoImage(all, h), std::optional<std::string>("Send new password"));
    EXPECT_TRUE(ImageState::Of(all) == StateNo(0));
    EXPECT_FALSE(all.Modified);
    EXPECT_EQ(UndoImage(all, h), std::nullopt);
    EXPECT_EQ(h.RedoName(), "Send new password");

    EXPECT_EQ(RedoImage(all, h), std::optional<std::string>("Send new password"));
    EXPECT_TRUE(all.Modified);
    EXPECT_EQ(RedoImage(all, h), std::optional<std::string>("Move up"));
    EXPECT_TRUE(ImageState::Of(all) == StateNo(2, true));
    EXPECT_EQ(RedoImage(all, h), std::nullopt);

    // Saved after "Move up": undoing away sets the mark, redoing back clears it.
    h.MarkSaved();
    UndoImage(all, h);
    EXPECT_TRUE(all.Modified);
    RedoImage(all, h);
    EXPECT_FALSE(all.Modified);

    // A new step after an undo drops what could be redone, and the saved state with it.
    UndoImage(all, h);
    ASSERT_TRUE(h.Record("Sort by RX frequency", StateNo(3)));
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.RedoName(), "");
    EXPECT_FALSE(h.IsAtSaved());
    UndoImage(all, h);
    UndoImage(all, h);
    EXPECT_TRUE(ImageState::Of(all) == StateNo(0));
    EXPECT_TRUE(all.Modified);  // the opened file is no longer the saved state either

    // A fresh history: nothing to undo or redo, nothing saved until marked.
    h.Reset(StateNo(9));
    EXPECT_FALSE(h.CanUndo());
    EXPECT_FALSE(h.CanRedo());
    EXPECT_FALSE(h.IsAtSaved());
}

TEST(ImageHistory, KeepsOnlyTheNewestSteps)
{
    const int cap = static_cast<int>(ImageHistory::DefaultMaxSteps);
    ImageHistory h;
    h.Reset(StateNo(0));
    for (int k = 1; k <= cap + 5; ++k) {
        ASSERT_TRUE(h.Record("Step " + std::to_string(k), StateNo(k)));
        if (k == 10)
            h.MarkSaved();
    }
    EXPECT_EQ(h.StepCount(), ImageHistory::DefaultMaxSteps);

    // The five oldest steps are forgotten; the saved state is still found where it is.
    ProgramData all;
    int undone = 0;
    while (UndoImage(all, h)) {
        ++undone;
        EXPECT_EQ(all.Modified, all.Image[0] != 10) << "state " << int(all.Image[0]);
    }
    EXPECT_EQ(undone, cap);
    EXPECT_TRUE(ImageState::Of(all) == StateNo(5));  // the state after the oldest step kept
    EXPECT_EQ(h.RedoName(), "Step 6");
}

}  // namespace
}  // namespace rk
