/*
 * Passes control along a chain of routines and notes on each promise what its routine waits for.
 * Awaiting a routine makes it the chain's leaf and starts it; when it ends, the leaf moves back to
 * its parent, which runs on. The scheduler looks only at the leaf's wait.
 */
#include "engine/routines/Routine.h"

#include <exception>
#include <string>

#include "engine/platform/Log.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

void record(Routine::Handle routine, WaitCondition::Kind kind) {
    WaitCondition& wait = routine.promise().wait;
    wait.kind = kind;
    wait.frame = Time::frameCount();
    // Drops the last WaitUntil's function and its captures, so a new predicate must be set after
    // this call.
    wait.predicate = nullptr;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::ResumeParent::await_suspend(
    std::coroutine_handle<promise_type> self) noexcept {
    promise_type& promise = self.promise();
    if (!promise.parent) {
        // A root has no one to go on to, so control returns to the code that resumed the chain.
        return std::noop_coroutine();
    }
    auto parent = Routine::Handle::from_address(promise.parent.address());
    // The leaf moves before the parent runs, because the parent's next wait is recorded on its own
    // promise.
    if (promise.state != nullptr) {
        promise.state->leaf = parent;
    }
    return parent;
}

// The exception ends here: the routine then finishes as usual, and a parent goes on as if it had
// succeeded.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A timed routine failed: ") + e.what());
    } catch (...) {
        Log::error("A timed routine failed with an unknown error");
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
    promise_type& child = handle_.promise();
    child.parent = awaiting;
    child.state = awaiting.promise().state;
    if (child.state != nullptr) {
        child.state->leaf = handle_;
    }
    record(awaiting, WaitCondition::Kind::Child);
    return handle_;
}

void WaitForSeconds::await_suspend(Routine::Handle routine) const {
    record(routine, WaitCondition::Kind::Seconds);
    routine.promise().wait.until = Time::clockAfter(seconds);
}

void WaitForFrame::await_suspend(Routine::Handle routine) const {
    record(routine, WaitCondition::Kind::Frame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle routine) const {
    record(routine, WaitCondition::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle routine) const {
    record(routine, WaitCondition::Kind::Until);
    routine.promise().wait.predicate = predicate;
}

}  // namespace engine
