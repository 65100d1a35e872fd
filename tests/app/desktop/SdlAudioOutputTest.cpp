#include "app/desktop/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <SDL.h>

#include "engine/core/Log.h"

namespace desktop {
namespace {

TEST(SdlAudioOutputTest, WithoutAnAudioDeviceTheGamePlaysSilentAfterOneLogLine) {
  ::setenv("SDL_AUDIODRIVER", "no_such_audio_driver", 1);
  engine::LogCapture log;
  EXPECT_EQ(SdlAudioOutput::Open({DUSTLINE_SOUND_FOLDER}), nullptr);
  ::unsetenv("SDL_AUDIODRIVER");
  SDL_Quit();  // SDL's own state (its error text), which a program frees as it exits
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines().front().message.find("No sound"), std::string::npos) << log.Lines().front().message;
}

}  // namespace
}  // namespace desktop
