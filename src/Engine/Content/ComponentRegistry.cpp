/*
 * Keeps one process-wide table of component types, found by name or by C++ type, and resolves
 * field lookups along the chain of base types. A base is stored as a name and looked up when
 * fields are requested, so a derived type may register before its base.
 */
#include "Engine/Content/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace Engine
{
namespace
{
struct ComponentTypes
{
    // Owns the types, while byType points into it; std::less<> lets a string_view be looked up
    // without building a string.
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName;
    std::map<std::type_index, const ComponentType*> byType;
    std::vector<std::string> duplicates;
};

// A function-local static: registrars in other translation units may run before this file's statics.
ComponentTypes& R()
{
    static ComponentTypes registry;
    return registry;
}
} // namespace

const ComponentField* ComponentType::FindField(std::string_view name) const
{
    // Own fields come first, so a derived field hides a base field of the same name.
    for (const auto& f : _fields)
        if (f->Name() == name)
            return f.get();
    // A type naming itself as its base would otherwise recurse forever.
    if (_baseName.empty() || _baseName == _name)
        return nullptr;
    const ComponentType* base = ComponentRegistry::Find(_baseName);
    return base ? base->FindField(name) : nullptr;
}

// A field name declared by both a type and its base is listed twice.
std::vector<std::string> ComponentType::FieldNames() const
{
    std::vector<std::string> names;
    for (const auto& f : _fields)
        names.push_back(f->Name());
    if (!_baseName.empty() && _baseName != _name)
        if (const ComponentType* base = ComponentRegistry::Find(_baseName))
            for (std::string& n : base->FieldNames())
                names.push_back(std::move(n));
    return names;
}

void ComponentRegistry::Register(std::unique_ptr<ComponentType> type)
{
    ComponentTypes& r = R();
    // Checked before either map is touched, so a rejected type leaves no pointer in byType when it
    // is destroyed on return.
    if (r.byName.contains(type->Name()))
    {
        r.duplicates.push_back(type->Name());
        return;
    }
    r.byType.emplace(type->Type(), type.get());
    // Copied first because the type that holds the name is moved from in the same emplace call.
    std::string name = type->Name();
    r.byName.emplace(std::move(name), std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name)
{
    ComponentTypes& r = R();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type)
{
    ComponentTypes& r = R();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, type] : R().byName)
        names.push_back(name);
    return names;
}

const std::vector<std::string>& ComponentRegistry::Duplicates()
{
    return R().duplicates;
}

} // namespace Engine
