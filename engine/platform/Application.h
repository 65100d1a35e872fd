#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// Settings the game asks of the platform. The front end reads them each frame and honours what it
// can (the headless simulator steps fixed frames whatever they say).
class Application final : public WorldSystem {
 public:
  // The platform's default frame rate.
  static constexpr int DefaultFrameRate = -1;
  // Screen sleep: never, or as the device's own setting says; positive values are seconds.
  static constexpr int NeverSleep = -1;
  static constexpr int SystemSleepSetting = -2;

  static Application& Of(World& world);

  int TargetFrameRate() const { return _targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : DefaultFrameRate; }

  // 0: do not wait for the display; 1: wait for every refresh; 2: every second refresh.
  int VSyncCount() const { return _vSyncCount; }
  void SetVSyncCount(int count);

  // Whether the device has keys (and perhaps a gamepad) besides its pointer, as a desktop does:
  // hints name the keys there and the touch screen's gestures elsewhere.
  bool HasKeyboard() const { return _hasKeyboard; }
  void SetHasKeyboard(bool hasKeyboard) { _hasKeyboard = hasKeyboard; }

  int SleepTimeout() const { return _sleepTimeout; }
  // Zero and values below SystemSleepSetting are refused with a log line.
  void SetSleepTimeout(int timeout);

 private:
  int _targetFrameRate = DefaultFrameRate;
  int _vSyncCount = 1;
  int _sleepTimeout = SystemSleepSetting;
  bool _hasKeyboard = false;
};

}  // namespace engine
