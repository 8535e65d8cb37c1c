/*
 * Writes stored time series as text lines: phase currents of the current transformers, and loop
 * impedances of the distance relays. Both public functions follow one path: common header, fault
 * location, then for each chosen component its label, a column heading and one row per stored
 * point. ForEachChosen picks the components and the row functions format one point. The time
 * column comes from the diagram and the values from the component, both read with the same index.
 */
#include "reports/result_time_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/results/calculation_codes.h"
#include "model/text/number_text.h"
#include "numeric/complex.h"
#include "overcurrent/loop_impedances.h"
#include "reports/diagram_components.h"
#include "reports/report_formats.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

// The literal is split after \xD8 because a, b and c are hex digits and would otherwise be read as
// part of the escape.
constexpr char kCurrentHeader[] =
    "  time         Ia      \xD8"
    "a        Ib      \xD8"
    "b        Ic      \xD8"
    "c      Isum    \xD8sum";
constexpr char kSequenceHeader[] = "        I1     \xD8I1       3I2     \xD8I2";
constexpr char kImpedanceHeader[] =
    "   time Zph(ab)  phase Zph(bc)  phase Zph(ca)  phase  Zgr(a)  phase  Zgr(b)  phase  Zgr(c)  phase";
constexpr char kNoLoopText[] = "      -      - ";

std::string FaultKindText(int applOp) {
  return IsRelayFaultOperation(applOp) ? OperationText(applOp) : "No fault calculation";
}

// Rows are written with the program's decimal separator and then made to read '.' always.
std::string PointRow(std::string row) {
  // Replaces every comma, so it suits rows of numbers; a label sent through it would lose its own
  // commas.
  std::replace(row.begin(), row.end(), ',', '.');
  return row;
}

// Turns a stored magnitude and angle into real and imaginary parts: 10 at 90 degrees becomes about
// (0, 10).
TComplex PolarDegrees(float magnitude, float degrees) {
  constexpr float kPi = 3.14159265f;
  const float radians = degrees * kPi / 180.0f;
  return {magnitude * std::cos(radians), magnitude * std::sin(radians)};
}

std::string MagnitudeAngle(const TComplex& z, int width) {
  return "  " + FormatGeneral(Magnitude(z), width, 4) + "  " + FormatFixed(AngleDegrees(z), 6, 1);
}

void AddCommonHeader(const TCompSet& diagram, const ResultFileRequest& request, std::vector<std::string>& lines) {
  lines.push_back(request.title);
  lines.push_back(request.date + "   " + request.clock);
  lines.push_back(FaultKindText(diagram.Calculation().applOp));
}

// One line per piece closed by ';'; what follows the last ';' is not written.
void AddFaultLocation(const TCompSet& diagram, std::vector<std::string>& lines) {
  const std::string& location = diagram.Calculation().faultLocation;
  std::size_t from = 0;
  for (std::size_t close = location.find(';'); close != std::string::npos; close = location.find(';', from)) {
    lines.push_back(location.substr(from, close - from));
    from = close + 1;
  }
}

// Every component of the kinds in diagram order, with its label without the mark, that is
// selected or all of them. One out of use is written too: its stored series are its own.
void ForEachChosen(const TCompSet& diagram, const ResultFileRequest& request,
                   std::initializer_list<std::string_view> kinds,
                   const std::function<void(const TComp&, const std::string&)>& visit) {
  // The kind is tested before the label is read, and the mark is stripped even when all components
  // are written, so it does not show up in the file.
  for (const CompHandle handle : DiagramComponents(diagram, false)) {
    if (std::find(kinds.begin(), kinds.end(), handle->GetName()) == kinds.end()) continue;
    const StrippedLabel label = StripMarker(handle->GetLabel().Caption());
    if (request.selectedOnly && !label.marked) continue;
    visit(*handle, label.text);
  }
}

// Formats point i of one transformer: time, then magnitude and angle for phases a, b, c and, at
// index 3, their sum. The sequence columns are not stored; they are calculated here from the three
// phase values.
std::string CurrentRow(const TCompSet& diagram, const TComp& ct, int i, bool sequences) {
  const Quintuple magnitudes = ct.Results().GetTriple(i);
  const Quintuple degrees = ct.Results().GetPhase(i);
  std::string row = FormatFixed(diagram.GetSingle(i), 7, 3);
  for (std::size_t k = 0; k < 4; ++k)
    row += "  " + FormatGeneral(magnitudes[k], 8, 4) + "  " + FormatFixed(degrees[k], 6, 1);
  if (sequences) {
    TComplex positive;
    TComplex negative;
    TComplex zero;
    // PhaseToSeq works on complex values, so the polar series are converted first. It also yields
    // the zero sequence, which has no column in this file.
    PhaseToSeq(PolarDegrees(magnitudes[0], degrees[0]), PolarDegrees(magnitudes[1], degrees[1]),
               PolarDegrees(magnitudes[2], degrees[2]), positive, negative, zero);
    row += MagnitudeAngle(positive, 8);
    // The heading promises 3I2, so only the magnitude is tripled: 50 A is written as 150, and the
    // angle stays as it is because a positive real factor does not turn it.
    row += "  " + FormatGeneral(3.0f * Magnitude(negative), 8, 4) + "  " + FormatFixed(AngleDegrees(negative), 6, 1);
  }
  return PointRow(std::move(row));
}

// The replacement text is 15 characters wide, the same as a blank, 7 for the magnitude, a blank
// and 6 for the angle, so the columns stay aligned where a loop has no value.
std::string LoopText(const TComplex& z) {
  if (z == kNoLoopValue) return kNoLoopText;
  return " " + FormatGeneral(Magnitude(z), 7, 4) + " " + FormatFixed(AngleDegrees(z), 6, 1);
}

// Calculates the six loop impedances of one relay at point i from its voltages and the currents of
// the component it refers to. Nothing is stored, so the values follow from the series and k0 at
// the time of writing.
std::string ImpedanceRow(const TCompSet& diagram, const TComp& relay, const TComplex& k0, int i) {
  // A relay's two series are read as real and imaginary parts, while those of the transformer
  // below are magnitude and degrees; only the latter go through PolarDegrees.
  const Quintuple real = relay.Results().GetTriple(i);
  const Quintuple imaginary = relay.Results().GetPhase(i);
  const std::array<TComplex, 3> voltages{TComplex{real[0], imaginary[0]}, TComplex{real[1], imaginary[1]},
                                         TComplex{real[2], imaginary[2]}};
  std::array<TComplex, 4> currents{};  // a, b, c and their sum; zero without a transformer
  if (const TComp* ct = relay.GetipComp()) {
    const Quintuple magnitudes = ct->Results().GetTriple(i);
    const Quintuple degrees = ct->Results().GetPhase(i);
    // The currents are read with the relay's point number, so both components must hold their
    // series for the same instants.
    for (std::size_t k = 0; k < currents.size(); ++k) currents[k] = PolarDegrees(magnitudes[k], degrees[k]);
  }
  const LoopImpedanceSet loops = LoopImpedances(k0, currents[3], {currents[0], currents[1], currents[2]}, voltages);
  std::string row = FormatFixed(diagram.GetSingle(i), 7, 3);
  // Phase to phase comes first, then phase to earth, in the order of the columns in
  // kImpedanceHeader.
  for (const TComplex& z : loops.phaseToPhase) row += LoopText(z);
  for (const TComplex& z : loops.phaseToEarth) row += LoopText(z);
  return PointRow(std::move(row));
}

void AddEquationNote(const std::string& button, std::vector<std::string>& lines) {
  // Any text other than "auto" or "phase" counts as "grnd", so the note has one of three wordings
  // whatever the request holds.
  const std::string word = button == "auto" || button == "phase" ? button : "grnd";
  lines.push_back("NOTE: The \"auto-phase-grnd\"-button is in the position \"" + word + "\"");
  if (word == "auto") {
    lines.push_back("The type 21N equation (Zgr) is used for the line to earth fault,");
    lines.push_back(" and the type 21 equation (Zph) for the other faults.");
  } else if (word == "phase") {
    lines.push_back("The type 21 equation (Zph) is used in the short circuit calculations");
  } else {
    lines.push_back("The type 21N equation (Zgr) is used in the short circuit calculations");
  }
  lines.push_back("NOTE: both impedances reported here. 21 = Zph and 21N = Zgr.");
  lines.push_back(" ");
}

}  // namespace

std::vector<std::string> CurrentFileLines(const TCompSet& diagram, const ResultFileRequest& request) {
  std::vector<std::string> lines;
  AddCommonHeader(diagram, request, lines);
  AddFaultLocation(diagram, lines);
  const int applOp = diagram.Calculation().applOp;
  // One flag decides both the heading and the row columns, which have to agree. A three phase
  // fault gets no sequence columns.
  const bool sequences = applOp == ApplOpCode::LineToLineFault || applOp == ApplOpCode::LineToEarthFault ||
                         applOp == ApplOpCode::LineToLineToEarthFault;
  ForEachChosen(diagram, request, {kCurrentTransformer, kSummingCurrentTransformer},
                [&](const TComp& ct, const std::string& label) {
                  lines.push_back(label);
                  lines.push_back(std::string(kCurrentHeader) + (sequences ? kSequenceHeader : ""));
                  // Points are numbered from 1 up to and including GetNSingle(). A transformer
                  // without points still gets its label and heading.
                  for (int i = 1; i <= ct.Results().GetNSingle(); ++i)
                    lines.push_back(CurrentRow(diagram, ct, i, sequences));
                });
  return lines;
}

// Differs from the current file in the equation note, placed between the common header and the
// fault location.
std::vector<std::string> ImpedanceFileLines(const TCompSet& diagram, const ResultFileRequest& request) {
  std::vector<std::string> lines;
  AddCommonHeader(diagram, request, lines);
  AddEquationNote(request.distanceEquation, lines);
  AddFaultLocation(diagram, lines);
  ForEachChosen(diagram, request, {kMhoDistanceRelay, kPolygonalDistanceRelay},
                [&](const TComp& relay, const std::string& label) {
                  // Read once per relay, as the same k0 applies to all of its rows.
                  const TComplex k0 = GetK0(relay);
                  lines.push_back(label);
                  lines.push_back(kImpedanceHeader);
                  for (int i = 1; i <= relay.Results().GetNSingle(); ++i)
                    lines.push_back(ImpedanceRow(diagram, relay, k0, i));
                });
  return lines;
}

}  // namespace netprot
