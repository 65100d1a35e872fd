#pragma once

namespace engine {
class TypeRegistry;
}

// The content delivery classes content may name: the scene loader, the download manager, the
// request override, the boot screen's progress and the scene reference record.
void RegisterDeliveryTypes(engine::TypeRegistry& registry);
