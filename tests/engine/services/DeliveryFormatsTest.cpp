/*
 * Checks the rules that the delivery code applies to names, digests, catalogs, packed bundles,
 * range headers and settings. Most cases run as tables, with the input or the error in the failure
 * output so that a broken row can be told apart. The catalog and bundle tests first send good data
 * through a write and a read back, then feed in damaged data and expect both a fragment of the
 * error and an output left empty. The tests share only one digest and a builder of catalog text;
 * the rest each test makes for itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/content/ContentErrors.h"
#include "engine/services/delivery/ContentBundle.h"
#include "engine/services/delivery/ContentCatalog.h"
#include "engine/services/delivery/DeliveryNames.h"
#include "engine/services/delivery/DeliverySettings.h"
#include "engine/services/delivery/HttpTransfer.h"
#include "engine/services/delivery/Sha256.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace engine;

TEST(DeliveryNamesTest, OnlyPlainNamesAndPathsInsideTheFolderPass) {
  struct Case {
    const char* text;
    bool bundleName;
    bool contentPath;
  };
  // A content path may have folders but a bundle name may not, so scenes/desert_2.json passes only
  // as a path. The rows after it fail both checks: a parent step, a leading slash or dot, an empty
  // segment, a backslash, a space or no text at all.
  const Case cases[] = {
      {"desert_2-1f0c.bundle", true, true},
      {"scenes/desert_2.json", false, true},
      {"../catalog.json", false, false},
      {"scenes/../../etc/passwd", false, false},
      {"/etc/passwd", false, false},
      {"..", false, false},
      {".hidden", false, false},
      {"scenes//x.json", false, false},
      {"scenes/x.json/", false, false},
      {"a\\b", false, false},
      {"", false, false},
      {"name with space", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DeliveryNames::IsBundleName(c.text), c.bundleName);
    EXPECT_EQ(DeliveryNames::IsContentPath(c.text), c.contentPath);
  }
  // The letter is an allowed one, so only the length can be the cause of the refusal.
  EXPECT_FALSE(DeliveryNames::IsBundleName(std::string(129, 'a')));
}

TEST(Sha256Test, MatchesTheStandardTestVector) {
  EXPECT_EQ(Sha256::Of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(Sha256::IsDigest(Sha256::Of("")));
  // The digits of the first check in upper case are refused: with one spelling per digest,
  // comparing digests as plain strings is enough.
  EXPECT_FALSE(Sha256::IsDigest("BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"));
}

// Parsing a catalog sees no bundle bytes, so one well-formed digest serves for both bundles.
const std::string Digest = Sha256::Of("bundle");

// Builds a catalog in which "far" has the named bundle and depends on "shared". The name goes in
// as it is, so it must need no JSON escaping. The extra text lands inside "keys" after "shared"
// and must therefore start with a comma.
std::string CatalogWith(const std::string& name, const std::string& extra = "") {
  return R"({"catalogVersion": 1, "keys": {"far": {"bundles": [{"name": ")" + name + R"(", "size": 10, "sha256": ")" +
         Digest + R"("}], "dependencies": ["shared"]}, "shared": {"bundles": [{"name": "shared-1.bundle", "size": 4, "sha256": ")" +
         Digest + R"("}]})" + extra + "}}";
}

TEST(ContentCatalogTest, ReadsBackWhatItWritesAndListsDependenciesFirst) {
  ContentCatalog catalog;
  ContentErrors errors;
  ASSERT_TRUE(catalog.Parse(CatalogWith("far-1.bundle"), "catalog.json", errors)) << errors.ToString();
  ContentCatalog again;
  ASSERT_TRUE(again.Parse(catalog.ToJson(), "again", errors)) << errors.ToString();
  std::vector<std::string> names;
  for (const ContentCatalog::Bundle& bundle : again.BundlesFor("far")) names.push_back(bundle.name);
  // "far" lists only its own bundle, yet its dependency's comes out too, and ahead of it. The
  // check is on the second catalog, so ToJson must have kept the dependency as well.
  EXPECT_EQ(names, (std::vector<std::string>{"shared-1.bundle", "far-1.bundle"}));
  EXPECT_TRUE(again.BundlesFor("near").empty()) << "a key the catalog does not name ships with the game";
}

TEST(ContentCatalogTest, RefusesNamesThatAreNotPlainFileNamesAndOtherDamage) {
  struct Case {
    std::string text;
    const char* problem;  // a fragment of the error
  };
  // The first row wants the path of the bad field, down to bundles[0]; the last wants the source
  // name given to Parse, since broken JSON has no field to point at. Naming far's bundle
  // shared-1.bundle collides with the one under "shared", so a bundle name must be unique across
  // keys.
  const Case cases[] = {
      {CatalogWith("../../outside.bundle"), "keys.far.bundles[0].name"},
      {CatalogWith("/tmp/x.bundle"), "not a plain file name"},
      {CatalogWith("sub/dir.bundle"), "not a plain file name"},
      {CatalogWith("far-1.bundle", R"(, "other": {"bundles": [], "dependencies": ["missing"]})"), "no key \"missing\""},
      {CatalogWith("shared-1.bundle"), "listed twice"},
      {R"({"catalogVersion": 2, "keys": {}})", "version"},
      {R"({"catalogVersion": 1, "keys": {"far": {"bundles": [{"name": "f.bundle", "size": 0, "sha256": "00"}]}}})", "sha256"},
      {"[1, 2", "catalog.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ContentCatalog catalog;
    ContentErrors errors;
    EXPECT_FALSE(catalog.Parse(c.text, "catalog.json", errors));
    EXPECT_TRUE(errors.Contains(c.problem)) << errors.ToString();
    // A refused catalog holds nothing, even when other keys were good, as in the row where only
    // "other" has a missing dependency.
    EXPECT_TRUE(catalog.Empty());
  }
}

TEST(ContentBundleTest, UnpacksWhatItPacks) {
  // The zero bytes need an explicit length, since a string made from a literal would end at the
  // first one. They check that contents come back as bytes and not as text.
  const ContentBundle::Files files = {{"scenes/far.json", "{}"}, {"templates/crate.json", std::string(3, '\0')}};
  ContentBundle::Files read;
  std::string problem;
  ASSERT_TRUE(ContentBundle::Unpack(ContentBundle::Pack(files), read, problem)) << problem;
  EXPECT_EQ(read, files);
}

TEST(ContentBundleTest, RefusesCutShortPathsOutsideTheFolderAndTrailingBytes) {
  const std::string good = ContentBundle::Pack({{"scenes/far.json", "{}"}});
  struct Case {
    std::string bytes;
    const char* problem;
  };
  // Pack writes the paths it is given, which lets the test build bundles with bad ones; the
  // refusal comes from Unpack. One byte less and one byte more both fail, so a bundle must end
  // exactly where its data does.
  const Case cases[] = {
      {good.substr(0, good.size() - 1), "cut short"},
      {good + "x", "bytes after"},
      {ContentBundle::Pack({{"../escape.json", "{}"}}), "not a plain content path"},
      {ContentBundle::Pack({{"/abs.json", "{}"}}), "not a plain content path"},
      {"NOTABUNDLE", "not a bundle"},
  };
  for (const Case& c : cases) {
    ContentBundle::Files files;
    std::string problem;
    EXPECT_FALSE(ContentBundle::Unpack(c.bytes, files, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_TRUE(files.empty());
  }
}

TEST(HttpTransferTest, APartJoinsTheFileOnlyWhereTheFileStops) {
  struct Case {
    const char* contentRange;
    std::int64_t offset;
    bool continues;
  };
  // The range must start where the file ends: with 48 bytes on disk, 48-147 fits but 0-99 would
  // repeat the first 48. A range without a start, one without an end and total, another unit, a
  // second space and an empty header are refused too.
  for (const Case& c : {Case{"bytes 48-147/148", 48, true}, Case{"bytes 0-99/100", 0, true},
                        Case{"bytes 0-99/148", 48, false}, Case{"bytes 9999-514/515", 0, false},
                        Case{"bytes */515", 0, false}, Case{"bytes 48", 48, false}, Case{"items 48-147/148", 48, false},
                        Case{"bytes  48-147/148", 48, false}, Case{"", 0, false}}) {
    EXPECT_EQ(HttpTransfer::ContinuesFrom(c.contentRange, c.offset), c.continues) << c.contentRange << " at " << c.offset;
  }
}

TEST(DeliverySettingsTest, ReadsTheFileAndNamesEachWrongFieldWithoutEchoingHeaderValues) {
  const engine::testing::TempFolder folder;
  // The same settings and errors go through all three loads, so each step starts from what the one
  // before left.
  DeliverySettings settings;
  ContentErrors errors;
  ASSERT_TRUE(DeliverySettings::Load(folder.Path() / "delivery.json", settings, errors)) << "no file: the defaults";
  EXPECT_EQ(settings.userAgent, "DefaultBrowser");
  EXPECT_EQ(settings.cookie, "FnesiVmxbop");

  folder.Write("delivery.json", R"({"cookie": "other", "attempts": 2, "shippedScenes": ["boot"]})");
  ASSERT_TRUE(DeliverySettings::Load(folder.Path() / "delivery.json", settings, errors)) << errors.ToString();
  EXPECT_EQ(settings.cookie, "other");
  EXPECT_EQ(settings.attempts, 2);
  EXPECT_EQ(settings.shippedScenes, std::vector<std::string>{"boot"});

  // Here a number stands in for text, the attempts are zero, the delay is negative and there is a
  // proxy entry. One load must report all four rather than stop at the first.
  folder.Write("delivery.json", R"({"cookie": 5, "attempts": 0, "retryDelaySeconds": -1, "proxy": "x"})");
  EXPECT_FALSE(DeliverySettings::Load(folder.Path() / "delivery.json", settings, errors));
  for (const char* field : {"cookie", "attempts", "retryDelaySeconds", "proxy"}) {
    EXPECT_TRUE(errors.Contains(field)) << field << "\n" << errors.ToString();
  }
  // The file now on disk does not contain this value, so it could reach the errors only from the
  // settings loaded in the step before.
  EXPECT_FALSE(errors.Contains("other")) << "the cookie in use is never echoed";
}

}  // namespace
