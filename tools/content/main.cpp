// dustline-content check [DIR]: loads every scene, template and data asset under DIR (by default
// the content folder the game itself would open), prints every problem and exits non-zero when
// there is any.
#include <iostream>
#include <optional>
#include <string>

#include "app/common/ContentFolder.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"
#include "game/GameTypes.h"
#include "game/items/LootContentRules.h"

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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || std::string(argv[1]) != "check") {
    PrintUsage();
    return argc >= 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h") ? 0 : 2;
  }
  const std::optional<std::filesystem::path> folder =
      app::ContentFolder::FindOrReport(argc == 3 ? argv[2] : "", "dustline-content");
  if (!folder) return 1;
  const std::string root = folder->string();

  engine::TypeRegistry registry;
  RegisterTypes(registry);
  engine::ContentValidator::Report report = engine::ContentValidator::Check(registry, root);
  LootContentRules::Check(*folder, report.errors);

  for (const std::string& note : report.notes) std::cout << "note: " << note << "\n";
  for (const engine::ContentError& error : report.errors.All()) std::cerr << error.ToString() << "\n";
  std::cout << root << ": " << report.scenes << " scenes, " << report.templates << " templates, " << report.assets
            << " data assets checked; " << report.errors.Count() << " problems\n";
  return report.errors.Empty() ? 0 : 1;
}
