/*
 * Owns each started chain from its first run to its destruction. A chain runs until its leaf
 * records a new wait; later passes compare that wait with the frame and clock and resume those
 * that are due. Stopping just sets a flag, and frames are freed by the sweep that closes a pass,
 * or by clear.
 */
#include "engine/routines/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineId RoutineScheduler::start(ObjectId owner, Routine routine) {
    Routine::Handle root = routine.release();
    if (!root) {
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = RoutineId{nextId_++};
    state->owner = owner;
    state->root = root;
    state->leaf = root;
    root.promise().state = state.get();
    // The state lives on the heap, so this reference holds even if the routine starts others and
    // the list reallocates while it runs.
    RoutineState& started = *state;
    states_.push_back(std::move(state));
    resume(started);
    // A routine that ended at once stays listed until the next sweep, but its caller gets an empty
    // id.
    return started.root.done() ? RoutineId{} : started.id;
}

void RoutineScheduler::stop(RoutineId id) {
    for (auto& state : states_) {
        // Counting an entry only on its first stop keeps the count right when stop is called
        // twice.
        if (state->id == id && !state->stopped) {
            state->stopped = true;
            ++stoppedCount_;
        }
    }
}

void RoutineScheduler::stopAllOf(ObjectId owner) {
    for (auto& state : states_) {
        if (state->owner == owner && !state->stopped) {
            state->stopped = true;
            ++stoppedCount_;
        }
    }
}

bool RoutineScheduler::isDue(const WaitCondition& wait, std::uint64_t frame,
                             std::int64_t clock) const {
    switch (wait.kind) {
        case WaitCondition::Kind::Frame:
            return frame > wait.frame;
        case WaitCondition::Kind::Seconds:
            // A wait of zero seconds begun in frame 10 is still not due before frame 11.
            return frame > wait.frame && clock >= wait.until;
        case WaitCondition::Kind::Until:
            return frame > wait.frame && wait.predicate && wait.predicate();
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::EndOfFrame:
        case WaitCondition::Kind::Child:
            return false;
    }
    return false;
}

void RoutineScheduler::resumeFrameWaits(std::uint64_t frame, std::int64_t clock) {
    // Starting a routine only appends, so the indexes below this count stay valid during the pass.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        // The stopped test comes first, so a stopped routine's predicate is no longer called.
        if (!state.stopped && !state.root.done() &&
            isDue(state.leaf.promise().wait, frame, clock)) {
            resume(state);
        }
    }
    sweep();
}

void RoutineScheduler::resumeEndOfFrameWaits() {
    const std::size_t count = states_.size();
    const std::uint64_t frame = Time::frameCount();
    // Each entry is visited once, so a routine that waits for the end of the frame again is left
    // to the next pass.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& state = *states_[i];
        if (state.stopped || state.root.done()) {
            continue;
        }
        const WaitCondition& wait = state.leaf.promise().wait;
        // A wait begun in an earlier frame's end-of-frame pass is due too.
        if (wait.kind == WaitCondition::Kind::EndOfFrame && wait.frame <= frame) {
            resume(state);
        }
    }
    sweep();
}

void RoutineScheduler::resume(RoutineState& state) {
    // Clears the old wait first, so that it cannot come due again while the routine runs.
    state.leaf.promise().wait.kind = WaitCondition::Kind::None;
    state.running = true;
    state.leaf.resume();
    state.running = false;
}

void RoutineScheduler::sweep() {
    const bool anyDone =
        std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->root.done(); });
    if (stoppedCount_ == 0 && !anyDone) {
        return;
    }
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) {
        // A running chain is kept even when stopped, since destroying a coroutine that is not
        // suspended is undefined; a later sweep takes it.
        if (s->running || !(s->stopped || s->root.done())) {
            return false;
        }
        s->root.destroy();
        return true;
    });
    // Counted afresh because stopped chains that were still running remain in the list.
    stoppedCount_ = static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(), [](const auto& s) { return s->stopped; }));
}

// Call this only while no routine is running: the frames are destroyed without a look at the
// running flag.
void RoutineScheduler::clear() {
    for (auto& state : states_) {
        state->root.destroy();
    }
    states_.clear();
    stoppedCount_ = 0;
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(states_.begin(), states_.end(),
                      [](const auto& s) { return !s->stopped && !s->root.done(); }));
}

}  // namespace engine
