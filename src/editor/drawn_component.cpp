#include "editor/drawn_component.h"

namespace netprot {

namespace {

// Drawing runs on the one thread of the program; the diagram drawing sets these around
// each painter call, as the painters cannot be handed more than their fixed arguments.
const DrawnComponent* currentDrawn = nullptr;
const PainterDisplay* currentDisplay = nullptr;

}  // namespace

const DrawnComponent* CurrentDrawnComp() { return currentDrawn; }

void SetCurrentDrawnComp(const DrawnComponent* component) { currentDrawn = component; }

const PainterDisplay& CurrentPainterDisplay() {
  static const PainterDisplayState defaults;
  return currentDisplay != nullptr ? *currentDisplay : defaults;
}

void SetPainterDisplay(const PainterDisplay* display) { currentDisplay = display; }

}  // namespace netprot
