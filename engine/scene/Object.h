#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Identifies a scene object or component across frames. The generation is a serial number given
// to each object as it is made, unique and rising in creation order: an old id never resolves to
// whatever reuses its slot, and ordering ids by generation orders objects by creation.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object

    bool operator==(const ObjectId&) const = default;
};

// Base of everything a scene holds (objects and components): registers itself so that handles
// can be checked after a destroy.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // Resolves an id to the live object it names, or nullptr once that object is gone.
    static Object* resolve(ObjectId id);
    static std::size_t liveCount();
    // Drops the slot table once nothing lives; ids keep rising, so an old id never resolves.
    static void releaseFreeSlots();

private:
    ObjectId id_;
};

// A checked, non-owning handle: reads as null once the object it names is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object != nullptr ? object->id() : ObjectId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* other) const { return get() == other; }
    ObjectId id() const { return id_; }

private:
    ObjectId id_;
};

}  // namespace engine
