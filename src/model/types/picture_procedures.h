#pragma once

#include <string>

#include "model/component/component_pictures.h"
#include "platform/raster.h"

namespace netprot {

class PictureTexts;
class TComp;
struct PlacedImage;

// The pictures the diagram model gives components from their parameters, symbol variant
// (`Adpar`), colour index and in-use state. Each stores the component's picture and its
// picture parameter, which the symbol painters draw the same variant from.

// The parallel units of a two-winding transformer (its "parall" parameter); 1 otherwise.
int ParallelUnitCount(const TComp& component);

// Transformers and capacitors: bars at the pin ends for more than one unit; grey when not
// in use, the colour of the colour index for a recolourable type in use.
void ParallelUnitsPicture(TComp& component, int units);
// Generators: one bar on the side of pin 1 for more than one machine.
void GeneratorPicture(TComp& component, int machines);
// The winding-connection variant of a two-winding transformer: 1 "T", 2 "O", 3 "Z",
// 4 "S" ("Transformator" only), anything else the type picture; -1 the component's
// `Adpar`. `Adpar` becomes the variant shown.
void TrafoSymbolPicture(TComp& component, int variant);
// "Transmission line/km": the line symbol (`Adpar` not 0) or the type picture, each with
// bars for parallel circuits.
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

// The picture hooks of components, done by the procedures above. Texts of group marks
// are written through `texts` (none: not written).
class ModelComponentPictures : public ComponentPictures {
 public:
  explicit ModelComponentPictures(PictureTexts* texts = nullptr) : texts_(texts) {}
  void RecolourPicture(TComp& component, Color from, Color to) override;
  void RevertIconColour(TComp& component, Color from) override;
  void RedrawSymbol(TComp& component) override;
  void SwitchPicture(TComp& component) override;
  void RedrawWireStyle(TComp& component) override;
  void LinePicture(TComp& component) override;
  void ShowInUseState(TComp& component) override;
  void DrawGroupMark(TComp& currentTransformer, const GroupMark& mark) override;

 private:
  PictureTexts* texts_;
};

}  // namespace netprot
