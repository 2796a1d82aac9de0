/*
 * Turns the registered canvases into a draw list each frame. One shared state object holds the
 * screen size, the canvas pointers and the atlas indices, and the static UiSystem methods all work
 * on it. The service at the centre feeds window resizes and touches in during PollInput and builds
 * the list in Render: clear, ensure the atlases, sort and lay out the canvases, then let each
 * graphic write its mesh. Canvases are held as raw pointers, so each one must unregister before it
 * dies.
 */
#include "Engine/UI/UiSystem.h"

#include "Engine/Core/Application.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/Touch.h"
#include "Engine/Platform/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/FontAtlas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Engine/UI/UiDrawList.h"
#include "Engine/UI/UiMeshWriter.h"

#include <algorithm>

namespace Engine
{
namespace
{
struct UiState
{
    Vector2 screen{1080.0f, 1920.0f};
    std::vector<Canvas*> canvases;
    // The list being built and where our atlases sit in it.
    UiDrawList* list = nullptr;
    int spriteTexture = -1;
    int fontTexture = -1;

    UiState() { canvases.reserve(32); }
};

// Made on first use and never deleted, so a canvas that unregisters during static destruction
// still finds live state.
UiState& Ui()
{
    static UiState* state = new UiState();
    return *state;
}

void SortCanvases()
{
    // Insertion sort: a handful of canvases, already in order almost always, and no allocation.
    auto& c = Ui().canvases;
    for (size_t i = 1; i < c.size(); ++i)
    {
        Canvas* item = c[i];
        size_t j = i;
        // Equal sorting orders fall back to the lower registration index. Orders 5, 0, 5 with
        // indices 0, 1, 2 end up as indices 1, 0, 2.
        auto before = [](const Canvas* a, const Canvas* b) {
            return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                      : a->RegistrationIndex() < b->RegistrationIndex();
        };
        while (j > 0 && before(item, c[j - 1]))
        {
            c[j] = c[j - 1];
            --j;
        }
        c[j] = item;
    }
}

UiTexture MakeSpriteTexture()
{
    const SpriteAtlas& atlas = SpriteAtlas::Default();
    UiTexture t;
    t.width = atlas.Width();
    t.height = atlas.Height();
    t.rgba = atlas.Pixels();
    t.version = 1;
    return t;
}

UiTexture MakeFontTexture()
{
    const FontAtlas& font = FontAtlas::Default();
    UiTexture t;
    t.width = font.Width();
    t.height = font.Height();
    // The cast makes the product size_t, so it cannot overflow int. The loop below runs over
    // alpha, which must hold no more than width * height entries.
    t.rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
    const auto& alpha = font.Alpha();
    for (size_t i = 0; i < alpha.size(); ++i)
    {
        // White in every pixel, with the glyph coverage in alpha only: alpha[2] fills bytes 8 to
        // 11 as 255, 255, 255, alpha[2].
        t.rgba[i * 4] = t.rgba[i * 4 + 1] = t.rgba[i * 4 + 2] = 255;
        t.rgba[i * 4 + 3] = alpha[i];
    }
    t.version = 1;
    return t;
}

void EnsureTextures(UiDrawList& list)
{
    UiState& s = Ui();
    const int count = static_cast<int>(list.textures.size());
    // The indices mean something only in the list they were pushed into, so both the list's
    // address and its texture count are checked. A list that has lost its textures gets both
    // atlases appended again.
    if (s.list == &list && s.spriteTexture >= 0 && s.fontTexture >= 0 && s.spriteTexture < count &&
        s.fontTexture < count)
        return;
    s.list = &list;
    s.spriteTexture = static_cast<int>(list.textures.size());
    list.textures.push_back(MakeSpriteTexture());
    s.fontTexture = static_cast<int>(list.textures.size());
    list.textures.push_back(MakeFontTexture());
}

class UiService final : public EngineService
{
  public:
    explicit UiService(const ApplicationOptions& options)
    {
        UiSystem::SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
        // PollInput compares against the requested size first, so a window that opened at another
        // size is picked up on the first poll.
        _screenWidth = options.width;
        _screenHeight = options.height;
        EventSystem::Reset();
    }
    // After the input service: this frame's touches (the mouse arrives as one) reach the UI
    // before any Update asks whether a pointer is over it.
    void PollInput() override
    {
        // Follow the window when it is resized; a size set by hand stays until then.
        if (Screen::Width() != _screenWidth || Screen::Height() != _screenHeight)
        {
            _screenWidth = Screen::Width();
            _screenHeight = Screen::Height();
            UiSystem::SetScreenSize({static_cast<float>(_screenWidth), static_cast<float>(_screenHeight)});
        }
        for (const Touch& touch : Input::Touches())
            EventSystem::ProcessPointer(touch.fingerId, touch.position, touch.phase);
    }
    void Render() override { UiSystem::BuildDrawList(); }
    void OnShutdown() override { EventSystem::Reset(); }
    int Order() const override { return ServiceOrder::Ui; }

  private:
    int _screenWidth = 0;
    int _screenHeight = 0;
};
} // namespace

SPIRE_ENGINE_SERVICE(UiService, [](const ApplicationOptions& options) -> std::unique_ptr<EngineService> {
    return std::make_unique<UiService>(options);
});

Vector2 UiSystem::ScreenSize()
{
    return Ui().screen;
}

void UiSystem::SetScreenSize(Vector2 pixels)
{
    // A size of 0 by 0 becomes 1 by 1, so code that divides by the screen size never meets zero.
    Ui().screen = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
}

// This is the live vector, sorted only by LayoutAll: a canvas registered since then sits at the
// end until the next layout.
const std::vector<Canvas*>& UiSystem::Canvases()
{
    return Ui().canvases;
}

void UiSystem::Register(Canvas* canvas)
{
    auto& c = Ui().canvases;
    // A canvas registered twice keeps one entry, so it is not drawn twice.
    if (std::find(c.begin(), c.end(), canvas) == c.end())
        c.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas)
{
    auto& c = Ui().canvases;
    c.erase(std::remove(c.begin(), c.end(), canvas), c.end());
}

void UiSystem::LayoutAll()
{
    SortCanvases();
    // Layout must not register or unregister a canvas, as that would change the vector under this
    // loop.
    for (Canvas* canvas : Ui().canvases)
        canvas->Layout();
}

void UiSystem::BuildDrawList()
{
    BuildDrawList(UiDrawList::Current());
}

void UiSystem::BuildDrawList(UiDrawList& list)
{
    list.Clear();
    if (Ui().canvases.empty())
        return; // no UI: the atlases are not even made
    // Comes before any Populate, so SpriteTexture and FontTexture already give indices into this
    // list while graphics write.
    EnsureTextures(list);
    LayoutAll();
    UiMeshWriter writer(list);
    for (Canvas* canvas : Ui().canvases)
    {
        for (RectTransform* rect : canvas->Drawables())
        {
            Graphic* graphic = rect->AttachedGraphic();
            if (!graphic)
                continue;
            // The writer keeps its transform and clip between graphics, so both are set before
            // each Populate.
            writer.SetTransform(*rect);
            writer.SetClip(rect->IsClipped(), rect->ClipRect());
            graphic->Populate(writer, *rect);
        }
    }
}

// Stays -1 until a list is first built with at least one canvas registered.
int UiSystem::SpriteTexture()
{
    return Ui().spriteTexture;
}

int UiSystem::FontTexture()
{
    return Ui().fontTexture;
}

} // namespace Engine
