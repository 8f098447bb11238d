#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routines/Routine.h"
#include "engine/scene/Object.h"

namespace engine {

// Names a started routine so that it can be stopped; stays safe after the routine ends.
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const RoutineId&) const = default;
};

// One started routine chain (a routine and the routines it awaits).
struct RoutineState {
    RoutineId id;
    ObjectId owner;        // the behaviour that started it
    Routine::Handle root;  // owned: destroying it destroys the whole chain
    Routine::Handle leaf;  // the innermost routine, whose wait decides the resume
    bool running = false;
    bool stopped = false;
};

// Keeps the started routines and resumes them when their waits are over.
//
// Design: routines live in one list in the order they were started. A pass walks the entries that
// existed when it began (routines started during a pass wait for the next one); stopping only
// marks an entry, and the sweep after each pass destroys stopped and finished chains, so a routine
// may stop itself or others while running. Its frames are destroyed only while suspended.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait; returns an empty id if it already ended.
    RoutineId start(ObjectId owner, Routine routine);
    void stop(RoutineId id);
    void stopAllOf(ObjectId owner);

    // Resumes frame, seconds and predicate waits that are over.
    void resumeFrameWaits(std::uint64_t frame, std::int64_t clock);
    // Resumes end-of-frame waits begun before this pass.
    void resumeEndOfFrameWaits();
    // Drops every routine at once (the world is going away).
    void clear();

    std::size_t activeCount() const;

private:
    bool isDue(const WaitCondition& wait, std::uint64_t frame, std::int64_t clock) const;
    void resume(RoutineState& state);
    void sweep();

    std::vector<std::unique_ptr<RoutineState>> states_;
    std::uint64_t nextId_ = 1;
    std::size_t stoppedCount_ = 0;
};

}  // namespace engine
