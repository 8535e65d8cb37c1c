/*
 * Appends the limit, power, tap and sequence tables to the sheet's `lines`. Each method first
 * looks at the operation the results come from (`applOp`) and returns without a line when it is
 * not one of its own; then the buttons decide which tables follow, each as a heading and its rows.
 * The row functions read the diagram through `source`. The headings are aligned with blanks to the
 * column widths of those functions, so a width changed there needs its heading changed here.
 */
#include <array>
#include <string_view>

#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "reports/report_sections.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

constexpr const char* kSeven = "       ";

bool IsSolveOrLoadFlow(int op) {
  return op == ApplOpCode::NetworkSolved || op == ApplOpCode::LoadFlow || op == ApplOpCode::GivenOutputVoltages ||
         op == ApplOpCode::LoadFlowWithTapChangers || op == ApplOpCode::OutputVoltagesWithTapChangers;
}

// These two are also accepted by `IsSolveOrLoadFlow`, so the tap table can still be reached behind
// the first test in `PowerTables`.
bool HasTapChangers(int op) {
  return op == ApplOpCode::LoadFlowWithTapChangers || op == ApplOpCode::OutputVoltagesWithTapChangers;
}

}  // namespace

void SheetWriter::LimitTables() {
  const int op = View().applOp;
  if (!IsSolveOrLoadFlow(op) && op != ApplOpCode::OneOpenLine && op != ApplOpCode::TwoOpenLines) return;
  constexpr const char* kHeader = "                    real power   react. power  max current    ampacity limit";
  if (buttons.trLine) {
    lines.insert(lines.end(), {kSeven, "       POWER through transmission lines and limits ", kSeven, kHeader});
    // The list is only searched for a component's type, so the repeated entry gives no repeated
    // rows.
    const std::array<std::string_view, 4> lineTypes{kTransmissionLine, kTransmissionLine, kTransmissionLine,
                                                    kTransmissionLine};
    Rows(LinePowerRows(source, lineTypes, decimals.current, decimals.power));
  }
  if (buttons.trafo) {
    lines.insert(lines.end(), {kSeven, "       POWER through transformers and limits ", kSeven, kHeader});
    // The order of the types does not order the rows; they come in the diagram's order.
    const std::array<std::string_view, 4> trafoTypes{kTransformatorYY, kTransformatorYD, kTransformatorDD,
                                                     kTransformatorDY};
    Rows(LinePowerRows(source, trafoTypes, decimals.current, decimals.power));
  }
}

void SheetWriter::PowerTables() {
  const int op = View().applOp;
  if (!IsSolveOrLoadFlow(op)) return;
  if (buttons.watt) {
    lines.insert(lines.end(), {kSeven, "       P O W E R  of generators, feeders, motors, loads ", kSeven,
                               "                      real power    reactive power"});
    Rows(SourcePowerRows(source, decimals.power));
  }
  if (buttons.ctWatt) {
    lines.insert(lines.end(), {kSeven, "       P O W E R  through current transformers ", kSeven,
                               "                      real power   reactive power"});
    Rows(CTPowerRows(source, decimals.power));
  }
  // The button alone is not enough: after a load flow without tap changers not even the heading is
  // written.
  if (HasTapChangers(op) && buttons.tap) {
    lines.insert(lines.end(), {kSeven, "       TAP positions of transformers ", kSeven,
                               "                      relative nomi-   Change in nominal",
                               "                      nal prim. Volt.  secondary Voltage"});
    Rows(TapRows(source));
  }
}

void SheetWriter::SequenceTables() {
  const ResultView& view = View();
  const int op = view.applOp;
  // Both sequence tables stand behind this test, so after other operations neither button writes
  // anything.
  if (op != ApplOpCode::LineToLineFault && op != ApplOpCode::LineToEarthFault &&
      op != ApplOpCode::LineToLineToEarthFault && op != ApplOpCode::UnsymmetricalLoads)
    return;
  if (buttons.ampSeq) {
    Blank();
    // The first match wins: results at a chosen time name that time even while short titles are
    // switched on.
    if (view.Timed())
      lines.push_back("      The sequence currents at time " + request.timeText + " s");
    else if (buttons.title)
      lines.push_back("      Sequence currents (A - primary)");
    else if (op == ApplOpCode::UnsymmetricalLoads)
      lines.push_back("      The sequence currents");
    else
      lines.push_back("      The initial sequence currents");
    // At 3 the rows carry three times the negative and zero sequence, and the heading has to say
    // so. `SequenceCurrentHeader` knows the factor only for magnitude and phase, so the real and
    // imaginary form with the factor is written here.
    const bool three = view.seqTimes3 == 3;
    if (view.realImag && three)
      lines.push_back(buttons.zero ? "                        Re(I+)    Im(I+)  3*Re(I-)  3*Im(I-)  3*Re(I0)  3*Im(I0)"
                                   : "                      3*Re(I0)  3*Im(I0)");
    else
      lines.push_back(SequenceCurrentHeader(view, buttons.zero));
    Rows(CurrentRows(source, kCurrentTransformer, decimals.current, buttons.zero, kSequenceMode));
    Rows(CurrentRows(source, kSummingCurrentTransformer, decimals.current, buttons.zero, kSequenceMode));
  }
  if (buttons.voltSeq) {
    Blank();
    if (buttons.title)
      lines.push_back("      Sequences voltages (V - primary)");
    else
      lines.push_back("      The initial sequence bus voltages" + (buttons.volt ? VoltageFormSuffix() : std::string()));
    // Entries 0 to 2 are for real and imaginary parts, 3 to 5 for magnitude and phase, each three
    // in the order phase to neutral, phase to phase, root 3. The second index is 0 for all
    // sequences and 1 for the zero sequence alone. The literals are split before a 0 because a hex
    // escape would take that digit in as its own.
    static const std::array<std::array<const char*, 2>, 6> kHeaders = {{
        {"                      Re(V\xD8n+)  Im(V\xD8n+)  Re(V\xD8n-)  Im(V\xD8n-)  Re(V\xD8n0)  Im(V\xD8n0)",
         "                      Re(V\xD8n0)  Im(V\xD8n0)"},
        {"                      Re(V\xD8\xD8+)  Im(V\xD8\xD8+)  Re(V\xD8\xD8-)  Im(V\xD8\xD8-)  Re(V\xD8\xD8"
         "0)  Im(V\xD8\xD8"
         "0)",
         "                      Re(V\xD8\xD8"
         "0)  Im(V\xD8\xD8"
         "0)"},
        {"                     1.73*ReV+ 1.73*ImV+ 1.73*ReV- 1.73*ImV- 1.73*ReV0 1.73*ImV0",
         "                     1.73*ReV0 1.73*ImV0"},
        {"                            V\xD8n+   phase        V\xD8n-   phase        V\xD8n0   phase   ",
         "                            V\xD8n0   phase   "},
        {"                            V\xD8\xD8+   phase        V\xD8\xD8-   phase        V\xD8\xD8"
         "0   phase   ",
         "                            V\xD8\xD8"
         "0   phase   "},
        {"                       sqrt(3)V+   phase   sqrt(3)V-   phase   sqrt(3)V0   phase   ",
         "                       sqrt(3)V0   phase   "},
    }};
    const std::size_t form = view.voltMode == VoltageMode::PhaseToNeutral ? 0
                             : view.voltMode == VoltageMode::PhaseToPhase ? 1
                                                                          : 2;
    // Magnitudes of phase-to-phase voltages with the zero sequence alone give 3 + 1 = 4 and column
    // 1.
    lines.push_back(kHeaders[(view.realImag ? 0 : 3) + form][buttons.zero ? 0 : 1]);
    Rows(VoltageRows(source, decimals.voltage, buttons.zero, kSequenceMode, false));
  }
}

}  // namespace netprot
