#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"

namespace engine {

class World;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0.0f};       // screen pixels from the bottom-left
  Vector2 deltaPosition{0.0f};  // since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// The pointer and touch state of one world, fed between frames by a front end, a test or the
// simulator's scripted player, and read by the logic during the frame.
//
// What is fed before a frame shows in that frame: a press as "down this frame", a release as "up
// this frame", a touch as Began or Ended. The per-frame flags clear at the end of the frame, so
// a press and a release fed before the same frame are both seen.
//
// The primary pointer is the first touch while there is one, else the primary mouse button: the
// one the joystick and the UI follow, whichever device the player uses.
class Input final : public WorldSystem {
 public:
  static constexpr int MouseButtonCount = 3;

  static Input& Of(World& world);

  // Feeding, for front ends and scripts. Screen coordinates are pixels from the bottom-left.
  void SetMousePosition(const Vector2& position) { _mousePosition = position; }
  void SetMouseButton(int button, bool held);
  void BeginTouch(int fingerId, const Vector2& position);
  void MoveTouch(int fingerId, const Vector2& position);
  void EndTouch(int fingerId, const Vector2& position);
  void CancelTouch(int fingerId);
  // A device's stick (keys or a gamepad's left stick): x right, y up, length at most 1. A held
  // state, kept until fed again.
  void SetStick(const Vector2& tilt);

  // Reading, for the logic.
  const Vector2& MousePosition() const { return _mousePosition; }
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  // Touches in the order they began; a touch that ended stays for the frame with phase Ended.
  const Touch& GetTouch(int index) const { return _touches[static_cast<std::size_t>(index)].touch; }

  const Vector2& Stick() const { return _stick; }

  bool PointerHeld() const;
  bool PointerDown() const;
  bool PointerUp() const;
  Vector2 PointerPosition() const;
  // Where the primary pointer went down (the touch began, or the button was pressed), however far
  // it has moved since, within the same frame too.
  Vector2 PointerPressPosition() const;

  void EndOfFrame(const FrameTime& time) override;

 private:
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };

  struct TouchSlot {
    Touch touch;
    Vector2 lastPosition{0.0f};  // at the end of the previous frame
    Vector2 startPosition{0.0f};  // where it began
    bool began = false;          // this frame, even if it has ended already
  };

  TouchSlot* FindTouch(int fingerId);
  const ButtonState* Button(int button) const;

  Vector2 _mousePosition{0.0f};
  Vector2 _stick{0.0f};
  Vector2 _mousePressPosition{0.0f};  // at the last press of the primary button
  std::array<ButtonState, MouseButtonCount> _buttons{};
  std::vector<TouchSlot> _touches;
};

}  // namespace engine
