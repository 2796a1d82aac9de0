#pragma once

#include "Engine/Content/Record.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshCodec.h"
#include "Game/Configs/CatalogueChecks.h"
#include "Game/Configs/SkinType.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Game::Configs
{

/// One outfit part: a head, a body or legs. Ids are unique across all three types.
class CharacterSkinInfo
{
  public:
    int Id() const { return _id; }
    const std::string& Name() const { return _name; }
    /// Swapped into the player's part renderer; a name of Engine::Meshes.
    const Engine::Mesh* Mesh() const { return _mesh; }
    const Engine::Material& Material() const { return _material; }
    SkinType Type() const { return _type; }
    Engine::Vector3 Ui3dPosition() const { return _ui3dPosition; }
    /// The rotation the authored Euler angles (degrees) describe.
    Engine::Quaternion Ui3dRotation() const { return Engine::Quaternion::Euler(_ui3dRotation); }
    Engine::Vector3 Ui3dScale() const { return _ui3dScale; }
    /// The part's look in a UI preview.
    const Engine::Material& UIMaterial() const { return _uiMaterial; }
    /// The part's look in a UI preview clipped by a scroll view.
    const Engine::Material& UIMaskedMaterial() const { return _uiMaskedMaterial; }

    /// Persists this part as the selected head, body or legs, by its type. Throws
    /// std::invalid_argument "Unknown character skin type: <value>" for another type.
    void Select() const;
    /// This part's id is the persisted selection of its type; throws like Select().
    bool IsSelected() const;

    friend void from_json(const Engine::Json& json, CharacterSkinInfo& value);
    friend void to_json(Engine::Json& json, const CharacterSkinInfo& value);

  private:
    int _id = 0;
    std::string _name;
    const Engine::Mesh* _mesh = nullptr;
    Engine::Material _material{};
    SkinType _type = SkinType::Head;
    Engine::Vector3 _ui3dPosition{};
    /// Euler degrees.
    Engine::Vector3 _ui3dRotation{};
    Engine::Vector3 _ui3dScale = Engine::Vector3::One();
    Engine::Material _uiMaterial{};
    Engine::Material _uiMaskedMaterial{};
};
SPIRE_RECORD(CharacterSkinInfo, _id, _name, _mesh, _material, _type, _ui3dPosition, _ui3dRotation, _ui3dScale,
             _uiMaterial, _uiMaskedMaterial)

/// The outfit catalogue: the parts of all three types in one list, the starting part of each type
/// and the preview template of each type. Read-only once loaded; entries keep their addresses for
/// the life of the asset.
class CharacterCustomizationConfig
{
  public:
    using SkinInfo = CharacterSkinInfo;
    using SkinType = Configs::SkinType;

    static constexpr std::string_view ResourcePath = "Configs/CharacterCustomizationConfig";

    std::span<const SkinInfo> SkinInfos() const { return _skinInfos; }
    int DefaultHeadId() const { return _defaultHeadId; }
    int DefaultBodyId() const { return _defaultBodyId; }
    int DefaultLegsId() const { return _defaultLegsId; }
    /// The starting part id of `type`; throws std::invalid_argument for another type.
    int DefaultSkinId(SkinType type) const;

    /// The first part with `skinId`, whatever its type: `type` only chooses the fallback. Without
    /// one, the default part of `type`, which is then also selected and owned (added once); null
    /// when that is missing too. Throws std::invalid_argument
    /// "Unknown character skin type: <value>" for a type outside the three.
    const SkinInfo* GetSkinInfo(int skinId, SkinType type) const;
    /// The first part with `skinId`, or null; changes nothing.
    const SkinInfo* FindSkinInfo(int skinId) const;
    /// The preview template of the part type (null until it exists); throws like GetSkinInfo.
    const std::shared_ptr<const Engine::Prefab>& GetUiPrefab(SkinType type) const;

    /// Throws Engine::FieldError for content the game cannot use: an unknown part type, a part
    /// without a mesh, a repeated id, a default id that names no part of its type.
    void Validate() const;

    friend void from_json(const Engine::Json& json, CharacterCustomizationConfig& value);
    friend void to_json(Engine::Json& json, const CharacterCustomizationConfig& value);

  private:
    std::vector<SkinInfo> _skinInfos;
    int _defaultHeadId = 0;
    int _defaultBodyId = 0;
    int _defaultLegsId = 0;
    std::shared_ptr<const Engine::Prefab> _headUiPrefab;
    std::shared_ptr<const Engine::Prefab> _bodyUiPrefab;
    std::shared_ptr<const Engine::Prefab> _legsUiPrefab;
};
SPIRE_RECORD(CharacterCustomizationConfig, _skinInfos, _defaultHeadId, _defaultBodyId, _defaultLegsId, _headUiPrefab,
             _bodyUiPrefab, _legsUiPrefab)

/// The argument error for a part type outside Head, Body and Legs.
[[noreturn]] void ThrowUnknownSkinType(SkinType type);

} // namespace Game::Configs

SPIRE_VALIDATED_ASSET_LOADER(Game::Configs::CharacterCustomizationConfig)
