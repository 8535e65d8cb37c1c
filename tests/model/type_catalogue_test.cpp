/*
 * Checks the catalogue of palette entries, one row for each image, against the text form that
 * describes a row. Each row is written as a definition text, parsed back and compared field by
 * field, so a slip in the table, the writer or the parser shows up. Further tests pin exact texts,
 * the differences between images of one type, and which types have no results or pins. The last
 * one checks the list of palette images built from the rows, in which the colour variants are
 * added.
 */
#include "model/types/type_catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/palette_hint.h"

namespace netprot {
namespace {

// The separator goes in front of a word once the text holds something, so an empty list gives an
// empty text and there is none at the end.
std::string Joined(const std::vector<std::string_view>& words, char separator) {
  std::string text;
  for (std::string_view w : words) {
    if (!text.empty()) text += separator;
    text += w;
  }
  return text;
}

TEST(TypeCatalogueTest, HoldsEveryPaletteEntryOnce) {
  const auto& catalogue = PaletteCatalogue();
  EXPECT_EQ(catalogue.size(), 137u);
  std::set<std::string_view> images;
  std::set<std::string_view> types;
  for (const PaletteEntry& e : catalogue) {
    // The second member of the result is false if the image name was already in the set, which
    // makes a duplicate row fail here.
    EXPECT_TRUE(images.insert(e.imageName).second) << e.imageName;
    types.insert(e.typeName);
    // Addresses are compared: the lookup has to return the catalogue's own row and not a copy, and
    // later tests keep such pointers.
    EXPECT_EQ(FindPaletteEntry(e.imageName), &e);
  }
  EXPECT_EQ(types.size(), 47u);
  EXPECT_EQ(FindPaletteEntry("nothing_d_img"), nullptr);
}

// The table and the parser check each other: every produced text parses back to its row.
TEST(TypeCatalogueTest, EveryDefinitionTextParsesBackToItsRow) {
  for (const PaletteEntry& e : PaletteCatalogue()) {
    SCOPED_TRACE(e.imageName);
    const std::string text = DefinitionText(e);
    const PaletteHint h = ParsePaletteHint(text);

    std::string names;
    std::string defaults;
    for (const NamedParameter& p : e.params) {
      // The parser ends each name and default with a blank, the last one too, so the expected
      // texts are built the same way: R and X give "R X ".
      names += std::string(p.name) + ' ';
      defaults += std::string(p.value) + ' ';
    }
    std::vector<int> pins;
    // The parser returns the pins as one flat row of numbers, x before y, so pin i counted from 0
    // has its x at 2 * i and its y at 2 * i + 1.
    for (Point p : e.pins) pins.insert(pins.end(), {p.x, p.y});

    EXPECT_EQ(h.typeName, e.typeName);
    EXPECT_EQ(h.paramCount, e.ParameterCount());
    EXPECT_EQ(h.paramNames, names);
    EXPECT_EQ(h.paramDefaults, defaults);
    EXPECT_EQ(h.pins, pins);
    EXPECT_EQ(h.resultNames, Joined(e.results, ','));
    EXPECT_EQ(h.resultCount, static_cast<int>(e.results.size()));
    EXPECT_EQ(h.multiplicity, e.multiplicity);
    EXPECT_EQ(h.labelOffset, e.labelOffset);
    EXPECT_EQ(h.prefix, e.prefix);
    // A row without a result box writes an empty field, which parses to a default box. The parsed
    // form therefore cannot tell a missing box from a default one, while the row can.
    EXPECT_EQ(h.resultBox, e.resultBox.value_or(ResultBox{}));
    EXPECT_EQ(h.snapOffset, e.snapOffset);
    // Every default is a number; every name survives the item filter unchanged.
    for (const NamedParameter& p : e.params) {
      EXPECT_EQ(KeepWordChars(p.name, "=.?:-+'\""), p.name);
      EXPECT_EQ(CheckNumberText(p.value).code, 0) << p.name << "=" << p.value;
    }
  }
}

TEST(TypeCatalogueTest, ProducesTheDefinitionTextOfTheGrammar) {
  // The fields are type, parameters, pins, results, multiplicity, label offset, prefix, result box
  // and snap offset. The impedance has no result box, hence the two semicolons after Z. The
  // current transformer below has one, and gives a bare 33 where the impedance lists names with
  // defaults.
  EXPECT_EQ(DefinitionText(*FindPaletteEntry("imped_d_img")),
            "Impedance;R=1,X=1;16,0,16,32;V1r,V1i,V2r,V2i,Ir,Ii;3;24,0;Z;;-8,0;");
  EXPECT_EQ(DefinitionText(*FindPaletteEntry("CurrTrafo_d_img")),
            "Current Transformer;33;16,0,16,32,32,16;I1r,I1i,P,Q;3;-16,26;CT;-30,2,40,26;-12,0;");
  const PaletteHint load = ParsePaletteHint(DefinitionText(*FindPaletteEntry("Load_d_img")));
  // The hint and the type name can differ: the hint here is the longer wording, while the type is
  // just Load.
  EXPECT_EQ(load.hint, "Load or PQ-source (or bus)");
  EXPECT_EQ(load.typeName, "Load");
}

struct Difference {
  const char* image;
  int params;
  // Counted in points, so the parsed row holds twice as many numbers: 40 pins of mutual8 are 80
  // coordinates.
  int pins;
  int multiplicity;
  const char* prefix;
  // Compared with the row itself, because the definition text has no field for these bits.
  int bits;
};

TEST(TypeCatalogueTest, ImagesOfOneTypeDifferWhereTheyShould) {
  // clang-format off
  const Difference cases[] = {
      {"Relay_a_img",     2,   2,  3, "d",  0x0},
      {"Relay2_a_img",    2,   2,  3, "D",  0x0},
      {"wireb_a_img",     0,   2,  3, "w",  0x4},
      {"wireh_a_img",     0,   2,  3, "w",  0x26},
      {"wirev_a_img",     0,   2,  3, "w",  0x25},
      {"wirevb_a_img",    0,   2,  3, "w",  0x4},
      {"bush_a_img",      3,   2,  3, "B",  0x2},
      {"busv_a_img",      3,   2,  3, "B",  0x1},
      {"unsymm_d_img",    10,  2,  3, "U",  0x700},
      {"unsymm_r_img",    10,  2,  3, "U",  0x700},  // as many as the first orientation
      {"unsymm_u_img",    10,  2,  3, "U",  0x700},
      {"unsymm_l_img",    10,  2,  3, "U",  0x700},
      {"CTspec_d_img",    57,  3,  6, "SCT", 0x10},
      {"CTspec_u_img",    57,  3,  6, "SCT", 0x10},
      {"CTspec_r_img",    57,  3,  3, "SCT", 0x10},
      {"CTspec_l_img",    57,  3,  3, "SCT", 0x10},
      {"mutual_a_img",    3,   6,  3, "M",  0x0},
      {"mutual8_d_img",   160, 40, 3, "M",  0x410},
      {"mutual8_r_img",   160, 40, 3, "M",  0x410},
      {"mutual8_u_img",   160, 40, 3, "M",  0x410},
      {"mutual8_l_img",   160, 40, 3, "M",  0x410},
      {"UDrelay_d_img",   1620, 1, 3, "ud", 0x410},
      {"Trline_r_img",    24,  2,  3, "TL", 0x4F0},
      {"dummy_a_img",     0,   0,  1, "",   0x4},
      {"text_a_img",      0,   0,  1, "t",  0x0},
  };
  // clang-format on
  for (const Difference& c : cases) {
    SCOPED_TRACE(c.image);
    const PaletteEntry* e = FindPaletteEntry(c.image);
    ASSERT_NE(e, nullptr);
    const PaletteHint h = ParsePaletteHint(DefinitionText(*e));
    EXPECT_EQ(h.paramCount, c.params);
    EXPECT_EQ(h.pins.size(), 2u * static_cast<unsigned>(c.pins));
    EXPECT_EQ(h.multiplicity, c.multiplicity);
    EXPECT_EQ(h.prefix, c.prefix);
    EXPECT_EQ(e->typeBits, c.bits);
  }
  // The sixth parameter's name depends on the orientation: gx for the d image and fx for the l
  // image of the same type.
  EXPECT_EQ(GetWord(ParsePaletteHint(DefinitionText(*FindPaletteEntry("TrafoDD_d_img"))).paramNames, "", true, 6).word,
            "gx");
  EXPECT_EQ(GetWord(ParsePaletteHint(DefinitionText(*FindPaletteEntry("TrafoDD_l_img"))).paramNames, "", true, 6).word,
            "fx");
  // Splitting at blanks alone keeps the double quote as part of the name.
  EXPECT_EQ(GetWord(ParsePaletteHint(DefinitionText(*FindPaletteEntry("Gener_d_img"))).paramNames, "", true, 6).word,
            "X\"");
  const PaletteHint m8 = ParsePaletteHint(DefinitionText(*FindPaletteEntry("mutual8_d_img")));
  EXPECT_EQ(m8.pins[2 * 30], 192);      // line 7 ...
  EXPECT_EQ(m8.pins[2 * 33 + 1], 100);  // ... is marked 100
}

TEST(TypeCatalogueTest, TypesWithoutResultsOrPins) {
  for (const PaletteEntry& e : PaletteCatalogue()) {
    SCOPED_TRACE(e.imageName);
    const std::string_view t = e.typeName;
    if (t == "Ground" || t == "Breaker" || t == "Terminating Star" || t == "Text" || t == "dummy") {
      EXPECT_TRUE(e.results.empty());
      EXPECT_EQ(e.multiplicity, 1);
    }
    if (t == "breaker-2" || t == "Ground current trafo" || t == "Mutual impedance") {
      EXPECT_TRUE(e.results.empty());
      EXPECT_EQ(e.multiplicity, 3);
    }
    // Comparing the two conditions checks both directions: these two types have no pins, and no
    // other type may lack them.
    EXPECT_EQ(e.pins.empty(), t == "Text" || t == "dummy");
  }
  const PaletteEntry& drain = *FindPaletteEntry("CurrDrain_a_img");
  EXPECT_FALSE(drain.resultBox.has_value());
  EXPECT_EQ(drain.snapOffset, Point{});
}

TEST(TypeCatalogueTest, OrientationsAndColourVariantImages) {
  int visible = 0;
  int colourImages = 0;
  for (const PaletteEntry& e : PaletteCatalogue()) {
    // Of the orientations d, r, u and l just the d image counts, together with the images that
    // have the single form a.
    if (e.imageName.ends_with("_d_img") || e.imageName.ends_with("_a_img")) ++visible;
    colourImages += static_cast<int>(ColourImageNames(e).size());
  }
  EXPECT_EQ(visible, 56);
  EXPECT_EQ(colourImages, 55);
  EXPECT_EQ(ColourImageNames(*FindPaletteEntry("feeder_d_img")),
            (std::vector<std::string>{"feeder_d_blue_clr", "feeder_d_green_clr", "feeder_d_red_clr",
                                      "feeder_d_aqua_clr", "feeder_d_fuchsia_clr"}));
  EXPECT_TRUE(ColourImageNames(*FindPaletteEntry("Cap_d_img")).empty());

  const std::vector<PaletteImage> images = CataloguePaletteImages();
  // The list holds a palette image for each of the 137 rows and for each of the 55 colour images,
  // with the first row in front and a colour image at the end.
  ASSERT_EQ(images.size(), 137u + 55u);
  EXPECT_EQ(images.front().name, "Cap_d_img");
  EXPECT_EQ(images.front().tag, 0x700);
  // The palette image points at the catalogue's row, so its data is not held twice.
  EXPECT_EQ(images.front().entry, FindPaletteEntry("Cap_d_img"));
  const PaletteImage& lastColour = images.back();
  // A colour image has no definition text of its own and starts out hidden.
  EXPECT_TRUE(lastColour.hint.empty());
  EXPECT_FALSE(lastColour.visible);
  EXPECT_TRUE(lastColour.name.ends_with("_clr"));
}

}  // namespace
}  // namespace netprot
