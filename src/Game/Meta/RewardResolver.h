#pragma once

#include <vector>

namespace Game::Configs
{
class CharacterSkinInfo;
}

namespace Game::Meta
{

/// How an item was obtained; the number is the analytics source id.
enum class RewardSource
{
    Free = 0,
    Ads = 1,
    Money = 2,
};

enum class RewardType
{
    Ball = 0, ///< a weapon
};

struct RewardData
{
    RewardData(RewardType type, int id) : Type(type), Id(id) {}
    RewardType Type;
    int Id;
};

/// Picks the next weapon and outfit part to give away and records what the player now owns.
/// Everything it reads lives in the saves, the remote configuration and the catalogues.
class RewardResolver
{
  public:
    /// The weapon catalogue's reward order, cycled by the level rewards granted so far; without
    /// an order, a random weapon the player neither holds nor owns (any but the held one once
    /// everything is owned).
    static int NextWeaponId();
    /// The first outfit part of the remote order the player neither owns nor declined, or null.
    static const Configs::CharacterSkinInfo* NextCharacterSkinId();
    /// The remote outfit order; pieces that are not ids are skipped (and logged once per value).
    static std::vector<int> GetOrderCharacters();

    /// Record ownership, each with its analytics event; no check for an item already owned.
    static void SetWeaponOwned(int ballId, RewardSource source);
    static void SetCharacterOwned(const Configs::CharacterSkinInfo& skin, RewardSource source);
    static void SetHelicopterOwned(int skinId, RewardSource source);
};

} // namespace Game::Meta
