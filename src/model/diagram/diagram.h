#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/component/component.h"
#include "model/component/component_id.h"
#include "model/component/component_pictures.h"
#include "model/diagram/chart_marks.h"
#include "model/diagram/diagram_events.h"
#include "model/diagram/diagram_state.h"
#include "model/diagram/locate_listing.h"
#include "model/diagram/param_window_groups.h"
#include "model/palette/palette.h"
#include "model/relays/group_mark.h"
#include "model/results/warning_lists.h"
#include "model/types/model_procedure_state.h"

namespace netprot {

// A component found by the node search, and its first pin on the node.
struct NodeHit {
  CompHandle component = nullptr;
  int pin = 0;
  friend bool operator==(const NodeHit&, const NodeHit&) = default;
};

// The components of a node numbering, each counted by the first kind it matches.
struct WireRelayFaultCounts {
  int inList1 = 0;
  int inList2 = 0;
  int shortCircuits = 0;
  int distanceRelays = 0;
  int settingRelays = 0;  // PGQ, electromechanical, recloser, user-defined
  int lines = 0;
  friend bool operator==(const WireRelayFaultCounts&, const WireRelayFaultCounts&) = default;
};

// The diagram: it owns the palette, every component (listed, hidden or the dummy), the
// lists of handles, the state of editing and calculation, the lists kept with the file,
// and the picture painter its components recolour and mark themselves with. Windows follow
// it through its announcements (`Events()`); calculations get their progress port in their
// arguments and the protection steps handed to them on the calculation state.
class TCompSet {
 public:
  explicit TCompSet(IdClock clock = SystemIdTime);
  TCompSet(const TCompSet&) = delete;
  TCompSet& operator=(const TCompSet&) = delete;
  ~TCompSet();

  Palette& GetPalette() { return palette_; }
  const Palette& GetPalette() const { return palette_; }

  DiagramLists& Lists() { return lists_; }
  const DiagramLists& Lists() const { return lists_; }
  EditingState& Editing() { return editing_; }
  const EditingState& Editing() const { return editing_; }
  CalculationState& Calculation() { return calculation_; }
  const CalculationState& Calculation() const { return calculation_; }
  DiagramSettings& Settings() { return settings_; }
  const DiagramSettings& Settings() const { return settings_; }
  ComponentCounters& Counters() { return counters_; }
  const ComponentCounters& Counters() const { return counters_; }
  WarningLists& Warnings() { return warnings_; }
  const WarningLists& Warnings() const { return warnings_; }
  DiagramFileLists& FileLists() { return fileLists_; }
  const DiagramFileLists& FileLists() const { return fileLists_; }
  UndoLists& Undo() { return undo_; }
  const UndoLists& Undo() const { return undo_; }
  ModelProcedureState& ModelProcedures() { return modelProcedures_; }
  const ModelProcedureState& ModelProcedures() const { return modelProcedures_; }
  // What the deleted components marked for the time-current chart held.
  DeletedChartMarks& ChartMarksOfDeleted() { return chartMarksOfDeleted_; }
  // What the diagram announces; windows subscribe.
  DiagramEvents& Events() const { return events_; }

  // Whether the diagram holds edits not yet saved (asked by "Save diagram first ?").
  bool Modified() const { return modified_; }
  // Every edit marks the diagram modified; save, open and clear set the mark as they leave
  // it. A change of the mark is announced (`modifiedChanged`), inside a `DiagramEdit` when
  // the bracket closes.
  void SetModified(bool modified);
  // Counts the changes to the drawing: every setting of the modified mark (each edit sets
  // it), every move, removal and release of components.
  std::uint64_t DrawingChanges() const { return drawingChanges_; }
  // A component moved, changed size, type text or in-use state without an announcement.
  void NoteDrawingChange() { ++drawingChanges_; }
  // A change made for a moment and put back is none: the count from before it returns.
  void PutBackDrawingChanges(std::uint64_t before) { drawingChanges_ = before; }

  // The picture painter; null restores the plain one.
  void SetComponentPictures(ComponentPictures* pictures);
  ComponentPictures& Pictures() const { return *pictures_; }

  // --- set-up and release ----------------------------------------------------------------
  // Start-up: every field to its set-up value and the palette built from the scan.
  void Initialize(PaletteScan scan);
  // Makes the dummy component (once start-up is complete): the first component made, of
  // the "dummy" type, hidden and never in the component list. None without that type.
  CompHandle CreateDummyComp();
  // Shut-down: releases every component, type and list.
  void FreeAll();
  // Destroy every undo (redo) step, last first; the undo step count becomes 0.
  void ClearUndoList();
  void ClearRedoList();
  void FreeCoordLists() { fileLists_.savedRelayLists.clear(); }
  void FreeEquLists() { fileLists_.equations.clear(); }
  void FreeDistLists() { fileLists_.mhoViews.clear(); }
  void FreePolyLists() { fileLists_.polygonViews.clear(); }
  void SetAutomUnselect(bool flag) { editing_.automaticUnselect = flag; }
  // One message box per component: the text, two blanks and the label (announced).
  void ScanAll(std::string_view text) const;
  // The one-line message label, 10 pixels per character (announced).
  void ShowOneMessage(std::string_view text) const;

  // --- components --------------------------------------------------------------------
  // Makes a component of the type. The first one ever made becomes the dummy component
  // (kept out of the component list); the others are appended to the component list.
  CompHandle NewComp(Telcomp& type, const CompPlacement& placement);
  std::string CreateID() const { return FormatComponentId(clock_(), counters_.created); }
  // A placement of a component with this ID prefix counts on its types.
  void IncMod(std::string_view prefix) { palette_.IncMod(prefix); }
  CompHandle DummyComp() const { return dummy_; }
  int NumberOfComponents() const { return static_cast<int>(lists_.components.size()); }
  int OwnedComponentCount() const { return static_cast<int>(owned_.size()); }
  bool Owns(const TComp* component) const;
  bool IsListed(const TComp* component) const;
  bool IsHidden(const TComp* component) const;

  // Destroys one component and sets the caller's handle to none.
  void ReallyDeleteComp(CompHandle& handle);
  // Destroys every hidden component, last first, and empties the hidden list.
  void DeleteHiddenComp();
  // Destroys every component of the component list, last first.
  void FreeSchComp();
  // Forgets the network size and the edit panel's component.
  void ResetSchComp();
  // Brings the hidden components of the list back, in its order, to the end of the
  // component list; they become the previous selection. "Text" components follow the
  // text-visibility option; summing current transformers are linked again.
  void Undelete(std::span<const CompHandle> components);

  // --- iteration and order -----------------------------------------------------------
  // The component-list iterator: index starts at 0 and the handle at none. Each call
  // gives the entry at the index and advances it (end 0); with `inUse` an entry out of use
  // or outside the impedance sum comes back as the dummy component. Past the last entry
  // the handle becomes none (an empty list leaves it) and end 1.
  void NextComp(CompHandle& handle, int& end, bool inUse, int& index) const;
  // The type-chain iterator.
  Palette::ChainStep NextElCo(const Telcomp* handle) const { return palette_.NextElCo(handle); }
  // In impedance-sum mode, components of types with the in-use menu other than lines and
  // transformers are left out.
  bool NotInImpedSum(const TComp& component) const;
  // Moves the components of this type text to the front, both groups keeping their order.
  void GroundFirst(std::string_view typeText);
  // Moves every "Short Circuit" to the end, keeping their order.
  void FaultLast();
  // GroundFirst(typeText) then FaultLast() in one pass over the list.
  void GroundFirstFaultLast(std::string_view typeText);
  // Every node slot of every component becomes -1.
  void ResetNodes();

  // --- the calculation on show and its arrays ------------------------------------------
  // Records the kind of calculation (`ApplOpCode`), and whether the command recorded before
  // it (`CommandCode`) is the sequence impedances', and announces it (`operationSet`).
  void SetApplOp(int kind);
  void PutNcurrTr(int n) { calculation_.protectionArrays.SetCount(ProtectionArray::CurrentTransformers, n); }
  void PutNRelays(int n) { calculation_.protectionArrays.SetCount(ProtectionArray::SimpleRelays, n); }
  void PutNMeasZ(int n) { calculation_.protectionArrays.SetCount(ProtectionArray::DistanceRelays, n); }
  void PutNPQEMrel(int n) { calculation_.protectionArrays.SetCount(ProtectionArray::SettingRelays, n); }
  int NoCurrTr() const { return calculation_.protectionArrays.Count(ProtectionArray::CurrentTransformers); }
  int NoRelays() const { return calculation_.protectionArrays.Count(ProtectionArray::SimpleRelays); }
  int NoMeasZ() const { return calculation_.protectionArrays.Count(ProtectionArray::DistanceRelays); }
  int NoPQEMrel() const { return calculation_.protectionArrays.Count(ProtectionArray::SettingRelays); }
  void GetMemForCurrTrAndRelays() { calculation_.protectionArrays.Allocate(); }
  void FreeMemForCurrTrAndRelays() { calculation_.protectionArrays.Free(); }
  std::span<CompHandle> ppCurrTrafoList() {
    return calculation_.protectionArrays.Array(ProtectionArray::CurrentTransformers);
  }
  std::span<CompHandle> ppRelayList() { return calculation_.protectionArrays.Array(ProtectionArray::SimpleRelays); }
  std::span<CompHandle> ppMeasZList() { return calculation_.protectionArrays.Array(ProtectionArray::DistanceRelays); }
  std::span<CompHandle> ppPQEMRelList() { return calculation_.protectionArrays.Array(ProtectionArray::SettingRelays); }
  // The component count of the last node numbering; a negative count stores 0.
  void putNcomp(int n) { calculation_.componentCount = n > 0 ? n : 0; }
  int NoOfComp() const { return calculation_.componentCount; }

  // --- queries -------------------------------------------------------------------------
  // The node search of the main window: the next component with a pin on the node whose
  // number the text gives (digits, at most a leading '-'), brought into view with the
  // node marker at that pin; any other text does nothing. The markers of the last search
  // go first. The position is kept between calls; without `continueSearch`, or once it has
  // passed the last component, the search starts from the first. `windows` scroll and show
  // the markers.
  std::optional<NodeHit> FindNode(std::string_view nodeText, bool continueSearch, LocateWindows& windows);
  // Every component (in use or not) with a pin on the node; each remembers its first pin
  // on the node.
  void FindCompOfNode(int node, std::vector<CompHandle>& list) const;
  // Counts the components taking part in a calculation, each by the first kind it matches:
  // type text in list 1, in list 2, short circuit, distance relay, setting relay, line.
  WireRelayFaultCounts NumberOfWiresRelaysAndFaults(std::span<const std::string> typeList1,
                                                    std::span<const std::string> typeList2) const;
  // Appends the same components, by the same first match, to the arrays given; a kind
  // whose array is not given is skipped, so its components try the kinds after it. With
  // `counts` given, counts them as NumberOfWiresRelaysAndFaults does, in the same pass.
  void FillListOfWiresRelaysAndFaults(std::vector<CompHandle>* inList1, std::vector<CompHandle>* inList2,
                                      std::vector<CompHandle>* shortCircuits, std::vector<CompHandle>* lines,
                                      std::span<const std::string> typeList1, std::span<const std::string> typeList2,
                                      WireRelayFaultCounts* counts = nullptr) const;
  // The numbers of in-use components of each of the four type names.
  std::array<int, 4> CountGivenComponents(std::string_view name1, std::string_view name2, std::string_view name3,
                                          std::string_view name4) const;
  // Closes every breaker in use and selects them.
  void CloseBreakers();

  // --- locate listings (announced as made, and returned) -----------------------------------
  // Lists the components shorted by their own wiring and those lying on top of another.
  LocateListing CheckWiresOnComponents();
  // Whether the last check found nothing and the drawing has not changed since: a check
  // now would find nothing again.
  bool WiresCheckedClean() const { return wiresCleanAt_ == drawingChanges_; }
  // What a check that finds nothing does besides: the selection is emptied.
  void RepeatCleanWireCheck();
  // The next check runs whatever the drawing.
  void ForgetWireCheck() { wiresCleanAt_ = kNoCleanCheck; }
  // Lists the open breakers while the main window's breaker button is down.
  LocateListing ListOpenBreakers();
  // The palette-locate listing of the components of a type; none without that type.
  std::optional<LocateListing> LocateComp(std::string_view typeName);

  // --- protection links ----------------------------------------------------------------
  // The current transformer under the relay (its pin 3 exactly at the relay's hook),
  // searched from the list's last entry; it becomes the relay's linked partner.
  CompHandle FindCurrentTrafo(TComp& relay, std::span<const CompHandle> list) const;
  // The first relay in use whose linked partner is the current transformer.
  CompHandle FindRelay(const TComp& currentTransformer) const;
  // The relay whose group a transformer's mark shows, as a read of the diagram writes it:
  // of the group relays hanging on it, the last in the diagram's order; none without.
  CompHandle MarkingRelay(const TComp& currentTransformer) const;
  // Links the waiting summing current transformers with their members, as many as the
  // summing transformer window lists (`memberRows`).
  void LinkSpecialCurrentTrafos(int memberRows = kSummingMemberRows);
  // Gives the current transformer the relay group mark its painter draws (announced by
  // `groupMarkWritten`) and returns it; nothing without a transformer.
  std::optional<GroupMark> WriteIndexToCurrTrafo(const TComp* relay, TComp* currentTransformer, char modeLetter,
                                                 int groupParam);
  // Draws the marks of the setting relays of the list onto their current transformers.
  void WriteAllGroupIndices(std::span<const CompHandle> list);
  // After the components left the diagram or came back: the current transformers among
  // them and those their group relays hang on show the mark a read of the diagram gives
  // them (the last of the relays on the transformer in the diagram's order; none without).
  void WriteGroupMarksAgain(std::span<const CompHandle> components);
  // Draws the mark onto the relay's current transformer: that of the transformer's
  // marking relay when it has one, else the relay's own.
  void WriteGroupIndex(TComp& relay);

  // --- diagram-level results -----------------------------------------------------------
  void GetMemSingle(int n) { calculation_.series.Allocate(n); }
  void PutSingle(int i, float value) { calculation_.series.Put(i, value); }
  float GetSingle(int i) const { return calculation_.series.Get(i); }
  // Every "bus", "Voltmeter" and "Short Circuit" keeps its solved voltage (results 1, 2):
  // "pref" as its pre-fault value, any other name as the pre-fault voltage of the fault
  // searches (`SolverMarks::faultSearchPrefault`).
  void SavePrefaultVoltages(std::string_view name);
  void FreeAllResultBoxes();

 private:
  // Drops every handle to the components from the lists, the other components' links,
  // the editing state and the calculation's arrays.
  void Unlink(const std::unordered_set<const TComp*>& gone);
  // Releases the components in the order given and frees them; a long release lets the
  // window system through every 20 components.
  void Destroy(const std::unordered_set<const TComp*>& gone, std::span<const CompHandle> order, bool letEventsThrough);
  void DestroyDummy();

  // Holds back the editing announcements of one operation (model/diagram/diagram_edit.h).
  friend class DiagramEdit;

  // Destroyed last: components refer to their types.
  Palette palette_;
  // Outlives the components, which announce their changes through it.
  mutable DiagramEvents events_;
  PixelWorkPictures defaultPictures_;
  ComponentPictures* pictures_ = &defaultPictures_;

  std::vector<std::unique_ptr<TComp>> owned_;
  CompHandle dummy_ = nullptr;

  DiagramLists lists_;
  EditingState editing_;
  bool modified_ = false;
  int editDepth_ = 0;  // open DiagramEdit brackets
  static constexpr std::uint64_t kNoCleanCheck = ~std::uint64_t{0};
  std::uint64_t drawingChanges_ = 0;
  std::uint64_t wiresCleanAt_ = kNoCleanCheck;  // the drawing changes at the last check that found nothing
  Subscription movedCount_, removedCount_, freedCount_;
  CalculationState calculation_;
  DiagramSettings settings_;
  ComponentCounters counters_;
  WarningLists warnings_;
  DiagramFileLists fileLists_;
  UndoLists undo_;  // destroyed before the components its steps may refer to
  ModelProcedureState modelProcedures_;
  DeletedChartMarks chartMarksOfDeleted_;
  IdClock clock_;
};

}  // namespace netprot
