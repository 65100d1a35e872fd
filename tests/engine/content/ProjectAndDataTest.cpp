/*
 * Checks the project settings loader and the curve evaluation against known results. The loader
 * fills a settings object and an error list and returns whether it succeeded; one test reads the
 * shipped project file, another a faulty one written by the fixture. The curve test needs no
 * files.
 */
#include <gtest/gtest.h>

#include "engine/content/ContentErrors.h"
#include "engine/content/Curve.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "tests/engine/content/ContentTestTypes.h"
#include "tests/support/ShippedContent.h"

namespace contenttest {
namespace {

TEST(ProjectSettingsFile, GivesTheLayersMatrixGravityAndBuildList) {
  ProjectSettings settings;
  ContentErrors errors;
  // Fatal, because the checks below would otherwise run on settings that were not loaded.
  ASSERT_TRUE(ProjectSettingsLoader::Load(engine::testing::ShippedContent() / "project.json", settings, errors)) << errors.ToString();
  const LayerSettings& layers = settings.layers;
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.NameToLayer("Solid"), 7);
  EXPECT_EQ(layers.NameToLayer("Ally"), 8);
  EXPECT_EQ(layers.NameToLayer("Enemy"), 9);
  EXPECT_EQ(layers.NameToLayer("Puppet"), 12);
  EXPECT_EQ(layers.NameToLayer("IgnoreEntity"), 13);
  EXPECT_EQ(layers.NameToLayer("Destroyable"), 14);
  for (const char* other : {"Ally", "Enemy", "Puppet", "IgnoreEntity"}) {
    EXPECT_FALSE(layers.Collides(13, layers.NameToLayer(other))) << other;
  }
  // Layer 13 ignores the four layers above but still meets Solid, so ignoring is set pair by pair.
  EXPECT_TRUE(layers.Collides(13, 7));
  EXPECT_TRUE(layers.Collides(8, 9));
  EXPECT_FLOAT_EQ(settings.physics.gravity.y, -9.81f);

  ASSERT_EQ(settings.scenes.size(), 16u);
  // The position in this array is the expected build index, so moving a scene in the project file
  // means moving its key here.
  const char* keys[] = {"boot",   "tutorial", "desert_1", "desert_2", "desert_3",  "forest_1", "forest_2",    "forest_3",
                        "city_1", "city_2",   "city_3",   "menu",     "shop",      "inventory", "arena", "weapon_range"};
  for (int i = 0; i < 16; ++i) {
    const SceneBuildEntry* scene = settings.FindScene(keys[i]);
    ASSERT_NE(scene, nullptr) << keys[i];
    EXPECT_EQ(scene->buildIndex, i);
  }
}

TEST(ProjectSettingsFile, RefusesUnknownLayersAndDuplicates) {
  ContentFixture content;
  // Four separate faults in one file: the loader has to go on after the first and report each with
  // its place.
  content.Write("project.json", R"({"layers": [{"index": 3, "name": "A"}, {"index": 3, "name": "B"}],
    "ignoredCollisions": [["A", "Z"]], "physics": {"gravity": 9},
    "scenes": [{"buildIndex": 0, "key": "x", "name": "X", "path": "x"}, {"buildIndex": 0, "key": "y", "name": "Y", "path": "y"}]})");
  ProjectSettings settings;
  ContentErrors errors;
  EXPECT_FALSE(ProjectSettingsLoader::Load(content.Root() / "project.json", settings, errors));
  EXPECT_TRUE(errors.Contains("project.json: layers[1]: layer 3 is named twice"));
  EXPECT_TRUE(errors.Contains("project.json: ignoredCollisions[0]: unknown layer \"Z\""));
  EXPECT_TRUE(errors.Contains("project.json: physics.gravity: expected [x, y, z], got 9"));
  EXPECT_TRUE(errors.Contains("project.json: scenes[1]: build index 0 is negative or used twice"));
  EXPECT_TRUE(settings.scenes.empty());  // nothing is taken from a file with problems
}

TEST(Curve, EvaluatesHermiteSegmentsWithTheAuthoredTangents) {
  const Curve ease({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  // With flat tangents the curve is 3t² - 2t³, and at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 0.15625f);  // smoothstep: flat tangents at both ends
  const Curve linear({{0.0f, 0.0f, 2.0f, 2.0f}, {2.0f, 4.0f, 2.0f, 2.0f}});
  // The values rise by 4 over 2 seconds, a slope of 2, so 0.5 gives 1.
  EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 1.0f);  // tangents matching the slope give a line
  EXPECT_FLOAT_EQ(linear.Evaluate(-1.0f), 0.0f);  // held before the first key
  EXPECT_FLOAT_EQ(linear.Evaluate(3.0f), 4.0f);   // and after the last
  // A curve without keys gives 0.
  EXPECT_FLOAT_EQ(Curve().Evaluate(1.0f), 0.0f);
}

}  // namespace
}  // namespace contenttest
