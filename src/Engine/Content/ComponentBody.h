#pragma once

// Light header for component class bodies: no JSON here. The matching SPIRE_COMPONENT(...) line
// goes in the component's .cpp and needs "Engine/Content/ComponentRegistry.h".

namespace Engine
{
template <class C> class ComponentTypeBuilder;
} // namespace Engine

/// Put inside the body of a component class registered with SPIRE_COMPONENT. It declares the
/// static function that SPIRE_COMPONENT defines (which lists the fields, private ones included)
/// and lets the registry call it. It leaves the current access level unchanged.
#define SPIRE_COMPONENT_BODY(Type)                                                                                     \
    friend class ::Engine::ComponentTypeBuilder<Type>;                                                                 \
    static void SpireDescribe(::Engine::ComponentTypeBuilder<Type>& builder);
