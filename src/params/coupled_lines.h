#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "params/invalid_inputs.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
class TCompSet;

// The two windows of the coupled-line component ("Mutual impedance" of two to eight
// lines): "Line impedances" with the number of lines, the middle node and each line's
// data, and "Mutual impedances" with the parallel length and zero-sequence coupling of
// each pair of lines.
enum class CoupledWindow { Lines, Pairs };

class CoupledLinesView {
 public:
  virtual ~CoupledLinesView() = default;
  virtual void SetShown(CoupledWindow window, bool shown) = 0;
  virtual void Changed() = 0;
};

// The rules of both windows. Each is written into the component when it is hidden (by OK
// or by going back to the diagram), never on cancel, and not while a value it holds does
// not read as a number; a number of lines that is not taken leaves the window's number.
class CoupledLinesWindows {
 public:
  static constexpr int kMaxLines = 8;
  static constexpr int kPairs = 28;
  static constexpr int kLineValues = 7;  // LengthT, R, X, R0, X0, B, xyz
  static constexpr int kPairValues = 3;  // LengthP, rm0, xm0

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  explicit CoupledLinesWindows(TCompSet& diagram);
  ~CoupledLinesWindows();
  CoupledLinesWindows(const CoupledLinesWindows&) = delete;
  CoupledLinesWindows& operator=(const CoupledLinesWindows&) = delete;
  void SetView(CoupledLinesView* view);

  // The pair of lines i < j and back; pairs are numbered 1..28 by the higher line first.
  static int PairNumber(int i, int j);
  static std::pair<int, int> LinesOfPair(int p);
  static std::string PairCaption(int p);
  // n limited to 2..8 (values between rounded half to even).
  static int LinesOf(float parameter);

  // --- binding (the component's type procedures) ---------------------------------------
  void Fill(TComp& component);
  void ShowLines();
  void ShowPairs();
  // "Help" of "Line impedances": the type's help note; that window stays while it shows.
  void Help();
  bool Visible(CoupledWindow window) const { return shown_[Index(window)]; }
  // The component on show while the diagram holds it; none once it left the diagram.
  TComp* Component() const { return component_.In(diagram_); }
  const std::string& Caption() const { return caption_; }

  // --- "Line impedances" ----------------------------------------------------------------
  int Lines() const { return lines_; }
  int PairsInUse() const { return lines_ * (lines_ - 1) / 2; }
  const std::string& NumberText() const { return numberText_; }
  bool NumberYellow() const { return numberYellow_; }
  void EditNumber(std::string_view text);
  const std::string& MiddleText() const { return middle_; }
  void EditMiddle(std::string_view text);
  // Line k (1..8), value r (1..7).
  const std::string& LineCell(int k, int r) const;
  void EditLineCell(int k, int r, std::string_view text);

  // --- "Mutual impedances" --------------------------------------------------------------
  // Pair p (1..28), value r (1..3).
  const std::string& PairCell(int p, int r) const;
  void EditPairCell(int p, int r, std::string_view text);
  bool CopyButtonShown() const { return lines_ != 2; }
  bool CopyShown() const { return copyShown_; }
  void SetCopyShown(bool shown);
  // The " from " and " to " items, 0-based in pair order.
  int CopyFrom() const { return from_; }
  int CopyTo() const { return to_; }
  void SetCopyFrom(int item);
  void SetCopyTo(int item);
  // "copy param.": the " from " pair's values into the " to " pair, which then moves on.
  void CopyPair();

  bool Yellow(CoupledWindow window) const;

  // --- leaving --------------------------------------------------------------------------
  bool Ok(CoupledWindow window);
  void Cancel(CoupledWindow window);
  // The window is left; it stays while the other one is up (the user moves between them).
  bool Deactivate(CoupledWindow window);
  // A click on the component (announced by its type procedure), or the component placed
  // from the palette: "Line impedances" filled and shown, "Mutual impedances" filled (and
  // shown again when it was up), while the "transmission lines" box is ticked.
  void Clicked(TComp& component);
  // The component is being deleted: the open windows are written into it and close; on another
  // component they are left.
  void Removed(const TComp& component);
  // The Delete key that neither window's inputs took goes to the diagram while a component
  // is bound.
  void DeleteKey();

 private:
  static std::size_t Index(CoupledWindow window) { return window == CoupledWindow::Lines ? 0 : 1; }
  bool Store(CoupledWindow window);
  // The window's values into the component (also one being deleted); false, and nothing
  // written, while a value does not read as a number.
  bool WriteInto(CoupledWindow window, TComp& component);
  void Hide(CoupledWindow window);
  void Forget();
  // The bound component leaves the diagram: written first when it is deleted, then forgotten.
  void LetGo(const TComp& component);
  void Notify();

  TCompSet& diagram_;
  // No windows on the screen: nothing shown.
  class NoView final : public CoupledLinesView {
   public:
    void SetShown(CoupledWindow, bool) override {}
    void Changed() override {}
  };
  NoView defaultView_;
  CoupledLinesView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;
  Subscription started_, clicked_, deleting_;
  ComponentKey component_;  // found at each use: none once it left the diagram
  std::string caption_;
  std::array<bool, 2> shown_{};
  int lines_ = 2;
  std::string numberText_ = "2";
  bool numberYellow_ = false;
  std::string middle_ = "0.5";
  std::array<std::array<std::string, kLineValues>, kMaxLines> lineCells_{};
  std::array<std::array<std::string, kPairValues>, kPairs> pairCells_{};
  bool copyShown_ = false;
  int from_ = 0;
  int to_ = 0;
  InvalidInputs problems_;
  StoreRefusal refusal_;
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
