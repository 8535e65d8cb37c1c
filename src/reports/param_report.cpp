/*
 * Builds the parameter report of a diagram as a list of text lines. BuildParamSheet creates a
 * ParamSheet, which collects the components once, and then lets each section chosen by the buttons
 * append to the sheet's lines. The order of sections is fixed by the code, not by the request. The
 * small helpers for labels, values and setting groups give the cells that the relay sections line
 * up in columns.
 */
#include "reports/param_report.h"

#include <cmath>

#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette_image.h"
#include "model/relays/relay_ct_links.h"
#include "model/text/number_text.h"
#include "model/types/component_type.h"
#include "reports/param_sections.h"
#include "reports/report_sheet.h"

namespace netprot {

// A short label is right-aligned and its second cell stays blank: six characters get four blanks
// in front. From ten characters on, the first ten fill one cell and the rest is fitted to the
// other; at exactly ten the rest is empty, which substr allows.
std::array<std::string, 2> SplitLabel10(std::string_view label) {
  const std::string blanks(10, ' ');
  if (label.size() < 10) return {std::string(10 - label.size(), ' ') + std::string(label), blanks};
  return {std::string(label.substr(0, 10)), FitToWidth(label.substr(10), 10)};
}

ParamSheet::ParamSheet(const TCompSet& diagram_, const ParamButtons& buttons_) : diagram(diagram_), buttons(buttons_) {
  CompHandle handle = nullptr;
  int end = 0;
  int index = 0;
  for (;;) {
    // Passing false asks for every listed component, not just those in use; handle, end and index
    // carry the walk from call to call.
    diagram.NextComp(handle, end, false, index);
    if (end != 0 || handle == nullptr) break;
    components.push_back(handle);
  }
}

// With the help button on, the blank line is written even for a type that has no help text.
void ParamSheet::HelpLines(const TComp& c) {
  if (!buttons.help) return;
  Blank();
  const Telcomp* type = c.GetpMod();
  if (type != nullptr && type->GetpHelp() != nullptr)
    for (const std::string& line : type->GetpHelp()->lines) lines.push_back(line);
}

void ParamSheet::Title(std::string_view title) {
  Blank();
  lines.push_back("  " + std::string(title));
}

// Without the filter every component passes; with it, only one whose caption carries the marker.
bool ParamSheet::Shown(const TComp& c) const { return !buttons.filter || StripMarker(c.GetLabel().Caption()).marked; }

std::string Value10(float value) { return FormatGeneral(value, 10, 4); }

std::string PlainLabel(const TComp& c) { return StripMarker(c.GetLabel().Caption()).text; }

int ActiveGroup(const TComp& relay) {
  const float value = relay.GetPar(GetGroupIndexParam(relay).number);
  // A group number of zero or below counts as group 1.
  return value > 0 ? static_cast<int>(std::lround(value)) : 1;
}

// Both endings have six characters, so a label is equally wide whether the group is active or not.
std::string GroupLabel(int g, int active) { return std::to_string(g) + (g == active ? "(act.)" : "(alt.)"); }

std::vector<int> ColumnGroups(const TComp& relay, bool allGroups) {
  // The single entry is the relay's own active group, not always 1.
  if (!allGroups) return {ActiveGroup(relay)};
  return {1, 2, 3, 4, 5, 6};
}

std::vector<std::string> BuildParamSheet(const TCompSet& diagram, const ParamRequest& request) {
  const ParamButtons& b = request.buttons;
  ParamSheet sheet(diagram, b);
  std::vector<std::string>& lines = sheet.lines;
  // These heading lines are written even when no section is chosen.
  lines.push_back(" ");
  lines.push_back("      " + request.date + "   " + request.clock);
  lines.push_back("      Title: " + request.title);
  lines.push_back("      Comments: ");
  if (b.source) {
    ParameterTableSection(sheet, kGenerator, "Generators");
    ParameterTableSection(sheet, kFeeder, "Feeders");
  }
  if (b.trafo) {
    ParameterTableSection(sheet, kTransformatorYY, "Transformers YY");
    ParameterTableSection(sheet, kTransformatorYD, "Transformers YD");
    ParameterTableSection(sheet, kTransformatorDY, "Transformers DY");
    ParameterTableSection(sheet, kTransformatorDD, "Transformers DD");
  }
  if (b.relay) OvercurrentRelaySection(sheet);
  if (b.dist) ParameterTableSection(sheet, kMhoDistanceRelay, "Mho-distance relays ");
  if (b.poly) ParameterTableSection(sheet, kPolygonalDistanceRelay, "Polygon-distance relays ");
  if (b.pqRelay) PQRelaySection(sheet);
  if (b.rcRelay) RCRelaySection(sheet);
  if (b.imped) {
    ParameterTableSection(sheet, kImpedance, "Impedances");
    ParameterTableSection(sheet, kCapacitor, "Capacitors");
    ParameterTableSection(sheet, kTransmissionLine, "Transmission lines");
  }
  if (b.motor) {
    ParameterTableSection(sheet, kAsynchronousMachine, "Asynchronous motors");
    ParameterTableSection(sheet, kSynchMotor, "Synchronous motors");
  }
  if (b.load) {
    ParameterTableSection(sheet, kLoad, "Loads");
    ParameterTableSection(sheet, kUnsymmetricalLoad, "Unsymmetrical Loads");
  }
  if (b.bus) BusVoltageSection(sheet);
  if (b.ct) {
    LabelListSection(sheet, kCurrentTransformer, "Current Transformers");
    LabelListSection(sheet, kSummingCurrentTransformer, "Special Current Transformers");
  }
  if (b.number) ComponentCountSection(sheet);
  // `lines` is a reference into the local sheet, so returning it plainly would copy the whole
  // list; the move is fine because the sheet ends here.
  return std::move(lines);
}

}  // namespace netprot
