#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/raster.h"

namespace netprot {

class PictureTexts;
class TComp;

// Component pictures are 32 x 32 pixels, black their recolourable base colour and pure
// white their transparent ground.
inline constexpr int kComponentPictureSize = 32;

inline constexpr Color kOutOfUseGrey = Color::Rgb(231, 231, 231);
inline constexpr Color kNearBlack = Color::Rgb(8, 8, 8);
inline constexpr Color kNearWhite = Color::Rgb(247, 247, 247);

// Pure colours by colour index 1 to 6, and 7 the not-in-use grey (index 0 unused).
inline constexpr Color PureColourTable[8] = {clBlack, clBlack, clBlue,    clGreen,
                                             clRed,   clAqua,  clFuchsia, kOutOfUseGrey};

// --- pixel work ------------------------------------------------------------------------------

// Every pixel of colour `from` becomes `to` and opaque, every pure white pixel (and every
// transparent one) transparent, every other pixel opaque.
Raster Recoloured(const Raster& picture, Color from, Color to);
// Every opaque pixel of colour `from` becomes `to`; transparency is left as it is.
Raster WithPixelColour(const Raster& picture, Color to, Color from);
// A 32 x 32 picture with source pixel (i, j) moved to: orientation 0 -> (j, i);
// 1 -> (31 - j, 31 - i); 2 -> (i, 31 - j); 3 (or any other) -> (i, j). A negative
// orientation keeps only the centre (a 9-pixel border is cut) and adds horizontal
// connection stubs in `stubColour` on rows 15 and 16. White becomes transparent.
Raster Turned(const Raster& picture, int orientation, Color stubColour);
// White (and whatever is already transparent) transparent, every other pixel opaque: the
// form every picture is stored in.
Raster AsIcon(Raster picture);
// Fills x1 <= x < x2, y1 <= y < y2 with an opaque colour (clipped).
void FillBlock(Raster& picture, int x1, int y1, int x2, int y2, Color colour);

// --- on components --------------------------------------------------------------------------

// The target's picture := the source's, recoloured.
void RecolourPicture(const TComp& source, TComp& target, Color from, Color to);
void ReplacePixelColour(const TComp& source, TComp& target, Color to, Color from);
void TurnPicture(const TComp& source, TComp& target, int orientation, Color colour);

// A text to write on a picture.
struct PictureCaption {
  std::string text;
  Point at;
  Font font;
  Brush brush{clWhite, BrushStyle::Clear};
};
// Writes the captions in turn; one that would leave no mark (blanks on a clear ground, not
// underlined or struck out) is not drawn, as most captions of a load are.
void DrawTextsOnPicture(Raster& picture, PictureTexts& texts, std::span<const PictureCaption> items);
// The target's picture := the source picture with the text written at (x, y), white
// transparent.
void TextOnPicture(const Raster& source, TComp& target, const PictureCaption& text);

// Empties the component's result image, keeping its size.
void ClearResultImage(TComp& component);

// Pins 1 and 2 of the component's type stand one above the other (a vertical symbol);
// false when either is missing.
bool HasVerticalPins(const TComp& component);

}  // namespace netprot
