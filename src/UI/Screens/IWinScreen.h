#pragma once

namespace UI
{

/// The screen behind LevelCompleteScreen: started once, right after it is shown, with the level
/// just won and the fight's enemy and hostage counts.
class IWinScreen
{
  public:
    virtual ~IWinScreen() = default;
    virtual void Init(int level, int enemies, int hostages) = 0;
};

} // namespace UI
