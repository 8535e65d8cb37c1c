#pragma once

#include <string>
#include <string_view>

namespace netprot {

inline constexpr char kUndeleteHint[] = "Undelete recently deleted component(s)";

class DiagramEditor;
class TComp;
class TCompSet;

// The editing commands of the main window's tool bar and Edit menu: undo and redo (with
// the undo of a whole run of diagram shifts while the Undo button is held), the local
// clipboard, undelete, the undo of a paste, reselection, delete and "Select all", and the
// network title. The commands record their command code; the window repaints and shows
// the undo descriptions.
class EditingCommands {
 public:
  EditingCommands(TCompSet& diagram, DiagramEditor& editor) : diagram_(diagram), editor_(editor) {}
  EditingCommands(const EditingCommands&) = delete;
  EditingCommands& operator=(const EditingCommands&) = delete;

  // The Undo button pressed: its click undoes one step, unless it is still held half a
  // second later (`UndoHeld`) over a run of whole-diagram shifts; then it undoes the run.
  void UndoPressed() { undoTag_ = 0; }
  // True when the held button now offers the whole run (its picture shows two arrows).
  bool UndoHeld();
  // The Undo button's tag: 1 while its click undoes the run.
  int UndoTag() const { return undoTag_; }
  // The Undo button's click and the Edit menu's "&Undo": one step, or while the tag is 1
  // the run of whole-diagram shifts on top (nothing when another kind of step is on top).
  // Only a press on the button sets the tag back to 0, so the menu reads what it left.
  void Undo();
  void MenuUndo() { Undo(); }
  void Redo();
  // "Undo " and "Redo " with what the next step would reverse.
  std::string UndoDescription() const;
  std::string RedoDescription() const;

  // The pointer is on the copy or cut button (the relay settings windows ask, when they
  // lose the keyboard, whether a copy is on its way), or it left them.
  void PointerOverCopyCut(bool over);
  void Copy();
  void Cut();
  void Paste();
  void Undelete();
  void UndoPaste();
  void Reselect();
  // The component pop-up menu's "delete": the shown group, else the component it was opened on.
  void DeleteFromPopup(TComp* tag);
  // The Edit menu's "&Delete": the selection, as the Delete key.
  void DeleteSelection();
  // "Select all": every component selected under the moving image.
  void SelectAll();

  // The network title as typed: it becomes the diagram's title, and a changed title (saved
  // with the diagram) marks the diagram modified.
  void TitleTyped(std::string_view title);

  // The local clipboard's commands belong to the active window: the main window's "copy",
  // "cut" and "paste" while it is active, the zoomed diagram's "Copy", "Cut", "Paste" and
  // "Delete" while that one is.
  void MainWindowActivated() { zoomActive_ = false; }
  void ZoomWindowActivated() { zoomActive_ = true; }
  bool ClipboardButtonsEnabled() const { return !zoomActive_; }
  bool ZoomClipboardItemsEnabled() const { return zoomActive_; }

 private:
  TCompSet& diagram_;
  DiagramEditor& editor_;
  int undoTag_ = 0;
  bool zoomActive_ = false;
};

}  // namespace netprot
