#pragma once

#include <cstddef>
#include <cstdint>

namespace dovrask {

/// A slot in the table of living things, and the generation of the one that is meant.
struct Handle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
};

/// The base of whatever a `Ref` can point to.
class Referable {
public:
    Referable(const Referable&) = delete;
    Referable& operator=(const Referable&) = delete;

    Handle GetHandle() const { return handle; }
    static bool IsAlive(Handle handle) { return generations[handle.slot] == handle.generation; }

protected:
    Referable();
    ~Referable() { Expire(); }

    /// From now on every reference to this reads as empty.
    void Expire();

private:
    static std::uint32_t* generations;  // by slot; slot 0 never matches, and serves the empty reference
    Handle handle;
};

/// A reference that reads as empty once its target is destroyed. Whatever outlives a call holds one of these; within
/// a call a plain pointer will do, since destruction waits for the end of the frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target(target), handle(target ? target->GetHandle() : Handle{}) {}
    Ref(T& target) : Ref(&target) {}

    T* Get() const { return Referable::IsAlive(handle) ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    operator T*() const { return Get(); }

private:
    T* target = nullptr;
    Handle handle;
};

}  // namespace dovrask
