#pragma once

#include <QRect>

#include "platform/geometry.h"

namespace netprot {

// A Qt rectangle as the program's own (right and bottom one past the last pixel).
inline Rect ToRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace netprot
