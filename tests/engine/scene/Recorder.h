/*
 * Writes the engine's calls into a behaviour as lines of text, so that a test can compare a whole
 * run with a list of expected lines. Every hook passes through one formatting method into a list
 * shared by all recorders, which is what gives the order across objects. A derived recorder also
 * runs a test's own action from inside a chosen hook, after that hook's line is written. The list
 * outlives worlds, so a test clears it before the part it wants to judge.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"

namespace engine::testing {

// A behaviour that writes one line per hook it receives: "frame object hook". Tests compare the
// lines with a table of the expected order.
class Recorder : public Behaviour {
public:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }

    std::string label;
    bool waitsEachFrame = false;

    // These names are what scene data uses: a template can set "label" on a recorder, for example.
    static void describe(TypeBuilder<Recorder>& t) {
        t.field("label", &Recorder::label).field("waitsEachFrame", &Recorder::waitsEachFrame);
        t.method("poke", &Recorder::poke).method("say", &Recorder::say);
    }

    void poke() { note("poke"); }
    void say(const std::string& text) { note("say " + text); }

    // The label, when set, replaces the object's name, which tells apart two recorders on one
    // object. In frame 1 a recorder labelled "copy" on object "Copy" writes "1 copy awake".
    void note(const std::string& hook) {
        lines().push_back(std::to_string(Time::frameCount()) + " " +
                          (label.empty() ? name() : label) + " " + hook);
    }

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void start() override {
        note("start");
        if (waitsEachFrame) {
            startRoutine(everyFrame());
        }
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void onTriggerEnter(Collider& other) override {
        note("onTriggerEnter " + other.gameObject()->name());
    }
    void onTriggerStay(Collider& other) override {
        note("onTriggerStay " + other.gameObject()->name());
    }
    void onTriggerExit(Collider& other) override {
        note("onTriggerExit " + other.gameObject()->name());
    }

private:
    // The first wait comes before the first line, so a routine started in frame 1 writes "routine"
    // and then "endOfFrame" from frame 2 on. The loop has no exit of its own.
    Routine everyFrame() {
        for (;;) {
            co_await WaitForFrame{};
            note("routine");
            co_await WaitForEndOfFrame{};
            note("endOfFrame");
        }
    }
};

// A recorder that runs an action the first time it reaches one of its hooks.
class HookAction : public Recorder {
public:
    std::string actsIn;  // "start", "fixedUpdate", "update" or "onDestroy"
    std::function<void()> action;

protected:
    // The base call comes first in each override, so the hook's own line precedes any lines the
    // action causes.
    void start() override {
        Recorder::start();
        actIn("start");
    }
    void fixedUpdate() override {
        Recorder::fixedUpdate();
        actIn("fixedUpdate");
    }
    void update() override {
        Recorder::update();
        actIn("update");
    }
    void onDestroy() override {
        Recorder::onDestroy();
        actIn("onDestroy");
    }

private:
    void actIn(const std::string& hook) {
        if (hook == actsIn && action) {
            // The action is emptied before it is called, so a second physics tick in the same
            // frame, or a hook reached again from within the action, does not repeat it.
            std::exchange(action, nullptr)();
        }
    }
};

// Only Recorder gets a name for scene data; tests add HookAction directly by type.
inline void registerRecorder() {
    ComponentRegistry::instance().add<Recorder>("Recorder");
}

}  // namespace engine::testing
