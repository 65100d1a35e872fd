/*
 * Writes JSON templates into a content folder, instantiates them in a test world and checks the
 * components that come out. The fixture supplies the path for this: Instantiate loads and copies a
 * template, Child finds an object in the copy by name, and Tap drives the UI through the input
 * state and world steps. The tests cover the registration of the engine types, authored values and
 * event calls, and the limits put on authored values at wake. Content has to be written before
 * Instantiate, because the template and the assets it names are looked up by path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentErrors.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/audio/RecordingOutput.h"
#include "tests/support/GameContentFixture.h"

namespace engine {
namespace {

using testing::GameContentFixture;

class PresentationContentTest : public ::testing::Test {
 protected:
  // Returns a reference in every case: if nothing could be made, the failure is recorded and an
  // empty object named "missing" stands in. The non-fatal macros are needed because the ASSERT
  // ones work just in functions that return void.
  GameObject& Instantiate(const std::string& path) {
    ContentErrors errors;
    const TemplateRef stage = content.assets->LoadTemplate(path, errors);
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    // An empty reference is not instantiated, so a failed load reaches the same branch as a failed
    // copy.
    GameObject* root = stage ? stage.Instantiate(content.world.world()) : nullptr;
    if (!root) {
      ADD_FAILURE() << "no copy of " << path;
      return content.world.Create("missing");
    }
    return *root;
  }

  // The path is made of object names, not ids, and may go several levels down, as in "Hud/Fire".
  // When nothing is found the failure is recorded and the root is returned, so the caller still
  // has a valid object.
  static GameObject& Child(GameObject& root, std::string_view path) {
    Transform* found = root.transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found ? found->gameObject() : root;
  }

  // A finger on the centre of an element for one frame, then lifted.
  void Tap(GameObject& element) {
    // The element must have a RectTransform. Its rectangle is in screen pixels with the canvas
    // scale applied, as the mouse position has to be: the Fire button's rectangle of 160 by 80 at
    // (120, 260) is pressed at (200, 300).
    const Vector2 centre = element.GetComponent<RectTransform>()->ScreenRect().Center();
    Input& input = Input::Of(content.world.world());
    input.SetMousePosition(centre);
    input.SetMouseButton(0, true);
    // One step runs with the button down and one with it up. Without this first step no frame
    // would run during the press, and the UI would have no press to pair with the release.
    content.world.Step();
    input.SetMouseButton(0, false);
    content.world.Step();
  }

  // The test framework builds a new fixture object for each test, so files, assets and world
  // objects do not carry over.
  GameContentFixture content;
};

TEST(EngineTypes, EveryRegistrationIsCompleteAndOnlyConcreteElementsCanBeAuthored) {
  // The capture starts before registration, because that is when the messages checked below are
  // logged.
  LogCapture log;
  TypeRegistry registry;
  RegisterEngineTypes(registry);
  // The streamed message is evaluated just when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;  // taken names, missing bases
  ContentErrors errors;
  // Runs after all engine types are added, so that a type may refer to one that was registered
  // later.
  registry.Check(errors);
  EXPECT_TRUE(errors.Empty()) << errors.ToString();

  // The bases still have to be registered, since authored events may name them: the Fire button
  // below is reached as "Selectable". What they must lack is the function that creates a
  // component.
  for (const char* base : {"Graphic", "Selectable"}) {
    ASSERT_NE(registry.Find(base), nullptr) << base;
    EXPECT_FALSE(registry.Find(base)->createComponent) << base << " is only a base";
  }
}

// One template with every kind of presentation component, its assets shared with code that loads
// them, and a button whose authored click reaches particles, sound, animation and other UI.
TEST_F(PresentationContentTest, TemplateAuthorsThePresentationAndAButtonClickCallsItsOperations) {
  // The controller has parameters but no states. Pace gets a default of 1.5 that the template does
  // not repeat, so reading 1.5 later shows that the value came from the asset.
  content.Write("assets/animators/soldier.json", R"({"type": "AnimatorController", "name": "Soldier",
    "parameters": [{"name": "Fire", "parameterType": "Trigger"},
                   {"name": "Pace", "parameterType": "Float", "defaultFloat": 1.5}]})");
  content.Write("assets/sounds/shot.json", R"({"type": "AudioClip", "name": "shot", "length": 0.5})");
  // -6.0206 dB halves the gain.
  content.Write("assets/mixers/main.json", R"({"type": "AudioMixerDescription", "name": "Main",
    "groups": [{"name": "Master", "volumeParameter": "MasterVolume"},
               {"name": "Sfx", "parent": "Master", "volumeParameter": "SfxVolume"}],
    "parameters": [{"name": "MasterVolume", "defaultValue": 0}, {"name": "SfxVolume", "defaultValue": -20}],
    "snapshots": [{"name": "Play", "values": [{"parameter": "SfxVolume", "value": -6.0206}]}]})");
  // Event targets use the ids, while the test finds objects by their names. The button calls
  // objects listed before it (sparks, speaker, soldier), after it (label, ammo) and its own
  // object, so targets have to resolve whatever their place in the file. Particles and sound have
  // _playOnAwake off, so that playing can come just from the click.
  content.Write("templates/stage.json", R"({"id": "stage", "name": "Stage", "children": [
    {"id": "camera", "name": "Camera", "tag": "MainCamera", "position": [0, 1, -10], "components": [
      {"type": "Camera", "_fieldOfView": 50, "_nearClipPlane": 0.5, "_farClipPlane": 200},
      {"type": "AudioListener"}]},
    {"id": "crate", "name": "Crate", "components": [
      {"type": "Renderer", "_mesh": "Sphere", "_material": "rust", "_color": "#FF0000"}]},
    {"id": "sparks", "name": "Sparks", "components": [
      {"type": "ParticleSystem", "_playOnAwake": false, "_looping": false, "_duration": 1, "_rateOverTime": 0,
       "_startLifetime": {"min": 0.5, "max": 1}, "_startSpeed": {"min": 2, "max": 4}, "_startSize": {"min": 0.1, "max": 0.2},
       "_startColor": [1, 0.5, 0], "_gravityModifier": 1, "_bursts": [{"time": 0, "count": 12}],
       "_shape": "Sphere", "_shapeAngle": 10, "_shapeRadius": 0.25, "_simulationSpace": "World", "_maxParticles": 50}]},
    {"id": "soldier", "name": "Soldier", "components": [
      {"type": "Animator", "_controller": "assets/animators/soldier.json", "_speed": 2, "_applyRootMotion": true,
       "_rootVelocity": [0, 0, 1.5], "_rootAngularVelocity": [0, 90, 0]}]},
    {"id": "speaker", "name": "Speaker", "components": [
      {"type": "AudioSource", "_clip": "assets/sounds/shot.json", "_playOnAwake": false, "_volume": 0.8, "_pitch": 1.25,
       "_loop": true, "_spatialBlend": 0, "_minDistance": 2, "_maxDistance": 40,
       "_outputGroup": {"mixer": "assets/mixers/main.json", "group": "Sfx"}}]},
    {"id": "hud", "name": "Hud", "components": [
      {"type": "Canvas", "_sortingOrder": 3, "_referenceResolution": [540, 960], "_matchWidthOrHeight": 0}],
     "children": [
      {"id": "fire", "name": "Fire", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_pivot": [0.5, 0.5],
         "_anchoredPosition": [100, 150], "_sizeDelta": [80, 40]},
        {"type": "Image", "_color": "#202020"},
        {"type": "Button", "_onClick": [
          {"target": "sparks", "component": "ParticleSystem", "operation": "Play"},
          {"target": "speaker", "component": "AudioSource", "operation": "Play"},
          {"target": "soldier", "component": "Animator", "operation": "SetTrigger", "argument": "Fire"},
          {"target": "label", "component": "Text", "operation": "SetText", "argument": "Firing"},
          {"target": "ammo", "component": "Image", "operation": "SetFillAmount", "argument": 0.25},
          {"target": "fire", "component": "Selectable", "operation": "SetInteractable", "argument": false}]}]},
      {"id": "label", "name": "Label", "components": [
        {"type": "RectTransform", "_anchorMin": [0, 1], "_anchorMax": [1, 1], "_sizeDelta": [0, 60]},
        {"type": "Text", "_text": "Ready", "_fontSize": 32, "_alignment": "MiddleCenter", "_raycastTarget": false}]},
      {"id": "ammo", "name": "Ammo", "components": [
        {"type": "RectTransform"},
        {"type": "Image", "_sprite": "bar", "_type": "Filled", "_fillMethod": "Horizontal", "_fillOrigin": 1,
         "_fillClockwise": false, "_raycastTarget": false}]}]}
  ]})");
  auto recording = std::make_unique<testing::RecordingOutput>();
  // The reference is taken before the pointer is moved away, as the test reads the recorded voices
  // after the audio system has taken over the output.
  testing::RecordingOutput& output = *recording;
  AudioSystem::Of(content.world.world()).SetOutput(std::move(recording));

  GameObject& stage = Instantiate("templates/stage.json");

  const Camera* camera = Child(stage, "Camera").GetComponent<Camera>();
  // The lookup goes by the MainCamera tag in the template, not by the object's name.
  ASSERT_EQ(Camera::Main(content.world.world()), camera);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 50.0f);
  EXPECT_FLOAT_EQ(camera->NearClipPlane(), 0.5f);
  EXPECT_FLOAT_EQ(camera->FarClipPlane(), 200.0f);
  EXPECT_NE(Child(stage, "Camera").GetComponent<AudioListener>(), nullptr);

  const Renderer& crate = *Child(stage, "Crate").GetComponent<Renderer>();
  EXPECT_EQ(crate.Mesh(), PrimitiveMesh::Sphere);
  EXPECT_EQ(crate.Material(), "rust");
  EXPECT_EQ(crate.BaseColor(), Colors::Red);

  ParticleSystem& sparks = *Child(stage, "Sparks").GetComponent<ParticleSystem>();
  EXPECT_FALSE(sparks.IsPlaying());
  EXPECT_EQ(sparks.StartLifetime(), (MinMax<float>{0.5f, 1.0f}));
  // The template gives three numbers for this color; the missing alpha becomes 1.
  EXPECT_EQ(sparks.StartColor(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
  ASSERT_EQ(sparks.Bursts().size(), 1u);
  EXPECT_EQ(sparks.Bursts()[0].count, 12);
  EXPECT_EQ(sparks.Shape(), ParticleShape::Sphere);
  EXPECT_EQ(sparks.SimulationSpace(), ParticleSpace::World);
  EXPECT_EQ(sparks.MaxParticles(), 50);

  Animator& soldier = *Child(stage, "Soldier").GetComponent<Animator>();
  // Loading the same path from code has to give the very asset the component holds, not a second
  // copy.
  EXPECT_EQ(soldier.Controller(), content.assets->Load<AnimatorController>("assets/animators/soldier.json"));
  EXPECT_FLOAT_EQ(soldier.GetFloat("Pace"), 1.5f) << "parameters take the asset's defaults";
  EXPECT_FLOAT_EQ(soldier.Speed(), 2.0f);
  EXPECT_TRUE(soldier.ApplyRootMotion());
  EXPECT_EQ(soldier.RootVelocity(), Vector3(0.0f, 0.0f, 1.5f));

  AudioSource& speaker = *Child(stage, "Speaker").GetComponent<AudioSource>();
  EXPECT_EQ(speaker.Clip(), content.assets->Load<AudioClip>("assets/sounds/shot.json"));
  EXPECT_FALSE(speaker.IsPlaying());
  EXPECT_FLOAT_EQ(speaker.Pitch(), 1.25f);
  EXPECT_TRUE(speaker.Loop());
  EXPECT_FLOAT_EQ(speaker.MaxDistance(), 40.0f);
  EXPECT_EQ(speaker.OutputGroup().group, "Sfx");

  const Canvas& hud = *Child(stage, "Hud").GetComponent<Canvas>();
  EXPECT_EQ(hud.SortingOrder(), 3);
  EXPECT_FLOAT_EQ(hud.ScaleFactor(), 2.0f) << "1080 px wide screen over a 540 unit wide reference";
  GameObject& fire = Child(stage, "Hud/Fire");
  const Rect fireRect = fire.GetComponent<RectTransform>()->ScreenRect();
  // Both anchors lie at the canvas origin and the scale is 2, so the position (100, 150) becomes
  // (200, 300) and the size 80 by 40 becomes 160 by 80. The pivot in the middle takes off half the
  // size: 200 - 80 = 120 and 300 - 40 = 260.
  EXPECT_EQ(fireRect, (Rect{120.0f, 260.0f, 160.0f, 80.0f}));
  const Text& label = *Child(stage, "Hud/Label").GetComponent<Text>();
  EXPECT_EQ(label.Value(), "Ready");
  EXPECT_EQ(label.FontSize(), 32);
  EXPECT_EQ(label.Alignment(), TextAnchor::MiddleCenter);
  const Image& ammo = *Child(stage, "Hud/Ammo").GetComponent<Image>();
  EXPECT_EQ(ammo.Type(), ImageType::Filled);
  EXPECT_EQ(ammo.Method(), FillMethod::Horizontal);
  EXPECT_EQ(ammo.FillOrigin(), 1);
  // The template leaves _fillAmount out, so this is the class default; the click then has a
  // visible change to make, down to 0.25.
  EXPECT_FLOAT_EQ(ammo.FillAmount(), 1.0f);

  Button& button = *fire.GetComponent<Button>();
  int codeClicks = 0;
  // Added next to the authored calls, to show that neither kind of listener replaces the other.
  button.OnClick.Add([&codeClicks] { ++codeClicks; });
  Tap(fire);

  EXPECT_EQ(codeClicks, 1) << "game code still hears the click";
  EXPECT_TRUE(sparks.IsPlaying());
  EXPECT_TRUE(speaker.IsPlaying());
  // The authored argument "Fire" arrives as the trigger's name. With no states in the controller,
  // no transition can use the trigger up before this line.
  EXPECT_TRUE(soldier.ConsumeTrigger("Fire"));
  EXPECT_EQ(label.Value(), "Firing");
  EXPECT_FLOAT_EQ(ammo.FillAmount(), 0.25f);
  // The event names the base "Selectable", yet the call reaches the Button. It is the last call in
  // the list, so switching the button off does not get in the way of the others.
  EXPECT_FALSE(button.Interactable());

  // The click has only started the effects; another step lets the particles and the audio output
  // catch up.
  content.world.Step();
  // The rate is 0, so the burst of 12 at time 0 is the one source of particles. It stays below the
  // maximum of 50, and lifetimes of at least 0.5 seconds outlast the step.
  EXPECT_EQ(sparks.ParticleCount(), 12u);
  ASSERT_EQ(output.voices.size(), 1u);
  const auto& voice = output.voices.begin()->second;
  EXPECT_EQ(voice.clip, "shot");
  // The snapshot's -6.0206 dB is a factor of 0.5 and Master at 0 dB is a factor of 1, so 0.8
  // becomes 0.4. The Sfx default of -20 dB would be a factor of 0.1 and give 0.08, so the check
  // tells the two apart.
  EXPECT_NEAR(voice.state.gain, 0.8f * 0.5f, 1e-4f) << "volume times the Sfx group's snapshot volume";

  // Not interactable any more, so a second tap calls nothing.
  Tap(fire);
  EXPECT_EQ(codeClicks, 1);
}

TEST_F(PresentationContentTest, EndOfEditAndValueChangesCallTheirAuthoredOperations) {
  // The three controls all act on the status text, but each changes something different: its
  // string, its font size or its active state. Each check below therefore points to one event. The
  // slider's call names no component, so it goes to the object itself.
  content.Write("templates/form.json", R"({"name": "Form", "components": [{"type": "Canvas"}], "children": [
    {"id": "name", "name": "Name", "components": [
      {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_anchoredPosition": [200, 200], "_sizeDelta": [300, 60]},
      {"type": "Image"},
      {"type": "InputField", "_text": "Ann", "_characterLimit": 8, "_onEndEdit": [
        {"target": "status", "component": "Text", "operation": "SetText", "argument": "name entered"}]}]},
    {"id": "sound", "name": "Sound", "components": [
      {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_anchoredPosition": [200, 400], "_sizeDelta": [60, 60]},
      {"type": "Image"},
      {"type": "Toggle", "_isOn": false, "_onValueChanged": [
        {"target": "status", "component": "Text", "operation": "SetFontSize", "argument": 20}]}]},
    {"id": "volume", "name": "Volume", "components": [
      {"type": "RectTransform", "_anchorMin": [0, 0], "_anchorMax": [0, 0], "_anchoredPosition": [500, 600], "_sizeDelta": [400, 40]},
      {"type": "Image"},
      {"type": "Slider", "_minValue": 0, "_maxValue": 10, "_wholeNumbers": true, "_value": 2, "_direction": "LeftToRight",
       "_onValueChanged": [{"target": "status", "operation": "SetActive", "argument": false}]}]},
    {"id": "status", "name": "Status", "components": [{"type": "RectTransform"}, {"type": "Text", "_raycastTarget": false}]}
  ]})");
  GameObject& form = Instantiate("templates/form.json");
  InputField& name = *Child(form, "Name").GetComponent<InputField>();
  const Toggle& sound = *Child(form, "Sound").GetComponent<Toggle>();
  const Slider& volume = *Child(form, "Volume").GetComponent<Slider>();
  // Kept as an object as well as a Text, because the slider's call changes the object's active
  // state.
  GameObject& statusObject = Child(form, "Status");
  const Text& status = *statusObject.GetComponent<Text>();
  EXPECT_EQ(name.Value(), "Ann");
  EXPECT_FLOAT_EQ(volume.Value(), 2.0f);

  Tap(Child(form, "Name"));
  // Fatal, because the end of the edit checked further down needs an edit that has begun.
  ASSERT_TRUE(name.IsFocused());
  name.SetText("Annabel");
  EXPECT_EQ(status.Value(), "") << "no end of edit while typing";

  // Tapping the toggle ends the edit (its calls run) and flips the toggle (its calls run).
  Tap(Child(form, "Sound"));
  EXPECT_FALSE(name.IsFocused());
  EXPECT_EQ(status.Value(), "name entered");
  EXPECT_TRUE(sound.IsOn());
  EXPECT_EQ(status.FontSize(), 20);

  // A press at 3/4 along the slider sets it to 7.5, rounded to 8.
  const Rect track = Child(form, "Volume").GetComponent<RectTransform>()->ScreenRect();
  Input& input = Input::Of(content.world.world());
  input.SetMousePosition({track.x + track.width * 0.75f, track.Center().y});
  // The button is not released again: the slider has to take its value on the press.
  input.SetMouseButton(0, true);
  content.world.Step();
  EXPECT_FLOAT_EQ(volume.Value(), 8.0f);
  // The call passes its authored argument, false, and not the slider's new value of 8.
  EXPECT_FALSE(statusObject.ActiveSelf());
}

// Content writes fields without their setters; whatever the setters would have refused or
// limited is put right when the component wakes.
struct LimitCase {
  // Also becomes the test's name once other characters are replaced by underscores, so names must
  // still differ after that.
  const char* name;
  const char* component;  // the JSON of one component
  // Gets the root object of the template, which carries the component.
  std::function<void(GameObject&)> check;
  const char* logged;  // a fragment of the error the wake reports, or null
};

// The two rows that fall back to a default expect an error in the log; the other rows are
// corrected silently. Some rows test two rules at once: the slider's 12.6 must be both whole and
// at most 10, so it ends at 10, not 13.
const LimitCase LimitCases[] = {
    {"camera field of view of zero falls back to the default", R"({"type": "Camera", "_fieldOfView": 0})",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Camera>()->FieldOfView(), Camera::DefaultFieldOfView); },
     "Camera on 'Probe': field of view 0 must be above 0 degrees"},
    {"camera field of view is capped", R"({"type": "Camera", "_fieldOfView": 200})",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Camera>()->FieldOfView(), 179.0f); }, nullptr},
    {"canvas reference resolution without width falls back to the default",
     R"({"type": "Canvas", "_referenceResolution": [0, 960], "_matchWidthOrHeight": 3})",
     [](GameObject& o) {
       // The height of 960 was usable, but the resolution is replaced as a whole and not just in
       // its width.
       EXPECT_EQ(o.GetComponent<Canvas>()->ReferenceResolution(), Canvas::DefaultReferenceResolution);
       // A second fault in the same component is still put right: 3 is cut to the upper end of 0
       // to 1.
       EXPECT_FLOAT_EQ(o.GetComponent<Canvas>()->MatchWidthOrHeight(), 1.0f);
     },
     "Canvas on 'Probe': a reference resolution needs a positive width and height"},
    {"image fill amount is kept within 0 to 1", R"({"type": "Image", "_fillAmount": 1.5})",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Image>()->FillAmount(), 1.0f); }, nullptr},
    {"text font size is at least 1", R"({"type": "Text", "_fontSize": -4})",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<Text>()->FontSize(), 1); }, nullptr},
    {"slider value is kept in range and rounded",
     R"({"type": "Slider", "_minValue": 0, "_maxValue": 10, "_wholeNumbers": true, "_value": 12.6})",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Slider>()->Value(), 10.0f); }, nullptr},
    {"input field text is cut to the limit", R"({"type": "InputField", "_characterLimit": 3, "_text": "abcdef"})",
     [](GameObject& o) { EXPECT_EQ(o.GetComponent<InputField>()->Value(), "abc"); }, nullptr},
    {"input field negative limit means none", R"({"type": "InputField", "_characterLimit": -2, "_text": "abcdef"})",
     [](GameObject& o) {
       // A limit of 0 stands for no limit, so -2 becomes 0 and all six characters stay.
       EXPECT_EQ(o.GetComponent<InputField>()->CharacterLimit(), 0);
       EXPECT_EQ(o.GetComponent<InputField>()->Value(), "abcdef");
     },
     nullptr},
    {"audio source levels are kept in range",
     R"({"type": "AudioSource", "_volume": 2, "_pitch": -1, "_spatialBlend": -0.5, "_minDistance": -3, "_maxDistance": -1})",
     [](GameObject& o) {
       // One component breaks five limits, so a correction that stopped after the first would be
       // noticed. Just the volume is too high, and comes down from 2 to 1; the others are negative
       // and rise to 0.
       const AudioSource& source = *o.GetComponent<AudioSource>();
       EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
       EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
       EXPECT_FLOAT_EQ(source.SpatialBlend(), 0.0f);
       EXPECT_FLOAT_EQ(source.MinDistance(), 0.0f);
       // Both distances end at 0, so the maximum is not below the minimum.
       EXPECT_FLOAT_EQ(source.MaxDistance(), 0.0f);
     },
     nullptr},
    {"particle system counts and times are not negative",
     R"({"type": "ParticleSystem", "_duration": -1, "_rateOverTime": -3, "_maxParticles": -10})",
     [](GameObject& o) {
       const ParticleSystem& system = *o.GetComponent<ParticleSystem>();
       EXPECT_FLOAT_EQ(system.Duration(), 0.0f);
       EXPECT_FLOAT_EQ(system.RateOverTime(), 0.0f);
       EXPECT_EQ(system.MaxParticles(), 0);
     },
     nullptr},
    {"animator speed is not negative", R"({"type": "Animator", "_speed": -2})",
     [](GameObject& o) { EXPECT_FLOAT_EQ(o.GetComponent<Animator>()->Speed(), 0.0f); }, nullptr},
};

// The test framework finds this function through the namespace of LimitCase and prints the name
// for a failing case; without it the output would be the raw bytes of the struct.
void PrintTo(const LimitCase& test, std::ostream* out) { *out << test.name; }

// Joins the fixture's helpers with a LimitCase parameter; each case runs as a separate test with
// its own content folder and world.
class AuthoredLimits : public PresentationContentTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AuthoredLimits, AreAppliedWhenTheComponentWakes) {
  const LimitCase& test = GetParam();
  // The case's JSON is pasted in unchanged as the one component. The object has to be called
  // Probe, because the expected log messages quote that name.
  content.Write("templates/probe.json",
                std::string(R"({"name": "Probe", "components": [)") + test.component + "]}");
  // Made just before the template is instantiated, since the component wakes, and reports, inside
  // that call.
  LogCapture log;
  GameObject& probe = Instantiate("templates/probe.json");
  test.check(probe);
  // A case without an expected message also demands silence, so a correction that starts to log an
  // error fails here.
  if (test.logged) {
    EXPECT_TRUE(log.Contains(test.logged)) << "expected the log to hold: " << test.logged;
  } else {
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().message;
  }
}

INSTANTIATE_TEST_SUITE_P(PresentationComponents, AuthoredLimits, ::testing::ValuesIn(LimitCases),
                         [](const ::testing::TestParamInfo<LimitCase>& param) {
                           // Test names may hold just letters, digits and underscores, so "text
                           // font size is at least 1" becomes "text_font_size_is_at_least_1".
                           std::string name = param.param.name;
                           for (char& c : name) {
                             // The cast matters because isalnum is undefined for negative values,
                             // which a plain char can have.
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace engine
