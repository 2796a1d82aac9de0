#include "Engine/Render/RenderQueue.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Platform/Screen.h"
#include "Engine/Render/Mesh.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace Engine
{
namespace
{
constexpr int kMaxCameras = 8;
// The sun when a scene has no directional light: high, from behind the viewer's left shoulder.
const Vector3 kDefaultSun = Vector3{0.35f, -0.8f, 0.45f}.Normalized();

struct Frustum
{
    std::array<Vector4, 6> planes{};

    explicit Frustum(const Matrix4x4& m)
    {
        const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
        auto add = [](Vector4 a, Vector4 b, float s) {
            return Vector4{a.x + b.x * s, a.y + b.y * s, a.z + b.z * s, a.w + b.w * s};
        };
        planes = {add(r3, r0, 1.0f),  add(r3, r0, -1.0f), add(r3, r1, 1.0f),
                  add(r3, r1, -1.0f), add(r3, r2, 1.0f),  add(r3, r2, -1.0f)};
        for (Vector4& p : planes)
        {
            float len = Vector3(p.x, p.y, p.z).Magnitude();
            if (len > 0.0f)
                p = {p.x / len, p.y / len, p.z / len, p.w / len};
        }
    }

    bool SphereVisible(Vector3 c, float r) const
    {
        for (const Vector4& p : planes)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -r)
                return false;
        return true;
    }
};

float MaxScale(const Matrix4x4& m)
{
    return Mathf::Max(Mathf::Max(static_cast<Vector3>(m.GetColumn(0)).SqrMagnitude(),
                                 static_cast<Vector3>(m.GetColumn(1)).SqrMagnitude()),
                      static_cast<Vector3>(m.GetColumn(2)).SqrMagnitude());
}

bool SphereOf(const Renderer& r, Vector3& centre, float& radius)
{
    const Mesh* mesh = r.DrawnMesh();
    if (!mesh || mesh->Indices().empty())
        return false;
    const Matrix4x4& m = r.DrawMatrix();
    centre = m.MultiplyPoint3x4(mesh->GetBounds().center);
    radius = mesh->BoundingRadius() * Mathf::Sqrt(MaxScale(m));
    return true;
}

} // namespace

bool RenderQueue::MakeItem(const Renderer& renderer, const CameraView& view, DrawItem& out) const
{
    const Material& material = renderer.GetMaterial();
    const MaterialPropertyBlock& block = renderer.PropertyBlock();
    out.mesh = renderer.DrawnMesh();
    out.model = renderer.DrawMatrix();
    out.color = block.GetColor(MaterialPropertyBlock::ColorId(), material.color);
    out.emission = block.GetColor(MaterialPropertyBlock::EmissionColorId(), material.emission);
    out.fill = Mathf::Clamp01(block.GetFloat(MaterialPropertyBlock::FillId(), 1.0f));
    out.outlineColor = block.GetColor(MaterialPropertyBlock::OutlineColorId(), out.color.WithAlpha(1.0f));
    const float scale = static_cast<float>(height) / 1920.0f;
    out.outlineWidth =
        Mathf::Max(1.0f, block.GetFloat(MaterialPropertyBlock::OutlineWidthId(), settings.outlineWidth) * scale);
    out.flags = 0;
    if (material.unlit)
        out.flags |= DrawItem::Unlit;
    if (material.transparent)
        out.flags |= DrawItem::Transparent;
    if (material.doubleSided)
        out.flags |= DrawItem::DoubleSided;
    if (renderer.ReceiveShadows())
        out.flags |= DrawItem::ReceiveShadows;
    if (!material.transparent)
        out.color.a = 1.0f;
    out.depth = Vector3::Dot(out.model.GetPosition() - view.position, view.forward);
    return true;
}

void RenderQueue::Build(int targetWidth, int targetHeight)
{
    width = targetWidth;
    height = targetHeight;
    settings = RenderSettings::Current();
    items.clear();
    cameras.clear();
    particleVertices.clear();
    skyRuns.clear();
    pointLights.clear();
    shadows = false;
    shadowCasterCount = 0;
    shadowKeptCount = 0;
    shadowKeptKey = 0;
    occludedCount = 0;

    Light* sun = Light::Sun();
    if (sun)
    {
        sunDirection = sun->GetTransform().Forward().Normalized();
        sunColor = sun->GetColor() * sun->Intensity();
    }
    else
    {
        sunDirection = kDefaultSun;
        sunColor = Color{0.9f, 0.85f, 0.76f};
    }
    sunColor.a = 1.0f;
    for (Light* light : Light::AllLights())
    {
        if (light->Type() != LightType::Point || pointLights.size() >= static_cast<size_t>(Light::MaxPointLights))
            continue;
        pointLights.push_back({light->GetTransform().Position(), light->GetColor() * light->Intensity(),
                               Mathf::Max(light->Range(), 0.01f)});
    }

    // Cameras draw in depth order; the screen's size is what their rects are fractions of.
    std::array<Camera*, kMaxCameras> ordered{};
    size_t count = 0;
    for (Camera* camera : Camera::AllCameras())
        if (count < ordered.size())
            ordered[count++] = camera;
    // Insertion sort: stable, and unlike std::stable_sort it never allocates.
    for (size_t i = 1; i < count; ++i)
        for (size_t j = i; j > 0 && ordered[j]->Depth() < ordered[j - 1]->Depth(); --j)
            std::swap(ordered[j], ordered[j - 1]);
    Camera* main = Camera::Main();
    if (!main && count > 0)
        main = ordered[0];
    const CameraView* mainView = nullptr;
    size_t mainIndex = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (ordered[i] == main)
            mainIndex = cameras.size() + 1;
        GatherCamera(*ordered[i]);
    }
    if (mainIndex > 0)
        mainView = &cameras[mainIndex - 1];
    if (settings.shadows && (!sun || sun->Shadows()) && main)
        GatherShadows(main, mainView);
    if (!shadows)
    {
        // Frames without a map break every caster's run of standing still.
        _lastCasters.clear();
        _keptKey = 0;
        _heldBefore = false;
    }
}

void RenderQueue::GatherCamera(const Camera& camera)
{
    CameraView view;
    const Transform& t = camera.GetTransform();
    view.view = camera.WorldToCameraMatrix();
    view.projection = camera.ProjectionMatrix();
    view.viewProjection = view.projection * view.view;
    view.position = t.Position();
    view.forward = t.Forward();
    // The camera's rect maps onto this target (the window or the offscreen picture).
    const Rect r = camera.ViewportRect();
    view.pixelRect = {r.x * static_cast<float>(width), r.y * static_cast<float>(height),
                      r.width * static_cast<float>(width), r.height * static_cast<float>(height)};
    view.clearFlags = camera.ClearFlags();
    view.background = camera.BackgroundColor();
    view.firstItem = static_cast<uint32_t>(items.size());

    const Frustum frustum(view.viewProjection);
    const int mask = camera.CullingMask();
    _scratch.clear();
    for (const Renderer* renderer : Renderer::All())
    {
        if (((mask >> renderer->GetGameObject().Layer()) & 1) == 0)
            continue;
        Vector3 centre;
        float radius = 0.0f;
        if (!SphereOf(*renderer, centre, radius) || !frustum.SphereVisible(centre, radius))
            continue;
        DrawItem item;
        MakeItem(*renderer, view, item);
        if (item.fill <= 0.0f && item.outlineWidth <= 0.0f)
            continue;
        _scratch.push_back(item);
    }

    if (settings.occlusionCulling)
    {
        // Cells of 8 x 8 pixels: finer ones find hardly more to leave out and cost twice the time.
        CullHidden(view.viewProjection, view.pixelRect.width, view.pixelRect.height, 8);
    }
    GatherSky(view, settings.occlusionCulling);

    auto category = [](const DrawItem& d) {
        if (d.fill < 1.0f)
            return 1;
        return (d.flags & DrawItem::Transparent) ? 2 : 0;
    };
    // Opaque: by face culling, each near first; the backend draws each kind in one go.
    // Outlined: near first (their outlines sit on top of each other cleanly). Transparent: far first.
    std::sort(_scratch.begin(), _scratch.end(), [&](const DrawItem& a, const DrawItem& b) {
        int ca = category(a), cb = category(b);
        if (ca != cb)
            return ca < cb;
        if (ca == 0)
        {
            // Near first: hidden surfaces then fail the depth test before they are shaded.
            if ((a.flags & DrawItem::DoubleSided) != (b.flags & DrawItem::DoubleSided))
                return (a.flags & DrawItem::DoubleSided) < (b.flags & DrawItem::DoubleSided);
            return a.depth < b.depth;
        }
        if (ca == 1)
            return a.depth < b.depth;
        return a.depth > b.depth;
    });
    for (const DrawItem& d : _scratch)
    {
        switch (category(d))
        {
            case 0:
                ++view.opaqueCount;
                break;
            case 1:
                ++view.outlineCount;
                break;
            default:
                ++view.transparentCount;
                break;
        }
    }
    items.insert(items.end(), _scratch.begin(), _scratch.end());

    const Quaternion rotation = t.Rotation();
    GatherParticles(view, rotation * Vector3::Right(), rotation * Vector3::Up());
    cameras.push_back(view);
}

void RenderQueue::CullHidden(const Matrix4x4& viewProjection, float pixelWidth, float pixelHeight, int cellPixels,
                             size_t occluders, size_t* leading)
{
    // Occluders: opaque items big on screen and plain enough to draw on the CPU. Small ones
    // hide little and cost as much a triangle.
    constexpr int kMinOccluderCells = 24;
    constexpr size_t kMaxOccluderTriangles = 512;
    _occlusion.Begin(viewProjection, pixelWidth, pixelHeight, cellPixels);
    _cells.resize(_scratch.size());
    for (size_t i = 0; i < _scratch.size(); ++i)
    {
        const DrawItem& d = _scratch[i];
        CellBox& box = _cells[i];
        box.valid = _occlusion.CellRect(d.mesh->GetBounds(), d.model, box.x0, box.y0, box.x1, box.y1, box.nearest);
        if (!box.valid || i >= occluders || d.fill < 1.0f || (d.flags & DrawItem::Transparent) ||
            d.mesh->Indices().size() / 3 > kMaxOccluderTriangles)
            continue;
        if ((box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1) >= kMinOccluderCells)
            _occlusion.AddOccluder(*d.mesh, d.model, (d.flags & DrawItem::DoubleSided) != 0);
    }
    _occlusion.Finish();
    if (_occlusion.Empty())
        return;
    size_t kept = 0, keptLeading = 0;
    for (size_t i = 0; i < _scratch.size(); ++i)
    {
        const CellBox& box = _cells[i];
        // Outlined items keep their place: their outline reaches past the box.
        const bool hidden =
            box.valid && _scratch[i].fill >= 1.0f && _occlusion.IsHidden(box.x0, box.y0, box.x1, box.y1, box.nearest);
        if (hidden)
            continue;
        _scratch[kept++] = _scratch[i];
        if (leading && i < *leading)
            ++keptLeading;
    }
    if (leading)
        *leading = keptLeading;
    occludedCount += static_cast<uint32_t>(_scratch.size() - kept);
    _scratch.resize(kept);
}

void RenderQueue::GatherShadows(const Camera* mainCamera, const CameraView* mainView)
{
    const Transform& t = mainCamera->GetTransform();
    const float half = Mathf::Max(settings.shadowDistance, 1.0f) * 0.5f;
    const Quaternion lightRotation =
        Quaternion::LookRotation(sunDirection, Mathf::Abs(sunDirection.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    const Quaternion toLight = Quaternion::Inverse(lightRotation);
    // The most the map covers: a box shadowDistance wide where the camera looks.
    const Vector3 ahead = toLight * (t.Position() + t.Forward() * half);
    float minX = ahead.x - half, maxX = ahead.x + half, minY = ahead.y - half, maxY = ahead.y + half;
    // Within it, only where a surface that takes shadows is in view: the map covers that and keeps
    // the density the whole box would have had, so fewer texels are drawn for the same picture.
    if (mainView)
    {
        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
        const uint32_t end =
            mainView->firstItem + mainView->opaqueCount + mainView->outlineCount + mainView->transparentCount;
        for (uint32_t i = mainView->firstItem; i < end; ++i)
        {
            const DrawItem& d = items[i];
            if ((d.flags & DrawItem::ReceiveShadows) == 0)
                continue;
            const Vector3 c = toLight * d.model.MultiplyPoint3x4(d.mesh->GetBounds().center);
            const float r = d.mesh->BoundingRadius() * Mathf::Sqrt(MaxScale(d.model));
            lo[0] = Mathf::Min(lo[0], c.x - r);
            hi[0] = Mathf::Max(hi[0], c.x + r);
            lo[1] = Mathf::Min(lo[1], c.y - r);
            hi[1] = Mathf::Max(hi[1], c.y + r);
        }
        minX = Mathf::Max(minX, lo[0]);
        maxX = Mathf::Min(maxX, hi[0]);
        minY = Mathf::Max(minY, lo[1]);
        maxY = Mathf::Min(maxY, hi[1]);
        if (minX >= maxX || minY >= maxY)
            return; // nothing in view takes a shadow
    }
    // The box's corner on a grid of 64 texels and its sides in steps of 64, its depth in steps of
    // 16 m: the projection holds while the camera moves a little, so the kept map of what
    // stands still stays good (see SortOutKeptCasters), and being on the texel grid, shadow edges
    // do not crawl as it moves on.
    constexpr int kStep = 64;
    constexpr float kDepthStep = 16.0f;
    const float texel = 2.0f * half / static_cast<float>(shadowResolution);
    const float step = texel * static_cast<float>(kStep);
    const float cornerX = Mathf::Floor(minX / step) * step;
    const float cornerY = Mathf::Floor(minY / step) * step;
    const int steps = static_cast<int>(Mathf::Ceil(Mathf::Max(maxX - cornerX, maxY - cornerY) / step));
    // One step more than the whole box would take: a corner on the grid may sit a step short of it.
    shadowMapSize = Mathf::Clamp(steps, 1, shadowResolution / kStep + 1) * kStep;
    const float extent = static_cast<float>(shadowMapSize) * texel;
    const float depth = Mathf::Floor(ahead.z / kDepthStep) * kDepthStep;
    const Vector3 centre = lightRotation * Vector3{cornerX + extent * 0.5f, cornerY + extent * 0.5f, depth};
    // Casters well above the box (a tower's upper floors) still shade it.
    const float back = 150.0f;
    const Vector3 eye = centre - sunDirection * back;
    const Matrix4x4 view = Matrix4x4::LookAtView(eye, lightRotation);
    const float e = extent * 0.5f;
    const Matrix4x4 projection = Matrix4x4::Ortho(-e, e, -e, e, 0.1f, back + half * 2.0f + kDepthStep);
    shadowViewProjection = projection * view;
    shadows = true;

    firstShadowCaster = static_cast<uint32_t>(items.size());
    const Frustum frustum(shadowViewProjection);
    CameraView lightView;
    lightView.position = eye;
    lightView.forward = sunDirection;
    _scratch.clear();
    _allCasters.clear();
    _casters.clear();
    for (const Renderer* renderer : Renderer::All())
    {
        if (!renderer->CastShadows())
            continue;
        const Material& material = renderer->GetMaterial();
        if (material.transparent)
            continue;
        Vector3 c;
        float radius = 0.0f;
        if (!SphereOf(*renderer, c, radius))
            continue;
        // Every caster counts its frames of standing still, in the box or not: when the box
        // moves on, what it takes in is ready for the kept map at once.
        CasterKey key;
        if (settings.shadowCache)
        {
            key = KeyOf(renderer->DrawnMesh()->Id(), renderer->DrawMatrix());
            _allCasters.push_back(key);
        }
        if (!frustum.SphereVisible(c, radius))
            continue;
        DrawItem item;
        MakeItem(*renderer, lightView, item);
        if (item.fill < 1.0f)
            continue;
        if (settings.shadowCache)
        {
            key.item = static_cast<uint32_t>(_scratch.size());
            _casters.push_back(key);
        }
        _scratch.push_back(item);
    }
    const bool held = shadowViewProjection == _lastShadowViewProjection && shadowMapSize == _lastShadowMapSize;
    _lastShadowViewProjection = shadowViewProjection;
    _lastShadowMapSize = shadowMapSize;
    size_t kept = SortOutKeptCasters(held);
    // The map keeps the depth nearest the sun: a caster wholly behind others from there (what
    // stands under a floor slab) cannot change a texel of it. With a kept map only kept casters
    // hide others: one that moves may uncover a kept caster after the map was drawn.
    if (settings.occlusionCulling)
        CullHidden(shadowViewProjection, static_cast<float>(shadowMapSize), static_cast<float>(shadowMapSize), 8,
                   kept > 0 ? kept : SIZE_MAX, &kept);
    items.insert(items.end(), _scratch.begin(), _scratch.end());
    shadowCasterCount = static_cast<uint32_t>(items.size()) - firstShadowCaster;
    shadowKeptCount = static_cast<uint32_t>(kept);
    shadowKeptKey = kept > 0 ? _keptKey : 0;
}

bool RenderQueue::CasterKey::Same(const CasterKey& o) const
{
    return hash == o.hash && mesh == o.mesh && std::memcmp(model.m, o.model.m, sizeof(model.m)) == 0;
}

RenderQueue::CasterKey RenderQueue::KeyOf(uint32_t mesh, const Matrix4x4& model)
{
    CasterKey c;
    c.mesh = mesh;
    c.model = model;
    uint64_t h = 1469598103934665603ull ^ mesh;
    for (float f : model.m)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof(bits));
        h = (h ^ bits) * 1099511628211ull;
    }
    c.hash = h;
    return c;
}

const RenderQueue::CasterKey* RenderQueue::Find(const std::vector<CasterKey>& in, size_t& from, const CasterKey& c)
{
    while (from < in.size() && in[from].hash < c.hash)
        ++from;
    for (size_t k = from; k < in.size() && in[k].hash == c.hash; ++k)
        if (in[k].Same(c))
            return &in[k];
    return nullptr;
}

uint32_t RenderQueue::SortOutKeptCasters(bool projectionHeld)
{
    // Still this many frames in a row before a caster goes into the kept map: what only pauses
    // (a ragdoll settling, an enemy between steps) would make it be drawn again and again.
    constexpr uint32_t kStillFrames = 30;
    // Still casters not in the kept map yet are drawn every frame; past this many triangles of
    // them the kept map is drawn again with them in.
    constexpr size_t kLooseTriangles = 2048;
    if (!settings.shadowCache)
    {
        _lastCasters.clear();
        _keptKey = 0;
        _heldBefore = false;
        return 0;
    }
    auto byHash = [](const CasterKey& a, const CasterKey& b) { return a.hash < b.hash; };
    // Both lists in hash order: one walk finds each caster's place the frame before.
    std::sort(_allCasters.begin(), _allCasters.end(), byHash);
    size_t at = 0;
    for (CasterKey& c : _allCasters)
        if (const CasterKey* last = Find(_lastCasters, at, c))
            c.frames = last->frames + 1;
    std::sort(_casters.begin(), _casters.end(), byHash);
    at = 0;
    for (CasterKey& c : _casters)
        if (const CasterKey* all = Find(_allCasters, at, c))
            c.frames = all->frames;

    // The kept map holds while every caster drawn into it still stands where it stood.
    bool valid = projectionHeld && _keptKey != 0;
    at = 0;
    for (const CasterKey& k : _keptCasters)
    {
        if (!valid)
            break;
        while (at < _casters.size() && _casters[at].hash < k.hash)
            ++at;
        bool found = false;
        for (size_t i = at; i < _casters.size() && _casters[i].hash == k.hash; ++i)
            if (_casters[i].Same(k))
            {
                _casters[i].kept = true;
                found = true;
            }
        valid = found;
    }
    size_t loose = 0;
    for (const CasterKey& c : _casters)
        if (!c.kept && c.frames >= kStillFrames)
            loose += _scratch[c.item].mesh->Indices().size() / 3;
    // A projection that moves on every frame keeps no map: it would be drawn twice a frame.
    const bool steady = projectionHeld || _heldBefore;
    _heldBefore = projectionHeld;
    if (!steady)
        _keptKey = 0;
    else if (!valid || loose >= kLooseTriangles)
    {
        _keptCasters.clear();
        for (CasterKey& c : _casters)
        {
            c.kept = c.frames >= kStillFrames;
            if (c.kept)
                _keptCasters.push_back(c);
        }
        _keptKey = _keptCasters.empty() ? 0 : _nextKeptKey++;
    }
    if (_keptKey == 0)
        _keptCasters.clear();

    // Kept casters first, the others after, each in the order they were gathered.
    _sorted.clear();
    uint32_t count = 0;
    if (_keptKey != 0)
    {
        _keptFlags.assign(_scratch.size(), 0);
        for (const CasterKey& c : _casters)
            if (c.kept)
                _keptFlags[c.item] = 1;
        for (size_t i = 0; i < _scratch.size(); ++i)
            if (_keptFlags[i])
                _sorted.push_back(_scratch[i]);
        count = static_cast<uint32_t>(_sorted.size());
        for (size_t i = 0; i < _scratch.size(); ++i)
            if (!_keptFlags[i])
                _sorted.push_back(_scratch[i]);
        std::swap(_scratch, _sorted);
    }
    std::swap(_allCasters, _lastCasters);
    return count;
}

void RenderQueue::GatherSky(CameraView& view, bool culled)
{
    // Cells about 32 pixels wide and 20 high: the gradient is taken at their corners, and the
    // rows follow its curve closely where it is steepest, at the horizon across the screen.
    view.skyColumns = Mathf::Clamp(static_cast<int>(view.pixelRect.width / 32.0f), 4, 64);
    view.skyRows = Mathf::Clamp(static_cast<int>(view.pixelRect.height / 20.0f), 8, 96);
    view.firstSkyRun = static_cast<uint32_t>(skyRuns.size());
    const float cellWidth = view.pixelRect.width / static_cast<float>(view.skyColumns);
    const float cellHeight = view.pixelRect.height / static_cast<float>(view.skyRows);
    for (int row = 0; row < view.skyRows; ++row)
        for (int column = 0; column < view.skyColumns; ++column)
        {
            // Only where something may leave the sky showing.
            const float x = static_cast<float>(column) * cellWidth, y = static_cast<float>(row) * cellHeight;
            if (culled && !_occlusion.AnyOpen(x, y, x + cellWidth, y + cellHeight))
                continue;
            const auto cell = static_cast<uint32_t>(row * view.skyColumns + column);
            if (skyRuns.size() > view.firstSkyRun && skyRuns.back().firstCell + skyRuns.back().cellCount == cell)
                ++skyRuns.back().cellCount;
            else
                skyRuns.push_back({cell, 1});
        }
    view.skyRunCount = static_cast<uint32_t>(skyRuns.size()) - view.firstSkyRun;
}

void RenderQueue::GatherParticles(CameraView& view, Vector3 right, Vector3 up)
{
    view.firstParticleVertex = static_cast<uint32_t>(particleVertices.size());
    _order.clear();
    auto systems = ParticleSystem::AllSystems();
    for (uint32_t i = 0; i < systems.size(); ++i)
    {
        const ParticleSystem* s = systems[i];
        if (s->ParticleCount() == 0)
            continue;
        const float distance = Vector3::Dot(s->GetTransform().Position() - view.position, view.forward);
        // Blended systems far to near, then the additive ones (order-free).
        _order.push_back({s->Additive() ? -1e30f : distance, i});
    }
    std::sort(_order.begin(), _order.end(), [](const SortKey& a, const SortKey& b) { return a.key > b.key; });

    for (const SortKey& entry : _order)
    {
        const ParticleSystem& s = *systems[entry.index];
        const float kind = static_cast<float>(static_cast<int>(s.Sprite()));
        const size_t before = particleVertices.size();
        for (const Particle& p : s.Particles())
        {
            const Vector3 centre = s.WorldPosition(p);
            const float size = s.SizeOf(p);
            const Color c = s.ColorOf(p);
            Vector3 axisA = right * (size * 0.5f);
            Vector3 axisB = up * (size * 0.5f);
            if (s.Stretch() > 0.0f)
            {
                Vector3 v = s.WorldVelocity(p);
                Vector3 along = v - view.forward * Vector3::Dot(v, view.forward);
                const float speed = along.Magnitude();
                if (speed > 1e-4f)
                {
                    along = along / speed;
                    axisA = Vector3::Cross(view.forward, along).Normalized() * (size * 0.5f);
                    axisB = along * ((size + speed * s.Stretch()) * 0.5f);
                }
            }
            const uint8_t r = Color::ToByte(c.r), g = Color::ToByte(c.g), b = Color::ToByte(c.b),
                          a = Color::ToByte(c.a);
            auto corner = [&](float su, float sv) {
                Vector3 pos = centre + axisA * (su * 2.0f - 1.0f) + axisB * (sv * 2.0f - 1.0f);
                particleVertices.push_back({pos.x, pos.y, pos.z, su, sv, kind, r, g, b, a});
            };
            // Two triangles; no index buffer needed for quads this small.
            corner(0.0f, 0.0f);
            corner(1.0f, 0.0f);
            corner(1.0f, 1.0f);
            corner(0.0f, 0.0f);
            corner(1.0f, 1.0f);
            corner(0.0f, 1.0f);
        }
        const auto added = static_cast<uint32_t>(particleVertices.size() - before);
        if (s.Additive())
            view.additiveParticleVertices += added;
        else
            view.blendedParticleVertices += added;
    }
}

} // namespace Engine
