#pragma once

#include <stdexcept>
#include <string>

namespace Utils
{

/// Text that should hold numbers or JSON of a known shape but does not. The message names the bad
/// piece or field.
class FormatError : public std::runtime_error
{
  public:
    explicit FormatError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Utils
