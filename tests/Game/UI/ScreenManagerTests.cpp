/*
 * Drives the screen manager with small screens whose templates are written to a temporary content
 * folder. The fixture writes the animator controllers and prefabs, loads them into a mapping from
 * identifier to template, hands that to ScreenManager and instantiates a manager from its own
 * prefab. The tests show, stack and close screens and watch active flags, parents, events, tracked
 * SDK calls and the log. The files must exist before they are loaded. The mapping, template rules,
 * banner flag and SDK settings are static, so the destructor resets them.
 */
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/ContentError.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/Transform.h"
#include "GlobalSettings.h"
#include "Sdk/Orbik.h"
#include "Support/HeadlessGame.h"
#include "Support/TestFiles.h"
#include "UI/BaseScreen.h"
#include "UI/PopupScreen.h"
#include "UI/ScreenManager.h"
#include "UI/UIPrefabMapping.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using Engine::GameObject;
using UI::BaseScreen;
using UI::ScreenManager;
using UI::UIScreens;

namespace UI
{

// Screens whose identifier and banner behaviour come from the template.
class ManagerTestScreen : public BaseScreen
{
    SPIRE_COMPONENT_BODY(ManagerTestScreen)

  public:
    // Counts before handing on to the base class, so a test can tell a repeated request from a
    // repeated showing.
    void Show() override
    {
        ++shows;
        BaseScreen::Show();
    }
    bool ShouldHideOrbikBanner() const override { return _hideBanner; }
    UIScreens GetScreenType() const override { return _type; }

    int shows = 0;

  private:
    // These defaults hold only until a template sets `_type` or `_hideBanner`.
    UIScreens _type = UIScreens::ContinueScreen;
    bool _hideBanner = false;
};
// Makes the two private fields settable from a template under their own names, which is how one
// class can stand for several identifiers.
SPIRE_COMPONENT_EXTENDS(ManagerTestScreen, BaseScreen, _type, _hideBanner)

class ManagerTestPopup : public PopupScreen
{
    SPIRE_COMPONENT_BODY(ManagerTestPopup)

  public:
    UIScreens GetScreenType() const override { return _type; }
    // Registers the Animator on the screen's own object, so that component must have been added
    // first.
    void AddCloseAnimator() { RegisterScreenAnimator(GetComponent<Engine::Animator>()); }

  private:
    UIScreens _type = UIScreens::GunsScreen;
};
SPIRE_COMPONENT_EXTENDS(ManagerTestPopup, PopupScreen, _type)

} // namespace UI

namespace
{

// Builds a template with a single component. `extra` is spliced in right after the `_type` value,
// so it must start with a comma: `, "_hideBanner": true` becomes one more field of the same
// component.
std::string ScreenPrefab(const std::string& component, const std::string& type, const std::string& extra = "")
{
    return R"({"components": [{"type": ")" + component + R"(", "_type": ")" + type + "\"" + extra + "}]}";
}

// A close animation that takes `seconds` and then rests in Finished.
std::string CloseController(float seconds)
{
    // The exit time of 1 makes the move to Finished wait for the whole Disappear state, so the
    // state's length is the closing time. A value of 0.2f is written as 0.200000, which JSON
    // accepts as a number.
    return R"({"parameters": [{"name": "Disappear", "type": "Trigger"}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "length": 1, "loop": true},
        {"name": "Disappear", "length": )" +
           std::to_string(seconds) + R"(},
        {"name": "Finished", "length": 1}],
      "transitions": [
        {"from": "Any", "to": "Disappear", "conditions": [{"parameter": "Disappear"}]},
        {"from": "Disappear", "to": "Finished", "hasExitTime": true, "exitTime": 1}]}]})";
}

// The temporary folder holds only what the fixture writes, so the settings name no default config
// asset to load from it.
OrbikSettings QuietSdk()
{
    OrbikSettings settings;
    settings.defaultConfigAsset.clear();
    return settings;
}

// Returns the options from one expression, which lets the `game` member be initialised where it is
// declared.
Testing::HeadlessGame::Options InContent(const std::filesystem::path& root)
{
    Testing::HeadlessGame::Options options;
    options.contentRoot = root;
    return options;
}

class ScreenManagerTest : public ::testing::Test
{
  protected:
    ScreenManagerTest()
    {
        // The test pop-ups borrow these identifiers; the real screens' template rules step aside.
        for (UIScreens borrowed : {UIScreens::GunsScreen, UIScreens::CharactersScreen})
            if (const UI::ScreenTemplateRule* rule = ScreenManager::FindTemplateRule(borrowed))
            {
                // Copied before the removal, because `rule` points at the entry that is about to
                // go.
                borrowedRules.push_back(*rule);
                ScreenManager::RemoveTemplateRule(borrowed);
            }
        const auto& root = content.Path();
        // The two lengths lie far enough apart for a test to stop between them, after 0.2 s and
        // before 1 s.
        Testing::WriteTextFile(root / "Animators/QuickClose.json", CloseController(0.2f));
        Testing::WriteTextFile(root / "Animators/SlowClose.json", CloseController(1.0f));
        Testing::WriteTextFile(root / "Prefabs/Screens/Bar.json", ScreenPrefab("ManagerTestScreen", "ContinueScreen"));
        Testing::WriteTextFile(root / "Prefabs/Screens/Game.json", ScreenPrefab("ManagerTestScreen", "LuckyChest"));
        Testing::WriteTextFile(root / "Prefabs/Screens/Menu.json",
                               ScreenPrefab("ManagerTestScreen", "BonusWinScreen", R"(, "_hideBanner": true)"));
        Testing::WriteTextFile(root / "Prefabs/Screens/Pause.json", ScreenPrefab("ManagerTestPopup", "GunsScreen"));
        Testing::WriteTextFile(root / "Prefabs/Screens/Settings.json",
                               ScreenPrefab("ManagerTestPopup", "CharactersScreen"));
        // "@Quick" and "@Slow" refer to the children of those names, each with its own controller,
        // so this screen has two animators to wait for.
        Testing::WriteTextFile(root / "Prefabs/Screens/Animated.json", R"({"components": [{"type": "ManagerTestScreen",
              "_type": "PlaceDynamiteScreen",
              "_screenAnimators": [{"animator": "@Quick"}, {"animator": "@Slow"}]}],
            "children": [
              {"name": "Quick", "components": [{"type": "Animator", "controller": "asset:Animators/QuickClose"}]},
              {"name": "Slow", "components": [{"type": "Animator", "controller": "asset:Animators/SlowClose"}]}]})");
        Testing::WriteTextFile(root / "Prefabs/Screens/Tutorial.json",
                               ScreenPrefab("ManagerTestScreen", "TutorialMessage"));

        // The two children are the parents that Show chooses between with its second argument.
        Testing::WriteTextFile(root / "Prefabs/Manager.json", R"({"components": [{"type": "ScreenManager",
              "_screensParent": "@Normal", "_notHideScreensParent": "@NotHide"}],
            "children": [{"name": "Normal"}, {"name": "NotHide"}]})");
        Orbik::Configure(QuietSdk());
        auto mapping = std::make_shared<UI::UIPrefabMapping>();
        // Each identifier here equals the `_type` written into its template above, so a screen
        // reports the type it was asked for by.
        for (auto [type, path] : std::vector<std::pair<UIScreens, std::string>>{
                 {UIScreens::ContinueScreen, "Bar"},
                 {UIScreens::LuckyChest, "Game"},
                 {UIScreens::BonusWinScreen, "Menu"},
                 {UIScreens::GunsScreen, "Pause"},
                 {UIScreens::CharactersScreen, "Settings"},
                 {UIScreens::PlaceDynamiteScreen, "Animated"},
                 {UIScreens::TutorialMessage, "Tutorial"},
             })
            mapping->mapping.push_back({type, Engine::Resources::Load<Engine::Prefab>("Prefabs/Screens/" + path)});
        // Set before the manager is instantiated and before a test can call Show, which looks its
        // templates up here.
        ScreenManager::SetMapping(mapping);
        GameObject& object = Engine::Instantiate(*Engine::Resources::Load<Engine::Prefab>("Prefabs/Manager"));
        manager = object.GetComponent<ScreenManager>();
        // One frame lets the new manager get through its start-up before a test uses it.
        game.RunFrames(1);
    }

    ~ScreenManagerTest() override
    {
        // Puts back the rules the constructor took out. Moving them is fine, since the vector ends
        // with the fixture.
        for (UI::ScreenTemplateRule& rule : borrowedRules)
            ScreenManager::RegisterTemplateRule(std::move(rule));
        ScreenManager::SetMapping(nullptr);
        GlobalSettings::ShowBanners = false;
        Orbik::Configure(QuietSdk());
    }

    // A null screen counts as inactive. The flag is the object's own, so it shows what was done to
    // this screen and not to its parents.
    static bool Active(BaseScreen* screen) { return screen && screen->GetGameObject().ActiveSelf(); }

    // Counts trackScreen calls whose parameters contain the name in quotes. The quotes make the
    // match exact at both ends, so "ContinueScreen" is not found inside a longer name.
    int ScreenReports(const std::string& name) const
    {
        int count = 0;
        for (const auto& call : Orbik::TrackedCalls())
            if (call["call"] == "trackScreen" && call["params"].dump().find('"' + name + '"') != std::string::npos)
                ++count;
        return count;
    }

    // Declared before `game`, which takes its path. Members are destroyed in reverse order, so the
    // folder also outlasts the game that reads from it.
    Testing::TempDir content;
    Testing::HeadlessGame game{InContent(content.Path())};
    // Not owned: the manager belongs to the object instantiated in the scene.
    ScreenManager* manager = nullptr;
    std::vector<UI::ScreenTemplateRule> borrowedRules;
};

} // namespace

TEST_F(ScreenManagerTest, ShowingALiveScreenReturnsItWithoutShowingItAgain)
{
    auto* first = static_cast<UI::ManagerTestScreen*>(manager->Show(UIScreens::ContinueScreen));
    ASSERT_NE(first, nullptr);
    // The first screen is still alive, so this request must neither count as a showing nor send a
    // second report.
    auto* second = static_cast<UI::ManagerTestScreen*>(manager->Show(UIScreens::ContinueScreen));
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->shows, 1);
    EXPECT_EQ(ScreenReports("ContinueScreen"), 1);
    EXPECT_EQ(manager->TryGetScreen(UIScreens::ContinueScreen), first);
}

TEST_F(ScreenManagerTest, ScreensGoUnderTheParentTheCallerChose)
{
    BaseScreen* normal = manager->Show(UIScreens::ContinueScreen);
    // Passing true selects `_notHideScreensParent`. Without it the screen goes under
    // `_screensParent`.
    BaseScreen* notHide = manager->Show(UIScreens::LuckyChest, true);
    ASSERT_TRUE(normal && notHide);
    EXPECT_EQ(normal->GetTransform().Parent(), manager->GetScreensParent());
    EXPECT_EQ(normal->GetTransform().Parent()->GetGameObject().Name(), "Normal");
    EXPECT_EQ(notHide->GetTransform().Parent()->GetGameObject().Name(), "NotHide");
}

TEST_F(ScreenManagerTest, AClosedScreenIsForgottenAndCanBeShownAfresh)
{
    BaseScreen* bar = manager->Show(UIScreens::ContinueScreen);
    ASSERT_NE(bar, nullptr);
    int closes = 0;
    bar->onClose.AddListener([&](BaseScreen*) { ++closes; });
    // This screen has no animator, so the close is complete when the call returns. The object
    // itself lasts until the next frame, which is why `bar` can still be used below.
    manager->Hide(UIScreens::ContinueScreen);
    bar->Close(); // closing again does nothing
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(manager->TryGetScreen(UIScreens::ContinueScreen), nullptr);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::ContinueScreen));
    // The raw pointer dangles after the next frame, while a Ref turns false once its object is
    // destroyed.
    Engine::Ref<BaseScreen> closed = bar;
    game.RunFrames(1);
    EXPECT_FALSE(closed); // destroyed with its object

    BaseScreen* again = manager->Show(UIScreens::ContinueScreen);
    ASSERT_NE(again, nullptr);
    // One report for each real showing, unlike a repeated request for a screen that is still open.
    EXPECT_EQ(ScreenReports("ContinueScreen"), 2);
}

TEST_F(ScreenManagerTest, APopupHidesTheShownScreensAndRestoresOnlyThoseStillLive)
{
    BaseScreen* bar = manager->Show(UIScreens::ContinueScreen);
    BaseScreen* gameScreen = manager->Show(UIScreens::LuckyChest);
    BaseScreen* pause = manager->Show(UIScreens::GunsScreen);
    ASSERT_TRUE(bar && gameScreen && pause);
    EXPECT_FALSE(Active(bar));
    EXPECT_FALSE(Active(gameScreen));
    EXPECT_TRUE(Active(pause));

    // The pop-up is due to give this screen back. Closing it now must take it off that list, or
    // the pop-up would reactivate a screen that is gone.
    gameScreen->Close(); // closed while hidden
    pause->Close();
    EXPECT_TRUE(Active(bar));
    EXPECT_EQ(manager->TryGetScreen(UIScreens::LuckyChest), nullptr);
    EXPECT_EQ(manager->StackDepth(), 0);
}

TEST_F(ScreenManagerTest, NestedPopupsRestoreLayerByLayer)
{
    BaseScreen* bar = manager->Show(UIScreens::ContinueScreen);
    BaseScreen* gameScreen = manager->Show(UIScreens::LuckyChest);
    BaseScreen* pause = manager->Show(UIScreens::GunsScreen);
    BaseScreen* settings = manager->Show(UIScreens::CharactersScreen);
    ASSERT_TRUE(bar && gameScreen && pause && settings);
    EXPECT_FALSE(Active(pause));
    EXPECT_TRUE(Active(settings));

    // A pop-up gives back only what it hid itself. `settings` hid `pause`, while the two screens
    // below were hidden by `pause` and have to wait for it.
    settings->Close();
    EXPECT_TRUE(Active(pause));
    EXPECT_FALSE(Active(bar));
    EXPECT_FALSE(Active(gameScreen));

    pause->Close();
    EXPECT_TRUE(Active(bar));
    EXPECT_TRUE(Active(gameScreen));
}

TEST_F(ScreenManagerTest, APopupOpenedWhileAnotherClosesHidesTheScreensThatOneGivesBack)
{
    BaseScreen* bar = manager->Show(UIScreens::ContinueScreen);
    BaseScreen* pause = manager->Show(UIScreens::GunsScreen);
    ASSERT_TRUE(bar && pause);
    // The one-second animation keeps the pop-up in its closing state. The controller and the
    // registration must be in place before Close, which would otherwise finish at once.
    pause->GetGameObject().AddComponent<Engine::Animator>().SetController(
        Engine::Resources::Load<Engine::AnimatorController>("Animators/SlowClose"));
    static_cast<UI::ManagerTestPopup*>(pause)->AddCloseAnimator();
    pause->Close();
    ASSERT_TRUE(pause->IsClosing());
    EXPECT_FALSE(Active(bar));

    // No time passes here, yet the first pop-up is gone afterwards: its close is cut short, and
    // the bar it gives back is hidden again by the new pop-up.
    BaseScreen* settings = manager->Show(UIScreens::CharactersScreen);
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::GunsScreen));
    EXPECT_FALSE(Active(bar));
    // The bar now hangs on this pop-up alone, so a single close restores it and empties the stack.
    settings->Close();
    EXPECT_TRUE(Active(bar));
    EXPECT_EQ(manager->StackDepth(), 0);
}

TEST_F(ScreenManagerTest, ActivationNotificationsFollowThePopups)
{
    BaseScreen* bar = manager->Show(UIScreens::ContinueScreen);
    std::vector<std::string> log;
    bar->Activated.AddListener([&](BaseScreen*) { log.push_back("activated"); });
    bar->Deactivated.AddListener([&](BaseScreen*) { log.push_back("deactivated"); });
    // Shown and closed without a frame in between, so both notifications must be raised during the
    // calls.
    manager->Show(UIScreens::GunsScreen)->Close();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivated", "activated"}));
}

TEST_F(ScreenManagerTest, AScreenWithTwoAnimatorsClosesOnlyWhenBothFinished)
{
    BaseScreen* screen = manager->Show(UIScreens::PlaceDynamiteScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RegisteredAnimatorCount(), 2);
    // Watches the object without keeping it alive, so it can be checked after the destruction.
    Engine::Ref<GameObject> object = &screen->GetGameObject();
    int closes = 0;
    screen->onClose.AddListener([&](BaseScreen*) { ++closes; });
    screen->Close();

    game.RunSeconds(0.6); // the quick one is done, the slow one is not
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(object);
    EXPECT_TRUE(manager->IsScreenShown(UIScreens::PlaceDynamiteScreen));

    // 0.6 s and 1 s make 1.6 s, well past the slow animation's 1 s.
    game.RunSeconds(1.0);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(object);
    EXPECT_FALSE(manager->IsScreenShown(UIScreens::PlaceDynamiteScreen));
}

// The banner is hidden only if the screen asks for it, banners are allowed and the rating prompt
// has been shown. The cases take away one condition at a time.
TEST_F(ScreenManagerTest, ABannerScreenGivesTheBannerBackOnlyIfItTookIt)
{
    struct Case
    {
        const char* name;
        bool ratingShown;
        bool bannersAllowed;
        UIScreens screen;
        bool hiddenWhileShown;
    };
    const Case cases[] = {
        {"takes the banner", true, true, UIScreens::BonusWinScreen, true},
        {"not before the rating prompt", false, true, UIScreens::BonusWinScreen, false},
        {"not where banners are off", true, false, UIScreens::BonusWinScreen, false},
        {"a screen that does not take it", true, true, UIScreens::ContinueScreen, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts the SDK afresh, so a rating prompt shown in an earlier case does not count in one
        // that needs it unseen.
        Orbik::Configure(QuietSdk());
        if (c.ratingShown)
        {
            Orbik::showCustomRateAppPopup();
            Orbik::CloseOverlay();
        }
        GlobalSettings::ShowBanners = c.bannersAllowed;
        // The banner is up before the screen opens, so a hidden banner below is the screen's
        // doing.
        Orbik::showBanner();

        BaseScreen* screen = manager->Show(c.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(Orbik::IsBannerShown(), !c.hiddenWhileShown);
        screen->Close();
        EXPECT_TRUE(Orbik::IsBannerShown());
        // Lets the closed object be destroyed before the next case asks for the same identifier.
        game.RunFrames(1);
    }
}

TEST_F(ScreenManagerTest, AnIdentifierWithoutATemplateIsNotShownAndLoggedOnce)
{
    Engine::LogCapture log;
    // The fixture's mapping has no entry for ChestRoom. The second request checks that the message
    // is not repeated.
    EXPECT_EQ(manager->Show(UIScreens::ChestRoom), nullptr);
    EXPECT_EQ(manager->Show(UIScreens::ChestRoom), nullptr);
    int lines = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("ChestRoom") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(ScreenReports("ChestRoom"), 0);
    EXPECT_NE(manager->Show(UIScreens::ContinueScreen), nullptr); // the rest goes on
}

TEST_F(ScreenManagerTest, ATemplateMissingARequiredChildIsRefusedAndNamed)
{
    // The Tutorial template has no children, so the required path cannot be found in it.
    ScreenManager::RegisterTemplateRule({UIScreens::TutorialMessage, "ManagerTestScreen", {"Window/OkButton"}});
    Engine::LogCapture log;
    // An equal count after the refusal shows that no half-built screen was left in the scene.
    const int objectsBefore = game.ActiveScene().ObjectCount();
    EXPECT_EQ(manager->Show(UIScreens::TutorialMessage), nullptr);
    EXPECT_EQ(game.ActiveScene().ObjectCount(), objectsBefore);
    EXPECT_TRUE(log.Contains("Window/OkButton", Engine::LogLevel::Error));

    // The check finds the same fault without showing the screen, and its errors carry the file
    // name passed in here.
    const auto errors = ScreenManager::CheckMapping(*ScreenManager::Mapping(), "Configs/UiPrefabMapping.json");
    // Rules are static, so this one goes before the ASSERT below, which would leave the test early
    // on failure.
    ScreenManager::RemoveTemplateRule(UIScreens::TutorialMessage);
    const Engine::ContentError* found = nullptr;
    for (const Engine::ContentError& error : errors)
        if (error.field.find("TutorialMessage") != std::string::npos)
            found = &error;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->file, "Configs/UiPrefabMapping.json");
    EXPECT_NE(found->problem.find("Prefabs/Screens/Tutorial.json"), std::string::npos);
    EXPECT_NE(found->problem.find("Window/OkButton"), std::string::npos);
}
