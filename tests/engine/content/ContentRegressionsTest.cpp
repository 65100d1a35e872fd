// Inputs that once crashed or fooled the content readers, each kept as a small content folder
// under regressions/ (or made here when it cannot live in git: huge, a loop of links, locked).
// Each must give a content error naming its file and place.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;

const fs::path Regressions = DUSTLINE_CONTENT_REGRESSIONS;

// Root lists and reads everything whatever its mode. While this lives the calling thread lacks
// the two capabilities that allow that, so a mode of 000 stops it as it stops any other user.
class WithoutAccessOverride {
 public:
  // If the capabilities cannot be read, `_active` stays false and the destructor has nothing to
  // put back.
  WithoutAccessOverride() {
    if (syscall(SYS_capget, &_header, _saved) != 0) return;
    // Works on a copy, as `_saved` is what the destructor restores. Version 3 of the interface
    // takes two structs of 32 capabilities each; both bits cleared here are in the first.
    __user_cap_data_struct lowered[2] = {_saved[0], _saved[1]};
    // Only the effective set is lowered. The permitted set keeps both bits, and that is what
    // allows the destructor to raise them again.
    lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    // Also succeeds for an ordinary user, who has nothing to drop, so `Active` means that modes
    // now count, not that something was taken away.
    _active = syscall(SYS_capset, &_header, lowered) == 0;
  }
  ~WithoutAccessOverride() {
    if (_active) syscall(SYS_capset, &_header, _saved);
  }
  // A copy would restore the capabilities a second time, perhaps while the first object still
  // relies on their absence.
  WithoutAccessOverride(const WithoutAccessOverride&) = delete;
  WithoutAccessOverride& operator=(const WithoutAccessOverride&) = delete;

  bool Active() const { return _active; }

 private:
  // Process id 0 means the calling thread.
  __user_cap_header_struct _header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct _saved[2]{};
  bool _active = false;
};

// Wraps a single 1 in 48000 levels. An opener that ends in a line break puts each level on its own
// line, so the 201st is reported at 201:1; with "[" it is at 1:201.
void Nest(const TempFolder& content, const char* file, const std::string& open, const std::string& close) {
  std::string text;
  for (int i = 0; i < 48000; ++i) text += open;
  text += "1";
  for (int i = 0; i < 48000; ++i) text += close;
  content.Write(file, text);
}

struct Regression {
  const char* name;  // its folder under regressions/, when it has one
  std::function<void(const TempFolder&)> make;  // writes what cannot be kept in git
  const char* expected;
  const char* locked = nullptr;  // made unreadable by its mode for the check
};

// Values are chosen for how they could slip through: 4294967296 is 2^32 and would become a valid 0
// if cut to 32 bits, and 1e30 fits a float but not the allowed range, while 1e39 fits neither.
// Some messages stop early, such as the long paths, because a part is enough to match.
const Regression Cases[] = {
    {"scale_1e10", nullptr, "scenes/floor.json: Floor.scale[0]: expected a number from -100000 to 100000, got 1e+10"},
    {"position_1e30", nullptr, "scenes/floor.json: Floor.position[2]: expected a number from -100000 to 100000, got 1"},
    {"box_size_1e30", nullptr,
     "scenes/floor.json: Floor/BoxCollider._size[0]: expected a number from -100000 to 100000, got 1"},
    {"rotation_beyond_float", nullptr, "scenes/floor.json: Floor.rotation[1]: expected a number a float can hold, got 1e+39"},
    {"layer_2_pow_32", nullptr,
     "scenes/floor.json: Floor.layer: expected a layer name from project.json or a number 0 to 31, got 4294967296"},
    {"build_index_int_max", nullptr, "project.json: scenes[0]: build index 2147483647 is outside 0 to 1023"},
    {"build_index_2_pow_32", nullptr, "project.json: scenes[0]: build index 4294967296 is outside 0 to 1023"},
    {"long_template_path", nullptr, "scenes/level.json: Spawner.template: cannot read \"templates/aaaa"},
    {"long_scene_path", nullptr, "project.json: scene \"long\" (build index 0): cannot read scenes/aaaa"},
    {"deep_array",
     [](const TempFolder& content) { Nest(content, "assets/deep.json", "[", "]"); },
     "assets/deep.json:1:201: malformed JSON: nested deeper than 200 levels"},
    {"deep_object",
     [](const TempFolder& content) { Nest(content, "templates/deep.json", "{\"a\":\n", "}"); },
     "templates/deep.json:201:1: malformed JSON: nested deeper than 200 levels"},
    {"link_loop_file",
     [](const TempFolder& content) { fs::create_symlink("loop.json", content.Path() / "scenes/loop.json"); },
     "scenes/loop.json: cannot read: Too many levels of symbolic links"},
    {"link_loop_folder",
     [](const TempFolder& content) {
       // Two links that point at each other. Their targets are relative to the folder holding
       // them, and the first may be made before its target exists.
       fs::create_directory_symlink("there", content.Path() / "scenes/here");
       fs::create_directory_symlink("here", content.Path() / "scenes/there");
     },
     "scenes/here: cannot read: Too many levels of symbolic links"},
    {"pipe_as_scene",
     [](const TempFolder& content) { ASSERT_EQ(mkfifo((content.Path() / "scenes/pipe.json").c_str(), 0600), 0); },
     "scenes/pipe.json: cannot read: not a regular file"},
    {"unreadable_folder",
     [](const TempFolder& content) { content.Write("scenes/locked/level.json", R"({"objects": [{"name": "A"}]})"); },
     "scenes/locked: cannot read the folder: Permission denied", "scenes/locked"},
    {"unreadable_scene",
     [](const TempFolder& content) { content.Write("scenes/locked.json", R"({"objects": [{"name": "A"}]})"); },
     "scenes/locked.json: cannot read", "scenes/locked.json"},
};

void PrintTo(const Regression& regression, std::ostream* out) { *out << regression.name; }

class ContentRegression : public ::testing::TestWithParam<Regression> {};

TEST_P(ContentRegression, IsANamedContentError) {
  const Regression& regression = GetParam();
  TempFolder content;
  // Needed before `make` runs, as some cases put links or a pipe straight into it.
  fs::create_directories(content.Path() / "scenes");
  fs::copy_file(Regressions / "project.json", content.Path() / "project.json");
  if (fs::exists(Regressions / regression.name)) {
    // Comes after the shared project.json so that a case can bring its own; without the overwrite
    // option the copy would throw on the existing file.
    fs::copy(Regressions / regression.name, content.Path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  // Empty for cases that consist of a folder alone, and calling an empty `std::function` throws.
  if (regression.make) regression.make(content);

  engine::TypeRegistry registry;
  engine::RegisterEngineTypes(registry);
  engine::ContentValidator::Report report;
  {
    // The block limits the lowered rights to the check itself: setup, and the removal of the
    // folder, run with the thread's usual ones. `report` is declared outside to outlive it.
    WithoutAccessOverride lowered;
    // Only the cases with a locked path depend on file modes, so the others run even where the
    // capabilities cannot be lowered.
    if (regression.locked && !lowered.Active()) {
      GTEST_SKIP() << "this process reads files whatever their mode and cannot give that up";
    }
    if (regression.locked) fs::permissions(content.Path() / regression.locked, fs::perms::none);
    report = engine::ContentValidator::Check(registry, content.Path());
    // Given back so that the temporary folder can be emptied and removed.
    if (regression.locked) fs::permissions(content.Path() / regression.locked, fs::perms::owner_all);
  }
  EXPECT_TRUE(report.errors.Contains(regression.expected))
      << "expected: " << regression.expected << "\ngot:\n" << report.errors.ToString();
}

// The names are used unchanged as test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Kept, ContentRegression, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Regression>& param) { return std::string(param.param.name); });

}  // namespace
