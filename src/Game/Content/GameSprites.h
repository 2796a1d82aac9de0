#pragma once

#include <string_view>

namespace Game
{

/// Adds the game's own pictures to Engine::SpriteAtlas and names its display font. They are drawn
/// in colour, so images show them with a white tint. Runs by itself when the game starts; calling
/// it again changes nothing.
///
/// - Nine-sliced buttons with a raised lip: "button_green", "button_yellow", "button_blue",
///   "button_red", "button_purple", "button_grey" (160 square, border 60), and round ones
///   "button_round_blue", "button_round_grey" (128, not sliced).
/// - Cards: "card" (a light panel with a darker lip, border 56) and "card_dark" (a translucent
///   navy panel, border 56); "ribbon" (512 x 160, not sliced) carries a headline.
/// - Icons, 128 square, white or coloured with a dark outline so they read on any button:
///   "icon_coin", "icon_shield", "icon_key", "icon_pause", "icon_settings", "icon_sound",
///   "icon_sound_off", "icon_music", "icon_music_off", "icon_haptics", "icon_lock", "icon_play",
///   "icon_video", "icon_close", "icon_restart", "icon_skip", "icon_skull", "icon_missions",
///   "icon_garage", "icon_look", "icon_guns", "icon_check"; "dot_on" and "dot_off" (64) mark
///   progress points; "icon_chest" (128) a closed treasure chest.
/// - Customization grid pictures, 128 square: "gun_pistol_N", "gun_automate_N", "gun_shotgun_N" for
///   N = 1 (steel), 2 (blue), 3 (gold); "part_head", "part_body", "part_legs" (white, for tinting);
///   bombs "bomb_classic", "bomb_toxic", "bomb_gold";
///   "helicopter_classic", "helicopter_rescue", "helicopter_desert", "helicopter_stealth" (the
///   helicopter in each paint job).
class GameSprites
{
  public:
    /// The display face for headlines and button labels (FontStyle::Display): a heavy geometric
    /// sans from the Debian package fonts-league-spartan, which scripts/install-deps installs.
    static constexpr std::string_view kDisplayFontPath =
        "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Black.otf";

    static void Register();
};

} // namespace Game
