#pragma once

// Load-time checks shared by the catalogue assets. The lookups cope with odd content (a missing
// default yields none, a repeated id finds the first entry), but shipped content like that is an
// authoring slip, so loading a catalogue file reports it with the field's path. Catalogues built
// in code skip these checks.

#include "Engine/Content/FieldCodec.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Game::Configs::CatalogueChecks
{

/// "_skinInfos[3]._icon".
std::string EntryField(std::string_view array, size_t index, std::string_view field);

/// Fails at `field` unless `name` is empty (no icon) or a sprite of the UI atlas.
void CheckSprite(const std::string& field, const std::string& name);

/// Fails at `field` when `name` is empty: the item would show as a blank cell of its grid.
void CheckIconGiven(const std::string& field, const std::string& name);

/// Fails at `field` unless `value` lies in [0, count).
void CheckEnum(const std::string& field, int value, int count, std::string_view what);

/// Fails at "<array>[i]._id" for the first entry whose id an earlier entry already has.
template <class Entry> void CheckUniqueIds(std::string_view array, std::span<const Entry> entries)
{
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (entries[j].Id() == entries[i].Id())
                throw Engine::FieldError(EntryField(array, i, "_id"), "id " + std::to_string(entries[i].Id()) +
                                                                          " is already used by " + std::string(array) +
                                                                          "[" + std::to_string(j) + "]");
}

/// Reads the record, then runs its Validate() (which throws FieldError).
template <class T> std::shared_ptr<const T> LoadValidated(const Engine::AssetSource& source)
{
    auto asset = std::make_shared<T>();
    Engine::FieldCodec<T>::Read(source.json, *asset);
    asset->Validate();
    return asset;
}

} // namespace Game::Configs::CatalogueChecks

/// Makes Resources::Load<Type> (and so the content validator) run Type::Validate() after reading.
/// Use at global scope right after the type, so every loader of it sees the specialisation.
#define SPIRE_VALIDATED_ASSET_LOADER(Type)                                                                             \
    template <> struct Engine::AssetLoader<Type>                                                                       \
    {                                                                                                                  \
        static std::shared_ptr<const Type> Load(const ::Engine::AssetSource& source)                                   \
        {                                                                                                              \
            return ::Game::Configs::CatalogueChecks::LoadValidated<Type>(source);                                      \
        }                                                                                                              \
    };
