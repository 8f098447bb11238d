#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

// A call bound in scene data: a method of a component, by name, with an optional text argument.
struct PersistentCall {
    Ref<Component> target;
    const MethodInfo* method = nullptr;
    std::string argument;
};

// An interface event (a click, a press): the calls bound in data run first, in order, then the
// listeners added at run time, in the order they were added.
class UiEvent {
public:
    void invoke() const;
    void addListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    // Removes the run-time listeners; the calls bound in data stay.
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    const std::vector<PersistentCall>& persistentCalls() const { return calls_; }
    void setPersistentCalls(std::vector<PersistentCall> calls) { calls_ = std::move(calls); }

private:
    std::vector<PersistentCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

// In data: [{"target": "path#Type", "method": "name", "argument": "text"}]. The method must be
// one the target's type declares; this is checked when the file loads.
template <>
struct FieldCodec<UiEvent> {
    static std::string read(const Json& data, UiEvent& out, LoadContext& context);
    static void write(const UiEvent& event, Json& out);
};

}  // namespace engine
