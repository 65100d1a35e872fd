/*
 * Turns a save record into JSON text and reads such text back into a record. Writing lists the
 * members by hand; reading parses the text and then looks up the same names through MemberReader,
 * whose nested readers extend one dotted path and share one error string. The names stand in both
 * ReadRecord and ToJson and must stay equal: one changed in ToJson alone would be skipped on
 * reading, without an error.
 */
#include "game/flow/SaveData.h"

#include <cstdint>
#include <limits>

#include "game/flow/SaveJson.h"

namespace {

using Json = SaveJson::Json;

// Reads the members of one JSON object into a record, stopping at the first member of the wrong
// type. Each reader leaves its target alone when the member is missing.
class MemberReader {
 public:
  // Keeps references to the object and the error string, so both must outlive the reader. An empty
  // path marks the top level.
  MemberReader(const Json& object, std::string path, std::string& error)
      : _object(object), _path(std::move(path)), _error(error) {}

  bool Int(const char* key, std::int32_t& target) {
    const Json* value = Find(key);
    if (!value) return Ok();
    // The JSON library stores whole numbers without a minus sign as unsigned, and
    // is_number_integer accepts those too, so the unsigned test must come first:
    // 18446744073709551615 fetched as a signed 64-bit number would become -1 and pass. 2147483647
    // is accepted; 2147483648 is refused, and so is 3.0, which is stored as floating point.
    if (value->is_number_unsigned()) {
      const auto number = value->get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        target = static_cast<std::int32_t>(number);
        return Ok();
      }
    } else if (value->is_number_integer()) {
      const auto number = value->get<std::int64_t>();
      if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
        target = static_cast<std::int32_t>(number);
        return Ok();
      }
    }
    return Fail(key, "a 32-bit whole number", *value);
  }

  template <class Enum>
  bool EnumValue(const char* key, Enum& target) {
    // Starts from the current value, so a missing member casts back to what was there. Int checks
    // only the 32-bit range; whether the number is a known enumerator is left to SaveDataRules.
    auto number = static_cast<std::int32_t>(target);
    if (!Int(key, number)) return false;
    target = static_cast<Enum>(number);
    return true;
  }

  bool Bool(const char* key, bool& target) {
    const Json* value = Find(key);
    if (!value) return Ok();
    if (!value->is_boolean()) return Fail(key, "true or false", *value);
    target = value->get<bool>();
    return Ok();
  }

  bool String(const char* key, std::string& target) {
    const Json* value = Find(key);
    if (!value) return Ok();
    if (!value->is_string()) return Fail(key, "a string", *value);
    target = value->get<std::string>();
    return Ok();
  }

  // Calls read(reader) on the member's object.
  template <class Read>
  bool Object(const char* key, Read read) {
    const Json* value = Find(key);
    if (!value) return Ok();
    if (!value->is_object()) return Fail(key, "an object", *value);
    MemberReader nested(*value, Child(key), _error);
    return read(nested);
  }

  // Replaces `target` by the member's array, each element read by read(reader, element).
  template <class Record, class Read>
  bool List(const char* key, std::vector<Record>& target, Read read) {
    const Json* value = Find(key);
    if (!value) return Ok();
    if (!value->is_array()) return Fail(key, "an array", *value);
    // Built apart from the target, so a bad element leaves the old list whole. An empty array
    // gives an empty list.
    std::vector<Record> records;
    records.reserve(value->size());
    for (std::size_t i = 0; i < value->size(); ++i) {
      const Json& element = (*value)[i];
      // For the third weapon this is "Weapons[2]", and a bad level inside it is reported as
      // "Weapons[2].UpgradeLevel".
      const std::string elementPath = Child(key) + "[" + std::to_string(i) + "]";
      if (!element.is_object()) {
        _error = elementPath + ": expected an object, found " + element.type_name();
        return false;
      }
      MemberReader nested(element, elementPath, _error);
      // A new record for each element: a member the element lacks takes nothing from the list
      // being replaced.
      Record record;
      if (!read(nested, record)) return false;
      records.push_back(std::move(record));
    }
    target = std::move(records);
    return Ok();
  }

 private:
  // A member written as null is found, not missing, so the readers refuse it as a wrong type.
  const Json* Find(const char* key) const {
    const auto found = _object.find(key);
    return found == _object.end() ? nullptr : &*found;
  }
  std::string Child(const char* key) const { return _path.empty() ? std::string(key) : _path + "." + key; }
  static bool Ok() { return true; }
  // A number is quoted by its value, since its type name would not show why one outside 32 bits
  // was refused.
  bool Fail(const char* key, const char* expected, const Json& found) {
    _error = Child(key) + ": expected " + expected + ", found " + (found.is_number() ? found.dump() : found.type_name());
    return false;
  }

  const Json& _object;
  std::string _path;
  std::string& _error;
};

// The chain stops at the first refusal, so the error names the first problem in this order.
// Members read before it have already been changed in the record, which is why LoadFromJson passes
// a copy.
bool ReadRecord(MemberReader& in, SaveData& record) {
  return in.Object("UserData",
                   [&](MemberReader& user) {
                     UserDataManager::UserData& data = record.UserData;
                     return user.String("Name", data.Name) && user.Bool("UseViewAssitance", data.UseViewAssitance) &&
                            user.Bool("UseDamageNumbers", data.UseDamageNumbers) &&
                            user.Bool("UseMusic", data.UseMusic) && user.Bool("UseSoundFX", data.UseSoundFX);
                   }) &&
         in.Object("LevelData",
                   [&](MemberReader& level) {
                     LevelDataManager::LevelData& data = record.LevelData;
                     return level.Int("LastLevelIndex", data.LastLevelIndex) &&
                            level.Int("CurrentLevelIndex", data.CurrentLevelIndex) &&
                            level.Int("NextLevelIndex", data.NextLevelIndex) &&
                            level.Int("LevelLoopNumber", data.LevelLoopNumber);
                   }) &&
         in.EnumValue("EquipedWeapon", record.EquipedWeapon) &&
         in.List("Weapons", record.Weapons,
                 [](MemberReader& weapon, Inventory::WeaponData& data) {
                   return weapon.EnumValue("Name", data.Name) && weapon.Int("UpgradeLevel", data.UpgradeLevel) &&
                          weapon.Bool("Bought", data.Bought);
                 }) &&
         in.List("Items", record.Items, [](MemberReader& item, Inventory::ItemData& data) {
           return item.EnumValue("Name", data.Name) && item.Int("Count", data.Count);
         });
}

}  // namespace

std::string SaveData::ToJson() const {
  Json json;
  json["UserData"] = {{"Name", UserData.Name},
                      {"UseViewAssitance", UserData.UseViewAssitance},
                      {"UseDamageNumbers", UserData.UseDamageNumbers},
                      {"UseMusic", UserData.UseMusic},
                      {"UseSoundFX", UserData.UseSoundFX}};
  json["LevelData"] = {{"LastLevelIndex", LevelData.LastLevelIndex},
                       {"CurrentLevelIndex", LevelData.CurrentLevelIndex},
                       {"NextLevelIndex", LevelData.NextLevelIndex},
                       {"LevelLoopNumber", LevelData.LevelLoopNumber}};
  // Enumerations are saved as their numbers, so renumbering an enumerator changes the meaning of
  // existing save files.
  json["EquipedWeapon"] = static_cast<std::int32_t>(EquipedWeapon);
  // Made an array explicitly: a default Json is null, and with no weapons it would be written as
  // null, which List refuses on the next load.
  Json weapons = Json::array();
  for (const Inventory::WeaponData& weapon : Weapons) {
    weapons.push_back(
        {{"Name", static_cast<std::int32_t>(weapon.Name)}, {"UpgradeLevel", weapon.UpgradeLevel}, {"Bought", weapon.Bought}});
  }
  json["Weapons"] = std::move(weapons);
  Json items = Json::array();
  for (const Inventory::ItemData& item : Items) {
    items.push_back({{"Name", static_cast<std::int32_t>(item.Name)}, {"Count", item.Count}});
  }
  json["Items"] = std::move(items);
  // A name with broken UTF-8 is written with replacement characters rather than failing the save.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool SaveData::LoadFromJson(std::string_view a_Json, std::string& error) {
  Json json;
  if (!SaveJson::Parse(a_Json, json, error)) return false;
  if (!json.is_object()) {
    error = std::string("expected a JSON object, found ") + json.type_name();
    return false;
  }
  // The copy carries the present values of members the text lacks, and takes the place of the
  // record only once every known member has been accepted.
  SaveData result = *this;
  MemberReader reader(json, "", error);
  if (!ReadRecord(reader, result)) return false;
  *this = std::move(result);
  return true;
}
