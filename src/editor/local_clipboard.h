#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "editor/editor_input.h"
#include "platform/geometry.h"

namespace netprot {

class EditorPort;
class Selection;
class TCompSet;
class TComp;

// The program's own clipboard of components: copy and cut write the records of the
// selection (or of the component whose panel is open) into the diagram's clip list;
// paste reads them back as new components, each paste further along. Deleting hides
// components so that undo and "&Undelete" can bring them back.
class LocalClipboard {
 public:
  LocalClipboard(TCompSet& diagram, Selection& selection, EditorPort& port, const WindowMetrics& metrics);

  // Ctrl+C and Ctrl+X; `panelComponent` is the component whose parameter panel is open.
  void Copy(TComp* panelComponent);
  void Cut(TComp* panelComponent);
  // Ctrl+V. The pasted components stay invisible, selected, and carried by the moving
  // image shown over the returned rectangle; none when nothing was pasted.
  std::optional<Rect> Paste();
  // "Undo &Paste": the components of the last paste are deleted; no undo step.
  void UndoPaste();
  // The Delete key: the shown group, else the component whose panel is open.
  void DeleteKeyDown(TComp* panelComponent);
  // Deletes one component as one undo step.
  void DeleteComp(TComp* component);

  // The zoomed diagram window's copy: the records of the listed components, pasted
  // relative to `origin`; and its paste, the copy again at `position`, shown at once.
  void CopyComponents(const std::vector<TComp*>& list, Point origin);
  std::optional<Rect> PasteAt(Point position);

  Point CopyOrigin() const { return copyOrigin_; }
  Point PastePosition() const { return pastePosition_; }
  int PasteNumber() const { return pasteNumber_; }
  bool CutFlag() const { return cut_; }
  // The choice among the five wrapped paste columns (0..4); random by default.
  void SetColumnChoice(std::function<int()> choose) { chooseColumn_ = std::move(choose); }

 private:
  void ControlCkey(bool isCopy, TComp* panelComponent);
  void AdvancePastePosition();
  std::optional<Rect> PasteRecords();

  TCompSet& diagram_;
  Selection& selection_;
  EditorPort& port_;
  const WindowMetrics& metrics_;
  Point copyOrigin_;
  Point pastePosition_;
  int pasteNumber_ = 0;
  bool cut_ = false;
  std::function<int()> chooseColumn_;
};

}  // namespace netprot
