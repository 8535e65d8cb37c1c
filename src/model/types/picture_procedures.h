#pragma once

#include <string>

#include "model/component/component_pictures.h"
#include "platform/raster.h"

namespace netprot {

class TComp;
struct PlacedImage;

// The pictures the diagram model gives components from their parameters, symbol variant
// (`Adpar`), colour index and in-use state. Each stores the component's picture and its
// picture parameter, which the symbol painters draw the same variant from. Marks that
// follow parameters alone (the bars of parallel units and circuits) are drawn by the
// painters from the parameters, on every symbol variant.

// The winding-connection variant of a two-winding transformer: 1 "T", 2 "O", 3 "Z",
// 4 "S" ("Transformator" only), anything else the type picture; -1 the component's
// `Adpar`. `Adpar` becomes the variant shown.
void TrafoSymbolPicture(TComp& component, int variant);
// "Transmission line/km": the picture parameter of the line symbol (`Adpar` not 0: 1, and
// the coloured wire hidden) or of the plain symbol (0, the wire shown in use).
void LinePicture(TComp& component);
// "Breaker": open or closed (type text "wire") in its symbol variant `Adpar`.
void SwitchPicture(TComp& component);
// "breaker-2": closed symbol 1..20 in the component's colour, or 21 for the open form of
// its symbol.
void SymbolPicture(TComp& component, int index);
// "Grounding Impedance": an impedance, or solid grounding when R and X are both 0.
void GrImpedPicture(TComp* component);
// "Impedance": resistor, reactor or both, by orientation 'd', 'r', 'u' or 'l'.
void ImpedancePicture(TComp& component, char orientation);
// "Asynchronous Motor or Generator": a motor, or by negative power a generator; a machine
// with parameter 10 set becomes the diagram's marked machine.
void ASMotPicture(TComp& component, char orientation);
// "Load": the scaling, the global load factor and the scenario letter on the result image.
void LoadTexts(TComp& component);
// The text component: up to three lines (split at ';') written on the image, sized to fit.
void DrawTextLines(TComp& component, PlacedImage& image, const std::string& text);
// "wire": white dashes along the wire by its style `Adpar` (1 long, 2 short, 0 none).
void DrawWireStyle(TComp* component);

// Commands of the component pop-up menu and the pickers.
void ToggleBreaker(TComp& component);
void SetBreakerSymbol(TComp& component, int variant);
void NextWireStyle(TComp& component);
void ToggleLineSymbol(TComp& component);

// The name the picture source gives a "breaker-2" symbol (1..20), closed or open.
std::string BreakerSymbolPictureName(int index, bool open);

// The picture hooks of components, done by the procedures above.
class ModelComponentPictures : public ComponentPictures {
 public:
  void RecolourPicture(TComp& component, Color from, Color to) override;
  void RevertIconColour(TComp& component, Color from) override;
  void RedrawSymbol(TComp& component) override;
  void SwitchPicture(TComp& component) override;
  void RedrawWireStyle(TComp& component) override;
  void LinePicture(TComp& component) override;
  void ShowInUseState(TComp& component) override;
};

}  // namespace netprot
