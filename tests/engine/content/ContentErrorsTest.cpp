/*
 * Feeds faulty content files to the loaders and checks the wording of what they report. A table
 * pairs the files of a small content folder with the path to load and the message expected; one
 * parameterized test writes the files, picks the loader by the path's first folder, and requires
 * both a failed load and the message. A separate test runs the validator over a whole folder with
 * several faults, and checks that it goes on after the first one and counts the files it looked
 * at.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/content/ContentValidator.h"
#include "engine/content/ObjectTree.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

// One row of the table. `files` maps paths below the content root to their text, and stays empty
// where the fault is that the file does not exist.
struct ErrorCase {
  const char* name;
  std::map<std::string, std::string> files;
  const char* load;      // the scene, template or asset to load
  const char* expected;  // the whole report line, or a telling part of it
};

// A valid asset. It is put beside the files of each table case and serves as the faultless asset
// in the validator test.
constexpr const char* Weapon = R"({"type": "WeaponData", "_damage": 2})";

// A message names the file, then the object and component, then the field:
// "T/Turret._stats._armour" is a field inside a nested record. Malformed JSON has no object to
// name and gives line and column instead: 2:16 is the brace after the trailing comma in the second
// line, and 1:201 is the 201st of 5000 opening brackets, the first past the limit of 200. An
// object without a name goes by its template's, as in the override case, where the report says T.
const ErrorCase Cases[] = {
    {"unknown component",
     {{"scenes/s.json", R"({"objects": [{"name": "Player", "components": [{"type": "Jetpack"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: Player/Jetpack: unknown component"},
    {"unknown field",
     {{"scenes/s.json", R"({"objects": [{"name": "Player", "components": [{"type": "Health", "_maxHP": 3}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: Player/Health._maxHP: unknown field (Health has _maxHealth)"},
    {"wrong type",
     {{"scenes/s.json", R"({"objects": [{"name": "Player", "components": [{"type": "Health", "_maxHealth": "lots"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: Player/Health._maxHealth: expected a number, got \"lots\""},
    {"wrong type in a nested record",
     {{"scenes/s.json", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "_stats": {"_armour": 1.5}}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._stats._armour: expected a whole number, got 1.5"},
    {"dangling object reference",
     {{"scenes/s.json", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "_owner": "ghost"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._owner: dangling reference: no object has the id \"ghost\" in this file"},
    {"reference to an object without the component",
     {{"scenes/s.json", R"({"objects": [{"id": "x", "name": "T", "components": [{"type": "Turret", "_barrel": "x"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._barrel: dangling reference: object \"x\" has no Health"},
    {"missing asset file",
     {{"scenes/s.json", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "_weapon": "assets/none.json"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._weapon: missing file \"assets/none.json\""},
    {"missing template file",
     {{"scenes/s.json", R"({"objects": [{"name": "R", "template": "templates/none.json"}]})"}},
     "scenes/s.json",
     "scenes/s.json: R.template: missing file \"templates/none.json\""},
    {"missing scene file", {}, "scenes/none.json", "scenes/none.json: missing file"},
    {"malformed JSON",
     {{"scenes/s.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}"}},
     "scenes/s.json",
     "scenes/s.json:2:16: malformed JSON: syntax error while parsing object key - unexpected '}'"},
    {"nesting too deep for the readers",
     {{"assets/deep.json", std::string(5000, '[') + std::string(5000, ']')}},
     "assets/deep.json",
     "assets/deep.json:1:201: malformed JSON: nested deeper than 200 levels"},
    {"unknown enum member",
     {{"scenes/s.json", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "_team": "Pirates"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._team: unknown member \"Pirates\" (expected one of Ally, Enemy, Neutral)"},
    {"unknown layer",
     {{"scenes/s.json", R"({"objects": [{"name": "T", "layer": "Water"}]})"}},
     "scenes/s.json",
     "scenes/s.json: T.layer: expected a layer name from project.json or a number 0 to 31, got \"Water\""},
    {"asset of the wrong class",
     {{"assets/brain.json", R"({"type": "BrainData"})"},
      {"scenes/s.json", R"({"objects": [{"name": "T", "components": [{"type": "Turret", "_weapon": "assets/brain.json"}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Turret._weapon: asset \"assets/brain.json\" is a BrainData, not a WeaponData"},
    {"polymorphic sub-object of an unrelated class",
     {{"assets/brain.json", R"({"type": "BrainData", "_fallback": {"type": "Stats"}})"}},
     "assets/brain.json",
     "assets/brain.json: BrainData._fallback: \"Stats\" is not a AIState"},
    {"Vector2 with a third number",
     {{"assets/brain.json", R"({"type": "BrainData", "_anchor": [1, 2, 3]})"}},
     "assets/brain.json",
     "assets/brain.json: BrainData._anchor: expected [x, y], got a list"},
    {"template path of the wrong type",
     {{"assets/w.json", R"({"type": "WeaponData", "_projectile": 3})"}},
     "assets/w.json",
     "assets/w.json: WeaponData._projectile: expected null or the path of a template, got 3"},
    {"unknown operation in an authored event",
     {{"scenes/s.json", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Turret",
         "_onFire": [{"target": "a", "component": "Turret", "operation": "Explode"}]}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: A/Turret._onFire[0].operation: Turret has no operation \"Explode\""},
    {"wrong argument in an authored event",
     {{"scenes/s.json", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Health"}, {"type": "Turret",
         "_onFire": [{"target": "a", "component": "Health", "operation": "Heal", "argument": "much"}]}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: A/Turret._onFire[0].argument: expected a number, got \"much\""},
    {"constant given to an operation that takes the event's object",
     {{"scenes/s.json", R"({"objects": [{"id": "a", "name": "A", "components": [{"type": "Recorder"}, {"type": "Turret",
         "_onFire": [{"target": "a", "component": "Recorder", "operation": "Follow", "argument": "a"}]}]}]})"}},
     "scenes/s.json",
     "scenes/s.json: A/Turret._onFire[0].argument: Follow takes the object its event names when it fires; give no argument"},
    {"override of an unknown field",
     {{"templates/t.json", R"({"name": "T", "components": [{"type": "Health"}]})"},
      {"scenes/s.json", R"({"objects": [{"template": "templates/t.json", "overrides": {"Health._armor": 1}}]})"}},
     "scenes/s.json",
     "scenes/s.json: T/Health._armor: unknown field"},
    {"template instancing itself",
     {{"templates/t.json", R"({"name": "T", "children": [{"template": "templates/t.json"}]})"}},
     "templates/t.json",
     "templates/t.json: T/instance.template: template \"templates/t.json\" contains an instance of itself"},
    {"duplicate id",
     {{"scenes/s.json", R"({"objects": [{"id": "a", "name": "A"}, {"id": "a", "name": "B"}]})"}},
     "scenes/s.json",
     "scenes/s.json: B.id: the id \"a\" is used twice in this file"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `ErrorCase`. It makes a failure show the case's name in place of a dump of the struct.
void PrintTo(const ErrorCase& test, std::ostream* out) { *out << test.name; }

class ContentErrorTable : public ::testing::TestWithParam<ErrorCase> {};

// Every row runs in its own fixture, so the ids, templates and files of one case cannot affect
// another.
TEST_P(ContentErrorTable, IsReportedWithFileObjectAndField) {
  const ErrorCase& test = GetParam();
  ContentFixture content;
  for (const auto& [path, text] : test.files) content.Write(path, text);
  content.Write("assets/weapon.json", Weapon);

  ContentErrors errors;
  // A string rather than the bare pointer, for `starts_with` below.
  const std::string path = test.load;
  // The three loaders return different kinds of result; each is reduced to whether something was
  // loaded.
  bool loaded = false;
  // The prefix decides the loader, and whatever is neither a scene nor a template is loaded as an
  // asset. A new row must therefore keep its file in the matching folder.
  if (path.starts_with("scenes/")) {
    loaded = content.assets->PrepareScene(path, errors) != nullptr;
  } else if (path.starts_with("templates/")) {
    loaded = static_cast<bool>(content.assets->LoadTemplate(path, errors));
  } else {
    std::string problem;
    // The rows load assets of several classes, so `void` stands where a typed load would name the
    // class it wants. `problem` has to be passed but is not checked; the test reads only `errors`.
    loaded = content.assets->LoadAsset(path, typeid(void), errors, problem) != nullptr;
  }
  // Reporting is not enough: a loader that adds the error and still hands out a result fails here.
  EXPECT_FALSE(loaded);
  // Only part of the report has to match, so further errors do not fail a case. The whole report
  // is printed to show what came instead.
  EXPECT_TRUE(errors.Contains(test.expected)) << "expected: " << test.expected << "\ngot:\n" << errors.ToString();
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ContentErrorTable, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<ErrorCase>& param) {
                           // GoogleTest allows only letters, digits and underscores in a test name
                           // and wants each name once. "wrong type" becomes "wrong_type"; two rows
                           // differing only in punctuation or spaces would collide.
                           std::string name = param.param.name;
                           for (char& c : name) {
                             // The cast matters where `char` is signed: `isalnum` is undefined for
                             // negative values other than EOF.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

TEST(ContentValidator, ReportsEveryProblemInEveryFile) {
  ContentFixture content;
  // Lists two scenes, but only scenes/a.json is written below. The absent one is expected as a
  // note and not as an error, unlike a direct load of a missing scene in the table.
  content.Write("project.json", R"({"layers": [{"index": 0, "name": "Default"}],
    "scenes": [{"buildIndex": 0, "key": "a", "name": "A", "path": "scenes/a.json"},
               {"buildIndex": 1, "key": "later", "name": "Later", "path": "scenes/later.json"}]})");
  // Two unknown fields in one component, to show that reading goes on after the first.
  content.Write("scenes/a.json", R"({"objects": [{"name": "P", "components": [{"type": "Health", "_x": 1, "_y": 2}]}]})");
  content.Write("templates/t.json", R"({"name": "T", "components": [{"type": "Nope"}]})");
  content.Write("assets/w.json", R"({"type": "WeaponData", "_damage": true})");
  content.Write("assets/fine.json", Weapon);

  const ContentValidator::Report report = ContentValidator::Check(content.registry, content.Root());
  // Two from the scene, one from the template, one from assets/w.json.
  EXPECT_EQ(report.errors.Count(), 4u) << report.errors.ToString();
  EXPECT_TRUE(report.errors.Contains("scenes/a.json: P/Health._x: unknown field"));
  EXPECT_TRUE(report.errors.Contains("scenes/a.json: P/Health._y: unknown field"));
  EXPECT_TRUE(report.errors.Contains("templates/t.json: T/Nope: unknown component"));
  EXPECT_TRUE(report.errors.Contains("assets/w.json: WeaponData._damage: expected a number, got true"));
  // The counts include files with errors: assets is 2 for w.json and fine.json, while the absent
  // scene is left out of scenes.
  EXPECT_EQ(report.scenes, 1);
  EXPECT_EQ(report.templates, 1);
  EXPECT_EQ(report.assets, 2);
  ASSERT_EQ(report.notes.size(), 1u);
  // The note names the scene by its key, "later", in quotes.
  EXPECT_NE(report.notes[0].find("\"later\""), std::string::npos);
}

}  // namespace
}  // namespace contenttest
