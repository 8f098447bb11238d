/*
 * Runs the calls and listeners of an interface event, and converts the event's data-bound calls to
 * and from JSON. Reading resolves each entry's target and method by name through the load context
 * and the component registry, so invoking needs no lookup by name. The resolved calls reach the
 * event in one step, after the whole array has passed its checks.
 */
#include "engine/ui/UiEvent.h"

#include "engine/platform/Log.h"
#include "engine/reflect/JsonCodec.h"
#include "engine/scene/GameObject.h"

namespace engine {

void UiEvent::invoke() const {
    // Copies, so a call may change the listeners (a window closing itself) without harm.
    const std::vector<PersistentCall> calls = calls_;
    // A listener removed by an earlier call or listener still runs in this round, and one added
    // now waits for the next invoke.
    const std::vector<std::function<void()>> listeners = listeners_;
    for (const PersistentCall& call : calls) {
        // A call whose target no longer resolves is skipped and the rest still run. The method
        // pointer is used unchecked, so calls must carry a non-null method.
        if (Component* target = call.target.get()) {
            call.method->invoke(*target, call.argument);
        }
    }
    for (const auto& listener : listeners) {
        listener();
    }
}

namespace {

// Returns an empty string on success, otherwise a phrase that read() appends to "call N ". The
// call is assigned only after the last check.
std::string readCall(const Json& entry, PersistentCall& call, LoadContext& context) {
    if (!entry.is_object() || !entry.contains("target") || !entry["target"].is_string() ||
        !entry.contains("method") || !entry["method"].is_string()) {
        return "expects {\"target\": \"path#Type\", \"method\": \"name\"}";
    }
    // Unknown keys are refused so that a misspelt "argument" is reported instead of silently
    // dropped.
    for (const auto& [key, value] : entry.items()) {
        if (key != "target" && key != "method" && key != "argument") {
            return "has an unknown key \"" + key + "\"";
        }
    }
    std::string error;
    Component* target = findComponentRef(
        entry["target"].get<std::string>(), context, [](Component&) { return true; }, error);
    if (target == nullptr) {
        return error;
    }
    const ComponentType* type = ComponentRegistry::instance().typeOf(*target);
    const std::string methodName = entry["method"].get<std::string>();
    const MethodInfo* method = type != nullptr ? type->method(methodName) : nullptr;
    if (method == nullptr) {
        return "binds to \"" + methodName + "\", which " +
               (type != nullptr ? type->name() : "the target") + " does not have";
    }
    const bool hasArgument = entry.contains("argument");
    if (hasArgument && !entry["argument"].is_string()) {
        return "has an argument that is not a text";
    }
    // Both mismatches are errors: a method that takes a text needs one, and a method without a
    // parameter must not get one.
    if (method->takesString != hasArgument) {
        return "binds to \"" + methodName + "\" " +
               (method->takesString ? "without the text it takes" : "with a text it does not take");
    }
    call = {target, method, hasArgument ? entry["argument"].get<std::string>() : std::string{}};
    return {};
}

}  // namespace

std::string FieldCodec<UiEvent>::read(const Json& data, UiEvent& out, LoadContext& context) {
    if (!data.is_array()) {
        return "expects an array of calls";
    }
    // Calls are built aside, so an error in a later entry leaves the event's present calls
    // untouched. An empty array is valid and clears them.
    std::vector<PersistentCall> calls(data.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (std::string error = readCall(data[i], calls[i], context); !error.empty()) {
            // The index counts from 0, so a fault in the second entry reads "call 1 ...".
            return "call " + std::to_string(i) + " " + error;
        }
    }
    out.setPersistentCalls(std::move(calls));
    return {};
}

void FieldCodec<UiEvent>::write(const UiEvent& event, Json& out) {
    out = Json::array();
    for (const PersistentCall& call : event.persistentCalls()) {
        Json entry = Json::object();
        entry["target"] = call.target ? Json(componentRefText(*call.target)) : Json(nullptr);
        entry["method"] = call.method->name;
        // Written by the method's signature and not by whether the text is empty, because
        // readCall() demands the key whenever the method takes a string.
        if (call.method->takesString) {
            entry["argument"] = call.argument;
        }
        out.push_back(std::move(entry));
    }
}

}  // namespace engine
