#pragma once

// Content internals: prepares the ObjectTree of a scene ({"objects": [...]}) or of a template
// (one object at the top).
//
// Preparation runs in two passes over the file. The first creates a node for every object,
// flattening the templates it instances and collecting ids and component types; the second reads
// the component fields and the instance overrides, when every reference target is known.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/ContentReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/ObjectTree.h"

namespace engine {

class AssetDatabase;
class ContentErrors;

class ObjectTreeReader {
 public:
  ObjectTreeReader(AssetDatabase& assets, ObjectTree& tree, ContentErrors& errors);

  // Both leave tree.ready set when the file had no problems.
  void ReadScene(const JsonValue& root);
  void ReadTemplate(const JsonValue& root);

 private:
  struct LocalObject {
    int node;
    std::shared_ptr<ObjectDescription> description;
    std::vector<const JsonValue*> components;  // the JSON of each described component
    std::string where;
  };
  struct Instance {
    int root;
    const ObjectTree* source;
    const JsonValue* overrides;
    std::string where;
  };

  void ReadObject(const JsonValue& json, int parent, const std::string& parentWhere);
  // The instance's root node, or -1 when its template cannot be used.
  int ReadInstance(const JsonValue& json, int parent, const std::string& parentWhere, const std::string& id,
                   std::string& where);
  void ReadProperties(const JsonValue& json, ObjectDescription& description, const std::string& where);
  void ReadComponentTypes(const JsonValue& json, LocalObject& local);
  void RegisterId(const std::string& id, int node, const std::string& where);
  void ReadComponentFields(const LocalObject& local);
  void ReadOverrides(const Instance& instance);
  // The node's own description, copied from its template the first time this file changes it.
  ObjectDescription& Writable(int node);
  void Finish(std::size_t errorsBefore);

  AssetDatabase& _assets;
  ObjectTree& _tree;
  ContentErrors& _errors;
  ContentReader _reader;
  std::vector<LocalObject> _locals;
  std::vector<Instance> _instances;
  std::unordered_map<int, ObjectDescription*> _copies;  // nodes whose description this file changes
};

}  // namespace engine
