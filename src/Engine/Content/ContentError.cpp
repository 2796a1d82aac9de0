/*
 * Composes the exception's message once, at construction, and keeps its parts as separate members.
 */
#include "Engine/Content/ContentError.h"

namespace Engine
{
namespace
{
std::string Format(const std::string& file, const std::string& field, const std::string& problem)
{
    if (field.empty())
        return file + ": " + problem;
    return file + ": " + field + ": " + problem;
}
} // namespace

// The base class is initialised before the members, so Format reads the strings before they are
// moved from.
ContentError::ContentError(std::string file_, std::string field_, std::string problem_)
    : std::runtime_error(Format(file_, field_, problem_)), file(std::move(file_)), field(std::move(field_)),
      problem(std::move(problem_))
{
}

} // namespace Engine
