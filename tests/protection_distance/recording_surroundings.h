#pragma once

#include <vector>

#include "protection/distance/distance_window_controller.h"

namespace netprot::testing {

// The windows around a distance window, recorded: the relays its click procedure was asked
// to show, the condition window hidden, the parameter panel closed.
class RecordingSurroundings : public DistanceWindowSurroundings {
 public:
  void ShowRelay(TComp& relay) override { shownRelays.push_back(&relay); }
  void HideConditionWindow() override { ++conditionHidden; }
  void HideParamPanel() override { ++panelClosed; }

  std::vector<TComp*> shownRelays;
  int conditionHidden = 0;
  int panelClosed = 0;
};

}  // namespace netprot::testing
