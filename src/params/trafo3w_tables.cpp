/*
 * Keeps the parameter table of the three-winding transformer and answers from it. Each entry of
 * kRows ties a parameter slot to its grid row, its label and a default held as text. The lookups
 * in both directions and the filling of a new transformer scan that one table, so a changed entry
 * reaches them together. The symbol name does not use the table: it is built from two letters of
 * the palette image name.
 */
#include "params/trafo3w_tables.h"

#include <algorithm>

#include "model/component/component.h"
#include "model/kinds/transformers.h"
#include "params/param_grid.h"

namespace netprot {

namespace {

using P = ThreeWindingPar;

// clang-format off
constexpr ThreeWindingRow kRows[] = {
    {Slot(P::Vp), 1, "Vp", "100"},           {Slot(P::Vs), 2, "Vs", "100"},
    {Slot(P::Vt), 3, "Vt", "100"},           {Slot(P::X12), 4, "X12", "1"},
    {Slot(P::X13), 5, "X13", "1"},           {Slot(P::X23), 6, "X23 *", "1"},
    {Slot(P::R1), 7, "R1", "0.1"},           {Slot(P::R2), 8, "R2", "0.1"},
    {Slot(P::R3), 9, "R3", "0.1"},           {Slot(P::VAp), 10, "VAp", "1000"},
    {Slot(P::VAs), 11, "VAs", "1000"},       {Slot(P::VAt), 12, "VAt", "1000"},
    {Slot(P::Type), 13, "type", "1"},        {Slot(P::PhaseShift), 14, "phase shift", "0"},
    {Slot(P::Vs1), 15, "Vs1", "100"},        {Slot(P::Vs2), 16, "Vs2", "100"},
    {Slot(P::Vs3), 17, "Vs3", "100"},        {Slot(P::Rg1), 18, "Rg1", "1e6"},
    {Slot(P::Xg1), 19, "Xg1", "1e6"},        {Slot(P::Rg2), 20, "Rg2", "1e6"},
    {Slot(P::Xg2), 21, "Xg2", "1e6"},        {Slot(P::Rg3), 22, "Rg3", "1e6"},
    {Slot(P::Xg3), 23, "Xg3", "1e6"},        {Slot(P::Z0Z1_12), 24, "Z0/Z1(1-2)", "1"},
    {Slot(P::Z0Z1_13), 25, "Z0/Z1(1-3)", "1"}, {Slot(P::Z0Z1_23), 26, "Z0/Z1(2-3)", "1"},
    {Slot(P::VAf1), 27, "", "1000"},         {Slot(P::VAf2), 28, "", "1000"},
    {Slot(P::VAf3), 29, "", "1000"},         {Slot(P::BaseMode), 30, "", "1"},
    {Slot(P::BaseVA1), 31, "", "1000"},      {Slot(P::BaseVA2), 32, "", "1000"},
    {Slot(P::BaseVA3), 33, "", "1000"},      {Slot(P::A1), 34, "", "0"},
    {Slot(P::A2), 35, "", "0"},              {Slot(P::A3), 36, "", "0"},
    {Slot(P::A4), 37, "", "0"},              {Slot(P::Reserved), 38, "", ""},
};
// clang-format on

// The palette image name: "Trafo3" + variant 'w' or 'c' + "_" + orientation + "_img".
constexpr std::size_t kVariantLetter = 6;
// The highest index ThreeWindingPictureName reads, so one length test against it covers the
// variant letter too.
constexpr std::size_t kOrientationLetter = 8;

}  // namespace

// The span views a table with static storage, so it stays valid for the whole run.
std::span<const ThreeWindingRow> ThreeWindingRows() { return kRows; }

int ThreeWindingRowOf(int parameter) {
  const auto found = std::find_if(std::begin(kRows), std::end(kRows),
                                  [&](const ThreeWindingRow& r) { return r.parameter == parameter; });
  return found != std::end(kRows) ? found->row : parameter;
}

int ThreeWindingParameterOfRow(int row) {
  const auto found =
      std::find_if(std::begin(kRows), std::end(kRows), [&](const ThreeWindingRow& r) { return r.row == row; });
  return found != std::end(kRows) ? found->parameter : row;
}

void ApplyThreeWindingDefaults(TComp& c) {
  // Parameters count from 1, so GetNpar() itself is included.
  for (int i = 1; i <= c.GetNpar(); ++i) {
    const int row = ThreeWindingRowOf(i);
    const auto found =
        std::find_if(std::begin(kRows), std::end(kRows), [&](const ThreeWindingRow& r) { return r.row == row; });
    // The optional stays empty when no row matches or the text yields no number; the next line
    // then stores 1.
    const std::optional<float> value = found != std::end(kRows) ? ReadCellNumber(found->defaultValue) : std::nullopt;
    c.PutPar(i, value.value_or(1.0f));
  }
}

std::string ThreeWindingPictureName(std::string_view image, bool yyd) {
  if (image.size() <= kOrientationLetter) return {};
  const bool swapped = image[kVariantLetter] == 'c';
  std::string name = yyd ? "TrafoYYD" : "TrafoYYY";
  switch (image[kOrientationLetter]) {
    case 'd':
      // Orientation d has no letter in the result, so its swapped form takes a suffix of its own:
      // TrafoYYD becomes TrafoYYDsw, whereas r gives TrafoYYDr and TrafoYYDrs.
      return name + (swapped ? "sw" : "");
    case 'r':
      return name + (swapped ? "rs" : "r");
    case 'u':
      return name + (swapped ? "us" : "u");
    case 'l':
      return name + (swapped ? "ls" : "l");
    default:
      return {};
  }
}

}  // namespace netprot
