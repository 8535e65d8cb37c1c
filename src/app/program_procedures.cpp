/*
 * Assembles the program's procedure table by running through the subsystems one after another and
 * returns it by value, so each call builds a new table.
 */
#include "app/program_procedures.h"

#include "app/pending_procedures.h"
#include "editor/painters.h"
#include "model/types/model_type_procedures.h"
#include "model/types/type_extenders.h"
#include "overcurrent/ct_unlink.h"
#include "params/trafo3w_procedures.h"
#include "protection/chart/relay_chart_procedures.h"
#include "protection/coordination/coordination_procedures.h"
#include "protection/distance/distance_procedures.h"
#include "reports/deck_procedures.h"
#include "reports/phasor_windows.h"
#include "settings/condition_procedures.h"
#include "settings/ct_window_procedures.h"
#include "settings/settings_procedures.h"
#include "solver/network_procedures.h"

namespace netprot {

ProcedureTable ProgramProcedureTable() {
  ProcedureTable table;
  table.Register(PainterProcedures());
  table.Register(ModelTypeProcedures());
  table.Register(TypeExtenderProcedures());
  table.Register(NetworkProcedures());
  table.Register(SettingRelayProcedures());
  // The pending procedures are handed over after the registered sets and before the first Provide
  // function runs. Each of those functions receives the table as the steps above it left it, so
  // keep this in mind when moving a line.
  table.Expect(PendingProcedures());
  ProvideParameterWindowProcedures(table);
  ProvideOvercurrentProcedures(table);
  ProvideRelayChartProcedures(table);
  ProvideDistanceProcedures(table);
  ProvideCTWindowProcedures(table);
  ProvideConditionProcedures(table);
  ProvideDeckProcedures(table);
  ProvidePhasorProcedures(table);
  ProvideCoordinationProcedures(table);
  return table;
}

}  // namespace netprot
