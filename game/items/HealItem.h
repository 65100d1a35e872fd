#pragma once

#include "game/items/ConsumableItem.h"

// A pickup that brings the player's character back to full health.
class HealItem : public ConsumableItem {
 public:
  static void Describe(engine::TypeBuilder<HealItem>& type);

 protected:
  void HandleInterraction() override;
};
