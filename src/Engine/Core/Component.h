#pragma once

#include "Engine/Core/Object.h"
#include "Engine/Core/RoutineHandle.h"

#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;
class Transform;
class Routine;
struct Collision;

/// Behaviour attached to a GameObject. The engine calls the life-cycle hooks:
/// Awake once, when the object is first active; OnEnable/OnDisable as it becomes active and
/// enabled or stops being so; Start before the first Update after it was enabled; Update,
/// LateUpdate and FixedUpdate while active and enabled; OnDestroy when it is destroyed (only
/// if Awake ran). The GameObject owns its components.
class Component : public Object
{
  public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _active; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    /// Runs a routine owned by this component: it advances until its first wait now, then in the
    /// frame loop, and stops when the component is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}

    /// False for components that need none of the per-frame calls (kept off the update lists).
    virtual bool WantsUpdates() const { return true; }

  private:
    friend class GameObject;
    friend class ComponentLists;
    friend class SceneManager;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _active = false;     // OnEnable has run without a matching OnDisable
    bool _destroying = false; // Destroy was called; removal at end of frame
    int _updateSlot = -1;     // index in the update list while active
    bool _startQueued = false;
};

} // namespace Engine

// Template members are defined with GameObject.
#include "Engine/Core/GameObject.h"
