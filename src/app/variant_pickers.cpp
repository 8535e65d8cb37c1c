/*
 * Holds the state of the six pickers and turns mouse input into changes to the diagram. Show binds
 * a picker to a component by key, and MouseDown looks the component up again from that key,
 * applies the pressed cell and closes the picker. The pickers share one opening place, which only
 * a drag changes. Diagram events close pickers whose component goes away, and changed fires after
 * each opening, closing or drag step so that the windows can follow.
 */
#include "app/variant_pickers.h"

#include "app/locate_grid.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_edit.h"
#include "model/types/picture_procedures.h"

namespace netprot {

namespace {

// A press above this height is in the title (or the rim below it): it picks nothing.
constexpr int kPickerCellsStart = 25;
// The close mark " X " takes the title's last pixels.
constexpr int kPickerCloseMarkWidth = 24;
constexpr int kVariantPickerColumns = 2;
constexpr int kLastSymbolPickerCell = 21;
constexpr int kLastVariantPickerCell = 5;
constexpr int kFirstPickedSymbol = 1;
constexpr int kLastPickedSymbol = 20;

// Rows count from the first row's top: with four columns, (40, 70) gives 40 / 32 = 1 and (70 - 24)
// / 36 = 1, so cell 5. Callers turn away presses above y = 25 first, which keeps the row from
// going negative.
int PickerCellOf(int x, int y, int columns) {
  return x / kPickerCellWidth + ((y - kPickerFirstRowTop) / kPickerCellHeight) * columns;
}

}  // namespace

// Each height is the first row's top plus whole rows less 2 pixels: six rows give 24 + 6 * 36 - 2
// = 238, three give 130 and two give 94.
Size PickerSize(PickerKind kind) {
  switch (kind) {
    case PickerKind::Symbol:
      return {128, 238};
    case PickerKind::Breaker:
    case PickerKind::TrafoYY:
      return {64, 130};
    default:
      return {64, 94};
  }
}

int SymbolPickerCell(int x, int y) { return PickerCellOf(x, y, kSymbolPickerColumns) + 1; }

int VariantPickerCell(int x, int y) { return PickerCellOf(x, y, kVariantPickerColumns); }

VariantPickers::VariantPickers(TCompSet& diagram, ComponentKeys& keys) : diagram_(diagram), keys_(keys) {
  // Both handlers capture this, so the object has to stay at its address while subscribed.
  removed_ = diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) { ComponentLeft(c); });
  freed_ = diagram_.Events().componentsFreed.Subscribe([this] { CloseAll(); });
}

void VariantPickers::Show(PickerKind kind, const TComp& component) {
  PickerState& picker = State(kind);
  picker.open = true;
  picker.at = shared_;
  // The key is kept instead of a pointer, so a component that has left the diagram is looked up,
  // not dereferenced.
  picker.key = keys_.KeyOf(component);
  changed.Notify();
}

void VariantPickers::PlacedAt(PickerKind kind, Point at) {
  PickerState& picker = State(kind);
  // The shared place stays as it was, so a correction by the window does not move where the next
  // picker opens.
  if (picker.open) picker.at = at;
}

void VariantPickers::Close(PickerKind kind) {
  PickerState& picker = State(kind);
  picker.open = false;
  picker.at = kClosedPickerAt;
  picker.key.clear();
  changed.Notify();
}

void VariantPickers::SetOpenCellSymbol(int symbol) {
  // A symbol outside 1 to 20 becomes 1; 21 is a cell of the picker, not a symbol.
  openCellSymbol_ = symbol >= kFirstPickedSymbol && symbol <= kLastPickedSymbol ? symbol : kFirstPickedSymbol;
  changed.Notify();
}

TComp* VariantPickers::Target(PickerKind kind) const { return keys_.Find(State(kind).key); }

bool VariantPickers::InCloseMark(PickerKind kind, int x) const {
  return x > PickerSize(kind).width - kPickerCloseMarkWidth;
}

bool VariantPickers::MouseDown(PickerKind kind, int x, int y) {
  if (!Open(kind)) return false;
  if (y < kPickerCellsStart) {
    if (InCloseMark(kind, x)) Close(kind);
    return false;
  }
  TComp* target = Target(kind);
  bool applied = false;
  if (target != nullptr) {
    // The edit lasts to the end of this block, so it is over before the picker closes and the host
    // refreshes its lists.
    const DiagramEdit edit(diagram_);
    applied = kind == PickerKind::Symbol ? ApplySymbol(*target, x, y) : ApplyVariant(kind, *target, x, y);
    if (applied) diagram_.SetModified(true);
  }
  // A press below the title closes the picker even when the component is gone or the cell picks
  // nothing.
  Close(kind);
  if (kind == PickerKind::Symbol && host_->SearchWindowVisible()) host_->BreakerButClick();
  return applied;
}

bool VariantPickers::ApplySymbol(TComp& component, int x, int y) {
  const int cell = SymbolPickerCell(x, y);
  // In the bottom row only the first cell counts: x = 10 gives 21, while x = 40 gives 22 and is
  // refused.
  if (cell < kFirstPickedSymbol || cell > kLastSymbolPickerCell) return false;
  SymbolPicture(component, cell);
  return true;
}

bool VariantPickers::ApplyVariant(PickerKind kind, TComp& component, int x, int y) {
  const int cell = VariantPickerCell(x, y);
  if (cell < 0 || cell > kLastVariantPickerCell) return false;
  if (kind == PickerKind::Breaker) {
    SetBreakerSymbol(component, cell);
    if (diagram_.Editing().locate.openBreakers) diagram_.ListOpenBreakers();
  } else {
    TrafoSymbolPicture(component, cell);
  }
  return true;
}

void VariantPickers::MouseMove(PickerKind kind, bool leftHeld, int x, int y) {
  PickerState& picker = State(kind);
  if (!picker.open || y >= kPickerTitleHeight) return;
  if (!leftHeld) {
    // Moves without the button keep renewing the hold point, so a drag starts from the last one.
    // With the hold at (10, 5), a held move to (14, 8) shifts the picker by (4, 3).
    picker.grab = {x, y};
    return;
  }
  picker.at = {picker.at.x + x - picker.grab.x, picker.at.y + y - picker.grab.y};
  shared_ = picker.at;
  changed.Notify();
}

void VariantPickers::ComponentLeft(const TComp& component) {
  const std::string key = keys_.ExistingKey(component);
  if (key.empty()) return;
  // Pickers of different kinds can be bound to the same component, so the loop goes on after a
  // match.
  for (int k = 0; k < kPickerCount; ++k)
    if (pickers_[static_cast<std::size_t>(k)].open && pickers_[static_cast<std::size_t>(k)].key == key)
      Close(static_cast<PickerKind>(k));
}

void VariantPickers::CloseAll() {
  for (int k = 0; k < kPickerCount; ++k)
    if (pickers_[static_cast<std::size_t>(k)].open) Close(static_cast<PickerKind>(k));
}

}  // namespace netprot
