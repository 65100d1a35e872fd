#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/MinMax.h"
#include "engine/math/Vector.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class ParticleShape : std::uint8_t {
  Cone,    // from a disc of the shape's radius, within the cone's angle around the emitter's +Z
  Sphere,  // from inside a sphere of the shape's radius, outward in every direction
};

// Local particles move with the emitter (a muzzle flash); world particles stay where they were
// emitted (blood, smoke trails).
enum class ParticleSpace : std::uint8_t { Local, World };

enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };

// A number of particles emitted at a time after each start of the cycle.
struct ParticleBurst {
  static void Describe(TypeBuilder<ParticleBurst>& type);

  float time = 0.0f;  // s
  int count = 30;
};

struct Particle {
  Vector3 position{0.0f};  // in the system's simulation space
  Vector3 velocity{0.0f};  // m/s
  Color color;
  float size = 1.0f;       // m
  float age = 0.0f;        // s
  float lifetime = 1.0f;   // s
};

// A cheap particle simulation the front end draws: emission at a rate and in bursts over a cycle
// of Duration seconds (repeated when looping), particles that fly at their start speed under
// gravity until their lifetime ends. It advances with the frame's scaled time after LateUpdate.
//
// States: playing (Play until Stop, or until a non-looping cycle has ended and its last particle
// died); emitting (playing and within the cycle); stopped (not playing and no particle left). A
// stop that only ends emission lets live particles finish.
//
// Storage for MaxParticles particles is made when the system first plays; after that simulating
// allocates nothing. Random values come from the system's own generator, so effects never change
// the game's random sequence.
class ParticleSystem final : public Component {
 public:
  static void Describe(TypeBuilder<ParticleSystem>& type);

  // With children, the call also reaches every particle system below this object, active or not.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Back to the start of the cycle with no particles, then playing.
  void Restart(bool withChildren = true);

  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _playing && (_looping || _time < _duration); }
  bool IsStopped() const { return !_playing && _count == 0; }
  bool IsAlive() const { return _playing || _count > 0; }
  // Seconds into the current cycle.
  float CycleTime() const { return _time; }

  std::span<const Particle> Particles() const { return {_particles.data(), _count}; }
  std::size_t ParticleCount() const { return _count; }

  // Authored settings.
  float Duration() const { return _duration; }
  void SetDuration(float seconds) { _duration = seconds > 0.0f ? seconds : 0.0f; }
  bool Looping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  const MinMax<float>& StartLifetime() const { return _startLifetime; }
  void SetStartLifetime(MinMax<float> seconds) { _startLifetime = seconds; }
  const MinMax<float>& StartSpeed() const { return _startSpeed; }
  void SetStartSpeed(MinMax<float> metresPerSecond) { _startSpeed = metresPerSecond; }
  const MinMax<float>& StartSize() const { return _startSize; }
  void SetStartSize(MinMax<float> metres) { _startSize = metres; }
  const Color& StartColor() const { return _startColor; }
  void SetStartColor(const Color& color) { _startColor = color; }
  // Multiplies the standard gravity of 9.81 m/s² downwards.
  float GravityModifier() const { return _gravityModifier; }
  void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
  float RateOverTime() const { return _rateOverTime; }
  void SetRateOverTime(float perSecond) { _rateOverTime = perSecond > 0.0f ? perSecond : 0.0f; }
  const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
  ParticleShape Shape() const { return _shape; }
  void SetShape(ParticleShape shape) { _shape = shape; }
  float ShapeAngle() const { return _shapeAngle; }  // degrees, for cones
  void SetShapeAngle(float degrees) { _shapeAngle = degrees; }
  float ShapeRadius() const { return _shapeRadius; }  // m
  void SetShapeRadius(float metres) { _shapeRadius = metres; }
  ParticleSpace SimulationSpace() const { return _simulationSpace; }
  void SetSimulationSpace(ParticleSpace space) { _simulationSpace = space; }
  int MaxParticles() const { return _maxParticles; }
  // Takes effect at the next Play from stopped; live particles beyond the new limit are dropped then.
  void SetMaxParticles(int count) { _maxParticles = count > 0 ? count : 0; }

  // Called by the render system once a frame.
  void Simulate(float deltaTime);

 protected:
  void Awake() override;
  void OnLiveChanged(bool live) override;

 private:
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& call);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void RestartSelf();
  void Emit(int count);
  float NextFloat();  // uniform in [0, 1]
  float Range(const MinMax<float>& range) { return range.min + (range.max - range.min) * NextFloat(); }
  Vector3 InsideUnitSphere();

  float _duration = 5.0f;
  bool _looping = true;
  bool _playOnAwake = true;
  MinMax<float> _startLifetime{5.0f, 5.0f};
  MinMax<float> _startSpeed{5.0f, 5.0f};
  MinMax<float> _startSize{1.0f, 1.0f};
  Color _startColor = Colors::White;
  float _gravityModifier = 0.0f;
  float _rateOverTime = 10.0f;
  std::vector<ParticleBurst> _bursts;
  ParticleShape _shape = ParticleShape::Cone;
  float _shapeAngle = 25.0f;
  float _shapeRadius = 1.0f;
  ParticleSpace _simulationSpace = ParticleSpace::Local;
  int _maxParticles = 1000;

  std::vector<Particle> _particles;  // MaxParticles slots, the first _count of them alive
  std::size_t _count = 0;
  bool _playing = false;
  float _time = 0.0f;
  float _emitDebt = 0.0f;  // fractional particles owed by the rate
  std::uint32_t _randomState = 0;
};

}  // namespace engine
