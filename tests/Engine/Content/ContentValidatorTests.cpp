/*
 * Runs the validator over small scratch folders and checks which errors each scope gives. An empty
 * or missing root is an error in both scopes, while an absent required asset is one only in a
 * complete tree. The list of required assets is shared static state that the second test adds to,
 * so it compares counts with that list and not with a fixed number.
 */
#include "ContentTestTypes.h"
#include "Engine/Content/ContentValidator.h"
#include "Engine/Content/Resources.h"
#include "Support/HeadlessGame.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
namespace fs = std::filesystem;

namespace
{
// The file must match exactly, the problem only in part.
bool HasError(const std::vector<ContentError>& errors, const std::string& file, const std::string& problem)
{
    return std::any_of(errors.begin(), errors.end(), [&](const ContentError& e) {
        return e.file == file && e.problem.find(problem) != std::string::npos;
    });
}
} // namespace

TEST(ContentValidator, AnEmptyOrMissingRootIsNotContent)
{
    Testing::TempDir dir;
    for (ValidationScope scope : {ValidationScope::Complete, ValidationScope::PartialTree})
    {
        const std::vector<ContentError> empty = ValidateContent(dir.Path(), scope);
        // Searched for rather than counted, since other errors may stand beside it.
        EXPECT_TRUE(HasError(empty, dir.Path().string(), "no content")) << empty.size();

        const fs::path missing = dir.Path() / "NoSuchFolder";
        const std::vector<ContentError> none = ValidateContent(missing, scope);
        // A missing folder ends the validation with this one error in either scope.
        ASSERT_EQ(none.size(), 1u);
        EXPECT_EQ(none[0].file, missing.string());
        EXPECT_NE(none[0].problem.find("not a folder"), std::string::npos);
    }
}

TEST(ContentValidator, RequiredAssetsMustExistInACompleteTree)
{
    // The fixtures hold this one; a scratch folder does not.
    AssetTypes::Require("Records/TestConfig", "the content tests");
    const auto required = AssetTypes::RequiredAssets();
    const auto test = std::find_if(required.begin(), required.end(),
                                   [](const auto& entry) { return entry.first == "Records/TestConfig"; });
    ASSERT_NE(test, required.end());
    EXPECT_EQ(test->second, "the content tests");

    Testing::TempDir dir;
    fs::create_directories(dir.Path() / "Records");
    // One valid record keeps the folder from being reported as having no content, which would
    // upset the count below.
    std::ofstream(dir.Path() / "Records" / "Other.json") << R"({"speed": 1})";

    std::vector<ContentError> complete = ValidateContent(dir.Path());
    // Errors filed under "(code)" belong to no file in this folder, so they are left out of the
    // count.
    std::erase_if(complete, [](const ContentError& e) { return e.file == "(code)"; });
    // One error per required asset, each naming the file and why it is needed.
    EXPECT_EQ(complete.size(), required.size());
    for (const auto& [path, neededFor] : required)
        EXPECT_TRUE(HasError(complete, path + ".json", "required asset is missing (" + neededFor)) << path;

    EXPECT_TRUE(ValidateContent(dir.Path(), ValidationScope::PartialTree).empty());
}
