/*
 * Checks how picking an item on the customize screen reaches the saves and the live player, and
 * how saved ids that the catalogues lack are replaced by defaults. The fixture publishes the
 * weapon and character catalogues in GlobalSettings, which the adapters and the GetCurrent
 * functions use to turn an id stored in Var into an item. A player is dressed from the saves when
 * it is spawned, so a test that expects saved items on it must store them before calling
 * MakePlayer. Selecting through an adapter afterwards changes both the saves and the objects
 * already in the scene.
 */
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Prefs/Prefs.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Game/Configs/CharacterCustomizationConfig.h"
#include "Game/Configs/HelicopterCustomizationConfig.h"
#include "Game/Configs/WeaponCustomizationConfig.h"
#include "Game/Customization/SkinInfoCustomizeAdapters.h"
#include "Game/Player.h"
#include "Game/WeaponHolder.h"
#include "GlobalSettings.h"
#include "SceneLinks.h"
#include "Support/HeadlessGame.h"
#include "Var.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Game::Configs;
using namespace Game::Configs::CustomizeScreenAdapters;

namespace
{

// True only if the id is listed exactly once: a default granted twice fails just like one never
// granted. No saved list counts as not owned.
bool Owns(const std::optional<std::vector<int>>& owned, int id)
{
    return owned && std::count(owned->begin(), owned->end(), id) == 1;
}

// Gives the number itself so that a failed check shows how often the id is listed. A missing list
// counts as 0.
int CountOf(const std::optional<std::vector<int>>& owned, int id)
{
    return owned ? static_cast<int>(std::count(owned->begin(), owned->end(), id)) : 0;
}

/// The shipped catalogues and the shipped helicopter with the player (and the gun holder) in it.
class CustomizeAdapters : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        Engine::SceneManager::RegisterScene("Empty", [](Engine::Scene&, const std::string&) {});
        Engine::SceneManager::LoadSceneNow("Empty");
        GlobalSettings::SetWeaponConfig(
            Engine::Resources::Load<WeaponCustomizationConfig>(WeaponCustomizationConfig::ResourcePath));
        GlobalSettings::SetCharactersConfig(
            Engine::Resources::Load<CharacterCustomizationConfig>(CharacterCustomizationConfig::ResourcePath));
    }
    void TearDown() override
    {
        // The catalogues sit in global settings, so they are withdrawn to keep one test from
        // leaning on what another has set.
        GlobalSettings::SetWeaponConfig(nullptr);
        GlobalSettings::SetCharactersConfig(nullptr);
    }

    Game::Player& MakePlayer()
    {
        ride = &Engine::Instantiate(Engine::Resources::Load<Engine::Prefab>("Prefabs/Player/Helicopter"));
        // The player and the weapon holder are reached through SceneLinks, which are read only
        // after this first frame.
        game.RunFrames(1);
        // ASSERT cannot be used here, because it returns without a value and this function has to
        // return a reference.
        EXPECT_NE(SceneLinks::Player.Get(), nullptr);
        return *SceneLinks::Player.Get();
    }
    /// A renderer of the helicopter made by MakePlayer; "" is the helicopter's body.
    const Engine::Renderer* RendererAt(const char* path) const
    {
        // Needs MakePlayer to have run, since ride is null until then. Paths start at the
        // helicopter, so parts of the player begin with "Player/". A path that leads nowhere gives
        // null.
        const Engine::Transform* t = path[0] ? ride->GetTransform().Find(path) : &ride->GetTransform();
        return t ? t->GetGameObject().GetComponent<Engine::Renderer>() : nullptr;
    }
    static const HelicopterCustomizationConfig& Helicopters()
    {
        return *Engine::Resources::Load<HelicopterCustomizationConfig>(HelicopterCustomizationConfig::ResourcePath);
    }

    // The lookup result is dereferenced directly, so the id must be in the catalogue, and the
    // catalogue must be set, as it is between SetUp and TearDown.
    static const WeaponSkinInfo& Weapon(int id) { return *GlobalSettings::weaponCustomizationConfig->FindSkinInfo(id); }
    static const CharacterSkinInfo& Part(int id)
    {
        return *GlobalSettings::characterCustomizationConfig->FindSkinInfo(id);
    }

    Testing::HeadlessGame game;
    Engine::GameObject* ride = nullptr;
};

/// Saves that name items the catalogues no longer hold (a build that dropped them, a bad remote
/// value).
struct LostId
{
    const char* what;
    void (*store)(int);
    // Reads the raw id from the saves without looking it up, so it shows whether a fallback was
    // written back.
    int (*stored)();
    // Looks the stored id up in the catalogue and gives the id of the item found. This is the call
    // that brings about the fallback.
    int (*current)();
    std::optional<std::vector<int>> (*owned)();
    int defaultId;
};

// Head, body and legs share one list of owned items, so their defaults must be different ids: 100,
// 200 and 300. Weapon and helicopter can both use 0 because each has a list of its own. The
// lambdas capture nothing, which lets them convert to plain function pointers.
const LostId kLostIds[] = {
    {"weapon", Var::SetWeaponSkinInfoId, Var::WeaponSkinInfoId,
     [] { return GlobalSettings::GetCurrentWeaponSkinInfo()->Id(); }, Var::GetOwnedWeapons, 0},
    {"head", Var::SetCharacterHeadSkinInfoId, Var::CharacterHeadSkinInfoId,
     [] { return GlobalSettings::GetCurrentHeadSkinInfo()->Id(); }, Var::GetOwnedCharacters, 100},
    {"body", Var::SetCharacterBodySkinInfoId, Var::CharacterBodySkinInfoId,
     [] { return GlobalSettings::GetCurrentBodySkinInfo()->Id(); }, Var::GetOwnedCharacters, 200},
    {"legs", Var::SetCharacterLegsSkinInfoId, Var::CharacterLegsSkinInfoId,
     [] { return GlobalSettings::GetCurrentLegsSkinInfo()->Id(); }, Var::GetOwnedCharacters, 300},
    {"helicopter", Var::SetHelicopterSkinInfoId, Var::HelicopterSkinInfoId,
     [] { return GlobalSettings::GetCurrentHelicopterSkinInfo()->Id(); }, Var::GetOwnedHelicopters, 0},
};

} // namespace

TEST_F(CustomizeAdapters, AStoredIdTheCataloguesDoNotKnowFallsBackToTheDefaultOnce)
{
    // Ids a newer build (or a bad remote value) may have left in the saves.
    Var::SetWeaponSkinInfoId(999);
    Var::SetCharacterHeadSkinInfoId(999);
    Var::SetHelicopterSkinInfoId(999);
    const int defaultWeapon = GlobalSettings::weaponCustomizationConfig->DefaultSkinId();
    const int defaultHead = GlobalSettings::characterCustomizationConfig->DefaultHeadId();

    // The list pairs the default with weapon 3, which is neither selected nor owned. The fallback
    // must therefore select and open the default alone, not whatever is asked about.
    const AdapterList weapons =
        SkinInfoCustomizeAdaptersHelper::Adapt(std::vector<const WeaponSkinInfo*>{&Weapon(defaultWeapon), &Weapon(3)});
    EXPECT_TRUE(weapons[0]->IsSelected());
    EXPECT_FALSE(weapons[1]->IsSelected());
    EXPECT_TRUE(weapons[0]->IsOpen());
    EXPECT_FALSE(weapons[1]->IsOpen());
    // The save itself has been rewritten, so 999 is not merely treated as the default each time it
    // is read.
    EXPECT_EQ(Var::WeaponSkinInfoId(), defaultWeapon);

    const CharacterSkinInfoCustomizeAdapter head(Part(defaultHead));
    EXPECT_TRUE(head.IsSelected());
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), defaultHead);

    // The shipped helicopter catalogue starts with its default.
    ASSERT_FALSE(GlobalSettings::GetHelicopterInfos().empty());
    const HelicopterSkinInfoCustomizeAdapter helicopter(GlobalSettings::GetHelicopterInfos()[0]);
    EXPECT_TRUE(helicopter.IsSelected());
    EXPECT_EQ(Var::HelicopterSkinInfoId(), helicopter.Id());

    // Asking again does not grant the defaults a second time.
    EXPECT_TRUE(weapons[0]->IsSelected());
    // Owns fails on a duplicate, so these two checks would catch a second grant as well as a
    // missing one.
    EXPECT_TRUE(Owns(Var::GetOwnedWeapons(), defaultWeapon));
    EXPECT_TRUE(Owns(Var::GetOwnedCharacters(), defaultHead));
}

TEST_F(CustomizeAdapters, SelectingAWeaponStoresItAndPutsItInThePlayersHand)
{
    MakePlayer();
    Game::WeaponHolder* holder = SceneLinks::WeaponHolder.Get();
    ASSERT_NE(holder, nullptr);
    // The player must start with a pistol; otherwise the shotgun found later would not prove that
    // the selection changed the gun.
    ASSERT_EQ(holder->WeaponType(), GunType::Pistol);
    Var::SetOwnedWeapon(6);

    const WeaponSkinInfoCustomizeAdapter shotgun(Weapon(6));
    shotgun.Select();
    EXPECT_EQ(Var::WeaponSkinInfoId(), 6);
    EXPECT_TRUE(shotgun.IsSelected());
    EXPECT_EQ(holder->WeaponType(), GunType::Shotgun); // at once, not at the next level
    EXPECT_EQ(shotgun.GetSkinInfoType(), SkinInfoType::Weapon);
}

TEST_F(CustomizeAdapters, SelectingAPartStoresItByItsTypeAndDressesOnlyThatPart)
{
    Game::Player& player = MakePlayer();
    // These paths start at the player, unlike those of RendererAt, which start at the helicopter.
    auto renderer = [&](const char* path) -> const Engine::MeshRenderer* {
        Engine::Transform* t = player.GetTransform().Find(path);
        return t ? t->GetGameObject().GetComponent<Engine::MeshRenderer>() : nullptr;
    };
    // Read after the player has been spawned: a fresh installation stores -1, and Part(head) at
    // the end needs an id that the catalogue holds.
    const int head = Var::CharacterHeadSkinInfoId();
    const CharacterSkinInfo& jacket = Part(201);
    ASSERT_EQ(jacket.Type(), SkinType::Body);

    CharacterSkinInfoCustomizeAdapter(jacket).Select();
    EXPECT_EQ(Var::CharacterBodySkinInfoId(), 201);
    EXPECT_EQ(Var::CharacterHeadSkinInfoId(), head);
    // A newly built adapter already reports the jacket as selected, so the answer comes from the
    // saves and not from the adapter that made the selection.
    EXPECT_TRUE(CharacterSkinInfoCustomizeAdapter(jacket).IsSelected());
    const Engine::Renderer* body = renderer("Pelvis/Chest/ChestMesh");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetMaterial().color, jacket.Material().color);
    const Engine::MeshRenderer* face = renderer("Pelvis/Chest/Head/HeadMesh");
    ASSERT_NE(face, nullptr);
    // The face must still have the colour of the head item, which shows that dressing the body
    // left the other parts alone.
    EXPECT_EQ(face->GetMaterial().color, Part(head).Material().color);
}

TEST_F(CustomizeAdapters, PreviewsAreThePartTemplateDressedInThePartAndIconsComeFromTheEntry)
{
    const CharacterSkinInfoCustomizeAdapter part(Part(101));
    // A part has no picture of its own in its entry. Its cell is told apart by the tint, which is
    // the colour of the entry's UI material.
    EXPECT_TRUE(part.GetIcon().empty());
    EXPECT_EQ(part.GetIconTint(), Part(101).UIMaterial().color);
    // Checks that the actions are there, not what they do: neither is run here.
    EXPECT_TRUE(part.Get3dUiParams().HasInitAction());
    EXPECT_TRUE(part.Get3dUiParams().HasMaskingAction());

    const WeaponSkinInfoCustomizeAdapter gun(Weapon(4));
    EXPECT_EQ(gun.GetIcon(), Weapon(4).Icon());
    EXPECT_EQ(gun.Get3DObject(), Weapon(4).Prefab());
    EXPECT_EQ(gun.Get3dUiParams().Position(), Weapon(4).Ui3dPosition());
}

TEST_F(CustomizeAdapters, AStoredIdTheCatalogueLostBecomesItsDefaultSelectedAndOwnedOnce)
{
    // 999 was never shipped; 104 and 9 sit just past the shipped heads and weapons; -1 is a fresh
    // installation.
    for (int lost : {999, 104, 9, -1})
        for (const LostId& c : kLostIds)
        {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(lost));
            // Wipes the list of owned items too. Without this, the default granted for the first
            // lost id would still be owned for the next one, and the count of 1 would no longer
            // prove a grant.
            Engine::Prefs::DeleteAll();
            c.store(lost);
            // The order matters: this lookup replaces the lost id, the next line reads what it
            // wrote, and the second lookup must not grant the default again.
            EXPECT_EQ(c.current(), c.defaultId);
            EXPECT_EQ(c.stored(), c.defaultId);
            EXPECT_EQ(c.current(), c.defaultId);
            EXPECT_EQ(CountOf(c.owned(), c.defaultId), 1);
        }
}

TEST_F(CustomizeAdapters, APlayerWhoseSavesNameOnlyLostItemsComesDressedInTheDefaults)
{
    // Stored before MakePlayer, because the clothes, the gun and the paint are taken from the
    // saves when the helicopter is spawned.
    for (const LostId& c : kLostIds)
        c.store(999);
    Var::SetOwnedCharacter(999);
    MakePlayer();

    const CharacterCustomizationConfig& parts = *GlobalSettings::characterCustomizationConfig;
    EXPECT_EQ(RendererAt("Player/Pelvis/Chest/Head/HeadMesh")->GetMaterial(),
              parts.FindSkinInfo(parts.DefaultHeadId())->Material());
    EXPECT_EQ(RendererAt("Player/Pelvis/Chest/ChestMesh")->GetMaterial(),
              parts.FindSkinInfo(parts.DefaultBodyId())->Material());
    EXPECT_EQ(RendererAt("Player/Pelvis/PelvisMesh")->GetMaterial(),
              parts.FindSkinInfo(parts.DefaultLegsId())->Material());
    ASSERT_NE(SceneLinks::WeaponHolder.Get(), nullptr);
    EXPECT_EQ(SceneLinks::WeaponHolder->WeaponType(), GunType::Pistol);
    EXPECT_EQ(RendererAt("")->GetMaterial(), Helicopters().FindSkinInfo(Helicopters().DefaultSkinId())->Material());
    // The lost outfit id stays owned: only the selection moves.
    EXPECT_EQ(CountOf(Var::GetOwnedCharacters(), 999), 1);
}

TEST_F(CustomizeAdapters, TheSelectedPaintJobIsOnTheHelicopterAndATakenOneRepaintsItAtOnce)
{
    const HelicopterCustomizationConfig& catalogue = Helicopters();
    // Entry 0 is the default, so the test takes entries 1 and 2: neither can be on the helicopter
    // merely because of a fallback.
    ASSERT_GE(catalogue.SkinInfos().size(), 3u);
    const HelicopterSkinInfo& rescue = catalogue.SkinInfos()[1];
    const HelicopterSkinInfo& desert = catalogue.SkinInfos()[2];
    // With equal materials the repaint check below would pass even if nothing had been repainted.
    ASSERT_NE(rescue.Material(), desert.Material());
    Var::SetOwnedHelicopters(rescue.Id());
    Var::SetOwnedHelicopters(desert.Id());
    Var::SetHelicopterSkinInfoId(rescue.Id());

    MakePlayer();
    // A copy and not a reference, so it keeps the rotor's look from before the repaint for the
    // comparison at the end.
    const Engine::Material tailRotor = RendererAt("TailRotor")->GetMaterial();
    EXPECT_EQ(RendererAt("")->GetMaterial(), rescue.Material());

    CustomizeScreenAdapters::HelicopterSkinInfoCustomizeAdapter(desert).Select();
    EXPECT_EQ(Var::HelicopterSkinInfoId(), desert.Id());
    EXPECT_EQ(RendererAt("")->GetMaterial(), desert.Material());
    // Only the body takes the paint.
    EXPECT_EQ(RendererAt("TailRotor")->GetMaterial(), tailRotor);
}

TEST_F(CustomizeAdapters, TheShippedCataloguesOfferEveryKindSeveralItemsEachWithAPictureOfItsOwn)
{
    std::map<GunType, int> gunsPerType;
    std::set<std::string> gunIcons;
    for (const WeaponSkinInfo& weapon : GlobalSettings::GetWeaponInfos())
    {
        ++gunsPerType[weapon.GunType()];
        EXPECT_TRUE(Engine::SpriteAtlas::IsKnown(weapon.Icon())) << weapon.Name();
        // The second member of the insert result is false when the icon is already in the set, so
        // it is the later of two lookalikes that gets reported.
        EXPECT_TRUE(gunIcons.insert(weapon.Icon()).second) << weapon.Name() << " looks like another weapon";
    }
    // Follows from the check below: three gun types with at least two weapons each, and no icon
    // used twice, make six.
    EXPECT_GE(gunIcons.size(), 6u);
    for (GunType type : {GunType::Pistol, GunType::Automate, GunType::Shotgun})
        EXPECT_GE(gunsPerType[type], 2) << "gun type " << static_cast<int>(type);

    // A part's cell is its type's picture in the part's colour, so colours tell parts apart.
    std::map<SkinType, std::set<std::string>> tintsPerType;
    for (const CharacterSkinInfo& part : GlobalSettings::GetCharacterInfos())
    {
        // The colour's JSON text serves as the key in the set. There is one set per part type, so
        // a head and a jacket may share a colour but two heads may not.
        const Engine::Color c = CharacterSkinInfoCustomizeAdapter(part).GetIconTint();
        EXPECT_TRUE(tintsPerType[part.Type()].insert(Engine::Json(c).dump()).second)
            << part.Name() << " looks like another part";
    }
    for (SkinType type : {SkinType::Head, SkinType::Body, SkinType::Legs})
        EXPECT_GE(tintsPerType[type].size(), 4u) << "part type " << static_cast<int>(type);

    std::set<std::string> helicopterIcons;
    for (const HelicopterSkinInfo& skin : Helicopters().SkinInfos())
    {
        EXPECT_TRUE(Engine::SpriteAtlas::IsKnown(skin.Icon())) << skin.Name();
        EXPECT_TRUE(helicopterIcons.insert(skin.Icon()).second) << skin.Name() << " looks like another paint job";
    }
    EXPECT_GE(helicopterIcons.size(), 3u);
}
