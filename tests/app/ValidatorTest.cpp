/*
 * Checks that unusable input is refused with the exact message expected, first for paths that name
 * no readable file, then for scene and template data. The data tests register small templates with
 * rt::Prefab, hand JSON text to Validator::CheckText and compare the returned list of problems,
 * where an empty list means sound data. Template definitions outlive the call that makes them, so
 * each test defines what it needs before the check and forgets it afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Validator.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/input/InputScript.hpp"

namespace {

// What --validate and --input are given in place of a file: each is refused at once, unread.
TEST(ValidatorTest, RefusesWhatIsNoRegularFileWithoutReadingIt) {
    // Opening a FIFO to read waits for a writer, and /dev/zero never ends, so code that tried to
    // read either would hang here instead of failing.
    const std::filesystem::path fifo = std::filesystem::temp_directory_path() / "skorrwind-validate-fifo";
    // mkfifo fails if the name exists, so one left by an interrupted run is removed first.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string file;
        std::string problem;
    };
    // A directory is refused like the devices, while a missing path gets a message of its own.
    const std::vector<Case> cases = {
        {"/dev/zero", "/dev/zero: not a regular file"},
        {fifo.string(), fifo.string() + ": not a regular file"},
        {"/", "/: not a regular file"},
        {"/nonexistent/scene.json", "/nonexistent/scene.json: no such file"},
    };
    for (const Case& c : cases) {
        // CheckFile returns the problem and Load throws it; both must give the same single
        // message.
        EXPECT_EQ(Validator::CheckFile(c.file), std::vector<std::string>{c.problem});
        try {
            rt::InputScript::Load(c.file);
            // Reached only if Load did not throw. It does not end the test, so the other cases
            // still run and the FIFO is still removed.
            ADD_FAILURE() << c.file << " was read as a script";
        } catch (const rt::LoadError& e) {
            EXPECT_EQ(e.Messages(), std::vector<std::string>{c.problem});
        }
    }
    std::filesystem::remove(fifo);
}

// What a behaviour uses without asking is refused by the check that --validate and every scene load
// run, with the file, the place in it and the missing piece; data that has it passes.
struct NeedCase {
    // `objects` is the inside of a scene's "objects" array, and `problem` leaves out the file
    // name, which the test puts in front.
    const char* name;
    const char* objects;
    // Empty: the data is sound.
    std::string problem;
};

// Lets googletest print a failing case by its name.
void PrintTo(const NeedCase& c, std::ostream* out) {
    *out << c.name;
}

class BehaviourNeedTest : public testing::TestWithParam<NeedCase> {
  protected:
    void SetUp() override {
        // Only need_tile meets all that BGManager asks of a tile; each of the other tiles breaks
        // one need, so that its case yields a single problem.
        rt::Prefab::Define("need_tile", R"({"name": "Tile", "components": [{"type": "SpriteRenderer"}]})");
        rt::Prefab::Define("need_bare_tile", R"({"name": "Tile"})");
        rt::Prefab::Define("need_leaving", R"({"name": "Leaving", "components": [{"type": "Despwan"}]})");
        // Takes Despwan over from need_leaving and adds the renderer itself, so only the need for
        // copies that stay is broken.
        rt::Prefab::Define("need_leaving_tile",
                           R"({"prefab": "need_leaving", "components": [{"type": "SpriteRenderer"}]})");
        // The despawning template sits two levels down, as a child of Rim, so a check of only the
        // root or its direct children would miss it.
        rt::Prefab::Define("need_tile_with_leaving_child",
                           R"({"name": "Tile", "components": [{"type": "SpriteRenderer"}],
                               "children": [{"name": "Rim", "children": [{"prefab": "need_leaving"}]}]})");
    }
    // The definitions are shared by the whole program: the template test below gives need_tile
    // another meaning.
    void TearDown() override { rt::Prefab::ForgetDefinitions(); }
};

TEST_P(BehaviourNeedTest, IsCheckedWithThePlaceAndTheMissingPiece) {
    // The name need.json only appears in the messages; the text is passed in directly and no such
    // file is opened.
    const std::string scene = std::string(R"({"objects": [)") + GetParam().objects + "]}";
    const std::vector<std::string> problems = Validator::CheckText(scene, "need.json");
    if (GetParam().problem.empty()) {
        // front() is evaluated only when the expectation fails, and then the list has an entry.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    // A second, unexpected problem fails the case too, and the ASSERT keeps front() off an empty
    // list.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_EQ(problems.front(), "need.json: " + GetParam().problem);
}

// The place is a path of keys and indexes counted from 0: /objects/0/components/0/bgSprites is
// that field of the first component of the first object. A missing component on the object itself
// is reported at the component that needs it, as for Rope, and a fault in what a field refers to
// at that field, as for fuelSliders.
INSTANTIATE_TEST_SUITE_P(
    Cases, BehaviourNeedTest,
    testing::Values(
        NeedCase{"SoundLayer",
                 R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_tile",
                     "bgSprites": ["bg_far_1", "bg_far_2"]}]})",
                 ""},
        NeedCase{"TileWithoutSpriteRenderer",
                 R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_bare_tile",
                     "bgSprites": ["bg_far_1", "bg_far_2"]}]})",
                 "/objects/0/components/0/bgObject: BGManager needs a SpriteRenderer at the root of template "
                 "\"need_bare_tile\", which has none"},
        NeedCase{"TileThatIsADespawningTemplate",
                 R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_leaving_tile",
                     "bgSprites": ["bg_far_1", "bg_far_2"]}]})",
                 "/objects/0/components/0/bgObject: BGManager needs copies that stay until it destroys them, "
                 "but template \"need_leaving_tile\" has Despwan on /, which destroys objects by itself"},
        NeedCase{"TileNestingADespawningTemplate",
                 R"({"name": "Layer", "components": [{"type": "BGManager",
                     "bgObject": "need_tile_with_leaving_child", "bgSprites": ["bg_far_1", "bg_far_2"]}]})",
                 "/objects/0/components/0/bgObject: BGManager needs copies that stay until it destroys them, "
                 "but template \"need_tile_with_leaving_child\" has Despwan on /children/0/children/0, which "
                 "destroys objects by itself"},
        NeedCase{"NoPictures",
                 R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_tile",
                     "bgSprites": []}]})",
                 "/objects/0/components/0/bgSprites: BGManager needs at least 2 entries here, not 0"},
        NeedCase{"OnePicture",
                 R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_tile",
                     "bgSprites": ["bg_far_1"]}]})",
                 "/objects/0/components/0/bgSprites: BGManager needs at least 2 entries here, not 1"},
        NeedCase{"RopeWithoutItsLine",
                 R"({"name": "Rope", "components": [{"type": "Rope", "ropeHandle": "Rope", "weight": "Rope"},
                     {"type": "Rigidbody2D"}]})",
                 "/objects/0/components/0: Rope needs a LineRenderer on its object"},
        NeedCase{
            "FuelSegmentWithoutSlider",
            R"({"name": "Bar", "components": [{"type": "FuelBar", "fuelSliders": ["Bar/Segment"]}],
                     "children": [{"name": "Segment"}]})",
            "/objects/0/components/0/fuelSliders: FuelBar needs a Slider on \"Segment\", which has none"}),
    [](const testing::TestParamInfo<NeedCase>& info) { return std::string(info.param.name); });

// The template's own file is checked too, so a broken tile is refused also where no scene uses it.
TEST(BehaviourNeedTemplateTest, ATemplateIsCheckedAsAScene) {
    // Here need_tile has no renderer, unlike in the cases above.
    rt::Prefab::Define("need_tile", R"({"name": "Tile"})");
    // The text is a single object without an "objects" list, so the places start at /components.
    // It breaks two needs at once to show that the check goes on after the first problem.
    const std::vector<std::string> problems = Validator::CheckText(
        R"({"name": "Layer", "components": [{"type": "BGManager", "bgObject": "need_tile", "bgSprites": []}]})",
        "layer.json");
    rt::Prefab::ForgetDefinitions();
    // The lists are compared whole, so the order counts as well: bgObject comes before bgSprites.
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "layer.json: /components/0/bgObject: BGManager needs a SpriteRenderer at the root of template "
            "\"need_tile\", which has none",
            "layer.json: /components/0/bgSprites: BGManager needs at least 2 entries here, not 0"}));
}

}  // namespace
