#include "engine/animation/Animator.h"

#include <algorithm>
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
  ResetParameters();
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

void Animator::Awake() {
  SetSpeed(_speed);  // content sets the field directly
  ResetParameters();
}

void Animator::OnLiveChanged(bool live) {
  AnimationSystem& system = world().AddSystem<AnimationSystem>();
  if (live) {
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
    parameter.name = &authored.name;
    _parameters.push_back(parameter);
  }
}

const Animator::Parameter* Animator::Find(int id) const {
  for (const Parameter& parameter : _parameters) {
    if (parameter.id == id) return &parameter;
  }
  return nullptr;
}

const Animator::Parameter* Animator::Resolve(int id, std::string_view name, AnimatorParameterType type) const {
  const Parameter* parameter = Find(id);
  if (parameter && (parameter->type == type ||
                    (type == AnimatorParameterType::Bool && parameter->type == AnimatorParameterType::Trigger))) {
    return parameter;
  }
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

void Animator::SetTrigger(std::string_view name) { SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, true); }
void Animator::SetTrigger(int id) { SetFlag(id, {}, AnimatorParameterType::Trigger, true); }
void Animator::ResetTrigger(std::string_view name) {
  SetFlag(StringToHash(name), name, AnimatorParameterType::Trigger, false);
}
void Animator::ResetTrigger(int id) { SetFlag(id, {}, AnimatorParameterType::Trigger, false); }

bool Animator::ConsumeTrigger(std::string_view name) { return ConsumeFlag(StringToHash(name), name); }
bool Animator::ConsumeTrigger(int id) { return ConsumeFlag(id, std::string_view{}); }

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

void Animator::AdvanceRootMotion(float deltaTime) {
  const float step = deltaTime * _speed;
  Transform& own = transform();
  _deltaPosition = own.TransformDirection(_rootVelocity * step);
  _deltaRotation = Euler(_rootAngularVelocity * step);
  if (!OnAnimatorMove.Empty()) {
    OnAnimatorMove.Invoke(*this);
  } else if (_applyRootMotion) {
    own.SetPositionAndRotation(own.Position() + _deltaPosition, own.Rotation() * _deltaRotation);
  }
}

}  // namespace engine
