#pragma once
// The undo/redo history of the radio image, kept as whole snapshots: after each change the
// program records the name of the step and the state after it; undo and redo hand back a state
// to restore. Snapshots rather than inverse edits, because every editor writes straight into
// the image and a snapshot is small (449 bytes).
//
// A state is the image together with NewPasswordOn. The flag is the one value outside the image
// that a window edits (the password window), and it decides whether a write to the radio sends
// the new-password bytes: undoing a password edit must not leave the flag on with bytes the
// user did not choose for the radio. Model and band are no part of a step: changing them starts
// a new image, and with it a fresh history.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "core/state/program_data.h"

namespace rk {

struct ImageState {
    ImageBytes image{};
    bool newPasswordOn = false;

    static ImageState Of(const ProgramData& all) { return {all.Image, all.NewPasswordOn}; }
    void RestoreTo(ProgramData& all) const
    {
        all.Image = image;
        all.NewPasswordOn = newPasswordOn;
    }
    bool operator==(const ImageState&) const = default;
};

// What an undo or a redo gives back: the state to restore and the name of the step undone or
// redone.
struct HistoryStep {
    std::string name;
    ImageState state;
};

class ImageHistory {
public:
    static constexpr std::size_t DefaultMaxSteps = 200;

    explicit ImageHistory(std::size_t maxSteps = DefaultMaxSteps);

    // Starts a fresh history at `state` (New, Open, a read from the radio). No state counts as
    // saved until MarkSaved.
    void Reset(const ImageState& state);

    // Records a step whose result is `state`. A state equal to the current one is no step and
    // is not recorded (returns false). A step after undos drops the steps that could have been
    // redone. Beyond the cap the oldest step is forgotten.
    bool Record(std::string name, const ImageState& state);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < states_.size(); }
    // The names of the steps Undo and Redo would take back or do again; "" when there is none.
    std::string UndoName() const;
    std::string RedoName() const;

    std::optional<HistoryStep> Undo();
    std::optional<HistoryStep> Redo();

    // The current state is the one last saved or loaded.
    void MarkSaved() { saved_ = current_; }
    // Whether the current state is the one last saved or loaded: after an undo or a redo the
    // modified mark is cleared exactly then, and set otherwise.
    bool IsAtSaved() const { return saved_ && *saved_ == current_; }

    std::size_t StepCount() const { return states_.empty() ? 0 : states_.size() - 1; }

private:
    struct Entry {
        std::string name;  // the step that led to this state; "" for the first
        ImageState state;
    };

    std::size_t maxSteps_;
    std::vector<Entry> states_;  // states_[0] is where the history starts
    std::size_t current_ = 0;
    std::optional<std::size_t> saved_;
};

// Undo or redo on the program's state: restores the state and sets or clears Modified as the
// history says. The name of the step, or nothing when there was none to undo or redo.
std::optional<std::string> UndoImage(ProgramData& all, ImageHistory& history);
std::optional<std::string> RedoImage(ProgramData& all, ImageHistory& history);

}  // namespace rk
