#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <initializer_list>
#include <string>
#include <utility>

#include "../solver/solver_fixture.h"
#include "fakes.h"
#include "model/calculation_codes.h"
#include "model/message_button.h"
#include "model/procedure_table.h"
#include "solver/network_procedures.h"

namespace netprot::testing {

using Cx = std::complex<double>;

inline void InstallNetworkProcedures(const PaletteImage& image, TypeProcedureTable& slots) {
  NetworkProcedureTable().Fill(image.name, slots);
}

// A drawn diagram with the network procedures of every type, the button messages recorded,
// and the codes a fault command records.
class FaultNetwork : public DiagramSketch {
 public:
  FaultNetwork() : DiagramSketch(InstallNetworkProcedures) {
    diagram.Calculation().frequency = 50.0f;
    InstallMessageHost(&host);
  }
  ~FaultNetwork() { InstallMessageHost(nullptr); }
  FaultNetwork(const FaultNetwork&) = delete;
  FaultNetwork& operator=(const FaultNetwork&) = delete;

  TComp& Bus(std::string name, int x1, int x2, int y, float vn) {
    TComp& bus = HWire(std::move(name), x1, x2, y, "bush_a_img");
    bus.PutPar(1, vn);
    return bus;
  }
  static TComp& Set(TComp& c, std::initializer_list<std::pair<int, double>> values) {
    for (const auto& [i, v] : values) c.PutPar(i, static_cast<float>(v));
    return c;
  }

  // The codes the fault command records before its calculation runs.
  void Command(int applOp, int commandCode) {
    diagram.SetApplOp(applOp);
    CalculationState& state = diagram.Calculation();
    state.commandCode = commandCode;
    state.faultMethod = FaultMethodCode::Iec60909;
  }

  // Phase p (1 a, 2 b, 3 c) of the complex result pair k.
  static Cx Phase(const TComp& c, int k, int p) {
    const int at = k + (p - 1) * c.GetNvar();
    return {c.GetVar(at), c.GetVar(at + 1)};
  }

  RecordingHost host;
};

}  // namespace netprot::testing
