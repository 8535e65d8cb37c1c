#pragma once

#include <string>
#include <vector>

#include "reports/report_buttons.h"
#include "reports/report_formats.h"
#include "reports/report_rows.h"

namespace netprot {

struct ReportRequest;

// Writes the sections of one sheet, in their fixed order, each under its condition.
struct SheetWriter {
  RowSource source;
  ReportButtons buttons;
  TableDecimals decimals;
  const ReportRequest& request;
  std::vector<std::string> lines;

  // The fault at all buses: its only section.
  void AllBusSection();
  // Every other operation: the sections in order.
  void Sections();

 private:
  const ResultView& View() const { return source.view; }
  void Blank() { lines.push_back(" "); }
  // Rows through the selection filter, or unfiltered with the label as it is.
  void Rows(const ReportRows& rows);
  void UnfilteredRows(const ReportRows& rows);

  void Notes();
  void ShortCircuitCurrents();
  void ShortCircuitSequenceCurrents();
  void TransformerCurrents();
  void OpenLineSequenceCurrents();
  void BusVoltages();
  void DistanceImpedances();
  void ActivationTimes();
  void SequenceImpedances();
  void LimitTables();
  void PowerTables();
  void SequenceTables();
  std::string PhaseCurrentHeader() const;
  std::string VoltageFormSuffix() const;
};

}  // namespace netprot
