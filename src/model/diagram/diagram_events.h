#pragma once

#include <string>
#include <string_view>

#include "model/ports/edition_plane.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
struct HelpNote;
struct LocateListing;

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
  // A component was deleted: it went to the hidden list (kept for undo), and its type's
  // delete procedure ran. The editor closes its edit panel and the active control.
  Signal<TComp&> componentHidden;
  // A component is about to be destroyed, for good or with the whole diagram: whoever
  // edits it (the label editor) lets go.
  Signal<const TComp&> componentDestroying;
  // Every component of the component list was destroyed.
  Signal<> componentsFreed;
  // A long release of components gives the window system a turn (every 20 components).
  Signal<> releaseProgress;
  // A transmission line was dropped from the palette: the line window gives it its
  // defaults.
  Signal<TComp&> lineDropped;
  // What a component's type procedures tell of it; the subsystem that owns the windows
  // of that kind of component answers, each listener checking the component's kind.
  Signal<TComp&> componentCreated;  // after a type's create procedure
  Signal<TComp&> componentStarted;  // made, read or pasted (its start procedure)
  // Its parameters changed (its recalculation procedure). A line's or transformer's new
  // impedance moves the impedance lines the distance windows chain from it.
  Signal<TComp&> componentRecalculated;
  Signal<TComp&> componentDeleting;  // before a component is deleted/hidden
  Signal<TComp&> componentClicked;   // a component's mouse-down procedure
  // The user gave a component another label: the windows that name it name it anew.
  Signal<const TComp&> componentRelabelled;
  // Its values were replaced from outside its windows (a parameter copy or its undo): a
  // window showing it shows the new values and drops what it held unstored, so that
  // leaving the window stores nothing old.
  Signal<TComp&> componentValuesReplaced;
  // The number of unsymmetrical loads in use was counted again: the main window shows it.
  Signal<int> unsymmLoadCountChanged;

  // --- editing ---------------------------------------------------------------------------
  // The diagram's modified mark changed: true once an edit is made, false when the diagram
  // is saved, opened or cleared (asked by "Save diagram first ?").
  Signal<bool> modifiedChanged;
  // Other components are selected: once per operation that changed the selection.
  Signal<> selectionChanged;
  // The components lying on top of another became the selection (the wire check): the
  // editor frames them.
  Signal<> onTopSelected;

  // --- relay settings --------------------------------------------------------------------
  // A breaker opened or closed: while "Parameters changed automatically" is checked, the
  // relays take the groups their conditions choose.
  Signal<> breakerSwitched;
  // A breaker's symbol changed: a locate window listing the breakers lists them again.
  Signal<> breakerSymbolChanged;
  // A breaker went into condition slot (group, slot) of some relay: the condition window
  // shows its label in that slot's field.
  Signal<int, int, const TComp&> conditionBreakerAdded;
  // Parameter groups are about to be loaded from the relays' conditions (of the relay given,
  // of every one for none): a visible settings window showing such a relay first stores
  // what was typed into the relay and the group it holds.
  Signal<const TComp*> relayGroupsApplying;
  // Parameter groups were loaded from the relays' conditions: the visible settings windows
  // whose relay is the one given (every one for none) fill again from their relay.
  Signal<const TComp*> relayGroupsApplied;
  // A current transformer got its relay group mark written (after a read, a paste, a group
  // change): the drawings of the diagram show it.
  Signal<const TComp&> groupMarkWritten;
  // A distance relay's conditions chose parameter group g (1..6), other than the one it
  // holds: the distance subsystem loads it into the relay, before `relayGroupLoaded`.
  Signal<TComp&, int> distanceGroupChosen;
  // A relay's settings changed outside its windows (its conditions loaded another parameter
  // group into it, or a stopped run gave back the settings its click had changed): a relay
  // chart that shows or plots it draws it again.
  Signal<const TComp&> relayGroupLoaded;
  // What a relay chart draws besides the relays' own settings changed (a machine's starting
  // curve, a damage curve, a current transformer's settings): a visible chart draws again.
  Signal<> chartCurvesChanged;
  // The user chose the edition plane in the relay chart or a settings window, and the
  // chart holds it now: the settings windows start the plane's test cells afresh.
  Signal<EditionPlane> editionPlaneChosen;
  // The relays' negative-sequence current changed between 3 I2 and I2 ("Use I2 (not 3*I2)
  // in relays"): the relay chart lays itself out again and names the one in use.
  Signal<> negativeSequenceFactorChanged;
  // A relay went into the chart after a fault: in its phase-currents view the plane menus
  // hide (false), otherwise they show again while the relay-chart button is down (true).
  // The PGQ settings window's plane menu follows.
  Signal<bool> planeMenusShown;
  // The distance relays' equation ("auto", "phase", "grnd") changed and every relay left its
  // alternative state: the distance windows draw their relays in the plane now chosen and
  // run their activation test again.
  Signal<> distanceEquationChanged;

  // --- results -----------------------------------------------------------------------------
  // The operation on show was set: (its code, the diagram's fault method). The report
  // window's buttons follow it.
  Signal<int, int> operationSet;
  Signal<ResultEvent, TComp*> results;
  // "Clear results" took every component's results away.
  Signal<> resultsCleared;
  // The time after fault inception on show changed (the main window's time field).
  Signal<> displayTimeChanged;

  // --- listings ----------------------------------------------------------------------------
  // A listing of components was made (the shorted and stacked ones, the open breakers, those
  // of a palette type): the locate, find and search windows show it.
  Signal<const LocateListing&> listingMade;

  // --- the user ----------------------------------------------------------------------------
  // A message the user closes, and the one-line message (`width` pixels wide).
  Signal<std::string_view> messageBox;
  Signal<std::string_view, int> oneLineMessage;
  // The edit panel's "Hint" button: the type's help note in the bounds.
  Signal<const HelpNote&, const Rect&> helpNoteRequested;
  // The type's help note goes (wherever it was shown).
  Signal<const HelpNote&> helpNoteHidden;
  // A click (left button pressed and released) on the free area of the diagram, where no
  // component, label or palette lies: the windows put their relay types' help notes away.
  Signal<> freeAreaClicked;
  // The edit panel's "PU calc" button: the per-unit calculator with these inputs.
  Signal<const PerUnitCalcInput&> perUnitCalculatorRequested;
  // A key in a base edit of the feeder or line window: the per-unit calculator goes.
  Signal<> perUnitCalculatorDismissed;
};

}  // namespace netprot
