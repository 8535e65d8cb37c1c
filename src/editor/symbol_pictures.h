#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"

namespace netprot {

// The program's pictures are drawn, not loaded: every palette entry, its colour variants
// and the named variant pictures the model's picture procedures start from ("Closed_v",
// "TrafoYDT", "Trdlinev", ...). A picture is the symbol's 32 × 32 cell at scale 1, drawn
// in use as a sample component of its type; black is its recolourable base colour and
// white its transparent ground, as the model's recolouring expects.

// Every name a picture is drawn for, palette entries first.
std::vector<std::string> SymbolPictureNames();
bool HasSymbolPicture(std::string_view name);

// Draws the named picture with its cell's top-left corner at (left, top), magnified by
// `scale`; false when there is no picture of that name. `plain` draws the picture
// without its marked parts.
bool DrawSymbolPicture(Canvas& canvas, std::string_view name, int left, int top, int scale = 1, bool plain = false);

// Some pictures carry parts in a colour the model's recolouring picks out (the cross of
// a closed breaker in navy, so that style 3 can drop it; the cross of an open breaker in
// grey, so that style 4 hides it in the yellow box). Where the picture and its plain form
// differ, the picture takes this colour; none when the picture has no marked parts.
std::optional<Color> SymbolPictureMark(std::string_view name);

}  // namespace netprot
