/*
 * Prepares an ObjectTree from parsed JSON, collecting as many problems as it can instead of
 * stopping at the first. ReadObject recurses through the file, appending nodes and remembering in
 * _locals and _instances what is still to be read; Finish then works through those two lists and
 * decides whether the tree is ready. Both lists hold pointers into the JSON, so the document must
 * stay alive until Finish returns. Template descriptions are shared, and any change to one has to
 * go through Writable.
 */
#include "engine/content/ObjectTreeReader.h"

#include <algorithm>
#include <array>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

constexpr std::array<std::string_view, 10> ObjectKeys = {"id",       "name",  "tag",        "layer",    "active",
                                                         "position", "rotation", "scale", "components", "children"};

// An instance accepts the plain object keys plus "template" and "overrides", but not "components",
// whose values it can change only through overrides.
bool IsObjectKey(std::string_view key, bool instance) {
  if (instance) {
    if (key == "template" || key == "overrides") return true;
    if (key == "components") return false;
  }
  return std::find(ObjectKeys.begin(), ObjectKeys.end(), key) != ObjectKeys.end();
}

}  // namespace

ObjectTreeReader::ObjectTreeReader(AssetDatabase& assets, ObjectTree& tree, ContentErrors& errors)
    : _assets(assets),
      _tree(tree),
      _errors(errors),
      _reader(assets.Registry(), &assets, tree.path, errors, ReferenceScope{&tree.ids, &tree.nodes}) {}

void ObjectTreeReader::ReadScene(const JsonValue& root) {
  // The error list may already hold problems from elsewhere, so success is judged by whether the
  // count grew during this read.
  const std::size_t errorsBefore = _errors.Count();
  if (!root.IsObject() || !root.Contains("objects") || !root["objects"].IsArray()) {
    _reader.Error("", "a scene is an object with a list of \"objects\"");
    // Still needed after a shape error: with the count raised, it leaves the tree marked as not
    // ready.
    Finish(errorsBefore);
    return;
  }
  // An unknown key is reported, but the objects are still read so that their problems show up in
  // the same run.
  for (const auto& [key, unused] : root.Members()) {
    if (key != "objects") _reader.Error(std::string(key), "unknown key (a scene has only \"objects\")");
  }
  for (const JsonValue& object : root["objects"].Elements()) ReadObject(object, -1, "");
  Finish(errorsBefore);
}

void ObjectTreeReader::ReadTemplate(const JsonValue& root) {
  const std::size_t errorsBefore = _errors.Count();
  ReadObject(root, -1, "");
  Finish(errorsBefore);
}

// Runs after the whole file has been walked, so a field may refer to an object that appears later
// in the file.
void ObjectTreeReader::Finish(std::size_t errorsBefore) {
  for (const LocalObject& local : _locals) ReadComponentFields(local);
  for (const Instance& instance : _instances) ReadOverrides(instance);
  _tree.ready = _errors.Count() == errorsBefore && !_tree.nodes.empty();
  // An empty "objects" list gets here without any error, so the failure is given a message of its
  // own.
  if (_tree.nodes.empty() && _errors.Count() == errorsBefore) _reader.Error("", "the file describes no objects");
}

void ObjectTreeReader::ReadObject(const JsonValue& json, int parent, const std::string& parentWhere) {
  if (!json.IsObject()) {
    _reader.Error(parentWhere, "expected an object, got " + JsonFile::Describe(json));
    return;
  }
  // The key's presence alone decides this; a "template" of the wrong type is reported by
  // ReadInstance and not treated as a plain object.
  const bool instance = json.Contains("template");
  // The default name is for plain objects. An instance without a name keeps the one of its
  // template's root.
  std::string name = instance ? "" : "GameObject";
  if (json.Contains("name")) {
    if (json["name"].IsString()) {
      name = json["name"].AsString();
    } else {
      _reader.Error(parentWhere, "an object's name must be a string, got " + JsonFile::Describe(json["name"]));
    }
  }
  std::string id;
  if (json.Contains("id")) {
    if (json["id"].IsString() && !json["id"].AsString().empty()) {
      id = json["id"].AsString();
    } else {
      _reader.Error(parentWhere, "an object's id must be a non-empty string, got " + JsonFile::Describe(json["id"]));
    }
  }

  std::string where;
  // Stays -1 if the instance fails, which stops the children from being read.
  int self = -1;
  if (instance) {
    self = ReadInstance(json, parent, parentWhere, id, where);
  } else {
    where = parentWhere.empty() ? name : parentWhere + "/" + name;
    for (const auto& [key, unused] : json.Members()) {
      if (!IsObjectKey(key, false)) _reader.Error(where + "." + std::string(key), "unknown key for an object");
    }
    LocalObject local;
    // The index this object will have once it is pushed below. Pushing it before reading the
    // children keeps parents ahead of them in the list.
    local.node = static_cast<int>(_tree.nodes.size());
    local.description = std::make_shared<ObjectDescription>();
    local.description->name = name;
    local.where = where;
    ReadProperties(json, *local.description, where);
    // The node and the LocalObject share one description, so components and fields added later
    // through `local` show up in the tree. Scope base 0 is where this file's own objects start.
    _tree.nodes.push_back(ObjectNode{local.description, parent, 0});
    if (json.Contains("components")) ReadComponentTypes(json["components"], local);
    RegisterId(id, local.node, where);
    self = local.node;
    _locals.push_back(std::move(local));
  }

  // Children of a failed instance have nothing to hang under; its problem is reported already.
  if (!json.Contains("children") || self < 0) return;
  const JsonValue& children = json["children"];
  if (!children.IsArray()) {
    _reader.Error(where + ".children", "expected a list of objects, got " + JsonFile::Describe(children));
    return;
  }
  // Children of an instance hang under its root node, next to the children the template brought
  // along.
  for (const JsonValue& child : children.Elements()) ReadObject(child, self, where);
}

// Appends a copy of the template's node list to the tree. `where` is filled in even on failure, so
// errors can name the place.
int ObjectTreeReader::ReadInstance(const JsonValue& json, int parent, const std::string& parentWhere,
                                   const std::string& id, std::string& where) {
  const JsonValue& path = json["template"];
  // Until the template is loaded its root name is unknown, so errors about the path itself use
  // "instance" for an unnamed object.
  const std::string label = json.Contains("name") && json["name"].IsString() ? std::string(json["name"].AsString())
                                                                              : "instance";
  where = parentWhere.empty() ? label : parentWhere + "/" + label;
  if (!path.IsString()) {
    _reader.Error(where + ".template", "expected the path of a template, got " + JsonFile::Describe(path));
    return -1;
  }
  std::string problem;
  const ObjectTree* source = _assets.TemplateForInstance(path.AsString(), _errors, problem);
  if (!source) {
    _reader.Error(where + ".template", problem);
    return -1;
  }
  // Now the template's root, the first node of its tree, can supply the missing name.
  if (!json.Contains("name")) where = (parentWhere.empty() ? "" : parentWhere + "/") + source->nodes.front().description->name;
  for (const auto& [key, unused] : json.Members()) {
    if (!IsObjectKey(key, true)) {
      _reader.Error(where + "." + std::string(key), key == "components" ? "an instance changes its template's components with "
                                                             "\"overrides\", it cannot add new ones"
                                                           : "unknown key for an instance");
    }
  }

  // All template indexes move up by this amount. With root 5, a node whose parent was 0 gets
  // parent 5 and a scope base of 2 becomes 7, while the template's root takes the instance's
  // parent.
  const int root = static_cast<int>(_tree.nodes.size());
  for (const ObjectNode& node : source->nodes) {
    _tree.nodes.push_back(ObjectNode{node.description, node.parent < 0 ? parent : node.parent + root,
                                     node.scopeBase + root});
  }
  // The instance's own properties replace those of the template's root; keys it leaves out keep
  // the template's values. Writable makes the copy, so other instances are unaffected.
  ReadProperties(json, Writable(root), where);
  // Without an id, this file cannot refer to the objects inside the instance, though overrides
  // still reach them through the template's own ids.
  if (!id.empty()) {
    RegisterId(id, root, where);
    // With id "roach", the template's "head" at index 2 becomes "roach/head" at root + 2.
    for (const auto& [innerId, index] : source->ids) RegisterId(id + "/" + innerId, index + root, where);
  }
  // Overrides wait for the second pass because their values may refer to objects not yet read.
  _instances.push_back(Instance{root, source, json.Contains("overrides") ? &json["overrides"] : nullptr, where});
  return root;
}

// Changes just the properties that are present and valid, so the same code fills a new description
// with its defaults and adjusts one copied from a template.
void ObjectTreeReader::ReadProperties(const JsonValue& json, ObjectDescription& description, const std::string& where) {
  if (json.Contains("name") && json["name"].IsString()) description.name = json["name"].AsString();
  if (json.Contains("tag")) {
    if (json["tag"].IsString()) {
      description.tag = json["tag"].AsString();
    } else {
      _reader.Error(where + ".tag", "expected a string, got " + JsonFile::Describe(json["tag"]));
    }
  }
  if (json.Contains("layer")) {
    const JsonValue& layer = json["layer"];
    // Stays -1 for a value that is neither integer nor string, so wrong types and bad numbers
    // share one error.
    std::int64_t index = -1;
    if (layer.IsInteger()) {
      index = layer.AsInteger();
    } else if (layer.IsString()) {
      index = _assets.Layers().NameToLayer(layer.AsString());
    }
    // Tested as 64 bits before the cast to int; otherwise 4294967296 would narrow to layer 0.
    if (index < 0 || index >= GameObject::LayerCount) {
      _reader.Error(where + ".layer", "expected a layer name from project.json or a number 0 to 31, got " +
                                          JsonFile::Describe(layer));
    } else {
      description.layer = static_cast<int>(index);
    }
  }
  if (json.Contains("active")) {
    if (json["active"].IsBool()) {
      description.active = json["active"].AsBool();
    } else {
      _reader.Error(where + ".active", "expected true or false, got " + JsonFile::Describe(json["active"]));
    }
  }
  // Scales are bounded like distances: a scale multiplies every size below it.
  Vector3 vector;
  // Reading into a temporary keeps the previous position, rotation or scale when the value is
  // rejected.
  if (json.Contains("position") &&
      _reader.ReadVector3(json["position"], where + ".position", FieldRange::Distance, vector)) {
    description.position = vector;
  }
  if (json.Contains("rotation") && _reader.ReadVector3(json["rotation"], where + ".rotation", FieldRange::Any, vector)) {
    // The file holds three angles; the description stores the quaternion made from them.
    description.rotation = Euler(vector);
  }
  if (json.Contains("scale") && _reader.ReadVector3(json["scale"], where + ".scale", FieldRange::Distance, vector)) {
    description.scale = vector;
  }
}

// Resolves component types in the first pass and leaves their fields for ReadComponentFields. A
// bad entry is skipped so the rest of the list is still checked.
void ObjectTreeReader::ReadComponentTypes(const JsonValue& json, LocalObject& local) {
  if (!json.IsArray()) {
    _reader.Error(local.where + ".components", "expected a list of components, got " + JsonFile::Describe(json));
    return;
  }
  const TypeRegistry& registry = _assets.Registry();
  for (std::size_t i = 0; i < json.Size(); ++i) {
    const JsonValue& component = json[i];
    const std::string where = local.where + ".components[" + std::to_string(i) + "]";
    if (!component.IsObject() || !component.Contains("type") || !component["type"].IsString()) {
      _reader.Error(where, "expected an object with the component's \"type\", got " + JsonFile::Describe(component));
      continue;
    }
    const std::string typeName(component["type"].AsString());
    const TypeInfo* type = registry.Find(typeName);
    // Three cases get their own message: an unknown name, a type that is not a component, and a
    // component that cannot be created.
    if (!type || !type->isComponent) {
      _reader.Error(local.where + "/" + typeName, type ? "is not a component" : "unknown component");
      continue;
    }
    if (!type->createComponent) {
      _reader.Error(local.where + "/" + typeName, "is abstract; use one of the components derived from it");
      continue;
    }
    ComponentDescription description;
    description.type = type;
    if (component.Contains("enabled")) {
      if (component["enabled"].IsBool()) {
        description.enabled = component["enabled"].AsBool();
      } else {
        _reader.Error(local.where + "/" + typeName + ".enabled",
                      "expected true or false, got " + JsonFile::Describe(component["enabled"]));
      }
    }
    local.description->components.push_back(std::move(description));
    // Must go together with the push above, because ReadComponentFields pairs the two lists by
    // index. If the second of three entries is rejected, both lists hold the first and third.
    local.components.push_back(&component);
  }
}

void ObjectTreeReader::RegisterId(const std::string& id, int node, const std::string& where) {
  if (id.empty()) return;
  // emplace keeps the first owner of an id; the duplicate is reported and its object has no id
  // entry.
  if (!_tree.ids.emplace(id, node).second) _reader.Error(where + ".id", "the id \"" + id + "\" is used twice in this file");
}

void ObjectTreeReader::ReadComponentFields(const LocalObject& local) {
  for (std::size_t i = 0; i < local.components.size(); ++i) {
    ComponentDescription& component = local.description->components[i];
    // "type" and "enabled" were handled in the first pass and are passed along as the keys that
    // are not fields.
    component.fields = _reader.ReadFields(*component.type, *local.components[i], local.where + "/" + component.type->name,
                                          {"type", "enabled"});
  }
}

// Applies each override on its own, so one bad key does not hide problems in the others.
void ObjectTreeReader::ReadOverrides(const Instance& instance) {
  if (!instance.overrides) return;
  const JsonValue& overrides = *instance.overrides;
  if (!overrides.IsObject()) {
    _reader.Error(instance.where + ".overrides", "expected an object of \"[object id/]Component.field\": value, got " +
                                                    JsonFile::Describe(overrides));
    return;
  }
  for (const auto& [key, value] : overrides.Members()) {
    const std::string where = instance.where + "/" + std::string(key);
    const std::size_t dot = key.rfind('.');
    // Searching backwards from the dot finds the slash before the component name, because object
    // ids can contain slashes themselves.
    const std::size_t slash = dot == std::string::npos ? std::string::npos : key.rfind('/', dot);
    if (dot == std::string::npos || dot + 1 == key.size()) {
      _reader.Error(where, "an override is named \"Component.field\" or \"object id/Component.field\"");
      continue;
    }
    const std::string objectId(slash == std::string::npos ? std::string_view() : key.substr(0, slash));
    // In "roach/head/Health.max" the slash is at 10 and the dot at 17, giving the 6 characters
    // "Health". Without a slash, npos + 1 wraps to 0, so "Gun.damage" takes the 3 characters
    // before the dot.
    const std::string componentName(key.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash + 1)));
    const std::string fieldName(key.substr(dot + 1));
    int node = instance.root;
    if (!objectId.empty()) {
      // Ids are looked up in the template, not in this file, and its indexes count from the
      // instance's root.
      const auto found = instance.source->ids.find(objectId);
      if (found == instance.source->ids.end()) {
        _reader.Error(where, "dangling reference: template " + instance.source->path + " has no object with the id \"" +
                                 objectId + "\"");
        continue;
      }
      node = instance.root + found->second;
    }
    const auto& components = _tree.nodes[static_cast<std::size_t>(node)].description->components;
    // Takes the first component of that type, so a second one of the same type on the object
    // cannot be reached by an override.
    const auto component = std::find_if(components.begin(), components.end(),
                                        [&](const ComponentDescription& c) { return c.type->name == componentName; });
    if (component == components.end()) {
      _reader.Error(where, "the object has no component " + componentName + " to override");
      continue;
    }
    const FieldInfo* field = component->type->FindField(fieldName);
    if (!field) {
      _reader.Error(where, "unknown field");
      continue;
    }
    FieldSetter setter = _reader.ReadField(*field, value, where);
    // An empty setter leaves the template's value in place and avoids copying the description for
    // nothing.
    if (!setter) continue;
    // Taken as an index because Writable may replace the node's description, and the position must
    // then be found in the copy.
    const auto componentIndex = static_cast<std::size_t>(component - components.begin());
    auto& fields = Writable(node).components[componentIndex].fields;
    // The override is authored by this file, whose objects start at index 0 of the tree.
    PreparedField prepared{field, std::move(setter), -_tree.nodes[static_cast<std::size_t>(node)].scopeBase};
    // An override replaces the template's setter for the same field, or an earlier override of it,
    // so each build runs just the last one.
    const auto existing = std::find_if(fields.begin(), fields.end(), [field](const PreparedField& f) { return f.field == field; });
    if (existing != fields.end()) {
      *existing = std::move(prepared);
    } else {
      fields.push_back(std::move(prepared));
    }
  }
}

ObjectDescription& ObjectTreeReader::Writable(int node) {
  // A new entry starts as null, meaning this node still shares its template's description.
  ObjectDescription*& writable = _copies[node];
  if (!writable) {
    ObjectNode& target = _tree.nodes[static_cast<std::size_t>(node)];
    auto copy = std::make_shared<ObjectDescription>(*target.description);
    // The map's pointer does not own the copy; the tree node does, through its shared pointer.
    writable = copy.get();
    target.description = std::move(copy);
  }
  return *writable;
}

}  // namespace engine
