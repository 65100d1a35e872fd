/*
 * Passes problems found by a class's own rule to the shared error list, where the asset loader
 * notices them by the changed count.
 */
#include "engine/content/AssetCheck.h"

#include "engine/content/ContentErrors.h"

namespace engine {

AssetCheck::AssetCheck(const AssetDatabase& assets, std::string file, std::string typeName, ContentErrors& errors)
    : _assets(assets), _file(std::move(file)), _typeName(std::move(typeName)), _errors(errors) {}

void AssetCheck::Error(std::string_view field, std::string message) {
  _errors.Add(_file, _typeName + "." + std::string(field), std::move(message));
  _failed = true;
}

}  // namespace engine
