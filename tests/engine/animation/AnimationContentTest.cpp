// Authored clips and controllers: mistakes are reported with the file and the place to mend.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TypeRegistry.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Writes small JSON assets into a temporary folder, loads assets/c.json through an AssetDatabase
// and checks what comes back. The table of cases drives one parameterised test: each case supplies
// the files that hold a single mistake, and the load must return null and record the expected
// message. Controller wraps a list of states in an otherwise valid controller, and this walk clip
// gives those states something to play. A separate test loads a valid controller, which shows that
// the shared pieces are not themselves the cause of the errors.
constexpr const char* Walk = R"({"type": "AnimationClip", "name": "Walk", "length": 1, "loop": true,
  "tracks": [{"part": "Leg", "rotationKeys": [{"time": 0, "value": [20, 0, 0]}, {"time": 0.5, "value": [-20, 0, 0]}]}],
  "events": [{"time": 0.5, "functionName": "TriggerStep"}]})";

// A sound controller, which the cases below break one piece at a time.
std::string Controller(const std::string& states, const std::string& any = "[]") {
  // Both arguments are spliced in as raw JSON, so each must be a complete array, brackets
  // included. The only part declared is Leg, the one the walk clip moves, so a clip with a track
  // for Arm is refused. The three parameters differ in kind, which lets a case pick one of the
  // wrong kind, such as Count for a blend tree.
  return R"({"type": "AnimatorController", "name": "C",
    "parameters": [{"name": "Speed", "parameterType": "Float"}, {"name": "OnDead", "parameterType": "Trigger"},
                   {"name": "Count", "parameterType": "Int"}],
    "parts": ["Leg"], "states": )" +
         states + R"(, "anyStateTransitions": )" + any + "}";
}

struct ContentCase {
  const char* name;
  // Path within the temporary folder to file text. The asset under test is at assets/c.json, and a
  // clip it refers to may come along beside it.
  std::map<std::string, std::string> files;
  const char* expected;
};

// A std::string rather than a literal, so that "[" + Idle + "]" concatenates. It must stay above
// Cases: both are initialised at run time, in the order they are written here.
const std::string Idle = R"({"name": "Idle", "clip": "assets/walk.json"})";

// Each expected message starts with the file, then the path to the faulty value with indices
// counted from zero. When the mistake only shows in a referenced clip, the message names the
// controller's state first and then the clip and its track. In an ordering mistake the later
// element is blamed: with thresholds 1 and 0.5 the report points at children[1].
const ContentCase Cases[] = {
    {"unknown part in a clip",
     {{"assets/c.json", Controller(R"([{"name": "Idle", "clip": "assets/arm.json"}])")},
      {"assets/arm.json", R"({"type": "AnimationClip", "name": "Arm", "tracks": [{"part": "Arm"}]})"}},
     "assets/c.json: AnimatorController.states[0].clip: clip assets/arm.json: tracks[0].part: 'Arm' is not one of "
     "the controller's parts"},
    {"unknown part in a blend tree child",
     {{"assets/c.json", Controller(R"([{"name": "Move", "blendTree": {"parameter": "Speed", "children": [
        {"clip": "assets/walk.json", "threshold": 0}, {"clip": "assets/arm.json", "threshold": 1}]}}])")},
      {"assets/arm.json", R"({"type": "AnimationClip", "name": "Arm", "tracks": [{"part": "Arm"}]})"}},
     "assets/c.json: AnimatorController.states[0].blendTree.children[1].clip: clip assets/arm.json: tracks[0].part: "
     "'Arm' is not one of the controller's parts"},
    {"unknown parameter in a condition",
     {{"assets/c.json", Controller("[" + Idle + R"(, {"name": "Run", "clip": "assets/walk.json", "transitions": [
        {"destination": "Idle", "conditions": [{"parameter": "Sped", "mode": "Greater", "threshold": 1}]}]}])")}},
     "assets/c.json: AnimatorController.states[1].transitions[0].conditions[0].parameter: no parameter is called "
     "'Sped'"},
    {"condition of the wrong kind",
     {{"assets/c.json", Controller("[" + Idle + "]",
                                   R"([{"destination": "Idle", "conditions": [{"parameter": "Speed", "mode": "If"}]}])")}},
     "assets/c.json: AnimatorController.anyStateTransitions[0].conditions[0].mode: If and IfNot read a Bool or a "
     "Trigger; 'Speed' is another kind"},
    {"unknown destination state",
     {{"assets/c.json", Controller("[" + Idle + "]",
                                   R"([{"destination": "Dead", "conditions": [{"parameter": "OnDead"}]}])")}},
     "assets/c.json: AnimatorController.anyStateTransitions[0].destination: no state is called 'Dead'"},
    {"transition that always fires",
     {{"assets/c.json", Controller(R"([{"name": "Idle", "clip": "assets/walk.json", "transitions": [
        {"destination": "Idle"}]}])")}},
     "assets/c.json: AnimatorController.states[0].transitions[0]: with neither conditions nor an exit time it would "
     "fire on every frame"},
    {"blend tree by an integer",
     {{"assets/c.json", Controller(R"([{"name": "Move", "blendTree": {"parameter": "Count", "children": [
        {"clip": "assets/walk.json", "threshold": 0}]}}])")}},
     "assets/c.json: AnimatorController.states[0].blendTree.parameter: 'Count' must be a Float to blend by"},
    {"thresholds out of order",
     {{"assets/c.json", Controller(R"([{"name": "Move", "blendTree": {"parameter": "Speed", "children": [
        {"clip": "assets/walk.json", "threshold": 1}, {"clip": "assets/walk.json", "threshold": 0.5}]}}])")}},
     "assets/c.json: AnimatorController.states[0].blendTree.children[1].threshold: thresholds must rise from child to "
     "child"},
    {"state without motion",
     {{"assets/c.json", Controller(R"([{"name": "Idle"}])")}},
     "assets/c.json: AnimatorController.states[0]: give the state a clip or a blend tree with children"},
    {"unknown default state",
     {{"assets/c.json", R"({"type": "AnimatorController", "name": "C", "defaultState": "Idle"})"}},
     "assets/c.json: AnimatorController.defaultState: no state is called 'Idle'"},
    {"clip keys out of order",
     {{"assets/c.json", R"({"type": "AnimationClip", "name": "K", "length": 1, "tracks": [{"part": "Leg",
        "positionKeys": [{"time": 0.5}, {"time": 0.2}]}]})"}},
     "assets/c.json: AnimationClip.tracks[0].positionKeys[1].time: keys must be in order of time, each later than the "
     "one before"},
    {"clip event past the end",
     {{"assets/c.json", R"({"type": "AnimationClip", "name": "K", "length": 1,
        "events": [{"time": 1.5, "functionName": "TriggerStep"}]})"}},
     "assets/c.json: AnimationClip.events[0].time: 1.500000 lies outside the clip (0 to 1.000000 s)"},
};

// Googletest finds this by argument-dependent lookup, so it has to live in the same namespace as
// ContentCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ContentCase& test, std::ostream* out) { *out << test.name; }

// Googletest accepts only letters, digits and underscores in a parameter name, and the names must
// be unique. Only spaces are replaced here, so "unknown part in a clip" becomes
// unknown_part_in_a_clip, while a hyphen or a colon in a case name would be rejected.
std::string CaseName(const ::testing::TestParamInfo<ContentCase>& test) {
  std::string name = test.param.name;
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
}

class AnimationContentMistakes : public ::testing::TestWithParam<ContentCase> {};

TEST_P(AnimationContentMistakes, AreReportedWithFileAndPlace) {
  testing::TempFolder folder;
  // Written for every case, so a case lists only the files that are special to it.
  folder.Write("assets/walk.json", Walk);
  for (const auto& [path, text] : GetParam().files) folder.Write(path, text);
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  AssetDatabase assets(registry, folder.Path());
  ContentErrors errors;
  std::string problem;
  // One untyped call serves both kinds of asset, since the last two cases put an AnimationClip at
  // assets/c.json. A failure here does not stop the test, so the message is still compared below.
  EXPECT_EQ(assets.LoadAsset("assets/c.json", typeid(void), errors, problem), nullptr);
  // Looks for the expected message among those recorded, and prints the whole list when it is
  // absent.
  EXPECT_TRUE(errors.Contains(GetParam().expected)) << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(Animator, AnimationContentMistakes, ::testing::ValuesIn(Cases), CaseName);

TEST(AnimationContent, ASoundControllerLoads) {
  testing::TempFolder folder;
  folder.Write("assets/walk.json", Walk);
  // The transition has no conditions, yet it is accepted because it has an exit time. With
  // neither, it would be the "transition that always fires" case above.
  folder.Write("assets/c.json", Controller("[" + Idle + "]", R"([{"destination": "Idle", "hasExitTime": true}])"));
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  AssetDatabase assets(registry, folder.Path());
  ContentErrors errors;
  const auto controller = assets.Load<AnimatorController>("assets/c.json", errors);
  // Stops the test on a null controller, which the next line would dereference.
  ASSERT_TRUE(controller) << errors.ToString();
  // The JSON names the clip by path. Reading an event through the state proves that the path was
  // resolved to the loaded clip and that the clip's events came with it.
  EXPECT_EQ(controller->states[0].clip->Events()[0].functionName, "TriggerStep");
}

}  // namespace
}  // namespace engine
