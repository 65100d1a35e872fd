/*
 * Looks up one mask per layer name; a query over several layers needs the masks combined with
 * bitwise or.
 */
#include "game/core/GameConstants.h"

#include "engine/core/LayerMask.h"

std::uint32_t GameConstants::AllyMask() { return engine::LayerMask::GetMask({AllyLayerName}); }
std::uint32_t GameConstants::EnemyMask() { return engine::LayerMask::GetMask({EnemyLayerName}); }
std::uint32_t GameConstants::DestroyableMask() { return engine::LayerMask::GetMask({DestroyableLayerName}); }
