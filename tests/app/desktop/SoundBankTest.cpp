#include "app/desktop/SoundBank.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/support/ShippedContent.h"

namespace desktop {
namespace {

TEST(SoundBankTest, LoadsOurSynthesisedSoundsAndPlaysMissingOnesSilent) {
  SoundBank bank({"/nonexistent", DUSTLINE_SOUND_FOLDER}, 48000);
  const SampleBuffer* click = bank.Find("click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->sampleRate, 48000);
  EXPECT_NEAR(click->Seconds(), 0.08f, 0.005f);
  EXPECT_EQ(bank.Find("click"), click);  // loaded once
  EXPECT_EQ(bank.Find("no_such_sound"), nullptr);
}

// The engine plays a clip for its authored length; the file should last as long, or the sound is
// cut short or trails off into silence.
TEST(SoundBankTest, OurSoundsLastAsLongAsTheirClipAssets) {
  const std::filesystem::path clips = engine::testing::ShippedContent() / "assets/sounds/clips";
  SoundBank bank({DUSTLINE_SOUND_FOLDER}, 48000);
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(clips)) {
    const nlohmann::json clip = nlohmann::json::parse(std::ifstream(entry.path()));
    if (clip.value("type", "") != "AudioClip") continue;
    const std::string name = clip.at("name");
    const std::filesystem::path file = std::filesystem::path(DUSTLINE_SOUND_FOLDER) / (name + ".wav");
    if (!std::filesystem::exists(file)) continue;  // a clip we have no sound for plays silent
    SCOPED_TRACE(name);
    const SampleBuffer* samples = bank.Find(name);
    ASSERT_NE(samples, nullptr);
    EXPECT_NEAR(samples->Seconds(), clip.at("length").get<float>(), 0.01f);
    ++checked;
  }
  EXPECT_GE(checked, 14);
}

}  // namespace
}  // namespace desktop
