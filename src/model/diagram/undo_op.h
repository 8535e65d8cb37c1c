#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/component/comp_handle.h"
#include "platform/ports.h"

namespace netprot {

class TCompSet;
class TComp;
struct TGraphel;  // a line, box or text drawn on the diagram; the graphics manager owns them
using GraphicHandle = TGraphel*;
using GraphicsList = std::vector<GraphicHandle>;

// The edit an undo step reverses.
enum class UndoKind : std::uint8_t {
  GroupMove = 0,     // the selected group moved by (dx, dy)
  ShiftAll = 1,      // every component shifted by (dx, dy); not counted against the limit
  MoveOne = 2,       // one component moved by (dx, dy)
  Paste = 3,         // components added (paste, a diagram file read)
  NewComponent = 4,  // one component placed from the palette
  Delete = 5,        // components deleted (hidden)
};

// Which list a step is filled for; it selects the step's text.
enum class UndoListSide { Undo, Redo };

// What reversing a step needs of the editor and its windows. The editor implements it;
// a diagram without an editor has a stand-in that does nothing and answers the
// whole-diagram question Cancel.
class UndoServices {
 public:
  virtual ~UndoServices() = default;

  // Hides, disables and empties the moving image of a group drag and hides the in-place
  // edit control.
  virtual void HideDragImages() = 0;
  virtual GraphicsList GetSelectedGraphics() const = 0;
  virtual void PutSelectedGraphics(const GraphicsList& graphics) = 0;
  // Moves the elements of the list that still exist.
  virtual void ShiftGraphicsOfList(const GraphicsList& graphics, int dx, int dy) = 0;
  virtual void ShiftGraphics(int dx, int dy) = 0;
  // The zoom window's indicator follows a shift of the whole diagram.
  virtual void ZoomIndicatorShifted(int dx, int dy) = 0;
  // A warning box: asked before a step that cannot be taken back.
  virtual DialogAnswer Warn(std::string_view text, DialogButtons buttons) = 0;
};

// One step of the diagram's undo or redo list: enough to reverse one edit and to record
// its own inverse on the other list. The components it names stay owned by the diagram
// (deleted ones are hidden, not freed), which is what makes a delete reversible.
class TUndoOp {
 public:
  // Both lists := none.
  void Initialize() { FreeLists(); }
  void PutpSet(TCompSet* diagram) { diagram_ = diagram; }

  // Fills the step from the diagram's editing state. A new-component step of an empty
  // diagram stays unfilled (no component, no text).
  void AddForUndo(TCompSet& diagram, UndoKind kind, UndoListSide side);

  // Reverses the step; while the diagram is undoing or redoing, its inverse is recorded
  // on the other list. False when the step was not done (the question before deleting
  // the whole diagram was not answered Yes): the step then stays as it was.
  bool UndoOperation();

  UndoKind GetUntype() const { return kind_; }
  // Frees the component and graphics lists, not what they name.
  void FreeLists();

  int Sequence() const { return sequence_; }
  const std::string& Text() const { return text_; }
  TCompSet* Diagram() const { return diagram_; }
  CompHandle Component() const { return component_; }
  const std::vector<CompHandle>& Components() const { return components_; }
  const GraphicsList& Graphics() const { return graphics_; }
  int Dx() const { return dx_; }
  int Dy() const { return dy_; }

  // Drops every handle to components about to be destroyed.
  void ForgetComps(const std::unordered_set<const TComp*>& gone);

 private:
  int sequence_ = 0;
  std::string text_;
  UndoKind kind_ = UndoKind::GroupMove;
  TCompSet* diagram_ = nullptr;
  CompHandle component_ = nullptr;
  std::vector<CompHandle> components_;
  GraphicsList graphics_;
  int dx_ = 0;
  int dy_ = 0;
};

}  // namespace netprot
