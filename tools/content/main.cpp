// dustline-content check [DIR]: loads every scene, template and data asset under DIR (by default
// the content folder the game itself would open), prints every problem and exits non-zero when
// there is any.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/LaunchOptions.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"

namespace {

void PrintUsage() {
  std::cout << "usage: dustline-content check [DIR]\n"
               "  Loads project.json and every scene, template and data asset under DIR (default:\n"
               "  $DUSTLINE_CONTENT_DIR, else the first of ./content, content beside the program and the\n"
               "  installed share/dustline/content) and reports every problem. Exits with 1 when there is\n"
               "  any, 2 on bad arguments.\n";
}

// Every class content may name. Each subsystem's registration joins here as it is written, the
// same list the front ends use.
void RegisterTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  RegisterGameTypes(registry);
}

// The folder named on the command line, or empty for the one the game would open; false (with
// the message given) when the command line is not `check [DIR]`.
bool ReadArguments(int argc, char** argv, std::filesystem::path& given) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.empty()) {
    std::cerr << "dustline-content: name a command: check\n";
  } else if (args[0] != "check") {
    std::cerr << "dustline-content: unknown command '" << args[0] << "'\n";
  } else if (args.size() > 2) {
    std::cerr << "dustline-content: unexpected argument '" << args[2] << "'\n";
  } else if (args.size() == 2 && args[1].starts_with("-")) {
    std::cerr << "dustline-content: unknown option '" << args[1] << "'\n";
  } else if (args.size() == 2 && !app::LaunchOptions::CanBeFolder(args[1])) {
    std::cerr << "dustline-content: DIR needs a folder, but '" << args[1] << "' is a file or lies inside one\n";
  } else {
    if (args.size() == 2) given = args[1];
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      PrintUsage();
      return 0;
    }
  }
  std::filesystem::path given;
  if (!ReadArguments(argc, argv, given)) {
    PrintUsage();
    return 2;
  }
  const std::optional<std::filesystem::path> folder = app::ContentFolder::FindOrReport(given, "dustline-content");
  if (!folder) return 1;
  const std::string root = folder->string();

  engine::TypeRegistry registry;
  RegisterTypes(registry);
  const engine::ContentValidator::Report report = engine::ContentValidator::Check(registry, root);

  for (const std::string& note : report.notes) std::cout << "note: " << note << "\n";
  for (const engine::ContentError& error : report.errors.All()) std::cerr << error.ToString() << "\n";
  std::cout << root << ": " << report.scenes << " scenes, " << report.templates << " templates, " << report.assets
            << " data assets checked; " << report.errors.Count() << " problems\n";
  return report.errors.Empty() ? 0 : 1;
}
