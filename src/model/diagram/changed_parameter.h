#pragma once

#include "model/diagram/component_key.h"

namespace netprot {

// A parameter a command changed on its own, with the value the user had given it, so that
// the change can be taken back.
struct ChangedParameter {
  ComponentKey component;
  int slot = 0;
  float before = 0.0f;
};

}  // namespace netprot
