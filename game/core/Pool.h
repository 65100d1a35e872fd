#pragma once

#include <string>

#include "engine/content/TemplateRef.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// One authored pool of the ObjectPooler: Size copies of Template, handed out by Tag.
struct Pool {
  static void Describe(engine::TypeBuilder<Pool>& type);

  std::string Tag;  // spawners use the template's name
  engine::TemplateRef Template;
  int Size = 0;
};
