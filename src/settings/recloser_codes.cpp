/*
 * Converts between a curve code, its name, its cell in the code picture and the text of a grid
 * cell. RecloserCodeAt and DrawRecloserCurveCodes use the same cell sizes and the same numbering
 * by rows, so they have to change together. IsCode is the range test they share.
 */
#include "settings/recloser_codes.h"

#include <algorithm>

#include "overcurrent/recloser_curves.h"
#include "platform/canvas.h"

namespace netprot {

namespace {

constexpr int kCodeColumns = 6;
constexpr int kCodeRows = 7;

bool IsCode(int k) { return k >= 1 && k <= kRecloserCodes; }

}  // namespace

std::string RecloserCurveCode(int k) { return IsCode(k) ? std::string(RecloserRowName(k)) : "   "; }

int RecloserCodeAt(int x, int y) {
  // Division rounds towards zero, so without this test x = -5 would count as the first column.
  if (x < 0 || y < 0) return 0;
  // For example, x = 70 and y = 20 give 2 + 6 * 1 + 1 = 9, the third cell of the second row.
  const int k = x / kCodeCellWidth + kCodeColumns * (y / kCodeCellHeight) + 1;
  return IsCode(k) ? k : 0;
}

int RecloserCodeOfText(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  const std::string_view digits = text.substr(first, text.find_last_not_of(' ') - first + 1);
  // At most two digits keep the number below 100, so the sum cannot overflow. " 12 " is trimmed
  // and gives 12, while "1 2" gives 0.
  if (digits.size() > 2 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return 0;
  int k = 0;
  for (char c : digits) k = 10 * k + (c - '0');
  return IsCode(k) ? k : 0;
}

void DrawRecloserCurveCodes(Canvas& canvas, int framed) {
  canvas.brush = {clWhite, BrushStyle::Solid};
  canvas.FillRect({0, 0, kCodeImageWidth, kCodeImageHeight});
  canvas.font = Font{"arial narrow", 8, 0, clBlack};
  for (int k = 1; k <= kRecloserCodes; ++k) {
    const int column = (k - 1) % kCodeColumns;
    const int row = (k - 1) / kCodeColumns;
    canvas.TextOut(kCodeCellWidth * column + 2, kCodeCellHeight * row + 2, RecloserCurveCode(k));
  }
  canvas.pen = {clBlue, 1, PenStyle::Solid};
  for (int column = 0; column <= kCodeColumns; ++column) {
    canvas.MoveTo(kCodeCellWidth * column, 0);
    canvas.LineTo(kCodeCellWidth * column, kCodeImageHeight);
  }
  for (int row = 0; row <= kCodeRows; ++row) {
    canvas.MoveTo(0, kCodeCellHeight * row);
    canvas.LineTo(kCodeImageWidth, kCodeCellHeight * row);
  }
  if (!IsCode(framed)) return;
  const int left = kCodeCellWidth * ((framed - 1) % kCodeColumns);
  const int top = kCodeCellHeight * ((framed - 1) / kCodeColumns);
  canvas.pen = {clRed, 1, PenStyle::Solid};
  canvas.brush.style = BrushStyle::Clear;
  // Code 9 is framed from (64, 18) to (97, 37). The frame comes last to cover the blue lines, and
  // the clear brush leaves the code readable.
  canvas.Rectangle(left, top, left + kCodeCellWidth + 1, top + kCodeCellHeight + 1);
}

}  // namespace netprot
