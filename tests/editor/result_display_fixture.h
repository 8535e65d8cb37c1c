#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../model/diagram_fixture.h"
#include "../model/model_procedures_fixture.h"
#include "editor/result_display.h"
#include "model/component/component.h"
#include "model/results/calculation_codes.h"
#include "model/types/model_type_procedures.h"

namespace netprot::testing {

// The diagram of the whole catalogue with its result display, texts on pictures recorded,
// results put into components by hand.
class ResultDisplayTest : public DiagramTest {
 protected:
  ResultDisplayTest() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    display.SetWindowSize({1000, 700});
  }

  // A component with its result image, as its start procedure makes it.
  TComp& WithImage(std::string_view image, int left = 200, int top = 200) {
    TComp& c = Place(image, left, top);
    CreateResultBox(c);
    return c;
  }
  // Result pair `first` (real, imaginary) of multiple m.
  static void PutPair(TComp& c, int first, int m, TComplex value) {
    const int at = first + (m - 1) * c.Results().GetNvar();
    c.Results().PutVar(at, "test", value.re);
    c.Results().PutVar(at + 1, "test", value.im);
  }
  static void PutPhases(TComp& c, int first, std::initializer_list<TComplex> phases) {
    int m = 1;
    for (const TComplex& value : phases) PutPair(c, first, m++, value);
  }
  // A distance relay's outcome as a calculation would have decided it (measured by it).
  static void Decided(TComp& relay, std::string groundZone, std::string phaseZone, int phaseDirection = 0) {
    DistanceOutcome outcome;
    outcome.measured = true;
    outcome.ground.zoneText = std::move(groundZone);
    outcome.phase.zoneText = std::move(phaseZone);
    outcome.phase.direction = phaseDirection;
    relay.Results().PutDistance(std::move(outcome));
  }
  void Codes(int applOp, int faultMethod, int commandCode = 0) {
    CalculationState& state = diagram.Calculation();
    state.applOp = applOp;
    state.faultMethod = faultMethod;
    state.commandCode = commandCode;
  }
  // The texts written on pictures since the last call.
  std::vector<RecordingTexts::Written> Written() { return std::exchange(texts.written, {}); }

  RecordingTexts texts;
  ResultDisplay display{diagram};
};

}  // namespace netprot::testing
