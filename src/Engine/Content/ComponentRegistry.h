#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Content/ContentMacros.h"
#include "Engine/Content/FieldCodec.h"
#include "Engine/Core/Component.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Engine
{

/// One content-settable field of a component type.
class ComponentField
{
  public:
    explicit ComponentField(std::string name) : _name(std::move(name)) {}
    virtual ~ComponentField() = default;
    /// The JSON key: the member's name as written in C++.
    const std::string& Name() const { return _name; }
    /// Reads `value` into the field of `target` (which is of the owning type). Throws FieldError.
    virtual void Read(Component& target, const Json& value) const = 0;

  private:
    std::string _name;
};

/// A registered component type: name, factory and fields.
class ComponentType
{
  public:
    ComponentType(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}

    /// "Enemy" (the class name without namespaces).
    const std::string& Name() const { return _name; }
    std::type_index Type() const { return _type; }
    /// Abstract types can be named as a base (SPIRE_COMPONENT_EXTENDS) but not created.
    bool CanCreate() const { return _factory != nullptr; }
    std::unique_ptr<Component> Create() const { return _factory ? _factory() : nullptr; }
    /// Own fields first, then the base type's.
    const ComponentField* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    /// Registered base type name, or empty.
    const std::string& BaseName() const { return _baseName; }

  private:
    template <class C> friend class ComponentTypeBuilder;

    std::string _name;
    std::type_index _type;
    std::string _baseName;
    std::unique_ptr<Component> (*_factory)() = nullptr;
    std::vector<std::unique_ptr<ComponentField>> _fields;
};

/// Component types by name, filled by SPIRE_COMPONENT registrars during static initialisation.
class ComponentRegistry
{
  public:
    /// Keeps the first registration of a name; a later one with the same name is ignored and
    /// listed by Duplicates().
    static void Register(std::unique_ptr<ComponentType> type);
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    /// Sorted.
    static std::vector<std::string> Names();
    static const std::vector<std::string>& Duplicates();
};

template <class C, class M> class MemberField final : public ComponentField
{
  public:
    MemberField(std::string name, M C::*member) : ComponentField(std::move(name)), _member(member) {}
    void Read(Component& target, const Json& value) const override
    {
        FieldCodec<M>::Read(value, static_cast<C&>(target).*_member);
    }

  private:
    M C::*_member = nullptr;
};

/// Collects a component type's description; used by the registration macros.
template <class C> class ComponentTypeBuilder
{
  public:
    static_assert(std::is_base_of_v<Component, C>, "registered components derive from Engine::Component");

    template <class Owner, class M> void Field(const char* name, M Owner::*member)
    {
        static_assert(std::is_base_of_v<Owner, C>, "the field belongs to another class");
        _type->_fields.push_back(std::make_unique<MemberField<Owner, M>>(name, member));
    }

    /// Registers C under the unqualified part of `qualifiedName`, optionally naming a registered base
    /// type whose fields it inherits.
    static void Register(const char* qualifiedName, const char* baseName)
    {
        ComponentTypeBuilder builder(qualifiedName, baseName);
        C::SpireDescribe(builder);
        ComponentRegistry::Register(std::move(builder._type));
    }

  private:
    ComponentTypeBuilder(const char* qualifiedName, const char* baseName)
        : _type(std::make_unique<ComponentType>(Unqualified(qualifiedName), std::type_index(typeid(C))))
    {
        if (baseName)
            _type->_baseName = Unqualified(baseName);
        if constexpr (!std::is_abstract_v<C> && std::is_default_constructible_v<C>)
            _type->_factory = [] { return std::unique_ptr<Component>(new C()); };
    }
    static std::string Unqualified(std::string_view name)
    {
        size_t colon = name.rfind("::");
        return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
    }

    std::unique_ptr<ComponentType> _type;
};

template <class C> struct ComponentRegistrar
{
    ComponentRegistrar(const char* qualifiedName, const char* baseName)
    {
        ComponentTypeBuilder<C>::Register(qualifiedName, baseName);
    }
};

} // namespace Engine

#define SPIRE_DETAIL_COMPONENT_FIELD(Type, field) builder.Field(#field, &Type::field);

/// In the component's .cpp, at the namespace scope where the class is visible:
///   SPIRE_COMPONENT(Enemy, _attentionPercent, _weaponParent)
/// registers "Enemy" with a factory and each listed field (JSON key = the member's name). The class
/// body holds SPIRE_COMPONENT_BODY(Enemy).
#define SPIRE_COMPONENT(Type, ...) SPIRE_DETAIL_COMPONENT(Type, nullptr, __VA_ARGS__)

/// As SPIRE_COMPONENT, for a type deriving from another registered component type whose fields it
/// takes too: SPIRE_COMPONENT_EXTENDS(PlayerShooter, Shooter, _aimAssist).
#define SPIRE_COMPONENT_EXTENDS(Type, Base, ...) SPIRE_DETAIL_COMPONENT(Type, #Base, __VA_ARGS__)

#define SPIRE_DETAIL_COMPONENT(Type, baseName, ...)                                                                    \
    void Type::SpireDescribe(::Engine::ComponentTypeBuilder<Type>& builder)                                            \
    {                                                                                                                  \
        SPIRE_FOR_EACH_ARG(SPIRE_DETAIL_COMPONENT_FIELD, Type, __VA_ARGS__)                                            \
        (void)builder;                                                                                                 \
    }                                                                                                                  \
    static const ::Engine::ComponentRegistrar<Type> SPIRE_DETAIL_UNIQUE(spireComponentRegistrar)(#Type, baseName);
