/*
 * Turns the collected warnings into the icon's hint and the memo's lines in one pass over a table
 * of messages. Each kind with a non-empty list adds to both texts, in table order, and the longest
 * line is tracked along the way to size the memo. With nothing listed, the result comes back early
 * with shown still false and both sizes zero.
 */
#include "app/warnings_display.h"

#include <algorithm>
#include <string_view>

#include "model/results/calculation_codes.h"
#include "model/results/warning_lists.h"

namespace netprot {

namespace {

constexpr int kMemoLineHeight = 16;
// The width is an estimate: a fixed 8 pixels for each byte of the longest line, with no font
// measured.
constexpr int kMemoCharacterWidth = 8;
constexpr int kMemoMargin = 32;
constexpr char kThreeWindingHint[] = "3wTrafo  ";

// The message is the text that follows the list of names. For ThreeWindingTransformer it is empty
// because the list itself holds the whole text.
struct WarningMessage {
  WarningKind kind;
  std::string_view message;
};

// In listing order.
constexpr WarningMessage kMessages[] = {
    {WarningKind::MachineReactances, " : X, X', or X\" not correct, default values used !"},
    {WarningKind::QAxisReactances, ":  Xq' or Xq\" not correct"},
    {WarningKind::DAxisTimeConstants, ":  d-axis time constants not correct"},
    {WarningKind::QAxisTimeConstants, ":  q-axis time constants not correct"},
    {WarningKind::DAxisTimeConstantsOther, ":  d-axis time constants not correct"},
    {WarningKind::QAxisTimeConstantsTq, ":  Tq' or Tq\" not correct"},
    {WarningKind::PhaseShift, " : phase shift not physically possible"},
    {WarningKind::DirectionalityNotInUse, " : directionality not in use"},
    {WarningKind::ChartRelaysMissing, "Did not find all relays or current trafos for the graph!"},
    {WarningKind::EquivalentCircuit,
     " : cannot solve parameters of equiv.circuit. Default values used. Change eff, IsIn, or ..."},
    {WarningKind::ZeroWithoutPositiveSequence, " : R0 or X0 > 0, while R1 or X1 = 0. Set R1 or X1 to > 0"},
    {WarningKind::ThreeWindingTransformer, ""},
    {WarningKind::SmallMagnetizingCurrent, ": Small magnetization current. Default used. See parameter Hint"},
    {WarningKind::AutotransformerVoltage, ": Secondary voltage too large in Autotrafo (must be: V2 < V1)"},
    {WarningKind::TapNotRegulated, " : tap at its limit or secondary voltage off its set value"},
};

}  // namespace

WarningsDisplay FormatWarnings(const WarningLists& warnings, int commandCode) {
  WarningsDisplay display;
  display.iconHint = kWarningsHintStart;
  display.memoLines.emplace_back(kWarningsMemoClose);
  std::size_t longest = display.memoLines.front().size();

  for (const WarningMessage& m : kMessages) {
    const std::string& list = warnings.Get(m.kind);
    if (list.empty()) continue;
    // The kind is skipped before either text is touched, so when it is the only warning the
    // display stays hidden.
    if (m.kind == WarningKind::DirectionalityNotInUse && commandCode == CommandCodes::SequenceImpedances) continue;
    // The last two kinds are set off by two blanks in the hint.
    const bool lastTwo =
        m.kind == WarningKind::SmallMagnetizingCurrent || m.kind == WarningKind::AutotransformerVoltage;
    std::string line;
    if (m.kind == WarningKind::ThreeWindingTransformer) {
      // Its text is a complete message of its own.
      display.iconHint += kThreeWindingHint;
      line = list;
    } else {
      // A list "M1" under PhaseShift adds "M1 " to the hint and the line "M1 : phase shift not
      // physically possible" to the memo.
      display.iconHint += list + (lastTwo ? "  " : " ");
      // The chart's flag names no components: its message stands alone.
      line = m.kind == WarningKind::ChartRelaysMissing ? std::string(m.message) : list + std::string(m.message);
    }
    // The length has to be taken before the line is moved into the memo, since its content is
    // unspecified afterwards.
    longest = std::max(longest, line.size());
    display.memoLines.push_back(std::move(line));
  }

  // Every listed kind adds at least a blank to the hint, so an unchanged hint means that none was
  // listed.
  if (display.iconHint == kWarningsHintStart) return display;  // nothing to show
  display.shown = true;
  display.memoLines.emplace_back(kOneWarningOfEachType);
  // One warning makes three lines with the close mark and the note: 3 * 16 + 32 = 80 pixels.
  display.memoHeight = static_cast<int>(display.memoLines.size()) * kMemoLineHeight + kMemoMargin;
  display.memoWidth = static_cast<int>(longest) * kMemoCharacterWidth + kMemoMargin;
  return display;
}

}  // namespace netprot
