#pragma once

#include <string>
#include <vector>

namespace Engine
{

/// Short messages the player must see, for example that progress will not be kept this run.
/// Posting also logs the text as a warning; the debug overlay service draws the current notices
/// at the top of the screen whether or not its panel is shown. Reset with each Application.
class Notice
{
  public:
    /// Adds a notice; the same text twice is kept once.
    static void Post(std::string text);
    static const std::vector<std::string>& All();
    static void Clear();
};

} // namespace Engine
