/*
 * Draws the UI's pictures as pixels and packs them into one RGBA texture. The helpers at the top
 * return a signed distance for a point; kDefs combines them into a function per engine sprite, and
 * Solid or Shaded turns the distance into coverage and grey. Games add pictures through Register,
 * which stores them in a registry shared with the name lookups. The first call of Default runs the
 * constructor: it closes the registry, chooses positions, then draws the pixels and fills the
 * sprite table that Find searches. Register therefore has to run before Default.
 */
#include "Engine/UI/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <tuple>
#include <utility>

namespace Engine
{
namespace
{
// Shapes are signed distances in sprite pixels (negative inside), evaluated at pixel centres with
// the origin at the sprite's centre and y up; coverage comes from the distance, so every edge is
// anti-aliased by one pixel whatever the shape.

struct V
{
    float x = 0.0f;
    float y = 0.0f;
};
V operator+(V a, V b)
{
    return {a.x + b.x, a.y + b.y};
}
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
float Cross2(V a, V b)
{
    return a.x * b.y - a.y * b.x;
}
V Abs(V a)
{
    return {std::fabs(a.x), std::fabs(a.y)};
}
// Turns the point counter-clockwise. A shape that samples the turned point appears turned the
// other way: the key passes 45 degrees, so its head at (-30, 0) in turned space lands near (-21,
// 21), the upper left.
V Rot(V p, float degrees)
{
    float r = degrees * 3.14159265f / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {c * p.x - s * p.y, s * p.x + c * p.y};
}
float Clamp(float v, float lo, float hi)
{
    return std::min(std::max(v, lo), hi);
}

float Circle(V p, float r)
{
    return Len(p) - r;
}
float Box(V p, V half)
{
    // q is how far the point lies past the half size on each axis. Outside, the length of its
    // positive part gives round distance lines at the corners; inside, the larger (least negative)
    // component is the nearest side. For half (5, 4) and p (3, 0), q is (-2, -4) and the result is
    // -2.
    V q = Abs(p) - half;
    V outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Len(outside) + std::min(std::max(q.x, q.y), 0.0f);
}
float RoundBox(V p, V half, float r)
{
    // Shrinks the box by r and then grows the distance by r, which keeps the outer size and rounds
    // the corners. r must not exceed either half size, or the shrunken box would have a negative
    // size.
    return Box(p, {half.x - r, half.y - r}) - r;
}
float Segment(V p, V a, V b, float r)
{
    V pa = p - a, ba = b - a;
    // h is the position of the nearest point along a to b, clamped so that the ends become round
    // caps. The ends must differ, because the squared length is the divisor.
    float h = Clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Len(pa - ba * h) - r;
}
float Ring(V p, float r, float thickness)
{
    // The distance to the circle line of radius r, less half the thickness, so the band lies
    // equally on both sides of r.
    return std::fabs(Len(p) - r) - thickness * 0.5f;
}
float Triangle(V p, V p0, V p1, V p2)
{
    V e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    V v0 = p - p0, v1 = p - p1, v2 = p - p2;
    V pq0 = v0 - e0 * Clamp(Dot(v0, e0) / Dot(e0, e0), 0.0f, 1.0f);
    V pq1 = v1 - e1 * Clamp(Dot(v1, e1) / Dot(e1, e1), 0.0f, 1.0f);
    V pq2 = v2 - e2 * Clamp(Dot(v2, e2) / Dot(e2, e2), 0.0f, 1.0f);
    // The sign of the winding. Multiplying the edge tests by it makes them positive inside for
    // either vertex order, so callers may list the corners clockwise or counter-clockwise.
    float s = e0.x * e2.y - e0.y * e2.x > 0.0f ? 1.0f : -1.0f;
    // dx is the squared distance to the nearest edge, and dy is positive when the point is on the
    // inner side of all three edges; together they give the size and sign of the result.
    float dx = std::min({Dot(pq0, pq0), Dot(pq1, pq1), Dot(pq2, pq2)});
    float dy = std::min({s * Cross2(v0, e0), s * Cross2(v1, e1), s * Cross2(v2, e2)});
    return -std::sqrt(dx) * (dy > 0.0f ? 1.0f : -1.0f);
}
/// Convex polygon, vertices counter-clockwise.
template <size_t N> float Convex(V p, const std::array<V, N>& pts)
{
    float d = -1e9f;
    float outside = 1e9f;
    bool out = false;
    for (size_t i = 0; i < N; ++i)
    {
        V a = pts[i], b = pts[(i + 1) % N];
        V e = b - a;
        // The edge turned clockwise points outwards when the vertices run counter-clockwise. With
        // the opposite order the inside and outside would swap.
        V n{e.y, -e.x};
        n = n * (1.0f / Len(n));
        float side = Dot(p - a, n);
        // Inside, the largest side value is the nearest edge. Outside it would be too small near a
        // corner, so the distance to the edge segments is returned there, and growing the shape
        // rounds its corners.
        d = std::max(d, side);
        if (side > 0.0f)
            out = true;
        outside = std::min(outside, Segment(p, a, b, 0.0f));
    }
    return out ? outside : d;
}
// `r` is the radius of the tips and `rf` the inner corners' radius as a fraction of it: 60 and
// 0.45 put the inner corners at 27. Mirroring in x and across two lines folds the ten equal half
// points of the star onto one, so one edge is enough to measure.
float Star5(V p, float r, float rf)
{
    const V k1{0.809016994f, -0.587785252f};
    const V k2{-k1.x, k1.y};
    p.x = std::fabs(p.x);
    p = p - k1 * (2.0f * std::max(Dot(k1, p), 0.0f));
    p = p - k2 * (2.0f * std::max(Dot(k2, p), 0.0f));
    p.x = std::fabs(p.x);
    p.y -= r;
    V ba = V{-k1.y, k1.x} * rf - V{0.0f, 1.0f};
    // ba is the edge for a star of radius 1, so h runs to r, not to 1, to reach the inner corner.
    float h = Clamp(Dot(p, ba) / Dot(ba, ba), 0.0f, r);
    float s = p.y * ba.x - p.x * ba.y;
    return Len(p - ba * h) * (s > 0.0f ? 1.0f : -1.0f);
}
float Heart(V p, float size)
{
    // Unit heart from y = 0 (tip) to about y = 1, scaled to `size` and centred.
    V q{std::fabs(p.x) / size, p.y / size + 0.55f};
    float d;
    if (q.y + q.x > 1.0f)
        d = Len(q - V{0.25f, 0.75f}) - std::sqrt(2.0f) / 4.0f;
    else
    {
        // Below the diagonal the outline is the nearer of the top notch at (0, 1) and the straight
        // side x = y, whose closest point is (m, m); m stops at 0, the tip.
        float m = 0.5f * std::max(q.x + q.y, 0.0f);
        d = std::sqrt(std::min(Dot(q - V{0.0f, 1.0f}, q - V{0.0f, 1.0f}), Dot(q - V{m, m}, q - V{m, m}))) *
            (q.x - q.y > 0.0f ? 1.0f : -1.0f);
    }
    // Back from heart units to pixels. Without this the edge ramp in Solid, one unit wide, would
    // spread over `size` pixels.
    return d * size;
}
float Union(float a, float b)
{
    return std::min(a, b);
}
float Subtract(float a, float b)
{
    // Negating b turns it inside out, so the overlap of the two keeps the part of a that lies
    // outside b.
    return std::max(a, -b);
}
float Overlap(float a, float b)
{
    return std::max(a, b);
}

struct Pixel
{
    float alpha = 0.0f;
    float shade = 1.0f; // grey level of the colour, for details inside white icons
};

Pixel Solid(float d)
{
    // A pixel centre on the edge gets half coverage; half a pixel inside gives 1 and half a pixel
    // outside gives 0.
    return {Clamp(0.5f - d, 0.0f, 1.0f), 1.0f};
}
/// Outer shape `d` with an inner detail `inner` drawn darker.
Pixel Shaded(float d, float inner, float shade)
{
    // Coverage comes from the outer shape alone, so a detail that reaches past it stays invisible
    // there. With shade 0.55 the grey runs from 1 outside the detail to 1 - 0.45 = 0.55 fully
    // inside it.
    Pixel px = Solid(d);
    float t = Clamp(0.5f - inner, 0.0f, 1.0f);
    px.shade = 1.0f - t * (1.0f - shade);
    return px;
}

using ShapeFn = Pixel (*)(V p, float w, float h);

// One engine sprite: the shape is called per pixel with the point and the sprite's size. A plain
// function pointer, so the lambdas in kDefs must not capture.
struct SpriteDef
{
    std::string_view name;
    int width;
    int height;
    float border; // the same on all four sides
    ShapeFn shape;
};

constexpr float kIconHalf = 56.0f; // icons draw inside 112 of their 128 pixels

// constexpr: games register their pictures from static initialisers, which may run before a
// dynamically initialised table would be filled.
constexpr SpriteDef kDefs[] = {
    {"white", 8, 8, 0.0f,
     [](V, float, float) {
         return Pixel{1.0f, 1.0f};
     }},
    {"panel", 128, 128, 48.0f,
     [](V p, float w, float h) {
         // One pixel is kept free on each side for the edge ramp. The corner arc ends 1 + 40 = 41
         // pixels in, within the border of 48, so slicing never stretches the curve.
         return Solid(RoundBox(p, {w / 2 - 1, h / 2 - 1}, 40.0f));
     }},
    {"panel_small", 64, 64, 20.0f,
     [](V p, float w, float h) {
         return Solid(RoundBox(p, {w / 2 - 1, h / 2 - 1}, 16.0f));
     }},
    {"rounded", 96, 96, 32.0f,
     [](V p, float w, float h) {
         return Solid(RoundBox(p, {w / 2 - 1, h / 2 - 1}, 24.0f));
     }},
    {"pill", 128, 128, 63.0f,
     [](V p, float w, float h) {
         // Half size and radius are both 63, so this is a circle; the border of 63 leaves a strip
         // of two pixels in the middle to stretch.
         return Solid(RoundBox(p, {w / 2 - 1, h / 2 - 1}, 63.0f));
     }},
    {"panel_outline", 128, 128, 48.0f,
     [](V p, float w, float h) {
         // The absolute value turns the filled shape into a line of 4 pixels on both sides of its
         // edge. The outer side has half size 59 + 4 = 63 and radius 36 + 4 = 40, which matches
         // "panel".
         return Solid(std::fabs(RoundBox(p, {w / 2 - 5, h / 2 - 5}, 36.0f)) - 4.0f);
     }},
    {"pill_outline", 128, 128, 63.0f,
     [](V p, float w, float h) {
         return Solid(std::fabs(RoundBox(p, {w / 2 - 5, h / 2 - 5}, 59.0f)) - 4.0f);
     }},
    {"shadow", 128, 128, 56.0f,
     [](V p, float w, float h) {
         // The box of half size 40 leaves 24 pixels for the fade. Opacity is full up to 4 pixels
         // inside its edge and zero 20 pixels outside, so nothing is cut off at the sprite's
         // border. At d = 8, t is 0.5 and the smoothed alpha is 0.5 too.
         float d = RoundBox(p, {w / 2 - 24, h / 2 - 24}, 16.0f);
         float t = Clamp(1.0f - (d + 4.0f) / 24.0f, 0.0f, 1.0f);
         return Pixel{t * t * (3.0f - 2.0f * t), 0.0f};
     }},
    {"glow", 128, 128, 0.0f,
     [](V p, float w, float) {
         // Falls with the square of t: halfway out the alpha is 0.25, and it reaches 0 at the
         // sprite's side.
         float t = Clamp(1.0f - Len(p) / (w / 2), 0.0f, 1.0f);
         return Pixel{t * t, 1.0f};
     }},
    {"gradient", 8, 64, 0.0f,
     [](V p, float, float h) {
         // Opaque at the top and clear at the bottom: the first row has y = 31.5 and alpha 0.99,
         // the last about 0.01.
         return Pixel{Clamp(0.5f + p.y / h, 0.0f, 1.0f), 1.0f};
     }},
    {"circle", 128, 128, 0.0f, [](V p, float w, float) { return Solid(Circle(p, w / 2 - 1)); }},
    {"ring", 128, 128, 0.0f, [](V p, float w, float) { return Solid(Ring(p, w / 2 - 8, 12.0f)); }},
    {"square", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Box(p, {kIconHalf, kIconHalf}));
     }},
    {"triangle", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Triangle(p, {-kIconHalf, -48}, {kIconHalf, -48}, {0, 52}));
     }},
    {"diamond", 128, 128, 0.0f,
     [](V p, float, float) {
         // Subtracting 2 grows the shape by two pixels and rounds its corners; other icons below
         // use the same step.
         return Solid(Convex<4>(p, {V{0, -kIconHalf}, V{44, 0}, V{0, kIconHalf}, V{-44, 0}}) - 2.0f);
     }},
    {"star", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Star5(p + V{0, 4}, 60.0f, 0.45f) - 2.0f);
     }},
    {"heart", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Heart(p + V{0, 4}, 100.0f));
     }},
    {"coin", 128, 128, 0.0f,
     [](V p, float, float) {
         float outer = Circle(p, kIconHalf);
         Pixel px = Shaded(outer, Ring(p, 44.0f, 6.0f), 0.75f);
         // An embossed star in the middle.
         float t = Clamp(0.5f - (Star5(p + V{0, 2}, 28.0f, 0.45f) - 1.0f), 0.0f, 1.0f);
         // The darker of the two details wins, so adding the star at grey 0.8 keeps the rim ring
         // at 0.75.
         px.shade = std::min(px.shade, 1.0f - t * 0.2f);
         return px;
     }},
    {"check", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {-40, 2}, {-12, -28}, 11.0f), Segment(p, {-12, -28}, {42, 32}, 11.0f)));
     }},
    {"cross", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {-36, -36}, {36, 36}, 11.0f), Segment(p, {-36, 36}, {36, -36}, 11.0f)));
     }},
    {"plus", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {-42, 0}, {42, 0}, 11.0f), Segment(p, {0, -42}, {0, 42}, 11.0f)));
     }},
    {"minus", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Segment(p, {-42, 0}, {42, 0}, 11.0f));
     }},
    {"arrow_left", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {-22, 0}, {18, 40}, 11.0f), Segment(p, {-22, 0}, {18, -40}, 11.0f)));
     }},
    {"arrow_right", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {22, 0}, {-18, 40}, 11.0f), Segment(p, {22, 0}, {-18, -40}, 11.0f)));
     }},
    {"arrow_up", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {0, -44}, {0, 36}, 10.0f),
                            Union(Segment(p, {0, 40}, {-32, 8}, 10.0f), Segment(p, {0, 40}, {32, 8}, 10.0f))));
     }},
    {"arrow_down", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(Segment(p, {0, 44}, {0, -36}, 10.0f),
                            Union(Segment(p, {0, -40}, {-32, -8}, 10.0f), Segment(p, {0, -40}, {32, -8}, 10.0f))));
     }},
    {"play", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Triangle(p, {-34, -46}, {50, 0}, {-34, 46}) - 4.0f);
     }},
    {"pause", 128, 128, 0.0f,
     [](V p, float, float) {
         return Solid(Union(RoundBox(p - V{-22, 0}, {13, 46}, 5.0f), RoundBox(p - V{22, 0}, {13, 46}, 5.0f)));
     }},
    {"skip", 128, 128, 0.0f,
     [](V p, float, float) {
         float a = Triangle(p, {-50, -38}, {-4, 0}, {-50, 38});
         float b = Triangle(p, {-6, -38}, {40, 0}, {-6, 38});
         return Solid(Union(Union(a, b), RoundBox(p - V{46, 0}, {6, 38}, 3.0f)) - 2.0f);
     }},
    {"restart", 128, 128, 0.0f,
     [](V p, float, float) {
         // A ring open at the top right with an arrow head on its end.
         float ring = Ring(p, 38.0f, 14.0f);
         // A wedge from the centre whose far side is about 64 pixels out, beyond the ring's outer
         // radius of 45, so it cuts right through the band.
         float gap = Convex<3>(p, {V{0, 0}, V{70, 20}, V{20, 70}});
         float head = Triangle(p, {10, 58}, {40, 38}, {12, 18});
         return Solid(Union(Subtract(ring, gap), head));
     }},
    {"gear", 128, 128, 0.0f,
     [](V p, float, float) {
         const int teeth = 8;
         const float sector = 2.0f * 3.14159265f / teeth;
         float a = std::atan2(p.y, p.x);
         // Folds the angle into half a sector on either side of 0, so the one tooth drawn on the x
         // axis repeats eight times. The added eight sectors keep the value positive, because fmod
         // keeps the sign of its input. For 50 degrees: 50 + 22.5 + 360 = 432.5, the remainder by
         // 45 is 27.5, less 22.5 gives 5.
         float local = std::fmod(a + sector * 0.5f + 8.0f * sector, sector) - sector * 0.5f;
         float r = Len(p);
         V q{r * std::cos(local), r * std::sin(local)};
         float body = Union(Circle(p, 40.0f), RoundBox(q - V{46, 0}, {10, 9}, 3.0f));
         return Solid(Subtract(body, Circle(p, 16.0f)));
     }},
    {"lock", 128, 128, 0.0f,
     [](V p, float, float) {
         float body = RoundBox(p - V{0, -16}, {44, 36}, 8.0f);
         // Overlapping with 20 - y keeps the upper half of the ring. The two boxes carry it down
         // into the body; they span 20 to 32 in x, the same as the ring's band.
         float arch = Union(Overlap(Ring(p - V{0, 20}, 26.0f, 12.0f), 20.0f - p.y),
                            Union(Box(p - V{-26, 14}, {6, 8}), Box(p - V{26, 14}, {6, 8})));
         float keyhole = Union(Circle(p - V{0, -10}, 8.0f), Box(p - V{0, -24}, {4, 12}));
         return Shaded(Union(body, arch), keyhole, 0.55f);
     }},
    {"key", 128, 128, 0.0f,
     [](V p, float, float) {
         V q = Rot(p, 45.0f);
         float head = Subtract(Circle(q - V{-30, 0}, 22.0f), Circle(q - V{-30, 0}, 9.0f));
         float shaft = Box(q - V{10, 0}, {30, 7});
         float teeth = Union(Box(q - V{30, -12}, {5, 10}), Box(q - V{16, -10}, {4, 8}));
         return Solid(Union(head, Union(shaft, teeth)));
     }},
    {"shield", 128, 128, 0.0f,
     [](V p, float, float) {
         // Grown by 4 and left white around the darker inner polygon, which makes the rim.
         float outer = Convex<5>(p, {V{-44, 10}, V{0, -54}, V{44, 10}, V{44, 48}, V{-44, 48}}) - 4.0f;
         float inner = Convex<5>(p, {V{-30, 12}, V{0, -36}, V{30, 12}, V{30, 36}, V{-30, 36}});
         return Shaded(outer, inner, 0.8f);
     }},
    {"gift", 128, 128, 0.0f,
     [](V p, float, float) {
         float box = RoundBox(p - V{0, -18}, {40, 32}, 4.0f);
         float lid = RoundBox(p - V{0, 20}, {48, 10}, 3.0f);
         float bow = Union(Ring(p - V{-14, 40}, 11.0f, 7.0f), Ring(p - V{14, 40}, 11.0f, 7.0f));
         float ribbon = Box(p - V{0, -6}, {8, 46});
         return Shaded(Union(Union(box, lid), bow), ribbon, 0.7f);
     }},
    {"home", 128, 128, 0.0f,
     [](V p, float, float) {
         float roof = Triangle(p, {-56, 6}, {56, 6}, {0, 54}) - 2.0f;
         float body = Box(p - V{0, -22}, {38, 30});
         float door = Box(p - V{0, -32}, {11, 20});
         return Solid(Subtract(Union(roof, body), door));
     }},
    {"sound_on", 128, 128, 0.0f,
     [](V p, float, float) {
         float speaker =
             Union(Box(p - V{-40, 0}, {12, 14}), Convex<4>(p, {V{-30, -14}, V{-4, -40}, V{-4, 40}, V{-30, 14}}));
         // Negative where |y| is less than 0.9 * (x - 2), a wedge that opens to the right; it
         // trims the two rings to arcs beside the speaker.
         float cone = Overlap(p.y - 0.9f * (p.x - 2.0f), -p.y - 0.9f * (p.x - 2.0f));
         float waves = Overlap(Union(Ring(p - V{-4, 0}, 22.0f, 8.0f), Ring(p - V{-4, 0}, 42.0f, 8.0f)), cone);
         return Solid(Union(speaker, waves));
     }},
    {"sound_off", 128, 128, 0.0f,
     [](V p, float, float) {
         float speaker =
             Union(Box(p - V{-40, 0}, {12, 14}), Convex<4>(p, {V{-30, -14}, V{-4, -40}, V{-4, 40}, V{-30, 14}}));
         float cross = Union(Segment(p, {14, -18}, {48, 18}, 7.0f), Segment(p, {14, 18}, {48, -18}, 7.0f));
         return Solid(Union(speaker, cross));
     }},
    {"vibration", 128, 128, 0.0f,
     [](V p, float, float) {
         // An outline ten pixels wide, five on each side of the rounded box's edge.
         float phone = std::fabs(RoundBox(p, {22, 44}, 7.0f)) - 5.0f;
         float left = Union(Segment(p, {-36, -20}, {-36, 20}, 4.0f), Segment(p, {-50, -12}, {-50, 12}, 4.0f));
         float right = Union(Segment(p, {36, -20}, {36, 20}, 4.0f), Segment(p, {50, -12}, {50, 12}, 4.0f));
         return Solid(Union(phone, Union(left, right)));
     }},
    {"ad", 128, 128, 0.0f,
     [](V p, float, float) {
         float screen = RoundBox(p, {54, 40}, 10.0f);
         float play = Triangle(p, {-14, -20}, {22, 0}, {-14, 20}) - 2.0f;
         // The play triangle is a hole in the screen, not a grey detail, so the background shows
         // through.
         return Solid(Subtract(screen, play));
     }},
    {"crosshair", 128, 128, 0.0f,
     [](V p, float, float) {
         float ring = Ring(p, 34.0f, 8.0f);
         float bars = Union(Union(Segment(p, {0, 18}, {0, 56}, 4.0f), Segment(p, {0, -18}, {0, -56}, 4.0f)),
                            Union(Segment(p, {18, 0}, {56, 0}, 4.0f), Segment(p, {-18, 0}, {-56, 0}, 4.0f)));
         return Solid(Union(Union(ring, bars), Circle(p, 5.0f)));
     }},
    {"lightning", 128, 128, 0.0f,
     [](V p, float, float) {
         float a = Triangle(p, {8, 58}, {-34, -6}, {14, -2});
         float b = Triangle(p, {-12, 4}, {34, 6}, {-6, -58});
         return Solid(Union(a, b) - 1.5f);
     }},
    {"trophy", 128, 128, 0.0f,
     [](V p, float, float) {
         // The huge value drops the upper half of the circle, and -1 keeps the lower half as it
         // is. This hard cut has no ramp, but the box starts at y = 20: the pixel row at 20.5 is
         // already 0.5 inside it and fully covered.
         float cup =
             Union(Overlap(Circle(p - V{0, 20}, 36.0f), p.y - 20.0f > 0 ? 1e9f : -1.0f), Box(p - V{0, 38}, {36, 18}));
         cup = Overlap(cup, p.y - 56.0f);
         float handles = Union(Ring(p - V{-36, 30}, 14.0f, 7.0f), Ring(p - V{36, 30}, 14.0f, 7.0f));
         float stem = Box(p - V{0, -26}, {7, 14});
         float base = RoundBox(p - V{0, -46}, {28, 8}, 3.0f);
         return Solid(Union(Union(cup, handles), Union(stem, base)));
     }},
    {"person", 128, 128, 0.0f,
     [](V p, float, float) {
         float head = Circle(p - V{0, 26}, 22.0f);
         // Overlapping with -56 - y keeps what is above y = -56, which gives the shoulders a flat
         // base.
         float body = Overlap(RoundBox(p - V{0, -44}, {42, 40}, 30.0f), -56.0f - p.y);
         return Solid(Union(head, body));
     }},
    {"clock", 128, 128, 0.0f,
     [](V p, float, float) {
         float ring = Ring(p, 48.0f, 10.0f);
         float hands = Union(Segment(p, {0, 0}, {0, 30}, 5.0f), Segment(p, {0, 0}, {22, -10}, 5.0f));
         return Solid(Union(ring, hands));
     }},
    {"bomb", 128, 128, 0.0f,
     [](V p, float, float) {
         float body = Circle(p - V{-6, -10}, 42.0f);
         // Samples a point turned by -45 degrees, so the cap is tilted 45 degrees
         // counter-clockwise about (24, 24), at the upper right of the body.
         float cap = Box(Rot(p - V{24, 24}, -45.0f), {12, 9});
         float fuse = Segment(p, {30, 30}, {44, 50}, 4.0f);
         return Shaded(Union(body, Union(cap, fuse)), Circle(p - V{-22, 6}, 10.0f), 0.7f);
     }},
};

constexpr size_t kSpriteCount = std::size(kDefs);

std::array<std::string_view, kSpriteCount> MakeNames()
{
    std::array<std::string_view, kSpriteCount> names{};
    for (size_t i = 0; i < kSpriteCount; ++i)
        names[i] = kDefs[i].name;
    return names;
}

constexpr int kPadding = 2; // transparent gap so bilinear sampling never bleeds between sprites

// Shared by Register, the name lookups and the constructor. `names` holds views: engine names
// point to literals, registered ones to the strings in `drawings`, so entries there must not be
// removed or renamed. `built` is set once and closes registration.
struct AtlasRegistry
{
    // A deque keeps every drawing (and so its name) in place as more are added.
    std::deque<SpriteDrawing> drawings;
    std::vector<std::string_view> names;
    bool built = false;

    AtlasRegistry()
    {
        const auto engine = MakeNames();
        names.assign(engine.begin(), engine.end());
    }
};

// A local static is made on the first call, so registration from static initialisers works in
// whatever order they run.
AtlasRegistry& Registered()
{
    static AtlasRegistry registry;
    return registry;
}
} // namespace

bool SpriteAtlas::Register(SpriteDrawing drawing)
{
    AtlasRegistry& r = Registered();
    // All checks come before the first change, so a refused drawing leaves no trace. IsKnown
    // covers the engine's names as well as those registered earlier.
    if (r.built || drawing.name.empty() || !drawing.draw || drawing.width < 1 || drawing.height < 1 ||
        drawing.width > 1024 || drawing.height > 1024 || IsKnown(drawing.name))
        return false;
    r.drawings.push_back(std::move(drawing));
    // The view must be taken from the stored copy: the parameter has been moved from and ends with
    // this call.
    r.names.push_back(r.drawings.back().name);
    return true;
}

const SpriteAtlas& SpriteAtlas::Default()
{
    // The first call builds the atlas, running the registered draw functions, and ends
    // registration.
    static const SpriteAtlas atlas;
    return atlas;
}

std::span<const std::string_view> SpriteAtlas::Names()
{
    // The span looks into the registry's vector. A later successful Register may move that
    // storage, so fetch the names again after one.
    return Registered().names;
}

bool SpriteAtlas::IsKnown(std::string_view name)
{
    const auto& names = Registered().names;
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A linear search. The pointer refers to an element of this atlas and is valid as long as the
// atlas is.
const Sprite* SpriteAtlas::Find(std::string_view name) const
{
    for (const Sprite& s : _sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

SpriteAtlas::SpriteAtlas()
{
    AtlasRegistry& registry = Registered();
    // Set before anything is read, so a Register call made by a draw function below returns false
    // and leaves the registry alone.
    registry.built = true;
    // Puts both kinds of sprite in one list. Exactly one of `def` and `drawing` is set, and the
    // drawing loop chooses its branch by that.
    struct Slot
    {
        std::string_view name;
        int width;
        int height;
        float border;
        const SpriteDef* def;
        const SpriteDrawing* drawing;
    };
    std::vector<Slot> slots;
    slots.reserve(kSpriteCount + registry.drawings.size());
    for (const SpriteDef& def : kDefs)
        slots.push_back({def.name, def.width, def.height, def.border, &def, nullptr});
    for (const SpriteDrawing& drawing : registry.drawings)
        slots.push_back({drawing.name, drawing.width, drawing.height, drawing.border, nullptr, &drawing});

    // Shelf packing in declaration order, 1024 wide; the height grows to a power of two that fits.
    _width = 1024;
    // Positions come first, in a pass of their own, because the texture coordinates and the pixel
    // buffer need the final height.
    std::vector<std::pair<int, int>> positions;
    positions.reserve(slots.size());
    int x = kPadding, y = kPadding, shelf = 0;
    for (const Slot& slot : slots)
    {
        // Starts a new shelf below the tallest sprite of the current one. With the engine's list,
        // "gradient" sits at x = 956 and the next x is 966; "circle" would need 966 + 128 + 2 =
        // 1096, so it goes to x = 2, y = 2 + 128 + 2 = 132.
        if (x + slot.width + kPadding > _width)
        {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        positions.emplace_back(x, y);
        x += slot.width + kPadding;
        shelf = std::max(shelf, slot.height);
    }
    _height = 1024;
    while (_height < y + shelf + kPadding)
        _height *= 2;
    // Starts all zero, so the padding stays transparent.
    _pixels.assign(static_cast<size_t>(_width) * _height * 4, 0);

    _sprites.reserve(slots.size());
    std::vector<uint8_t> scratch;
    for (size_t i = 0; i < slots.size(); ++i)
    {
        const Slot& slot = slots[i];
        // From here x and y are the current sprite's top left corner, no longer the packing
        // cursor.
        std::tie(x, y) = positions[i];
        Sprite s;
        s.name = slot.name;
        s.x = x;
        s.y = y;
        s.width = slot.width;
        s.height = slot.height;
        s.borderLeft = s.borderRight = s.borderTop = s.borderBottom = slot.border;
        s.u0 = static_cast<float>(x) / _width;
        s.v0 = static_cast<float>(y) / _height;
        s.u1 = static_cast<float>(x + slot.width) / _width;
        s.v1 = static_cast<float>(y + slot.height) / _height;
        if (const SpriteDef* def = slot.def)
        {
            for (int py = 0; py < def->height; ++py)
            {
                for (int px = 0; px < def->width; ++px)
                {
                    // Pixel centre relative to the sprite's centre. Rows count downwards while
                    // shapes have y up, hence the reversed subtraction: in a sprite 128 high, row
                    // 0 is y = 63.5 and row 127 is y = -63.5.
                    V p{px + 0.5f - def->width * 0.5f, def->height * 0.5f - (py + 0.5f)};
                    Pixel c = def->shape(p, static_cast<float>(def->width), static_cast<float>(def->height));
                    // Byte offset of the pixel, four bytes each. The first pixel of "white", at
                    // (2, 2), is (2 * 1024 + 2) * 4 = 8200.
                    size_t o = (static_cast<size_t>(y + py) * _width + (x + px)) * 4;
                    auto grey = static_cast<uint8_t>(std::lround(Clamp(c.shade, 0.0f, 1.0f) * 255.0f));
                    _pixels[o] = _pixels[o + 1] = _pixels[o + 2] = grey;
                    _pixels[o + 3] = static_cast<uint8_t>(std::lround(Clamp(c.alpha, 0.0f, 1.0f) * 255.0f));
                }
            }
        }
        else
        {
            // The draw function gets a tightly packed buffer of its own, cleared for each sprite,
            // because it is promised zeroed bytes and rows of exactly the sprite's width.
            scratch.assign(static_cast<size_t>(slot.width) * slot.height * 4, 0);
            slot.drawing->draw(scratch, slot.width, slot.height);
            // Copied row by row, since a row in the atlas is _width pixels long and not the
            // sprite's width.
            for (int py = 0; py < slot.height; ++py)
                std::copy_n(scratch.begin() + static_cast<ptrdiff_t>(py) * slot.width * 4, slot.width * 4,
                            _pixels.begin() + static_cast<ptrdiff_t>((static_cast<size_t>(y + py) * _width + x) * 4));
        }
        if (slot.name == "white")
        {
            // Sample the middle only: its edges meet the transparent padding.
            s.u0 = (x + 2.0f) / _width;
            s.u1 = (x + slot.width - 2.0f) / _width;
            s.v0 = (y + 2.0f) / _height;
            s.v1 = (y + slot.height - 2.0f) / _height;
            // The index this sprite gets from the push_back below, so it has to be read before
            // that call.
            _white = _sprites.size();
        }
        _sprites.push_back(s);
    }
}

} // namespace Engine
