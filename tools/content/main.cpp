// dustline-content: the content tools.
//   check [DIR]               loads every scene, template and data asset under DIR and reports problems
//   bundle DIR --out OUT      packs the scenes that do not ship with the game into bundles and a catalog
//   serve DIR [--port N]      serves a bundle folder over HTTP on the loopback interface
#include <signal.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/LaunchOptions.h"
#include "app/common/NumberArgument.h"
#include "engine/EngineTypes.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/services/delivery/ContentBundler.h"
#include "engine/services/delivery/ContentServer.h"
#include "engine/services/delivery/DeliverySettings.h"
#include "game/GameTypes.h"
#include "game/items/LootContentRules.h"

namespace {

void PrintUsage() {
  std::cout << "usage: dustline-content check [DIR]\n"
               "       dustline-content bundle DIR --out OUT\n"
               "       dustline-content serve DIR [--port N]\n"
               "  check   Loads project.json and every scene, template and data asset under DIR (default:\n"
               "          $DUSTLINE_CONTENT_DIR, else the first of ./content, content beside the program and the\n"
               "          installed share/dustline/content) and reports every problem.\n"
               "  bundle  Packs each scene of DIR's build list that does not ship with the game (delivery.json's\n"
               "          shippedScenes) with the templates and assets it needs into a bundle in OUT, and writes\n"
               "          OUT/catalog.json and OUT/catalog.hash. Any static HTTP server can serve OUT.\n"
               "  serve   Serves the folder DIR at http://127.0.0.1:N/ until interrupted; --port 0 (the\n"
               "          default) picks a free port. The URL is printed once the server listens.\n"
               "  Exit codes: 0 done, 1 problems, 2 bad arguments.\n";
}

// Every class content may name. Each subsystem's registration joins here as it is written, the
// same list the front ends use.
void RegisterTypes(engine::TypeRegistry& registry) {
  // The validator gets one registry with both sets of types, so content may mix engine and game
  // classes.
  engine::RegisterEngineTypes(registry);
  RegisterGameTypes(registry);
}

// Collects the problems of both checks before printing, so one call shows them all. Notes go to
// standard output and do not affect the exit code; errors go to stderr and make it 1.
int Check(const std::string& folderArgument) {
  const std::optional<std::filesystem::path> folder = app::ContentFolder::FindOrReport(folderArgument, "dustline-content");
  if (!folder) return 1;
  const std::string root = folder->string();
  engine::TypeRegistry registry;
  RegisterTypes(registry);
  engine::ContentValidator::Report report = engine::ContentValidator::Check(registry, root);
  // Adds to the same error list as the validator, so the loop, the count and the exit code below
  // cover the loot rules too.
  LootContentRules::Check(*folder, report.errors);
  for (const std::string& note : report.notes) std::cout << "note: " << note << "\n";
  for (const engine::ContentError& error : report.errors.All()) std::cerr << error.ToString() << "\n";
  std::cout << root << ": " << report.scenes << " scenes, " << report.templates << " templates, " << report.assets
            << " data assets checked; " << report.errors.Count() << " problems\n";
  return report.errors.Empty() ? 0 : 1;
}

// Loads the delivery settings, packs the scenes and lists the resulting bundles by key. Both steps
// add to one error list, which is printed only on failure.
int Bundle(const std::filesystem::path& folder, const std::filesystem::path& out) {
  engine::ContentErrors errors;
  engine::DeliverySettings settings;
  engine::ContentBundler::Result result;
  // The settings must load first, as their shippedScenes tell the bundler what to leave out. When
  // loading fails, the || skips the bundling.
  if (!engine::DeliverySettings::Load(folder / engine::DeliverySettings::FileName, settings, errors) ||
      !engine::ContentBundler::Bundle(folder, settings.shippedScenes, out, result, errors)) {
    for (const engine::ContentError& error : errors.All()) std::cerr << error.ToString() << "\n";
    return 1;
  }
  for (const auto& [key, entry] : result.catalog.Keys()) {
    // A bundle that several keys list is printed under each of them, so adding up these lines can
    // exceed the total below.
    for (const engine::ContentCatalog::Bundle& bundle : entry.bundles) {
      std::cout << key << ": " << bundle.name << " (" << bundle.size << " bytes)\n";
    }
  }
  std::cout << (out / "catalog.json").string() << ": " << result.catalog.Keys().size() << " keys, " << result.bytes
            << " bytes of bundles\n";
  return 0;
}

// Runs until SIGINT or SIGTERM arrives. The order is block the signals, start the server, wait,
// stop; the main thread does nothing but wait in between.
int Serve(const std::filesystem::path& folder, int port) {
  // Blocked before the server's thread starts, so the signals wait for sigwait below.
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGINT);
  sigaddset(&stop, SIGTERM);
  // A new thread inherits the signal mask of the one that creates it. Blocking after Start would
  // leave the server's thread open to the signals, and their default action would end the process
  // without Stop.
  pthread_sigmask(SIG_BLOCK, &stop, nullptr);
  engine::ContentServer server(folder);
  if (!server.Start(port)) {
    std::cerr << "dustline-content: cannot listen on 127.0.0.1:" << port << "\n";
    return 1;
  }
  // The endl flushes, so a program reading this through a pipe gets the URL at once and not when
  // the server ends.
  std::cout << "Serving " << folder.string() << " at " << server.Url() << std::endl;
  int signal = 0;
  // Takes the pending signal instead of letting it kill the process, so Stop runs and the exit
  // code is 0.
  sigwait(&stop, &signal);
  server.Stop();
  return 0;
}

}  // namespace

// Checks the shape of the arguments for each command before calling it, so the functions above
// receive the right number of them. A bad shape gives exit code 2, while the commands themselves
// return 0 or 1.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  for (const std::string_view arg : args) {
    if (arg == "--help" || arg == "-h") {
      PrintUsage();
      return 0;
    }
  }
  // Returns the exit code, so a check can refuse and leave main in one statement.
  const auto refuse = [](const std::string& why) {
    std::cerr << "dustline-content: " << why << "\n";
    PrintUsage();
    return 2;
  };
  if (args.empty()) return refuse("name a command: check, bundle or serve");
  const std::string_view command = args[0];
  if (command == "check") {
    if (args.size() > 2) return refuse("unexpected argument '" + std::string(args[2]) + "'");
    // Refused so that a mistyped option is not taken for a folder name. A folder that does start
    // with a dash can be given as ./-name.
    if (args.size() == 2 && args[1].starts_with("-")) return refuse("unknown option '" + std::string(args[1]) + "'");
    if (args.size() == 2 && !app::LaunchOptions::CanBeFolder(args[1])) {
      return refuse("DIR needs a folder, but '" + std::string(args[1]) + "' is a file or lies inside one");
    }
    // Without DIR an empty argument is passed on, which leaves the choice of folder to the lookup
    // in Check.
    return Check(args.size() == 2 ? std::string(args[1]) : std::string());
  }
  if (command == "bundle") {
    // The order is fixed: --out is accepted only after DIR. The size is tested first, so args[2]
    // exists when it is read.
    if (args.size() != 4 || args[2] != "--out") return refuse("bundle needs DIR --out OUT");
    return Bundle(args[1], args[3]);
  }
  if (command == "serve") {
    // Two arguments mean no port and four mean --port with a value; three, such as --port without
    // a number, are refused.
    if (args.size() != 2 && (args.size() != 4 || args[2] != "--port")) return refuse("serve needs DIR [--port N]");
    // Without --port this is 0, which passes the range check below. The message there can
    // therefore read args[3]: it is reached only with four arguments.
    const std::optional<int> port = args.size() == 4 ? app::ParseNumberArgument<int>(args[3]) : std::optional<int>(0);
    if (!port || *port < 0 || *port > 65535) {
      return refuse("--port needs a whole number from 0 to 65535, got '" + std::string(args[3]) + "'");
    }
    return Serve(args[1], *port);
  }
  return refuse("unknown command '" + std::string(command) + "'");
}
