/*
 * Writes components as text records into the diagram's clip list and restores them from there as
 * new components, shifted by the paste position less the copy origin. Copy and Cut set both points
 * through ControlCkey; Paste then advances the position, PasteAt takes the caller's, and both end
 * in PasteRecords. The cut flag decides, with a diagram setting, whether the records keep their
 * IDs. The delete methods hide components and save the undo record while the selection list still
 * names them.
 */
#include "editor/local_clipboard.h"

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "editor/editor_port.h"
#include "editor/selection.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/diagram/undo_record.h"
#include "model/kinds/lines.h"

namespace netprot {

namespace {

constexpr int kPasteStep = 64;
constexpr int kPasteMargin = 128;

int RandomColumn() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<int>(0, 4)(engine);
}

// The pasted component is left out of the comparison, or its own ID would count as a duplicate.
bool IdInDiagram(const TCompSet& diagram, const TComp& pasted) {
  const auto& listed = diagram.Lists().components;
  return std::any_of(listed.begin(), listed.end(),
                     [&pasted](CompHandle c) { return c != &pasted && c->GetID() == pasted.GetID(); });
}

}  // namespace

LocalClipboard::LocalClipboard(TCompSet& diagram, Selection& selection, EditorPort& port, const WindowMetrics& metrics)
    : diagram_(diagram), selection_(selection), port_(port), metrics_(metrics), chooseColumn_(RandomColumn) {}

void LocalClipboard::ControlCkey(bool isCopy, TComp* panelComponent) {
  std::vector<std::string>& clip = diagram_.Editing().clipList;
  // The list is emptied before a source is looked for, so a copy with nothing selected and no open
  // panel leaves an empty clipboard.
  clip.clear();
  RecordSink sink(clip);
  if ((selection_.moving.visible || selection_.control.visible) && !selection_.List().empty()) {
    // The moving image goes before the control frame when both are shown. Its upper-left corner
    // becomes the origin for the whole group, so the members keep their distances when pasted.
    const Rect& shown = selection_.moving.visible ? selection_.moving.bounds : selection_.control.bounds;
    copyOrigin_ = {shown.left, shown.top};
    for (CompHandle c : selection_.List())
      if (diagram_.IsListed(c)) WriteComp(*c, sink);
  } else if (panelComponent != nullptr && diagram_.IsListed(panelComponent)) {
    copyOrigin_ = {panelComponent->Left(), panelComponent->Top()};
    WriteComp(*panelComponent, sink);
  }
  pastePosition_ = copyOrigin_;
  if (isCopy) {
    // A copied group that was just pasted (and not yet shown) must not stay invisible
    // once the image that carries it is gone.
    selection_.CompListVisible();
    selection_.HideMovingImage();
    selection_.HideCtrlImage();
  }
}

void LocalClipboard::Copy(TComp* panelComponent) {
  ControlCkey(true, panelComponent);
  pasteNumber_ = 0;
  cut_ = false;
  port_.Repaint();
}

void LocalClipboard::Cut(TComp* panelComponent) {
  // With false the images stay up, because DeleteKeyDown needs them to tell a shown group from the
  // panel's component. The records must be written first, while the components are still listed.
  ControlCkey(false, panelComponent);
  pasteNumber_ = 0;
  DeleteKeyDown(panelComponent);
  cut_ = true;
  port_.RefreshZoomWindow();
}

void LocalClipboard::AdvancePastePosition() {
  // With a screen width of 1024 the limit is 896: x = 880 becomes 944 and wraps to a column from
  // 64 to 128, one row of 32 lower. When y passes its own limit, it restarts at 128 with x moved
  // 16 further.
  pastePosition_.x += kPasteStep;
  if (pastePosition_.x > metrics_.screenWidth - kPasteMargin) {
    // The clamp keeps a column choice set from outside within 0 to 4.
    pastePosition_.x = (std::clamp(chooseColumn_(), 0, 4) + 4) * 16;
    pastePosition_.y += 32;
    if (pastePosition_.y > metrics_.screenHeight - kPasteMargin) {
      pastePosition_.y = 128;
      pastePosition_.x += 16;
    }
  }
}

std::optional<Rect> LocalClipboard::Paste() {
  AdvancePastePosition();
  return PasteRecords();
}

void LocalClipboard::CopyComponents(const std::vector<TComp*>& list, Point origin) {
  std::vector<std::string>& clip = diagram_.Editing().clipList;
  clip.clear();
  RecordSink sink(clip);
  for (CompHandle c : list)
    if (diagram_.IsListed(c)) WriteComp(*c, sink);
  copyOrigin_ = origin;
  pastePosition_ = origin;
  pasteNumber_ = 0;
  cut_ = false;
}

std::optional<Rect> LocalClipboard::PasteAt(Point position) {
  pastePosition_ = position;
  std::optional<Rect> pasted = PasteRecords();
  selection_.CompListVisible();
  port_.Repaint();
  return pasted;
}

std::optional<Rect> LocalClipboard::PasteRecords() {
  // Counts the pastes since the last copy or cut, and goes up even when the clip list is empty.
  ++pasteNumber_;
  DiagramLists& lists = diagram_.Lists();
  lists.lastPaste.clear();
  // The previous group is shown and its images are hidden before the selection is emptied; after
  // that nothing would lead to members that are still invisible.
  selection_.CompListVisible();
  selection_.HideMovingImage();
  selection_.HideCtrlImage();
  selection_.CopyToPrevList();
  lists.selection.clear();

  // Reading goes through a copy, so a change to the clip list during restoring cannot disturb it.
  const std::vector<std::string> clip = diagram_.Editing().clipList;
  // The inverted limits make the first component set all four sides.
  Rect bounds{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  bool any = false;
  if (!clip.empty()) {
    RestoreOptions options;
    options.keepIds = cut_ || diagram_.Settings().copyWithLabels;
    // Copied at (100, 100) and pasted at (164, 100), each component moves 64 to the right.
    options.pasteOffset = {pastePosition_.x - copyOrigin_.x, pastePosition_.y - copyOrigin_.y};
    options.componentNumber = pasteNumber_;
    lists.currentTransformers.clear();
    RecordSource source = RecordSource::List(clip);
    while (!source.AtEnd()) {
      // Lines outside a record are passed over until the next record start.
      if (source.Next() != kRecordStart) continue;
      RestoreResult result = ReadAndRestoreComp(diagram_, source, options);
      for (const std::string& message : result.messages) port_.ShowMessageBox(message);
      TComp* c = result.component;
      if (c == nullptr) continue;
      // A kept ID would be given twice while the original is still in the diagram (a
      // second paste of a cut, or a copy with labels).
      if (options.keepIds && IdInDiagram(diagram_, *c)) c->PutID(diagram_.CreateID());
      // The chart shows the damage curve of one line; a copy never takes that over.
      if (IsTransmissionLine(c->GetModName())) c->PutPar(LinePar::DamageInUse, 0.0f);
      c->SetVisible(false);
      c->ShowLabel(false);
      lists.lastPaste.push_back(c);
      lists.selection.push_back(c);
      bounds = {std::min(bounds.left, c->Left()), std::min(bounds.top, c->Top()),
                std::max(bounds.right, c->Left() + c->Width()), std::max(bounds.bottom, c->Top() + c->Height())};
      any = true;
    }
    // Linking and group indices wait until the loop has restored all the records, so that they
    // work on the complete paste.
    if (!lists.currentTransformers.empty()) diagram_.LinkSpecialCurrentTrafos();
    diagram_.WriteAllGroupIndices(lists.lastPaste);
  }
  SaveForUndo(diagram_, UndoKind::Paste);
  if (!any) {
    port_.Repaint();
    return std::nullopt;
  }
  diagram_.SetModified(true);
  // The rectangle is 16 wider on each side: components spanning 100 to 132 give 84 to 148.
  return Rect{bounds.left - 16, bounds.top - 16, bounds.right + 16, bounds.bottom + 16};
}

void LocalClipboard::UndoPaste() {
  DiagramLists& lists = diagram_.Lists();
  diagram_.Editing().pasteUndoing = true;
  // A copy is walked, so the loop does not depend on lastPaste staying unchanged while components
  // are hidden.
  const std::vector<CompHandle> pasted = lists.lastPaste;
  for (CompHandle c : pasted) {
    if (!diagram_.IsListed(c)) continue;
    c->HideComp();
    diagram_.SetModified(true);
  }
  diagram_.Editing().pasteUndoing = false;
  lists.lastPaste.clear();
  if (selection_.moving.visible) selection_.HideMovingImage();
  selection_.CopyToPrevList();
  lists.selection.clear();
  port_.RefreshZoomWindow();
  port_.Repaint();
}

void LocalClipboard::DeleteKeyDown(TComp* panelComponent) {
  // A moving image counts only while moving is enabled; a control frame counts whenever it is
  // visible. Without either, the key falls to the panel's component.
  if ((selection_.moving.visible && selection_.movingEnabled) || selection_.control.visible) {
    bool any = false;
    for (CompHandle c : selection_.List()) {
      if (!diagram_.IsListed(c)) continue;
      c->HideComp();
      any = true;
    }
    if (any) diagram_.SetModified(true);
    selection_.HideMovingImage();
    selection_.HideCtrlImage();
    SaveForUndo(diagram_, UndoKind::Delete);
    selection_.List().clear();
    port_.RefreshZoomWindow();
    port_.Repaint();
  } else if (panelComponent != nullptr) {
    DeleteComp(panelComponent);
  }
}

void LocalClipboard::DeleteComp(TComp* component) {
  if (component == nullptr || !diagram_.IsListed(component)) return;
  component->HideComp();
  // The undo record is to cover this component alone, so it replaces whatever was selected; the
  // list is empty afterwards.
  selection_.List() = {component};
  SaveForUndo(diagram_, UndoKind::Delete);
  selection_.List().clear();
  port_.RefreshZoomWindow();
  diagram_.SetModified(true);
  port_.Repaint();
}

}  // namespace netprot
