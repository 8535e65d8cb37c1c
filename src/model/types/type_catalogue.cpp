/*
 * Two static tables, one with a row per type name and one with a row per picture, are joined on
 * the type name into a list of palette entries. The join runs on the first call of
 * PaletteCatalogue and its result is kept for the rest of the program, so pointers to entries stay
 * valid. The lookup, the definition text and the palette image list read that one list and never
 * change it. Data flows from the two tables through BuildCatalogue, where ApplyImageDifferences
 * overrides single values, to DefinitionText and CataloguePaletteImages. Row order matters,
 * because the palette layout follows it.
 */
#include "model/types/type_catalogue.h"

#include <algorithm>
#include <string>

namespace netprot {

namespace {

// What all images of one type name share (taken from the type's first image).
struct TypeRow {
  // The join key: an ImageRow's type must equal this text exactly, including case, spaces and
  // punctuation. The views in both row types point at string literals, which live as long as the
  // program.
  std::string_view name;
  // A count above zero stands for parameters that have no names here, and such a row leaves params
  // empty. DefinitionText then writes the count alone, so names given beside a positive count
  // would not show up in the text.
  int unnamedParams;
  // Default values are kept as text, not numbers, so DefinitionText repeats them exactly as
  // spelled: "1.e6" and "1e6" stay different. The order matters too, since ApplyImageDifferences
  // addresses one parameter by its index.
  std::vector<NamedParameter> params;
  std::vector<std::string_view> results;
  int multiplicity;
  // Not an identifier of the type: the five transformer rows from "Transformator" to
  // "Three-winding transformer" that use "T" share it. Look types up by name.
  std::string_view prefix;
  // TypeBit values or-ed together. For example 0x530 is 0x400 + 0x100 + 0x20 + 0x10, which means
  // InUseMenu, ParameterTable, SymbolMenu and NotInEditPanel; 0x604 is InUseMenu, Recolourable and
  // NoLabel.
  int typeBits;
};

// clang-format off
const std::vector<TypeRow>& TypeRows() {
  // Built on the first call and then shared, so the returned reference never dangles and no other
  // static object can see the table before it is filled. The values in a row follow the member
  // order of TypeRow, so a new member has to be added to the rows at the same position.
  static const std::vector<TypeRow> rows = {
    {"Capacitor", 0, {{"C", "0.001"}, {"Np", "1"}, {"Ns", "1"}, {"V", "1"}, {"Q", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii", "P", "Q"}, 3, "C", 0x700},
    {"Ground", 0, {}, {}, 1, "Gr", 0x604},
    {"wire", 0, {}, {"Vr", "Vi"}, 3, "w", 0x4},
    {"bus", 0, {{"Vn", "1000"}, {"puVmin", "0.95"}, {"puVmax", "1.05"}}, {"Vr", "Vi", "puV"}, 3, "B", 0x2},
    {"Transformator", 0,
     {{"V1", "10"}, {"V2", "1"}, {"X", "1"}, {"R", "1"}, {"Io1", "1"}, {"X0", "1"}, {"R0", "1"}, {"Rg1", "0"},
      {"Xg1", "1.e6"}, {"Rg2", "0"}, {"Xg2", "1.e6"}, {"tap", "0"}, {"fx", "0"}, {"VAn", "1"}, {"Vs1", "0"},
      {"Vs2", "0"}, {"tapmin", "1"}, {"tapmax", "1"}, {"parall", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i", "Vn1r", "Vn1i", "Vn2r", "Vn2i"}, 3, "T", 0x530},
    {"Generator", 0,
     {{"Vn", "1.0"}, {"Rs", "0.01"}, {"X", "1"}, {"fi", "0.0"}, {"X'", "0.2"}, {"X\"", "0.1"}, {"T'", "0.25"},
      {"T\"", "0.1"}, {"X0", "0.05"}, {"X2", "0.1"}, {"Xq'", "0.2"}, {"Xq\"", "0.1"}, {"Tq'", "0.2"},
      {"Tq\"", "0.1"}, {"P", "0"}, {"VAn", "1"}, {"pf", "0.8"}, {"Vs", "0"}, {"paral", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii", "P", "Q"}, 3, "G", 0x700},
    {"Synch.Motor", 0,
     {{"Vn", "1.0"}, {"Rs", "0.01"}, {"Xd", "1"}, {"fi", "0.0"}, {"X'", "0.5"}, {"X\"", "0.1"}, {"T'", "0.25"},
      {"T\"", "0.1"}, {"ef", "1"}, {"Load", "1"}, {"Xq'", "0.2"}, {"Xq\"", "0.1"}, {"Tq'", "0.2"},
      {"Tq\"", "0.1"}, {"VAn", "1"}},
     {"Er", "Ei", "Vr", "Vi", "Ir", "Ii", "P", "Q"}, 3, "Ms", 0x700},
    {"Load", 0, {{"VA", "1"}, {"Vn", "1"}, {"pf", "1"}, {"m", "1"}}, {"Vr", "Vi", "Ir", "Ii", "Ptot", "Q"}, 3, "Ld",
     0x700},
    {"Breaker", 0, {}, {}, 1, "S", 0x260},
    {"Feeder", 0,
     {{"Vpp", "1"}, {"R1", "0.1"}, {"X1", "0.1"}, {"fi", "0"}, {"Rg", "0"}, {"Xg", "0"}, {"R0", "0.1"},
      {"X0", "0.1"}, {"R2", "0.1"}, {"X2", "0.1"}},
     {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii", "P", "Q", "Vnr", "Vni"}, 3, "F", 0x410},
    {"Impedance", 0, {{"R", "1"}, {"X", "1"}}, {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii"}, 3, "Z", 0x600},
    {"Transmission line/km", 24, {}, {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i"}, 3, "TL", 0x4F0},
    {"Short Circuit", 0, {}, {"Vr", "Vi", "Ir", "Ii", "Ip", "Ib"}, 3, "SC", 0x404},
    {"Current Transformer", 33, {}, {"I1r", "I1i", "P", "Q"}, 3, "CT", 0x10},
    {"relay", 0, {{"I0", "0"}, {"t", "0.1"}}, {"I", "fii"}, 3, "d", 0x0},
    {"relay (normal inverse)", 0, {{"Is", "0"}, {"k", "0.1"}}, {"I", "fii"}, 3, "n", 0x0},
    {"relay (very inverse)", 0, {{"Is", "0"}, {"k", "0.1"}}, {"I", "fii"}, 3, "v", 0x0},
    {"relay (extremely inverse)", 0, {{"Is", "0"}, {"k", "0.1"}}, {"I", "fii"}, 3, "e", 0x0},
    {"relay (long time inverse)", 0, {{"Is", "0"}, {"k", "0.1"}}, {"I", "fii"}, 3, "l", 0x0},
    {"Transformator Y D", 0,
     {{"V1", "10"}, {"V2", "1"}, {"X", "1"}, {"R", "0.1"}, {"Io1", "1"}, {"X0", "1"}, {"R0", "1"}, {"Rg1", "1.e6"},
      {"Xg1", "1.e6"}, {"tap", "0"}, {"+30?", "0"}, {"VAn", "1"}, {"Vs1", "0"}, {"Vs2", "0"}, {"tmin", "1"},
      {"tmax", "1"}, {"parall", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i", "Vn1r", "Vn1i"}, 3, "T", 0x530},
    {"Transformator D Y", 0,
     {{"V1", "10"}, {"V2", "1"}, {"X", "1"}, {"R", "0.1"}, {"Io1", "1"}, {"X0", "1"}, {"R0", "1"}, {"Rg2", "1.e6"},
      {"Xg2", "1.e6"}, {"tap", "0"}, {"+30?", "0"}, {"VAn", "1"}, {"Vs1", "0"}, {"Vs2", "0"}, {"tmin", "1"},
      {"tmax", "1"}, {"parall", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i", "Vn2r", "Vn2i"}, 3, "T", 0x530},
    {"Transformator D D", 0,
     {{"V1", "10"}, {"V2", "1"}, {"X", "1"}, {"R", "0.1"}, {"Io1", "1"}, {"gx", "0"}, {"tap", "0"}, {"fx", "0"},
      {"VAn", "1"}, {"Vs1", "0"}, {"Vs2", "0"}, {"tmin", "1"}, {"tmax", "1"}, {"parall", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i"}, 3, "T", 0x530},
    {"Sum Current Transformer", 33, {}, {"Ir", "Ii"}, 3, "ST", 0x10},
    {"Grounding Impedance", 0, {{"R", "0"}, {"X", "1"}}, {"Vnr", "Vni", "Ir", "Ii"}, 3, "gr", 0x604},
    {"Load (current drain)", 0, {{"Ix", "1"}, {"Iy", "0"}, {"VA", "1"}, {"cosfii", "1"}},
     {"Vr", "Vi", "Ir", "Ii", "P"}, 3, "va", 0x0},
    {"Asynchronous Motor or Generator", 0,
     {{"Vn", "1"}, {"Pn", "1"}, {"sn", "0.05"}, {"pf", "0.95"}, {"eff", "0.9"}, {"IsIn", "5"}, {"P", "1"},
      {"m", "1"}, {"Tstrt", "1"}, {"Cdisp", "0"}},
     {"Vr", "Vi", "Ir", "Ii", "P", "Q"}, 3, "Asm", 0x700},
    {"Terminating Star", 0, {}, {}, 1, "Y", 0x604},
    {"Mho distance relay", 65, {}, {"Zr", "Zi", "Vr", "Vi", "Ir", "Ii"}, 3, "zm", 0x410},
    {"Isolating impedance", 0, {{"R", "1"}, {"X", "1"}}, {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii"}, 3, "iz", 0x200},
    {"Three-winding transformer", 38, {},
     {"V1r", "V1i", "V2r", "V2i", "V3r", "V3i", "I1r", "I1i", "I2r", "I2i", "I3r", "I3i"}, 3, "T", 0x410},
    {"PGQ Overcurrent relay", 89, {}, {"Vr", "Vi", "Ir", "Ii"}, 3, "q", 0x410},
    {"Text", 0, {}, {}, 1, "t", 0x0},
    {"Polygonal distance relay", 77, {}, {"Zr", "Zi", "Vr", "Vi", "Ir", "Ii"}, 3, "pd", 0x410},
    {"Electromechanical relay", 89, {}, {"Vr", "Vi", "Ir", "Ii"}, 3, "em", 0x410},
    {"Recloser relay", 174, {}, {"Vr", "Vi", "Ir", "Ii"}, 3, "rc", 0x410},
    {"User defined relay", 1620, {}, {"Vr", "Vi", "Ir", "Ii"}, 3, "ud", 0x410},
    {"Voltmeter", 0, {{"Vn", "1000"}, {"puVmax", "1.05"}, {"puVmin", "0.95"}}, {"Vr", "Vi", "puV"}, 3, "V", 0x0},
    {"Summing Current Transformer", 57, {}, {"Ir", "Ii"}, 6, "SCT", 0x10},
    {"breaker-2", 0, {}, {}, 3, "br", 0x20},
    {"Unsymmetrical load", 0,
     {{"Ra", "1"}, {"Xa", "1"}, {"Rb", "1"}, {"Xb", "1"}, {"Rc", "1"}, {"Xc", "1"}, {"Rg", "1e6"}, {"Xg", "1e6"},
      {"Vn", "1"}, {"m", "1"}},
     {"Vr", "Vi", "Ir", "Ii", "Vnr", "Vni"}, 3, "U", 0x700},
    {"Open line fault", 0, {}, {"I1r", "I1i", "I2r", "I2i"}, 3, "O", 0x204},
    {"dummy", 0, {}, {}, 1, "", 0x4},
    {"Mutual impedance", 0, {{"Rm0", "1"}, {"Xm0", "1"}, {"L", "1"}}, {}, 3, "M", 0x0},
    {"Sequence Impedance", 0, {{"R1", "1"}, {"X1", "1"}, {"R2", "1"}, {"X2", "1"}, {"R0", "1"}, {"X0", "1"}},
     {"V1r", "V1i", "V2r", "V2i", "Ir", "Ii"}, 3, "Zs", 0x600},
    {"Ideal 1:1 YD transformer", 0, {{"d1", "0"}, {"d2", "0"}, {"+30?", "0"}, {"grnd", "0"}, {"d5", "0"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i", "Vn1r", "Vn1i"}, 3, "yd", 0x0},
    {"Ground current trafo", 0, {}, {}, 3, "gct", 0x400},
    {"Autotrafo", 0,
     {{"V1", "10"}, {"V2", "5"}, {"X1", "5"}, {"R1", "1"}, {"Rg", "0"}, {"Xg", "1.e6"}, {"V3", "1"}, {"D", "1"},
      {"X2", "1"}, {"R2", "0"}, {"X3", "1"}, {"R3", "0"}},
     {"V1r", "V1i", "V2r", "V2i", "I1r", "I1i", "I2r", "I2i", "Vnr", "Vni", "V3r", "V3i", "I3r", "I3i"}, 3, "AT",
     0x400},
  };
  // Callers get the shared table itself and have to copy what they want to alter, as
  // BuildCatalogue does.
  return rows;
}
// clang-format on

// The pins of a "two to eight coupled lines" entry: five per line, the three line pins
// 32 pixels apart and two marker pins whose y numbers the line.
std::vector<Point> Mutual8Pins(char orientation) {
  // Eight distinct marks, one per line, but not simply 1 to 8: index 4 gets 6 and index 6 gets
  // 100. A mark therefore has to be looked up in this list and cannot be turned into a line index
  // by subtracting one.
  constexpr int kLineMarks[8] = {1, 2, 3, 4, 6, 7, 100, 9};
  std::vector<Point> pins;
  for (int i = 0; i < 8; ++i) {
    // The lines lie 32 pixels apart, across the direction in which each line runs: index 0 is at 0
    // and index 7 at 224. This is x for 'd' and 'u', and y for the other two orientations.
    const int at = 32 * i;
    switch (orientation) {
      case 'd':
        pins.insert(pins.end(), {{at, 0}, {at, 32}, {at, 16}});
        break;
      case 'u':
        pins.insert(pins.end(), {{at, 32}, {at, 0}, {at, 16}});
        break;
      case 'r':
        pins.insert(pins.end(), {{0, at}, {32, at}, {16, at}});
        break;
      default:
        // Taken for 'l' and also for any other letter, as there is no error path.
        pins.insert(pins.end(), {{32, at}, {0, at}, {16, at}});
        break;
    }
    // These two are not places on the drawing. Their x of 4 or 5 tells them apart from each other
    // and from the line pins, whose x is always a multiple of 16. They follow the line's three
    // pins directly, so line i occupies pins 5 * i to 5 * i + 4 and the whole list has 40 pins.
    pins.insert(pins.end(), {{4, kLineMarks[i]}, {5, kLineMarks[i]}});
  }
  // The result is computed anew on each call, and the four calls in ImageRows run just once, when
  // that table is built.
  return pins;
}

// Where each palette image sits and what it looks like.
struct ImageRow {
  // The ending has a meaning: "_d_img" and "_a_img" open a new palette cell, see IsVisibleEntry,
  // and ColourImageNames cuts off the last four characters. The name is also what
  // ApplyImageDifferences and kColourVariantImages match on, so renaming an image means changing
  // it there too.
  std::string_view image;
  // Has to match a TypeRow name, since BuildCatalogue leaves out a row whose type it cannot find.
  std::string_view type;
  Size size;
  // The order is significant, not only the positions. Cap_d_img lists {16, 0} before {16, 32} and
  // Cap_u_img the reverse, so turning the symbol swaps its ends. Positions refer to the symbol's
  // grid and may lie outside the picture, as y 32 does for the 20-pixel-high feeder_d_img.
  std::vector<Point> pins;
  Point labelOffset;
  std::optional<ResultBox> resultBox;
  // Adding it to a pin gives the spot of the picture that the pin belongs to. For Cap_d_img, 16 -
  // 8 = 8 is the middle of a picture 16 pixels wide; for feeder_d_img, {16, 32} plus {-3, -12} is
  // {13, 20}, the middle of the bottom edge of a 26 by 20 picture. When a picture changes size,
  // this offset has to be worked out again.
  Point snapOffset;
};

// An empty optional says that the image has no result box. That differs from a box with zeros in
// it: DefinitionText leaves the field blank for the first and writes four numbers for the second.
constexpr std::optional<ResultBox> kNoBox;

// clang-format off
const std::vector<ImageRow>& ImageRows() {
  // The order of the rows is part of the data, because CataloguePaletteImages walks them in turn
  // and places an image without a cell of its own on the cell opened last. An orientation set
  // therefore starts with its "_d_img" row. Insert new rows between sets, not inside one.
  static const std::vector<ImageRow> rows = {
    {"Cap_d_img", "Capacitor", {16, 32}, {{16, 0}, {16, 32}}, {24, 0}, ResultBox{24, 20, 20, 18}, {-8, 0}},
    {"Cap_r_img", "Capacitor", {32, 16}, {{0, 16}, {32, 16}}, {0, 24}, ResultBox{0, -10, 20, 18}, {0, -8}},
    {"Cap_u_img", "Capacitor", {16, 32}, {{16, 32}, {16, 0}}, {24, 0}, ResultBox{24, 20, 20, 18}, {-8, 0}},
    {"Cap_l_img", "Capacitor", {32, 16}, {{32, 16}, {0, 16}}, {0, 24}, ResultBox{0, -10, 20, 18}, {0, -8}},
    {"ground_a_img", "Ground", {20, 24}, {{16, 0}}, {0, 24}, kNoBox, {-6, 0}},
    {"wireb_a_img", "wire", {32, 8}, {{0, 16}, {32, 16}}, {0, 24}, kNoBox, {0, -12}},
    {"wireh_a_img", "wire", {32, 8}, {{0, 4}, {32, 4}}, {0, 24}, kNoBox, {0, 0}},
    {"wirev_a_img", "wire", {8, 32}, {{4, 0}, {4, 32}}, {24, 0}, kNoBox, {0, 0}},
    {"wirevb_a_img", "wire", {8, 32}, {{16, 0}, {16, 32}}, {24, 0}, kNoBox, {-12, 0}},
    {"bush_a_img", "bus", {32, 8}, {{0, 4}, {32, 4}}, {0, -16}, ResultBox{-40, 8, 50, 16}, {0, 0}},
    {"busv_a_img", "bus", {8, 32}, {{4, 0}, {4, 32}}, {10, 0}, ResultBox{-16, -16, 50, 16}, {0, 0}},
    {"trafoyy_d_img", "Transformator", {18, 32}, {{16, 0}, {16, 32}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{25, 0, 30, 28}, {-7, 0}},
    {"trafoyy_r_img", "Transformator", {32, 18}, {{0, 16}, {32, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"trafoyy_u_img", "Transformator", {18, 32}, {{16, 32}, {16, 0}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{26, 0, 30, 28}, {-7, 0}},
    {"trafoyy_l_img", "Transformator", {32, 18}, {{32, 16}, {0, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"Gener_d_img", "Generator", {26, 32}, {{16, 32}, {8, 8}, {0, 24}}, {-8, 0}, ResultBox{28, 0, 20, 18}, {0, 0}},
    {"Gener_r_img", "Generator", {32, 32}, {{32, 16}, {8, 8}, {0, 24}}, {0, 28}, ResultBox{-14, 0, 20, 18}, {0, 0}},
    {"Gener_u_img", "Generator", {26, 32}, {{16, 0}, {8, 8}, {0, 24}}, {0, 28}, ResultBox{26, 20, 20, 18}, {0, 0}},
    {"Gener_l_img", "Generator", {26, 32}, {{0, 16}, {8, 8}, {0, 24}}, {0, 28}, ResultBox{26, 20, 20, 18}, {0, 0}},
    {"Moto_d_img", "Synch.Motor", {22, 27}, {{16, 0}, {8, 8}, {12, 12}}, {0, 28}, kNoBox, {-5, 0}},
    {"Moto_r_img", "Synch.Motor", {27, 22}, {{0, 16}, {8, 8}, {12, 12}}, {0, 28}, kNoBox, {0, -5}},
    {"Moto_u_img", "Synch.Motor", {22, 27}, {{16, 32}, {8, 8}, {12, 12}}, {0, -10}, kNoBox, {-5, -5}},
    {"Moto_l_img", "Synch.Motor", {27, 22}, {{32, 16}, {8, 8}, {12, 12}}, {0, 28}, kNoBox, {-5, -5}},
    {"Load_d_img", "Load", {28, 24}, {{16, 0}, {12, 12}, {8, 8}}, {0, 24}, ResultBox{0, -2, 48, 24}, {0, 0}},
    {"Load_r_img", "Load", {24, 32}, {{0, 16}, {12, 12}, {8, 8}}, {24, 16}, ResultBox{0, -8, 48, 24}, {0, 0}},
    {"Load_u_img", "Load", {24, 21}, {{16, 32}, {12, 12}, {8, 8}}, {32, 10}, ResultBox{-4, 0, 56, 32}, {-4, -11}},
    {"Load_l_img", "Load", {21, 24}, {{32, 16}, {12, 12}, {8, 8}}, {-10, 16}, ResultBox{0, -10, 56, 24}, {-11, -4}},
    {"Switch_d_img", "Breaker", {16, 32}, {{16, 0}, {16, 32}}, {24, 8}, kNoBox, {-8, 0}},
    {"Switch_r_img", "Breaker", {32, 16}, {{0, 16}, {32, 16}}, {16, 24}, kNoBox, {0, -8}},
    {"Switch_u_img", "Breaker", {16, 32}, {{16, 0}, {16, 32}}, {24, 8}, kNoBox, {-8, 0}},
    {"Switch_l_img", "Breaker", {32, 16}, {{0, 16}, {32, 16}}, {16, 24}, kNoBox, {0, -8}},
    {"feeder_d_img", "Feeder", {26, 20}, {{16, 32}, {8, 8}, {12, 12}}, {0, 0}, kNoBox, {-3, -12}},
    {"feeder_r_img", "Feeder", {20, 26}, {{32, 16}, {8, 8}, {12, 12}}, {0, 0}, kNoBox, {-12, -3}},
    {"feeder_u_img", "Feeder", {32, 20}, {{16, 0}, {8, 8}, {12, 12}}, {0, 20}, kNoBox, {0, 0}},
    {"feeder_l_img", "Feeder", {20, 32}, {{0, 16}, {8, 8}, {12, 12}}, {22, 0}, kNoBox, {0, 0}},
    {"imped_d_img", "Impedance", {16, 32}, {{16, 0}, {16, 32}}, {24, 0}, kNoBox, {-8, 0}},
    {"imped_r_img", "Impedance", {32, 16}, {{0, 16}, {32, 16}}, {0, 24}, kNoBox, {0, -8}},
    {"imped_u_img", "Impedance", {16, 32}, {{16, 32}, {16, 0}}, {24, 0}, kNoBox, {-8, 0}},
    {"imped_l_img", "Impedance", {32, 16}, {{32, 16}, {0, 16}}, {0, 24}, kNoBox, {0, -8}},
    {"Trline_d_img", "Transmission line/km", {16, 32}, {{16, 0}, {16, 32}}, {24, 0}, ResultBox{-8, 2, 16, 16}, {-8, 0}},
    {"Trline_r_img", "Transmission line/km", {32, 16}, {{0, 16}, {32, 16}}, {0, -2}, ResultBox{2, 20, 16, 16}, {0, -8}},
    {"Trline_u_img", "Transmission line/km", {16, 32}, {{16, 32}, {16, 0}}, {24, 0}, ResultBox{-8, 2, 16, 16}, {-8, 0}},
    {"Trline_l_img", "Transmission line/km", {32, 16}, {{32, 16}, {0, 16}}, {0, -2}, ResultBox{2, 20, 16, 16}, {0, -8}},
    {"Short_d_img", "Short Circuit", {28, 26}, {{16, 0}, {8, 9}}, {24, 24}, kNoBox, {-4, 0}},
    {"Short_r_img", "Short Circuit", {26, 28}, {{0, 16}, {8, 9}}, {24, 24}, kNoBox, {0, 0}},
    {"Short_u_img", "Short Circuit", {28, 26}, {{16, 32}, {8, 9}}, {24, 24}, kNoBox, {0, -6}},
    {"Short_l_img", "Short Circuit", {26, 28}, {{32, 16}, {8, 9}}, {24, 24}, kNoBox, {-6, 0}},
    // A current transformer's pin 3 ends its secondary lead as drawn: beside an upright
    // symbol, below a sideways one, away from the line of its own pins.
    {"CurrTrafo_d_img", "Current Transformer", {20, 32}, {{16, 0}, {16, 32}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"CurrTrafo_r_img", "Current Transformer", {32, 20}, {{0, 16}, {32, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"CurrTrafo_u_img", "Current Transformer", {20, 32}, {{16, 32}, {16, 0}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"CurrTrafo_l_img", "Current Transformer", {32, 20}, {{32, 16}, {0, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"Relay_a_img", "relay", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"Relay2_a_img", "relay", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"Relay_inv_a_img", "relay (normal inverse)", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"Relay_vinv_a_img", "relay (very inverse)", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"Relay_einv_a_img", "relay (extremely inverse)", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"Relay_Ltinv_a_img", "relay (long time inverse)", {16, 32}, {{0, 16}, {16, 16}}, {0, 33}, ResultBox{18, 2, 48, 26}, {0, 0}},
    {"TrafoYD_d_img", "Transformator Y D", {18, 32}, {{16, 0}, {16, 32}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{25, 0, 30, 28}, {-7, 0}},
    {"TrafoYD_r_img", "Transformator Y D", {32, 18}, {{0, 16}, {32, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"TrafoYD_u_img", "Transformator Y D", {18, 32}, {{16, 32}, {16, 0}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{26, 0, 30, 28}, {-7, 0}},
    {"TrafoYD_l_img", "Transformator Y D", {32, 18}, {{32, 16}, {0, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"TrafoDY_d_img", "Transformator D Y", {18, 32}, {{16, 0}, {16, 32}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{25, 0, 30, 28}, {-7, 0}},
    {"TrafoDY_r_img", "Transformator D Y", {32, 18}, {{0, 16}, {32, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"TrafoDY_u_img", "Transformator D Y", {18, 32}, {{16, 32}, {16, 0}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{26, 0, 30, 28}, {-7, 0}},
    {"TrafoDY_l_img", "Transformator D Y", {32, 18}, {{32, 16}, {0, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"TrafoDD_d_img", "Transformator D D", {18, 32}, {{16, 0}, {16, 32}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{25, 0, 30, 28}, {-7, 0}},
    {"TrafoDD_r_img", "Transformator D D", {32, 18}, {{0, 16}, {32, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"TrafoDD_u_img", "Transformator D D", {18, 32}, {{16, 32}, {16, 0}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {28, 8}, ResultBox{26, 0, 30, 28}, {-7, 0}},
    {"TrafoDD_l_img", "Transformator D D", {32, 18}, {{32, 16}, {0, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}}, {4, 24}, ResultBox{4, -20, 30, 28}, {0, -7}},
    {"sumtrafo_d_img", "Sum Current Transformer", {20, 32}, {{16, 0}, {16, 32}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"sumtrafo_r_img", "Sum Current Transformer", {32, 20}, {{0, 16}, {32, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"sumtrafo_u_img", "Sum Current Transformer", {20, 32}, {{16, 32}, {16, 0}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"sumtrafo_l_img", "Sum Current Transformer", {32, 20}, {{32, 16}, {0, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"GrImped_a_img", "Grounding Impedance", {12, 32}, {{32, 8}}, {0, 24}, kNoBox, {-20, 0}},
    {"CurrDrain_a_img", "Load (current drain)", {32, 32}, {{16, 0}, {8, 8}}, {0, 32}, kNoBox, {0, 0}},
    {"Asmot_d_img", "Asynchronous Motor or Generator", {22, 27}, {{16, 0}, {12, 12}, {8, 8}}, {-10, 32}, kNoBox, {-5, 0}},
    {"Asmot_r_img", "Asynchronous Motor or Generator", {27, 22}, {{0, 16}, {12, 12}, {8, 8}}, {0, 30}, kNoBox, {0, -5}},
    {"Asmot_u_img", "Asynchronous Motor or Generator", {22, 27}, {{16, 32}, {12, 12}, {8, 8}}, {0, -10}, kNoBox, {-5, -5}},
    {"Asmot_l_img", "Asynchronous Motor or Generator", {27, 22}, {{32, 16}, {12, 12}, {8, 8}}, {0, 30}, kNoBox, {-5, -5}},
    {"wye_a_img", "Terminating Star", {16, 16}, {{16, 0}, {9, 9}, {16, 8}}, {0, 16}, kNoBox, {-8, 0}},
    {"measZ_d_img", "Mho distance relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"measZ_r_img", "Mho distance relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"measZ_u_img", "Mho distance relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"measZ_l_img", "Mho distance relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"isol_a_img", "Isolating impedance", {16, 32}, {{16, 0}, {16, 32}}, {24, 0}, kNoBox, {-8, 0}},
    {"Trafo3c_d_img", "Three-winding transformer", {32, 26}, {{16, 0}, {32, 16}, {0, 16}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 0}, ResultBox{8, 24, 16, 16}, {0, 0}},
    {"Trafo3w_d_img", "Three-winding transformer", {32, 26}, {{16, 0}, {0, 16}, {32, 16}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 0}, ResultBox{8, 24, 16, 16}, {0, 0}},
    {"Trafo3c_r_img", "Three-winding transformer", {28, 32}, {{0, 16}, {16, 0}, {16, 32}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 0}, ResultBox{28, 16, 16, 16}, {0, 0}},
    {"Trafo3w_r_img", "Three-winding transformer", {28, 32}, {{0, 16}, {16, 32}, {16, 0}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 0}, ResultBox{28, 16, 16, 16}, {0, 0}},
    {"Trafo3c_u_img", "Three-winding transformer", {32, 26}, {{16, 32}, {0, 16}, {32, 16}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 20}, ResultBox{8, -7, 16, 16}, {0, -7}},
    {"Trafo3w_u_img", "Three-winding transformer", {32, 26}, {{16, 32}, {32, 16}, {0, 16}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {28, 20}, ResultBox{8, -7, 16, 16}, {0, -7}},
    {"Trafo3c_l_img", "Three-winding transformer", {25, 32}, {{32, 16}, {16, 32}, {16, 0}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {24, 24}, ResultBox{-8, 8, 16, 16}, {-7, 0}},
    {"Trafo3w_l_img", "Three-winding transformer", {25, 32}, {{32, 16}, {16, 0}, {16, 32}, {8, 16}, {16, 16}, {24, 16}, {8, 8}, {10, 10}, {12, 12}}, {24, 24}, ResultBox{-8, 8, 16, 16}, {-7, 0}},
    {"PGQrelay_d_img", "PGQ Overcurrent relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"PGQrelay_r_img", "PGQ Overcurrent relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"PGQrelay_u_img", "PGQ Overcurrent relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"PGQrelay_l_img", "PGQ Overcurrent relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"text_a_img", "Text", {8, 32}, {}, {0, 32}, ResultBox{8, 0, 40, 32}, {0, 0}},
    {"polyg_d_img", "Polygonal distance relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"polyg_r_img", "Polygonal distance relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"polyg_u_img", "Polygonal distance relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"polyg_l_img", "Polygonal distance relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"EMrelay_d_img", "Electromechanical relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"EMrelay_r_img", "Electromechanical relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"EMrelay_u_img", "Electromechanical relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"EMrelay_l_img", "Electromechanical relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"RCrelay_d_img", "Recloser relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"RCrelay_r_img", "Recloser relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"RCrelay_u_img", "Recloser relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"RCrelay_l_img", "Recloser relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"UDrelay_d_img", "User defined relay", {19, 32}, {{16, 0}}, {0, 33}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"UDrelay_r_img", "User defined relay", {32, 20}, {{0, 16}}, {32, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"UDrelay_u_img", "User defined relay", {19, 32}, {{16, 32}}, {0, -12}, ResultBox{18, 2, 48, 38}, {0, 0}},
    {"UDrelay_l_img", "User defined relay", {32, 20}, {{32, 16}}, {-24, 2}, ResultBox{0, 20, 48, 38}, {0, 0}},
    {"VoltMeter_a_img", "Voltmeter", {8, 8}, {{16, 16}}, {22, 22}, kNoBox, {-12, -12}},
    {"CTspec_d_img", "Summing Current Transformer", {20, 32}, {{16, 0}, {16, 32}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"CTspec_r_img", "Summing Current Transformer", {32, 20}, {{0, 16}, {32, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"CTspec_u_img", "Summing Current Transformer", {20, 32}, {{16, 32}, {16, 0}, {32, 16}}, {-16, 26}, ResultBox{-30, 2, 40, 26}, {-12, 0}},
    {"CTspec_l_img", "Summing Current Transformer", {32, 20}, {{32, 16}, {0, 16}, {8, 32}}, {-22, 20}, ResultBox{-8, -16, 40, 26}, {0, -12}},
    {"symbolh_a_img", "breaker-2", {32, 18}, {{0, 16}, {32, 16}}, {16, -8}, kNoBox, {0, -7}},
    {"symbolv_a_img", "breaker-2", {18, 32}, {{16, 0}, {16, 32}}, {27, 0}, kNoBox, {-7, 0}},
    {"unsymm_d_img", "Unsymmetrical load", {16, 16}, {{16, 0}, {7, 7}}, {0, 16}, kNoBox, {-8, 0}},
    {"unsymm_r_img", "Unsymmetrical load", {16, 16}, {{0, 16}, {7, 7}}, {18, 0}, kNoBox, {0, -8}},
    {"unsymm_u_img", "Unsymmetrical load", {16, 16}, {{16, 32}, {7, 7}}, {18, 0}, kNoBox, {-8, -16}},
    {"unsymm_l_img", "Unsymmetrical load", {16, 16}, {{32, 16}, {7, 7}}, {4, 26}, kNoBox, {-16, -8}},
    {"OpenLine_a_img", "Open line fault", {16, 16}, {{16, 0}, {16, 16}, {7, 7}, {9, 9}}, {0, 0}, kNoBox, {-8, 0}},
    {"OpenLineh_a_img", "Open line fault", {16, 16}, {{0, 16}, {16, 16}, {7, 7}, {9, 9}}, {0, 0}, kNoBox, {0, -8}},
    {"dummy_a_img", "dummy", {2, 2}, {}, {0, 0}, kNoBox, {0, 0}},
    {"mutual_a_img", "Mutual impedance", {16, 18}, {{0, 0}, {16, 0}, {0, 16}, {16, 16}, {4, 4}, {8, 8}}, {0, 24}, kNoBox, {0, 1}},
    {"mutual8_d_img", "Mutual impedance", {24, 32}, Mutual8Pins('d'), {0, -16}, ResultBox{-4, 0, 0, 0}, {4, 0}},
    {"mutual8_r_img", "Mutual impedance", {23, 40}, Mutual8Pins('r'), {0, -16}, kNoBox, {0, 4}},
    {"mutual8_u_img", "Mutual impedance", {24, 32}, Mutual8Pins('u'), {0, -16}, ResultBox{-4, 0, 0, 0}, {4, 0}},
    {"mutual8_l_img", "Mutual impedance", {23, 40}, Mutual8Pins('l'), {0, -16}, kNoBox, {0, 4}},
    {"Z012_a_img", "Sequence Impedance", {16, 32}, {{16, 0}, {16, 32}, {4, 4}}, {24, 0}, kNoBox, {-8, 0}},
    {"YDideal_a_img", "Ideal 1:1 YD transformer", {16, 16}, {{16, 0}, {16, 16}, {4, 4}, {6, 6}, {8, 8}, {12, 12}}, {-8, 16}, kNoBox, {-8, 0}},
    {"GrCurrT_a_img", "Ground current trafo", {28, 20}, {{0, 16}, {32, -8}}, {-16, -16}, kNoBox, {0, 4}},
    {"Autotrafo_a_img", "Autotrafo", {27, 32}, {{16, 0}, {16, 32}, {32, 16}, {8, 16}, {24, 16}, {8, 8}, {12, 12}, {8, 24}, {30, 30}, {14, 14}}, {28, 18}, ResultBox{25, 0, 30, 28}, {-7, 0}},
  };
  // Rows are read through this reference during the join, which copies the pins into each entry
  // and leaves the table untouched.
  return rows;
}
// clang-format on

constexpr std::string_view kColourVariantImages[] = {
    "VoltMeter_a_img", "bush_a_img",  "busv_a_img",  "feeder_d_img", "feeder_r_img", "feeder_u_img",
    "feeder_l_img",    "wireb_a_img", "wireh_a_img", "wirev_a_img",  "wirevb_a_img",
};

// Where images of one type name differ from the type's first image.
void ApplyImageDifferences(PaletteEntry& e) {
  // Runs on an entry that already holds its type's values, so every assignment below replaces a
  // value from the TypeRow. Names that match nothing leave the entry as it was.
  const std::string_view n = e.imageName;
  if (n == "Relay2_a_img") e.prefix = "D";
  // 0x26 is SymbolMenu, NoLabel and StretchHorizontal, and 0x25 on the next line swaps the last
  // for StretchVertical. The whole tag is replaced rather than extended, so a bit added to the
  // "wire" row does not reach these images.
  if (n == "wireh_a_img") e.typeBits = 0x26;
  if (n == "wirev_a_img") e.typeBits = 0x25;
  if (n == "wireb_a_img" || n == "wirevb_a_img") e.typeBits = 0x4;
  // The horizontal bus stretches in width (0x2) and the vertical one in height (0x1). The row can
  // hold only one of the two, which is why the images set their own.
  if (n == "bush_a_img") e.typeBits = 0x2;
  if (n == "busv_a_img") e.typeBits = 0x1;
  // Index 5 is "gx" in the "Transformator D D" row, counting V1 as 0. Inserting or removing a
  // parameter ahead of it would make this line rename another one. The default value "0" stays.
  if (n == "TrafoDD_l_img") e.params[5].name = "fx";
  // The type's row says 6, which the "_d_img" and "_u_img" pictures keep.
  if (n == "CTspec_r_img" || n == "CTspec_l_img") e.multiplicity = 3;
  // Covers the four orientations of the coupled-lines picture. They share the type name with
  // mutual_a_img, which keeps its named parameters Rm0, Xm0 and L.
  if (n.starts_with("mutual8_")) {
    // The names have to go when the count is set, to keep the rule that an entry has either named
    // parameters or a count of unnamed ones.
    e.params.clear();
    e.unnamedParams = 160;
    // 0x410 is InUseMenu and NotInEditPanel, in place of the row's 0x0.
    e.typeBits = 0x410;
  }
}

// Joins the two tables: one entry for each image row whose type is known, in the order of
// ImageRows. Type values are copied in first, image values beside them, and the exceptions come
// last.
std::vector<PaletteEntry> BuildCatalogue() {
  std::vector<PaletteEntry> entries;
  // One entry per image row is the upper limit, so the vector does not have to grow and move its
  // entries while it is filled.
  entries.reserve(ImageRows().size());
  for (const ImageRow& image : ImageRows()) {
    const auto& types = TypeRows();
    // A linear search that takes the first row with the name, so a second row of the same name
    // would never be used. It runs once per image and only while the catalogue is built.
    const auto type = std::find_if(types.begin(), types.end(), [&](const TypeRow& t) { return t.name == image.type; });
    // An image without a type row gets no entry, and later lookups of its name return null.
    // Nothing is reported, so check the spelling of the type when a new image does not appear.
    if (type == types.end()) continue;
    PaletteEntry e;
    e.imageName = image.image;
    e.typeName = type->name;
    e.unnamedParams = type->unnamedParams;
    // A copy per image, which ApplyImageDifferences depends on: it renames a parameter of
    // TrafoDD_l_img while TrafoDD_d_img, made from the same row, keeps "gx".
    e.params = type->params;
    e.pins = image.pins;
    e.results = type->results;
    e.multiplicity = type->multiplicity;
    e.labelOffset = image.labelOffset;
    e.prefix = type->prefix;
    e.resultBox = image.resultBox;
    e.snapOffset = image.snapOffset;
    e.typeBits = type->typeBits;
    e.size = image.size;
    // Compares whole image names, so each orientation needs its own line in the list; the four
    // feeder pictures are there one by one.
    e.colourVariants = std::find(std::begin(kColourVariantImages), std::end(kColourVariantImages), e.imageName) !=
                       std::end(kColourVariantImages);
    // Has to stay behind the copies above, which would otherwise write the type's values back over
    // the exceptions.
    ApplyImageDifferences(e);
    entries.push_back(std::move(e));
  }
  return entries;
}

// Puts the formatted items in one string with commas between them and none at the end; an empty
// list gives an empty string.
template <typename T, typename Format>
std::string Join(const std::vector<T>& items, Format format) {
  std::string text;
  for (const T& item : items) {
    // Whether a comma is due is judged by the text so far, not by the item's position, so format
    // has to return something for the first item. The uses below do: a parameter has at least its
    // "=", a point its two numbers, and the result names in the table are not blank.
    if (!text.empty()) text += ',';
    text += format(item);
  }
  return text;
}

// Negative numbers keep their sign: the offset {-8, 0} becomes "-8,0".
std::string PairText(int a, int b) { return std::to_string(a) + ',' + std::to_string(b); }

// Decides which images take a new palette cell: the "_d_img" picture of an orientation set, or the
// single "_a_img" picture. Cap_d_img and ground_a_img pass, Cap_r_img does not.
bool IsVisibleEntry(std::string_view name) { return name.ends_with("_d_img") || name.ends_with("_a_img"); }

}  // namespace

const std::vector<PaletteEntry>& PaletteCatalogue() {
  // The first call builds the list and later calls reuse it. As it is const and never refilled,
  // the addresses of its entries hold until the program ends, which FindPaletteEntry and
  // PaletteImage::entry rely on.
  static const std::vector<PaletteEntry> entries = BuildCatalogue();
  return entries;
}

// Compares names exactly, case included, from the first entry onwards. The pointer leads into the
// shared catalogue, so the caller must not delete it.
const PaletteEntry* FindPaletteEntry(std::string_view imageName) {
  for (const PaletteEntry& e : PaletteCatalogue())
    if (e.imageName == imageName) return &e;
  // Reached for a name without an entry, so a caller that takes names from outside has to test for
  // null.
  return nullptr;
}

// Writes nine fields in a fixed order, each closed by a semicolon. For ground_a_img the result is
// "Ground;;16,0;;1;0,24;Gr;;-6,0;", where the blanks are its missing parameters, results and box.
// Type bits and picture size are not part of the text; CataloguePaletteImages passes them on
// separately.
std::string DefinitionText(const PaletteEntry& e) {
  // A positive count makes up the whole field, such as "24" for Trline_d_img. Otherwise the names
  // and defaults are listed, as in "Vn=1000,puVmax=1.05,puVmin=0.95" for the voltmeter.
  const std::string params =
      e.unnamedParams > 0
          ? std::to_string(e.unnamedParams)
          : Join(e.params, [](NamedParameter p) { return std::string(p.name) + '=' + std::string(p.value); });
  const std::string pins = Join(e.pins, [](Point p) { return PairText(p.x, p.y); });
  const std::string results = Join(e.results, [](std::string_view r) { return std::string(r); });
  // Stays empty without a result box. The field is still written, so that the snap offset keeps
  // its place as the ninth.
  std::string box;
  if (e.resultBox)
    box = PairText(e.resultBox->left, e.resultBox->top) + ',' + PairText(e.resultBox->width, e.resultBox->height);

  std::string text;
  // Position alone identifies a field, so a new one cannot go in the middle without shifting the
  // rest. Nothing is escaped either: names and values in the tables must not contain a semicolon,
  // and parameters and results no comma.
  for (const std::string& field : {std::string(e.typeName), params, pins, results, std::to_string(e.multiplicity),
                                   PairText(e.labelOffset.x, e.labelOffset.y), std::string(e.prefix), box,
                                   PairText(e.snapOffset.x, e.snapOffset.y)})
    text += field + ';';
  return text;
}

// Gives one name per entry of kColourSuffixes, in that order, or an empty list for an image
// without colour variants.
std::vector<std::string> ColourImageNames(const PaletteEntry& e) {
  std::vector<std::string> names;
  if (!e.colourVariants) return names;
  // feeder_d_img becomes "feeder_d", and the suffix takes the place of the ending. The cut is by
  // length and does not check the text, so every name in kColourVariantImages has to end in
  // "_img".
  const std::string_view stem = e.imageName.substr(0, e.imageName.size() - 4);  // without "_img"
  for (std::string_view suffix : kColourSuffixes) names.push_back(std::string(stem) + std::string(suffix));
  return names;
}

// Makes the list in two passes: first all catalogue entries laid out on a grid, then the colour
// variants parked off the grid. Each image name appears with its entry's data before any variant
// is added.
std::vector<PaletteImage> CataloguePaletteImages(Point origin, int columns, int pitch) {
  std::vector<PaletteImage> images;
  // A column count of zero or less is treated as one, which keeps the remainder and the division
  // below from dividing by zero.
  const int perRow = std::max(columns, 1);
  int visible = 0;
  // Covers an entry without its own cell that comes before the first visible one; it would sit at
  // the origin.
  Point cell = origin;
  for (const PaletteEntry& e : PaletteCatalogue()) {
    // Only these entries move the cell on. The others reuse the last one, so Cap_r_img, Cap_u_img
    // and Cap_l_img lie on top of Cap_d_img. The three-winding rows alternate between two sets, so
    // Trafo3c_r_img shares the cell of Trafo3w_d_img, the latest opened.
    if (IsVisibleEntry(e.imageName)) {
      // Fills row by row. With 4 columns, a pitch of 40 and origin {0, 0}, the sixth visible entry
      // has visible = 5, so column 5 % 4 = 1 and row 5 / 4 = 1 put it at {40, 40}. The pitch is
      // not compared with picture sizes, so the caller has to choose one that is large enough.
      cell = {origin.x + pitch * (visible % perRow), origin.y + pitch * (visible / perRow)};
      ++visible;
    }
    PaletteImage image;
    image.name = std::string(e.imageName);
    image.hint = DefinitionText(e);
    image.tag = e.typeBits;
    image.left = cell.x;
    image.top = cell.y;
    image.width = e.size.width;
    image.height = e.size.height;
    // Points at the catalogue's own element, because the loop variable is a reference. Looping by
    // value here would leave a pointer to an object that is gone after each round.
    image.entry = &e;
    images.push_back(std::move(image));
  }
  // A separate pass, so the variants come after all the catalogue images in the list and do not
  // use up grid cells. Entries without the flag yield no names and add nothing.
  for (const PaletteEntry& e : PaletteCatalogue()) {
    for (const std::string& name : ColourImageNames(e)) {
      // Only name, place, size and the two flags are set. Hint, tag and entry keep their
      // PaletteImage defaults, so a variant has to be traced to its base picture by its name.
      PaletteImage image;
      image.name = name;
      // Outside the grid for the usual non-negative origins, in addition to being hidden and
      // disabled below.
      image.left = -200;
      image.top = -200;
      image.width = e.size.width;
      image.height = e.size.height;
      image.visible = false;
      image.enabled = false;
      images.push_back(std::move(image));
    }
  }
  return images;
}

}  // namespace netprot
