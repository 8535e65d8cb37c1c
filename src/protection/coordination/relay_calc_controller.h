#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "platform/geometry.h"
#include "platform/signal.h"
#include "protection/coordination/coordination_search.h"
#include "protection/coordination/line_path.h"
#include "protection/coordination/network_fault_evaluator.h"
#include "protection/coordination/search_leftovers.h"

namespace netprot {

class TCompSet;
struct AllBusFaultWindow;

// What the coordination window asks of the program around it.
class RelayCalcHost {
 public:
  virtual ~RelayCalcHost() = default;
  virtual void Inform(std::string_view text) = 0;
  // The transformer's result box, in the mode of the main window's current button.
  virtual void ShowCTBox(TComp& ct) = 0;
  // The main window's solved badge is cleared.
  virtual void ClearSolvedBadge() = 0;
};

// The fault types of the window's radio buttons, with the text the evaluation takes.
enum class CoordFaultType { ThreePhase, LineLine, LineEarth, LineLineEarth };
std::string_view FaultTypeText(CoordFaultType type);

// The help buttons ("?") and the warning button: each fills the help memo.
enum class CoordHelp {
  Current,
  CalcRelay,
  CoordRelay,
  CalcSingle,
  CalcMulti,
  SingleMultiZ,
  MultiMultiZ,
  Parallel,
  Forbidden,
  UpDownBuses,
  FaultMark,
  GreenSquare,
  Warn,
};
// The memo's lines: " ( X )" and then the button's text.
std::vector<std::string> CoordHelpLines(CoordHelp help);

// A green square on a line of a parallel path; clicking it closes that line.
struct GreenSquare {
  Rect bounds;
  CompHandle line = nullptr;
  int lineNumber = -1;  // k of a "Mutual impedance", -1 for a plain line
  bool visible = true;
};

// The picture beside the relays: how the calculation works, or, after "warning", which
// lines a forbidden bus closes.
enum class CoordPicture { Principle, Warn };

// Where the small fault symbol stands on the picture of lines after a tick of the 2-second
// timer: 8 pixels further right, back at the picture's left edge once it passes the
// picture's right edge less its own width.
int NextShortImageLeft(int left, int linesLeft, int linesWidth, int ownWidth);

// The sequence choice ("+", "-", "0*3", "a", "max(a,b,c)") applies to the unsymmetrical faults.
constexpr bool SequenceChoiceApplies(CoordFaultType type) { return type != CoordFaultType::ThreePhase; }

// The label of the calculated relay's current, followed by its transformer's label once chosen.
inline constexpr std::string_view kMeasureLabel = "current at";

// What the window shows: its texts and what its inputs, choices and searches mean; the
// window decides how (colours, which buttons and boxes show).
struct RelayCalcView {
  std::string measureEdit;
  std::string measureLabel{kMeasureLabel};
  std::string measCurrEdit;
  std::string referenceEdit;
  std::string currentEdit = "600";
  bool currentSettingUnreadable = false;  // the current setting is no number
  std::string faultEdit;
  std::string upstreamBusEdit;
  std::string downstreamBusEdit;
  std::string testEdit;
  std::string tempEdit;
  std::string resEdit = "0";
  std::string reactEdit = "0";
  // The fault impedance's parts were read and one was no number (taken as 0 + j0).
  bool faultResistanceUnreadable = false;
  bool faultReactanceUnreadable = false;

  // The "press here and click" buttons.
  bool measureDown = false;
  bool referenceDown = false;
  bool upstreamDown = false;
  bool downstreamDown = false;
  bool forbiddenDown = false;
  bool checkParallelDown = false;  // "===="
  bool initDown = false;           // "old init.state"

  CoordFaultType faultType = CoordFaultType::ThreePhase;
  std::string sequence = "a";        // "+", "-", "0*3", "a", "max(a,b,c)"
  bool initialStateAsked = false;    // menu "Initial state ?": the method is offered
  bool faultImpedanceGiven = false;  // menu "Fault Impedance": the impedance is entered

  // The fault line is a mutual impedance: section buttons 1..sectionButtons, one of them down.
  bool faultOnMutualLine = false;
  int sectionButtons = 0;
  int sectionDown = 0;  // 0: none

  // The last search offers "multi Z" of its given line, or of its path.
  bool multiZOnLineOffered = false;
  bool multiZOnPathOffered = false;
  bool maxLabelVisible = false;
  // A bus was forbidden to the path since the last reset: it can be reset and warned about.
  bool forbiddenBusesChosen = false;
  bool faultCirclesMarked = false;   // the red circles of fault positions are on the diagram
  bool parallelPathsMarked = false;  // green squares on the lines of parallel paths
  CoordPicture coordPicture = CoordPicture::Principle;
  int shortImageLeft = 0;  // the fault symbol's left on the picture of lines

  // The entries of the four list boxes and the text shown in each.
  std::vector<std::string> ctEntries;
  std::vector<std::string> lineEntries;
  std::vector<std::string> mutualEntries;
  std::string faultBoxText;
  std::string fault2BoxText;
  std::string measureBoxText;
  std::string referenceBoxText;
};

// The marks the window puts on the diagram.
struct RelayCalcMarks {
  std::vector<Rect> circles;  // red, hollow: the fault positions of the last search
  std::vector<GreenSquare> squares;
  std::vector<Rect> dashes;  // across the forbidden buses
};

// The rules of the coordination window "Coordination of relays": the two relays' current
// transformers, the fault line, the buses of the line path, the searches behind its
// calculation buttons and the marks on the diagram. It keeps components only while they
// are in the diagram: a component that leaves is forgotten, a cleared diagram forgets all.
class RelayCalcController {
 public:
  RelayCalcController(TCompSet& diagram, CoordinationState& state, AllBusFaultWindow& faultWindow, RelayCalcHost& host);
  ~RelayCalcController();
  RelayCalcController(const RelayCalcController&) = delete;
  RelayCalcController& operator=(const RelayCalcController&) = delete;

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel every search closes before its calculation (its
  // values stored); until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  const RelayCalcView& View() const { return view_; }
  const RelayCalcMarks& Marks() const { return marks_; }
  // Something the window shows changed.
  Signal<> changed;
  // A search reached its next round: the status box shows the round number now, while the
  // search still holds the program (the window paints the box at once).
  Signal<> roundShown;

  // --- life cycle ---------------------------------------------------------------------
  // Every showing: the lists again, the line-path flag off.
  void FormShow();
  // Hidden by the user (not while the program closes): the choices are forgotten, and the
  // message button names the fault positions and impedance the searches left.
  void FormHide(bool programClosing);
  // "C", and every hiding: lists, texts, choices, buses, marks and paths emptied.
  void ResetRelCalc();
  // The diagram is cleared: no transformers, no fault line, then as `ResetRelCalc`.
  void DiagramCleared();

  // --- choices on the diagram -----------------------------------------------------------
  // A click on a component while one of the "press and click" buttons is down.
  void ComponentClicked(TComp& c);
  void SetCalcRelayCT(TComp* ct);
  void SetCoordRelayCT(TComp* ct);
  void SetUpstreamBus(TComp* bus);
  void SetDownstreamBus(TComp* bus);
  void AddForbiddenBus(TComp& bus);
  void ExBusResetButClick();
  // A "press and click" button pressed (down) or pressed again (up): a click on the diagram
  // picks only while its button shows down.
  void PressMeasureBut(bool down = true) { view_.measureDown = down; }
  void PressReferenceBut(bool down = true) { view_.referenceDown = down; }
  void PressUpstreamBusBut(bool down = true) { view_.upstreamDown = down; }
  void PressDownstreamBusBut(bool down = true) { view_.downstreamDown = down; }
  void PressForbiddenBusBut(bool down = true) { view_.forbiddenDown = down; }
  void SetCheckParallel(bool down) { view_.checkParallelDown = down; }
  void SetInitialState(bool down);

  // --- the lists ------------------------------------------------------------------------
  void RefreshButClick();
  // The list entry picked (0-based; out of range does nothing).
  void MeasureBoxChange(int index);
  void ReferenceBoxChange(int index);
  void FaultBoxChange(int index);
  void Fault2BoxChange(int index);
  void SectButClick(int k);

  // --- the fault -------------------------------------------------------------------------
  // A "Short Circuit" placed, redrawn, clicked or dragged: it becomes the marker, its line
  // the fault line, named by the line lists too.
  void FindLineOfShort(TComp& shortCircuit);
  // The marker is deleted.
  void ClearFaultMarker();
  void SetFaultLine(TComp* line, int index);
  void SetFaultLineIndex(int k);
  void SetFaultType(CoordFaultType type);
  void SetSequence(std::string_view choice) { view_.sequence = std::string(choice); }
  void CurrentEditChange(std::string_view text);
  void ResEditChange(std::string_view text) { view_.resEdit = std::string(text); }
  void ReactEditChange(std::string_view text) { view_.reactEdit = std::string(text); }
  // A fault impedance box marked unreadable turns white when it takes the focus.
  void ResEditEnter();
  void ReactEditEnter();
  // Menu "Initial state ?" and "Fault Impedance": the check marks toggle.
  void InitialStateItemClick();
  void FaultImpedanceItemClick();

  // --- the calculations -------------------------------------------------------------------
  // "calculate 2": the fault on the given line.
  void CalcButClick();
  // "multi Z" of the given line.
  void MultiButClick();
  // "calculate 1 ": the fault somewhere between the buses.
  void LinesCalcButClick();
  // "multi Z" of the path.
  void MultiZButClick();

  // --- the marks --------------------------------------------------------------------------
  void GreenSquareClick(std::size_t index);
  void MarkResetButClick();
  void FaultMarkHideButClick();
  // The whole diagram moved.
  void MoveParallelPathMarks(int dx, int dy);
  void MoveForbiddenBusMarks(int dx, int dy);

  // --- the pictures ---------------------------------------------------------------------
  // "warning" shows the forbidden-bus picture with its memo; leaving the memo brings the
  // principle back.
  void WarnButClick() { view_.coordPicture = CoordPicture::Warn; }
  void HelpMemoExit() { view_.coordPicture = CoordPicture::Principle; }
  // Every 2 seconds the fault symbol walks along the picture of lines.
  void ShortImageTimerTimer();

 private:
  // The chosen transformers' labels stand out on the diagram: the calculated relay's blue,
  // the coordinated relay's green, both bold and 10 points; the one given up is plain again.
  void MarkChosenLabels(TComp* givenUp);
  // In the diagram's list of components (not deleted).
  bool Listed(const TComp* c) const;
  bool InUse(const TComp* c) const;
  void ForgetComponent(const TComp& c);
  void MoveFaultMarker(Point pin, bool circle);
  void ShowFaultLineInLists(const TComp* line, int index);
  // The fault positions and impedance the searches left, on the message button.
  void TellLeftovers();
  // The diagram's operation was set: a calculation that starts is told what the searches left.
  void OperationSet(int applOp);
  void ReadFaultImpedance();
  void ResetSearch();
  // The last search's status, current read-out and "multi Z" offers go.
  void ClearSearchReadouts();
  // The inputs "calculate 2" still needs, as the message names them; empty when complete.
  std::string MissingGivenLineInputs() const;
  bool ReadCurrentSetting();
  EvaluationOptions Options() const;
  std::unique_ptr<FastNetworkFaultEvaluator> MakeEvaluator();
  // The evaluator's pre-fault calculation on the path, prepared as every calculation is:
  // the in-place panel closed, the time labels and the solved badge of the calculation
  // before cleared.
  void PrepareEvaluator(std::span<const PathLine> path);
  // The search's texts into the window, the result boxes and the red circles.
  void ShowSearch(const SearchTexts& texts, const NetworkFaultEvaluator& evaluator);
  bool LinePathCoordination(int pass);
  void CoordinationWalk();
  void MarkParallelPaths(const PathSearch& search, std::span<const TLineSection> sections);
  void ClearLists();
  void RefreshLists();
  void RemoveSquares();
  void Changed() { changed.Notify(); }

  // The searches' rounds into the status box.
  class Rounds final : public SearchRounds {
   public:
    explicit Rounds(RelayCalcController& controller) : controller_(controller) {}
    void ShowRound(int round) override;

   private:
    RelayCalcController& controller_;
  };

  TCompSet& diagram_;
  CoordinationState& state_;
  AllBusFaultWindow& faultWindow_;
  RelayCalcHost& host_;
  RelayCalcView view_;
  RelayCalcMarks marks_;

  // The components behind the list entries.
  std::vector<CompHandle> cts_;
  std::vector<CompHandle> lines_;
  std::vector<CompHandle> mutuals_;
  std::vector<CompHandle> forbiddenBuses_;
  PathExclusionMasks masks_;
  std::vector<PathLine> path_;
  // The evaluator of the last search, kept for its "multi Z".
  std::unique_ptr<FastNetworkFaultEvaluator> evaluator_;
  bool lastSearchOnPath_ = false;
  FaultPlace pathPlace_;  // where the path's walk left the fault
  SearchLeftovers leftovers_;
  Rounds rounds_{*this};

  Subscription removed_;
  Subscription freed_;
  Subscription operationSet_;
  Subscription shortRecalculated_;
  Subscription shortClicked_;
  Subscription shortDeleting_;
  Subscription shortMoved_;
  bool movingMarker_ = false;  // the window itself moves the marker onto its fault line
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
