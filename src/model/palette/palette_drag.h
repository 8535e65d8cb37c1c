#pragma once

#include <string_view>

#include "platform/geometry.h"

namespace netprot {

class TComp;
class Telcomp;

enum class MouseButton { Left, Right, Middle };

// What the diagram does for a component dragged out of the palette. The palette entry
// (`Telcomp`) keeps the drag state and decides; the diagram acts.
class PaletteDragHost {
 public:
  virtual ~PaletteDragHost() = default;

  // While the one-line message is shown, palette entries refuse to be dragged.
  virtual bool MessageButtonVisible() const = 0;
  virtual void ShowMessageBox(std::string_view text) = 0;

  // In palette-locate mode a click on an entry lists the components of its type instead.
  virtual bool PaletteLocateMode() const = 0;
  virtual void LocateComp(Telcomp& type) = 0;

  virtual void ClearActiveControl() = 0;
  virtual void ClearOverCopyCutFlag() = 0;
  virtual void SetDropInProgress(bool on) = 0;

  // The floating component menu; a drop on it creates nothing.
  virtual Rect ComponentMenuBounds() const = 0;

  // Creates a new component of the type at the box, in the type's colour, with the minimum
  // parameter count 0, no adopted label position, additional integer 0 and no record
  // lines, and shows its label; null when nothing was created.
  virtual TComp* NewComp(Telcomp& type, const Rect& box) = 0;
  // Hands the drop's mouse events to the new component (it selects itself and snaps).
  virtual void ComponentMouseDown(TComp& component, MouseButton button, int shift, int x, int y) = 0;
  virtual void ComponentMouseUp(TComp& component, MouseButton button, int shift, int x, int y) = 0;
  // Records the undo step of a new component.
  virtual void SaveNewForUndo(TComp& component) = 0;
  virtual void RefreshZoomWindow() = 0;
};

inline constexpr std::string_view kNotVisibleMessage = "not visible";

// Whether an entry dropped with its top-left at (left, top) lies on the component menu
// (menu given as left, top, right, bottom).
bool DropInsideMenu(const Rect& menu, int left, int top, int width, int height);

}  // namespace netprot
