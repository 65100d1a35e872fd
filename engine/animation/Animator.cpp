/*
 * Plays an animator controller on a rig of transforms. Game code writes parameters; Evaluate then
 * advances the playback with them, blends the clips it reports into a pose, applies that to the
 * rig, moves the root and fires events, in that order. The parameters, playback, rig and pose all
 * derive from _controller, so SetController and Awake rebuild them together. Parameters are found
 * by hashed name, and a failed lookup warns once per id and then reads as zero or false, or
 * ignores the write.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/animation/AnimationSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "Float";
    case AnimatorParameterType::Int: return "Int";
    case AnimatorParameterType::Bool: return "Bool";
    case AnimatorParameterType::Trigger: return "Trigger";
  }
  return "?";
}

}  // namespace

// 32-bit FNV-1a over the name's bytes. The cast to unsigned char gives bytes above 127 the same
// hash whether or not char is signed. Equal names give equal ids, but two different names could
// share one, and Find would then return the first of them.
int Animator::StringToHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  _controller = std::move(controller);
  // Values set under the previous controller are lost here; the parameters start from the new
  // one's defaults.
  ResetParameters();
  BindController();
}

// The playback binds first because the rig needs its slots, and the pose is sized last, from the
// part count the rig ends up with.
void Animator::BindController() {
  _playback.Bind(_controller.get());
  if (_controller) {
    _rig.Bind(transform(), *_controller, gameObject().Name(), _playback.Slots());
  } else {
    _rig.Clear();
  }
  _pose.Resize(_rig.PartCount());
}

void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("_controller", &Animator::_controller)
      .Field("_speed", &Animator::_speed)
      .Field("_applyRootMotion", &Animator::_applyRootMotion)
      .Field("_rootVelocity", &Animator::_rootVelocity)
      .Field("_rootAngularVelocity", &Animator::_rootAngularVelocity)
      .Operation("SetTrigger", [](Animator& animator, const std::string& name) { animator.SetTrigger(name); })
      .Operation("ResetTrigger", [](Animator& animator, const std::string& name) { animator.ResetTrigger(name); })
      .Operation("SetSpeed", &Animator::SetSpeed);
}

// Content fills _controller without going through SetController, so the parameters and bindings
// are made here. Parameter values written before this call go back to their defaults.
void Animator::Awake() {
  SetSpeed(_speed);  // content sets the field directly
  ResetParameters();
  BindController();
}

void Animator::OnLiveChanged(bool live) {
  AnimationSystem& system = world().AddSystem<AnimationSystem>();
  if (live) {
    // The playback starts over, but parameter values are kept from before the animator was
    // switched off.
    _playback.Restart();
    system.Add(*this);
  } else {
    system.Remove(*this);
  }
}

void Animator::ResetParameters() {
  _parameters.clear();
  if (!_controller) return;
  _parameters.reserve(_controller->parameters.size());
  for (const AnimatorParameter& authored : _controller->parameters) {
    Parameter parameter;
    parameter.id = StringToHash(authored.name);
    parameter.type = authored.parameterType;
    parameter.floatValue = authored.defaultFloat;
    parameter.intValue = authored.defaultInt;
    parameter.boolValue = authored.defaultBool;
    // Points into the controller's own list, so the parameters must be rebuilt whenever
    // _controller changes.
    parameter.name = &authored.name;
    _parameters.push_back(parameter);
  }
}

// The returned pointer lasts until ResetParameters rebuilds the list.
const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& parameter : _parameters) {
    if (parameter.id == id) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Resolve(int id, std::string_view name, AnimatorParameterType type) const {
  const Parameter* parameter = Find(id);
  // A trigger may also be used as a Bool, so SetBool and GetBool work on it. The reverse is
  // refused: SetTrigger on a Bool parameter warns and changes nothing.
  if (parameter && (parameter->type == type ||
                    (type == AnimatorParameterType::Bool && parameter->type == AnimatorParameterType::Trigger))) {
    return parameter;
  }
  // Checked before the message is built, so a bad lookup repeated each frame makes no strings. The
  // record is by id alone: a missing parameter and a wrong type share one warning.
  if (std::find(_warned.begin(), _warned.end(), id) != _warned.end()) return nullptr;
  const std::string shown = name.empty() ? "with id " + std::to_string(id) : "'" + std::string(name) + "'";
  const std::string controller = _controller ? "'" + _controller->name + "'" : "(none)";
  if (parameter) {
    WarnOnce(id, "parameter " + shown + " of controller " + controller + " is a " + TypeName(parameter->type) +
                     ", not a " + TypeName(type));
  } else {
    WarnOnce(id, "controller " + controller + " has no parameter " + shown);
  }
  return nullptr;
}

void Animator::WarnOnce(int id, std::string_view message) const {
  _warned.push_back(id);
  Log::Warning("Animator on '", gameObject().Name(), "': ", message);
}

void Animator::SetFloat(std::string_view name, float value) { WriteFloat(StringToHash(name), value, name); }
void Animator::SetFloat(int id, float value) { WriteFloat(id, value, std::string_view{}); }

void Animator::WriteFloat(int id, float value, std::string_view name) {
  if (Parameter* parameter = ResolveForWrite(id, name, AnimatorParameterType::Float)) {
    parameter->floatValue = value;
    // Drops the speed left over from damped writes, so the next damped write starts from rest.
    parameter->dampVelocity = 0.0f;
  }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  SetFloatDamped(StringToHash(name), value, dampTime, deltaTime, name);
}
void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
  SetFloatDamped(id, value, dampTime, deltaTime, std::string_view{});
}

void Animator::SetFloatDamped(int id, float value, float dampTime, float deltaTime, std::string_view name) {
  if (dampTime <= 0.0f) {
    WriteFloat(id, value, name);
    return;
  }
  Parameter* parameter = ResolveForWrite(id, name, AnimatorParameterType::Float);
  if (!parameter) return;
  // One call moves the value only part of the way, so callers repeat it with each frame's
  // deltaTime. dampVelocity carries the motion from call to call, and a negative deltaTime counts
  // as zero.
  parameter->floatValue =
      Mathf::SmoothDamp(parameter->floatValue, value, parameter->dampVelocity, dampTime, std::max(deltaTime, 0.0f));
}

float Animator::GetFloat(std::string_view name) const {
  const Parameter* parameter = Resolve(StringToHash(name), name, AnimatorParameterType::Float);
  return parameter ? parameter->floatValue : 0.0f;
}
float Animator::GetFloat(int id) const {
  const Parameter* parameter = Resolve(id, {}, AnimatorParameterType::Float);
  return parameter ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (Parameter* parameter = ResolveForWrite(StringToHash(name), name, AnimatorParameterType::Int)) {
    parameter->intValue = value;
  }
}
void Animator::SetInteger(int id, int value) {
  if (Parameter* parameter = ResolveForWrite(id, {}, AnimatorParameterType::Int)) parameter->intValue = value;
}
int Animator::GetInteger(std::string_view name) const {
  const Parameter* parameter = Resolve(StringToHash(name), name, AnimatorParameterType::Int);
  return parameter ? parameter->intValue : 0;
}
int Animator::GetInteger(int id) const {
  const Parameter* parameter = Resolve(id, {}, AnimatorParameterType::Int);
  return parameter ? parameter->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) { SetFlag(StringToHash(name), name, AnimatorParameterType::Bool, value); }
void Animator::SetBool(int id, bool value) { SetFlag(id, {}, AnimatorParameterType::Bool, value); }
bool Animator::GetBool(std::string_view name) const {
  const Parameter* parameter = Resolve(StringToHash(name), name, AnimatorParameterType::Bool);
  return parameter && parameter->boolValue;
}
bool Animator::GetBool(int id) const {
  const Parameter* parameter = Resolve(id, {}, AnimatorParameterType::Bool);
  return parameter && parameter->boolValue;
}

// A trigger is a flag, not a counter: setting it twice before it is consumed counts once.
void Animator::SetTrigger(std::string_view name) { SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, true); }
void Animator::SetTrigger(int id) { SetFlag(id, {}, AnimatorParameterType::Trigger, true); }
void Animator::ResetTrigger(std::string_view name) {
  SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, false);
}
void Animator::ResetTrigger(int id) { SetFlag(id, {}, AnimatorParameterType::Trigger, false); }

bool Animator::ConsumeTrigger(std::string_view name) { return ConsumeFlag(StringToHash(name), name); }
bool Animator::ConsumeTrigger(int id) { return ConsumeFlag(id, std::string_view{}); }

// Reads and clears in one step, so a second call returns false until the trigger is set again.
bool Animator::ConsumeFlag(int id, std::string_view name) {
  Parameter* parameter = ResolveForWrite(id, name, AnimatorParameterType::Trigger);
  if (!parameter || !parameter->boolValue) return false;
  parameter->boolValue = false;
  return true;
}

void Animator::SetFlag(int id, std::string_view name, AnimatorParameterType type, bool value) {
  if (Parameter* parameter = ResolveForWrite(id, name, type)) parameter->boolValue = value;
}

void Animator::SetRootMotion(const Vector3& velocity, const Vector3& angularVelocity) {
  _rootVelocity = velocity;
  _rootAngularVelocity = angularVelocity;
}

void Animator::Evaluate(float deltaTime) {
  // Comes first, because it settles which clips play, with what weights and over which span of
  // cycles.
  _playback.Advance(deltaTime * _speed, _parameters);
  Vector3 clipPosition{0.0f};
  Vector3 clipRotation{0.0f};
  _pose.Clear();
  for (const PlayingClip& playing : _playback.Clips()) {
    const AnimationClip& clip = *playing.clip;
    // The pose is taken at the end of the frame's span, while root travel and events cover the
    // whole span from fromCycles to toCycles.
    _pose.Add(clip, clip.TimeAt(playing.toCycles), playing.weight, _rig.TrackParts(playing.slot));
    if (clip.HasRootMotion()) {
      Vector3 position, rotation;
      clip.RootMotionBetween(playing.fromCycles, playing.toCycles, position, rotation);
      // Root travel is blended with the pose's weights: 0.02 m at weight 0.75 and 0.06 m at 0.25
      // make 0.03 m. A clip without root motion adds nothing.
      clipPosition += position * playing.weight;
      clipRotation += rotation * playing.weight;
    }
  }
  // With no clip playing, the cleared pose would mean rest for the whole rig, so it is not
  // applied.
  if (!_playback.Clips().empty()) _rig.Apply(_pose);
  MoveRoot(deltaTime, clipPosition, clipRotation);
  // Last, so that listeners meet this frame's pose and root position, and a controller they swap
  // in cannot disturb the loop above.
  FireEvents();
}

void Animator::FireEvents() {
  if (OnAnimationEvent.Empty()) return;
  // By index: a listener may change the controller, and with it the list.
  for (std::size_t i = 0; i < _playback.Clips().size(); ++i) {
    // A copy, so that the span and weight stay the same for the remaining events if a listener
    // changes the list.
    const PlayingClip playing = _playback.Clips()[i];
    const AnimationClip& clip = *playing.clip;
    for (const AnimationEvent& event : clip.Events()) {
      const float at = event.time / clip.Length();
      if (!clip.IsLooping()) {
        // The span includes its start but not its end, so spans that join end to end report an
        // event on the border once.
        if (playing.fromCycles <= at && at < playing.toCycles) OnAnimationEvent.Invoke(event, {&clip, playing.weight});
        continue;
      }
      // Once for every pass over the event's time in [from, to): a long frame may wrap more than once.
      for (float pass = std::ceil(playing.fromCycles - at); pass + at < playing.toCycles; pass += 1.0f) {
        // For an event at 0.5 and a span from 1.25 to 3.75, pass starts at ceil(0.75) = 1, so this
        // runs for 1.5, 2.5 and 3.5 cycles.
        OnAnimationEvent.Invoke(event, {&clip, playing.weight});
      }
    }
  }
}

// Sums over the entries because one clip may be playing in several of them. Clips are compared by
// address, and one that is not playing gives 0.
float Animator::ClipWeight(const AnimationClip& clip) const {
  float weight = 0.0f;
  for (const PlayingClip& playing : _playback.Clips()) {
    if (playing.clip == &clip) weight += playing.weight;
  }
  return weight;
}

const std::string& Animator::CurrentStateName() const {
  // Static, so that the reference returned when there is no current state outlives the call.
  static const std::string None;
  const int state = _playback.CurrentState();
  return state < 0 ? None : _controller->states[static_cast<std::size_t>(state)].name;
}

Transform* Animator::Part(std::string_view name) const {
  if (!_controller) return nullptr;
  const int part = _controller->FindPart(std::string(name));
  // The index comes from the controller's part list, so it is also checked against the rig's own
  // count before use.
  return part < 0 || static_cast<std::size_t>(part) >= _rig.PartCount() ? nullptr : _rig.Part(static_cast<std::size_t>(part));
}

void Animator::MoveRoot(float deltaTime, const Vector3& clipPosition, const Vector3& clipRotation) {
  // Speed scales the constant velocities here. The clips' travel already contains it through the
  // cycles they advanced, so it is not scaled again.
  const float step = deltaTime * _speed;
  Transform& own = transform();
  // Turned from the character's own space into world space with the rotation held before this
  // frame's turn. Both deltas are stored before the listeners run, since those receive only the
  // animator itself.
  _deltaPosition = own.TransformDirection(_rootVelocity * step + clipPosition);
  _deltaRotation = Euler(_rootAngularVelocity * step + clipRotation);
  // Listeners take over the move: with one attached, the transform is not moved here even when
  // _applyRootMotion is set.
  if (!OnAnimatorMove.Empty()) {
    OnAnimatorMove.Invoke(*this);
  } else if (_applyRootMotion) {
    // Multiplying on the right turns the object about its own axes rather than the world's.
    own.SetPositionAndRotation(own.Position() + _deltaPosition, own.Rotation() * _deltaRotation);
  }
}

}  // namespace engine
