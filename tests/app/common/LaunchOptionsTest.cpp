/*
 * Feeds argument lists to the options that the front ends share. ParseAll calls Take once per
 * option until the list ends or a result other than Taken comes back, and the tests then look at
 * the filled options, the error text or the place where parsing stopped.
 */
#include "app/common/LaunchOptions.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

using Parse = app::LaunchOptions::Parse;

// Parses the arguments as a front end does; returns the first result other than Taken.
Parse ParseAll(std::vector<std::string> args, app::LaunchOptions& options, std::string& error, int* stoppedAt = nullptr) {
  // The first entry stands where the program name goes, which is why index starts at 1. The other
  // pointers lead into the strings of args, which is a copy owned by this function and must not
  // change while argv is in use.
  std::vector<char*> argv{const_cast<char*>("front-end")};
  for (std::string& arg : args) argv.push_back(arg.data());
  const int argc = static_cast<int>(argv.size());
  int index = 1;
  while (index < argc) {
    // Take moves index past what it has read. The loop relies on that: a Taken result without a
    // move would never end.
    const Parse result = options.Take(argc, argv.data(), index, error);
    if (result != Parse::Taken) {
      if (stoppedAt) *stoppedAt = index;
      return result;
    }
  }
  return Parse::Taken;
}

TEST(LaunchOptionsTest, ReadsEveryCommonOption) {
  app::LaunchOptions options;
  std::string error;
  // The seed is the largest unsigned 64-bit number, one below a value that RefusesBadValues
  // expects to fail. Zero frames is a valid count.
  ASSERT_EQ(ParseAll({"--scene", "demo", "--content-dir", "/c", "--data-dir", "/d", "--seed", "18446744073709551615",
                      "--frames", "0", "--player", "idle", "--ads", "close-early", "--content-server",
                      "http://127.0.0.1:8080/", "--weapon", "BonusGun"},
                     options, error),
            Parse::Taken)
      << error;
  EXPECT_EQ(options.scene, "demo");
  EXPECT_EQ(options.contentDir, "/c");
  EXPECT_EQ(options.dataDir, std::filesystem::path("/d"));
  EXPECT_EQ(options.seed, 18446744073709551615ull);
  EXPECT_EQ(options.frames, 0);
  EXPECT_EQ(options.player, "idle");
  EXPECT_EQ(options.ads, app::AdPolicy::Kind::CloseEarly);
  EXPECT_EQ(options.contentServer, "http://127.0.0.1:8080/");
  EXPECT_EQ(options.weapon, UsableWeapon::BonusGun);
}

TEST(LaunchOptionsTest, WeaponsAreNamedInAnyLetterCaseAndAnUnknownOneListsTheKnownOnes) {
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    // The cast needs the weapon values to run from 0 to UsableWeaponCount - 1 without gaps.
    const auto weapon = static_cast<UsableWeapon>(kind);
    std::string lower(ToString(weapon));
    // std::tolower is undefined for negative values, hence the step through unsigned char.
    for (char& letter : lower) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    EXPECT_EQ(app::LaunchOptions::ParseWeapon(lower), weapon) << lower;
  }
  app::LaunchOptions options;
  std::string error;
  EXPECT_EQ(ParseAll({"--weapon", "laser"}, options, error), Parse::Invalid);
  // The whole list is compared, so a weapon added, renamed or moved changes this text.
  EXPECT_EQ(error, "--weapon knows rifle, railgun, bat, bonusgun, minigun, rocket, crossbow, tesla, got 'laser'");
}

TEST(LaunchOptionsTest, LeavesOtherOptionsToTheFrontEnd) {
  app::LaunchOptions options;
  std::string error;
  int stoppedAt = 0;
  EXPECT_EQ(ParseAll({"--frames", "3", "--screenshot", "out.png"}, options, error, &stoppedAt), Parse::NotCommon);
  // Entry 0 is the program name, 1 and 2 are --frames and 3, so index rests on --screenshot, ready
  // for the front end to read.
  EXPECT_EQ(stoppedAt, 3);
  EXPECT_EQ(options.frames, 3);
}

TEST(LaunchOptionsTest, RefusesBadValues) {
  const engine::testing::TempFolder folder;
  folder.Write("a-file", "");
  const std::string file = (folder.Path() / "a-file").string();
  // The numbers fail for a sign, a space, a trailing letter, no digits or a value out of range. A
  // path fails when it is a file or lies inside one. An option alone has no value to take, and
  // "Watch" fails because ad policies, unlike weapons, are matched by exact case.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--frames", "-1"}, {"--frames", "12x"}, {"--frames", "99999999999"}, {"--frames", " 3"}, {"--frames", "+3"},
           {"--seed", "-3"}, {"--seed", ""}, {"--seed", " 5"}, {"--seed", "5 "}, {"--seed", "18446744073709551616"},
           {"--scene"}, {"--scene", ""}, {"--data-dir"}, {"--data-dir", file}, {"--data-dir", file + "/inside"},
           {"--ads", "sometimes"}, {"--ads", "Watch"},
           {"--content-server", "ftp://host/"}, {"--content-server", "127.0.0.1:8080"}, {"--content-server"},
           {"--content-dir", file}, {"--content-dir", file + "/inside"}, {"--weapon"}, {"--weapon", ""}}) {
    app::LaunchOptions options;
    std::string error;
    SCOPED_TRACE(args.front() + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_EQ(ParseAll(args, options, error), Parse::Invalid);
    EXPECT_NE(error.find(args.front()), std::string::npos) << error;
  }
}

}  // namespace
