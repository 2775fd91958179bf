/*
 * Keeps a list of snapshots with a cursor at the current entry and an optional index of the saved
 * one. Record cuts off the redo tail, appends, and drops the oldest entry past the cap, while Undo
 * and Redo only move the cursor. UndoImage and RedoImage copy the chosen snapshot into the
 * program's state and set Modified from the cursor.
 */
#include "core/image/image_history.h"

#include <algorithm>
#include <utility>

namespace rk {

// A cap of zero becomes one, and the first entry exists from here on, so states_[current_] can be
// read from construction onwards.
ImageHistory::ImageHistory(std::size_t maxSteps) : maxSteps_(std::max<std::size_t>(maxSteps, 1))
{
    Reset(ImageState{});
}

void ImageHistory::Reset(const ImageState& state)
{
    states_.clear();
    states_.push_back({"", state});
    current_ = 0;
    saved_.reset();
}

bool ImageHistory::Record(std::string name, const ImageState& state)
{
    if (states_[current_].state == state)
        return false;
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    if (saved_ && *saved_ > current_)
        saved_.reset();  // the saved state was among the steps dropped
    states_.push_back({std::move(name), state});
    ++current_;
    // Example with a cap of 2: entries s0 s1 s2, the cursor at 2 and saved at 1; recording s3
    // makes three steps, so s0 goes, the cursor ends at 2 and saved becomes 0.
    if (StepCount() > maxSteps_) {
        states_.erase(states_.begin());
        --current_;
        if (saved_ && *saved_ == 0)
            saved_.reset();  // forgotten: no state in reach is the saved one
        else if (saved_)
            --*saved_;
    }
    return true;
}

std::string ImageHistory::UndoName() const
{
    return CanUndo() ? states_[current_].name : std::string();
}

std::string ImageHistory::RedoName() const
{
    return CanRedo() ? states_[current_ + 1].name : std::string();
}

std::optional<HistoryStep> ImageHistory::Undo()
{
    if (!CanUndo())
        return std::nullopt;
    // The name is that of the step that led to the current entry, and the state is the one before
    // it.
    HistoryStep step{states_[current_].name, states_[current_ - 1].state};
    --current_;
    return step;
}

std::optional<HistoryStep> ImageHistory::Redo()
{
    if (!CanRedo())
        return std::nullopt;
    ++current_;
    return HistoryStep{states_[current_].name, states_[current_].state};
}

namespace {

std::optional<std::string> Restore(ProgramData& all, const ImageHistory& history,
                                   std::optional<HistoryStep> step)
{
    if (!step)
        return std::nullopt;
    step->state.RestoreTo(all);
    // Read after the cursor has moved, so it compares the restored entry with the saved one.
    all.Modified = !history.IsAtSaved();
    return std::move(step->name);
}

}  // namespace

std::optional<std::string> UndoImage(ProgramData& all, ImageHistory& history)
{
    return Restore(all, history, history.Undo());
}

std::optional<std::string> RedoImage(ProgramData& all, ImageHistory& history)
{
    return Restore(all, history, history.Redo());
}

}  // namespace rk
