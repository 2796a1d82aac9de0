#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"
#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Game/GameHintCollector.h"
#include "Game/Hints/KillStreak.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine
{
class Camera;
class Canvas;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace Engine

namespace Game::Hints
{

/// The floating captions of one canvas: a fixed pool of caption objects (made once from
/// Prefabs/Hints/HintCaption) that pop in over a point of the world, rise a little and fade out,
/// in real time so they stay readable in slow motion. When every caption is on screen the oldest
/// one is taken. It sits on a full-screen object under the canvas, made on first use.
///
/// What shows: "Headshot" for a head shot; for kills, the streak caption ("Double Kill" onwards,
/// see KillStreak) and nothing for a lone kill; "Boom" for an explosion (one per kBoomGapSeconds
/// of game time, so a chain of barrels is one caption); "Checkpoint" for a checkpoint; "Dont kill
/// hostage" across the upper screen wherever the hostage is.
class HintCaptions final : public Engine::Component
{
    SPIRE_COMPONENT_BODY(HintCaptions)

  public:
    static constexpr int kPoolSize = 8;
    static constexpr std::string_view kCaptionPrefab = "Prefabs/Hints/HintCaption";
    static constexpr std::string_view kBoom = "Boom";
    static constexpr std::string_view kCheckpoint = "Checkpoint";
    static constexpr float kBoomGapSeconds = 0.5f;

    /// The captions drawn on `canvas`, made on first use.
    static HintCaptions& For(Engine::Canvas& canvas);
    /// The scene's captions, or null before the first hint.
    static HintCaptions* Find();

    /// `camera` places world-anchored captions; without one only the hostage warning shows.
    void Show(GameHintType hintType, Engine::Vector3 worldPosition, const Engine::Camera* camera);

    /// Captions on screen now, and the text and canvas position (from the screen centre, canvas
    /// units) of the i-th of them, oldest first.
    int VisibleCount() const;
    std::string_view VisibleText(int index) const;
    Engine::Vector2 VisiblePosition(int index) const;
    /// Caption objects made so far (the pool's size once warm).
    int CaptionObjects() const { return _made; }
    const KillStreak& Streak() const { return _streak; }

    void Awake() override;
    void Update() override;

  private:
    struct Style
    {
        Engine::Color fill;
        Engine::Color outline;
        float fontSize = 96.0f;
        float lifetime = 1.2f;
    };
    struct Caption
    {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::RectTransform> rect;
        Engine::Ref<Engine::CanvasGroup> group;
        Engine::Ref<Engine::Text> label;
        Engine::Ref<Engine::Text> shadow;
        Engine::Vector2 base{};
        /// Half the caption's width, estimated from its text, canvas units.
        float halfWidth = 0.0f;
        float age = 0.0f;
        float lifetime = 0.0f;
        uint64_t order = 0;
        bool visible = false;
    };

    void Build();
    Caption* Acquire();
    void Present(std::string_view text, const Style& style, Engine::Vector2 at);
    /// The canvas position of a world point, or false when it is behind the camera.
    bool Project(const Engine::Camera& camera, Engine::Vector3 worldPosition, Engine::Vector2& at) const;
    /// The canvas's size in canvas units.
    Engine::Vector2 CanvasSize() const;
    const Caption* VisibleAt(int index) const;
    void Animate(Caption& caption) const;

    std::array<Caption, kPoolSize> _captions{};
    int _made = 0;
    bool _built = false;
    uint64_t _nextOrder = 1;
    KillStreak _streak;
    float _lastBoomTime = -1.0f;
    bool _boomShown = false;

    static inline Engine::Ref<HintCaptions> _instance;
};

} // namespace Game::Hints
