/*
 * Recolours, turns and writes on the small pictures of components, working on raw ARGB pixels. The
 * pixel functions return a new raster and leave their source alone, and the component functions
 * wrap them and store the result with SetPicture. IconPixel sets the shared convention that white
 * means transparent and other visible pixels are opaque. Recoloured pictures go through a memo
 * shared by all callers, so components of the same look share pixels.
 */
#include "model/types/picture_primitives.h"

#include <algorithm>
#include <vector>

#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/types/component_type.h"
#include "model/types/model_procedure_state.h"

namespace netprot {

namespace {

constexpr std::uint32_t kRgbMask = 0x00FFFFFFu;
// Same number as the mask but used as a pixel: white with alpha 0. The zero alpha lets it be
// compared directly with a masked pixel.
constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr int kLast = kComponentPictureSize - 1;
// The negative (stub) form keeps the centre inside this border.
constexpr int kCutBorder = 9;
constexpr int kStubRows[2] = {15, 16};

std::uint32_t Rgb(Color c) { return Raster::FromColor(c, 0); }
std::uint32_t Opaque(std::uint32_t rgb) { return 0xFF000000u | (rgb & kRgbMask); }
bool IsTransparent(std::uint32_t p) { return Raster::Alpha(p) == 0; }

// White (and whatever is already transparent) becomes transparent, the rest opaque.
std::uint32_t IconPixel(std::uint32_t p) {
  // Transparent pixels all end up with one value, whatever colour they carried. 0xFFFFFFFF becomes
  // 0x00FFFFFF, and 0x80112233 becomes 0xFF112233.
  if (IsTransparent(p) || (p & kRgbMask) == kTransparentWhite) return kTransparentWhite;
  return Opaque(p);
}

}  // namespace

// --- pixel work ------------------------------------------------------------------------------

Raster AsIcon(Raster picture) {
  picture.Transform(IconPixel);
  return picture;
}

namespace {

// The same picture recoloured the same way, as the components of a type are, is made once
// and shared (pictures share their pixels until one changes). An entry holds its source,
// so that the source's pixels cannot be freed and their address reused while it is kept.
class RecolourMemo {
 public:
  // Compares the address of the pixels, not their contents; an equal picture stored elsewhere is
  // simply made again. The returned pointer is valid only until the next Keep.
  const Raster* Find(const Raster& picture, Color from, Color to) const {
    for (const Entry& e : entries_)
      if (e.from == from && e.to == to && e.source.Width() == picture.Width() &&
          e.source.Height() == picture.Height() && e.source.Pixels().data() == picture.Pixels().data())
        return &e.result;
    return nullptr;
  }
  void Keep(const Raster& picture, Color from, Color to, const Raster& result) {
    // Dropping everything at 64 entries bounds the memory and releases the sources held.
    if (entries_.size() >= kEntries) entries_.clear();
    entries_.push_back({picture, from, to, result});
  }

 private:
  static constexpr std::size_t kEntries = 64;
  struct Entry {
    Raster source;
    Color from, to;
    Raster result;
  };
  std::vector<Entry> entries_;
};

RecolourMemo& Memo() {
  static RecolourMemo memo;
  return memo;
}

Raster RecolouredAnew(const Raster& picture, Color from, Color to) {
  Raster out = picture;
  const std::uint32_t fromRgb = Rgb(from);
  const std::uint32_t toPixel = Opaque(Rgb(to));
  // The match is tested before IconPixel, so white can itself be replaced, and a white target
  // stays opaque. Transparent pixels never match, even when their hidden colour equals the one
  // sought.
  out.Transform([&](std::uint32_t p) {
    const bool matches = !IsTransparent(p) && (p & kRgbMask) == fromRgb;
    return matches ? toPixel : IconPixel(p);
  });
  return out;
}

}  // namespace

Raster Recoloured(const Raster& picture, Color from, Color to) {
  // An empty picture has no pixels whose address could identify it, so it bypasses the memo.
  if (picture.IsEmpty()) return RecolouredAnew(picture, from, to);
  if (const Raster* made = Memo().Find(picture, from, to)) return *made;
  Raster out = RecolouredAnew(picture, from, to);
  Memo().Keep(picture, from, to, out);
  return out;
}

// Takes the new colour first and the old one second, the reverse of Recoloured.
Raster WithPixelColour(const Raster& picture, Color to, Color from) {
  Raster out = picture;
  out.ReplaceColour(from, to);
  return out;
}

// A negative orientation gives the stub form; 0 swaps the axes, 1 mirrors across the other
// diagonal, 2 flips top to bottom, and the rest copy. Pixel (3, 10) goes to (10, 3), (kLast - 10,
// kLast - 3) or (3, kLast - 10).
Raster Turned(const Raster& picture, int orientation, Color stubColour) {
  Raster out(kComponentPictureSize, kComponentPictureSize, kTransparentWhite);
  if (orientation < 0) {
    for (int j = kCutBorder; j <= kLast - kCutBorder; ++j)
      for (int i = kCutBorder; i <= kLast - kCutBorder; ++i) out.SetPixel(i, j, IconPixel(picture.Pixel(i, j)));
    // The left stub fills columns 0 to 8 and the kept centre starts at 9, so they meet without a
    // gap; the right side mirrors this.
    for (int row : kStubRows) {
      FillBlock(out, 0, row, kCutBorder, row + 1, stubColour);
      FillBlock(out, kComponentPictureSize - kCutBorder, row, kComponentPictureSize, row + 1, stubColour);
    }
    return out;
  }
  for (int j = 0; j < kComponentPictureSize; ++j) {
    for (int i = 0; i < kComponentPictureSize; ++i) {
      const std::uint32_t p = IconPixel(picture.Pixel(i, j));
      switch (orientation) {
        case 0:
          out.SetPixel(j, i, p);
          break;
        case 1:
          out.SetPixel(kLast - j, kLast - i, p);
          break;
        case 2:
          out.SetPixel(i, kLast - j, p);
          break;
        default:
          out.SetPixel(i, j, p);
          break;
      }
    }
  }
  return out;
}

// The right and bottom edges are exclusive. Blocks are clipped to the picture, and an empty or
// reversed one fills nothing.
void FillBlock(Raster& picture, int x1, int y1, int x2, int y2, Color colour) {
  const std::uint32_t argb = Raster::FromColor(colour);
  for (int y = std::max(y1, 0); y < std::min(y2, picture.Height()); ++y)
    for (int x = std::max(x1, 0); x < std::min(x2, picture.Width()); ++x) picture.SetPixel(x, y, argb);
}

// --- on components --------------------------------------------------------------------------

void RecolourPicture(const TComp& source, TComp& target, Color from, Color to) {
  // Source and target may be the same component, because the new raster is complete before it is
  // stored.
  target.SetPicture(Recoloured(source.Picture(), from, to));
}

void ReplacePixelColour(const TComp& source, TComp& target, Color to, Color from) {
  target.SetPicture(WithPixelColour(source.Picture(), to, from));
}

void TurnPicture(const TComp& source, TComp& target, int orientation, Color colour) {
  target.SetPicture(Turned(source.Picture(), orientation, colour));
}

// Vertical means that pins 1 and 2 share the same x; a missing type or pin gives false.
bool HasVerticalPins(const TComp& component) {
  const Telcomp* type = component.GetipMod();
  if (type == nullptr) return false;
  const PinCoordinate p1 = type->GetCop(1);
  const PinCoordinate p2 = type->GetCop(2);
  return !p1.missing && !p2.missing && p1.x == p2.x;
}

namespace {

// Blank text still shows with a filled brush or with underline or strikeout, so it may be skipped
// only without these.
bool LeavesNoMark(const PictureCaption& item) {
  return item.brush.style == BrushStyle::Clear && (item.font.style & (fsUnderline | fsStrikeOut)) == 0 &&
         item.text.find_first_not_of(' ') == std::string::npos;
}

}  // namespace

// Captions are drawn in order, so a later one covers an earlier one where they overlap.
void DrawTextsOnPicture(Raster& picture, PictureTexts& texts, std::span<const PictureCaption> items) {
  for (const PictureCaption& item : items)
    if (!LeavesNoMark(item)) texts.TextOut(picture, item.at.x, item.at.y, item.text, item.font, item.brush);
}

void TextOnPicture(const Raster& source, TComp& target, const PictureCaption& text) {
  Raster picture = source;
  PictureTexts& texts = target.GetipSet()->ModelProcedures().Texts();
  texts.TextOut(picture, text.at.x, text.at.y, text.text, text.font, text.brush);
  // Converted after writing, so that white painted by the caption's brush turns transparent too.
  target.SetPicture(AsIcon(std::move(picture)));
}

void ClearResultImage(TComp& component) {
  PlacedImage* image = component.GetpImage();
  if (image == nullptr) return;
  // Wipes the pixels only; position, size and visibility stay.
  image->picture.Fill(kTransparentWhite);
}

}  // namespace netprot
