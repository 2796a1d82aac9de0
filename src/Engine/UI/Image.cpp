/*
 * Turns a sprite name and a rectangle into textured quads, or into a fan for radial fills.
 * Populate() resolves the sprite, skips what would be invisible and hands over to the simple,
 * sliced or filled path. Rectangle y grows upward while atlas v grows downward, so each path pairs
 * the bottom edge with v1 and the top with v0.
 */
#include "Engine/UI/Image.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SpriteAtlas.h"
#include "Engine/UI/UiMeshWriter.h"
#include "Engine/UI/UiSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine
{

SPIRE_COMPONENT_EXTENDS(Image, Graphic, sprite, imageType, fillMethod, fillAmount, fillOrigin, fillClockwise,
                        preserveAspect, pixelsPerUnitMultiplier)

const Sprite& Image::ResolvedSprite() const
{
    if (_resolvedName != sprite)
    {
        // Only when the name changes: the common case is a string compare per frame.
        _resolvedName = sprite;
        // The name is recorded before the lookup, so an unknown sprite is warned about once per
        // name change and not on each draw.
        const SpriteAtlas& atlas = SpriteAtlas::Default();
        _resolved = sprite.empty() ? &atlas.White() : atlas.Find(sprite);
        if (!_resolved)
        {
            Log::Warning("Image on '{}': unknown sprite '{}'; drawing a plain rectangle", GetGameObject().Path(),
                         sprite);
            _resolved = &atlas.White();
        }
    }
    return *_resolved;
}

Tween Image::TweenFillAmount(float to, float duration)
{
    // The tween can outlive the image, so both callbacks test this reference before touching
    // fillAmount.
    Ref<Image> self(this);
    return Tweens::To<float>([self] { return self ? self->fillAmount : 0.0f; },
                             [self](float v) {
                                 if (self)
                                     self->fillAmount = v;
                             },
                             to, duration)
        .SetTarget(this);
}

void Image::Populate(UiMeshWriter& writer, const RectTransform& rect)
{
    const Sprite& s = ResolvedSprite();
    const Rect& r = rect.GetRect();
    Color c = DrawColor(color, rect);
    if (c.a <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return;
    writer.SetTexture(UiSystem::SpriteTexture());
    switch (imageType)
    {
        case ImageType::Sliced:
            // A sprite without borders has nothing to slice and is drawn as a simple image, where
            // preserveAspect applies; the sliced path ignores that flag.
            if (s.borderLeft + s.borderRight + s.borderTop + s.borderBottom > 0.0f)
            {
                PopulateSliced(writer, r, s, c);
                return;
            }
            PopulateSimple(writer, r, s, c);
            return;
        case ImageType::Filled:
            PopulateFilled(writer, r, s, c);
            return;
        case ImageType::Simple:
        default:
            PopulateSimple(writer, r, s, c);
            return;
    }
}

void Image::PopulateSimple(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const
{
    Rect area = r;
    if (preserveAspect && s.width > 0 && s.height > 0)
    {
        float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        // The axis with room to spare is cut down and centred: a 64x32 sprite (aspect 2) in a
        // 300x100 rectangle is drawn 200 wide with 50 free on either side.
        if (r.width / r.height > aspect)
        {
            float w = r.height * aspect;
            area = Rect(r.x + (r.width - w) * 0.5f, r.y, w, r.height);
        }
        else
        {
            float h = r.width / aspect;
            area = Rect(r.x, r.y + (r.height - h) * 0.5f, r.width, h);
        }
    }
    writer.Quad(area.XMin(), area.YMin(), area.XMax(), area.YMax(), s.u0, s.v1, s.u1, s.v0, c);
}

void Image::PopulateSliced(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const
{
    // A zero or negative multiplier counts as 1, which also keeps the divisions below valid.
    const float ppu = pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f;
    float left = s.borderLeft / ppu, right = s.borderRight / ppu;
    float bottom = s.borderBottom / ppu, top = s.borderTop / ppu;
    // Borders wider than the rectangle shrink together, so small buttons keep round ends.
    if (left + right > r.width)
    {
        // Borders of 16 and 16 in a width of 20 give k = 0.625, so each becomes 10 and the middle
        // column has no width.
        float k = r.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > r.height)
    {
        float k = r.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float du = (s.u1 - s.u0) / static_cast<float>(s.width);
    const float dv = (s.v1 - s.v0) / static_cast<float>(s.height);
    const std::array<float, 4> xs{r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const std::array<float, 4> ys{r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // The texture cuts use the sprite's full borders even when the drawn borders were shrunk, so a
    // corner is scaled down and not cropped.
    const std::array<float, 4> us{s.u0, s.u0 + s.borderLeft * du, s.u1 - s.borderRight * du, s.u1};
    // v grows downward in the atlas: the rectangle's bottom samples the sprite's last rows.
    const std::array<float, 4> vs{s.v1, s.v1 - s.borderBottom * dv, s.v0 + s.borderTop * dv, s.v0};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            writer.Quad(xs[x], ys[y], xs[x + 1], ys[y + 1], us[x], vs[y], us[x + 1], vs[y + 1], c);
}

void Image::PopulateFilled(UiMeshWriter& writer, const Rect& r, const Sprite& s, Color c) const
{
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f)
        return;
    // Straight fills cut the rectangle and the texture range by the same fraction, so the sprite
    // is revealed without being squashed.
    if (fillMethod == FillMethod::Horizontal)
    {
        float w = r.width * fill, du = (s.u1 - s.u0) * fill;
        if (fillOrigin == 1)
            writer.Quad(r.XMax() - w, r.YMin(), r.XMax(), r.YMax(), s.u1 - du, s.v1, s.u1, s.v0, c);
        else
            writer.Quad(r.XMin(), r.YMin(), r.XMin() + w, r.YMax(), s.u0, s.v1, s.u0 + du, s.v0, c);
        return;
    }
    if (fillMethod == FillMethod::Vertical)
    {
        float h = r.height * fill, dv = (s.v1 - s.v0) * fill;
        if (fillOrigin == 1)
            writer.Quad(r.XMin(), r.YMax() - h, r.XMax(), r.YMax(), s.u0, s.v0 + dv, s.u1, s.v0, c);
        else
            writer.Quad(r.XMin(), r.YMin(), r.XMax(), r.YMin() + h, s.u0, s.v1, s.u1, s.v1 - dv, c);
        return;
    }

    // Radial: sweep in the unit square around the centre (corners at 45 degrees), then map the
    // polygon onto the rectangle and the sprite.
    static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    // Clamped because fillOrigin is a free integer used as an index. The angles run
    // counter-clockwise from the right, so -90 is the bottom, and a clockwise sweep is negative.
    const float start = kStart[std::clamp(fillOrigin, 0, 3)];
    const float sweep = 360.0f * fill * (fillClockwise ? -1.0f : 1.0f);
    std::array<Vector2, 8> square{};
    int n = 0;
    square[n++] = {0.0f, 0.0f};
    auto onEdge = [](float degrees) {
        float rad = degrees * 3.14159265f / 180.0f;
        Vector2 d{std::cos(rad), std::sin(rad)};
        // Dividing by the larger component pushes the direction out to the square's border: 45
        // degrees gives (1, 1), and 0 degrees gives (1, 0).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return Vector2{d.x / m, d.y / m};
    };
    square[n++] = onEdge(start);
    // Corners passed on the way, in sweep order.
    const float end = start + sweep;
    const float step = sweep < 0.0f ? -90.0f : 90.0f;
    // Picks the nearest corner in the sweep direction. A clockwise fill of 0.25 from the top
    // starts at 90 and ends at 0: floor(0.5) * 90 + 45 gives corner 45, so the points are the
    // centre, (0, 1), (1, 1) and (1, 0).
    float corner = sweep < 0.0f ? std::floor((start - 45.0f) / 90.0f) * 90.0f + 45.0f
                                : std::ceil((start - 45.0f) / 90.0f) * 90.0f + 45.0f;
    if (corner == start)
        corner += step;
    // The limit on n keeps a slot free for the end point. A full turn passes four corners and uses
    // seven of the eight slots.
    while ((sweep < 0.0f ? corner > end : corner < end) && n < 7)
    {
        square[n++] = onEdge(corner);
        corner += step;
    }
    square[n++] = onEdge(end);

    std::array<Vector2, 8> points{}, uvs{};
    for (int i = 0; i < n; ++i)
    {
        // Maps -1..1 to 0..1. Positions and texture coordinates share these fractions, so the
        // image stays fixed while the sweep uncovers it.
        float tx = (square[i].x + 1.0f) * 0.5f, ty = (square[i].y + 1.0f) * 0.5f;
        points[i] = {r.XMin() + r.width * tx, r.YMin() + r.height * ty};
        uvs[i] = {s.u0 + (s.u1 - s.u0) * tx, s.v1 + (s.v0 - s.v1) * ty};
    }
    writer.Fan(points.data(), uvs.data(), n, c);
}

} // namespace Engine
