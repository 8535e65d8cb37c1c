/*
 * Runs two linked input windows, one for the values of each line and one for the values between
 * pairs of lines, over one diagram component. Clicked stores and closes what is open, then Fill
 * copies the component's parameters into cell texts. Edits change these texts and the marks in
 * problems_, not the parameters; only the symbol's size follows the typed number of lines at once.
 * Ok writes the texts through WriteInto and hides the window, while Cancel hides it without
 * storing. When the component is deleted or freed, Forget drops its key and hides both windows.
 */
#include "params/coupled_lines.h"

#include <cmath>
#include <optional>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/lines.h"
#include "model/ports/message_button.h"
#include "model/text/number_text.h"
#include "model/types/type_help_note.h"
#include "numeric/rounding.h"
#include "params/family_procedures.h"
#include "params/param_grid.h"

namespace netprot {

namespace {

constexpr std::array<std::string_view, CoupledLinesWindows::kLineValues> kLineValueNames = {"LengthT", "R", "X",  "R0",
                                                                                            "X0",      "B", "xyz"};
constexpr std::array<std::string_view, CoupledLinesWindows::kPairValues> kPairValueNames = {"LengthP", "rm0", "xm0"};

// Rows count from 1 and the value enums are indexed from 0.
int LineSlot(int k, int r) { return CoupledLineSlot(k, static_cast<CoupledLineValue>(r - 1)); }
int PairSlot(int p, int r) { return CoupledPairSlot(p, static_cast<CoupledPairValue>(r - 1)); }

InputCell CellOf(CoupledWindow window, int col, int row) {
  // Both windows share one sheet of problems, so pair columns are shifted by 100: pair 3 is column
  // 103. Yellow and Cancel use the same shift.
  return {InputSheet::CoupledLines, window == CoupledWindow::Lines ? col : 100 + col, row};
}

std::optional<float> LeadingNumber(std::string_view text) {
  float value = 0;
  const NumberAt read = ReadNumberAt(text, 1, value);
  // An empty word counts as no number too, so an emptied cell is marked.
  if (read.code != 0 || read.word.empty()) return std::nullopt;
  return value;
}

}  // namespace

// Needs i < j. Pairs are numbered by their higher line: 1-2 is 1, 1-3 is 2, 2-3 is 3, 1-4 is 4. A
// further line thus adds pairs at the end and leaves the earlier numbers as they are.
int CoupledLinesWindows::PairNumber(int i, int j) { return (j - 1) * (j - 2) / 2 + i; }

// The inverse of PairNumber: pair 3 is beyond the limit 1 of j = 2, meets the limit 3 of j = 3 and
// gives i = 3 - 1 = 2. A number past the last pair gives 0 and 0.
std::pair<int, int> CoupledLinesWindows::LinesOfPair(int p) {
  for (int j = 2; j <= kMaxLines; ++j)
    if (p <= j * (j - 1) / 2) return {p - (j - 1) * (j - 2) / 2, j};
  return {0, 0};
}

std::string CoupledLinesWindows::PairCaption(int p) {
  const auto [i, j] = LinesOfPair(p);
  return " " + std::to_string(i) + " - " + std::to_string(j) + " ";
}

int CoupledLinesWindows::LinesOf(float parameter) {
  // Written as a negation so that a NaN also ends at 2 lines instead of reaching the rounding.
  if (!(parameter >= 2)) return 2;
  if (parameter > kMaxLines) return kMaxLines;
  return RoundHalfEven(parameter);
}

CoupledLinesWindows::CoupledLinesWindows(TCompSet& diagram) : diagram_(diagram) {
  DiagramEvents& events = diagram_.Events();
  removed_ = events.componentRemoved.Subscribe([this](const TComp& c) {
    if (component_.Of(&c)) LetGo(c);
  });
  freed_ = events.componentsFreed.Subscribe([this] { Forget(); });
  started_ = events.componentStarted.Subscribe([this](TComp& c) {
    if (IsCoupledLines(c) && PlacedFromPalette(c)) Clicked(c);
  });
  clicked_ = events.componentClicked.Subscribe([this](TComp& c) {
    if (IsCoupledLines(c)) Clicked(c);
  });
  // Sent on for other coupled lines components as well, because Removed then stores and closes the
  // open windows.
  deleting_ = events.componentDeleting.Subscribe([this](TComp& c) {
    if (IsCoupledLines(c)) Removed(c);
  });
}

CoupledLinesWindows::~CoupledLinesWindows() = default;

void CoupledLinesWindows::Clicked(TComp& component) {
  if (!ParamWindowBoxTicked(component, ParamWindowGroup::Lines)) return;
  // The pair window up stays up, filled for the component clicked.
  const bool pairsShown = Visible(CoupledWindow::Pairs);
  // Ok saves the old component's texts before Fill overwrites them. If one is refused, the click
  // ends here and the windows stay with the old component. Ok also hides the window, which is why
  // pairsShown is read first.
  for (CoupledWindow w : {CoupledWindow::Pairs, CoupledWindow::Lines})
    if (Visible(w) && !Ok(w)) return;
  Fill(component);
  ShowLines();
  if (pairsShown) ShowPairs();
}

// Null selects the default view, so the other methods can call view_ without a test.
void CoupledLinesWindows::SetView(CoupledLinesView* view) { view_ = view != nullptr ? view : &defaultView_; }

void CoupledLinesWindows::Notify() { view_->Changed(); }

void CoupledLinesWindows::Forget() {
  // The key goes before the windows are hidden, so that Hide finds no component whose symbol it
  // would redraw.
  component_ = {};
  problems_.ClearAll();
  for (CoupledWindow w : {CoupledWindow::Lines, CoupledWindow::Pairs})
    if (Visible(w)) Hide(w);
  Notify();
}

// --- filling -------------------------------------------------------------------------------------

void CoupledLinesWindows::Fill(TComp& c) {
  component_ = ComponentKey(&c);
  caption_ = "Mutual impedance " + c.GetLabel().Caption();
  problems_.ClearAll();
  lines_ = LinesOf(c.GetPar(CoupledLinesPar::Lines));
  // Shows the limited number, not the raw parameter: a stored 0 appears as 2.
  numberText_ = std::to_string(lines_);
  numberYellow_ = false;
  middle_ = ShortText(c.GetPar(CoupledLinesPar::Middle));
  // All lines are filled, not just those in use, so raising the number brings up the stored
  // values.
  for (int k = 1; k <= kMaxLines; ++k)
    for (int r = 1; r <= kLineValues; ++r)
      lineCells_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(r - 1)] =
          ShortText(c.GetPar(LineSlot(k, r)));
  for (int p = 1; p <= kPairs; ++p)
    for (int r = 1; r <= kPairValues; ++r)
      pairCells_[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(r - 1)] =
          ShortText(c.GetPar(PairSlot(p, r)));
  copyShown_ = false;
  Notify();
}

void CoupledLinesWindows::ShowLines() {
  if (Component() == nullptr) return;
  numberYellow_ = false;
  // The view hears only of the change from hidden to shown; a repeated call just refreshes.
  if (!shown_[0]) {
    shown_[0] = true;
    view_->SetShown(CoupledWindow::Lines, true);
  }
  Notify();
}

void CoupledLinesWindows::ShowPairs() {
  if (Component() == nullptr) return;
  if (!shown_[1]) {
    shown_[1] = true;
    view_->SetShown(CoupledWindow::Pairs, true);
  }
  Notify();
}

// --- editing -------------------------------------------------------------------------------------

void CoupledLinesWindows::EditNumber(std::string_view text) {
  numberText_ = std::string(text);
  const std::optional<float> value = LeadingNumber(text);
  // "3.4" counts as 3 lines; a text without a number becomes 0 and fails the range test below.
  const int n = value ? RoundHalfEven(*value) : 0;
  if (!value || n <= 1 || n > kMaxLines) {
    // This flag is separate from problems_: a bad number colours the edit but does not stop Ok,
    // since WriteInto falls back on lines_, the last number accepted.
    numberYellow_ = true;
    Notify();
    return;
  }
  lines_ = n;
  numberYellow_ = false;
  // The copy choices are kept only while they name a pair in use; otherwise they return to the
  // first.
  if (to_ >= PairsInUse()) to_ = 0;
  if (from_ >= PairsInUse()) from_ = 0;
  // The symbol shows the lines at once: the horizontal variant (32 wide) grows down.
  if (TComp* component = Component()) {
    TComp& c = *component;
    diagram_.Editing().typedLinesOf = ComponentKey(&c);
    diagram_.Editing().typedLines = n;
    // Each further line adds 32: 2 lines give 40, 3 give 72.
    const int size = 32 * n - 24;
    if (c.Width() == 32)
      c.SetSize(c.Width(), size);
    else
      c.SetSize(size, c.Height());
    diagram_.Events().componentMoved.Notify(c);
  }
  Notify();
}

void CoupledLinesWindows::EditMiddle(std::string_view text) {
  middle_ = std::string(text);
  // Column 0 belongs to this single field; the lines start at column 1.
  const InputCell cell = CellOf(CoupledWindow::Lines, 0, 0);
  if (LeadingNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber("s1"));
  Notify();
}

const std::string& CoupledLinesWindows::LineCell(int k, int r) const {
  static const std::string kNone;
  if (k < 1 || k > kMaxLines || r < 1 || r > kLineValues) return kNone;
  return lineCells_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(r - 1)];
}

void CoupledLinesWindows::EditLineCell(int k, int r, std::string_view text) {
  if (k < 1 || k > kMaxLines || r < 1 || r > kLineValues) return;
  // The text is kept even when it is no number, so the user can correct it. Its mark must be
  // updated in the same call, because WriteInto judges by the marks and not by the texts.
  lineCells_[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(r - 1)] = std::string(text);
  const InputCell cell = CellOf(CoupledWindow::Lines, k, r);
  if (LeadingNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell, NotANumber(std::string(kLineValueNames[static_cast<std::size_t>(r - 1)]) + " of line " +
                                    std::to_string(k)));
  Notify();
}

const std::string& CoupledLinesWindows::PairCell(int p, int r) const {
  static const std::string kNone;
  if (p < 1 || p > kPairs || r < 1 || r > kPairValues) return kNone;
  return pairCells_[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(r - 1)];
}

void CoupledLinesWindows::EditPairCell(int p, int r, std::string_view text) {
  if (p < 1 || p > kPairs || r < 1 || r > kPairValues) return;
  pairCells_[static_cast<std::size_t>(p - 1)][static_cast<std::size_t>(r - 1)] = std::string(text);
  const InputCell cell = CellOf(CoupledWindow::Pairs, p, r);
  if (LeadingNumber(text))
    problems_.Clear(cell);
  else
    problems_.Mark(cell,
                   NotANumber(std::string(kPairValueNames[static_cast<std::size_t>(r - 1)]) + " of" + PairCaption(p)));
  Notify();
}

void CoupledLinesWindows::SetCopyShown(bool shown) {
  copyShown_ = shown;
  Notify();
}

void CoupledLinesWindows::SetCopyFrom(int item) {
  if (item >= 0 && item < kPairs) from_ = item;
  Notify();
}

void CoupledLinesWindows::SetCopyTo(int item) {
  if (item >= 0 && item < kPairs) to_ = item;
  Notify();
}

void CoupledLinesWindows::CopyPair() {
  // Items count from 0, cells from 1. Copying through EditPairCell carries the mark along with a
  // bad text.
  if (from_ != to_)
    for (int r = 1; r <= kPairValues; ++r) EditPairCell(to_ + 1, r, PairCell(from_ + 1, r));
  // The target moves on, so repeated presses fill the following pairs from the same source; it
  // stops at the last pair in use.
  if (to_ < PairsInUse() - 1) ++to_;
  Notify();
}

bool CoupledLinesWindows::Yellow(CoupledWindow window) const {
  if (window == CoupledWindow::Lines) {
    for (int col = 0; col <= kMaxLines; ++col)
      if (problems_.Any(InputSheet::CoupledLines, col)) return true;
    return false;
  }
  for (int p = 1; p <= kPairs; ++p)
    if (problems_.Any(InputSheet::CoupledLines, 100 + p)) return true;
  return false;
}

// --- storing and leaving ----------------------------------------------------------------------

bool CoupledLinesWindows::Store(CoupledWindow window) {
  TComp* c = Component();
  // With nothing to store the answer is true, so that the window can still close.
  if (c == nullptr) return true;
  return WriteInto(window, *c);
}

// Takes the component as an argument because LetGo writes into one that is kept for undo.
bool CoupledLinesWindows::WriteInto(CoupledWindow window, TComp& c) {
  if (Yellow(window)) {
    refusal_.Show(*messages_, problems_.FirstReason());
    Notify();
    return false;
  }
  // The marks are shared, so the message stays while the other window still has a bad entry.
  if (!problems_.Any()) refusal_.Withdraw(*messages_);
  bool modified = false;
  const auto put = [&](int i, std::string_view text) {
    // Counts on the refusal above: a text without a number has to carry a mark by the time it gets
    // here.
    const float value = *LeadingNumber(text);
    // Equal values are skipped, so the diagram is set modified only when a parameter really
    // changes.
    if (c.GetPar(i) == value) return;
    c.PutPar(i, value);
    modified = true;
  };
  if (window == CoupledWindow::Lines) {
    // A number of lines that is not taken leaves the window's number.
    const std::optional<float> typed = LeadingNumber(numberText_);
    // After "1" is typed over 3 lines, lines_ is still 3 and that is stored. An accepted "3.4" is
    // stored as 3.4, and LinesOf rounds it when it is read.
    const bool taken = typed && RoundHalfEven(*typed) >= 2 && RoundHalfEven(*typed) <= kMaxLines;
    put(Slot(CoupledLinesPar::Lines), taken ? numberText_ : std::to_string(lines_));
    put(Slot(CoupledLinesPar::Middle), middle_);
    for (int k = 1; k <= kMaxLines; ++k)
      for (int r = 1; r <= kLineValues; ++r) put(LineSlot(k, r), LineCell(k, r));
  } else {
    for (int p = 1; p <= kPairs; ++p)
      for (int r = 1; r <= kPairValues; ++r) put(PairSlot(p, r), PairCell(p, r));
  }
  if (modified) diagram_.SetModified(true);
  return true;
}

void CoupledLinesWindows::Hide(CoupledWindow window) {
  // Cleared before the view is told, so a Deactivate raised by the hiding finds the window gone
  // and stores nothing.
  shown_[Index(window)] = false;
  view_->SetShown(window, false);
  // The symbol shows the stored number again.
  if (window == CoupledWindow::Lines) diagram_.Editing().typedLinesOf = {};
  if (window == CoupledWindow::Pairs) copyShown_ = false;
  // While the diagram closes, neither the editor's panel nor the component's symbol is touched.
  if (diagram_.Editing().closing) return;
  editor_->HideParamPanel();
  // The symbol follows the number of lines stored (also back to it after a cancel).
  if (TComp* c = Component(); window == CoupledWindow::Lines && c != nullptr) c->GetRePro()(*c);
}

bool CoupledLinesWindows::Ok(CoupledWindow window) {
  if (!Store(window)) return false;
  Hide(window);
  Notify();
  return true;
}

void CoupledLinesWindows::Cancel(CoupledWindow window) {
  // The input of the cancelled window goes; the other keeps its own.
  const int first = window == CoupledWindow::Lines ? 0 : 101;
  const int last = window == CoupledWindow::Lines ? kMaxLines : 100 + kPairs;
  // Row 0 is included for the middle field, and the rows of a line also cover the fewer rows of a
  // pair.
  for (int col = first; col <= last; ++col)
    for (int row = 0; row <= kLineValues; ++row) problems_.Clear({InputSheet::CoupledLines, col, row});
  if (!problems_.Any()) refusal_.Withdraw(*messages_);
  // The number has its own flag and text outside problems_, so it is put back from the parameter
  // here.
  if (const TComp* c = Component(); window == CoupledWindow::Lines && c != nullptr) {
    lines_ = LinesOf(c->GetPar(CoupledLinesPar::Lines));
    numberText_ = std::to_string(lines_);
    numberYellow_ = false;
  }
  Hide(window);
  Notify();
}

void CoupledLinesWindows::Help() { ShowTypeHelpNote(diagram_, Component(), kParameterHelpNoteBounds); }

bool CoupledLinesWindows::Deactivate(CoupledWindow window) {
  const CoupledWindow other = window == CoupledWindow::Lines ? CoupledWindow::Pairs : CoupledWindow::Lines;
  // Moving between the two windows is not leaving them: while the other is up nothing is stored.
  if (!Visible(window) || Visible(other) || diagram_.Editing().closing || diagram_.Editing().overCopyCutFlag)
    return true;
  if (window == CoupledWindow::Lines && TypeHelpNoteShown(Component())) return true;
  return Ok(window);
}

void CoupledLinesWindows::LetGo(const TComp& component) {
  // A component being deleted is kept for undo: each open window goes into it first, so
  // that the undo brings it back with what was typed.
  if (TComp* kept = component_.KeptForUndo(diagram_); !diagram_.Editing().closing && kept == &component)
    for (CoupledWindow w : {CoupledWindow::Pairs, CoupledWindow::Lines})
      if (Visible(w)) WriteInto(w, *kept);
  // Hides the windows without Ok, so one whose input WriteInto refused goes as well, and that
  // input is not stored.
  Forget();
}

void CoupledLinesWindows::DeleteKey() {
  if (Component() != nullptr) PassDeleteKeyToDiagram(diagram_, *editor_);
}

void CoupledLinesWindows::Removed(const TComp& component) {
  if (component_.Of(&component)) {
    // Drops the key, so a later componentRemoved for this component no longer matches.
    LetGo(component);
    return;
  }
  // Another component goes: the windows are stored and closed as by Ok, and one with a bad entry
  // stays up.
  for (CoupledWindow w : {CoupledWindow::Pairs, CoupledWindow::Lines})
    if (Visible(w)) Ok(w);
}

}  // namespace netprot
