#pragma once

#include "protection/distance/distance_model.h"

namespace netprot {

class RxDiagram;

// What a distance window's controller asks of the windows around it.
class DistanceWindowSurroundings {
 public:
  virtual ~DistanceWindowSurroundings() = default;
  // The relay's click procedure shows it (`ParameterShow`).
  virtual void ShowRelay(TComp& relay) = 0;
  // The parameter-group condition window hides.
  virtual void HideConditionWindow() = 0;
  // The diagram's in-place parameter panel closes.
  virtual void HideParamPanel() = 0;
};

// The commands of a distance window that join its grid (`TDist`), its R-X diagram and the
// relays' procedures: leaving the window, the multi-relay button, "cancel" beside the
// squares and the relay buttons over a relay's origin. The window adds only what it shows.
// A command that shows another relay in the grid first stores what was typed for the relay
// the grid showed, as leaving the window does: nothing typed is lost without a word.
class DistanceWindowController {
 public:
  DistanceWindowController(TDist& model, RxDiagram& rx, DistanceWindowSurroundings& surroundings);

  RxDiagram& Rx() { return rx_; }

  // The window is left (`TDist.FormDeactivate`) with the control that ended the editing:
  // the grid goes into its relay unless the green relay-position squares were offered, the
  // squares and the condition window hide, and the parameter panel closes when the store
  // says so. Left for the main window's copy or cut button (the diagram's copy mode), the
  // window stays as it is. The window acts on the rest of the outcome (current row, group,
  // warning).
  DeactivateOutcome LeaveWindow(const GridSender& sender, DeactivateState state);
  // The multi-relay button pressed or released by the user. Released, the view keeps its
  // first relay, which the grid shows again, and no position is offered any more.
  void MultiRelButClick(bool down);
  // The window hides: the multi-relay button goes up without its click; the squares go.
  void WindowHidden();
  // "cancel" beside the squares: offered red ones just hide. Offered green ones: the first
  // relay of the view is shown again, the squares and the parameter panel close, and the
  // next relay clicked in multi-relay mode (in either window) offers no squares.
  void CancelRelayButClick();
  // Green square k: the relay that waited joins the view there (it is returned; none when
  // nothing joined). A relay of this window's kind becomes the active relay: the grid shows
  // it and the caption names it.
  TComp* OhmImgClick(int k);
  // "relay" over a relay's origin: its relay is shown in the grid (the view keeps its
  // relays) and the relay box opens for it.
  void RelButClick(int button);

 private:
  void ShowFirstRelayAgain();

  TDist& model_;
  RxDiagram& rx_;
  DistanceWindowSurroundings& surroundings_;
};

}  // namespace netprot
