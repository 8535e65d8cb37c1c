#pragma once

namespace netprot {

class DistanceRelayWindow;
class TAllShortForm;
class TCharForm;
class TEquationForm;
class TFuseForm;
class TGridForm;
class TImpedanceForm;
class TLabelForm;
class TParamForm;
class TRecloserForm;
class TRelayCalcForm;
class TRelayCurr;
class TRXLineForm;
class TTrLineForm;

// The program's windows that the main window and the other windows' wiring work with, by
// their type; each is set where its window is made, in the start-up order, and stays empty
// when the window is not made. The main window owns them all.
struct ProgramWindowSet {
  TGridForm* parameters = nullptr;
  TTrLineForm* lines = nullptr;
  TLabelForm* labels = nullptr;
  TAllShortForm* allShort = nullptr;
  TRelayCurr* relayChart = nullptr;
  TRelayCalcForm* relayCalc = nullptr;
  TParamForm* parameterReport = nullptr;
  TRecloserForm* recloser = nullptr;
  TEquationForm* equations = nullptr;
  TCharForm* characteristics = nullptr;
  TFuseForm* curveBrowser = nullptr;
  DistanceRelayWindow* mho = nullptr;      // "TDistrel"
  DistanceRelayWindow* polygon = nullptr;  // "TPolyRel"
  TImpedanceForm* markers = nullptr;
  TRXLineForm* rxLines = nullptr;
};

}  // namespace netprot
