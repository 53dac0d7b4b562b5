#include <gtest/gtest.h>

#include "runtime/core/LoadError.hpp"
#include "runtime/core/Probe.hpp"
#include "runtime/data/Prefab.hpp"
#include "runtime/data/SceneLoader.hpp"
#include "runtime/harness/Harness.hpp"

namespace {

std::vector<std::string> ErrorsOf(const std::string& sceneJson) {
    try {
        rt::SceneLoader::BuildScene(rt::Json::parse(sceneJson), "broken.json");
    } catch (const rt::LoadError& e) {
        return e.Messages();
    }
    return {};
}

TEST(SceneLoaderTest, FillsAuthoredFieldsAndResolvesReferencesByPath) {
    rt::Harness h;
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
    EXPECT_EQ(p.target.Get(), &h.Get("Rocket").transform().Find("Shield")->gameObject());
    const rt::GameObject& rocket = h.Get("Rocket");
    EXPECT_EQ(rocket.Tag(), "rocket");
    EXPECT_EQ(rocket.Layer(), 3);
    EXPECT_EQ(rocket.transform().LocalScale(), rt::Vec3(2, 2, 1));
    EXPECT_FALSE(p.target->ActiveInHierarchy());
}

struct BrokenCase {
    const char* what;
    const char* scene;
    const char* expected;
};

class SceneLoaderErrorTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(SceneLoaderErrorTest, NamesTheFileAndThePathInside) {
    const auto errors = ErrorsOf(GetParam().scene);
    ASSERT_EQ(errors.size(), 1u) << GetParam().what;
    EXPECT_EQ(errors[0], GetParam().expected);
}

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
                   "broken.json: /objects/0/colour: unknown member of an object"}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(SceneLoaderTest, ReportsEveryProblemAtOnce) {
    const auto errors = ErrorsOf(
        R"({"objects": [{"name": "A", "components": [{"type": "Nonesuch"}, {"type": "Probe", "speed": true}]}]})");
    EXPECT_EQ(errors.size(), 2u);
}

TEST(SceneLoaderTest, NotJsonIsALoadErrorNamingTheFile) {
    try {
        rt::SceneLoader::ParseText("{ not json", "scene.json");
        FAIL();
    } catch (const rt::LoadError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("scene.json: not valid JSON", 0), 0u) << e.what();
    }
}

}  // namespace

namespace {

TEST(SceneLoaderTest, ACopyOfATemplateInASceneTakesFieldsFromTheScene) {
    rt::Prefab::Define("probe_holder",
                       R"({"name": "Holder", "components": [{"type": "Probe", "label": "inner", "count": 1}],
                                          "children": [{"name": "Part"}]})");
    rt::Harness h;
    h.LoadScene(R"({"objects": [
        {"name": "Far"},
        {"prefab": "probe_holder", "name": "Copy", "position": [3, 0],
         "components": [{"type": "Probe", "count": 5, "target": "Far"}, {"type": "EarlyProbe", "label": "added"}]}
    ]})");
    rt::GameObject& copy = h.Get("Copy");
    ASSERT_EQ(copy.GetComponents<Probe>().size(), 2u) << "the override sets fields, the new type is added";
    const Probe& p = *copy.GetComponents<Probe>()[0];
    EXPECT_EQ(p.label, "inner");
    EXPECT_EQ(p.count, 5);
    EXPECT_EQ(p.target.Get(), h.Find("Far")) << "references in the override resolve in the scene";
    EXPECT_NE(h.Find("Copy/Part"), nullptr);
    EXPECT_EQ(copy.transform().Position(), rt::Vec3(3, 0, 0));
    rt::Prefab::ForgetDefinitions();
}

}  // namespace
