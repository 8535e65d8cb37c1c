#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/result_boxes.h"
#include "platform/color.h"

namespace netprot {

class Raster;
class Telcomp;

// The folder part of a path: the text before the last separator when that separator is
// the third character or later, else empty (also for paths shorter than 3 characters).
// Both '\' and '/' separate, so "C:\x.sld" gives "C:" and "/home/x.sld" gives "/home".
std::string DirectoryOfPath(std::string_view path);

// What a palette entry says when pointed at: the type's name (a "Load" says what else it
// models) and, under it, the lines of the type's help note.
std::string PaletteEntryHint(const Telcomp& type);

// The current-transformer box button as the mode shows it.
struct CtBoxButton {
  CtBoxMode mode = CtBoxMode::None;
  std::string caption;  // empty, "    I ", "    P " or "   pf "
  Color colour = clBlue;
  bool down = false;
};
CtBoxButton CtBoxButtonOf(CtBoxMode mode);

// The next mode of a click: none, current, power, power factor, none again. IEC 60909
// results have neither powers nor power factors, so there every shown mode goes back to
// none. Nothing changes while the faults at all buses are on show.
std::optional<CtBoxMode> NextCtBoxMode(CtBoxMode mode, int faultMethod, int applOp);

// The groups whose parameters open in a parameter window (`ParamWindowGroupBit`) for the
// "show param. windows" boxes, given in the bit order of the saved mask: three-winding
// transformers 0, lines 7, two-winding transformers 8, machines 9, capacitors 10, feeders
// and loads 11.
unsigned ParamWindowGroupsOfFilterMask(unsigned filterMask);

// A black and white picture: white stays white, every other colour becomes black, as a
// diagram is printed on a monochrome device.
void MakeMonochrome(Raster& picture);

}  // namespace netprot
