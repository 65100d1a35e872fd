// The 3D view: renderers with their colours and property blocks, particles and debug lines, as the
// main camera sees them.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "tests/app/desktop/OffscreenFixture.h"
#include "tests/support/TestWorld.h"

namespace desktop::testing {
namespace {

using engine::Color;
using engine::MaterialPropertyBlock;
using engine::Renderer;

// The picture is square, so a distance in the scene covers the same fraction of it across and
// down.
constexpr int Size = 96;
constexpr std::array<int, 3> Sky{158, 184, 209};
// The box's face toward the camera: red, turned from the sun, lit by the sky and a little sun.
constexpr std::array<int, 3> LitRed{150, 6, 7};

// A camera 5 m in front of a 2 m red box, looking straight at it, high above the ground grid.
class SceneRendererTest : public OffscreenFixture {
 protected:
  // The screen size is set before the first step, as Draw asks. The box is scaled to 2 m around z
  // = 0, so its front face lies at z = -1, 4 m from the camera. With a 60 degree view, which the
  // fractions in these tests fit, the face spans about 0.28 to 0.72 of the picture each way.
  SceneRendererTest() {
    engine::Screen::Of(world.world()).SetSize(Size, Size);
    engine::RenderSystem::Of(world.world());
    engine::EventSystem::Of(world.world());
    engine::GameObject& eye = world.Create("Camera");
    eye.SetTag(std::string(engine::Camera::MainCameraTag));
    eye.transform().SetPosition({0.0f, 10.0f, -5.0f});
    camera = &eye.AddComponent<engine::Camera>();
    engine::GameObject& crate = world.Create("Crate");
    crate.transform().SetPosition({0.0f, 10.0f, 0.0f});
    crate.transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    box = &crate.AddComponent<Renderer>();
    box->SetBaseColor({1.0f, 0.0f, 0.0f, 1.0f});
  }

  // Starts from the block the box already has and changes one value, so calls add up. Setting a
  // fresh block instead would drop what an earlier call had put there.
  void SetBlock(const char* name, float value) {
    MaterialPropertyBlock block = box->PropertyBlock();
    block.SetFloat(name, value);
    box->SetPropertyBlock(block);
  }
  void SetBlock(const char* name, const Color& value) {
    MaterialPropertyBlock block = box->PropertyBlock();
    block.SetColor(name, value);
    box->SetPropertyBlock(block);
  }

  // The step has to come first: it works out the camera's view and the animated poses from
  // whatever the test has just changed, and Draw shows that state.
  Picture Frame() {
    world.Step();
    return Draw(world.world());
  }

  engine::testing::TestWorld world;
  engine::Camera* camera = nullptr;
  Renderer* box = nullptr;
};

TEST_F(SceneRendererTest, DrawsARendererLitInItsColourOverTheSky) {
  const Picture picture = Frame();
  // The sampled square stays well inside the face, so pixels blended with the sky along its edges
  // do not count.
  EXPECT_GT(picture.Share(0.35f, 0.35f, 0.65f, 0.65f, Near(LitRed, 3)), 0.99f);
  EXPECT_TRUE(Near(Sky, 6)(picture.At(1, 1)));
}

TEST_F(SceneRendererTest, PropertyBlocksAndMaterialsChangeWhatIsDrawn) {
  // One row of the table: setup changes the freshly reset scene, and expect judges the single
  // frame drawn after it.
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::function<bool(const Picture&)> expect;
  };
  // Reads pixel (47, 47), as 0.5 * 95 is cut down to 47; it lies on the box while the box is in
  // its usual place.
  const auto centre = [](const Picture& p) { return p.AtFraction(0.5f, 0.5f); };
  const Case cases[] = {
      {"_Color overrides the base colour",
       [this] { SetBlock("_Color", Color{0.0f, 0.0f, 1.0f, 1.0f}); },
       [&](const Picture& p) { return centre(p)[2] > 120 && centre(p)[0] < 40; }},
      {"emission glows on top of the shading",
       [this] {
         // Two calls on the same block: the strength must not wipe out the colour, or the glow
         // would fall back to the red base colour.
         SetBlock("_EmissionColor", Color{0.0f, 1.0f, 0.0f, 1.0f});
         SetBlock("_EmissionStrength", 0.8f);
       },
       [&](const Picture& p) { return centre(p)[1] > 190 && centre(p)[0] > 120; }},
      {"emission without its own colour glows in the base colour",
       [this] { SetBlock("_EmissionStrength", 1.0f); },
       [&](const Picture& p) { return centre(p)[0] > 245 && centre(p)[1] < 40; }},
      {"a threshold of 1 dissolves the whole mesh",
       [this] { SetBlock("_Threshold", 1.0f); },
       [&](const Picture& p) { return p.Share(0.4f, 0.4f, 0.6f, 0.6f, Near(Sky, 8)) > 0.95f; }},
      {"a threshold of one half cuts part of it away, with glowing edges",
       [this] { SetBlock("_Threshold", 0.5f); },
       [&](const Picture& p) {
         // Part of the face must keep its usual shading, neither nearly none nor nearly all of it.
         // The glow test cannot pick up those same pixels, because the lit face has about 150 red
         // and 6 green, below both of its limits.
         const float front = p.Share(0.32f, 0.32f, 0.68f, 0.68f, Near(LitRed, 10));
         const float glow = p.Share(0.32f, 0.32f, 0.68f, 0.68f, [](const std::array<int, 3>& c) {
           return c[0] > 200 && c[1] > 60;
         });
         return front > 0.2f && front < 0.8f && glow > 0.02f;
       }},
      {"an unlit material shows the colour as it is",
       [this] { box->SetMaterial("UnlitGlow"); },
       [&](const Picture& p) { return Near({250, 6, 7}, 8)(centre(p)); }},
      {"a translucent colour lets the sky through",
       [this] { box->SetBaseColor({1.0f, 0.0f, 0.0f, 0.5f}); },
       [&](const Picture& p) { return centre(p)[0] > 120 && centre(p)[2] > 30 && centre(p)[2] < 140; }},
      {"a renderer behind the camera is not drawn",
       [this] { box->transform().SetPosition({0.0f, 10.0f, -10.0f}); },
       [&](const Picture& p) { return Near(Sky, 6)(centre(p)); }},
      {"without a main camera only the sky is drawn",
       [this] { camera->gameObject().SetTag("Untagged"); },
       [&](const Picture& p) { return p.Share(0.0f, 0.0f, 1.0f, 1.0f, Near(Sky, 2)) > 0.99f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything a setup below may change is put back first, including the box's place and the
    // camera's tag, so a case does not depend on the ones before it. A new case that changes
    // something else needs its own reset here.
    const MaterialPropertyBlock none;
    box->SetPropertyBlock(none);
    box->SetMaterial("");
    box->SetBaseColor({1.0f, 0.0f, 0.0f, 1.0f});
    box->transform().SetPosition({0.0f, 10.0f, 0.0f});
    camera->gameObject().SetTag(std::string(engine::Camera::MainCameraTag));
    c.setup();
    const Picture picture = Frame();
    const std::array<int, 3> seen = centre(picture);
    EXPECT_TRUE(c.expect(picture)) << "centre " << seen[0] << " " << seen[1] << " " << seen[2];
  }
}

TEST_F(SceneRendererTest, ShadowsFallOnTheGroundAwayFromTheSun) {
  // Looking straight down from 20 m onto a white floor, with the box 6 m above the ground.
  camera->transform().SetPosition({0.0f, 20.0f, 0.0f});
  // Turns the camera from looking along +z to looking down, which puts +z at the top of the
  // picture and leaves +x on the right.
  camera->transform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));
  box->transform().SetPosition({0.0f, 6.0f, 0.0f});
  box->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
  engine::GameObject& floor = world.Create("Floor");
  floor.transform().SetLocalScale({3.0f, 1.0f, 3.0f});
  floor.AddComponent<Renderer>().SetMesh(engine::PrimitiveMesh::Plane);
  const Picture picture = Frame();

  // The sun stands up and to the left of the view's bottom (-x, -z): the shadow falls 6 m x
  // (0.45, 0.3) away, toward +x and +z (the right and the top of the picture).
  const auto dark = [](const std::array<int, 3>& c) { return c[0] < 180 && c[1] < 180; };
  const auto bright = [](const std::array<int, 3>& c) { return c[0] > 200 && c[1] > 200 && c[2] > 200; };  // grid lines too
  // The shadow is shifted by 6 * 0.45 = 2.7 m and 6 * 0.3 = 1.8 m. From 20 m up, a 60 degree view
  // shows about 23.1 m of ground, so its middle is near 0.5 + 2.7 / 23.1 = 0.617 across and 0.5 -
  // 1.8 / 23.1 = 0.422 down.
  EXPECT_GT(picture.Share(0.60f, 0.41f, 0.634f, 0.434f, dark), 0.8f);
  // The same patch mirrored through the centre (1 - 0.634 = 0.366, 1 - 0.434 = 0.566). It has to
  // stay lit, which catches a shadow thrown the wrong way and a floor that is dark all over.
  EXPECT_GT(picture.Share(0.366f, 0.566f, 0.40f, 0.59f, bright), 0.8f);
}

TEST_F(SceneRendererTest, DrawsParticlesAsBillboardsAndDebugLines) {
  // The box sits where the particle will be and would cover it.
  box->gameObject().SetActive(false);
  engine::GameObject& sparks = world.Create("Sparks");
  sparks.transform().SetPosition({0.0f, 10.0f, 0.0f});
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  // No start on its own and no steady rate, so the burst below is the one source of particles.
  // Zero speed and zero radius keep the particle on the emitter, and 10 s of life outlast the
  // steps taken here.
  particles.SetPlayOnAwake(false);
  particles.SetRateOverTime(0.0f);
  particles.SetStartSpeed({0.0f, 0.0f});
  particles.SetStartSize({1.5f, 1.5f});
  particles.SetStartLifetime({10.0f, 10.0f});
  particles.SetShapeRadius(0.0f);
  particles.SetStartColor({1.0f, 0.9f, 0.1f, 1.0f});
  particles.SetBursts({engine::ParticleBurst{0.0f, 1}});
  particles.Play();
  world.Step();
  engine::RenderSystem::Of(world.world()).Lines().DrawLine({-5.0f, 8.5f, 0.0f}, {5.0f, 8.5f, 0.0f},
                                                            {0.0f, 0.0f, 1.0f, 1.0f}, 1.0f);
  const Picture picture = Frame();

  const std::array<int, 3> centre = picture.AtFraction(0.5f, 0.5f);
  EXPECT_TRUE(centre[0] > 230 && centre[1] > 200 && centre[2] < 80) << centre[0] << " " << centre[1] << " " << centre[2];
  // The particle is round: its bounding square's corners show the sky.
  EXPECT_TRUE(Near(Sky, 10)(picture.AtFraction(0.5f - 0.13f, 0.5f - 0.13f)));
  // The line runs across the view below the middle.
  int blueRows = 0;
  // Goes down the lower half in strips about one pixel row high and counts those that are blue
  // nearly all the way across. The sky's red of 158 is over the limit of 120, so sky rows do not
  // count; the line itself is expected around row 73.
  for (int y = Size / 2; y < Size; ++y) {
    if (picture.Share(0.1f, static_cast<float>(y) / Size, 0.9f, static_cast<float>(y + 1) / Size,
                      [](const std::array<int, 3>& p) { return p[2] > 180 && p[0] < 120; }) > 0.9f) {
      ++blueRows;
    }
  }
  EXPECT_GE(blueRows, 1);
}

// A figure of one part, a 2 m red torso on a pelvis joint 1 m below the view's middle, that
// falls over sideways when told it is dead.
TEST_F(SceneRendererTest, DrawsPartsInTheirAnimatedPose) {
  box->gameObject().SetActive(false);
  engine::GameObject& figure = world.Create("Figure");
  figure.transform().SetPosition({0.0f, 9.0f, 0.0f});
  engine::GameObject& pelvis = world.Create("Pelvis", &figure.transform());
  // The torso hangs from the pelvis with its centre 1 m up, so it covers heights 9 to 11 and turns
  // about its lower end when the pelvis turns.
  engine::GameObject& torso = world.Create("Torso", &pelvis.transform());
  torso.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
  torso.transform().SetLocalScale({0.4f, 2.0f, 0.4f});
  torso.AddComponent<Renderer>().SetBaseColor({1.0f, 0.0f, 0.0f, 1.0f});

  // Stand has no tracks and leaves the figure upright. Fall does not loop, so it rests on its last
  // key instead of starting over.
  auto stand = std::make_shared<engine::AnimationClip>("Stand", 1.0f, true);
  auto fall = std::make_shared<engine::AnimationClip>("Fall", 0.5f, false);
  // The track name has to match the object's name and the entry in the controller's parts. Turning
  // 90 degrees about z carries the torso from +y to -x, to the left in the picture.
  fall->AddTrack({"Pelvis", {}, {{0.0f, {0, 0, 0}}, {0.5f, {0, 0, 90.0f}}}, {}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->parameters = {{"OnDead", engine::AnimatorParameterType::Trigger, 0.0f, 0, false}};
  controller->parts = {"Pelvis"};
  controller->states = {{"Alive", stand, {}, 1.0f, {}}, {"Dead", fall, {}, 1.0f, {}}};
  engine::AnimatorTransition die;
  die.destination = "Dead";
  die.conditions = {{"OnDead", engine::AnimatorConditionMode::If, 0.0f}};
  // The transition hangs on no particular state, so the trigger alone decides when Dead is
  // entered.
  controller->anyStateTransitions = {die};
  engine::Animator& animator = figure.AddComponent<engine::Animator>();
  animator.SetController(controller);

  const auto red = [](const std::array<int, 3>& p) { return p[0] > 80 && p[1] < 40 && p[2] < 40; };
  // Upright the torso is a column through the middle; lying it is a bar left of the pelvis.
  const auto column = [&](const Picture& p) { return p.Share(0.47f, 0.4f, 0.53f, 0.6f, red); };
  // The lying torso covers x from -2 to 0 at height 9, which is about 0.15 to 0.5 across and 0.67
  // down; the sampled strip stays inside that.
  const auto bar = [&](const Picture& p) { return p.Share(0.2f, 0.65f, 0.4f, 0.69f, red); };
  const Picture standing = Frame();
  EXPECT_GT(column(standing), 0.9f);
  // Both areas are checked in both poses, so a picture that is red all over, or a torso drawn
  // twice, cannot pass.
  EXPECT_LT(bar(standing), 0.05f);

  animator.SetTrigger("OnDead");
  // Twice the length of the 0.5 s fall, so the pose has reached its last key before the frame is
  // drawn.
  world.StepSeconds(1.0f);
  const Picture lying = Frame();
  EXPECT_LT(column(lying), 0.05f);
  EXPECT_GT(bar(lying), 0.9f);
}

}  // namespace
}  // namespace desktop::testing
