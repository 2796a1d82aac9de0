/*
 * Checks where a shot puts a dynamite charge relative to the wall it hits, and when a shot is
 * refused. The tests call Shoot with a hand-built RaycastHit. The shooter takes its prefab and
 * permission from whatever IDynamitePlacement is current, and the fake screen records the objects
 * handed back to it. A listener on ShotPerformed counts completed shots, so a refused shot shows
 * up as an unchanged counter.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/RaycastHit.h"
#include "Game/Shooters/IDynamitePlacement.h"
#include "Game/Shooters/PlaceDynamiteShooter.h"
#include "Support/HeadlessGame.h"

#include <gtest/gtest.h>
#include <vector>

using Engine::GameObject;
using Engine::Prefab;
using Engine::RaycastHit;
using Engine::Resources;
using Engine::Scene;
using Engine::SceneManager;
using Engine::Transform;
using Engine::Vector3;
using Game::Shooters::IDynamitePlacement;
using Game::Shooters::PlaceDynamiteShooter;

namespace
{

/// Stands in for the place-dynamite screen: allows `left` more charges and keeps what it gets.
class FakePlacement final : public IDynamitePlacement
{
  public:
    bool CanPlaceBomb() const override { return left > 0; }
    std::shared_ptr<const Prefab> DynamitePrefab() const override { return prefab; }
    void BombPlaced(GameObject& dynamite) override
    {
        --left;
        placed.push_back(&dynamite);
    }

    int left = 2;
    // Loaded while the fake is being constructed, so in the fixture it must be declared after the
    // game.
    std::shared_ptr<const Prefab> prefab = Resources::Load<Prefab>("Prefabs/Bombs/Skins/ClassicBomb");
    std::vector<GameObject*> placed;
};

class PlaceDynamiteTest : public ::testing::Test
{
  protected:
    PlaceDynamiteTest()
    {
        SceneManager::RegisterScene("Empty", [](Scene&, const std::string&) {});
        SceneManager::LoadSceneNow("Empty");
        shooter.ShotPerformed.AddListener([this] { ++performed; });
    }
    // Runs before the members are destroyed, so the static pointer is cleared while the placement
    // it refers to still exists.
    ~PlaceDynamiteTest() override { IDynamitePlacement::SetCurrent(nullptr); }

    static RaycastHit Hit(Vector3 point, Vector3 normal)
    {
        RaycastHit hit;
        hit.point = point;
        hit.normal = normal;
        return hit;
    }

    Testing::HeadlessGame game;
    PlaceDynamiteShooter shooter;
    FakePlacement placement;
    int performed = 0;
};

TEST_F(PlaceDynamiteTest, AChargeGoesOutFromTheWallHalfAUnitLowerAndToTheSide)
{
    IDynamitePlacement::SetCurrent(&placement);
    struct Case
    {
        Vector3 normal;
        Vector3 side; // normal x up
    };
    // For the first wall, (0,0,-1) x (0,1,0) gives the side (1,0,0).
    const Case walls[] = {{{0, 0, -1}, {1, 0, 0}}, {{1, 0, 0}, {0, 0, 1}}};
    const Vector3 point{2, 3, 5};
    for (const Case& wall : walls)
    {
        shooter.Shoot(Hit(point, wall.normal));
        ASSERT_FALSE(placement.placed.empty());
        const Transform& charge = placement.placed.back()->GetTransform();
        // With the hit at (2,3,5), the first wall expects (1.5, 2.5, 4.9) and the second (2.1,
        // 2.5, 4.5).
        const Vector3 expected = point + wall.normal * 0.1f + Vector3{0, -0.5f, 0} - wall.side * 0.5f;
        EXPECT_NEAR((charge.Position() - expected).Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR((charge.Forward() - wall.normal).Magnitude(), 0.0f, 1e-5f) << "faces out of the wall";
    }
    // Both shots fit the fake's budget of two; a third wall would need a larger `left`.
    EXPECT_EQ(performed, 2);
}

TEST_F(PlaceDynamiteTest, NothingIsPlacedWithoutAScreenOrOnceItAllowsNoMore)
{
    shooter.Shoot(Hit({0, 0, 0}, {0, 0, -1}));
    EXPECT_EQ(performed, 0) << "no screen";

    IDynamitePlacement::SetCurrent(&placement);
    placement.left = 0;
    shooter.Shoot(Hit({0, 0, 0}, {0, 0, -1}));
    EXPECT_TRUE(placement.placed.empty());
    EXPECT_EQ(performed, 0);
}

} // namespace
