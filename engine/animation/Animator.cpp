/*
 * Plays clips through a small state machine driven by named parameters. Other code sets
 * parameters; each update then takes at most one transition, moves the state's time on, fires the
 * clip events just passed, and finally applies the pose and the driven fields. Awake must run
 * first, since it sorts the events, binds the pose and enters the starting state; until a state is
 * entered, advancing does nothing. Events call into other components, which may switch the state
 * or destroy the animator, so a serial number and a weak reference are checked after them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/LoadContext.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Words for the warnings. The return after the switch covers a value outside the enumeration.
const char* typeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "";
}

// The rule works one way only: a request for a trigger does not accept a plain bool, and float and
// int never stand in for each other.
bool fits(AnimatorParameterType wanted, AnimatorParameterType actual) {
    // Bool reads and writes accept triggers too.
    return wanted == actual ||
           (wanted == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
}

}  // namespace

// Only the authored data is listed. The current state, its time and the pose are left out, as
// awake and the updates produce them.
void Animator::describe(TypeBuilder<Animator>& t) {
    ENGINE_FIELD(t, parameters_);
    ENGINE_FIELD(t, clips_);
    ENGINE_FIELD(t, states_);
    ENGINE_FIELD(t, transitions_);
    ENGINE_FIELD(t, defaultState_);
    ENGINE_FIELD(t, layerWeights_);
}

int Animator::parameterId(std::string_view name) {
    // FNV-1a: stable across runs and builds, so identifiers may be kept anywhere.
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits, so the
        // result does not depend on whether char is signed. The unsigned product wraps at 32 bits
        // by design.
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    // Ids may be negative, so a sign test cannot tell a missing one: the empty name hashes to
    // 2166136261, which becomes -2128831035.
    return static_cast<int>(hash);
}

void Animator::addParameter(AnimatorParameterType type, std::string name) {
    // An existing name is left alone, with its type and value, even when another type is asked
    // for. Adding can move the list's storage, so pointers to parameters must not be kept across
    // this call.
    if (findParameter(name) == nullptr) {
        AnimatorParameter added;
        added.name = std::move(name);
        added.type = type;
        parameters_.push_back(std::move(added));
    }
}

bool Animator::hasParameter(std::string_view name) const {
    return findParameter(name) != nullptr;
}

// Returns the first match, so of two parameters with one name the later is never reached by name.
const AnimatorParameter* Animator::findParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters_) {
        if (p.name == name) {
            return &p;
        }
    }
    return nullptr;
}

// The checked lookup behind the named accessors. A missing name or unsuitable type is warned about
// and gives null, on which setters change nothing and getters return zero or false.
const AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                             const char* what) const {
    const AnimatorParameter* found = findParameter(name);
    if (found == nullptr || !fits(type, found->type)) {
        warn(std::string(what) + ": no " + typeName(type) + " parameter \"" + std::string(name) +
             "\"");
        return nullptr;
    }
    return found;
}

// Casting const away is valid here because this overload runs on an animator that is not const.
AnimatorParameter* Animator::parameter(std::string_view name, AnimatorParameterType type,
                                       const char* what) {
    return const_cast<AnimatorParameter*>(std::as_const(*this).parameter(name, type, what));
}

// Hashes each name on the way, so an id saves the caller a string but not the search. A parameter
// of another type is passed over and reported as missing, even if its id matches.
AnimatorParameter* Animator::parameterById(int id, const char* what) {
    for (AnimatorParameter& p : parameters_) {
        if (parameterId(p.name) == id && p.type == AnimatorParameterType::Float) {
            return &p;
        }
    }
    warn(std::string(what) + ": no float parameter with id " + std::to_string(id));
    return nullptr;
}

void Animator::warn(const std::string& message) const {
    // With no game object attached the path is left empty, so a warning can be given at any time.
    Log::warning("Animator on \"" + (gameObject() != nullptr ? objectPath(*gameObject()) : "") +
                 "\": " + message);
}

void Animator::setFloat(std::string_view name, float value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, "setFloat")) {
        p->floatValue = value;
        // Forgets the speed of earlier damping, so that a damped call after this one starts from
        // rest at the new value.
        p->dampVelocity = 0.0f;
    }
}

void Animator::setFloat(std::string_view name, float target, float dampTime, float deltaTime) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, "setFloat")) {
        // Moves one step towards the target and keeps the speed in the parameter for the next
        // call, so it has to be called repeatedly to arrive. Infinity means no limit on the speed.
        p->floatValue = Mathf::smoothDamp(p->floatValue, target, p->dampVelocity, dampTime,
                                          std::numeric_limits<float>::infinity(), deltaTime);
    }
}

float Animator::getFloat(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Float, "getFloat");
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::setFloat(int id, float value) {
    if (AnimatorParameter* p = parameterById(id, "setFloat")) {
        p->floatValue = value;
        p->dampVelocity = 0.0f;
    }
}

void Animator::setFloat(int id, float target, float dampTime, float deltaTime) {
    if (AnimatorParameter* p = parameterById(id, "setFloat")) {
        p->floatValue = Mathf::smoothDamp(p->floatValue, target, p->dampVelocity, dampTime,
                                          std::numeric_limits<float>::infinity(), deltaTime);
    }
}

float Animator::getFloat(int id) const {
    // The lookup by id exists only in a non-const form; nothing is changed through the pointer.
    const AnimatorParameter* p = const_cast<Animator*>(this)->parameterById(id, "getFloat");
    return p != nullptr ? p->floatValue : 0.0f;
}

void Animator::setInteger(std::string_view name, int value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Int, "setInteger")) {
        p->intValue = value;
    }
}

int Animator::getInteger(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Int, "getInteger");
    return p != nullptr ? p->intValue : 0;
}

// Triggers are accepted as well: true arms one like setTrigger, and false disarms it.
void Animator::setBool(std::string_view name, bool value) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool, "setBool")) {
        p->boolValue = value;
    }
}

bool Animator::getBool(std::string_view name) const {
    const AnimatorParameter* p = parameter(name, AnimatorParameterType::Bool, "getBool");
    return p != nullptr && p->boolValue;
}

void Animator::setTrigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger, "setTrigger")) {
        // Stays set until a transition that names it is taken or someone clears it; it does not
        // lapse at the end of the frame.
        p->boolValue = true;
    }
}

void Animator::resetTrigger(std::string_view name) {
    if (AnimatorParameter* p = parameter(name, AnimatorParameterType::Trigger, "resetTrigger")) {
        p->boolValue = false;
    }
}

void Animator::setLayerWeight(int index, float weight) {
    if (index < 0 || index >= layerCount()) {
        warn("setLayerWeight: no layer " + std::to_string(index));
        return;
    }
    // Weights are held within 0 to 1, so 1.5 is stored as 1.
    layerWeights_[static_cast<std::size_t>(index)] = Mathf::clamp01(weight);
}

float Animator::getLayerWeight(int index) const {
    if (index < 0 || index >= layerCount()) {
        warn("getLayerWeight: no layer " + std::to_string(index));
        return 0.0f;
    }
    return layerWeights_[static_cast<std::size_t>(index)];
}

int Animator::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Expects -1 or a valid state index. A state may have no clip, and its empty name must not match a
// clip that is itself unnamed, so that gives null.
const AnimationClip* Animator::clipOf(int state) const {
    if (state < 0) {
        return nullptr;
    }
    const std::string& name = states_[static_cast<std::size_t>(state)].clip;
    for (const AnimationClip& clip : clips_) {
        if (!name.empty() && clip.name == name) {
            return &clip;
        }
    }
    return nullptr;
}

void Animator::play(std::string_view state) {
    const int index = findState(state);
    if (index < 0) {
        warn("play: no state \"" + std::string(state) + "\"");
        return;
    }
    // Playing the state that is already current restarts it from time zero.
    enterState(index);
}

const std::string& Animator::currentState() const {
    // A static empty string lets the function return a reference even when no state has been
    // entered.
    static const std::string none;
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : none;
}

void Animator::awake() {
    for (AnimationClip& clip : clips_) {
        // Events fire in list order, so they must be sorted by time. The stable sort keeps those
        // with equal times in the order of the data.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    checkData();
    pose_.bind(*gameObject(), clips_, [this](const std::string& message) { warn(message); });
    if (states_.empty()) {
        return;
    }
    // An empty or unknown default falls back to the first state; checkData has already warned
    // about an unknown one.
    const int start = defaultState_.empty() ? 0 : findState(defaultState_);
    enterState(start < 0 ? 0 : start);
}

// The names in the data are checked once, when the animator is created, so that a designer
// sees every broken link at once rather than when it is first reached.
void Animator::checkData() const {
    if (!defaultState_.empty() && findState(defaultState_) < 0) {
        warn("defaultState names no state \"" + defaultState_ + "\"");
    }
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].clip.empty() && clipOf(static_cast<int>(i)) == nullptr) {
            warn("state \"" + states_[i].name + "\" names no clip \"" + states_[i].clip + "\"");
        }
    }
    for (const AnimatorTransition& t : transitions_) {
        for (const std::string* name : {&t.from, &t.to}) {
            // An empty name is no broken link: in "from" it stands for any state.
            if (!name->empty() && findState(*name) < 0) {
                warn("a transition names no state \"" + *name + "\"");
            }
        }
        for (const AnimatorCondition& c : t.conditions) {
            if (findParameter(c.parameter) == nullptr) {
                warn("a transition names no parameter \"" + c.parameter + "\"");
            }
        }
    }
    for (const AnimationClip& clip : clips_) {
        for (const PropertyCurve& curve : clip.properties) {
            if (target(curve).first == nullptr) {
                warn("clip \"" + clip.name + "\" drives \"" + curve.field +
                     "\", which no component of the object has");
            }
        }
    }
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const AnimationClip& clip : clips_) {
        for (const AnimationEvent& event : clip.events) {
            bool received = false;
            for (const auto& component : gameObject()->components()) {
                const ComponentType* type = registry.typeOf(*component);
                // One component with the method is enough to count as received, though callEvent
                // calls every component that has it.
                received = received || (type != nullptr && type->method(event.method) != nullptr);
            }
            if (!received) {
                warn("clip \"" + clip.name + "\" calls \"" + event.method +
                     "\", which no component of the object has");
            }
        }
    }
}

void Animator::update() {
    advance(Time::deltaTime());
}

void Animator::advance(float deltaTime) {
    if (current_ < 0) {
        return;
    }
    // Comes before the time moves, so a state entered now already gets this frame's time, and the
    // start time read next is zero for it.
    takeTransition();
    const float before = stateTime_;
    // The time is not wrapped for looping clips; it keeps growing, and events and fields work out
    // the pass themselves. At speed 2, a frame of 0.02 adds 0.04.
    stateTime_ += deltaTime * states_[static_cast<std::size_t>(current_)].speed;
    const bool includeStart = justEntered_;
    // Cleared before the events run, because an event that calls play sets it again and the new
    // state needs it on its first step.
    justEntered_ = false;
    const Ref<Animator> self(this);
    const unsigned serial = stateSerial_;
    if (const AnimationClip* clip = clipOf(current_)) {
        fireEvents(*clip, before, stateTime_, includeStart);
    }
    // An event may have destroyed the animator, or changed its state (whose pose shows from the
    // next frame on).
    if (self && serial == stateSerial_) {
        pose_.apply(clips_, clipOf(current_), stateTime_, deltaTime);
        if (const AnimationClip* clip = clipOf(current_)) {
            driveProperties(*clip, stateTime_);
        }
    }
}

// Transitions are tried in data order and the first that holds wins, so the order is their
// priority.
void Animator::takeTransition() {
    for (const AnimatorTransition& t : transitions_) {
        const int to = findState(t.to);
        // A transition from any state skips its own target; otherwise it would re-enter that state
        // for as long as its conditions held. One that names its "from" state may lead back to
        // itself.
        const bool fromHere = t.from.empty() ? to != current_ : findState(t.from) == current_;
        if (to < 0 || !fromHere || !holds(t)) {
            continue;
        }
        // Only the transition taken uses up triggers; those of a rejected one stay set. The
        // pointer cannot be null, since a condition on an unknown parameter never holds.
        for (const AnimatorCondition& c : t.conditions) {
            AnimatorParameter* p = const_cast<AnimatorParameter*>(findParameter(c.parameter));
            if (p->type == AnimatorParameterType::Trigger) {
                p->boolValue = false;
            }
        }
        enterState(to);
        // Stopping here keeps it to one transition per step; the rest would be judged against the
        // new state.
        return;
    }
}

bool Animator::holds(const AnimatorTransition& transition) const {
    // Without a clip there is nothing to wait for, so the state counts as ended. A looping clip
    // counts as ended from its first full pass onwards, because the state's time does not wrap:
    // with length 1.5, at 1.5 and any time after.
    if (transition.atEnd) {
        const AnimationClip* clip = clipOf(current_);
        if (clip != nullptr && stateTime_ < clip->length) {
            return false;
        }
    }
    for (const AnimatorCondition& c : transition.conditions) {
        if (!holds(c)) {
            return false;
        }
    }
    // All conditions must hold, so an empty list holds at once.
    return true;
}

bool Animator::holds(const AnimatorCondition& condition) const {
    const AnimatorParameter* p = findParameter(condition.parameter);
    if (p == nullptr) {
        return false;
    }
    // Gives every type a number for the threshold modes; a set bool is 1, so "greater than 0.5"
    // works on it. Equality is exact, also for floats.
    const float value = p->type == AnimatorParameterType::Float ? p->floatValue
                        : p->type == AnimatorParameterType::Int ? static_cast<float>(p->intValue)
                                                                : (p->boolValue ? 1.0f : 0.0f);
    switch (condition.mode) {
        case AnimatorConditionMode::If:
            return p->boolValue;
        case AnimatorConditionMode::IfNot:
            return !p->boolValue;
        case AnimatorConditionMode::Greater:
            return value > condition.threshold;
        case AnimatorConditionMode::Less:
            return value < condition.threshold;
        case AnimatorConditionMode::Equals:
            return value == condition.threshold;
        case AnimatorConditionMode::NotEqual:
            return value != condition.threshold;
    }
    return false;
}

void Animator::enterState(int state) {
    // The first state has no earlier one to fade from.
    if (current_ >= 0) {
        pose_.startFade();
    }
    current_ = state;
    stateTime_ = 0.0f;
    justEntered_ = true;
    // Counts every entry, including re-entry into the same state, which comparing state indices
    // would miss.
    ++stateSerial_;
}

// Calls the events whose time lies in (from, to], or [from, to] on the state's first step. A
// looping clip repeats its events on every pass; a clip that does not loop reaches each once.
void Animator::fireEvents(const AnimationClip& clip, float from, float to, bool includeFrom) {
    const Ref<Animator> self(this);
    const unsigned serial = stateSerial_;
    // For a looping clip of length 2, a step from 1.5 to 4.5 covers passes 0 to 2, and an event at
    // 0.5 fires at 2.5 and 4.5. Leaving out the start keeps the event at 4.5 from firing again on
    // the next step.
    const long firstPass = clip.loop ? static_cast<long>(std::floor(from / clip.length)) : 0;
    const long lastPass = clip.loop ? static_cast<long>(std::floor(to / clip.length)) : 0;
    for (long pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEvent& event : clip.events) {
            const float at = static_cast<float>(pass) * clip.length + event.time;
            const bool passed = (at > from || (includeFrom && at == from)) && at <= to;
            if (!passed) {
                continue;
            }
            const AnimationEvent copy = event;  // the call may change this animator's data
            callEvent(copy);
            // The reference is tested first because the serial is a member and cannot be read once
            // the animator is gone. After a state change, the remaining events belong to a state
            // that has been left.
            if (!self || stateSerial_ != serial) {
                return;
            }
        }
    }
}

// Splits a name such as "Type.field" at the first dot and finds the first component of exactly
// that type. Both results are null if the type, the field or the component is missing.
std::pair<Component*, const FieldInfo*> Animator::target(const PropertyCurve& curve) const {
    const std::size_t dot = curve.field.find('.');
    const ComponentType* type =
        ComponentRegistry::instance().find(std::string_view(curve.field).substr(0, dot));
    // Without a dot, npos + 1 wraps to 0, so the whole name is looked up as the field too instead
    // of running out of range.
    const FieldInfo* field = type != nullptr ? type->field(curve.field.substr(dot + 1)) : nullptr;
    if (field == nullptr) {
        return {nullptr, nullptr};
    }
    for (const auto& component : gameObject()->components()) {
        if (ComponentRegistry::instance().typeOf(*component) == type) {
            return {component.get(), field};
        }
    }
    return {nullptr, nullptr};
}

// Sets each driven field to its curve's value at this time of the clip.
void Animator::driveProperties(const AnimationClip& clip, float time) {
    // Wraps the ever-growing time into one pass: 5 in a clip of length 2 gives 1, and exactly 4
    // gives 0.
    const float at = clip.loop ? std::fmod(time, clip.length) : time;
    for (const PropertyCurve& curve : clip.properties) {
        // Looked up afresh each time, so components added or removed since the last frame are
        // taken into account.
        const auto [component, field] = target(curve);
        if (component != nullptr) {
            // The number goes in as a Json value through the field's own reader, so no code for
            // single field types is needed here.
            field->read(*component, Json(curve.sample(at)), outsideScenes());
        }
    }
}

void Animator::callEvent(const AnimationEvent& event) {
    const ComponentRegistry& registry = ComponentRegistry::instance();
    // Receivers are gathered before any is called, since a called method may add or remove
    // components and upset a loop over them.
    std::vector<std::pair<Ref<Component>, const MethodInfo*>> receivers;
    for (const auto& component : gameObject()->components()) {
        const ComponentType* type = registry.typeOf(*component);
        if (const MethodInfo* method = type != nullptr ? type->method(event.method) : nullptr) {
            receivers.emplace_back(component.get(), method);
        }
    }
    for (const auto& [receiver, method] : receivers) {
        // Null if an earlier call destroyed this receiver. The loop uses only locals and the event
        // it was given, which fireEvents copied, so it can finish even if the animator itself is
        // gone.
        if (Component* target = receiver.get()) {
            method->invoke(*target, event.argument);
        }
    }
}

}  // namespace engine
