#pragma once

#include "platform/color.h"

namespace netprot {

class TComp;

// How a component's picture changes with its colour and in-use state. The symbol
// procedures implement the redraws.
class ComponentPictures {
 public:
  virtual ~ComponentPictures() = default;

  // Every pixel of colour `from` of the component's picture becomes `to`; white becomes
  // transparent.
  virtual void RecolourPicture(TComp& component, Color from, Color to) = 0;
  // An icon picture recoloured with `from` returns to its drawing colour.
  virtual void RevertIconColour(TComp& component, Color from) = 0;
  // A "breaker-2" drawn in its symbol variant and colour.
  virtual void RedrawSymbol(TComp& component) = 0;
  // A "Breaker" drawn open or closed (by its type text) in its symbol variant.
  virtual void SwitchPicture(TComp& component) = 0;
  // A component with colour variants redrawn in its wire style.
  virtual void RedrawWireStyle(TComp& component) = 0;
  // A "Transmission line/km" redrawn with its line picture.
  virtual void LinePicture(TComp& component) = 0;
  // Grey out of use, its colour again in use; keeps the count of unsymmetrical loads.
  virtual void ShowInUseState(TComp& component) = 0;
};

// The pixel work of a recolouring: every pixel of colour `from` becomes `to`, white becomes
// transparent.
void RecolourComponentPicture(TComp& component, Color from, Color to);

// The pictures of a diagram whose symbol procedures are not installed: only the pixel work
// of recolourings is done; nothing is redrawn. Test doubles that watch some of the hooks
// derive from it.
class PixelWorkPictures : public ComponentPictures {
 public:
  void RecolourPicture(TComp& component, Color from, Color to) override {
    RecolourComponentPicture(component, from, to);
  }
  void RevertIconColour(TComp& /*component*/, Color /*from*/) override {}
  void RedrawSymbol(TComp& /*component*/) override {}
  void SwitchPicture(TComp& /*component*/) override {}
  void RedrawWireStyle(TComp& /*component*/) override {}
  void LinePicture(TComp& /*component*/) override {}
  void ShowInUseState(TComp& /*component*/) override {}
};

}  // namespace netprot
