// dustline-balance: plays levels with the scripted player over many seeds, with the weapons a
// campaign would hold there, and writes a report of how each level plays.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/LaunchOptions.h"
#include "app/common/NumberArgument.h"
#include "tools/balance/BalanceContent.h"
#include "tools/balance/BalanceReport.h"
#include "tools/balance/CampaignPurse.h"
#include "tools/balance/LevelPlayer.h"

namespace {

constexpr const char* Program = "dustline-balance";
constexpr int DefaultSeeds = 20;
constexpr int MostSeeds = 100000;
constexpr int MostJobs = 1024;
// Held from the first level on and never given up, so each level is played with at least this
// weapon.
constexpr const char* StartWeapon = "Rifle";

constexpr const char* Usage =
    "usage: dustline-balance [--seeds N] [--levels KEYS] [--out DIR] [--jobs J] [--sim PATH] [--content-dir DIR]\n"
    "  Plays each level with the scripted player in dustline-sim, seeds 1 to N, once for each weapon the\n"
    "  campaign holds there (it starts with the rifle and buys, after each level, what the scripted\n"
    "  player would with the median silver of that level's won runs), and writes DIR/balance.md and\n"
    "  DIR/balance.svg. Exit code 1 when a run failed; its log is kept under DIR/runs.\n"
    "  --seeds N          seeds per level and weapon (default 20)\n"
    "  --levels KEYS      build-list keys separated by commas, played in build order\n"
    "                     (default: every level of the build list whose scene exists)\n"
    "  --out DIR          where the report goes (default: balance-report)\n"
    "  --jobs J           runs at the same time (default: the machine's hardware threads)\n"
    "  --sim PATH         the simulator (default: dustline-sim beside this program, else the one of its build)\n"
    "  --content-dir DIR  the content folder, for this program and the runs (default: as dustline-sim finds it)\n";

// The defaults apply to options that are not given. Empty levels, sim and contentDir mean that the
// choice is made later, by ChooseLevels, FindSim and the content folder lookup.
struct Options {
  int seeds = DefaultSeeds;
  std::vector<std::string> levels;
  std::filesystem::path out = "balance-report";
  // hardware_concurrency may return 0 when the count is unknown, and 0 jobs would start no worker
  // at all.
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::filesystem::path sim;
  std::filesystem::path contentDir;
};

// Accepts 1 to most, both included; text that is no number and a number out of range both come
// back empty.
std::optional<int> WholeNumber(const std::string& text, int most) {
  const std::optional<int> number = app::ParseNumberArgument<int>(text);
  if (!number || *number < 1 || *number > most) return std::nullopt;
  return number;
}

std::vector<std::string> SplitKeys(const std::string& text) {
  std::vector<std::string> keys;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For the last key comma is npos, and substr cuts the oversized length at the end of the text.
    // Empty keys are kept: "a,,b" gives "a", "" and "b", which lets ParseOptions refuse the
    // doubled comma.
    keys.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) return keys;
    start = comma + 1;
  }
}

// The options, or empty with the message in `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
  Options options;
  // Arguments come in pairs of option and value, hence the step of two. An option given twice
  // keeps its last value.
  for (int i = 1; i < argc; i += 2) {
    const std::string arg = argv[i];
    const bool known = arg == "--seeds" || arg == "--levels" || arg == "--out" || arg == "--jobs" || arg == "--sim" ||
                       arg == "--content-dir";
    // Checked before the value, so a misspelt last option is reported as unknown and not as
    // lacking a value.
    if (!known) {
      error = "unknown argument '" + arg + "'";
      return std::nullopt;
    }
    if (i + 1 >= argc || argv[i + 1][0] == '\0') {
      error = arg + " needs a value";
      return std::nullopt;
    }
    const std::string value = argv[i + 1];
    if (arg == "--seeds" || arg == "--jobs") {
      const int most = arg == "--seeds" ? MostSeeds : MostJobs;
      const std::optional<int> number = WholeNumber(value, most);
      if (!number) {
        error = arg + " needs a whole number from 1 to " + std::to_string(most) + ", got '" + value + "'";
        return std::nullopt;
      }
      (arg == "--seeds" ? options.seeds : options.jobs) = *number;
    } else if (arg == "--levels") {
      options.levels = SplitKeys(value);
      if (std::ranges::any_of(options.levels, &std::string::empty)) {
        error = "--levels needs keys separated by single commas, got '" + value + "'";
        return std::nullopt;
      }
    } else if (arg == "--out" || arg == "--content-dir") {
      if (!app::LaunchOptions::CanBeFolder(value)) {
        error = arg + " needs a folder, but '" + value + "' is a file or lies inside one";
        return std::nullopt;
      }
      (arg == "--out" ? options.out : options.contentDir) = value;
    } else {
      options.sim = value;
    }
  }
  return options;
}

// --sim, else the simulator installed beside this program, else the one built with it.
std::filesystem::path FindSim(const Options& options) {
  // A path given by the user is taken as it is, with no fallback: if nothing is there, main
  // reports it instead of quietly playing with another simulator.
  if (!options.sim.empty()) return std::filesystem::absolute(options.sim);
  const std::filesystem::path beside = app::ContentFolder::ProgramFolder() / "dustline-sim";
  // With an empty program folder, beside would be a bare relative name and could match a file in
  // the working directory.
  if (!app::ContentFolder::ProgramFolder().empty() && std::filesystem::exists(beside)) return beside;
  return DUSTLINE_SIM_BUILD_PATH;
}

// The levels to play in build order; empty with the message in `error` for a key that is no
// playable level.
std::optional<std::vector<std::string>> ChooseLevels(const Options& options, const BalanceContent& content,
                                                     std::string& error) {
  for (const std::string& key : options.levels) {
    if (std::ranges::find(content.Levels(), key) == content.Levels().end()) {
      error = "--levels: '" + key + "' is no level of the build list with a scene file and a level manager";
      return std::nullopt;
    }
  }
  // No --levels means the whole list.
  if (options.levels.empty()) return content.Levels();
  std::vector<std::string> chosen;
  // Filtering the build list, and not the given keys, sets the order and drops repeats: "b,a,b" on
  // a build list of a, b, c gives a, b. The order matters because the purse carries silver and
  // weapons forward.
  std::ranges::copy_if(content.Levels(), std::back_inserter(chosen),
                       [&](const std::string& key) { return std::ranges::find(options.levels, key) != options.levels.end(); });
  return chosen;
}

bool WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a write that fails only then, as on a full disk, still shows in
  // the test below.
  out.close();
  if (out) return true;
  std::cerr << Program << ": " << file << " cannot be written\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is looked for before parsing, so it works even beside arguments that would be refused.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::cout << Usage;
      return 0;
    }
  }
  std::string error;
  const std::optional<Options> options = ParseOptions(argc, argv, error);
  if (!options) {
    std::cerr << Program << ": " << error << "\n" << Usage;
    // Exit code 2 is for bad arguments, including an unknown level key below; other failures give
    // 1.
    return 2;
  }
  const std::optional<std::filesystem::path> contentDir = app::ContentFolder::FindOrReport(options->contentDir, Program);
  if (!contentDir) return 1;
  const std::optional<BalanceContent> content = BalanceContent::Load(*contentDir, error);
  if (!content) {
    std::cerr << Program << ": " << error << "\n";
    return 1;
  }
  const std::optional<std::vector<std::string>> levels = ChooseLevels(*options, *content, error);
  if (!levels) {
    std::cerr << Program << ": " << error << "\n";
    return 2;
  }
  // The notes are shown only when the build list itself chose the levels, not when the user named
  // them.
  if (options->levels.empty()) {
    for (const std::string& note : content->Notes()) std::cerr << Program << ": " << note << "\n";
  }
  const std::filesystem::path sim = FindSim(*options);
  // Checked once here, or each run would fail with the same cause.
  if (!std::filesystem::exists(sim)) {
    std::cerr << Program << ": no simulator at " << sim.string() << " (name one with --sim PATH)\n";
    return 1;
  }
  // Made before the first run, so that an unusable output folder does not cost a whole set of
  // runs.
  std::error_code made;
  std::filesystem::create_directories(options->out, made);
  if (made) {
    std::cerr << Program << ": " << options->out << " cannot be made: " << made.message() << "\n";
    return 1;
  }

  std::cerr << Program << ": playing " << levels->size() << " levels with " << sim.string() << "\n";
  const LevelPlayer player({sim, std::filesystem::absolute(*contentDir), options->out, options->seeds, options->jobs});
  CampaignPurse purse(content->ForSale(), StartWeapon);
  std::vector<LevelRuns> played;
  std::vector<PurchaseStep> purchases;
  int failed = 0;
  // Levels must be played one after another, as the loot of one decides the weapons of the next.
  // With weapons at 100 and 150 and a median loot of 120, the purse buys the first and keeps 20.
  // The next level then has two weapons, so 20 seeds make 40 runs.
  for (std::size_t i = 0; i < levels->size(); ++i) {
    // Play copies the held weapons into its result, so later purchases do not change what an
    // earlier level records.
    played.push_back(player.Play((*levels)[i], purse.Held(), i, levels->size()));
    failed += played.back().failed;
    // A level without a won run gives 0, but the shop visit still happens and may spend silver
    // left from before.
    const int looted = played.back().MedianWonSilver();
    const std::optional<std::string> bought = purse.AfterLevel(looted);
    // Silver is read after AfterLevel, which makes it the purse after buying. The last level gets
    // a step too, though no level follows to use its weapon.
    purchases.push_back({(*levels)[i], looted, purse.Silver(), bought});
  }
  // Unlike remove_all, remove refuses a folder that is not empty; that refusal is expected and
  // therefore ignored.
  std::error_code ignored;
  std::filesystem::remove(options->out / "runs", ignored);  // only when no failed run's log is left

  // Both lists are moved away here, so the failed runs had to be counted in the loop.
  const BalanceReport report(std::move(played), std::move(purchases), options->seeds);
  // If the first file cannot be written, the second is not tried.
  if (!WriteFile(options->out / "balance.md", report.Markdown()) || !WriteFile(options->out / "balance.svg", report.Svg())) {
    return 1;
  }
  std::cerr << Program << ": wrote " << (options->out / "balance.md").string() << " and "
            << (options->out / "balance.svg").string()
            << (failed ? ", with " + std::to_string(failed) + " failed runs" : "") << "\n";
  // The report is written even when runs failed; the exit code tells a script that it rests on
  // fewer runs.
  return failed ? 1 : 0;
}
