#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "reports/report_buttons.h"
#include "reports/report_formats.h"

namespace netprot {

class RelayReadings;
class TCompSet;

// What a new sheet is built from besides the diagram: the window's buttons and decimals,
// the moment, and the texts other windows hold.
struct ReportRequest {
  // What the sheet reads of the overcurrent protection; none reads no relay values.
  const RelayReadings* relayReadings = nullptr;
  ReportButtons buttons;
  ReportDecimals decimals;
  std::string date;                  // "d.m.yyyy"
  std::string clock;                 // time of day
  std::string title;                 // the diagram's title
  std::string timeText;              // the displayed time as the main window's time box shows it
  std::string allBusFaultImpedance;  // of the fault at all buses
  // The sequence-impedance report of the main window's output box.
  std::vector<std::string> sequenceImpedanceMemo;
};

// The lines of a new report sheet: header, then the sections the buttons choose. The
// operation, the fault location and the results are read from the diagram.
std::vector<std::string> BuildReportSheet(const TCompSet& diagram, const ReportRequest& request);

// "d.m.yyyy".
std::string ReportDateText(int day, int month, int year);
// The operation text of a calculation; empty for none.
std::string OperationText(int applOp);

// The label without its trailing selection mark, and whether it had one.
struct StrippedLabel {
  std::string text;
  bool marked = false;
};
StrippedLabel StripMarker(std::string_view label);
// The first `width` characters, or the text padded with blanks to `width`.
std::string FitToWidth(std::string_view text, std::size_t width);
// Appends one table row: always, or with `filter` only for a marked label.
void AddReportLine(std::vector<std::string>& lines, std::string_view label, std::size_t width, bool filter,
                   std::string_view text);

// The texts of the open breakers and of the open breaker-2 components, each label
// followed by two blanks.
struct OpenBreakers {
  std::string breakers;
  std::string breakers2;
};
OpenBreakers OpenBreakerLists(const TCompSet& diagram);

}  // namespace netprot
