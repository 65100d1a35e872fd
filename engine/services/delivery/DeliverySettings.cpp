#include "engine/services/delivery/DeliverySettings.h"

#include <algorithm>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"

namespace engine {

namespace {

class SettingsReader {
 public:
  SettingsReader(const JsonValue& root, std::string label, ContentErrors& errors)
      : _root(root), _label(std::move(label)), _errors(errors) {}

  void Text(std::string_view name, std::string& value) {
    if (const JsonValue* field = _root.Find(name)) {
      // The value is not echoed: these fields hold what is never to be logged.
      if (!field->IsString() || field->AsString().empty()) return Fail(name, "needs non-empty text");
      value = std::string(field->AsString());
    }
  }
  void Names(std::string_view name, std::vector<std::string>& value) {
    if (const JsonValue* field = _root.Find(name)) {
      if (!field->IsArray()) return Fail(name, "needs a list of scene keys");
      value.clear();
      for (const JsonValue& element : field->Elements()) {
        if (!element.IsString()) return Fail(name, "a scene key is text, got " + JsonFile::Describe(element));
        value.emplace_back(element.AsString());
      }
    }
  }
  void Seconds(std::string_view name, float& value) {
    if (const JsonValue* field = _root.Find(name)) {
      if (!field->IsNumber() || field->AsDouble() <= 0.0 || field->AsDouble() > 3600.0) {
        return Fail(name, "needs seconds above 0 and at most 3600, got " + JsonFile::Describe(*field));
      }
      value = field->AsFloat();
    }
  }
  void Count(std::string_view name, int& value) {
    if (const JsonValue* field = _root.Find(name)) {
      if (!field->IsInteger() || field->AsInteger() < 1 || field->AsInteger() > 100) {
        return Fail(name, "needs a whole number from 1 to 100, got " + JsonFile::Describe(*field));
      }
      value = static_cast<int>(field->AsInteger());
    }
  }

 private:
  void Fail(std::string_view name, std::string message) { _errors.Add(_label, std::string(name), std::move(message)); }

  const JsonValue& _root;
  std::string _label;
  ContentErrors& _errors;
};

}  // namespace

bool DeliverySettings::Load(const std::filesystem::path& file, DeliverySettings& settings, ContentErrors& errors) {
  std::string problem;
  if (JsonFile::Probe(file, problem) == JsonFile::Presence::Missing) return true;
  const std::size_t errorsBefore = errors.Count();
  JsonDocument document;
  if (!JsonFile::Read(file, file.string(), document, errors)) return false;
  const JsonValue& root = document.Root();
  if (!root.IsObject()) {
    errors.Add(file.string(), "", "delivery settings are an object of fields");
    return false;
  }
  for (const JsonValue::Member& member : root.Members()) {
    static constexpr std::string_view Known[] = {"userAgent", "cookie", "connectTimeoutSeconds",
                                                 "stallTimeoutSeconds", "attempts", "retryDelaySeconds",
                                                 "shippedScenes"};
    if (std::find(std::begin(Known), std::end(Known), member.key) == std::end(Known)) {
      errors.Add(file.string(), std::string(member.key), "unknown field");
    }
  }
  SettingsReader reader(root, file.string(), errors);
  reader.Text("userAgent", settings.userAgent);
  reader.Text("cookie", settings.cookie);
  reader.Seconds("connectTimeoutSeconds", settings.connectTimeoutSeconds);
  reader.Seconds("stallTimeoutSeconds", settings.stallTimeoutSeconds);
  reader.Count("attempts", settings.attempts);
  reader.Seconds("retryDelaySeconds", settings.retryDelaySeconds);
  reader.Names("shippedScenes", settings.shippedScenes);
  return errors.Count() == errorsBefore;
}

}  // namespace engine
