#include "UI/Elements/ButtonNoThanks.h"

#include "Engine/Content/ComponentRegistry.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace UI::Elements
{

SPIRE_COMPONENT(ButtonNoThanks, _bigLabel, _smallLabel, _button, _isSmall)

std::string ButtonNoThanks::Text() const
{
    const Engine::Text* big = _bigLabel.Get();
    return big ? big->text : std::string();
}

void ButtonNoThanks::SetText(std::string_view text)
{
    if (Engine::Text* big = _bigLabel.Get())
        big->SetText(text);
    if (Engine::Text* small = _smallLabel.Get())
        small->SetText(text);
}

void ButtonNoThanks::SetSmall()
{
    _isSmall = true;
    ApplySize();
}

void ButtonNoThanks::SetBig()
{
    _isSmall = false;
    ApplySize();
}

void ButtonNoThanks::Start()
{
    // Templates author the small label's text; the big one follows it.
    if (Engine::Text* big = _bigLabel.Get())
        if (const Engine::Text* small = _smallLabel.Get())
            big->text = small->text;
    ApplySize();
}

void ButtonNoThanks::LateUpdate()
{
    ApplySize();
}

void ButtonNoThanks::ApplySize()
{
    // SetActive does nothing when the state is unchanged, so this is cheap every frame.
    if (Engine::Text* big = _bigLabel.Get())
        big->GetGameObject().SetActive(!_isSmall);
    if (Engine::Text* small = _smallLabel.Get())
        small->GetGameObject().SetActive(_isSmall);
}

} // namespace UI::Elements
