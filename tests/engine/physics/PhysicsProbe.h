/*
 * Records the physics callbacks an object receives as text lines in one list shared by all probes,
 * so a test can compare the order of delivery across objects. The list outlives a single test and
 * has to be cleared before a new recording.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/scene/Behaviour.h"
#include "engine/time/Time.h"

namespace engine::testing {

// Writes one line per physics event it receives: "frame object hook other".
class PhysicsProbe : public Behaviour {
public:
    // Returned by reference, so tests can clear the list or erase lines from it.
    static std::vector<std::string>& lines() {
        static std::vector<std::string> all;
        return all;
    }

    std::vector<Collision> collisions;  // valid until the scene changes

    void onTriggerEnter(Collider& other) override { note("onTriggerEnter", other.name()); }
    void onTriggerStay(Collider& other) override { note("onTriggerStay", other.name()); }
    void onTriggerExit(Collider& other) override { note("onTriggerExit", other.name()); }
    void onCollisionEnter(const Collision& c) override {
        // Begins and ends go into the same list, so after an exit the last entry is the one
        // without contacts.
        collisions.push_back(c);
        note("onCollisionEnter", c.collider->name());
    }
    void onCollisionExit(const Collision& c) override {
        collisions.push_back(c);
        note("onCollisionExit", c.collider->name());
    }
    void onTriggerEnter2D(Collider2D& other) override { note("onTriggerEnter2D", other.name()); }
    void onTriggerExit2D(Collider2D& other) override { note("onTriggerExit2D", other.name()); }

private:
    void note(const std::string& hook, const std::string& other) {
        // A line reads, for example, "1 Zone onTriggerEnter Mover".
        lines().push_back(std::to_string(Time::frameCount()) + " " + name() + " " + hook + " " +
                          other);
    }
};

inline void registerPhysicsProbe() {
    ComponentRegistry::instance().add<PhysicsProbe>("PhysicsProbe");
}

}  // namespace engine::testing
