#pragma once

#include <string>
#include <string_view>

#include "model/ports/edition_plane.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
struct HelpNote;

// The inputs the per-unit calculator opens with.
struct PerUnitCalcInput {
  std::string voltage;  // base voltage and power as compact number texts
  bool voltageHasDecimalPoint = false;
  std::string power;
  bool powerHasDecimalPoint = false;
  std::string percent1 = "1";
  std::string percent2 = "1";
  friend bool operator==(const PerUnitCalcInput&, const PerUnitCalcInput&) = default;
};

// What a result pass changed. The first three name a component, the others none.
enum class ResultEvent {
  ComponentResults,         // the component's results: its first result box shows them
  ComponentMoreResults,     // its further results: its second result box
  DistanceRelayBox,         // one distance relay's loop and zone: its box
  PhasorsChanged,           // the current, voltage and component phasors
  CurrentTransformerBoxes,  // the currents of the current transformers
  BusBoxes,                 // the voltages of the buses
  DistanceRelayBoxes,       // the loops of the distance relays and the zones they reach
  // The network was solved for an impedance sum: the main window's badge shows "v|i=0" in
  // red with the hint "Solved voltages for impedance sum".
  ImpedanceSumSolved,
};

// What the diagram and the calculations on it announce. A window subscribes to what it
// shows and keeps the subscription while it lives; the diagram never knows who listens,
// and a window that comes later adds a subscription, not a method to a shared interface.
struct DiagramEvents {
  // --- components ------------------------------------------------------------------------
  // A component moved or changed size, with its label and pictures.
  Signal<const TComp&> componentMoved;
  // A component left the diagram's lists (deleted, or destroyed): whoever refers to it
  // drops it.
  Signal<const TComp&> componentRemoved;
  // Every component of the component list was destroyed.
  Signal<> componentsFreed;
  // A long release of components gives the window system a turn (every 20 components).
  Signal<> releaseProgress;
  // A transmission line was dropped from the palette: the line window gives it its
  // defaults.
  Signal<TComp&> lineDropped;
  // A component's type procedures announce these to the windows that follow its family.
  // After a type's create procedure: a component was made (dropped, read or pasted).
  Signal<TComp&> componentCreated;
  // Before a component is deleted or hidden: windows showing it let it go.
  Signal<TComp&> componentDeleting;
  // A component's mouse-down procedure: a click on it (or on its entry in a relay list).
  Signal<TComp&> componentClicked;
  // A component's procedure for a change of its parameters or state (its type's RePro).
  Signal<TComp&> componentChanged;

  // --- editing ---------------------------------------------------------------------------
  // The diagram's modified mark changed: true once an edit is made, false when the diagram
  // is saved, opened or cleared (asked by "Save diagram first ?").
  Signal<bool> modifiedChanged;
  // Other components are selected: once per operation that changed the selection.
  Signal<> selectionChanged;

  // --- relay settings --------------------------------------------------------------------
  // A breaker went into condition slot (group, slot) of some relay: the condition window
  // shows its label in that slot's field.
  Signal<int, int, const TComp&> conditionBreakerAdded;
  // Parameter groups were loaded from the relays' conditions: the visible settings windows
  // whose relay is the one given (every one for none) fill again from their relay.
  Signal<const TComp*> relayGroupsApplied;
  // The user chose the edition plane in the relay chart or a settings window, and the
  // chart holds it now: the settings windows start the plane's test cells afresh.
  Signal<EditionPlane> editionPlaneChosen;

  // --- results -----------------------------------------------------------------------------
  // The operation on show was set: (its code, the diagram's fault method). The report
  // window's buttons follow it.
  Signal<int, int> operationSet;
  Signal<ResultEvent, TComp*> results;
  // "Clear results" took every component's results away.
  Signal<> resultsCleared;
  // The time after fault inception on show changed (the main window's time field).
  Signal<> displayTimeChanged;

  // --- the user ----------------------------------------------------------------------------
  // A message the user closes, and the one-line message (`width` pixels wide).
  Signal<std::string_view> messageBox;
  Signal<std::string_view, int> oneLineMessage;
  // The edit panel's "Hint" button: the type's help note in the bounds.
  Signal<const HelpNote&, const Rect&> helpNoteRequested;
  // The edit panel's "PU calc" button: the per-unit calculator with these inputs.
  Signal<const PerUnitCalcInput&> perUnitCalculatorRequested;
};

}  // namespace netprot
