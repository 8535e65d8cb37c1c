/*
 * Small helpers behind the diagram's controls: the folder of a path, the current-transformer box
 * button and its next mode, the groups chosen by a filter mask, a two-colour picture and a palette
 * hint. They work independently of each other and keep no state; MakeMonochrome alone changes its
 * argument.
 */
#include "app/diagram_controls.h"

#include <algorithm>

#include "app/settings_file.h"
#include "model/ports/editor_services.h"
#include "model/results/calculation_codes.h"
#include "model/types/component_type.h"
#include "platform/raster.h"

namespace netprot {

namespace {

constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kOpaqueBlack = 0xFF000000u;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

// Both separators count, and the last one is dropped: "C:\net\a.txt" gives "C:\net" and "C:\a.txt"
// gives "C:". A separator before the third character gives an empty text, so "/abc" has no folder
// here.
std::string DirectoryOfPath(std::string_view path) {
  if (path.size() < 3) return {};
  const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  if (last == path.rend()) return {};
  const std::size_t position = static_cast<std::size_t>(path.rend() - last);  // 1-based
  if (position < 3) return {};
  return std::string(path.substr(0, position - 1));
}

CtBoxButton CtBoxButtonOf(CtBoxMode mode) {
  switch (mode) {
    case CtBoxMode::Current:
      return {mode, "    I ", clBlue, true};
    case CtBoxMode::Power:
      return {mode, "    P ", clRed, true};
    case CtBoxMode::PowerFactor:
      return {mode, "   pf ", clGreen, true};
    case CtBoxMode::None:
      break;
  }
  return {CtBoxMode::None, "", clBlue, false};
}

// One box can stand for several groups: the feeders and loads box is listed twice and sets both
// bits. Mask bits without an entry are ignored.
unsigned ParamWindowGroupsOfFilterMask(unsigned filterMask) {
  struct Box {
    unsigned box;
    ParamWindowGroup group;
  };
  static constexpr Box kBoxes[] = {
      {kFilterTransmissionLines, ParamWindowGroup::Lines},
      {kFilterTransformers2w, ParamWindowGroup::Transformers},
      {kFilterGeneratorsMotors, ParamWindowGroup::Machines},
      {kFilterCapacitors, ParamWindowGroup::Capacitors},
      {kFilterFeedersLoads, ParamWindowGroup::Feeders},
      {kFilterFeedersLoads, ParamWindowGroup::Loads},
      {kFilter3wTransformers, ParamWindowGroup::ThreeWindingTransformers},
      {kFilterCurrentTransformers, ParamWindowGroup::CurrentTransformers},
      {kFilterPgqRelays, ParamWindowGroup::PgqRelays},
      {kFilterElectromechRelays, ParamWindowGroup::ElectromechanicalRelays},
      {kFilterRecloserRelays, ParamWindowGroup::RecloserRelays},
      {kFilterUserDefinedRelays, ParamWindowGroup::UserDefinedRelays},
  };
  unsigned groups = 0;
  for (const Box& box : kBoxes)
    if ((filterMask & box.box) != 0) groups |= ParamWindowGroupBit(box.group);
  return groups;
}

// The order of the tests matters. A fault at all buses allows no mode at all; otherwise the cycle
// is none, current, power, power factor, none. With IEC 60909 it is cut to none and current, and a
// power mode left from another method goes to none.
std::optional<CtBoxMode> NextCtBoxMode(CtBoxMode mode, int faultMethod, int applOp) {
  if (applOp == ApplOpCode::FaultAtAllBuses) return std::nullopt;
  if (mode == CtBoxMode::None) return CtBoxMode::Current;
  if (faultMethod == FaultMethodCode::Iec60909) return CtBoxMode::None;
  switch (mode) {
    case CtBoxMode::Current:
      return CtBoxMode::Power;
    case CtBoxMode::Power:
      return CtBoxMode::PowerFactor;
    default:
      return CtBoxMode::None;
  }
}

// The top byte is set before comparing, so it has no say: 0x00FFFFFF becomes opaque white, while
// 0xFFFEFEFE, almost white, becomes opaque black.
void MakeMonochrome(Raster& picture) {
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      picture.SetPixel(x, y, (picture.Pixel(x, y) | 0xFF000000u) == kOpaqueWhite ? kOpaqueWhite : kOpaqueBlack);
}

// A type without a note, or with a title line alone, gives just its own hint.
std::string PaletteEntryHint(const Telcomp& type) {
  std::string hint = type.Hint();
  // The note's first line names the type it belongs to.
  if (const HelpNote* note = type.GetpHelp(); note != nullptr)
    for (std::size_t k = 1; k < note->lines.size(); ++k) {
      hint += '\n';
      hint += note->lines[k];
    }
  return hint;
}

}  // namespace netprot
