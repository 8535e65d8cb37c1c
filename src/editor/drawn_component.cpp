#include "editor/drawn_component.h"

#include <optional>

#include "editor/placed_drawn_component.h"
#include "model/diagram/diagram_drawing.h"

namespace netprot {

namespace {

// Drawing runs on the one thread of the program; the diagram drawing sets these around
// each painter call, as the painters cannot be handed more than their fixed arguments.
const DrawnComponent* currentDrawn = nullptr;
const PainterDisplay* currentDisplay = nullptr;

}  // namespace

const DrawnComponent* CurrentDrawnComp() {
  if (currentDrawn != nullptr) return currentDrawn;
  // A drawing of the whole diagram (pictures, print, the zoomed window) draws the placed
  // component it is walking, with its state, pictures and result texts as on the screen.
  const CompHandle drawing = CurrentDrawingComp();
  if (drawing == nullptr) return nullptr;
  const bool imageShown = CurrentDrawingShowsResultImage();
  static std::optional<PlacedDrawnComponent> placed;
  if (!placed || &placed->Component() != drawing || placed->ResultImageShown() != imageShown)
    placed.emplace(*drawing, imageShown);
  return &*placed;
}

void SetCurrentDrawnComp(const DrawnComponent* component) { currentDrawn = component; }

const PainterDisplay& CurrentPainterDisplay() {
  static const PainterDisplayState defaults;
  return currentDisplay != nullptr ? *currentDisplay : defaults;
}

void SetPainterDisplay(const PainterDisplay* display) { currentDisplay = display; }

}  // namespace netprot
