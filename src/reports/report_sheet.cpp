/*
 * Builds the text lines of one report sheet from the results held in a diagram. BuildReportSheet
 * reads the result view once, hands it with the request to a SheetWriter, and appends the header,
 * the open breakers and the fault location to the writer's own vector before the writer adds its
 * sections there. Line order is therefore call order. The other functions turn codes, labels and
 * dates into text; StripMarker and FitToWidth together shape the rows of AddReportLine.
 */
#include "reports/report_sheet.h"

#include <array>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "model/text/deck_number_text.h"
#include "reports/diagram_components.h"
#include "reports/report_rows.h"
#include "reports/report_sections.h"

namespace netprot {

std::string ReportDateText(int day, int month, int year) {
  return std::to_string(day) + "." + std::to_string(month) + "." + std::to_string(year);
}

// A code without a text gives an empty string, which BuildReportSheet takes as having no results
// to write. A new operation code therefore needs a case here before its sheet gets more than the
// header.
std::string OperationText(int applOp) {
  switch (applOp) {
    case ApplOpCode::NetworkSolved:
    case ApplOpCode::UnsymmetricalLoads:
      return "Solved network (with given internal voltages)";
    case ApplOpCode::ThreePhaseFault:
      return "Three phase fault";
    case ApplOpCode::LineToLineFault:
      return "Line to line fault";
    case ApplOpCode::LineToEarthFault:
      return "Line to earth fault";
    case ApplOpCode::LoadFlow:
      return "Load flow calculation";
    case ApplOpCode::GivenOutputVoltages:
      return "Solved network (with defined output voltages)";
    case ApplOpCode::LineToLineToEarthFault:
      return "Line to line to earth fault";
    case ApplOpCode::LoadFlowWithTapChangers:
      return "Load Flow with Tap changers";
    case ApplOpCode::OutputVoltagesWithTapChangers:
      return "Solved network with tap changers (with defined output volt.)";
    case ApplOpCode::FaultAtAllBuses:
      return "Fault at all buses/voltmeters";
    case ApplOpCode::OneOpenLine:
      return "Open line (broken line) fault";
    case ApplOpCode::TwoOpenLines:
      return "Two open lines (broken lines) fault";
    default:
      return {};
  }
}

// Takes off one mark at most: a label ending in two keeps the first as part of its text. The empty
// test has to come first, because back() is undefined on an empty view.
StrippedLabel StripMarker(std::string_view label) {
  if (!label.empty() && label.back() == kFilterMark) return {std::string(label.substr(0, label.size() - 1)), true};
  return {std::string(label), false};
}

std::string FitToWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

// The mark is removed before fitting, so it takes no column of the width, and a filtered-out row
// leaves no blank line behind.
void AddReportLine(std::vector<std::string>& lines, std::string_view label, std::size_t width, bool filter,
                   std::string_view text) {
  const StrippedLabel stripped = StripMarker(label);
  if (filter && !stripped.marked) return;
  lines.push_back(FitToWidth(stripped.text, width) + std::string(text));
}

// The two kinds are judged by opposite tests: a breaker is listed when its type text is anything
// but the wire type, a breaker-2 only when its type text equals the open text.
OpenBreakers OpenBreakerLists(const TCompSet& diagram) {
  OpenBreakers open;
  for (const CompHandle handle : DiagramComponents(diagram, true)) {
    if (handle->GetName() == kBreaker && handle->TypeText() != kWire)
      open.breakers += handle->GetLabel().Caption() + "  ";
    else if (handle->GetName() == kBreaker2 && handle->TypeText() == kOpenBreakerText)
      open.breakers2 += handle->GetLabel().Caption() + "  ";
  }
  return open;
}

namespace {

std::string UnitsText(const ResultView& view) {
  const char* power = view.powerUnit == 2 ? "[MW]" : view.powerUnit == 1 ? "[kW]" : "[W]";
  return std::string("     Units: ") + (view.kiloAmperes ? "[kA]" : "[A]") + ", " + (view.kiloVolts ? "[kV]" : "[V]") +
         ", " + power + ", [Ohm], [s]";
}

}  // namespace

std::vector<std::string> BuildReportSheet(const TCompSet& diagram, const ReportRequest& request) {
  const ResultView view = CurrentResultView(diagram);
  SheetWriter sheet{{diagram, view, request.relayReadings}, request.buttons, DecimalsForTables(request.decimals), request, {}};
  std::vector<std::string>& lines = sheet.lines;
  lines.push_back(" ");
  lines.push_back("      " + request.date + "   " + request.clock + "  " + UnitsText(view));
  lines.push_back("      Title: " + request.title);
  lines.push_back("      Comments: ");
  lines.push_back("      No of components: " + std::to_string(diagram.NoOfComp()));
  const std::string operation = OperationText(view.applOp);
  // Without an operation text, or after a failed run, the sheet ends with its five header lines;
  // neither breakers nor sections follow.
  if (operation.empty() || diagram.Calculation().lastRunFailed) return lines;
  lines.push_back("      " + operation);
  const OpenBreakers open = OpenBreakerLists(diagram);
  if (!open.breakers.empty() || !open.breakers2.empty()) {
    lines.push_back(" ");
    lines.push_back("OPEN BREAKERS:  " + open.breakers);
    lines.push_back("OPEN BREAKER-2: " + open.breakers2);
    lines.push_back(" ");
  }
  if (view.IsFault() && request.buttons.fault) {
    // Pieces each closed by ';', as the fault's node numbering left them.
    const std::string& location = diagram.Calculation().faultLocation;
    std::size_t from = 0;
    // Each pass copies up to the next ';' and restarts behind it: "A;B;C" gives the lines A and B,
    // while C has no closing ';' and is left out.
    for (std::size_t close = location.find(';'); close != std::string::npos; close = location.find(';', from)) {
      lines.push_back("      " + location.substr(from, close - from));
      from = close + 1;
    }
  }
  if (view.applOp == ApplOpCode::FaultAtAllBuses) {
    sheet.AllBusSection();
    return lines;
  }
  sheet.Sections();
  return lines;
}

}  // namespace netprot
