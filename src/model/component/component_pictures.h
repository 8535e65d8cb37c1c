#pragma once

#include "model/relays/group_mark.h"
#include "platform/color.h"

namespace netprot {

class Raster;
class TComp;

// How a component's picture changes with its colour and in-use state. The symbol
// painters implement the redraws; until they exist only the pixel work (recolouring, the
// colours of a group mark) does something.
class ComponentPictures {
 public:
  virtual ~ComponentPictures() = default;

  // Every pixel of colour `from` of the component's picture becomes `to`; white becomes
  // transparent.
  virtual void RecolourPicture(TComp& component, Color from, Color to);
  // An icon picture recoloured with `from` returns to its drawing colour.
  virtual void RevertIconColour(TComp& /*component*/, Color /*from*/) {}
  // A "breaker-2" drawn in its symbol variant and colour.
  virtual void RedrawSymbol(TComp& /*component*/) {}
  // A "Breaker" drawn open or closed (by its type text) in its symbol variant.
  virtual void SwitchPicture(TComp& /*component*/) {}
  // A component with colour variants redrawn in its wire style.
  virtual void RedrawWireStyle(TComp& /*component*/) {}
  // A "Transmission line/km" redrawn with its line picture.
  virtual void LinePicture(TComp& /*component*/) {}
  // Grey out of use, its colour again in use; keeps the count of unsymmetrical loads.
  virtual void ShowInUseState(TComp& /*component*/) {}
  // A current transformer's picture repainted from its type's palette picture with the
  // mark's two texts, white made transparent, then the mark's colour swaps in order.
  virtual void DrawGroupMark(TComp& currentTransformer, const GroupMark& mark);

 protected:
  // Writes one text of a mark onto a picture. Text needs the screen's fonts: the screen
  // layer draws it; without one the mark keeps only its colours.
  virtual void DrawMarkText(Raster& /*picture*/, const MarkText& /*text*/) {}
};

}  // namespace netprot
