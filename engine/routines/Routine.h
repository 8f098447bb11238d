#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;
struct RoutineState;

// What a suspended routine waits for before the scheduler resumes it.
struct WaitCondition {
    enum class Kind { None, Frame, Seconds, EndOfFrame, Until, Child };
    Kind kind = Kind::None;
    std::uint64_t frame = 0;  // the frame on which the wait began
    std::int64_t until = 0;   // game clock reading to reach, for Kind::Seconds
    std::function<bool()> predicate;
};

// A timed routine: a coroutine that runs over several frames. It belongs to a behaviour, which
// starts it with Behaviour::startRoutine; it runs at once up to its first wait.
//
//     Routine blink() {
//         light->setEnabled(false);
//         co_await WaitForSeconds{0.5f};
//         light->setEnabled(true);
//     }
//
// A routine may co_await another routine: the inner one starts at once and the outer one goes
// on when it ends.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;  // the routine awaiting this one, if any
        RoutineState* state = nullptr;   // shared by the whole chain, owned by the scheduler
        WaitCondition wait;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // On finishing, control passes back to the awaiting routine, if any.
        struct ResumeParent {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(
                std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };

        std::suspend_always initial_suspend() noexcept { return {}; }
        ResumeParent final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it at once, inside the awaiting one's chain.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Base of the waits: records the condition on the routine's promise and suspends.
struct WaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

// Resumes on the first frame whose game time has reached the wait's start plus seconds.
struct WaitForSeconds : WaitBase {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    void await_suspend(Routine::Handle routine) const;
};

// Resumes after the next frame's ticks.
struct WaitForFrame : WaitBase {
    void await_suspend(Routine::Handle routine) const;
};

// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame : WaitBase {
    void await_suspend(Routine::Handle routine) const;
};

// Resumes on the first later frame on which the predicate holds.
struct WaitUntil : WaitBase {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    void await_suspend(Routine::Handle routine) const;
};

}  // namespace engine
