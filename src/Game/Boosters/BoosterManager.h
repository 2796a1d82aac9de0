#pragma once

#include "Game/Boosters/BoosterType.h"

#include <memory>
#include <vector>

namespace Game::Boosters
{

struct BoosterDescription;

/// Decides which booster the start tap offers and grants or takes back boosters. The
/// descriptions are loaded once per run, at the first manager.
class BoosterManager
{
  public:
    BoosterManager();

    static const std::vector<std::shared_ptr<const BoosterDescription>>& Descriptions();
    /// The first loaded description of that type, or null.
    static const BoosterDescription* GetDescription(BoosterType type);

    /// The booster to offer before the level about to be played, or null. Asking may postpone a
    /// weapon trial by a level (when a gun was bought just before); asking again gives the same.
    const BoosterDescription* CurrentBoosterOffer() const;
    void AddBooster(BoosterType type);
    void RemoveBooster(BoosterType type);
    static int GetBoosterUnlockLevel(BoosterType type);

    /// Whether the level about to be played lends a trial weapon.
    static bool IsWeaponTrialLevel(int level);

  private:
    static void LoadDescriptions();
    static inline std::vector<std::shared_ptr<const BoosterDescription>> _descriptions;
    static inline bool _loaded = false;
};

} // namespace Game::Boosters
