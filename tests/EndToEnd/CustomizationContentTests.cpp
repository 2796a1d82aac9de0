// The customization catalogues as an author breaks them: the validator of the real binary names
// the file and the field of each slip, for every catalogue at once.
#include "Support/HeadlessGame.h"
#include "Support/SpireProcess.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using Testing::Quote;
using Testing::RunSpire;

namespace
{
using Json = nlohmann::json;

// Damages copies of the shipped content in chosen places and checks that the validator reports
// every one of them. A Slip ties a change in one JSON file to the text expected for it. Each row
// of slips gets a fresh copy in a temporary folder, all its changes are written through Edit, and
// a single validator run must then report them all. The total is compared as well, so the slips of
// a row must not cause errors beyond their own.
void Edit(const fs::path& file, const std::function<void(Json&)>& change)
{
    Json json;
    {
        std::ifstream in(file);
        // The reader closes with this block, before the same file is opened again for writing.
        json = Json::parse(in);
    }
    change(json);
    // The unnamed stream closes at the end of the statement, so the validator finds the complete
    // file.
    std::ofstream(file) << json.dump(2);
}

struct Slip
{
    /// Below the content root.
    const char* file;
    // Edits the parsed file in place. The indices rely on the shipped catalogue being long enough:
    // index 9 needs ten entries, and a shorter array would be padded with nulls instead of
    // failing.
    std::function<void(Json&)> change;
    /// "file: field" as the validator prints it.
    const char* reported;
};
} // namespace

// Covers repeated ids, missing keys, empty values and unknown names. A repeated id is expected at
// the entry that was changed, which is the later of the two: entry 4 given the id of entry 3 is
// reported as _skinInfos[4]._id.
TEST(CustomizationContent, ValidatorNamesTheFileAndFieldOfEveryBrokenCatalogueEntry)
{
    // One content copy per row of slips; each copy breaks all three catalogues, so one run also
    // shows that a broken catalogue does not hide the others.
    const std::vector<std::vector<Slip>> copies = {
        {
            {"Configs/WeaponCustomizationConfig.json",
             [](Json& j) { j["_skinInfos"][4]["_id"] = j["_skinInfos"][3]["_id"]; },
             "Configs/WeaponCustomizationConfig.json: _skinInfos[4]._id"},
            {"Configs/CharacterCustomizationConfig.json", [](Json& j) { j["_skinInfos"][5].erase("_mesh"); },
             "Configs/CharacterCustomizationConfig.json: _skinInfos[5]._mesh"},
            {"Configs/HelicopterCustomizationConfig.json", [](Json& j) { j["_skinInfos"][1].erase("_icon"); },
             "Configs/HelicopterCustomizationConfig.json: _skinInfos[1]._icon"},
        },
        {
            {"Configs/WeaponCustomizationConfig.json", [](Json& j) { j["_skinInfos"][2]["_icon"] = ""; },
             "Configs/WeaponCustomizationConfig.json: _skinInfos[2]._icon"},
            {"Configs/CharacterCustomizationConfig.json",
             [](Json& j) { j["_skinInfos"][9]["_id"] = j["_skinInfos"][1]["_id"]; },
             "Configs/CharacterCustomizationConfig.json: _skinInfos[9]._id"},
            {"Configs/HelicopterCustomizationConfig.json",
             [](Json& j) { j["_skinInfos"][2]["_id"] = j["_skinInfos"][0]["_id"]; },
             "Configs/HelicopterCustomizationConfig.json: _skinInfos[2]._id"},
        },
        {
            {"Configs/WeaponCustomizationConfig.json", [](Json& j) { j["_skinInfos"][1].erase("_skinPrefab"); },
             "Configs/WeaponCustomizationConfig.json: _skinInfos[1]._skinPrefab"},
            {"Configs/CharacterCustomizationConfig.json", [](Json& j) { j["_skinInfos"][0]["_mesh"] = "NoSuchHead"; },
             "Configs/CharacterCustomizationConfig.json: _skinInfos[0]._mesh"},
            {"Configs/HelicopterCustomizationConfig.json",
             [](Json& j) { j["_skinInfos"][3]["_icon"] = "no_such_picture"; },
             "Configs/HelicopterCustomizationConfig.json: _skinInfos[3]._icon"},
            // Outfit cells show their tab's picture.
            {"Prefabs/Screens/CharactersScreen.json",
             [](Json& j) {
                 // Finds the component by type, while the expected text holds its position,
                 // components[2]. Reordering the components in the shipped screen means updating
                 // that text.
                 for (Json& component : j["components"])
                     if (component["type"] == "CharactersScreen")
                         component["_tabIcons"][1] = "no_such_part";
             },
             "Prefabs/Screens/CharactersScreen.json: components[2].CharactersScreen._tabIcons[1]: unknown sprite"},
        },
    };
    for (size_t n = 0; n < copies.size(); ++n)
    {
        // Counts from 0 in the order of the table, so a failure can be traced to its row.
        SCOPED_TRACE("copy " + std::to_string(n));
        Testing::TempDir dir;
        const fs::path content = dir.Path() / "content";
        fs::copy(SPIRE_CONTENT_DIR, content, fs::copy_options::recursive);
        for (const Slip& slip : copies[n])
            Edit(content / slip.file, slip.change);

        const Testing::SpireRun run = RunSpire("--validate-content --content " + Quote(content));
        // Content errors end with 1, unlike the 2 of a refused option.
        EXPECT_EQ(run.exitCode, 1) << run.output;
        for (const Slip& slip : copies[n])
            EXPECT_NE(run.output.find(slip.reported), std::string::npos) << slip.reported << "\n" << run.output;
        // Expects 3, 3 and 4 errors for the three copies.
        EXPECT_NE(run.output.find(std::to_string(copies[n].size()) + " content error(s)"), std::string::npos)
            << run.output;
    }
}
