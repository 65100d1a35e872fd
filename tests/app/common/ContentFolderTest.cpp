#include "app/common/ContentFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

// Runs in a scratch working directory with $DUSTLINE_CONTENT_DIR unset, and puts both back.
class ContentFolderTest : public ::testing::Test {
 protected:
  ContentFolderTest() : _workingDirectory(std::filesystem::current_path()) {
    if (const char* set = std::getenv(Variable)) _environment = set;
    unsetenv(Variable);
    std::filesystem::current_path(scratch.Path());
  }
  ~ContentFolderTest() override {
    std::filesystem::current_path(_workingDirectory);
    if (_environment) setenv(Variable, _environment->c_str(), 1);
  }

  static std::optional<std::filesystem::path> Find(const std::filesystem::path& given) {
    std::string problem;
    std::optional<std::filesystem::path> found = app::ContentFolder::Find(given, problem);
    EXPECT_EQ(found.has_value(), problem.empty()) << problem;
    return found;
  }

  static constexpr const char* Variable = "DUSTLINE_CONTENT_DIR";
  TempFolder scratch;

 private:
  std::filesystem::path _workingDirectory;
  std::optional<std::string> _environment;
};

TEST_F(ContentFolderTest, TakesTheOptionThenTheVariableAsGivenThenAFolderWithAProject) {
  scratch.Write("content/project.json", "{}");
  struct Case {
    const char* given;
    const char* variable;  // null: unset
    const char* found;
  };
  for (const Case& c : {Case{"/given", "/from/variable", "/given"}, Case{"", "/from/variable", "/from/variable"},
                        Case{"", "", "content"}, Case{"", nullptr, "content"}}) {
    SCOPED_TRACE(std::string(c.given) + " | " + (c.variable ? c.variable : "unset"));
    if (c.variable) setenv(Variable, c.variable, 1);
    EXPECT_EQ(Find(c.given), std::filesystem::path(c.found));
    unsetenv(Variable);
  }
}

// A ./content without a project is someone else's folder: the search goes on, here to the source
// tree this test was built from, as it would for the game's programs.
TEST_F(ContentFolderTest, PassesOverAContentFolderWithoutAProject) {
  scratch.Write("content/readme.txt", "not ours");
  EXPECT_EQ(Find({}), std::filesystem::path(DUSTLINE_CONTENT_ROOT));
}

}  // namespace
