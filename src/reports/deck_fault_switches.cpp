// The fault switches both decks write at a "Short Circuit": the fault last calculated is
// the one the transient run closes; the other faults stay ready as comments.

#include <array>

#include "model/results/calculation_codes.h"
#include "reports/deck_cards.h"

namespace netprot {

namespace {

enum class SwitchedFault { ThreePhase, LineToEarth, LineToLine, LineToLineToEarth };

struct FaultOnShow {
  SwitchedFault fault = SwitchedFault::ThreePhase;
  bool calculated = false;
};

FaultOnShow FaultOf(int applOp) {
  switch (applOp) {
    case ApplOpCode::ThreePhaseFault:
      return {SwitchedFault::ThreePhase, true};
    case ApplOpCode::LineToLineFault:
      return {SwitchedFault::LineToLine, true};
    case ApplOpCode::LineToEarthFault:
      return {SwitchedFault::LineToEarth, true};
    case ApplOpCode::LineToLineToEarthFault:
      return {SwitchedFault::LineToLineToEarth, true};
    default:
      return {};
  }
}

const char* FaultName(SwitchedFault fault) {
  switch (fault) {
    case SwitchedFault::ThreePhase:
      break;
    case SwitchedFault::LineToEarth:
      return "line to earth fault";
    case SwitchedFault::LineToLine:
      return "line to line fault";
    case SwitchedFault::LineToLineToEarth:
      return "line to line to earth fault";
  }
  return "three phase fault";
}

// The closing time of a fault switch: the ATP deck closes its fault later.
const char* FaultClosing(DeckDialect dialect) { return dialect == DeckDialect::Atp ? " 1.5      " : " 1.0      "; }

}  // namespace

std::string SwitchCard(DeckDialect dialect, const std::string& node1, const std::string& node2, const char* close,
                       const char* open, bool commented) {
  if (dialect == DeckDialect::Atp) return std::string(commented ? "C  " : "  ") + node1 + node2 + close + open + " 1.e6     ";
  return std::string(commented ? "*  " : "  ") + node1 + node2 + close + open + " 1        " + std::string(10, ' ') +
         " 0        " + "               1";
}

std::vector<std::string> FaultSwitchLines(const PhaseNames& N, int applOp, DeckDialect dialect) {
  const FaultOnShow on = FaultOf(applOp);
  const std::string c(1, dialect == DeckDialect::Atp ? 'C' : '*');
  const auto card = [dialect](const std::string& from, const std::string& to, bool commented) {
    return SwitchCard(dialect, from, to, FaultClosing(dialect), " 1000.0   ", commented);
  };
  const std::string ground(6, ' ');
  std::vector<std::string> lines;
  lines.push_back(c + "  active fault switches: " + FaultName(on.fault) +
                  (on.calculated ? ", the fault last calculated" : ", no fault calculated"));
  const auto group = [&](SwitchedFault fault, const char* title,
                         std::initializer_list<std::array<std::string, 2>> ends) {
    lines.push_back(c + title);
    for (const auto& [from, to] : ends) lines.push_back(card(from, to, fault != on.fault));
  };
  group(SwitchedFault::ThreePhase, "  three phase fault as switches- - - - - - - - - - - - ",
        {{N[0], ground}, {N[1], ground}, {N[2], ground}});
  group(SwitchedFault::LineToEarth, "  line to earth fault as a switch- - - - - - - - - - - - ", {{N[0], ground}});
  group(SwitchedFault::LineToLine, "  line to line fault as a switch- - - - - - - - - - - - ", {{N[0], N[1]}});
  // The first three groups are always there, ready to be switched in by hand; this one
  // only for its own fault.
  if (on.fault == SwitchedFault::LineToLineToEarth)
    group(SwitchedFault::LineToLineToEarth, "  line to line to earth fault as switches- - - - - - - - - - - - ",
          {{N[0], ground}, {N[1], ground}});
  return lines;
}

}  // namespace netprot
