/*
 * Draws the game's interface pictures from geometry instead of image files. Registration hands
 * Engine::SpriteAtlas a named callback per picture. When that callback runs, it builds a fresh
 * Paint for each pixel and passes it to the picture's painter, which measures signed distances to
 * shapes and lays colours over one another. The finished colour is then converted to
 * straight-alpha bytes. Painters share only constant colours and their own captured values, so a
 * pixel never depends on its neighbours. A static guard makes registration happen once, whether
 * static initialisation or an explicit call gets there first.
 */
#include "Game/Content/GameSprites.h"

#include "Engine/UI/FontAtlas.h"
#include "Engine/UI/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace Game
{
namespace
{
// Shapes are signed distances in sprite pixels (negative inside) with the origin at the sprite's
// centre and y up. A picture is painted back to front: each layer is a shape and a colour, laid
// over what is below with the shape's one-pixel anti-aliased coverage.

struct V
{
    float x = 0.0f;
    float y = 0.0f;
};
V operator-(V a, V b)
{
    return {a.x - b.x, a.y - b.y};
}
V operator*(V a, float s)
{
    return {a.x * s, a.y * s};
}
float Dot(V a, V b)
{
    return a.x * b.x + a.y * b.y;
}
float Len(V a)
{
    return std::sqrt(Dot(a, a));
}
// The upper limit is applied last, so if lo were above hi the result would be hi.
float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}
// Turns the point counter-clockwise. Because shapes are tested against the turned point, the
// picture itself appears turned the other way: Rot(p, 45) draws a shape 45 degrees clockwise.
V Rot(V p, float degrees)
{
    float r = degrees * 3.14159265f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}

float Circle(V p, float r)
{
    return Len(p) - r;
}
// q is how far the point lies beyond each pair of sides. With half {10, 5}, the point (13, 9)
// gives q = (3, 4) and a distance of 5; the centre gives q = (-10, -5), and the larger value, -5,
// is the depth to the nearest side.
float Box(V p, V half)
{
    V q{std::fabs(p.x) - half.x, std::fabs(p.y) - half.y};
    V outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f);
}
// Shrinks the box by r and then grows the result by r, so the total size stays `half` while the
// corners become arcs. r must not exceed the smaller half size, or the inner box would have a
// negative extent.
float RoundBox(V p, V half, float r)
{
    return Box(p, {half.x - r, half.y - r}) - r;
}
// A capsule: h is the nearest point along a-b as a fraction, clamped so that points past an end
// measure to that end and give it a round cap. a and b must differ, because the squared length is
// a divisor.
float Segment(V p, V a, V b, float r)
{
    V pa = p - a, ba = b - a;
    float h = Clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
// r is the middle of the band, not its outer edge: r = 46 with thickness 5 covers radii 43.5 to
// 48.5.
float Ring(V p, float r, float thickness)
{
    return std::fabs(Len(p) - r) - thickness * 0.5f;
}
/// Convex polygon, vertices counter-clockwise.
template <size_t N> float Convex(V p, const std::array<V, N>& pts)
{
    // Two distances are tracked because one formula does not fit both cases. Inside, the largest
    // (least negative) side distance is the depth to the nearest edge. Outside, a point past a
    // corner is closer to the corner than to either edge's line, so the distance to the edge
    // segments is used instead.
    float inside = -1e9f;
    float outside = 1e9f;
    bool out = false;
    for (size_t i = 0; i < N; ++i)
    {
        V a = pts[i], b = pts[(i + 1) % N];
        V e = b - a;
        // The edge turned clockwise by 90 degrees, which points outward when the vertices run
        // counter-clockwise. Neighbouring vertices must differ, since the length is divided out on
        // the next step.
        V n{e.y, -e.x};
        n = n * (1.0f / Len(n));
        float side = Dot(p - a, n);
        inside = std::max(inside, side);
        if (side > 0.0f)
            out = true;
        outside = std::min(outside, Segment(p, a, b, 0.0f));
    }
    return out ? outside : inside;
}
float Star5(V p, float r, float rf)
{
    const V k1{0.809016994f, -0.587785252f};
    const V k2{-k1.x, k1.y};
    // Mirroring across the vertical axis and the two slanted ones folds the plane onto a single
    // half tip, so one edge stands for all ten. The order of the folds matters, as each works on
    // the result of the one before.
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(Dot(k1, p), 0.0f));
    p = p - k2 * (2.0f * std::max(Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    // ba times r runs from the tip to the neighbouring inner corner, which is why h is clamped to
    // r and not to 1. The sign of s then tells which side of that edge the point is on; the centre
    // comes out negative.
    V ba = V{-k1.y, k1.x} * rf - V{0.0f, 1.0f};
    float h = Clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
    float s = p.y * ba.x - p.x * ba.y;
    return Len(p - ba * h) * (s > 0.0f ? 1.0f : -1.0f);
}
float Union(float a, float b)
{
    return std::min(a, b);
}
// Keeps what is in a and outside b. As with Intersect, the maximum can understate the true
// distance beyond a cut corner, so an outline grown from the result is pointed there rather than
// round.
float Subtract(float a, float b)
{
    return std::max(a, -b);
}
float Intersect(float a, float b)
{
    return std::max(a, b);
}

struct Rgba
{
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;
};
// Takes 0xRRGGBB: 0xFFC21A becomes about (1.0, 0.761, 0.102). Alpha is passed separately and the
// colour is not premultiplied; Paint::Layer does that.
Rgba RgbHex(uint32_t rgb, float a = 1.0f)
{
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
Rgba Mix(Rgba a, Rgba b, float t)
{
    t = Clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// Scales brightness and leaves alpha alone. With k above 1 a channel that is already full stays at
// 1 while the others still rise, so strong colours also drift a little towards white.
Rgba Shade(Rgba c, float k)
{
    return {Clamp(c.r * k, 0.0f, 1.0f), Clamp(c.g * k, 0.0f, 1.0f), Clamp(c.b * k, 0.0f, 1.0f), c.a};
}

const Rgba kInk = RgbHex(0x1B2340);   // outlines
const Rgba kWhite = RgbHex(0xFFFFFF); // icon faces
const Rgba kGold = RgbHex(0xFFC21A);
const Rgba kGoldDark = RgbHex(0xB36B00);

/// One pixel being painted, premultiplied.
struct Paint
{
    V p;
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
    Rgba edge = kInk; // colour given to fully transparent pixels, so filtering never darkens edges

    // Turns distance into coverage over one pixel around the edge: d = -0.5 or less is full, 0 is
    // half, 0.2 is 0.3, and 0.5 or more is nothing. The colour is then blended over what is there,
    // so the order of calls is the stacking order.
    void Layer(float d, Rgba c)
    {
        float cov = Clamp(0.5f - d, 0.0f, 1.0f) * c.a;
        r = c.r * cov + r * (1.0f - cov);
        g = c.g * cov + g * (1.0f - cov);
        b = c.b * cov + b * (1.0f - cov);
        a = cov + a * (1.0f - cov);
    }
    /// A white (or coloured) face with a dark outline of `width` around it.
    void Outlined(float d, Rgba face, float width = 6.0f, Rgba outline = kInk)
    {
        // The outline is a whole enlarged copy of the shape, laid first and mostly hidden by the
        // face, so a translucent face would let it show through. It also needs room: on a 128
        // picture, a shape reaching past 58 from the centre loses part of a 6-pixel outline at the
        // frame.
        Layer(d - width, outline);
        Layer(d, face);
    }
};

using Painter = std::function<void(Paint&, float w, float h)>;

// Wraps a per-pixel painter into the drawing callback the atlas takes. A non-zero border is for
// pictures cut into nine slices; 0 is passed for those that are not. The painter moves into the
// callback, so what it captures must be held by value to outlive this call.
void Add(std::string name, int width, int height, float border, Painter painter)
{
    Engine::SpriteDrawing drawing;
    drawing.name = std::move(name);
    drawing.width = width;
    drawing.height = height;
    drawing.border = border;
    // The buffer must hold w * h * 4 bytes, top row first. Coordinates are in pixels and are not
    // scaled to w and h, so painters with fixed numbers count on being drawn at their registered
    // size.
    drawing.draw = [painter = std::move(painter)](std::span<uint8_t> rgba, int w, int h) {
        for (int py = 0; py < h; ++py)
        {
            for (int px = 0; px < w; ++px)
            {
                Paint paint;
                // Samples at pixel centres and flips y, as rows run downwards while shapes have y
                // up. On a 128 picture the first pixel is (-63.5, 63.5).
                paint.p = {px + 0.5f - w * 0.5f, h * 0.5f - (py + 0.5f)};
                painter(paint, static_cast<float>(w), static_cast<float>(h));
                // Layers accumulate premultiplied colour but straight colour is written, so alpha
                // is divided out. Below the threshold that division would be by nearly zero; such
                // pixels take the edge colour with alpha 0 instead.
                Rgba out = paint.edge;
                if (paint.a > 1e-4f)
                    out = {paint.r / paint.a, paint.g / paint.a, paint.b / paint.a, paint.a};
                else
                    out.a = 0.0f;
                // The cast comes before the multiplication so that the offset is computed in
                // size_t rather than int.
                size_t o = (static_cast<size_t>(py) * w + px) * 4;
                rgba[o] = static_cast<uint8_t>(std::lround(Clamp(out.r, 0.0f, 1.0f) * 255.0f));
                rgba[o + 1] = static_cast<uint8_t>(std::lround(Clamp(out.g, 0.0f, 1.0f) * 255.0f));
                rgba[o + 2] = static_cast<uint8_t>(std::lround(Clamp(out.b, 0.0f, 1.0f) * 255.0f));
                rgba[o + 3] = static_cast<uint8_t>(std::lround(Clamp(out.a, 0.0f, 1.0f) * 255.0f));
            }
        }
    };
    Engine::SpriteAtlas::Register(std::move(drawing));
}

/// A raised, rounded button: dark outline, a darker lip below, a face lit from the top and a soft
/// highlight along its upper edge.
void AddButton(const std::string& name, uint32_t base)
{
    const Rgba face = RgbHex(base);
    Add(name, 160, 160, 60.0f, [face](Paint& px, float w, float h) {
        V p = px.p;
        // Half is 78 here, leaving a 2-pixel margin for the anti-aliased edge. The 44-pixel
        // corners fit within the 60-pixel border, so slicing keeps them out of the stretched
        // middle.
        V half{w / 2 - 2, h / 2 - 2};
        px.edge = Shade(face, 0.45f);
        px.Layer(RoundBox(p, half, 44.0f), Shade(face, 0.42f));
        px.Layer(RoundBox(p, {half.x - 4, half.y - 4}, 40.0f), Shade(face, 0.72f));
        float t = Clamp((p.y + h / 2) / h, 0.0f, 1.0f);
        // The face spans y from -60 to 74 and the lip below it from -74 to 74. Their tops
        // therefore line up, and 14 pixels of lip show at the bottom, which makes the button look
        // raised. Changing the shift of 7 means changing the height by the same amount to keep the
        // tops level.
        px.Layer(RoundBox(p - V{0, 7}, {half.x - 4, half.y - 11}, 38.0f), Mix(face, Shade(face, 1.18f), t));
        // Covers y from 38 to 58, wholly inside the top border, so the highlight widens with the
        // button but does not grow taller.
        px.Layer(RoundBox(p - V{0, half.y - 30}, {half.x - 26, 10}, 10.0f), RgbHex(0xFFFFFF, 0.28f));
    });
}

void AddRoundButton(const std::string& name, uint32_t base)
{
    const Rgba face = RgbHex(base);
    Add(name, 128, 128, 0.0f, [face](Paint& px, float, float) {
        V p = px.p;
        px.edge = Shade(face, 0.45f);
        px.Layer(Circle(p, 62.0f), Shade(face, 0.42f));
        px.Layer(Circle(p, 58.0f), Shade(face, 0.72f));
        float t = Clamp((p.y + 60.0f) / 120.0f, 0.0f, 1.0f);
        // The same raised look as the square button: the face reaches y = 58, level with the lip,
        // but only down to -48, leaving 10 pixels of lip below.
        px.Layer(Circle(p - V{0, 5}, 53.0f), Mix(face, Shade(face, 1.2f), t));
        px.Layer(RoundBox(p - V{0, 34}, {26, 8}, 8.0f), RgbHex(0xFFFFFF, 0.3f));
    });
}

/// A white icon with a dark outline.
void AddIcon(const std::string& name, std::function<float(V)> shape)
{
    // The shape function runs once per pixel and gives one distance for the whole silhouette, so
    // parts joined with Union share one outline and show no seams between them.
    Add(name, 128, 128, 0.0f,
        [shape = std::move(shape)](Paint& px, float, float) { px.Outlined(shape(px.p), kWhite); });
}

// Shared by the sound-on and sound-off icons. The box ends at x = -26 and the cone starts at -30,
// so they overlap and leave no gap.
float Speaker(V p)
{
    return Union(RoundBox(p - V{-38, 0}, {12, 15}, 3.0f),
                 Convex<4>(p, {V{-30, -15}, V{-6, -38}, V{-6, 38}, V{-30, 15}}));
}

float Note(V p)
{
    float heads = Union(Circle(Rot(p - V{-22, -30}, 25.0f), 13.0f), Circle(Rot(p - V{26, -22}, 25.0f), 13.0f));
    // The stems start level with the centres of the heads and end inside the slanted beam, so
    // neither end shows. The right stem and head sit 8 pixels higher to follow the slant.
    float stems = Union(Box(p - V{-11, 6}, {5, 36}), Box(p - V{37, 14}, {5, 36}));
    float beam = Convex<4>(p, {V{-16, 32}, V{42, 44}, V{42, 58}, V{-16, 46}});
    return Union(Union(heads, stems), beam);
}

float Gear(V p)
{
    const int teeth = 8;
    const float sector = 2.0f * 3.14159265f / teeth;
    float a = std::atan2(p.y, p.x);
    // Folds the angle into -22.5 to 22.5 degrees around the nearest tooth, so one box draws all
    // eight. Adding eight sectors, a full turn, keeps fmod's argument positive, since atan2 can
    // return down to -180. For example, 50 degrees becomes 432.5, leaves 27.5 after fmod, and ends
    // as 5 degrees past the tooth at 45.
    float local = std::fmod(a + sector * 0.5f + 8.0f * sector, sector) - sector * 0.5f;
    float r = Len(p);
    V q{r * std::cos(local), r * std::sin(local)};
    // The tooth spans 34 to 54 from the centre and so starts inside the 38-pixel disc, staying
    // joined to it.
    float body = Union(Circle(p, 38.0f), RoundBox(q - V{44, 0}, {10, 10}, 3.0f));
    return Subtract(body, Circle(p, 15.0f));
}

// Points right with its tip at x + 16. x places the arrow, so the skip icon draws two of them 38
// pixels apart.
float Chevron(V p, float x)
{
    return Union(Segment(p, {x - 10, -32}, {x + 16, 0}, 10.0f), Segment(p, {x + 16, 0}, {x - 10, 32}, 10.0f));
}

// Weapon pictures for the customization grid, side views pointing right. Each gun type comes in
// three finishes by strength: steel, blue, gold.
float PistolShape(V p)
{
    float slide = RoundBox(p - V{6, 16}, {46, 12}, 4.0f);
    float grip = Convex<4>(p, {V{-40, -44}, V{-14, -48}, V{-4, 6}, V{-32, 6}}) - 2.0f;
    // A bare coordinate works as a half-plane: p.y - 2 is negative below y = 2, so Intersect keeps
    // just the lower part of the ring. The other icons cut rings and faces in the same way.
    float guard = Intersect(Ring(p - V{8, 0}, 11.0f, 6.0f), p.y - 2.0f);
    return Union(Union(slide, grip), guard);
}
float AutomateShape(V p)
{
    float body = RoundBox(p - V{-2, 10}, {34, 14}, 4.0f);
    // Starts at x = 30, 2 pixels inside the body's right end at 32, so the two join without a
    // seam.
    float barrel = Box(p - V{44, 14}, {14, 4});
    float stock = Convex<4>(p, {V{-58, 18}, V{-34, 20}, V{-34, 0}, V{-58, -12}}) - 1.0f;
    float mag = Convex<4>(p, {V{4, -2}, V{18, -2}, V{12, -40}, V{-2, -38}}) - 1.0f;
    float grip = Convex<4>(p, {V{-24, -2}, V{-12, -2}, V{-16, -30}, V{-28, -28}}) - 1.0f;
    return Union(Union(Union(body, barrel), Union(stock, mag)), grip);
}
float ShotgunShape(V p)
{
    float barrel = Box(p - V{18, 16}, {42, 5});
    float receiver = RoundBox(p - V{-16, 8}, {18, 12}, 3.0f);
    float pump = RoundBox(p - V{26, 4}, {16, 6}, 3.0f);
    float stock = Convex<4>(p, {V{-60, 12}, V{-30, 16}, V{-30, -2}, V{-60, -22}}) - 1.0f;
    // Keeps the ring below y = -4, exactly the receiver's bottom edge, so the guard hangs from it.
    float guard = Intersect(Ring(p - V{-18, -6}, 8.0f, 5.0f), p.y + 4.0f);
    return Union(Union(Union(barrel, receiver), Union(pump, stock)), guard);
}
void AddGunIcon(const std::string& name, std::function<float(V)> shape, uint32_t finish)
{
    const Rgba face = RgbHex(finish);
    Add(name, 128, 128, 0.0f, [shape = std::move(shape), face](Paint& px, float, float) {
        // Kept for reuse: d + 4 is the same silhouette pulled in by 4 pixels, which holds the
        // light strip off the edge. On the pistol, whose slide tops out at y = 28, the strip runs
        // from 19 to 24.
        float d = shape(px.p);
        px.Outlined(d, face);
        // A strip of light along the top edge.
        px.Layer(Intersect(d + 4.0f, Box(px.p - V{0, 22}, {64, 3})), RgbHex(0xFFFFFF, 0.45f));
    });
}
// Bomb pictures for the grids: a round bomb with its fuse cap, a lit fuse and a spark, in the
// skin's colour, with an emblem of its own on the body.
void AddBombIcon(const std::string& name, uint32_t body, std::function<void(Paint&, V)> emblem)
{
    const Rgba face = RgbHex(body);
    Add(name, 128, 128, 0.0f, [face, emblem = std::move(emblem)](Paint& px, float, float) {
        V p = px.p;
        V centre{-6, -10};
        // Painted from back to front: the fuse, then the cap over its lower end, then the body,
        // which hides the inner part of the cap.
        float fuse = Union(Segment(p, {28, 28}, {36, 40}, 3.5f), Segment(p, {36, 40}, {46, 45}, 3.5f));
        px.Outlined(fuse, RgbHex(0xE8D7A8), 5.0f);
        px.Outlined(RoundBox(Rot(p - V{23, 21}, -45.0f), {12, 9}, 3.0f), RgbHex(0x5A6172), 5.0f);
        px.Outlined(Circle(p - centre, 44.0f), face, 6.0f);
        // A crescent of shade: inside the body but outside a slightly larger circle moved up and
        // left. It is about 12 pixels thick at the lower right and vanishes at the upper left,
        // opposite the highlight.
        px.Layer(Intersect(Circle(p - centre, 44.0f), -Circle(p - centre - V{-10, 10}, 46.0f)), Shade(face, 0.7f));
        // The emblem gets coordinates relative to the body's centre, not the picture's. It lies
        // over the shade and under the highlight and spark.
        emblem(px, p - centre);
        px.Layer(Circle(p - centre - V{-18, 18}, 9.0f), RgbHex(0xFFFFFF, 0.45f));
        px.Layer(Star5(p - V{48, 46}, 14.0f, 0.5f) - 1.0f, RgbHex(0xFF8A1A));
        px.Layer(Star5(p - V{48, 46}, 7.0f, 0.5f), RgbHex(0xFFF1B0));
    });
}

// Helicopter paint jobs, side view with the nose to the left: the paint on the cabin, boom and fin;
// glass, rotor and skids keep their own colours, as on the model.
void AddHelicopterIcon(const std::string& name, uint32_t paint)
{
    const Rgba face = RgbHex(paint);
    Add(name, 128, 128, 0.0f, [face](Paint& px, float, float) {
        const V p = px.p;
        float cabin = Union(RoundBox(p - V{-8, 2}, {34, 22}, 14.0f), Circle(p - V{-28, 0}, 20.0f));
        float boom = Convex<4>(p, {V{16, -8}, V{54, 4}, V{54, 12}, V{16, 18}});
        float fin = Convex<4>(p, {V{46, 6}, V{58, 6}, V{62, 32}, V{54, 32}});
        float body = Union(Union(cabin, boom), fin);
        float mast = Box(p - V{-6, 28}, {4, 6});
        float rotor = RoundBox(p - V{-6, 36}, {54, 3}, 2.0f);
        float skids = Union(Segment(p, {-46, -34}, {22, -34}, 3.0f),
                            Union(Segment(p, {-28, -34}, {-24, -18}, 2.5f), Segment(p, {6, -34}, {2, -18}, 2.5f)));
        const Rgba metal = RgbHex(0x3A3D44);
        px.Outlined(Union(Union(mast, rotor), skids), metal, 5.0f);
        // Painted after the metal parts so that the body covers the tops of the skid struts and
        // the foot of the mast. The belly shade below reuses `body`, pulled in by 2 pixels and
        // limited to y under -12.
        px.Outlined(body, face);
        // A stripe of shade along the belly, the window and a glint on the paint.
        px.Layer(Intersect(body + 2.0f, p.y + 12.0f), Shade(face, 0.78f));
        px.Layer(RoundBox(p - V{-28, 6}, {14, 10}, 6.0f), RgbHex(0x5294C7));
        px.Layer(RoundBox(p - V{-2, 12}, {16, 3}, 2.0f), RgbHex(0xFFFFFF, 0.35f));
    });
}

// Outfit part pictures, white so that the grid tints them in the part's colour.
void RegisterCustomizationIcons()
{
    // One picture per paint job of the helicopter catalogue.
    const std::pair<const char*, uint32_t> paints[] = {{"helicopter_classic", 0xF2C230},
                                                       {"helicopter_rescue", 0xD03A2F},
                                                       {"helicopter_desert", 0xC8A165},
                                                       {"helicopter_stealth", 0x3A3F47}};
    for (const auto& [name, colour] : paints)
        AddHelicopterIcon(name, colour);
    // The tier digit becomes the end of the picture's name, so the pistol in the second finish is
    // "gun_pistol_2".
    const std::pair<const char*, uint32_t> finishes[] = {{"1", 0xB8C2D6}, {"2", 0x4A90E2}, {"3", 0xFFC21A}};
    for (const auto& [tier, colour] : finishes)
    {
        AddGunIcon(std::string("gun_pistol_") + tier, PistolShape, colour);
        AddGunIcon(std::string("gun_automate_") + tier, AutomateShape, colour);
        AddGunIcon(std::string("gun_shotgun_") + tier, ShotgunShape, colour);
    }
    // The plain bomb still needs a function that does nothing: AddBombIcon calls the emblem
    // without checking, and an empty std::function would throw.
    AddBombIcon("bomb_classic", 0x3A3F4B, [](Paint&, V) {});
    AddBombIcon("bomb_toxic", 0x3DBA4A, [](Paint& px, V q) {
        // A hazard trefoil.
        float blades = 1e9f;
        for (float a : {90.0f, 210.0f, 330.0f})
        {
            // Turning the point back by the blade's angle puts that blade along +x, so one wedge
            // test serves all three. The slope of 0.55 gives about 29 degrees to each side.
            V r = Rot(q, -a);
            blades = Union(blades, Intersect(Subtract(Circle(q, 26.0f), Circle(q, 9.0f)),
                                             Intersect(std::fabs(r.y) - r.x * 0.55f, -r.x)));
        }
        px.Layer(Union(blades, Circle(q, 5.0f)), RgbHex(0x17321B));
    });
    AddBombIcon("bomb_gold", 0xFFC21A, [](Paint& px, V q) { px.Layer(Star5(q, 22.0f, 0.45f), kGoldDark); });
    AddIcon("part_head", [](V p) {
        float head = Circle(p - V{0, 6}, 34.0f);
        float neck = Box(p - V{0, -34}, {14, 10});
        // Cut out of the head, yet they appear as solid dark dots: the eyes' radius of 5 is less
        // than the 6-pixel outline, which fills the holes completely. Radii above 6 would start to
        // leave transparent centres.
        float eyes = Union(Circle(p - V{-12, 10}, 5.0f), Circle(p - V{12, 10}, 5.0f));
        return Subtract(Union(head, neck), eyes);
    });
    AddIcon("part_body", [](V p) {
        float torso = Convex<4>(p, {V{-30, -46}, V{30, -46}, V{34, 34}, V{-34, 34}});
        float arms = Union(Convex<4>(p, {V{-34, 34}, V{-56, 10}, V{-44, 0}, V{-30, 16}}),
                           Convex<4>(p, {V{30, 16}, V{44, 0}, V{56, 10}, V{34, 34}}));
        float collar = Circle(p - V{0, 40}, 14.0f);
        // The torso and arms are grown by 2 after joining, which rounds them together; the collar
        // is cut afterwards and so keeps its exact radius.
        return Subtract(Union(torso, arms) - 2.0f, collar);
    });
    AddIcon("part_legs", [](V p) {
        float waist = Box(p - V{0, 38}, {34, 10});
        float left = Convex<4>(p, {V{-34, 30}, V{-2, 30}, V{-8, -52}, V{-30, -52}});
        float right = Convex<4>(p, {V{2, 30}, V{34, 30}, V{30, -52}, V{8, -52}});
        return Union(waist, Union(left, right)) - 2.0f;
    });
}

// These names, sizes and borders are listed for users in GameSprites.h, so a change here needs the
// same change there.
void RegisterAll()
{
    AddButton("button_green", 0x3FC84A);
    AddButton("button_yellow", 0xFFB21E);
    AddButton("button_blue", 0x2F8BFF);
    AddButton("button_red", 0xF04444);
    AddButton("button_purple", 0x9A5CFF);
    AddButton("button_grey", 0x8A93A6);
    AddRoundButton("button_round_blue", 0x2F8BFF);
    AddRoundButton("button_round_grey", 0x8A93A6);

    Add("card", 160, 160, 56.0f, [](Paint& px, float w, float h) {
        V half{w / 2 - 2, h / 2 - 2};
        px.edge = RgbHex(0x9AA6C8);
        px.Layer(RoundBox(px.p, half, 44.0f), RgbHex(0x9AA6C8));
        // The panel is shifted up by 5 and is 8 shorter in half height, leaving a 3-pixel rim at
        // the top and sides and a 13-pixel lip at the bottom.
        px.Layer(RoundBox(px.p - V{0, 5}, {half.x - 3, half.y - 8}, 41.0f), RgbHex(0xF4F6FF));
    });
    Add("card_dark", 160, 160, 56.0f, [](Paint& px, float w, float h) {
        V half{w / 2 - 2, h / 2 - 2};
        px.edge = RgbHex(0x0E1430);
        px.Layer(RoundBox(px.p, half, 44.0f), RgbHex(0x0E1430, 0.82f));
        // The absolute value of a distance measures how far the point is from the edge on either
        // side, so subtracting 2 draws a 4-pixel line along it.
        px.Layer(std::fabs(RoundBox(px.p, {half.x - 5, half.y - 5}, 39.0f)) - 2.0f, RgbHex(0x5C6FB8, 0.7f));
    });
    Add("ribbon", 512, 160, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        const Rgba red = RgbHex(0xE8363C);
        px.edge = kInk;
        // Folded tails behind the band, then the band itself.
        float tailL = Subtract(Box(p - V{-225, 5}, {25, 45}), Convex<3>(p, {V{-251, -41}, V{-226, 5}, V{-251, 51}}));
        float tailR = Subtract(Box(p - V{225, 5}, {25, 45}), Convex<3>(p, {V{251, -41}, V{251, 51}, V{226, 5}}));
        // The notches reach 1 pixel past the tails' outer ends so that no sliver is left there.
        // With the 5-pixel outline the tails extend to 255 from the centre, just inside the
        // 512-pixel frame; inwards they stop at 200, where their outline meets the band's at 195.
        px.Outlined(Union(tailL, tailR), Shade(red, 0.62f), 5.0f);
        float fold = Union(Convex<3>(p, {V{-206, -40}, V{-180, -62}, V{-180, -40}}),
                           Convex<3>(p, {V{180, -62}, V{206, -40}, V{180, -40}}));
        px.Outlined(fold, Shade(red, 0.4f), 5.0f);
        float band = RoundBox(p - V{0, 10}, {190, 52}, 10.0f);
        px.Outlined(band, red, 5.0f);
        px.Layer(RoundBox(p - V{0, 44}, {176, 8}, 6.0f), RgbHex(0xFFFFFF, 0.25f));
    });

    Add("icon_coin", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        px.edge = kGoldDark;
        px.Layer(Circle(p, 58.0f), RgbHex(0x7A4600));
        px.Layer(Circle(p - V{0, -3}, 54.0f), kGoldDark);
        px.Layer(Circle(p - V{0, 2}, 52.0f), kGold);
        px.Layer(Circle(p - V{0, 2}, 40.0f), RgbHex(0xE59A00));
        px.Layer(Circle(p - V{0, 4}, 38.0f), RgbHex(0xFFD54A));
        px.Layer(Star5(p - V{0, 2}, 24.0f, 0.45f) - 1.0f, RgbHex(0xE59A00));
        // A glint on the right-hand side of the rim: the half-plane keeps points where x + 0.3y is
        // positive.
        px.Layer(Intersect(Ring(p - V{0, 2}, 46.0f, 5.0f), -p.x - p.y * 0.3f), RgbHex(0xFFFFFF, 0.55f));
    });
    Add("icon_shield", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        float outer = Convex<6>(p, {V{0, -58}, V{46, -18}, V{50, 44}, V{0, 56}, V{-50, 44}, V{-46, -18}}) - 2.0f;
        float inner = Convex<6>(p, {V{0, -44}, V{34, -12}, V{37, 36}, V{0, 45}, V{-37, 36}, V{-34, -12}});
        px.Outlined(outer, RgbHex(0xDDEBFF));
        px.Layer(inner, RgbHex(0x2F8BFF));
        // p.x is negative to the left of the centre, so this darkens the left half of the inner
        // shield.
        px.Layer(Intersect(inner, p.x), RgbHex(0x1B63D6));
        px.Layer(Star5(p - V{0, 2}, 18.0f, 0.45f), RgbHex(0xFFFFFF, 0.9f));
    });
    Add("icon_key", 128, 128, 0.0f, [](Paint& px, float, float) {
        // The key is laid out lengthwise along q's x axis. Turning the point by 45 degrees shows
        // it slanted, with the head at the upper left and the teeth at the lower right.
        V q = Rot(px.p, 45.0f);
        float head = Subtract(Circle(q - V{-28, 0}, 24.0f), Circle(q - V{-28, 0}, 9.0f));
        float shaft = Box(q - V{14, 0}, {30, 8});
        float teeth = Union(Box(q - V{34, -14}, {6, 10}), Box(q - V{18, -12}, {5, 8}));
        px.Outlined(Union(head, Union(shaft, teeth)), kGold);
        px.Layer(Intersect(Ring(q - V{-28, 0}, 17.0f, 4.0f), -q.y), RgbHex(0xFFF1B0, 0.8f));
    });
    AddIcon("icon_pause", [](V p) {
        return Union(RoundBox(p - V{-20, 0}, {12, 42}, 6.0f), RoundBox(p - V{20, 0}, {12, 42}, 6.0f));
    });
    AddIcon("icon_settings", [](V p) { return Gear(p); });
    AddIcon("icon_sound", [](V p) {
        // A wedge opening to the right from (2, 0), bounded by lines of slope 0.9 and -0.9. It
        // trims the two full rings to arcs in front of the speaker.
        float cone = Intersect(p.y - 0.9f * (p.x - 2.0f), -p.y - 0.9f * (p.x - 2.0f));
        float waves = Intersect(Union(Ring(p - V{-6, 0}, 22.0f, 8.0f), Ring(p - V{-6, 0}, 42.0f, 8.0f)), cone);
        return Union(Speaker(p), waves);
    });
    AddIcon("icon_sound_off", [](V p) {
        float cross = Union(Segment(p, {14, -18}, {48, 18}, 6.0f), Segment(p, {14, 18}, {48, -18}, 6.0f));
        return Union(Speaker(p), cross);
    });
    AddIcon("icon_music", [](V p) { return Note(p); });
    AddIcon("icon_music_off", [](V p) {
        // The note is cut 11 pixels to each side of the slash, which is itself 5. The 6-pixel gap
        // matches the outline width, so it fills with dark and the slash stays readable across the
        // note.
        return Union(Subtract(Note(p), Segment(p, {-46, 46}, {46, -46}, 11.0f)),
                     Segment(p, {-46, 46}, {46, -46}, 5.0f));
    });
    AddIcon("icon_haptics", [](V p) {
        float phone = Subtract(RoundBox(p, {22, 42}, 8.0f), RoundBox(p - V{0, 2}, {14, 30}, 3.0f));
        float left = Union(Segment(p, {-36, -18}, {-36, 18}, 4.0f), Segment(p, {-50, -10}, {-50, 10}, 4.0f));
        float right = Union(Segment(p, {36, -18}, {36, 18}, 4.0f), Segment(p, {50, -10}, {50, 10}, 4.0f));
        return Union(phone, Union(left, right));
    });
    Add("icon_lock", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        // The shackle: the upper half of a ring on two short legs.
        float arch = Union(Intersect(Ring(p - V{0, 14}, 25.0f, 12.0f), 14.0f - p.y),
                           Union(Box(p - V{-25, 8}, {6, 10}), Box(p - V{25, 8}, {6, 10})));
        // The ring covers radii 19 to 31 and the legs the same x range, so they meet evenly at y =
        // 14. The body is painted next and hides the feet of the legs.
        px.Outlined(arch, RgbHex(0xC8D0DA));
        float body = RoundBox(p - V{0, -22}, {42, 32}, 9.0f);
        px.Outlined(body, kGold);
        px.Layer(RoundBox(p - V{0, -36}, {36, 12}, 6.0f), RgbHex(0xF0A800));
        px.Layer(Union(Circle(p - V{0, -16}, 8.0f), Box(p - V{0, -28}, {4, 11})), kInk);
    });
    AddIcon("icon_play", [](V p) { return Convex<3>(p, {V{-28, -40}, V{42, 0}, V{-28, 40}}) - 6.0f; });
    Add("icon_video", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        px.Outlined(RoundBox(p - V{-8, 0}, {42, 34}, 10.0f), RgbHex(0xFF5A4E));
        // Drawn after the camera body, so its outline crosses the body's right edge and separates
        // two shapes of the same colour.
        px.Outlined(Convex<4>(p, {V{34, -8}, V{56, -26}, V{56, 26}, V{34, 8}}) - 2.0f, RgbHex(0xFF5A4E));
        px.Layer(Convex<3>(p, {V{-22, -17}, V{8, 0}, V{-22, 17}}) - 3.0f, kWhite);
    });
    Add("icon_close", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        px.Outlined(Circle(p, 52.0f), RgbHex(0xF04444));
        px.Layer(Circle(p - V{0, 4}, 44.0f), RgbHex(0xFF6A5E));
        px.Layer(Union(Segment(p, {-20, -20}, {20, 20}, 9.0f), Segment(p, {-20, 20}, {20, -20}, 9.0f)), kWhite);
    });
    AddIcon("icon_restart", [](V p) {
        float ring = Ring(p - V{0, -4}, 34.0f, 14.0f);
        // A wedge from the ring's centre that removes roughly 27 to 80 degrees. Its far side lies
        // beyond the ring's outer radius of 41, so the ring is cut right through; the arrow head
        // then sits at the upper end of the gap.
        float gap = Convex<3>(p - V{0, -4}, {V{0, 0}, V{60, 30}, V{12, 70}});
        float head = Convex<3>(p, {V{2, 56}, V{2, 6}, V{44, 30}});
        return Union(Subtract(ring, gap), head);
    });
    AddIcon("icon_skip", [](V p) { return Union(Chevron(p, -26), Chevron(p, 12)); });
    Add("icon_skull", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        float cranium = Union(Circle(p - V{0, 10}, 44.0f), RoundBox(p - V{0, -30}, {26, 22}, 8.0f));
        px.Outlined(cranium, kWhite);
        px.Layer(Circle(p - V{-18, 6}, 12.0f), kInk);
        px.Layer(Circle(p - V{18, 6}, 12.0f), kInk);
        px.Layer(Convex<3>(p, {V{-6, -18}, V{6, -18}, V{0, -6}}) - 1.0f, kInk);
        px.Layer(Union(Box(p - V{-10, -42}, {2.5f, 9}), Box(p - V{10, -42}, {2.5f, 9})), kInk);
    });
    Add("icon_missions", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        // Discs go from largest to smallest, each hiding the middle of the one before, so the
        // bands end at radii 50, 38, 26 and 13. The dart must come after them.
        px.Outlined(Circle(p, 50.0f), RgbHex(0xF04444));
        px.Layer(Circle(p, 38.0f), kWhite);
        px.Layer(Circle(p, 26.0f), RgbHex(0xF04444));
        px.Layer(Circle(p, 13.0f), kWhite);
        px.Layer(Segment(p, {8, 8}, {50, 50}, 5.0f) - 1.0f, kInk);
        px.Layer(Convex<4>(p, {V{40, 50}, V{56, 40}, V{58, 58}, V{44, 60}}), RgbHex(0xFFC21A));
    });
    AddIcon("icon_garage", [](V p) {
        float roof = Convex<3>(p, {V{-56, 4}, V{56, 4}, V{0, 50}}) - 2.0f;
        float body = Box(p - V{0, -24}, {44, 30});
        float door = Box(p - V{0, -32}, {28, 22});
        float slats = Union(Box(p - V{0, -20}, {28, 2.5f}), Box(p - V{0, -34}, {28, 2.5f}));
        // The slats are added after the door has been cut out; joined any earlier, they would be
        // removed along with it.
        return Union(Subtract(Union(roof, body), door), slats);
    });
    Add("icon_look", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        float shirt = Union(Convex<4>(p, {V{-32, -48}, V{32, -48}, V{32, 34}, V{-32, 34}}),
                            Union(Convex<4>(p, {V{-32, 40}, V{-56, 16}, V{-42, 2}, V{-28, 14}}),
                                  Convex<4>(p, {V{28, 14}, V{42, 2}, V{56, 16}, V{32, 40}})));
        shirt = Union(shirt, Convex<4>(p, {V{-32, 34}, V{32, 34}, V{14, 44}, V{-14, 44}}));
        shirt = Subtract(shirt, Circle(p - V{0, 46}, 14.0f));
        px.Outlined(shirt - 2.0f, RgbHex(0x3FC8C0));
        // The stripe is exactly as wide as the torso, 32 to each side, so it ends at the shirt's
        // sides without needing to be clipped.
        px.Layer(Box(p - V{0, -6}, {32, 5}), RgbHex(0xFFFFFF, 0.8f));
    });
    AddIcon("icon_guns", [](V p) {
        float slide = RoundBox(p - V{4, 18}, {48, 13}, 4.0f);
        float grip = Convex<4>(p, {V{-48, -40}, V{-20, -46}, V{-12, 8}, V{-40, 8}}) - 2.0f;
        float guard = Intersect(Ring(p - V{-2, 2}, 12.0f, 6.0f), p.y - 2.0f); // lower half
        return Union(Union(slide, grip), guard);
    });
    AddIcon("icon_check", [](V p) {
        return Union(Segment(p, {-34, 2}, {-10, -24}, 10.0f), Segment(p, {-10, -24}, {38, 30}, 10.0f));
    });
    Add("dot_on", 64, 64, 0.0f, [](Paint& px, float, float) {
        px.Outlined(Circle(px.p, 24.0f), RgbHex(0xFFC21A), 5.0f);
        px.Layer(Circle(px.p - V{-6, 8}, 7.0f), RgbHex(0xFFFFFF, 0.6f));
    });
    Add("dot_off", 64, 64, 0.0f,
        [](Paint& px, float, float) { px.Outlined(Circle(px.p, 24.0f), RgbHex(0x5A6384), 5.0f); });
    Add("icon_chest", 128, 128, 0.0f, [](Paint& px, float, float) {
        V p = px.p;
        px.edge = kInk;
        // A wooden chest: body, a rounded lid, gold bands and a lock plate.
        px.Outlined(RoundBox(p - V{0, -20}, {54, 30}, 6.0f), RgbHex(0xB8692E), 5.0f);
        // The lid comes after the body and overlaps its top, and the dark seam, bands and lock
        // plate follow so that they run across both.
        px.Outlined(RoundBox(p - V{0, 22}, {56, 18}, 14.0f), RgbHex(0x9A4F1E), 5.0f);
        px.Layer(Box(p - V{0, 4}, {54, 4}), RgbHex(0x5A2C0E));
        px.Layer(Union(Box(p - V{-34, 0}, {6, 46}), Box(p - V{34, 0}, {6, 46})), kGold);
        px.Outlined(RoundBox(p - V{0, 0}, {11, 14}, 3.0f), kGold, 4.0f);
        px.Layer(Box(p - V{0, -2}, {3, 5}), kGoldDark);
        px.Layer(RoundBox(p - V{0, 32}, {44, 4}, 3.0f), RgbHex(0xFFFFFF, 0.3f));
    });
    RegisterCustomizationIcons();
}
} // namespace

void GameSprites::Register()
{
    // A function-local static is initialised once, even with several threads calling, so later
    // calls skip the work. If the initialiser threw, the next call would try again. The value
    // itself has no use beyond triggering this.
    static const bool done = [] {
        Engine::FontAtlas::SetDisplayFontPath(std::string(kDisplayFontPath));
        RegisterAll();
        return true;
    }();
    (void)done;
}

namespace
{
// Initialising this flag runs the registration during static initialisation. It stands after the
// colour constants in the same source, so those are ready first. The comma expression is needed
// because Register returns nothing.
[[maybe_unused]] const bool g_gameSpritesRegistered = (GameSprites::Register(), true);
}

} // namespace Game
