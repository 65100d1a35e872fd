#pragma once

#include <string>
#include <string_view>

namespace engine {

class AssetDatabase;
class ContentErrors;

// What a class's own rule (TypeBuilder::Check) receives for a data asset whose fields have just
// been read: a place to report what the field kinds cannot express (a list that needs three
// entries, a link that must stay inside a catalogue), and the database the asset came from, to
// name the assets it refers to. Any reported problem makes the load fail.
class AssetCheck {
 public:
  AssetCheck(const AssetDatabase& assets, std::string file, std::string typeName, ContentErrors& errors);

  // Reported as "file: Type.field: message"; `field` may name an element ("_upgrades[2].ItemsCount").
  void Error(std::string_view field, std::string message);
  bool Failed() const { return _failed; }

  const AssetDatabase& Assets() const { return _assets; }
  const std::string& File() const { return _file; }

 private:
  const AssetDatabase& _assets;
  std::string _file;
  std::string _typeName;
  ContentErrors& _errors;
  bool _failed = false;
};

}  // namespace engine
