/*
 * Checks how scene and template JSON becomes objects, and what is reported when the data is wrong.
 * Good scenes are loaded through a harness and inspected there; bad ones go straight to the
 * loader, whose LoadError messages are compared word for word as file, path inside the JSON, and
 * problem. Templates defined in code are kept outside the harness, so tests that define some
 * forget them again.
 */
#include <gtest/gtest.h>

#include "runtime/core/ComponentRegistry.hpp"
#include "runtime/core/LoadError.hpp"
#include "runtime/core/Probe.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

// An empty result means the scene was built without a LoadError.
std::vector<std::string> ErrorsOf(const std::string& sceneJson) {
    try {
        // The name given here is what the messages begin with.
        rt::SceneLoader::BuildScene(rt::Json::parse(sceneJson), "broken.json");
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
    return {};
}

TEST(SceneLoaderTest, FillsAuthoredFieldsAndResolvesReferencesByPath) {
    rt::Harness h;
    // The target is written as a path of object names from the root, here to a child that is
    // inactive.
    h.LoadScene(R"({"objects": [
        {"name": "Rocket", "tag": "rocket", "layer": 3, "position": [1, 2], "rotation": 90, "scale": [2, 2],
         "children": [{"name": "Shield", "active": false}]},
        {"name": "Hub", "components": [{"type": "Probe", "label": "hub", "count": 7, "speed": 2.5,
                                        "flags": [true, false], "target": "Rocket/Shield"}]}
    ]})");
    const Probe& p = h.Get<Probe>("Hub");
    EXPECT_EQ(p.count, 7);
    EXPECT_FLOAT_EQ(p.speed, 2.5f);
    EXPECT_EQ(p.flags, (std::vector<bool>{true, false}));
    // Compares addresses, so the reference must lead to that very child and not to a copy.
    EXPECT_EQ(p.target.Get(), &h.Get("Rocket").transform().Find("Shield")->gameObject());
    const rt::GameObject& rocket = h.Get("Rocket");
    EXPECT_EQ(rocket.Tag(), "rocket");
    EXPECT_EQ(rocket.Layer(), 3);
    // Two numbers were given for the scale; z stays 1.
    EXPECT_EQ(rocket.transform().LocalScale(), rt::Vec3(2, 2, 1));
    EXPECT_FALSE(p.target->ActiveInHierarchy());
}

// A scene with one mistake and the full message it must give.
struct BrokenCase {
    const char* what;
    std::string scene;
    std::string expected;
};

// A component that cannot work without its target.
class NeedsTarget : public rt::Behaviour {
  public:
    static void Reflect(rt::TypeBuilder<NeedsTarget>& t) {
        // Required makes both a missing key and an explicit null an error, reported at the field's
        // path.
        t.Field("target", &NeedsTarget::target, rt::Required).Field("copies", &NeedsTarget::copies);
    }
    rt::Ref<rt::GameObject> target;
    rt::Prefab copies;
};
RT_REGISTER_COMPONENT(NeedsTarget);

// One root with children nested `levels` deep below it.
std::string Nested(int levels) {
    // Leaves each object open so that children can be added inside it. Nested(1) gives {"objects":
    // [{"name": "n", "children": [{"name": "n"}]}]}.
    std::string scene = R"({"objects": [{"name": "n")";
    for (int i = 0; i < levels; ++i)
        scene += R"(, "children": [{"name": "n")";
    // Closes the innermost object; the loop below closes one children array and its owner for each
    // level.
    scene += "}";
    for (int i = 0; i < levels; ++i)
        scene += "]}";
    return scene + "]}";
}
// The path from the root object to the deepest one: two levels give "/children/0/children/0".
std::string NestedPath(int levels) {
    std::string path;
    for (int i = 0; i < levels; ++i)
        path += "/children/0";
    return path;
}

class SceneLoaderErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SceneLoaderErrorTest, NamesTheFileAndThePathInside) {
    const auto errors = ErrorsOf(GetParam().scene);
    // Exactly one message: a single mistake must not bring follow-up errors. The assertion also
    // guards the index below.
    ASSERT_EQ(errors.size(), 1u) << GetParam().what;
    EXPECT_EQ(errors[0], GetParam().expected);
}

// The number cases lie just outside what the field's type holds: 3000000000 is above 2147483647,
// and 1e39 is above the largest float, about 3.4e38. The nesting case is one level past the limit
// of 32, and its path leads to the 33rd child. Paths count from 0, so the second object's
// component is under /objects/1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoaderErrorTest,
    ::testing::Values(
        BrokenCase{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}]}]})",
                   "broken.json: /objects/0/components/0/type: unknown component type \"Nonesuch\""},
        BrokenCase{"unknown field",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
                   "broken.json: /objects/0/components/0/colour: Probe has no field \"colour\""},
        BrokenCase{
            "wrong kind of value",
            R"({"objects": [{"name": "A"}, {"name": "B", "components": [{"type": "Probe", "count": "many"}]}]})",
            "broken.json: /objects/1/components/0/count: expected a number"},
        BrokenCase{
            "dangling reference",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "target": "A/Nope"}]}]}]})",
            "broken.json: /objects/0/children/0/components/0/target: no object at \"A/Nope\""},
        BrokenCase{
            "wrong kind inside an array",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}, {"name": "B", "components": [{"type": "Probe", "flags": [1]}]}]})",
            "broken.json: /objects/1/components/0/flags/0: expected true or false"},
        BrokenCase{"unknown object member", R"({"objects": [{"name": "A", "colour": "red"}]})",
                   "broken.json: /objects/0/colour: unknown member of an object"},
        BrokenCase{
            "whole number beyond an int",
            R"({"objects": [{"name": "A", "components": [{"type": "Probe", "count": 3000000000}]}]})",
            "broken.json: /objects/0/components/0/count: out of range: expected -2147483648 to 2147483647"},
        BrokenCase{"number beyond a float",
                   R"({"objects": [{"name": "A", "components": [{"type": "Probe", "speed": -1e39}]}]})",
                   "broken.json: /objects/0/components/0/speed: out of range: expected a finite number "
                   "within +-3.4e38"},
        BrokenCase{
            "position beyond a float", R"({"objects": [{"name": "A", "position": [0, 1e39]}]})",
            "broken.json: /objects/0/position/1: out of range: expected a finite number within +-3.4e38"},
        BrokenCase{
            "template name of 300 characters",
            R"({"objects": [{"prefab": ")" + std::string(300, 'a') + R"("}]})",
            "broken.json: /objects/0/prefab: not a template name: 1 to 64 letters, digits, '_' and '-'"},
        BrokenCase{
            "template name out of its folder", R"({"objects": [{"prefab": "../scenes/RocketScene"}]})",
            "broken.json: /objects/0/prefab: not a template name: 1 to 64 letters, digits, '_' and '-'"},
        BrokenCase{"required reference left null",
                   R"({"objects": [{"name": "A", "components": [{"type": "NeedsTarget", "target": null}]}]})",
                   "broken.json: /objects/0/components/0/target: NeedsTarget needs this field set"},
        BrokenCase{"required reference missing",
                   R"({"objects": [{"name": "A", "components": [{"type": "NeedsTarget"}]}]})",
                   "broken.json: /objects/0/components/0/target: NeedsTarget needs this field set"},
        BrokenCase{"children 33 levels deep", Nested(33),
                   "broken.json: /objects/0" + NestedPath(33) + ": children nest more than 32 levels deep"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        // Test names may hold only letters, digits and underscores, so "unknown type" becomes
        // "unknown_type". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SceneLoaderTest, ABrokenTemplateIsReportedWithTheDataThatCopiesIt) {
    rt::Prefab::Define("broken_piece", R"({"components": [{"type": "Nonesuch"}]})");
    // Object A names itself as target, which satisfies the required field and leaves the template
    // as the one problem.
    const auto errors = ErrorsOf(
        R"({"objects": [{"name": "A", "components": [{"type": "NeedsTarget", "target": "A", "copies": "broken_piece"}]}]})");
    // Done before the comparison, so the broken template is gone whatever the outcome.
    rt::Prefab::ForgetDefinitions();
    // Two places in one message: first the field in the scene that names the template, then the
    // spot inside the template.
    EXPECT_EQ(errors,
              std::vector<std::string>{
                  "broken.json: /objects/0/components/0/copies: template \"broken_piece\" cannot be copied: "
                  "template broken_piece: /components/0/type: unknown component type \"Nonesuch\""});
}

// How many copies the pool makes ahead is said at a template's root, and nowhere else.
struct CopiesAheadCase {
    const char* what;
    std::string templateJson;
    // Empty when the template must be accepted.
    std::vector<std::string> expected;
};

class TemplateCopiesAheadTest : public ::testing::TestWithParam<CopiesAheadCase> {};

TEST_P(TemplateCopiesAheadTest, IsAWholeNumberUpToThePoolsMostAtTheRoot) {
    std::vector<std::string> errors;
    try {
        // The template's root is the object itself, so its paths start at the member and not at
        // /objects/0.
        rt::SceneLoader::BuildTemplate(rt::Json::parse(GetParam().templateJson), "t.json");
    } catch (const rt::LoadError& e) {
        errors = e.Messages();
    }
    EXPECT_EQ(errors, GetParam().expected) << GetParam().what;
}

// Three checks show in the messages: whole number, int range, then the pool's own 0 to 32. 33 and
// -1 fit an int and fail the last one; 9000000000000 is whole but fails the int range; 2.5 and
// 1e300 are refused as not whole. On a child the member is not known at all, whatever its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateCopiesAheadTest,
    ::testing::Values(
        CopiesAheadCase{"none", R"({"copiesMadeAhead": 0})", {}},
        CopiesAheadCase{"the most", R"({"copiesMadeAhead": 32})", {}},
        CopiesAheadCase{"one too many",
                        R"({"copiesMadeAhead": 33})",
                        {"t.json: /copiesMadeAhead: expected 0 to 32 copies"}},
        CopiesAheadCase{
            "negative", R"({"copiesMadeAhead": -1})", {"t.json: /copiesMadeAhead: expected 0 to 32 copies"}},
        CopiesAheadCase{"huge",
                        R"({"copiesMadeAhead": 9000000000000})",
                        {"t.json: /copiesMadeAhead: out of range: expected -2147483648 to 2147483647"}},
        CopiesAheadCase{"a fraction",
                        R"({"copiesMadeAhead": 2.5})",
                        {"t.json: /copiesMadeAhead: expected a whole number"}},
        CopiesAheadCase{"beyond a double's whole numbers",
                        R"({"copiesMadeAhead": 1e300})",
                        {"t.json: /copiesMadeAhead: expected a whole number"}},
        CopiesAheadCase{
            "a text", R"({"copiesMadeAhead": "many"})", {"t.json: /copiesMadeAhead: expected a number"}},
        CopiesAheadCase{"on a child",
                        R"({"children": [{"copiesMadeAhead": 4}]})",
                        {"t.json: /children/0/copiesMadeAhead: unknown member of an object"}}),
    [](const ::testing::TestParamInfo<CopiesAheadCase>& info) {
        // Same rule for test names as above; here an apostrophe is replaced too.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// The member belongs to a template's root; in a scene even an object at the top is refused it.
TEST(SceneLoaderTest, ASceneObjectCannotSayHowManyCopiesAreMadeAhead) {
    EXPECT_EQ(
        ErrorsOf(R"({"objects": [{"name": "A", "copiesMadeAhead": 4}]})"),
        std::vector<std::string>{"broken.json: /objects/0/copiesMadeAhead: unknown member of an object"});
}

// The loader goes on after a bad component: the unknown type and the true given for a number are
// both reported.
TEST(SceneLoaderTest, ReportsEveryProblemAtOnce) {
    const auto errors = ErrorsOf(
        R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}, {"type": "Probe", "speed": true}]}]})");
    EXPECT_EQ(errors.size(), 2u);
}

TEST(SceneLoaderTest, NotJsonIsALoadErrorNamingTheFile) {
    try {
        rt::SceneLoader::ParseText("{ not json", "scene.json");
        // Reached only if nothing was thrown.
        FAIL();
    } catch (const rt::LoadError& e) {
        // rfind with position 0 matches only at the start, so this asks whether the text begins
        // with the file name; the parser's own words may follow.
        EXPECT_EQ(std::string(e.what()).rfind("scene.json: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace

namespace {

TEST(SceneLoaderTest, ACopyOfATemplateInASceneTakesFieldsFromTheScene) {
    // Must be defined before the scene that copies it is loaded.
    rt::Prefab::Define("probe_holder",
                       R"({"name": "Holder", "components": [{"type": "Probe", "label": "inner", "count": 1}],
                                          "children": [{"name": "Part"}]})");
    rt::Harness h;
    // A component entry whose type the template already has changes that component's fields; a
    // type it lacks is added as a new component.
    h.LoadScene(R"({"objects": [
        {"name": "Far"},
        {"prefab": "probe_holder", "name": "Copy", "position": [3, 0],
         "components": [{"type": "Probe", "count": 5, "target": "Far"}, {"type": "EarlyProbe", "label": "added"}]}
    ]})");
    rt::GameObject& copy = h.Get("Copy");
    // EarlyProbe derives from Probe, so the search by base type finds both.
    ASSERT_EQ(copy.GetComponents<Probe>().size(), 2u) << "the override sets fields, the new type is added";
    const Probe& p = *copy.GetComponents<Probe>()[0];
    // The scene says nothing about the label, so the template's value stays, while count goes from
    // 1 to 5.
    EXPECT_EQ(p.label, "inner");
    EXPECT_EQ(p.count, 5);
    EXPECT_EQ(p.target.Get(), h.Find("Far")) << "references in the override resolve in the scene";
    // The template's child comes along, under the name the scene gave the copy.
    EXPECT_NE(h.Find("Copy/Part"), nullptr);
    EXPECT_EQ(copy.transform().Position(), rt::Vec3(3, 0, 0));
    rt::Prefab::ForgetDefinitions();
}

}  // namespace
