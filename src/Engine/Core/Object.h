#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine
{

/// Identifies an object for weak references: a slot index plus the slot's generation when the
/// object took it. Index 0 is never used, so a default handle is null.
struct ObjectHandle
{
    uint32_t index = 0;
    uint32_t generation = 0;

    constexpr bool operator==(const ObjectHandle&) const = default;
};

/// Base of everything that lives in a scene (game objects and components).
class Object
{
  public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Unique for the life of the process; never reused.
    int InstanceId() const { return _instanceId; }
    ObjectHandle Handle() const { return _handle; }

    /// The live object behind a handle, or null once it has been destroyed.
    static Object* Resolve(ObjectHandle handle);
    static bool IsAlive(ObjectHandle handle) { return Resolve(handle) != nullptr; }
    /// Number of live objects (diagnostics and leak tests).
    static int LiveCount();

  private:
    std::string _name;
    int _instanceId = 0;
    ObjectHandle _handle{};
};

/// Weak handle to an engine object (or to an interface such an object implements). Reads as null
/// once the object is gone; keep one of these, never a raw pointer, across frames.
template <class T> class Ref
{
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* ptr) : _ptr(ptr)
    {
        if (ptr)
            _handle = AsObject(ptr)->Handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (_ptr && Object::IsAlive(_handle)) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectHandle Handle() const { return _handle; }
    void Reset() { *this = Ref(); }

    bool operator==(const Ref& o) const { return _handle == o._handle && Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

  private:
    static const Object* AsObject(const T* p)
    {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<const Object*>(p);
        else
            return &dynamic_cast<const Object&>(*p);
    }

    ObjectHandle _handle{};
    T* _ptr = nullptr;
};

} // namespace Engine
