/*
 * Builds a world that can play a content folder and opens scenes in it. The constructor loads the
 * settings, adds unlisted scene files to the build list and creates the systems; StartScene and
 * FindScene then pick entries from that list. OpenScene brings up the delivery services, downloads
 * the scene if it is remote, steps the world until the load is done and hands over the chosen
 * weapon. ReloadScene does the same for an edited scene and keeps the camera's pose. Each loaded
 * scene also replaces the navigation mesh through OnSceneLoaded.
 */
#include "app/common/WorldBootstrap.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "app/common/AdPanel.h"
#include "app/common/ContentTypes.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "engine/ui/EventSystem.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/SceneLoader.h"
#include "game/player/PlayerWeaponChanger.h"
#include "game/delivery/SceneReference.h"
#include "game/flow/GameContent.h"

namespace app {

using namespace engine;

namespace {

constexpr std::string_view ContentCacheFolder = "content-cache";
constexpr std::string_view DeliveryServicesTemplate = "templates/delivery_services.json";

// Whether a build-list entry names the scene file at `contentPath` (normal form, '/' separated).
bool NamesFile(const SceneBuildEntry& scene, std::string_view contentPath) {
  // Normalising makes "scenes/./a.json" match "scenes/a.json".
  return std::filesystem::path(scene.path).lexically_normal().generic_string() == contentPath;
}

}  // namespace

WorldBootstrap::WorldBootstrap(const Options& options) : _weapon(options.weapon), _contentDir(options.contentDir) {
  // The data folder is set before anything else, since the navigation and delivery systems below
  // are given paths inside it.
  if (options.dataDir) DataFolder::SetPath(*options.dataDir);
  if (options.seed) {
    _seed = *options.seed;
    Random::InitState(_seed);
  } else {
    // The seed drawn from the clock is kept in _seed, just as a given one is.
    _seed = Random::InitFromClock();
  }

  GameContent::SetFolder(_contentDir);

  ContentErrors errors;
  // A failed load does not stop the construction: the errors are logged, _ready stays false and
  // the systems are still created.
  _ready = ProjectSettingsLoader::Load(_contentDir / "project.json", _settings, errors);
  errors.Log();
  // This grows _settings.scenes and can move its entries, so it runs before the scene manager is
  // made and before any pointer to an entry is handed out.
  AddSceneFilesOutsideBuildList();
  LayerMask::SetLayerSettings(_settings.layers);
  RegisterContentTypes(_registry);
  _assets = std::make_unique<AssetDatabase>(_registry, _contentDir, _settings.layers);

  // Systems run in the order they are added: the pointer is fed before the frame, physics steps
  // first, presentation state catches up after the logic, and scene switches happen last.
  Input::Of(_world);
  Screen::Of(_world);
  Application::Of(_world);
  _world.AddSystem<PhysicsWorld>(_settings.layers, _settings.physics);
  _world.AddSystem<NavigationSystem>(DataFolder::Path() / "navmesh");
  _world.AddSystem<AnimationSystem>();
  RenderSystem::Of(_world);
  AudioSystem::Of(_world);
  EventSystem::Of(_world);
  _scenes = &_world.AddSystem<SceneManager>(_world, *_assets, _settings);
  // The handler captures this, so the object must stay at its address for as long as scenes can
  // load.
  _scenes->SceneLoaded.Add([this](const SceneBuildEntry& scene) { OnSceneLoaded(scene); });
  app::AdPanel::Of(_world);

  DeliverySettings delivery;
  ContentErrors deliveryErrors;
  if (!DeliverySettings::Load(_contentDir / DeliverySettings::FileName, delivery, deliveryErrors)) _ready = false;
  deliveryErrors.Log();
  // Set after Load, so the server from the options replaces whatever the settings file left there.
  delivery.contentServer = options.contentServer;
  _delivery = &_world.AddSystem<ContentDelivery>(std::move(delivery), DataFolder::Path() / ContentCacheFolder, *_assets,
                                                 *_scenes);
}

WorldBootstrap::~WorldBootstrap() = default;

void WorldBootstrap::AddSceneFilesOutsideBuildList() {
  std::error_code error;
  std::vector<std::string> files;
  const std::filesystem::path folder = _contentDir / "scenes";
  // With the error code overloads a missing scenes folder throws nothing: the loop does not run
  // and the build list stays as it is.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    // An entry that cannot be inspected (a link loop, say) is left out here; the content check
    // names it.
    std::error_code entryError;
    if (it->is_regular_file(entryError) && it->path().extension() == ".json") {
      files.push_back(it->path().lexically_relative(_contentDir).generic_string());
    }
  }
  // Directory order is unspecified. Sorting gives the same files the same build indexes on each
  // run, and decides which of two files with one name gets the short key.
  std::sort(files.begin(), files.end());

  // The loader keeps build indexes within 0 to MaxBuildIndex, so numbering after them cannot overflow.
  int next = 0;
  // With listed indexes 0, 1 and 5, the first added scene gets 6; with an empty list it gets 0.
  for (const SceneBuildEntry& scene : _settings.scenes) next = std::max(next, scene.buildIndex + 1);
  for (const std::string& file : files) {
    const bool listed = std::any_of(_settings.scenes.begin(), _settings.scenes.end(),
                                    [&](const SceneBuildEntry& scene) { return NamesFile(scene, file); });
    if (listed) continue;
    const std::string name = std::filesystem::path(file).stem().string();
    // A file whose name is already taken is keyed by its path: if "desert" exists,
    // scenes/old/desert.json gets the key "scenes/old/desert.json". Scenes added earlier in this
    // loop count as well.
    const std::string key = _settings.FindScene(name) ? file : name;
    _settings.scenes.push_back({next++, key, name, file});
  }
}

const SceneBuildEntry* WorldBootstrap::StartScene() const {
  std::error_code error;
  const auto authored = [&](const SceneBuildEntry* scene) {
    return scene && std::filesystem::is_regular_file(_contentDir / scene->path, error);
  };
  // A scene keyed "boot" wins whatever its index, provided that its file exists.
  if (const SceneBuildEntry* boot = _settings.FindScene("boot"); authored(boot)) return boot;
  const SceneBuildEntry* first = nullptr;
  for (const SceneBuildEntry& scene : _settings.scenes) {
    // Entries without a file are passed over: with indexes 3, 5 and 4, and no file for 3, the
    // result is 4. If no entry has a file, the result is null.
    if (authored(&scene) && (!first || scene.buildIndex < first->buildIndex)) first = &scene;
  }
  return first;
}

std::string WorldBootstrap::ContentPath(std::string_view path) const {
  std::error_code error;
  const std::filesystem::path given(path);
  // A relative path is tried against the content folder first, and against the working directory
  // after that.
  if (given.is_relative() && std::filesystem::is_regular_file(_contentDir / given, error)) {
    return given.lexically_normal().generic_string();
  }
  if (!std::filesystem::is_regular_file(given, error)) return {};
  // Both sides are made canonical, so links and ".." steps cannot make one folder look like two.
  const std::filesystem::path root = std::filesystem::weakly_canonical(_contentDir, error);
  const std::filesystem::path file = std::filesystem::weakly_canonical(given, error);
  const std::filesystem::path relative = file.lexically_relative(root);
  // A leading ".." means the file lies outside the content folder: with content in /c, the file
  // /d/a.json becomes ../d/a.json and is refused.
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative.generic_string();
}

const SceneBuildEntry* WorldBootstrap::FindScene(std::string_view keyOrPath) const {
  // Keys go first, so a key that also reads as a path means the scene with that key. The result
  // points into _settings.scenes.
  if (const SceneBuildEntry* scene = _settings.FindScene(keyOrPath)) return scene;
  // A content path or a path on disk, else a file's name under scenes/ ("desert_1.json").
  std::string path = ContentPath(keyOrPath);
  if (path.empty()) path = ContentPath("scenes/" + std::string(keyOrPath));
  for (const SceneBuildEntry& scene : _settings.scenes) {
    if (!path.empty() && NamesFile(scene, path)) return &scene;
  }
  Log::Error("Scene \"", keyOrPath, "\": neither a key of the build list in ", (_contentDir / "project.json").string(),
             " nor a scene file under ", _contentDir.string());
  return nullptr;
}

void WorldBootstrap::EnsureDeliveryServices(float deltaTime) {
  std::error_code error;
  // An existing SceneLoader means the services are already up, so opening another scene does not
  // create them twice. Content without the template goes on without them.
  if (SceneLoader::Instance() || !std::filesystem::is_regular_file(_contentDir / DeliveryServicesTemplate, error)) return;
  const TemplateRef services = _assets->LoadTemplate(DeliveryServicesTemplate);
  if (!services) return;
  services.Instantiate(_world);
  // Their Start runs in the next frame: the request override is in place before any request.
  _world.Step(deltaTime);
}

bool WorldBootstrap::DownloadIfRemote(const SceneBuildEntry& scene, float deltaTime) {
  DownloadManager* downloads = DownloadManager::Instance();
  const std::vector<std::string>& shipped = _delivery->Settings().shippedScenes;
  const bool ships = std::find(shipped.begin(), shipped.end(), scene.key) != shipped.end();
  // With no server, no download manager or a scene that ships with the program there is nothing to
  // fetch, which counts as success.
  if (!_delivery->HasContentServer() || !downloads || ships) return true;
  const ContentOperationPtr download =
      downloads->DownloadAssetDependencies(SceneReference(scene.key), std::string(DownloadManager::DefaultDescription));
  // Frames go on while the network works, as they would behind a download screen.
  while (!download->IsDone()) {
    // The wait has no time limit of its own; it ends when the operation reports that it is done,
    // whether it succeeded or not.
    _world.Step(deltaTime);
    _delivery->WaitForNetwork(std::chrono::milliseconds(2));
  }
  if (download->Status() == OperationStatus::Succeeded) return true;
  Log::Error("Scene \"", scene.key, "\" cannot be opened: its content did not download (", download->Error(), ")");
  return false;
}

bool WorldBootstrap::OpenScene(const SceneBuildEntry& scene, float deltaTime) {
  // This must come before the download step, which takes a missing DownloadManager to mean that
  // there is nothing to fetch.
  EnsureDeliveryServices(deltaTime);
  if (!DownloadIfRemote(scene, deltaTime)) return false;
  SceneLoader* loader = SceneLoader::Instance();
  const ContentOperationPtr load =
      loader ? loader->LoadScene(SceneReference(scene.key)) : _delivery->LoadSceneAsync(scene.key);
  // The load needs frames to make progress. It gets at most eight, and one that has not succeeded
  // by then counts as failed.
  for (int frame = 0; frame < 8 && !load->IsDone(); ++frame) _world.Step(deltaTime);
  // The active scene is compared by address, so a caller must pass the list's own entry; a copy
  // would fail here even after its scene had opened.
  if (load->Status() != OperationStatus::Succeeded || _scenes->ActiveScene() != &scene) return false;
  HandOverWeapon(scene);
  return true;
}

bool WorldBootstrap::ReloadScene(const SceneBuildEntry& scene, float deltaTime, ContentErrors& errors) {
  _assets->Refresh();
  // Checked before the open scene is touched, so a broken edit leaves it as it was.
  const std::size_t errorsBefore = errors.Count();
  if (!_assets->PrepareScene(scene.path, errors)) {
    // The count shows whether PrepareScene explained its failure. If it did not, a general error
    // is added, so a false result comes with at least one.
    if (errors.Count() == errorsBefore) errors.Add(scene.path, "", "the scene did not load");
    return false;
  }
  const Camera* before = Camera::Main(_world);
  const bool hadCamera = before != nullptr;
  // The pose is copied out now because opening the scene may destroy the camera that `before`
  // points to.
  const Vector3 position = before ? before->transform().Position() : Vector3(0.0f);
  const Quaternion rotation = before ? before->transform().Rotation() : QuaternionIdentity;
  if (!OpenScene(scene, deltaTime)) {
    errors.Add(scene.path, "", "the scene did not open (see the log)");
    return false;
  }
  Camera* after = Camera::Main(_world);
  // With no camera on one of the two sides there is no pose to carry over, and the reload still
  // counts as done.
  if (!hadCamera || !after) return true;
  // A rig steers its camera from a pose of its own, which must move with it.
  if (auto* rig = after->GetComponent<VirtualCamera>()) {
    rig->Place(position, rotation);
  } else {
    after->transform().SetPositionAndRotation(position, rotation);
  }
  return true;
}

void WorldBootstrap::HandOverWeapon(const SceneBuildEntry& scene) {
  if (!_weapon) return;
  auto* changer = _world.FindObjectOfType<PlayerWeaponChanger>(true);
  // A scene without such a player just logs a warning; OpenScene still succeeds.
  if (!changer || !changer->ChangeWeapon(*_weapon)) {
    Log::Warning("Scene '", scene.key, "' has no player carrying the ", ToString(*_weapon), " to hand over");
  }
}

void WorldBootstrap::OnSceneLoaded(const SceneBuildEntry& scene) {
  NavigationSystem& navigation = *_world.GetSystem<NavigationSystem>();
  const NavMeshSource source = CollectNavMeshSource(_world, _settings.navigation.sourceLayerMask, scene.key);
  if (source.boxes.empty() && source.triangles.empty()) {
    // Dropping the mesh matters when the new scene has nothing to walk on: the previous scene's
    // mesh would otherwise stay in use.
    navigation.SetMesh(nullptr);
  } else {
    navigation.LoadMesh(source, _settings.navigation);
  }
  // The dump follows the mesh the system now holds, so it is emptied when there is none and does
  // not show the last scene's polygons.
  if (const NavMesh* mesh = navigation.Mesh()) {
    mesh->DebugDump(_navigationDump);
  } else {
    _navigationDump.vertices.clear();
    _navigationDump.polygons.clear();
  }
}

}  // namespace app
