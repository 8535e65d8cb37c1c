#pragma once

#include <optional>

#include "editor/result_boxes.h"
#include "editor/result_lines.h"
#include "model/diagram/diagram_events.h"
#include "model/ports/editor_services.h"
#include "model/results/calculation_progress.h"
#include "model/results/result_view.h"
#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
class TCompSet;
struct ResultText;
struct TResMemo;

// The results on the diagram: the result images beside current transformers, buses and
// distance relays, and the floating result text boxes of the components. It follows the
// diagram's result announcements and the calculations' runs, so that the boxes only ever
// show the results of a calculation that succeeded: what a running calculation announces
// waits for its end, a failed one takes every result box away until the next success, and
// a stopped one, whose results from before it are back, leaves the boxes as they were.
class ResultDisplay {
 public:
  explicit ResultDisplay(TCompSet& diagram);
  ResultDisplay(const ResultDisplay&) = delete;
  ResultDisplay& operator=(const ResultDisplay&) = delete;

  // The editor whose in-place panel a dragged result box hides; until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }
  // The window the text boxes float on (their places and how far they may be dragged).
  void SetWindowSize(Size size) { window_ = size; }
  Size WindowSize() const { return window_; }

  // --- the calculations ---------------------------------------------------------------------
  // A calculation begins: its results are not shown until it ends.
  void CalculationStarted();
  // It ended: its announcements are shown, or after a failure every result box is taken
  // away and none opens until a calculation succeeds. After a stop the display is again as
  // before the run, its boxes showing the results put back.
  void CalculationEnded(RunEnd end);
  bool ShowsResults() const { return state_ == State::Live; }

  // --- a command's click ---------------------------------------------------------------------
  // A calculation command's click is about to change the display (box modes, the quantity
  // shown): what it finds is kept, and a stop of its run gives it back before the boxes are
  // shown again (`clickUndone` then tells). A click given again before the run keeps what
  // the first one found; the run's end, however it ends, lets the next click keep anew.
  void KeepBeforeClick();
  // No run follows the click: the next click keeps anew.
  void ReleaseBeforeClick() { beforeClick_.reset(); }
  // The display is again as the stopped run's click found it.
  Signal<> clickUndone;

  // --- the text boxes ----------------------------------------------------------------------
  // The first box of a component (made when missing and boxes are shown), with its further
  // results in the second.
  void ShowResults(TComp& component);
  void ShowMoreResults(TComp& component);
  // Refreshes the open boxes of the components in use: bit 1 the first, bit 2 the second.
  void UpdateResultBoxes(int mask);
  // Frees every text box of the diagram.
  void FreeAllResultBoxes();
  // The cascade place of the last new box (0 before the first).
  int PlacementCounter() const { return place_; }

  // --- the result images ---------------------------------------------------------------------
  void SetCtBoxMode(CtBoxMode mode) { ctMode_ = mode; }
  CtBoxMode GetCtBoxMode() const { return ctMode_; }
  void SetBusBoxes(bool shown, BusBoxUnit unit) {
    busShown_ = shown;
    busUnit_ = unit;
  }
  bool BusBoxesShown() const { return busShown_; }
  BusBoxUnit GetBusBoxUnit() const { return busUnit_; }
  void UpdateCTBoxes();
  // One transformer's box, in the mode the boxes show.
  void ShowCTBoxOf(TComp& ct);
  void UpdateBusBoxes();
  // One bus: its per-unit voltages and its box.
  void RefreshBusResults(TComp& bus);
  // A bus whose parameters changed: its box and, when open, its result text.
  void BusChanged(TComp& bus);
  void UpdateDistanceRelayBoxes();
  // One distance relay's box.
  void ShowDistRelayBoxOf(TComp& relay);
  // During the faults at all buses the distance relays' boxes stay hidden.
  void ShowDistanceRelayBoxes(bool hide);
  void ShowRelayBoxes(bool hide);
  void HideLineBoxes();
  // Every result image and text box again, as after a calculation, from the results as
  // they stand: the buses' per-unit voltages are not recomputed, so results put back by a
  // stop (after the faults at all buses the buses hold fault currents) stay as they were.
  void RefreshAll();

  // The quantity every component shows (1..6, the diagram's as well).
  void SetAllToBeDisplayed(int set);

  // --- the mouse on a text box ---------------------------------------------------------------
  // A press at (x, y) of the window: true when it fell on a text box (which then closes
  // or starts to move); the moves and the release that follow are then the box's too.
  bool MouseDown(int x, int y, bool leftButton);
  bool MouseMove(int x, int y);
  bool MouseUp(int x, int y);
  bool Dragging() const { return dragged_.owner != nullptr; }
  // Whether a shown text box lies at the point.
  bool BoxAt(int x, int y) const { return MemoAt(x, y).owner != nullptr; }

  // The boxes or images changed: the window repaints.
  Signal<> changed;

 private:
  enum class State { Live, Running, Stale };
  // Announcements a running calculation made, shown when it succeeds.
  struct Deferred {
    bool ctBoxes = false;
    bool busBoxes = false;
    bool distanceBoxes = false;
    int resultMask = 0;
  };

  // What a command's click changes here.
  struct BeforeClick {
    CtBoxMode ctMode = CtBoxMode::None;
    bool busShown = false;
    BusBoxUnit busUnit = BusBoxUnit::None;
    int displaySet = 1;
  };
  void PutBackBeforeClick();

  void OnResult(ResultEvent event, TComp* component);
  // The buses' voltage boxes drawn from their results as they stand.
  void ShowBusBoxes();
  // The component's box `which` (1 or 2), made when missing and boxes are shown; `isNew`
  // tells whether it was made now.
  TResMemo* BoxOf(TComp& component, int which, bool& isNew);
  void FillBox(TResMemo& box, const ResultText& text, bool isNew);
  void DeltaWindingCurrents(TComp& transformer);
  // The text box at the point, the last drawn on top; `which` 1 or 2.
  struct MemoHit {
    TComp* owner = nullptr;
    int which = 0;
  };
  MemoHit MemoAt(int x, int y) const;
  TResMemo* Box(const MemoHit& hit) const;
  void Changed() { changed.Notify(); }

  TCompSet& diagram_;
  EditorServices* editor_ = &NoEditorServices();
  Size window_{1024, 768};
  int place_ = 0;
  int stacked_ = 0;  // boxes opened so far: the stack order of the next
  ResultLineState lineState_;
  CtBoxMode ctMode_ = CtBoxMode::None;
  bool busShown_ = false;
  BusBoxUnit busUnit_ = BusBoxUnit::None;
  State state_ = State::Live;
  State stateBeforeRun_ = State::Live;
  Deferred deferred_;
  std::optional<BeforeClick> beforeClick_;

  bool pressed_ = false;  // a press fell on a box: the moves and the release are the box's
  MemoHit dragged_;
  Point dragFrom_;
  Point dragStart_;
  Subscription results_;
  Subscription recalculated_;
  Subscription removed_;
  Subscription freed_;
};

}  // namespace netprot
