#pragma once

#include "Engine/Math/Geometry.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Physics/RaycastHit.h"

#include <array>

namespace Game
{

namespace Shooters
{
class Shooter;
} // namespace Shooters

/// Turns a tap into a shot: checks the tap area, the kill cameras and the hostage tutorial, finds
/// the target with aim assist (an enemy or explosive close to the tap ray and in sight) or else the
/// hard geometry behind the tap, and hands that hit to the shooter. One per fight.
class ShootLogic
{
  public:
    static constexpr int ProbeCount = 16;
    /// World units; nothing farther is aimed at.
    static constexpr float MaxShootDistance = 40.0f;
    /// A tap at the sky aims this far beyond the camera's horizontal distance from the world axis.
    static constexpr float SkyDistanceMargin = 3.0f;

    /// `shootScreenRect`: the tap area's extents from the screen centre as fractions of the screen
    /// width, x to the left, y to the right, z downward, w upward. `shootScreenRadius`: the probe
    /// ring's radius as a tangent of the probe angle (an angular tolerance, not pixels).
    ShootLogic(Engine::Vector4 shootScreenRect, float shootScreenRadius);

    /// Shoots at what the tap at `position` (pixels from the bottom-left) aims at, unless the tap
    /// is refused. `shooter` may be null (nothing to shoot with).
    void ShootPositionWithShooter(Engine::Vector3 position, Shooters::Shooter* shooter);

    const std::array<Engine::Vector2, ProbeCount>& Offsets() const { return _offsets; }

  private:
    bool IsInShootArea(Engine::Vector3 position) const;
    /// True when a hostage tutorial took the tap.
    bool HostageTutorialTakesTap(const Engine::Ray& ray) const;
    /// The hard geometry behind the tap (or a point in the sky); its distance is the farthest any
    /// probe reaches, so aim assist may look beyond the edge the tap landed on.
    Engine::RaycastHit GetShootMaxPoint(const Engine::Ray& ray, Engine::Vector3 cameraPosition) const;
    /// An enemy or explosive in sight near the tap ray, up to `maxDistance`.
    bool CheckApproxShoot(const Engine::Ray& ray, float maxDistance, Engine::RaycastHit& target) const;
    Engine::Vector3 ProbeDirection(const Engine::Ray& ray, Engine::Vector3 right, int index) const;

    Engine::Vector4 _shootScreenRect{};
    std::array<Engine::Vector2, ProbeCount> _offsets{};
};

} // namespace Game
