#pragma once

#include "Engine/Content/ComponentBody.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

#include <string>

namespace Engine
{

class Image;
class Text;

/// A fill image and an optional percentage label kept in step with `value`. A Filled image is
/// cropped by its fill amount; any other kind is narrowed by moving its right anchor.
class ProgressBar final : public Component
{
    SPIRE_COMPONENT_BODY(ProgressBar)

  public:
    /// 0..1.
    float value = 0.0f;
    Ref<Image> fill;
    Ref<Text> label;
    /// Written before the percentage ("Loading 40%"); the label shows only the number and "%" by default.
    std::string prefix;

    void SetValue(float v) { value = v; }
    /// The rounded percentage the label shows.
    int Percent() const;

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Refresh(bool force);

    int _shownPercent = -1;
    std::string _shownPrefix;
};

} // namespace Engine
