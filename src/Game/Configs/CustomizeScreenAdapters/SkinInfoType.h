#pragma once

namespace Game::Configs::CustomizeScreenAdapters
{

/// Which catalogue a customization grid item comes from.
enum class SkinInfoType
{
    Weapon = 0,
    Character = 1,
    Helicopter = 2,
};

} // namespace Game::Configs::CustomizeScreenAdapters
