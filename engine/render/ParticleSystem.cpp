/*
 * Simulates particles in a pool whose live ones are packed into the first _count slots. PlaySelf
 * sizes the pool and resets the cycle; Simulate then ages and moves the live particles, works out
 * how many new ones are due and has Emit fill free slots. The public controls pass through
 * ForSelfAndChildren to the per-system steps. Going live registers the system with the render
 * system, and leaving that state unregisters and empties it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

constexpr float StandardGravity = 9.81f;  // m/s²

// Calls `call` on the first particle system of each object below `transform`, depth first.
template <class F>
void ForEachBelow(const Transform& transform, F& call) {
  for (Transform* child : transform.Children()) {
    // An object without a particle system is still descended into, so effects nested under plain
    // grouping objects are reached.
    if (ParticleSystem* system = child->gameObject().GetComponent<ParticleSystem>()) call(*system);
    ForEachBelow(*child, call);
  }
}

}  // namespace

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
  type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// The operations are lambdas because a member pointer cannot carry default arguments, and those
// are what make the calls include children.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Enum<ParticleShape>({{"Cone", ParticleShape::Cone}, {"Sphere", ParticleShape::Sphere}})
      .Enum<ParticleSpace>({{"Local", ParticleSpace::Local}, {"World", ParticleSpace::World}})
      .Field("_duration", &ParticleSystem::_duration)
      .Field("_looping", &ParticleSystem::_looping)
      .Field("_playOnAwake", &ParticleSystem::_playOnAwake)
      .Field("_startLifetime", &ParticleSystem::_startLifetime)
      .Field("_startSpeed", &ParticleSystem::_startSpeed)
      .Field("_startSize", &ParticleSystem::_startSize)
      .Field("_startColor", &ParticleSystem::_startColor)
      .Field("_gravityModifier", &ParticleSystem::_gravityModifier)
      .Field("_rateOverTime", &ParticleSystem::_rateOverTime)
      .Field("_bursts", &ParticleSystem::_bursts)
      .Field("_shape", &ParticleSystem::_shape)
      .Field("_shapeAngle", &ParticleSystem::_shapeAngle)
      .Field("_shapeRadius", &ParticleSystem::_shapeRadius)
      .Field("_simulationSpace", &ParticleSystem::_simulationSpace)
      .Field("_maxParticles", &ParticleSystem::_maxParticles)
      // Authored calls reach the children too, as code calls do by default.
      .Operation("Play", [](ParticleSystem& system) { system.Play(); })
      .Operation("Stop", [](ParticleSystem& system) { system.Stop(); })
      .Operation("StopAndClear",
                 [](ParticleSystem& system) { system.Stop(true, ParticleStopBehavior::StopEmittingAndClear); })
      .Operation("Clear", [](ParticleSystem& system) { system.Clear(); })
      .Operation("Restart", [](ParticleSystem& system) { system.Restart(); });
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& call) {
  call(*this);
  if (withChildren) ForEachBelow(transform(), call);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  // Only the live count is reset: a playing system keeps its cycle time and goes on emitting, and
  // the storage stays for reuse.
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._count = 0; });
}

void ParticleSystem::Restart(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system.RestartSelf(); });
}

void ParticleSystem::PlaySelf() {
  // A system that is not live is not simulated, so it would report playing without ever playing.
  if (_playing || !IsLive()) return;
  // Shrinking drops the tail, so the count must follow: 80 live particles under a new limit of 50
  // become 50. A system already playing returned above and keeps its old pool.
  if (_particles.size() != static_cast<std::size_t>(_maxParticles)) {
    _particles.resize(static_cast<std::size_t>(_maxParticles));
    _count = std::min(_count, _particles.size());
  }
  // Xorshift can never leave a zero state, so zero marks a generator not yet seeded. Later plays
  // continue the sequence, which makes a restarted effect vary.
  if (_randomState == 0) _randomState = Id().index * 2654435761u + 0x9E3779B9u;
  _playing = true;
  _time = 0.0f;
  _emitDebt = 0.0f;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  _playing = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _count = 0;
}

void ParticleSystem::RestartSelf() {
  // Stopping comes first because PlaySelf returns at once for a system that is still playing.
  StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  PlaySelf();
}

void ParticleSystem::Awake() {
  // Content sets the fields directly: the setters' limits apply here.
  SetDuration(_duration);
  SetRateOverTime(_rateOverTime);
  SetMaxParticles(_maxParticles);
}

// Runs on every change, so _playOnAwake starts the system each time it goes live, not just the
// first. It uses PlaySelf rather than Play because each child follows its own flag.
void ParticleSystem::OnLiveChanged(bool live) {
  RenderSystem& system = RenderSystem::Of(world());
  if (live) {
    system.Add(*this);
    if (_playOnAwake) PlaySelf();
  } else {
    system.Remove(*this);
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
  }
}

void ParticleSystem::Simulate(float deltaTime) {
  if (!IsAlive() || deltaTime <= 0.0f) return;

  // Age, cull and move the live particles; the last one fills a dead one's slot.
  Vector3 gravity{0.0f, -StandardGravity * _gravityModifier, 0.0f};
  // Local positions turn with the emitter, so world-down gravity is brought into its frame;
  // otherwise a tilted emitter's particles would fall sideways.
  if (_simulationSpace == ParticleSpace::Local) gravity = glm::inverse(transform().Rotation()) * gravity;
  for (std::size_t i = 0; i < _count;) {
    Particle& particle = _particles[i];
    particle.age += deltaTime;
    if (particle.age >= particle.lifetime) {
      // The index stays put so that the particle moved into this slot is aged in the same pass.
      // This changes the order of particles.
      particle = _particles[--_count];
      continue;
    }
    // Velocity is updated before position, so this step's gravity already affects the move.
    particle.velocity += gravity * deltaTime;
    particle.position += particle.velocity * deltaTime;
    ++i;
  }

  // A stopped system still gets this far while particles live, so they finish their flight without
  // new ones joining.
  if (!_playing) return;
  if (IsEmitting()) {
    const float from = _time;
    float to = _time + deltaTime;
    int due = 0;
    // The fraction carries over between frames. At 10 per second and steps of 0.016 s each frame
    // adds 0.16, so the seventh reaches 1.12, emits one particle and keeps 0.12.
    _emitDebt += _rateOverTime * deltaTime;
    due += static_cast<int>(_emitDebt);
    _emitDebt -= std::floor(_emitDebt);
    // Bursts due in [from, to) of this cycle, then of the next one when the cycle wraps.
    auto burstsIn = [this](float start, float end) {
      int count = 0;
      for (const ParticleBurst& burst : _bursts) {
        // The half-open range makes a burst that falls exactly on a frame boundary fire once, in
        // the later frame. Negative counts add nothing.
        if (burst.time >= start && burst.time < end) count += std::max(burst.count, 0);
      }
      return count;
    };
    // With a duration of 5, a step of 0.2 from 4.9 covers [4.9, 5) and then [0, 0.1). The duration
    // check keeps fmod from dividing by zero.
    if (to >= _duration && _looping && _duration > 0.0f) {
      due += burstsIn(from, _duration);
      to = std::fmod(to - _duration, _duration);
      due += burstsIn(0.0f, to);
    } else {
      due += burstsIn(from, to);
      // Holding the time at the duration makes IsEmitting false from the next frame for a system
      // that does not loop.
      to = _looping ? to : std::min(to, _duration);
    }
    _time = to;
    // Emission follows the movement pass, so new particles start at age zero where they were
    // placed and first move next frame.
    Emit(due);
  } else if (_count == 0) {
    _playing = false;  // a finished cycle whose last particle has died
  }
}

void ParticleSystem::Emit(int count) {
  // Particles that find no free slot are dropped, not postponed: with 1000 slots, 990 alive and 30
  // due, 10 appear.
  const std::size_t room = _particles.size() - _count;
  const std::size_t emitted = std::min(room, static_cast<std::size_t>(std::max(count, 0)));
  const Transform& t = transform();
  const bool world = _simulationSpace == ParticleSpace::World;
  // World particles take the emitter's pose once, at birth; local ones are stored relative to it,
  // so no pose is applied.
  const Vector3 origin = world ? t.Position() : Vector3{0.0f};
  const Quaternion rotation = world ? t.Rotation() : QuaternionIdentity;
  for (std::size_t n = 0; n < emitted; ++n) {
    Vector3 offset;
    Vector3 direction;
    if (_shape == ParticleShape::Sphere) {
      offset = InsideUnitSphere() * _shapeRadius;
      direction = Normalize(offset);
      // An offset at the centre, as with a zero radius, gives no outward direction, so forward
      // stands in.
      if (direction == Vectors::Zero) direction = Vectors::Forward;
    } else {
      const float azimuth = NextFloat() * 2.0f * Mathf::PI;
      // The square root spreads starts evenly over the disc's area: a quarter of it lies within
      // half the radius, and a draw of 0.25 gives exactly 0.5.
      const float across = std::sqrt(NextFloat()) * _shapeRadius;
      offset = {std::cos(azimuth) * across, std::sin(azimuth) * across, 0.0f};
      // The tilt from +Z is drawn apart from the start point, and the clamp keeps particles from
      // being sent backwards.
      const float tilt = NextFloat() * Mathf::Clamp(_shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad;
      const float turn = NextFloat() * 2.0f * Mathf::PI;
      direction = {std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
    }
    Particle& particle = _particles[_count++];
    particle.position = origin + rotation * offset;
    particle.velocity = rotation * direction * Range(_startSpeed);
    particle.color = _startColor;
    particle.size = Range(_startSize);
    particle.age = 0.0f;
    // A negative draw becomes zero, and such a particle is removed by the next Simulate.
    particle.lifetime = std::max(Range(_startLifetime), 0.0f);
  }
}

float ParticleSystem::NextFloat() {
  // xorshift32: plenty for effects, and independent of the game's random sequence.
  _randomState ^= _randomState << 13u;
  _randomState ^= _randomState >> 17u;
  _randomState ^= _randomState << 5u;
  // The upper 24 bits fit a float exactly; scaling by the largest such value, 16777215, lets the
  // result reach both 0 and 1.
  return static_cast<float>(_randomState >> 8u) * (1.0f / 16777215.0f);
}

// Draws points in the enclosing cube until one lies in the sphere, which keeps them evenly spread.
// The sphere fills about 52% of the cube, so two tries are typical.
Vector3 ParticleSystem::InsideUnitSphere() {
  for (;;) {
    const Vector3 p{NextFloat() * 2.0f - 1.0f, NextFloat() * 2.0f - 1.0f, NextFloat() * 2.0f - 1.0f};
    if (SqrMagnitude(p) <= 1.0f) return p;
  }
}

}  // namespace engine
