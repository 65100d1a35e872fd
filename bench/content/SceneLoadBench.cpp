// Loading content: a scene of 2,000 objects with 5 components each, read from its file, prepared
// and built into a fresh world; and the two halves on their own. Also the cost of one template
// copy, which is what a pool pays per spawn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

enum class Mode { Idle, Patrol, Attack };

// The five component types between them cover numbers, a vector, text, a flag, references, an enum
// and a range, so that loading meets varied fields. Each Describe ties the key used in the JSON to
// its member.
class Mover : public Behaviour {
 public:
  static void Describe(TypeBuilder<Mover>& type) {
    type.Field("_speed", &Mover::_speed).Field("_direction", &Mover::_direction);
  }
  float _speed = 0.0f;
  Vector3 _direction{0.0f};
};

class Vitals : public Behaviour {
 public:
  static void Describe(TypeBuilder<Vitals>& type) {
    type.Field("_maxHealth", &Vitals::_maxHealth).Field("_armour", &Vitals::_armour);
  }
  float _maxHealth = 0.0f;
  int _armour = 0;
};

class Label : public Component {
 public:
  static void Describe(TypeBuilder<Label>& type) { type.Field("_text", &Label::_text).Field("_visible", &Label::_visible); }
  std::string _text;
  bool _visible = false;
};

// Both references are written as object ids in the JSON. `_self` holds the id of the Link's own
// object but is typed as Vitals, which each generated object carries.
class Link : public Behaviour {
 public:
  static void Describe(TypeBuilder<Link>& type) { type.Field("_next", &Link::_next).Field("_self", &Link::_self); }
  Ref<GameObject> _next;
  Ref<Vitals> _self;
};

class Brain : public Behaviour {
 public:
  static void Describe(TypeBuilder<Brain>& type) {
    // Gives the names under which the JSON writes a Mode, such as "Patrol".
    type.Enum<Mode>({{"Idle", Mode::Idle}, {"Patrol", Mode::Patrol}, {"Attack", Mode::Attack}})
        .Field("_mode", &Brain::_mode)
        .Field("_delay", &Brain::_delay);
  }
  void Update() override {}
  Mode _mode = Mode::Idle;
  MinMax<float> _delay;
};

constexpr int ObjectCount = 2000;

// Objects stand on a grid 50 wide, turned by their number: object 1234 is at [34, 0, 24] with a
// rotation of 154 and links to o1235.
std::string ObjectJson(int i) {
  const std::string id = "o" + std::to_string(i);
  // The modulo closes the ring: o1999 links to o0. The other links point to an object that comes
  // later in the file, often a child and sometimes one under another root.
  const std::string next = "o" + std::to_string((i + 1) % ObjectCount);
  return "{\"id\": \"" + id + "\", \"name\": \"Object " + std::to_string(i) + "\", \"position\": [" +
         std::to_string(i % 50) + ", 0, " + std::to_string(i / 50) + "], \"rotation\": [0, " + std::to_string(i % 360) +
         ", 0], \"components\": [" +
         "{\"type\": \"Mover\", \"_speed\": 3.5, \"_direction\": [0, 0, 1]}, "
         "{\"type\": \"Vitals\", \"_maxHealth\": 100, \"_armour\": 2}, "
         "{\"type\": \"Label\", \"_text\": \"unit " + std::to_string(i) + "\", \"_visible\": true}, "
         "{\"type\": \"Link\", \"_next\": \"" + next + "\", \"_self\": \"" + id + "\"}, "
         "{\"type\": \"Brain\", \"_mode\": \"Patrol\", \"_delay\": {\"min\": 0.5, \"max\": 1.5}}]}";
}

// Every tenth object is a root; the nine after it are its children.
std::string SceneJson() {
  std::string text = "{\"objects\": [\n";
  for (int root = 0; root < ObjectCount; root += 10) {
    if (root > 0) text += ",\n";
    std::string object = ObjectJson(root);
    // Takes off the closing brace so that a children array can be added to the same object; "]}"
    // below closes both again. This needs ObjectJson to end with exactly that brace.
    object.pop_back();
    object += ", \"children\": [";
    // A comma goes before each child but the first: root 10 gets 11 to 19. With 200 roots of ten
    // objects each, the total is ObjectCount, which has to stay a multiple of ten.
    for (int child = root + 1; child < root + 10; ++child) object += (child > root + 1 ? ", " : "") + ObjectJson(child);
    text += object + "]}";
  }
  return text + "\n]}\n";
}

// Writes the scene and template files, registers the types and opens a database on them; the
// folder goes again with the object.
class ContentSetup {
 public:
  ContentSetup() : _root(std::filesystem::temp_directory_path() / "dustline-bench-content") {
    std::filesystem::create_directories(_root / "scenes");
    std::filesystem::create_directories(_root / "templates");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(_root / "scenes" / "big.json") << SceneJson();
    // The Link in this template points inside it: at the child "gun" and at the unit itself.
    std::ofstream(_root / "templates" / "unit.json")
        << "{\"id\": \"u\", \"name\": \"Unit\", \"components\": ["
           "{\"type\": \"Mover\", \"_speed\": 3.5}, {\"type\": \"Vitals\", \"_maxHealth\": 100}, "
           "{\"type\": \"Label\", \"_text\": \"unit\"}, {\"type\": \"Link\", \"_next\": \"gun\", \"_self\": \"u\"}, "
           "{\"type\": \"Brain\", \"_mode\": \"Attack\"}], "
           "\"children\": [{\"id\": \"gun\", \"name\": \"Gun\", \"components\": [{\"type\": \"Vitals\"}]}]}";
    // These names have to match the "type" strings in the JSON above.
    registry.Add<Mover>("Mover");
    registry.Add<Vitals>("Vitals");
    registry.Add<Label>("Label");
    registry.Add<Link>("Link");
    registry.Add<Brain>("Brain");
    assets = std::make_unique<AssetDatabase>(registry, _root);
  }
  ~ContentSetup() { std::filesystem::remove_all(_root); }

  // Returns null after logging the errors when the scene cannot be prepared.
  std::unique_ptr<ObjectTree> Prepare() {
    ContentErrors errors;
    auto tree = assets->PrepareScene("scenes/big.json", errors);
    if (!tree) errors.Log();
    return tree;
  }

  // Declared before the database that is given it, so it is destroyed after it.
  TypeRegistry registry;
  std::unique_ptr<AssetDatabase> assets;

 private:
  std::filesystem::path _root;
};

void BM_SceneLoad(benchmark::State& state) {
  ContentSetup content;
  // Kept outside the loop for the object counter. After an iteration only its size is of use,
  // since the world that owned the objects is gone.
  std::vector<GameObject*> created;
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    std::unique_ptr<ObjectTree> scene = content.Prepare();
    if (!scene) {
      state.SkipWithError("the scene did not load");
      // A range-for over the state has to be left by hand after SkipWithError.
      break;
    }
    scene->Build(*world, nullptr, std::nullopt, created);
    benchmark::DoNotOptimize(created.data());
    // Tearing down the world and the prepared tree is kept out of the measured time.
    state.PauseTiming();
    world.reset();
    scene.reset();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(created.size());
}

void BM_ScenePrepare(benchmark::State& state) {
  ContentSetup content;
  // The returned tree is a temporary, so freeing it is part of the time here, unlike in
  // BM_SceneLoad.
  for (auto _ : state) benchmark::DoNotOptimize(content.Prepare());
}

void BM_SceneBuild(benchmark::State& state) {
  ContentSetup content;
  // Prepared once, outside the timing; each iteration builds the same tree into a new world.
  std::unique_ptr<ObjectTree> scene = content.Prepare();
  std::vector<GameObject*> created;
  for (auto _ : state) {
    auto world = std::make_unique<World>();
    scene->Build(*world, nullptr, std::nullopt, created);
    benchmark::DoNotOptimize(created.data());
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}

void BM_TemplateInstantiate(benchmark::State& state) {
  ContentSetup content;
  const TemplateRef unit = content.assets->LoadTemplate("templates/unit.json");
  World world;
  for (auto _ : state) {
    GameObject* copy = unit.Instantiate(world);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    // Removes the copy at once, as no frame is stepped here, so the world stays the same size
    // however many iterations run.
    world.DestroyImmediate(*copy);
    state.ResumeTiming();
  }
}

}  // namespace

BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScenePrepare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TemplateInstantiate)->Unit(benchmark::kMicrosecond);
