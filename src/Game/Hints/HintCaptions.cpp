/*
 * Shows short texts over points of the world from a pool of objects that is filled once and then
 * reused. Show picks text, style and place; Present shifts the text onto the screen and clear of
 * others, takes an object through Acquire and starts it. Update then ages the visible captions,
 * and Animate works out position, scale and opacity from the age alone. For has to run before
 * anything can show, and it leaves the holder it made last in _instance for Find.
 */
#include "Game/Hints/HintCaptions.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Content/Prefab.h"
#include "Engine/Content/Resources.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Ease.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Game::Hints
{

SPIRE_COMPONENT(HintCaptions)

namespace
{
// Pop and fades are timed in real seconds. The shortest style lives 0.9 s and so starts fading at
// 0.6 s, well after the pop has ended.
constexpr float kPopSeconds = 0.22f;
constexpr float kFadeInSeconds = 0.06f;
constexpr float kFadeOutSeconds = 0.3f;
/// Canvas units a caption rises over its life.
constexpr float kRise = 70.0f;
/// A new caption that would cover one still showing goes above it instead.
constexpr float kStackStep = 110.0f;
/// Where the hostage warning sits, from the screen centre.
constexpr Engine::Vector2 kHostagePosition{0.0f, 430.0f};
constexpr std::string_view kHostage = "Dont kill hostage";
/// No caption is longer (a few spare characters for good measure).
constexpr std::string_view kLongestCaption = "Dont kill hostage ...";

// Present and Animate share this, so the overlap test sees a caption where it is drawn. Halfway
// through its life a caption has risen 70 * 0.875 = 61.25 units, as OutCubic covers most of the
// way early. A zero lifetime counts as finished instead of dividing by zero.
float Rise(float age, float lifetime)
{
    return kRise * Engine::EaseValue(Engine::Ease::OutCubic, lifetime > 0.0f ? age / lifetime : 1.0f);
}

// Takes 0xRRGGBB: 0xFFD23F becomes 255, 210 and 63, or about 1.0, 0.82 and 0.25.
Engine::Color ColorHex(uint32_t rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}
} // namespace

HintCaptions* HintCaptions::Find()
{
    return _instance.Get();
}

HintCaptions& HintCaptions::For(Engine::Canvas& canvas)
{
    HintCaptions* existing = _instance.Get();
    // A pool is reused only while it hangs directly under this canvas. For another canvas a new
    // holder is made, and _instance moves on to it.
    if (existing && existing->GetTransform().Parent() == &canvas.GetTransform())
        return *existing;
    Engine::GameObject& holder = Engine::GameObject::Create("GameHints", &canvas.GetTransform());
    auto& rect = holder.AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size make the holder as large as the canvas.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.sizeDelta = {0.0f, 0.0f};
    HintCaptions& captions = holder.AddComponent<HintCaptions>();
    // Does nothing if Awake has already built the pool while the component was being added;
    // otherwise it makes sure the pool exists before the caller shows anything.
    captions.Build();
    _instance = &captions;
    return captions;
}

void HintCaptions::Awake()
{
    Build();
}

void HintCaptions::Build()
{
    if (_built)
        return;
    // Set before the load, so a missing prefab is reported once and not tried again with every
    // hint. The pool then stays empty and Acquire returns null.
    _built = true;
    std::shared_ptr<const Engine::Prefab> prefab;
    try
    {
        prefab = Engine::Resources::Load<Engine::Prefab>(kCaptionPrefab);
    }
    catch (const std::exception& e)
    {
        Engine::Log::Error("Game hints: {} cannot be loaded, no captions will show: {}", kCaptionPrefab, e.what());
        return;
    }
    for (Caption& caption : _captions)
    {
        Engine::GameObject& object = Engine::Instantiate(prefab, &GetTransform());
        caption.object = &object;
        caption.rect = object.GetComponent<Engine::RectTransform>();
        caption.group = object.GetComponent<Engine::CanvasGroup>();
        if (Engine::Transform* label = object.GetTransform().Find("Label"))
            caption.label = label->GetComponent<Engine::Text>();
        if (Engine::Transform* shadow = object.GetTransform().Find("Shadow"))
            caption.shadow = shadow->GetComponent<Engine::Text>();
        // Lay the longest caption out once, so that showing any of them later reuses the buffers.
        for (Engine::Text* text : {caption.label.Get(), caption.shadow.Get()})
        {
            if (!text)
                continue;
            const auto* rect = text->GetComponent<Engine::RectTransform>();
            text->text.assign(kLongestCaption);
            if (rect)
                text->Layout(*rect);
            text->text.clear();
        }
        // Pool objects stay inactive until Present needs them.
        object.SetActive(false);
        ++_made;
    }
    // All entries come from the same prefab, so checking the first one is enough. Group and shadow
    // are optional: the code that uses them skips them when they are null.
    if (!_captions[0].rect || !_captions[0].label)
        Engine::Log::Error("Game hints: {} needs a RectTransform and a child 'Label' with a Text", kCaptionPrefab);
}

void HintCaptions::Show(GameHintType hintType, Engine::Vector3 worldPosition, const Engine::Camera* camera)
{
    static const Style headShot{ColorHex(0xFF4A3D), ColorHex(0x2A0806), 96.0f, 1.1f};
    static const Style streak{ColorHex(0xFFD23F), ColorHex(0x3A2000), 96.0f, 1.3f};
    static const Style rampage{ColorHex(0xFF7A1A), ColorHex(0x3A1000), 112.0f, 1.5f};
    static const Style boom{ColorHex(0xFFA62B), ColorHex(0x3A1400), 120.0f, 0.9f};
    static const Style checkpoint{ColorHex(0x7CF5B0), ColorHex(0x05301A), 84.0f, 1.4f};
    static const Style hostage{ColorHex(0xFFFFFF), ColorHex(0xB3121B), 84.0f, 2.2f};

    // Kills are counted even when the caption cannot be placed, so streaks stay true.
    int streakCount = 0;
    if (hintType == GameHintType::Kill)
        streakCount = _streak.Register(Engine::Time::GameTime());

    // Handled before the projection because its place is fixed on the canvas and needs no camera.
    if (hintType == GameHintType::Hostage)
    {
        Present(kHostage, hostage, kHostagePosition);
        return;
    }
    Engine::Vector2 at;
    if (!camera || !Project(*camera, worldPosition, at))
        return;
    switch (hintType)
    {
        case GameHintType::HeadShot:
            Present("Headshot", headShot, at);
            break;
        case GameHintType::Kill: {
            const std::string_view text = KillStreak::Caption(streakCount);
            // A lone kill has an empty caption and shows nothing. Counts 2 to 4 use the streak
            // style, 5 and up the larger rampage style.
            if (!text.empty())
                Present(text, streakCount >= 5 ? rampage : streak, at);
            break;
        }
        case GameHintType::Explode: {
            const float now = Engine::Time::GameTime();
            // After a boom at 10.0 s one at 10.3 s is dropped and one at 10.6 s shows. A dropped
            // boom leaves _lastBoomTime alone, so a long chain still gets a caption now and then.
            // A negative difference means the clock went back, and that must not hold captions
            // off.
            if (_boomShown && now - _lastBoomTime >= 0.0f && now - _lastBoomTime < kBoomGapSeconds)
                break;
            _boomShown = true;
            _lastBoomTime = now;
            Present(kBoom, boom, at);
            break;
        }
        case GameHintType::Checkpoint:
            Present(kCheckpoint, checkpoint, at);
            break;
        // Already returned above; listed so that the switch names each hint type.
        case GameHintType::Hostage:
            break;
    }
}

Engine::Vector2 HintCaptions::CanvasSize() const
{
    const Engine::Vector2 screen = Engine::UiSystem::ScreenSize();
    const Engine::Canvas* canvas = GetGameObject().GetComponentInParent<Engine::Canvas>(true);
    const float scale = canvas ? canvas->ComputeScaleFactor(screen) : 1.0f;
    // Written as a negated comparison so that NaN is caught along with zero and negative scales.
    // The caller then gets an empty size and no division takes place.
    if (!(scale > 0.0f))
        return {};
    return {screen.x / scale, screen.y / scale};
}

bool HintCaptions::Project(const Engine::Camera& camera, Engine::Vector3 worldPosition, Engine::Vector2& at) const
{
    const Engine::Vector3 viewport = camera.WorldToViewportPoint(worldPosition);
    // A point behind the camera, or level with it, has no usable place on the screen.
    if (!(viewport.z > 0.0f))
        return false;
    const Engine::Vector2 size = CanvasSize();
    // Viewport coordinates run from 0 to 1 across the screen, so subtracting 0.5 measures from the
    // centre. On a 1080 x 1920 canvas the viewport point (0.75, 0.5) gives (270, 60), the 60
    // lifting the caption above its point.
    at = {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y + 60.0f};
    return true;
}

// Returns the first free entry, or the visible one with the lowest order when all are in use. That
// one is cut short and its text replaced. Null means that no caption object exists.
HintCaptions::Caption* HintCaptions::Acquire()
{
    Caption* oldest = nullptr;
    for (Caption& caption : _captions)
    {
        // Entries that were never built, or whose object is gone, cannot be shown.
        if (!caption.object)
            continue;
        if (!caption.visible)
            return &caption;
        if (!oldest || caption.order < oldest->order)
            oldest = &caption;
    }
    return oldest;
}

void HintCaptions::Present(std::string_view text, const Style& style, Engine::Vector2 at)
{
    // Bold glyphs average a little over half an em; the outline adds a few units each side.
    const float halfWidth = 0.36f * style.fontSize * static_cast<float>(text.size()) + 12.0f;
    // "Headshot" at size 96 has a half width of 0.36 * 96 * 8 + 12 = 288.48, so on a canvas 1080
    // wide its centre may lie up to 231.52 from the middle. The hostage warning comes to 526.08,
    // which leaves less than nothing; the limit becomes 0 and the text stays centred.
    const Engine::Vector2 size = CanvasSize();
    // Captions stay whole on screen even for a point near (or past) its edge.
    const float maxX = std::max(0.0f, size.x * 0.5f - halfWidth - 20.0f);
    // Keeps 260 units free at top and bottom: a canvas 1920 high allows 700 either way.
    const float maxY = std::max(0.0f, size.y * 0.5f - 260.0f);
    at.x = Engine::Mathf::Clamp(at.x, -maxX, maxX);
    at.y = Engine::Mathf::Clamp(at.y, -maxY, maxY);
    // A caption that would land on one still showing goes above it.
    for (int guard = 0; guard < kPoolSize; ++guard)
    {
        bool moved = false;
        for (const Caption& other : _captions)
        {
            if (!other.visible)
                continue;
            const float otherY = other.base.y + Rise(other.age, other.lifetime);
            // Two captions overlap when their widths meet and their heights differ by less than 99
            // units. The step of 110 is larger than that, so a moved caption is clear of the one
            // it was moved for. It may now cover one checked earlier, which is why the outer loop
            // goes round again, at most once per pool entry.
            if (std::abs(other.base.x - at.x) < other.halfWidth + halfWidth &&
                std::abs(otherY - at.y) < kStackStep * 0.9f)
            {
                at.y = otherY + kStackStep;
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    Caption* caption = Acquire();
    if (!caption)
        return;
    Engine::Text* label = caption->label.Get();
    if (!label)
        return;
    label->text.assign(text);
    label->color = style.fill;
    label->effectColor = style.outline;
    label->fontSize = style.fontSize;
    if (Engine::Text* shadow = caption->shadow.Get())
    {
        shadow->text.assign(text);
        shadow->fontSize = style.fontSize;
    }
    // The starting place without the rise, which Animate adds each frame. VisiblePosition reports
    // this value too.
    caption->base = at;
    caption->halfWidth = halfWidth;
    caption->age = 0.0f;
    caption->lifetime = style.lifetime;
    // Orders grow with each caption shown, and both Acquire and VisibleAt read the age of a
    // caption from them.
    caption->order = _nextOrder++;
    caption->visible = true;
    Engine::GameObject& object = *caption->object;
    object.SetActive(true);
    // Applies the state for age 0 at once. A reused object would otherwise keep the scale and
    // opacity of its last caption until the next Update.
    Animate(*caption);
    Engine::Transform& self = GetTransform();
    // Reorders the canvas only when something else has come to lie on top.
    if (Engine::Transform* parent = self.Parent();
        parent && parent->ChildCount() > 0 && parent->GetChild(parent->ChildCount() - 1) != &self)
        self.SetAsLastSibling(); // over whatever the canvas shows
}

void HintCaptions::Animate(Caption& caption) const
{
    const float age = caption.age;
    const float pop = Engine::EaseValue(Engine::Ease::OutBack, age / kPopSeconds, 2.2f);
    // Grows from 0.35 to full size. OutBack swings past its end value before it settles, which
    // gives the small bounce.
    const float scale = 0.35f + 0.65f * pop;
    const float rise = Rise(caption.age, caption.lifetime);
    float alpha = Engine::Mathf::Clamp01(age / kFadeInSeconds);
    // A boom lives 0.9 s and fades from 0.6 s; at 0.75 s its opacity is 1 - 0.15 / 0.3 = 0.5.
    const float fadeFrom = caption.lifetime - kFadeOutSeconds;
    if (age > fadeFrom)
        alpha *= Engine::Mathf::Clamp01(1.0f - (age - fadeFrom) / kFadeOutSeconds);
    if (Engine::RectTransform* rect = caption.rect.Get())
        rect->anchoredPosition = {caption.base.x, caption.base.y + rise};
    if (Engine::GameObject* object = caption.object.Get())
        object->GetTransform().SetLocalScale({scale, scale, 1.0f});
    if (Engine::CanvasGroup* group = caption.group.Get())
        group->alpha = alpha;
}

void HintCaptions::Update()
{
    // Unscaled, unlike the game time used for streaks and the boom gap, so captions run on at
    // normal speed in slow motion or a pause.
    const float dt = Engine::Time::UnscaledDeltaTime();
    for (Caption& caption : _captions)
    {
        if (!caption.visible)
            continue;
        caption.age += dt;
        // An entry whose object is gone is released too, so it no longer pushes new captions
        // upwards.
        if (caption.age >= caption.lifetime || !caption.object)
        {
            caption.visible = false;
            if (Engine::GameObject* object = caption.object.Get())
                object->SetActive(false);
            continue;
        }
        Animate(caption);
    }
}

const HintCaptions::Caption* HintCaptions::VisibleAt(int index) const
{
    // Oldest first: the order they were shown in.
    const Caption* found = nullptr;
    // Orders start at 1, so 0 lies before all of them. Each round finds the lowest order above the
    // last one found; a negative index or one past the end gives null.
    uint64_t after = 0;
    for (int i = 0; i <= index; ++i)
    {
        found = nullptr;
        for (const Caption& caption : _captions)
            if (caption.visible && caption.order > after && (!found || caption.order < found->order))
                found = &caption;
        if (!found)
            return nullptr;
        after = found->order;
    }
    return found;
}

int HintCaptions::VisibleCount() const
{
    return static_cast<int>(
        std::count_if(_captions.begin(), _captions.end(), [](const Caption& caption) { return caption.visible; }));
}

// The view points into the label's own text, so it must be used before that caption is reused.
std::string_view HintCaptions::VisibleText(int index) const
{
    const Caption* caption = VisibleAt(index);
    const Engine::Text* label = caption ? caption->label.Get() : nullptr;
    return label ? std::string_view(label->text) : std::string_view{};
}

Engine::Vector2 HintCaptions::VisiblePosition(int index) const
{
    const Caption* caption = VisibleAt(index);
    return caption ? caption->base : Engine::Vector2{};
}

} // namespace Game::Hints
