#pragma once

namespace UI::Elements::BoosterTemplates
{

/// The panel of a booster offer: shows what is offered and grants it when the video was watched.
class IBoosterTemplate
{
  public:
    virtual ~IBoosterTemplate() = default;
    virtual void OnVideoSuccess() = 0;
    virtual void OnCanceled() = 0;
};

} // namespace UI::Elements::BoosterTemplates
