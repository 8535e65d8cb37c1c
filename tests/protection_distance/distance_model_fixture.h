#pragma once

#include <string_view>
#include <vector>

#include "../model/diagram_fixture.h"
#include "fakes.h"
#include "model/ports/message_button.h"
#include "protection/distance/distance_model.h"

namespace netprot::testing {

// The models of both distance windows over a diagram, the message button recorded and
// the recalculations counted.
class DistanceModelTest : public DiagramTest {
 protected:
  DistanceModelTest() {
    for (TDist* model : {&mho, &polygon}) {
      model->Hooks().messages = &messages;
      model->Hooks().calculateAndHide = [this](TComp& relay) { recalculated.push_back(&relay); };
      model->Hooks().milliseconds = [this] { return ++clock; };
    }
  }

  // A relay of the image, placed and shown in the model's grid as its active relay.
  TComp& Shown(TDist& model, std::string_view image) {
    TComp& relay = Place(image);
    model.SaveActRelay(&relay);
    model.ShowParametersEtc(relay);
    return relay;
  }

  RecordingHost host;
  HostButtonMessages messages{host};
  TDist mho{diagram, DistanceKind::Mho};
  TDist polygon{diagram, DistanceKind::Polygon};
  std::vector<TComp*> recalculated;
  int clock = 0;
};

}  // namespace netprot::testing
