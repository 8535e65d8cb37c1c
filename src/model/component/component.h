#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/component/attached_data.h"
#include "model/component/comp_handle.h"
#include "model/component/component_kind.h"
#include "model/component/component_label.h"
#include "model/component/node_slots.h"
#include "model/component/parameter_groups.h"
#include "model/kinds/slots.h"
#include "model/results/component_results.h"
#include "model/results/solver_marks.h"
#include "model/types/palette_hint.h"
#include "model/types/type_procedures.h"
#include "numeric/complex.h"
#include "numeric/rearr.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;
class TCompSet;
class Telcomp;
class TGroupChanger;
class ComponentPicture;
class Raster;
struct PaletteImage;
struct PlacedImage;

// How files and old records mark a text parameter: its value is exactly this. In memory a
// parameter is text by its own flag, so a user's 1.015625 stays a number.
inline constexpr float TextParamSentinel = 1.015625f;

// The description table: 7 sets (0 the component, 1..6 the parameter groups; for loads
// 1..3 the scenarios A, B, C) of 12 slots.
inline constexpr int kDescriptionSets = 7;
inline constexpr int kDescriptionSlots = 12;
enum class DescrSlot { P1, P2, P3, G1, G2, G3, Q1, Q2, Q3, D4_1, D4_2, D4_3 };
using DescriptionSet = std::array<std::string, kDescriptionSlots>;  // in DescrSlot order
using DescrTriple = std::array<std::string, 3>;
// The slots in the order of the label line and the record: P1 G1 Q1 P2 G2 Q2 P3 G3 Q3 4-1 4-2 4-3.
inline constexpr std::array<DescrSlot, kDescriptionSlots> kLabelLineSlots = {
    DescrSlot::P1, DescrSlot::G1, DescrSlot::Q1, DescrSlot::P2,   DescrSlot::G2,   DescrSlot::Q2,
    DescrSlot::P3, DescrSlot::G3, DescrSlot::Q3, DescrSlot::D4_1, DescrSlot::D4_2, DescrSlot::D4_3};
// The masks of PutDescrP/G/Q/4: which texts of the group (first, second, third) they set.
inline constexpr int kDescrFirst = 1;
inline constexpr int kDescrSecond = 2;
inline constexpr int kDescrThird = 4;
inline constexpr int kDescrAll = kDescrFirst | kDescrSecond | kDescrThird;

inline constexpr int kTextParams = 7;  // text parameters 0..6

// Where and how a component is made (`TCompSet::NewComp`, `TComp::CreSchCom`).
struct CompPlacement {
  bool isNew = true;  // a new ID and visible at once; else the ID comes from the type line
  int left = 0;
  int top = 0;
  int width = 0;   // used by stretchable types only
  int height = 0;  // used by stretchable types only
  int labelX = 0;  // the label's position when either is not 0
  int labelY = 0;
  int colourIndex = 1;
  int additionalInt = 0;
  std::string labelLine{};  // caption and the twelve descriptions of set 0, ';'-separated
  std::string typeLine{};   // type text and ID, ';'-separated
};

// A node slot read: a slot the component lacks reads as missing (node 0).
struct NodeRead {
  int node = 0;
  bool missing = true;
};

// The node of pin i of the component: -1 when it is unconnected or the component lacks
// the slot.
int PinNode(const TComp& component, int pin);

struct NodeCoord {
  int x = 0;
  int y = 0;
  int status = 3;  // 0 found, 1 no node slots, 2 a pin's node slot was missing, 3 not found
};

struct EquationRef {
  std::string name;
  std::string text;
};

// One component placed on the diagram: model data, not a widget. It keeps its geometry,
// type text, ID, label, nodes, parameters with their text flags, the seven text
// parameters, the 84 descriptions, parameter groups, results, links, and the procedures
// copied from its type. Indices are 1-based where the accessors say so; reads out of range
// give 0 or an empty text and writes out of range are ignored. Its results are a
// `ComponentResults` (whose accessors it offers under the same names) and its pictures a
// `ComponentPicture` owned beside them.
class TComp : private ComponentResults {
 public:
  explicit TComp(TCompSet& diagram);
  TComp(const TComp&) = delete;
  TComp& operator=(const TComp&) = delete;
  ~TComp();

  // --- creation and destruction ------------------------------------------------------
  void CreSchCom(Telcomp& type, const CompPlacement& placement);
  // Deletes the component into the diagram's hidden list, kept for undo.
  void HideComp();
  // Drops the component from the diagram's paste and previous-selection lists and from
  // the windows that show it.
  void RemoveFromLists();
  // Frees everything the component owns.
  void CloSchCom();
  // Back from the hidden list into the diagram: shown and enabled again with its label (a
  // "Text" as the diagram's text option says); the result image stays hidden.
  void Undeleted();
  bool IsBeingDeleted() const { return beingDeleted_; }
  void SetBeingDeleted() { beingDeleted_ = true; }
  // Where the component stood in the diagram's component list when it was deleted.
  int FormerListPlace() const { return formerListPlace_; }

  // --- geometry ------------------------------------------------------------------------
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int NominalWidth() const { return nominalWidth_; }
  int NominalHeight() const { return nominalHeight_; }
  void SetSize(int width, int height);
  bool Visible() const { return visible_; }
  bool Enabled() const { return enabled_; }
  void SetVisible(bool visible) { visible_ = visible; }
  // Diagram position of pin i; (0, 100) for a pin the component or its type lacks.
  Point GetNxy(int i) const;
  NodeCoord GetNodeCoord(int node) const;
  Point GetXYsnap() const { return snap_; }
  Point SnappedPosition(int x, int y) const;
  // Snaps the wanted position and moves the component, its label, result image and
  // coloured wire by the displacement from the previous position.
  Point MoveSnap(bool plan, int x, int y, int previousLeft, int previousTop);
  void SetCoord(int left, int top);
  void IncrCoord(int dx, int dy) { SetCoord(left_ + dx, top_ + dy); }
  bool StretchHoriz() const { return stretchH_; }
  bool StretchVertic() const { return stretchV_; }
  ResultBox GetImagxy1() const;

  // --- nodes -----------------------------------------------------------------------------
  // Node slots; a "Mutual impedance" has five per coupled line (parameter 1, 2 to 8 lines).
  int GetNnod() const;
  // Sets the slot count; the node array grows (unconnected) to hold every slot.
  void PutNnod(int slots);
  int NodeArraySize() const { return static_cast<int>(nodes_.size()); }
  NodeRead GetNode(int i) const;
  // 1 when i is out of range or there is no node array, else 0.
  int PutNode(int i, int node);

  // --- parameters --------------------------------------------------------------------
  int GetNpar() const { return params_.NumberOfElements(); }
  float GetPar(int i) const { return params_.Getval(i); }
  // A number: the parameter is no longer text.
  void PutPar(int i, float value);
  // A slot of the component's family (model/kinds/).
  template <ParameterSlot E>
  float GetPar(E slot) const {
    return GetPar(Slot(slot));
  }
  template <ParameterSlot E>
  void PutPar(E slot, float value) {
    PutPar(Slot(slot), value);
  }
  // A text value: the parameter becomes text (value `TextParamSentinel`), its text the
  // matching field of text parameter 0.
  void PutTextPar(int i, std::string_view text);
  bool IsTextPar(int i) const;
  std::string GetTextPar(int i) const;
  // A value as files and records hold it: `TextParamSentinel` marks a text parameter whose
  // text the reader then writes into text parameter 0.
  void PutParFromRecord(int i, float value);
  // The raw array for bulk access (text flags untouched); null without parameters.
  TRearr* GetpPar() { return GetNpar() > 0 ? &params_ : nullptr; }
  int GetnBasPar() const;
  std::string GetStringPar(int k) const;
  void PutStringPar(int k, std::string_view text);

  float GetParOfParGroup(int i, int g) const;
  void PutParOfParGroup(int i, int g, float value);
  void CreateList();
  // The list (created when missing) with six zeroed group arrays of n values.
  void CreateGroupArrays(int n);
  void FreeList() { groupList_.reset(); }
  ParameterGroupList* GetpList() { return groupList_ ? &*groupList_ : nullptr; }
  const ParameterGroupList* GetpList() const { return groupList_ ? &*groupList_ : nullptr; }
  int ListCount() const { return groupList_ ? groupList_->Count() : -1; }

  // --- descriptions --------------------------------------------------------------------
  std::string GetDescr(int set, DescrSlot slot) const;
  void PutDescr(int set, DescrSlot slot, std::string_view text);
  DescrTriple GetDescrP() const { return GroupOfSet0(DescrSlot::P1); }
  DescrTriple GetDescrG() const { return GroupOfSet0(DescrSlot::G1); }
  DescrTriple GetDescrQ() const { return GroupOfSet0(DescrSlot::Q1); }
  DescrTriple GetDescr4() const { return GroupOfSet0(DescrSlot::D4_1); }
  void PutDescrP(int mask, const DescrTriple& texts) { PutGroupOfSet0(DescrSlot::P1, mask, texts); }
  void PutDescrG(int mask, const DescrTriple& texts) { PutGroupOfSet0(DescrSlot::G1, mask, texts); }
  void PutDescrQ(int mask, const DescrTriple& texts) { PutGroupOfSet0(DescrSlot::Q1, mask, texts); }
  void PutDescr4(int mask, const DescrTriple& texts) { PutGroupOfSet0(DescrSlot::D4_1, mask, texts); }
  std::string GetDescrP1(int set) const { return GetDescr(set, DescrSlot::P1); }
  void PutDescrP1(int set, std::string_view text) { PutDescr(set, DescrSlot::P1, text); }
  // Set k's twelve texts in the order P1 P2 P3 G1 G2 G3 Q1 Q2 Q3 4-1 4-2 4-3.
  DescriptionSet GetDescriptions(int set) const;
  void PutDescriptions123(int set, std::span<const std::string, 9> texts);
  void PutDescriptions4(int set, const DescrTriple& texts);
  void CopyDescriptions(int fromSet, int toSet);

  // The description-line list ('&' lines of the record).
  void CreateDescr();
  void ClearDescr();
  const std::vector<std::string>* pDescr() const { return descrLines_ ? &*descrLines_ : nullptr; }
  void AddDescrLine(std::string_view line);
  std::string GetDescrLine(int i) const;  // 0-based
  int DescrCount() const { return descrLines_ ? static_cast<int>(descrLines_->size()) : 0; }

  // The additional-info list (free lines; relays keep user-equation names and texts).
  void CreateAdinfo();
  const std::vector<std::string>* pAdInfo() const { return adInfo_ ? &*adInfo_ : nullptr; }
  void AddInfoLine(std::string_view line);
  // Line i (0-based); a list shorter than i + 1 grows with empty lines.
  void ReplaceInfoLine(int i, std::string_view line);
  std::string GetInfoLine(int i) const;
  void CopyFromAdInfo(std::vector<std::string>& to) const;
  void ReplaceAdInfo(const std::vector<std::string>& from);

  // A "User defined relay"'s curve texts (`UserCurveTexts`): one per group 1..6 and curve
  // 1..6, each numbers separated by blanks. Empty out of range or before any is put.
  std::string GetUserCurveText(int group, int curve) const;
  void PutUserCurveText(int group, int curve, std::string_view text);

  // Links the user-equation characteristics of every parameter group to the diagram's
  // equation list.
  void FindEquations();
  EquationRef GetEquation(int g, int j) const;

  // --- identity --------------------------------------------------------------------------
  const std::string& GetID() const { return id_; }
  void PutID(std::string id) { id_ = std::move(id); }
  int IdToLong() const;
  const std::string& GetName() const { return typeName_; }
  const std::string& GetModName() const;
  // The type text, at first the type's hint: the type name, or a state such as "wire" for
  // a closed "Breaker"; the kind predicates test it.
  const std::string& TypeText() const { return typeText_; }
  void SetTypeText(std::string text);
  // The type text's kind (Other for a text the calculations do not tell apart).
  ComponentKind Kind() const { return kind_; }
  Telcomp* GetipMod() const { return type_; }
  Telcomp* GetpMod() const { return type_; }
  TCompSet* GetipSet() const { return diagram_; }
  CompHandle GetipComp() const { return partner_; }
  void PutipComp(CompHandle partner) { partner_ = partner; }
  CompHandle GetpSelf() { return this; }
  int GetCompCount() const;
  PaletteImage* pModelImg() const;

  // --- label -----------------------------------------------------------------------------
  ComponentLabel* pLabel_s() { return label_ ? &*label_ : nullptr; }
  const ComponentLabel* pLabel_s() const { return label_ ? &*label_ : nullptr; }
  // Caption, left and top; empty and 0, 0 without a label. A reference, so a caption read
  // from it lives as long as the component's label.
  const ComponentLabel& GetLabel() const;
  void PutLabel(std::string_view caption);
  void ShowLabel(bool visible);
  void SetVisibilityOfLabel(bool visible) { ShowLabel(visible); }
  void ShowComp(bool shown);

  // --- state and display -------------------------------------------------------------
  bool IsFiltered() const;
  void ChangeFilterState();
  void SaveFilterState(bool filtered);
  void RestoreFilterState();
  bool IsInUse() const { return inUse_; }
  void ChangeInUseState();
  int ColorIndex() const;
  void PutColorIndex(int k);
  void ChangeColor(int k, bool recolour, Color fromColour);
  // The parameter clipboard text the component had before the last paste of parameters
  // from the clipboard; what undoing that paste puts back.
  const std::string& SavedParamText() const { return savedParamText_; }
  void SetSavedParamText(std::string text) { savedParamText_ = std::move(text); }
  void CreateColorWire(int k);
  bool GetPWR() const { return powerStation_; }
  void SetPWR(bool flag) { powerStation_ = flag; }
  // Values the network equations keep here between calculations.
  SolverMarks& Marks() { return marks_; }
  const SolverMarks& Marks() const { return marks_; }
  int GetAdpar() const { return adpar_; }
  void PutAdpar(int value) { adpar_ = value; }
  // The last button of a settings window used for it: 1 OK, 2 Cancel, 3 Apply; 0 none.
  int GetWindowAction() const { return windowAction_; }
  void PutWindowAction(int action) { windowAction_ = action; }
  AttachedData* GetAdint() const { return attached_.get(); }
  void PutAdint(std::unique_ptr<AttachedData> data) { attached_ = std::move(data); }
  // A relay's parameter-group conditions (model/diagram/group_conditions.h), apart from the
  // attached object; none until first needed.
  TGroupChanger* GroupChanger() const { return groupChanger_.get(); }
  // A new, unbound object in place of any the relay had.
  TGroupChanger& MakeGroupChanger();
  void FreeGroupChanger();
  struct PerUnitBases {
    float voltage = 1.0f;
    float power = 1.0f;
  };
  PerUnitBases GetVPref() const { return bases_; }
  void PutVPref(float voltage, float power) { bases_ = {voltage, power}; }
  CompHandle GetParal() const { return parallel_; }
  void PutParal(CompHandle parallel) { parallel_ = parallel; }
  bool GetShiftState() const { return shiftState_; }
  void SetShiftState(bool held) { shiftState_ = held; }
  bool GetAltState() const { return altState_; }
  void SetAltState(bool set) { altState_ = set; }
  void ResetAltState() { altState_ = false; }
  int GetMoveFlag() const { return moveFlag_; }
  void SetMoveFlag(int flag) { moveFlag_ = flag; }
  void ResetMoveFlag() { moveFlag_ = 0; }
  // Distance relays: evaluated in the earth plane.
  bool IsGroundRel() const;
  // The in-place edit panel is used for this component (not a parameter window).
  bool dispar_s() const;
  bool partab_s() const;
  // In the diagram's selection list.
  bool CompInList() const;
  // Written by the node search and the relay coordination.
  int FirstPinOnNode() const { return firstPinOnNode_; }
  void SetFirstPinOnNode(int pin) { firstPinOnNode_ = pin; }
  int CoordinationNode() const { return coordinationNode_; }
  void SetCoordinationNode(int node) { coordinationNode_ = node; }

  // --- procedures copied from the type -------------------------------------------------
  const ComponentProcedures& Procedures() const { return procedures_; }
  DrawCProc GetDrawC() const { return procedures_.DrawC; }
  CompProc GetRePro() const { return procedures_.RePro; }
  CompProc GetStrtPro() const { return procedures_.StrtPro; }
  CompProc GetMouseDw() const { return procedures_.MouseDw; }
  CompProc GetDelPro() const { return procedures_.DelPro; }
  MatProc GetMatPro() const { return procedures_.MatPro; }
  ResProc GetResPro() const { return procedures_.ResPro; }
  CompProc GetPhaPro() const { return procedures_.PhaPro; }
  DeckProc GetEMTPro() const { return procedures_.EMTPro; }
  DeckProc GetAtpPro() const { return procedures_.AtpPro; }
  CompProc GetCrePro() const { return procedures_.CrePro; }

  // --- pictures (model/component/component_picture.h) ---------------------------------
  ComponentPicture& PictureData() { return *picture_; }
  const ComponentPicture& PictureData() const { return *picture_; }
  Raster* GetpPict();
  const Raster& Picture() const;
  void SetPicture(Raster picture);
  int GetPictPar() const;
  void SetPictPar(int value);
  // The result image beside the component, or none.
  PlacedImage* GetpImage();
  const PlacedImage* GetpImage() const;
  PlacedImage& CreateResultImage();
  void FreeResultImage();
  const PlacedImage* pClrWire() const;
  PlacedImage* pClrWire();
  // The diagram's cell of the wire type this component's coloured wire follows.
  void SetpWire(Telcomp* const* wireTypeCell);
  Telcomp* const* GetpWire() const;

  // --- results (model/results/component_results.h) ----------------------------------
  ComponentResults& Results() { return *this; }
  const ComponentResults& Results() const { return *this; }
  std::string GetVarnam(int k) const;
  // The boxes freed and the result values zeroed (the stores freed too when asked); the
  // result image keeps its place but loses its picture.
  void ClearResults(bool freeStores);

  // Pins past the fixed four are kept while the node array has that many slots.
  void PutCurrOut(int pin, float re, float im) { PutPinCurrent(pin, {re, im}, NodeArraySize()); }
  TComplex GetCurrOut(int pin) const { return PinCurrent(pin, NodeArraySize()); }
  // The current balance over the connected list, in the summing direction.
  TComplex SumCurr() const;




  // --- links -----------------------------------------------------------------------------
  // Forgets every link to the components about to be destroyed.
  void ForgetComps(const std::unordered_set<const TComp*>& gone);

 private:
  DescrTriple GroupOfSet0(DescrSlot first) const;
  void PutGroupOfSet0(DescrSlot first, int mask, const DescrTriple& texts);
  static bool ValidSet(int set) { return set >= 0 && set < kDescriptionSets; }
  // A set of descriptions is made by its first write; an unwritten one reads empty.
  std::string& Descr(int set, DescrSlot slot);
  const std::string& Descr(int set, DescrSlot slot) const;
  bool ValidPar(int i) const { return i >= 1 && i <= GetNpar(); }
  // The rank of parameter i among the text parameters (1 for the first), counting i itself.
  int TextRank(int i) const;
  void SetTypeAndPicture(Telcomp& type, const CompPlacement& placement);
  void PlaceAt(const CompPlacement& placement);
  void CreateParameters(const Telcomp& type);
  void CreateLabel(const Telcomp& type, const CompPlacement& placement);
  // Moves the label, result image and coloured wire with the component.
  void ShiftAttachments(int dx, int dy);

  TCompSet* diagram_;
  Telcomp* type_ = nullptr;
  // What the node numbering and the solution read of every component on every pass, kept
  // together in a few cache lines: in drawings of tens of thousands of components the
  // passes are bound by memory.
  bool inUse_ = true;
  bool stretchH_ = false;
  bool stretchV_ = false;
  ComponentKind kind_ = ComponentKind::Other;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int nominalWidth_ = 0;
  int nominalHeight_ = 0;
  Point snap_;
  // Nodes: node slots 1..nodeSlots_ of an array that may hold one more (type bit 0x80).
  int nodeSlots_ = 0;
  NodeSlots nodes_;
  std::string typeText_;
  std::string typeName_;
  ComponentProcedures procedures_;

  // Picture.
  bool visible_ = false;
  bool enabled_ = true;
  int colorIndex_ = 1;
  std::string savedParamText_;

  // Identity and state.
  std::string id_;
  std::optional<ComponentLabel> label_;
  bool beingDeleted_ = false;
  int formerListPlace_ = 0;
  int moveFlag_ = 0;
  bool shiftState_ = false;
  bool altState_ = false;
  bool powerStation_ = false;
  SolverMarks marks_;
  int adpar_ = 0;
  int windowAction_ = 0;
  PerUnitBases bases_;
  int firstPinOnNode_ = 0;
  int coordinationNode_ = 0;

  // Links and attachments.
  CompHandle partner_ = nullptr;
  CompHandle parallel_ = nullptr;
  std::unique_ptr<ComponentPicture> picture_;  // never null
  std::unique_ptr<AttachedData> attached_;
  std::unique_ptr<TGroupChanger> groupChanger_;
  std::optional<ParameterGroupList> groupList_;

  // Parameters, texts, descriptions.
  TRearr params_;
  std::vector<char> textFlags_;  // one per parameter
  std::array<std::string, kTextParams> stringPars_;
  // Most components use only the first set: the others are made when written, which keeps
  // a component small in drawings of tens of thousands.
  std::array<std::unique_ptr<std::array<std::string, kDescriptionSlots>>, kDescriptionSets> descriptions_;
  std::optional<std::vector<std::string>> descrLines_;
  std::optional<std::vector<std::string>> adInfo_;
  std::unique_ptr<std::array<std::string, 36>> userCurves_;  // made by the first text put
};

}  // namespace netprot
