#pragma once

#include <array>
#include <string>

#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

class ComponentKeys;
class TComp;
class TCompSet;

// The six small pictures beside the diagram from which the pop-up menu's "Symbol" command
// lets the user pick a symbol variant: the "breaker-2" symbols, the breaker variants and
// the variants of the four two-winding transformer kinds.
enum class PickerKind { Symbol, Breaker, TrafoYY, TrafoYD, TrafoDY, TrafoDD };
inline constexpr int kPickerCount = 6;

inline constexpr int kPickerTitleHeight = 20;
inline constexpr int kPickerCellWidth = 32;
inline constexpr int kPickerCellHeight = 36;
inline constexpr int kPickerFirstRowTop = 24;
inline constexpr int kSymbolPickerColumns = 4;
inline constexpr Point kPickerStart{15, 390};
inline constexpr Point kClosedPickerAt{-200, -200};

Size PickerSize(PickerKind kind);
// The symbol picker's cell under a point below the title: 1..20 the closed symbols, 21
// the open one (the bottom row's first cell); anything else picks nothing.
int SymbolPickerCell(int x, int y);
// The cell of the other pickers, two to a row from 0: the variant the click picks (0..5).
int VariantPickerCell(int x, int y);

// What the pickers ask of the windows around them.
class VariantPickerHost {
 public:
  virtual ~VariantPickerHost() = default;
  // The search window shows; a symbol picked then refreshes the open-breaker lists (the
  // open-breakers button's click: lists while it is down, else the locate windows hide).
  virtual bool SearchWindowVisible() const = 0;
  virtual void BreakerButClick() = 0;
};

// The pickers' rules. A picker lies at (-200, -200) while closed; shown, it opens where the
// last one was dragged to (15, 390 at first), moved on by the window where that place lies
// under another window (`PlacedAt`). It stays bound to the component it was opened for: a
// click applies to that component only while it is in the diagram, and the picker closes
// when the component leaves it.
class VariantPickers {
 public:
  VariantPickers(TCompSet& diagram, ComponentKeys& keys);
  void SetHost(VariantPickerHost* host) { host_ = host != nullptr ? host : &defaultHost_; }

  // Shows the picker for the component (`ShowSelectPopup`).
  void Show(PickerKind kind, const TComp& component);
  void Close(PickerKind kind);
  bool Open(PickerKind kind) const { return State(kind).open; }
  // Top left in the main window's client area.
  Point Position(PickerKind kind) const { return State(kind).at; }
  // Where the open picker stands once the window placed it; a drag moves it on from there.
  void PlacedAt(PickerKind kind, Point at);
  // The "breaker-2" symbol whose open form the symbol picker's bottom-left cell shows.
  int OpenCellSymbol() const { return openCellSymbol_; }
  void SetOpenCellSymbol(int symbol);
  // The component a picker is bound to while it is still in the diagram; none otherwise.
  TComp* Target(PickerKind kind) const;

  // A press in the picker: the close mark in the title closes it, a cell applies its
  // variant and closes it. Whether a variant was applied.
  bool MouseDown(PickerKind kind, int x, int y);
  // The pointer moved over the picker: within the title it drags the picker while the left
  // button is held, else it takes hold there.
  void MouseMove(PickerKind kind, bool leftHeld, int x, int y);

  // A picker opened, closed, moved or changed what it shows.
  Signal<> changed;

 private:
  struct PickerState {
    bool open = false;
    Point at = kClosedPickerAt;
    Point grab;
    std::string key;  // the bound component's key
  };
  PickerState& State(PickerKind kind) { return pickers_[static_cast<std::size_t>(kind)]; }
  const PickerState& State(PickerKind kind) const { return pickers_[static_cast<std::size_t>(kind)]; }
  bool InCloseMark(PickerKind kind, int x) const;
  bool ApplySymbol(TComp& component, int x, int y);
  bool ApplyVariant(PickerKind kind, TComp& component, int x, int y);
  void ComponentLeft(const TComp& component);
  void CloseAll();

  TCompSet& diagram_;
  ComponentKeys& keys_;
  // Without the main window: no search window to refresh.
  class NoHost final : public VariantPickerHost {
   public:
    bool SearchWindowVisible() const override { return false; }
    void BreakerButClick() override {}
  };
  NoHost defaultHost_;
  VariantPickerHost* host_ = &defaultHost_;
  std::array<PickerState, kPickerCount> pickers_{};
  Point shared_ = kPickerStart;
  int openCellSymbol_ = 1;
  Subscription removed_;
  Subscription freed_;
};

}  // namespace netprot
