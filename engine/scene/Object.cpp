/*
 * Keeps one table through which ids are turned back into objects. Construction takes a slot and
 * stamps it with a new serial, destruction empties the slot for reuse, and resolving succeeds only
 * while the id's serial matches the slot's.
 */
#include "engine/scene/Object.h"

#include <cassert>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

struct Slots {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default id resolves to null
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
    std::uint32_t lastSerial = 0;
};

Slots& slots() {
    static Slots instance;
    return instance;
}

}  // namespace

Object::Object() {
    Slots& s = slots();
    std::uint32_t index;
    if (!s.free.empty()) {
        index = s.free.back();
        s.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s.slots.size());
        s.slots.push_back(Slot{});
    }
    Slot& slot = s.slots[index];
    slot.object = this;
    // Skips 0 when the counter wraps: after 4294967295 comes 1, because 0 marks an empty slot.
    slot.generation = ++s.lastSerial == 0 ? ++s.lastSerial : s.lastSerial;
    id_ = {index, slot.generation};
    ++s.live;
}

Object::~Object() {
    Slots& s = slots();
    Slot& slot = s.slots[id_.index];
    assert(slot.object == this);
    slot.object = nullptr;
    slot.generation = 0;
    s.free.push_back(id_.index);
    --s.live;
}

Object* Object::resolve(ObjectId id) {
    const Slots& s = slots();
    // An old id can point past the end once the table has been dropped and begun again.
    if (id.index >= s.slots.size()) {
        return nullptr;
    }
    const Slot& slot = s.slots[id.index];
    // A default id matches slot 0 here, and that slot's object is null.
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return slots().live;
}

void Object::releaseFreeSlots() {
    Slots& s = slots();
    if (s.live == 0) {
        s.slots = {Slot{}};
        s.free.clear();
    }
}

}  // namespace engine
