#include "Engine/UI/ProgressBar.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Math/Mathf.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Engine
{

SPIRE_COMPONENT(ProgressBar, value, fill, label, prefix)

int ProgressBar::Percent() const
{
    return Mathf::RoundToInt(Mathf::Clamp01(value) * 100.0f);
}

void ProgressBar::OnEnable()
{
    Refresh(true);
}

void ProgressBar::LateUpdate()
{
    Refresh(false);
}

void ProgressBar::Refresh(bool force)
{
    if (Image* image = fill.Get())
    {
        // A filled image crops itself; any other (a sliced pill) keeps its round ends and narrows.
        if (image->imageType == ImageType::Filled)
            image->fillAmount = Mathf::Clamp01(value);
        else if (RectTransform* rect = image->GetComponent<RectTransform>())
            rect->anchorMax.x = rect->anchorMin.x + (1.0f - rect->anchorMin.x) * Mathf::Clamp01(value);
    }
    Text* text = label.Get();
    const int percent = Percent();
    // The label string is only rebuilt when the shown number changes.
    if (text && (force || percent != _shownPercent || prefix != _shownPrefix))
    {
        _shownPercent = percent;
        _shownPrefix = prefix;
        text->text = prefix + std::to_string(percent) + "%";
    }
}

} // namespace Engine
