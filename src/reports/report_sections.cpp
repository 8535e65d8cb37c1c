/*
 * Builds the body of a results report as fixed-width text, appending to the shared `lines`.
 * `buttons` picks the sections and their columns, `View()` tells how the results are shown and
 * which fault was calculated, and `decimals` sets the precision. Sections() takes one calculation
 * through notes, currents, voltages, impedances and activation times in that order;
 * AllBusSection() is a separate path for the fault at all buses. A table section writes headings,
 * then a column header, then rows that free functions such as CurrentRows build from `source`.
 * Headers and rows are made apart, so both must be given the same switches or the columns no
 * longer line up.
 */
#include "reports/report_sections.h"

#include <array>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/measurement.h"
#include "model/text/deck_number_text.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

constexpr const char* kSectionEnd = " - - - - - - - - - - - - - -";
// The header literals below have this width, and the two-space gap after it, built in as leading
// blanks, so changing it means padding them again.
constexpr std::size_t kLabelWidth = 20;

// An index past the end gives an empty string, so a short or empty memo prints as blank lines
// instead of being read out of range.
std::string MemoLine(const std::vector<std::string>& memo, std::size_t i) { return i < memo.size() ? memo[i] : ""; }

}  // namespace

// Passes the selection filter on to AddReportLine, so fewer lines than rows may be added.
// `row.second` is not written here; ActivationTimes() has its own loop for that.
void SheetWriter::Rows(const ReportRows& rows) {
  for (const ReportRow& row : rows) AddReportLine(lines, row.label, kLabelWidth, buttons.filter, "  " + row.text);
}

// Ignores `buttons.filter`: every row is written. The short-circuit and open-line tables use this
// form.
void SheetWriter::UnfilteredRows(const ReportRows& rows) {
  for (const ReportRow& row : rows) lines.push_back(FitToWidth(row.label, kLabelWidth) + "  " + row.text);
}

// Phase a is always present, b and c follow with `buttons.abc`. The same flag has to go to the row
// builder as `all`, or values would stand without a heading.
std::string SheetWriter::PhaseCurrentHeader() const {
  if (View().realImag)
    return std::string("                        Real(Ia)  Imag(Ia) ") +
           (buttons.abc ? " Real(Ib)  Imag(Ib)  Real(Ic)  Imag(Ic) " : "");
  return std::string("                              Ia   phase   ") +
         (buttons.abc ? "       Ib   phase          Ic   phase   " : "");
}

std::string SheetWriter::VoltageFormSuffix() const {
  switch (View().voltMode) {
    case VoltageMode::PhaseToNeutral:
      return " (phase to ground voltages)";
    case VoltageMode::PhaseToPhase:
      return " (phase to phase voltages)";
    default:
      return " (sqrt(3) times phase to ground voltages )";
  }
}

// Writes up to two places times four fault types, first as phase currents and then as sequence
// currents for a place. The fault impedance line is left out for "Z012", which shows no fault
// currents.
void SheetWriter::AllBusSection() {
  const ResultView& view = View();
  if (!buttons.z012) lines.push_back("      fault impedance = " + request.allBusFaultImpedance + " Ohm");
  switch (view.faultMethod) {
    case FaultMethodCode::AllBusIec:
      lines.push_back("      Calculated with the IEC-method");
      break;
    case FaultMethodCode::AllBusSuperposition:
      lines.push_back("      Calculated using the superposition method");
      break;
    case FaultMethodCode::AllBusSequenceImpedances:
      lines.push_back("      Sequence impedances");
      break;
    default:
      // A blank line stands in for the method, so the heading has the same number of lines in all
      // cases.
      lines.push_back("       ");
      break;
  }
  lines.push_back("  ");
  struct Place {
    bool on;
    std::string_view type;
    const char* word;
  };
  const Place places[] = {{buttons.bus, kBus, "buses"}, {buttons.voltMet, kVoltmeter, "voltmeters"}};
  // "Z012" chooses the sequence impedances instead of the fault currents.
  if (buttons.z012) {
    for (const Place& place : places) {
      if (!place.on) continue;
      Blank();
      lines.push_back(std::string("      The sequence impedances at the ") + place.word);
      lines.push_back(std::string(view.realImag ? "                           Re(Z1)   Im(Z1)     Re(Z2)   Im(Z2)  "
                                                  "   Re(Z0)   Im(Z0)  "
                                                : "                           |Z1|     angle     |Z2|     angle  "
                                                  "   |Z0|     angle  ") +
                      "  nom.Voltage");
      Rows(SequenceImpedanceRows(source, place.type, decimals.impedance));
    }
    // Without this return the fault current tables would follow the impedances.
    return;
  }
  // The order is the fault type number minus one, as FaultCurrentRows counts it: type 3 reads
  // faults[2], line to earth. Reordering the entries would put titles over the wrong rows.
  const struct {
    bool on;
    const char* title;
  } faults[] = {{buttons.shortBut, "Three phase fault"},
                {buttons.twoShort, "Line to line fault"},
                {buttons.earthFault, "Line to earth fault"},
                {buttons.llEarth, "Line to line to earth fault"}};
  for (const Place& place : places) {
    if (!place.on) continue;
    for (int kind = 1; kind <= 2; ++kind) {
      // Kind 1 is phase currents, kind 2 sequence currents. The IEC method gets its phase table
      // even with `amp` off, and sequences need the superposition method. So IEC with `amp` off
      // and `ampSeq` on gives the phase table alone.
      const bool wanted = kind == 1 ? buttons.amp || view.faultMethod == FaultMethodCode::AllBusIec
                                    : buttons.ampSeq && view.faultMethod == FaultMethodCode::AllBusSuperposition;
      if (!wanted) continue;
      for (int type = 1; type <= 4; ++type) {
        if (!faults[type - 1].on) continue;
        Blank();
        lines.push_back(faults[type - 1].title);
        if (kind == 1) {
          lines.push_back(std::string("      The initial short circuit currents  Ik\" at the ") + place.word);
          // The IEC header names magnitudes without phase angles, hence its own text instead of
          // PhaseCurrentHeader().
          if (view.faultMethod == FaultMethodCode::AllBusIec)
            lines.push_back(std::string("                           Ia   ") +
                            (buttons.abc ? "       Ib          Ic   " : ""));
          else
            lines.push_back(PhaseCurrentHeader());
        } else {
          lines.push_back(std::string("      The initial sequence currents  Iseq\" at the ") + place.word);
          lines.push_back(SequenceCurrentHeader(view, buttons.zero));
        }
        // `all` means phases b and c in a phase table but the zero sequence in a sequence table,
        // so it follows the same button as the header above.
        const bool all = kind == 1 ? buttons.abc : buttons.zero;
        Rows(FaultCurrentRows(source, place.type, type, decimals.current, all, kind == 1 ? kPhaseMode : kSequenceMode));
      }
    }
  }
}

// The order of the calls is the order of the report. The last three are called without a condition
// here.
void SheetWriter::Sections() {
  if (buttons.notes) Notes();
  const ResultView& view = View();
  const int op = view.applOp;
  if (view.IsFault() && buttons.shortCurr && !view.Timed()) ShortCircuitCurrents();
  // A three phase fault gets no sequence table. Timed results are not excluded here but inside the
  // section, which then leaves just a blank line.
  if (buttons.shortCurr && (op == ApplOpCode::LineToLineFault || op == ApplOpCode::LineToEarthFault ||
                            op == ApplOpCode::LineToLineToEarthFault))
    ShortCircuitSequenceCurrents();
  if (buttons.amp) TransformerCurrents();
  if (buttons.ampSeq && (op == ApplOpCode::OneOpenLine || op == ApplOpCode::TwoOpenLines)) OpenLineSequenceCurrents();
  if (buttons.volt) BusVoltages();
  // With NoMeasZ() at 0 the whole section is left out, headings included.
  if ((buttons.ohm || buttons.ohmGround) && view.IsFault() && source.diagram.NoMeasZ() > 0) DistanceImpedances();
  if (buttons.actime && view.IsFault()) ActivationTimes();
  if (buttons.impedance) SequenceImpedances();
  LimitTables();
  PowerTables();
  SequenceTables();
}

void SheetWriter::Notes() {
  const ResultView& view = View();
  if (buttons.volt || buttons.amp || buttons.voltSeq || buttons.ampSeq) {
    Blank();
    // \xD8 is a single Latin-1 byte, the letter O with a stroke, so these lines are not UTF-8. A
    // hex escape swallows all hex digits after it: keep a character such as a space, "/" or "n"
    // next, not 0-9 or a-f.
    lines.push_back(view.realImag ? "NOTE: real and imag parts shown, because the \xD8 / r+i button is not down"
                                  : "NOTE: abs.value and phase shown, because the \xD8/i button is down");
  }
  if (buttons.volt || buttons.voltSeq) {
    switch (view.voltMode) {
      case VoltageMode::PhaseToNeutral:
        lines.push_back("NOTE: phase to ground voltages, see the sqrt(3), \xD8n, \xD8\xD8-button");
        break;
      case VoltageMode::PhaseToPhase:
        lines.push_back("NOTE: phase to phase voltages, see the sqrt(3), \xD8n, \xD8\xD8-button");
        break;
      default:
        lines.push_back("NOTE: sqrt(3)*phase to ground voltages, see the sqrt(3), \xD8n, \xD8\xD8-button");
        break;
    }
  }
  if (view.IsFault() && view.applOp != ApplOpCode::ThreePhaseFault && buttons.amp && view.seqTimes3 == 3)
    lines.push_back("NOTE: 3*I- and 3*I0 shown because of the mode of the \"a b c + - 0\"-button");
}

void SheetWriter::ShortCircuitCurrents() {
  Blank();
  lines.push_back(" Initial currents Ik\" of the short circuit(s)");
  lines.push_back(PhaseCurrentHeader());
  // The rows are kept in a variable because the IEC 60909 part below needs the component of the
  // last one.
  const ReportRows rows = CurrentRows(source, kShortCircuit, decimals.current, buttons.abc, kPhaseTimeMode);
  UnfilteredRows(rows);
  // Peak and breaking current come from the last row's component alone, also when there are
  // several short circuits. The empty test must come first, since back() on an empty vector is
  // undefined, and the row builder must have set `component`.
  if (View().faultMethod == FaultMethodCode::Iec60909 && !rows.empty()) {
    const TComp& last = *rows.back().component;
    const float k = View().CurrentScale();
    auto value = [&](ShortCircuitVar slot) {
      const float v = last.Results().GetVar(slot);
      // Values strictly between -0.1 and 0.1 print as zero, and the test is made before scaling:
      // 0.05 gives 0 whatever k is, while 0.2 gives 0.2 * k.
      return (v > -0.1f && v < 0.1f ? 0.0f : v) * k;
    };
    Blank();
    lines.push_back(" Peak current     Ip = " + FormatByDecimals8(value(ShortCircuitVar::Ip), decimals.current));
    lines.push_back(" Breaking current Ib = " + FormatByDecimals8(value(ShortCircuitVar::Ib), decimals.current));
  }
  lines.push_back(kSectionEnd);
}

void SheetWriter::ShortCircuitSequenceCurrents() {
  Blank();
  if (View().Timed()) return;
  lines.push_back(" The initial sequence currents of the short circuit");
  lines.push_back(SequenceCurrentHeader(View(), buttons.zero));
  UnfilteredRows(CurrentRows(source, kShortCircuit, decimals.current, buttons.zero, kSequenceMode));
  lines.push_back(kSectionEnd);
}

void SheetWriter::TransformerCurrents() {
  const ResultView& view = View();
  Blank();
  // The first match wins: no fault, then timed, then the `title` wording, so a timed result shows
  // its time even with `title` on.
  if (!view.IsFault())
    lines.push_back("      The phase currents Ia, Ib, Ic in the current transformers");
  else if (view.Timed())
    lines.push_back("      The currents at time = " + request.timeText + " s");
  else if (buttons.title)
    lines.push_back("      Currents (A - primary)");
  else
    lines.push_back("      The initial currents  Ik\" in the current transformers");
  lines.push_back(PhaseCurrentHeader() + (buttons.time ? " act.time" : ""));
  // The mode must follow the same button as the " act.time" heading, because kPhaseTimeMode adds
  // that column to the rows.
  const int mode = buttons.time ? kPhaseTimeMode : kPhaseMode;
  ReportRows rows = CurrentRows(source, kCurrentTransformer, decimals.current, buttons.abc, mode);
  // Earliest activation first, rows without a time last: keys 0.3, -1, 0.1 become 0.1, 0.3, -1.
  // The summing transformers below are appended unsorted as a group of their own.
  if (buttons.time) SortByActivationTime(rows);
  Rows(rows);
  Rows(CurrentRows(source, kSummingCurrentTransformer, decimals.current, buttons.abc, mode));
  if (view.applOp == ApplOpCode::LineToEarthFault || view.applOp == ApplOpCode::LineToLineToEarthFault) {
    Blank();
    // Keeps the time under its heading: with b and c shown, mode 1 skips their four columns; with
    // phase a alone, mode 2 writes it at once; 0 leaves it out.
    const int timeMode = !buttons.time ? 0 : buttons.abc ? 1 : 2;
    // The title heads rows only: with the selection filter none may pass.
    const std::size_t title = lines.size();
    Rows(SumCTRows(source, kSumCurrentTransformer, decimals.current, timeMode));
    // Compares the line count, not the row count, because the filter acts while lines are being
    // added. The blank line above stays even when no title is inserted.
    if (lines.size() > title)
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(title), "Sum current transformers");
  }
}

void SheetWriter::OpenLineSequenceCurrents() {
  Blank();
  lines.push_back(" The sequence currents when an open-line-fault");
  lines.push_back(SequenceCurrentHeader(View(), buttons.zero));
  UnfilteredRows(CurrentRows(source, kCurrentTransformer, decimals.current, buttons.zero, kSequenceMode));
  lines.push_back(kSectionEnd);
}

void SheetWriter::BusVoltages() {
  const ResultView& view = View();
  Blank();
  if (!view.IsFault())
    lines.push_back("      The bus voltages " + VoltageFormSuffix());
  else if (buttons.title)
    lines.push_back("      Voltages (V - primary)");
  else
    lines.push_back("      The initial bus voltages  V\" " + VoltageFormSuffix());
  // Rows 0 to 2 are real and imaginary parts, 3 to 5 magnitude and phase; within each half the
  // order is phase to ground, phase to phase, sqrt(3) times phase to ground. Magnitudes of phase
  // to phase voltages thus use 3 + 1 = 4, "Vab".
  static const std::array<std::array<const char*, 3>, 6> kHeaders = {{
      {"                        Real(Van) Imag(Van)", " Real(Vbn) Imag(Vbn)", " Real(Vcn) Imag(Vcn)"},
      {"                        Real(Vab) Imag(Vab)", " Real(Vbc) Imag(Vbc)", " Real(Vca) Imag(Vca)"},
      {"                        Real(Va)  Imag(Va) ", " Real(Vb)  Imag(Vb) ", " Real(Vc)  Imag(Vc) "},
      {"                             Van   phase   ", "      Vbn   phase   ", "      Vcn   phase   "},
      {"                             Vab   phase   ", "      Vbc   phase   ", "      Vca   phase   "},
      {"                        sqrt(3)Va  phase   ", " sqrt(3)Vb  phase   ", " sqrt(3)Vc  phase   "},
  }};
  const std::size_t form = view.voltMode == VoltageMode::PhaseToNeutral ? 0
                           : view.voltMode == VoltageMode::PhaseToPhase ? 1
                                                                        : 2;
  const auto& header = kHeaders[(view.realImag ? 0 : 3) + form];
  // Per-unit columns need both the button and a network operation. The one flag goes to the header
  // and to VoltageRows, which keeps them in step.
  const bool perUnit = buttons.pu && IsNetworkOperation(view.applOp);
  lines.push_back(std::string(header[0]) + (buttons.abc ? std::string(header[1]) + header[2] : "") +
                  (perUnit ? "  per unit  pu-min  pu-max" : ""));
  Rows(VoltageRows(source, decimals.voltage, buttons.abc, kPhaseMode, perUnit));
}

void SheetWriter::DistanceImpedances() {
  struct Loops {
    bool on;
    int kind;
    const char* word;
    const char* header;
    const char* more;
  };
  // `kind` is the loop kind DistanceImpedanceRows expects, 1 ground and 2 phase. Ground loops come
  // first when both buttons are on.
  const Loops loops[] = {
      {buttons.ohmGround, 1, "Ground", "                     dir      Zag   phase   ",
       "     Zbg   phase        Zcg   phase"},
      {buttons.ohm, 2, "Phase", "                     dir      Zab   phase   ", "     Zbc   phase        Zca   phase"},
  };
  for (const Loops& l : loops) {
    if (!l.on) continue;
    Blank();
    if (View().Timed())
      lines.push_back(std::string(" ") + l.word + " impedance of distance relays at time " + request.timeText + " s");
    else if (buttons.title)
      lines.push_back(std::string(" ") + l.word + " impedance (Ohm - primary)");
    else
      lines.push_back(std::string(" initial ") + l.word + " impedance of distance relays");
    Blank();
    lines.push_back(std::string(l.header) + (buttons.abc ? l.more : "") + (buttons.zoneTime ? " zone time" : ""));
    Rows(DistanceImpedanceRows(source, l.kind, buttons.zoneTime, decimals.impedance, buttons.abc));
  }
}

void SheetWriter::ActivationTimes() {
  // Used instead of Rows() because a recloser needs a second line for its second setting set. It
  // is written straight after the first, under the same label, so sorting cannot part the two.
  auto sortedRows = [&](int kind) {
    ReportRows rows = ActivationRows(source, kind, decimals.current);
    SortByActivationTime(rows);
    for (const ReportRow& row : rows) {
      AddReportLine(lines, row.label, kLabelWidth, buttons.filter, "  " + row.text);
      if (!row.second.empty()) AddReportLine(lines, row.label, kLabelWidth, buttons.filter, "  " + row.second);
    }
  };
  Blank();
  lines.push_back(" Activation times and currents of overcurrent relays");
  Blank();
  lines.push_back(FitToWidth("Label", kLabelWidth) + "  " +
                  "   time    phase-     time    sum-       time  3*neg.seq.");
  lines.push_back(FitToWidth("..", kLabelWidth) + "  " + "           current            current            current");
  // Kind 1 goes under the header with three time and current pairs, kind 0 under the one with a
  // single pair.
  sortedRows(1);
  Blank();
  lines.push_back(" Activation times and currents of  overcurrent relays");
  Blank();
  lines.push_back(FitToWidth("Label", kLabelWidth) + "  " + "   time    current");
  sortedRows(0);
}

// The text lines come from fixed places in the memo: 1 to 9 above the title, 11 below it, and 13
// to 15 as the ready-made values.
void SheetWriter::SequenceImpedances() {
  const std::vector<std::string>& memo = request.sequenceImpedanceMemo;
  Blank();
  for (std::size_t i = 1; i <= 9; ++i) lines.push_back(" " + MemoLine(memo, i));
  lines.push_back(" Sequence (subtransient) impedances, ohms");
  lines.push_back(" " + MemoLine(memo, 11));
  // A negative number of decimals means no formatting here: the memo's own value lines are copied
  // and the stored impedances are not read.
  if (decimals.impedance < 0) {
    for (std::size_t i = 13; i <= 15; ++i) lines.push_back(" " + MemoLine(memo, i));
    return;
  }
  // The diagram keeps Z0, Z1, Z2.
  const std::array<TComplex, 3>& z = source.diagram.Calculation().sequenceImpedances;
  // Pairs each printed index with its place in the array, since the report shows Z1, Z2, Z0 while
  // storage starts with Z0.
  const std::pair<const char*, TComplex> shown[] = {{"1", z[1]}, {"2", z[2]}, {"0", z[0]}};
  const int n = decimals.impedance;
  for (const auto& [index, value] : shown) {
    // Blank, as the calculation's own report is, until a calculation gives the value.
    if (value == kSequenceImpedanceNotCalculated) {
      lines.push_back(" ");
      continue;
    }
    // One line holds both forms: 3 + 4i ohms also shows magnitude 5 and an angle of about 53.13
    // degrees. `n` governs the ohm values, not the angle.
    lines.push_back(std::string("  Z") + index + " = " + FormatByDecimals6(value.re, n) + "  " +
                    FormatByDecimals6(value.im, n) + "i ;" + " |Z" + index +
                    "| = " + FormatByDecimals6(Magnitude(value), n) +
                    "   \xD8 = " + FloatToText6Aligned(AngleDegrees(value)) + "\xBA");
  }
}

}  // namespace netprot
