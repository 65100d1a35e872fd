#pragma once

#include <cmath>

#include "engine/math/Vector.h"

namespace engine::navigation_detail {

// Detour turns positions into tile coordinates with float-to-int casts: a NaN must not get there.
inline bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace engine::navigation_detail
