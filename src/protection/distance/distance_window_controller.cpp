#include "protection/distance/distance_window_controller.h"

#include "model/diagram/diagram.h"
#include "protection/distance/distance_procedures.h"
#include "protection/distance/rx_diagram.h"

namespace netprot {

DistanceWindowController::DistanceWindowController(TDist& model, RxDiagram& rx,
                                                   DistanceWindowSurroundings& surroundings)
    : model_(model), rx_(rx), surroundings_(surroundings) {}

DeactivateOutcome DistanceWindowController::LeaveWindow(const GridSender& sender, DeactivateState state) {
  state.ohmImagesShown = !rx_.PositionSquares().empty();
  // Going to the main window's copy or cut button leaves the window as it is. The flag
  // outlasts the pointer's way back to this window: its own buttons always store.
  state.copyMode = sender.control == DistanceControl::None && rx_.Diagram().Editing().overCopyCutFlag;
  const DeactivateOutcome outcome = model_.FormDeactivate(sender, state);
  if (outcome.hideOhmImages) rx_.HideOhmImages();
  if (outcome.hideConditionWindow) surroundings_.HideConditionWindow();
  if (outcome.hideParamPanel) surroundings_.HideParamPanel();
  return outcome;
}

void DistanceWindowController::MultiRelButClick(bool down) {
  rx_.MultiRelButClick(down);
  if (!down) ShowFirstRelayAgain();
}

void DistanceWindowController::WindowHidden() { rx_.MultiRelButClick(false); }

void DistanceWindowController::CancelRelayButClick() {
  if (!rx_.StartSquares().empty()) {
    rx_.CancelRelayButClick();
    return;
  }
  ShowFirstRelayAgain();
  // The squares go and both windows' cancel tags are set once the first relay is shown, so
  // that the tags wait for the user's next click.
  rx_.CancelRelayButClick();
  surroundings_.HideParamPanel();
}

TComp* DistanceWindowController::OhmImgClick(int k) {
  TComp* joined = rx_.OhmImgClick(k);
  if (joined != nullptr && WindowKindOf(*joined) == model_.Kind()) {
    model_.KeepTypedSettings();
    model_.SaveActRelay(joined);
    model_.SaveLatestRelayOfThisType(joined);
    model_.ShowParametersEtc(*joined);
  }
  return joined;
}

void DistanceWindowController::RelButClick(int button) {
  TComp* relay = rx_.RelButClick(button);
  if (relay == nullptr) return;
  model_.KeepTypedSettings();
  rx_.ShowingButtonRelay(relay);
  surroundings_.ShowRelay(*relay);
  rx_.ShowingButtonRelay(nullptr);
}

void DistanceWindowController::ShowFirstRelayAgain() {
  TComp* first = model_.Relays().First();
  if (first == nullptr) return;
  model_.KeepTypedSettings();
  surroundings_.ShowRelay(*first);
}

}  // namespace netprot
