#pragma once

#include "graphics/graphel.h"

namespace netprot {

// The hit test of the element's kind at a main-window point; sets the element's `hit`.
bool HitGraphel(TGraphel& element, int x, int y);

}  // namespace netprot
