#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ContentErrors;

// How the game reaches its content server. Without a server URL all content is local.
//
// The header values are sent with every request and never written to the log. The content
// folder's delivery.json may set any field but the server, which is a deployment choice
// (--content-server).
struct DeliverySettings {
  static constexpr const char* FileName = "delivery.json";

  std::string contentServer;  // "http://host:port/path"; empty: everything is local
  std::string userAgent = "DefaultBrowser";
  std::string cookie = "FnesiVmxbop";
  float connectTimeoutSeconds = 10.0f;
  float stallTimeoutSeconds = 15.0f;  // a transfer that moves no byte for this long has failed
  int attempts = 4;                   // per file, the first included
  float retryDelaySeconds = 0.5f;     // before the second attempt; doubled for each further one
  // Scene keys that ship inside the game; the bundler packs every other scene of the build list.
  std::vector<std::string> shippedScenes;

  // Reads the fields the file names; a missing file leaves the defaults. False, with the
  // problems in `errors`, when the file is there but wrong.
  static bool Load(const std::filesystem::path& file, DeliverySettings& settings, ContentErrors& errors);
};

}  // namespace engine
