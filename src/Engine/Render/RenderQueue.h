#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Geometry.h"
#include "Engine/Math/Matrix4x4.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Light.h"
#include "Engine/Render/OcclusionBuffer.h"
#include "Engine/Render/RenderSettings.h"

#include <cstdint>
#include <vector>

namespace Engine
{

class Mesh;
class Renderer;
struct UiDrawList;

/// One mesh to draw, with everything the shader needs already resolved (material, property block).
struct DrawItem
{
    enum Flags : uint8_t
    {
        Unlit = 1,
        Transparent = 2,
        DoubleSided = 4,
        ReceiveShadows = 8,
    };

    const Mesh* mesh = nullptr;
    Matrix4x4 model{};
    /// Albedo; alpha is the opacity (the fill's opacity for outlined items).
    Color color = Color::White();
    Color emission = Color::Black();
    /// 1 filled; below 1 an outline with the fill faded to this.
    float fill = 1.0f;
    Color outlineColor = Color::White();
    /// Pixels.
    float outlineWidth = 0.0f;
    /// Distance along the camera's forward, for sorting.
    float depth = 0.0f;
    uint8_t flags = 0;
};

/// A corner of a particle billboard. `kind` is the ParticleSprite.
struct ParticleVertex
{
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float u = 0.0f, v = 0.0f;
    float kind = 0.0f;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct PointLightData
{
    Vector3 position{};
    Color color{};
    float range = 10.0f;
};

/// Consecutive cells of a camera's sky grid.
struct SkyRun
{
    uint32_t firstCell = 0;
    uint32_t cellCount = 0;
};

/// What one camera draws, as ranges of RenderQueue's arrays.
struct CameraView
{
    Matrix4x4 view{};
    Matrix4x4 projection{};
    Matrix4x4 viewProjection{};
    Vector3 position{};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    /// Pixels from the bottom-left.
    Rect pixelRect{};
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background{};
    /// The sky is drawn as a grid of skyColumns x skyRows cells over pixelRect (row 0 at the
    /// bottom, cell = row * skyColumns + column), and only its cells in
    /// skyRuns[firstSkyRun .. + skyRunCount): those large opaque surfaces do not wholly cover.
    int skyColumns = 0;
    int skyRows = 0;
    uint32_t firstSkyRun = 0;
    uint32_t skyRunCount = 0;
    /// items[firstItem ..): opaque (near first), then outlined, then transparent (far first).
    uint32_t firstItem = 0;
    uint32_t opaqueCount = 0;
    uint32_t outlineCount = 0;
    uint32_t transparentCount = 0;
    /// particleVertices[firstParticleVertex ..): alpha-blended ones (far systems first), then additive.
    uint32_t firstParticleVertex = 0;
    uint32_t blendedParticleVertices = 0;
    uint32_t additiveParticleVertices = 0;
};

/// Everything one frame draws, gathered from the enabled cameras, renderers, lights and particle
/// systems. Pure CPU work (culling, sorting, billboards), so it is tested headless; the GL backend
/// only submits it. The arrays keep their capacity from frame to frame.
class RenderQueue
{
  public:
    /// Gathers the frame for a target of `width` x `height` pixels.
    void Build(int width, int height);

    int width = 0;
    int height = 0;
    RenderSettings settings{};
    /// Direction the sunlight travels, and its colour times its intensity.
    Vector3 sunDirection{0.0f, -1.0f, 0.0f};
    Color sunColor = Color::White();
    std::vector<PointLightData> pointLights;

    std::vector<DrawItem> items;
    std::vector<CameraView> cameras;
    std::vector<ParticleVertex> particleVertices;
    std::vector<SkyRun> skyRuns;

    /// Shadow map: items[firstShadowCaster .. + shadowCasterCount) seen from the sun.
    bool shadows = false;
    Matrix4x4 shadowViewProjection{};
    uint32_t firstShadowCaster = 0;
    uint32_t shadowCasterCount = 0;
    /// The texels a side the whole shadowed box takes, and the side the map has this frame: as
    /// many as the part of the box that is in view needs, in steps of 64 (at most a step more than
    /// the whole box, as the map's corner sits on a grid of 64 texels).
    int shadowResolution = 1024;
    int shadowMapSize = 1024;
    /// Casters that have stood still for a while are drawn once into a kept depth map, which each
    /// frame's map then starts from while the sun's projection and those casters hold; the other
    /// casters are drawn over it. The first shadowKeptCount casters are the kept ones, listed every
    /// frame so that a backend which has not drawn them yet can; shadowKeptKey names them and the
    /// projection (a new key: draw them again). 0: no kept map this frame, draw every caster.
    uint32_t shadowKeptCount = 0;
    uint64_t shadowKeptKey = 0;

    /// Items left out of the last frame's cameras and shadow map as hidden behind others.
    uint32_t occludedCount = 0;

    /// Drawn last, over every camera, in window pixels.
    const UiDrawList* ui = nullptr;
    const UiDrawList* overlay = nullptr;

  private:
    void GatherCamera(const Camera& camera);
    void GatherShadows(const Camera* mainCamera, const CameraView* mainView);
    void GatherParticles(CameraView& view, Vector3 right, Vector3 up);
    /// The sky's grid and the runs of its cells the occlusion picture leaves open.
    void GatherSky(CameraView& view, bool culled);
    bool MakeItem(const Renderer& renderer, const CameraView& view, DrawItem& out) const;

    struct SortKey
    {
        float key = 0.0f;
        uint32_t index = 0;
    };
    /// Leaves out of _scratch what its larger opaque items hide in the given view. Only the first
    /// `occluders` items may hide others; `leading` (items from the front) is kept up to date.
    void CullHidden(const Matrix4x4& viewProjection, float pixelWidth, float pixelHeight, int cellPixels,
                    size_t occluders = SIZE_MAX, size_t* leading = nullptr);
    /// Puts the casters of the kept shadow map first in _scratch and returns how many there are.
    uint32_t SortOutKeptCasters(bool projectionHeld);

    std::vector<DrawItem> _scratch;
    OcclusionBuffer _occlusion;
    struct CellBox
    {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float nearest = 0.0f;
        bool valid = false;
    };
    std::vector<CellBox> _cells;
    std::vector<SortKey> _order;

    /// A shadow caster as the map sees it: its mesh where it stands. Equal keys draw equal depth.
    struct CasterKey
    {
        uint64_t hash = 0;
        uint32_t mesh = 0;
        uint32_t frames = 0; ///< frames in a row it has stood just so
        Matrix4x4 model{};
        uint32_t item = 0; ///< index in _scratch this frame
        bool kept = false;
        bool Same(const CasterKey& o) const;
    };
    static CasterKey KeyOf(uint32_t mesh, const Matrix4x4& model);
    /// The entry equal to `c` in `in` (in hash order), looking on from `from`, or null.
    static const CasterKey* Find(const std::vector<CasterKey>& in, size_t& from, const CasterKey& c);
    /// Every caster this frame and the frame before (in hash order, with their frames standing
    /// still), the casters in the sun's box this frame, and those in the kept map.
    std::vector<CasterKey> _allCasters, _lastCasters, _casters, _keptCasters;
    std::vector<DrawItem> _sorted;
    std::vector<uint8_t> _keptFlags;
    Matrix4x4 _lastShadowViewProjection{};
    int _lastShadowMapSize = 0;
    uint64_t _keptKey = 0, _nextKeptKey = 1;
    /// Whether the sun's projection held from the frame before last to the last.
    bool _heldBefore = false;
};

} // namespace Engine
