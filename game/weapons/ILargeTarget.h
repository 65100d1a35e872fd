#pragma once

// An actor so large that a lightning discharge keeps striking it after the first hit. The mother
// and the alpha roach are recognised by their classes; other big enemies (the cork) say so by
// implementing this.
class ILargeTarget {
 public:
  virtual ~ILargeTarget() = default;
};
