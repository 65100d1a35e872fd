/*
 * Loads delivery settings from a JSON file over the values already in the struct. Load checks that
 * the root is an object, then passes each field to a typed reader that leaves the value alone when
 * the field is absent. Problems gather in the caller's error list, and whether that list grew
 * during the field reads decides the result.
 */
#include "engine/services/delivery/DeliverySettings.h"

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SectionReader.h"

namespace engine {

namespace {

// The delivery fields' own kinds of value, over the strict reader of settings files.
class SettingsReader {
 public:
  explicit SettingsReader(SectionReader& reader) : _reader(reader) {}

  void Text(std::string_view name, std::string& value) {
    if (const JsonValue* field = _reader.Find(name)) {
      // The value is not echoed: these fields hold what is never to be logged.
      if (!field->IsString() || field->AsString().empty()) return _reader.Error(name, "needs non-empty text");
      value = std::string(field->AsString());
    }
  }
  void Names(std::string_view name, std::vector<std::string>& value) {
    if (const JsonValue* field = _reader.Find(name)) {
      if (!field->IsArray()) return _reader.Error(name, "needs a list of scene keys");
      // The file's list replaces the earlier one rather than adding to it. Clearing comes before
      // the elements are checked, so a bad third element leaves the first two in the list.
      value.clear();
      for (const JsonValue& element : field->Elements()) {
        if (!element.IsString()) return _reader.Error(name, "a scene key is text, got " + JsonFile::Describe(element));
        value.emplace_back(element.AsString());
      }
    }
  }
  void Seconds(std::string_view name, float& value) {
    if (const JsonValue* field = _reader.Find(name)) {
      // The type test comes first, so AsDouble is only asked of a number. 0 is refused and 3600
      // accepted; a refused value leaves the setting as it was.
      if (!field->IsNumber() || field->AsDouble() <= 0.0 || field->AsDouble() > 3600.0) {
        return _reader.Error(name, "needs seconds above 0 and at most 3600, got " + JsonFile::Describe(*field));
      }
      value = field->AsFloat();
    }
  }
  void Count(std::string_view name, int& value) {
    if (const JsonValue* field = _reader.Find(name)) {
      // The range is checked on the wide integer, before the cast, so the narrowing to int cannot
      // overflow.
      if (!field->IsInteger() || field->AsInteger() < 1 || field->AsInteger() > 100) {
        return _reader.Error(name, "needs a whole number from 1 to 100, got " + JsonFile::Describe(*field));
      }
      value = static_cast<int>(field->AsInteger());
    }
  }

 private:
  SectionReader& _reader;
};

}  // namespace

bool DeliverySettings::Load(const std::filesystem::path& file, DeliverySettings& settings, ContentErrors& errors) {
  std::string problem;
  // Only a missing file counts as success here; any other result of the probe goes on to Read,
  // whose failure fails the load.
  if (JsonFile::Probe(file, problem) == JsonFile::Presence::Missing) return true;
  // The list may already hold problems from elsewhere, so only growth counts: 3 on entry and 3 at
  // the end is a success.
  const std::size_t errorsBefore = errors.Count();
  JsonDocument document;
  if (!JsonFile::Read(file, file.string(), document, errors)) return false;
  const JsonValue& root = document.Root();
  if (!root.IsObject()) {
    errors.Add(file.string(), "", "delivery settings are an object of fields");
    return false;
  }
  SectionReader section(root, {file.string(), "", "field"}, errors,
                        {"userAgent", "cookie", "connectTimeoutSeconds", "stallTimeoutSeconds", "attempts",
                         "retryDelaySeconds", "shippedScenes"});
  SettingsReader reader(section);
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
