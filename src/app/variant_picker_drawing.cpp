/*
 * Paints one picker in layers, from the background up. DrawVariantPicker clears the area to white,
 * lets one helper for the kind fill the cells, then lays the frame, the title bar and the close
 * mark over them. Cell positions come from the same width, height and first-row constants that the
 * hit testing in variant_pickers.cpp divides by, so a change to the layout has to reach both. Pen,
 * brush and font stay on the canvas as last set.
 */
#include "app/variant_picker_drawing.h"

#include <array>
#include <string_view>

#include "editor/painters.h"
#include "model/palette/palette_image.h"
#include "model/types/picture_procedures.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace netprot {

namespace {

constexpr Color kPickerTitleColour = Color::Rgb(0, 84, 227);
constexpr int kPickerSymbolCount = 20;
// The 20 closed symbols fill five rows of four, so the sixth row starts at 24 + 5 * 36 = 204.
constexpr Point kPickerOpenCell{0, 204};

// A picture of the source at a cell of the two-column pickers (0 top left, row by row).
void DrawAtCell(Canvas& canvas, PictureSource& pictures, std::string_view name, int cell) {
  const Raster picture = pictures.Picture(name);
  // An empty picture leaves its cell white, and the other cells keep their places.
  if (picture.IsEmpty()) return;
  canvas.DrawPicture((cell % 2) * kPickerCellWidth, kPickerFirstRowTop + (cell / 2) * kPickerCellHeight, picture);
}

// Symbols count from 1 but cells from 0: symbol 6 has k = 5, so it stands in column 1 of row 1, at
// (32, 60). SymbolPickerCell adds the 1 back when a press is read.
void DrawSymbols(Canvas& canvas, PictureSource& pictures, int openSymbol, Size size) {
  for (int symbol = 1; symbol <= kPickerSymbolCount; ++symbol) {
    const Raster picture = pictures.Picture(BreakerSymbolPictureName(symbol, false));
    const int k = symbol - 1;
    if (!picture.IsEmpty())
      canvas.DrawPicture((k % kSymbolPickerColumns) * kPickerCellWidth,
                         kPickerFirstRowTop + (k / kSymbolPickerColumns) * kPickerCellHeight, picture);
  }
  canvas.brush = {clWhite, BrushStyle::Clear};
  canvas.font = Font{.name = "Arial", .size = 10, .style = 0, .color = clBlue};
  canvas.TextOut(36, size.height - 24, "( = open )");
  canvas.pen = {clWhite, 1, PenStyle::Solid};
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.Rectangle(kPickerOpenCell.x + 1, kPickerOpenCell.y, kPickerOpenCell.x + 32, kPickerOpenCell.y + 31);
  const Raster open = pictures.Picture(BreakerSymbolPictureName(openSymbol, true));
  if (!open.IsEmpty()) canvas.DrawPicture(kPickerOpenCell.x, kPickerOpenCell.y, open);
}

// Cell 3 is painted by code instead of a stored picture, so its corner is worked out by hand:
// column 1, row 1, which is (32, 60).
void DrawBreakerVariants(Canvas& canvas, PictureSource& pictures) {
  DrawAtCell(canvas, pictures, "Switch_d_img", 0);
  DrawAtCell(canvas, pictures, "OpenSq_v", 1);
  DrawAtCell(canvas, pictures, "OpenSq_vin", 2);
  PaintBreakerBoxDown(canvas, kPickerCellWidth, kPickerFirstRowTop + kPickerCellHeight, 0, 0, 0, 1, 0);
  DrawAtCell(canvas, pictures, "ClosedArc_v", 4);
}

void DrawTrafoVariants(Canvas& canvas, PictureSource& pictures, PickerKind kind) {
  struct Variants {
    std::string_view palette;
    std::array<std::string_view, 4> variants;
  };
  // Rows must keep the order of the transformer kinds in PickerKind, because the kind's distance
  // from TrafoYY is the index. An empty name means the kind has no such variant.
  static constexpr std::array<Variants, 4> kTrafos = {{
      {"trafoyy_d_img", {"TrafoYYT", "TrafoYYO", "TrafoYYZ", "TrafoYYS"}},
      {"TrafoYD_d_img", {"TrafoYDT", "TrafoYDO", "TrafoYDZ", ""}},
      {"TrafoDY_d_img", {"TrafoDYT", "TrafoDYO", "TrafoDYZ", ""}},
      {"TrafoDD_d_img", {"TrafoDDT", "TrafoDDO", "TrafoDDZ", ""}},
  }};
  const Variants& trafo = kTrafos[static_cast<std::size_t>(kind) - static_cast<std::size_t>(PickerKind::TrafoYY)];
  DrawAtCell(canvas, pictures, trafo.palette, 0);
  for (std::size_t k = 0; k < trafo.variants.size(); ++k)
    if (!trafo.variants[k].empty()) DrawAtCell(canvas, pictures, trafo.variants[k], static_cast<int>(k) + 1);
}

}  // namespace

void DrawVariantPicker(Canvas& canvas, PickerKind kind, PictureSource& pictures, int openSymbol) {
  const Size size = PickerSize(kind);
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, size.width, size.height});
  switch (kind) {
    case PickerKind::Symbol:
      DrawSymbols(canvas, pictures, openSymbol, size);
      break;
    case PickerKind::Breaker:
      DrawBreakerVariants(canvas, pictures);
      break;
    default:
      DrawTrafoVariants(canvas, pictures, kind);
      break;
  }
  // The clear brush keeps the frame from painting over the cells drawn before it.
  canvas.pen = {clBlack, 1, PenStyle::Solid};
  canvas.brush = {clWhite, BrushStyle::Clear};
  canvas.Rectangle(0, 0, size.width, size.height);
  canvas.brush = {kPickerTitleColour, BrushStyle::Solid};
  canvas.FillRect({0, 0, size.width, kPickerTitleHeight});
  canvas.brush = {clSilver, BrushStyle::Solid};
  canvas.font = Font{.name = "Arial", .size = 10, .style = fsBold, .color = clBlack};
  // The mark starts 20 pixels from the right edge, inside the 24 pixels that InCloseMark accepts.
  canvas.TextOut(size.width - 20, 2, " X ");
}

}  // namespace netprot
