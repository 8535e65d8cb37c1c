/*
 * Tests that a palette definition text, with fields separated by ';', parses into a PaletteHint,
 * and that Telcomp builds a component type from a palette image carrying such a text. The parsing
 * tests put semicolons in front of a sample so that it lands in the field under test. The type
 * tests share CapacitorImage and call CreModCom before they use a type, since its pins, names and
 * help note come from that call. The counter modProRuns is shared state, raised by the ModPro
 * procedure and reset by the test that reads it.
 */
#include "model/types/component_type.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "model/types/palette_hint.h"
#include "model/types/type_bits.h"

namespace netprot {
namespace {

// --- The definition text -------------------------------------------------------------

TEST(PaletteHintTest, ParsesTheImpedanceDefinition) {
  // The fields are, in order: name, parameters, pins, result names, multiplicity, label offset,
  // prefix, result box, snap offset. The empty one after "Z" leaves the result box at its default
  // and still holds its place, so -8,0 is read as the snap offset.
  const PaletteHint h = ParsePaletteHint("Impedance;R=1,X=1;16,0,16,32;V1r,V1i,V2r,V2i,Ir,Ii;3;24,0;Z;;-8,0;");
  EXPECT_EQ(h.typeName, "Impedance");
  EXPECT_EQ(h.hint, "Impedance");
  EXPECT_EQ(h.paramCount, 2);
  // A blank follows each name, the last one too, so more names can be appended by plain
  // concatenation, as RaiseParameters does.
  EXPECT_EQ(h.paramNames, "R X ");
  EXPECT_EQ(h.paramDefaults, "1 1 ");
  EXPECT_EQ(h.pins, (std::vector<int>{16, 0, 16, 32}));
  EXPECT_EQ(h.resultNames, "V1r,V1i,V2r,V2i,Ir,Ii");
  EXPECT_EQ(h.resultCount, 6);
  EXPECT_EQ(h.multiplicity, 3);
  EXPECT_EQ(h.labelOffset, (Point{24, 0}));
  EXPECT_EQ(h.prefix, "Z");
  EXPECT_EQ(h.resultBox, ResultBox{});
  EXPECT_EQ(h.snapOffset, (Point{-8, 0}));
}

TEST(PaletteHintTest, ParsesTheCurrentTransformerDefinition) {
  const PaletteHint h =
      ParsePaletteHint("Current Transformer;33;16,0,16,32,32,16;I1r,I1i,P,Q;3;-16,26;CT;-30,2,40,26;-12,0;");
  // A parameter field of digits only is a count, so 33 parameters exist while names and defaults
  // stay empty.
  EXPECT_EQ(h.paramCount, 33);
  EXPECT_EQ(h.paramNames, "");
  EXPECT_EQ(h.paramDefaults, "");
  EXPECT_EQ(h.pins, (std::vector<int>{16, 0, 16, 32, 32, 16}));
  EXPECT_EQ(h.resultCount, 4);
  EXPECT_EQ(h.prefix, "CT");
  EXPECT_EQ(h.resultBox, (ResultBox{-30, 2, 40, 26}));
  EXPECT_EQ(h.snapOffset, (Point{-12, 0}));
}

TEST(PaletteHintTest, LoadHintNamesThePqSourceButTheTypeNameStays) {
  // The result field is empty here, but the later fields keep their positions. Only the hint is
  // replaced; code that looks at typeName still finds "Load".
  const PaletteHint load = ParsePaletteHint("Load;VA=1;16,0;;3;0,24;Ld;;0,0;");
  EXPECT_EQ(load.typeName, "Load");
  EXPECT_EQ(load.hint, "Load or PQ-source (or bus)");
  // Only the exact name.
  EXPECT_EQ(ParsePaletteHint("Load (current drain);;;;;;va").hint, "Load (current drain)");
  EXPECT_EQ(ParsePaletteHint("Loads;").hint, "Loads");
}

struct ParamCase {
  const char* field;
  int count;
  const char* names;
  const char* defaults;
};

TEST(PaletteHintTest, ParameterField) {
  // clang-format off
  const ParamCase cases[] = {
      {"",                   0,       "",                 ""},
      {"24",                 24,      "",                 ""},      // digits only: a count
      {"0",                  0,       "",                 ""},
      {" 007 ",              7,       "",                 ""},
      {"99999999999999999",  INT_MAX, "",                 ""},      // saturates
      {"24x",                1,       "24x ",             " "},     // a name, no default
      {"12,34",              2,       "12 34 ",           "  "},    // two words: not a count
      {"X2=0.1,,Xq'=0.2",    2,       "X2 Xq' ",          "0.1 0.2 "},  // empty item adds nothing
      {"R,X=1",              2,       "R X ",             " 1 "},   // fewer defaults than names
      {"X\"=0.1,+30?=0",     2,       "X\" +30? ",        "0.1 0 "},
      {"Xg1=1.e6,t:a=-2",    2,       "Xg1 t:a ",         "1.e6 -2 "},
      {"a=1=2",              1,       "a ",               "1 "},    // the third word is ignored
      {"a;b",                1,       "a ",               " "},     // ';' ends the field
      {"R = 1 ,X = 2",       6,       "R  1 X  2 ",       "      "},  // blanks split items; "=" is an item without a name
  };
  // clang-format on
  for (const ParamCase& c : cases) {
    SCOPED_TRACE(c.field);
    // "T;" fills the name field, so the sample stands in the parameter field. In the sample "a;b"
    // the b therefore falls into the pin field and adds no parameter.
    const PaletteHint h = ParsePaletteHint(std::string("T;") + c.field + ";");
    EXPECT_EQ(h.paramCount, c.count);
    EXPECT_EQ(h.paramNames, c.names);
    EXPECT_EQ(h.paramDefaults, c.defaults);
  }
}

struct PinCase {
  const char* field;
  std::vector<int> pins;
};

// The pin list is taken whole or not at all: one bad word or an odd count empties it, since the
// numbers are x,y pairs. Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and
// 3e9 is limited to INT_MAX.
TEST(PaletteHintTest, PinField) {
  const PinCase cases[] = {
      {"16,0,16,32", {16, 0, 16, 32}},
      {"16,0,8", {}},  // odd count
      {"16", {}},      // fewer than two
      {"", {}},
      {"16,0,x,8", {}},  // a word that is not a number
      {"16,0,8-,8", {}},
      {"1.5,2", {}},  // '.' separates: three words
      {"-8 , -4", {-8, -4}},
      {"25e-1,35e-1,-25e-1,5e-1", {2, 4, -2, 0}},  // halves to even
      {"1e40,0", {}},                              // beyond single precision: not a number
      {"3e9,-3e9", {INT_MAX, INT_MIN}},
      {"1,2,3,4,5,6,7,8,9,10", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},  // more than one window of four
  };
  for (const PinCase& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(ParsePaletteHint(std::string("T;;") + c.field + ";").pins, c.pins);
  }
}

TEST(PaletteHintTest, ResultNamesAreWordsOfLettersDigitsParenthesesAndApostrophes) {
  // The text is kept with its blanks while only the words are counted: I(a) and V' make 2. Q-R
  // stands after the next ';', in the multiplicity field, and does not count.
  const PaletteHint h = ParsePaletteHint("T;;;I(a) , V' ;Q-R;");
  EXPECT_EQ(h.resultNames, "I(a) , V' ");
  EXPECT_EQ(h.resultCount, 2);
  // The empty item between the two commas is not counted.
  EXPECT_EQ(ParsePaletteHint("T;;;V1r,,V1i").resultCount, 2);
}

// Results below 1 become 1, so the multiplicity can be used as a count. A comma acts as a decimal
// point here, unlike in the pin list: "3,5" is 3.5 and rounds to 4, while "2.5" rounds to 2.
TEST(PaletteHintTest, MultiplicityIsTheFirstNumberRoundedOrOne) {
  const std::pair<const char*, int> cases[] = {{"3", 3},   {"", 1},    {"0", 1},   {"-3", 1},        {"x", 1},
                                               {"6 9", 6}, {"2.5", 2}, {"3,5", 4}, {"1e30", INT_MAX}};
  for (const auto& [field, expected] : cases) {
    SCOPED_TRACE(field);
    EXPECT_EQ(ParsePaletteHint(std::string("T;;;;") + field + ";").multiplicity, expected);
  }
}

TEST(PaletteHintTest, OffsetsAndResultBox) {
  const PaletteHint h = ParsePaletteHint("T;;;;;-10;;.-4,0,56,32;7;");
  EXPECT_EQ(h.labelOffset, (Point{-10, 0}));           // missing y is 0
  EXPECT_EQ(h.resultBox, (ResultBox{-4, 0, 56, 32}));  // '.' turns into a blank
  EXPECT_EQ(h.snapOffset, (Point{7, 0}));
  // A field that ends after the prefix has neither box nor snap offset.
  const PaletteHint shortText = ParsePaletteHint("Load (current drain);Ix=1;16,0,8,8;Vr,Vi;3;0,32;va");
  // No ';' closes this text; the last field is read all the same.
  EXPECT_EQ(shortText.prefix, "va");
  EXPECT_EQ(shortText.resultBox, ResultBox{});
  EXPECT_EQ(shortText.snapOffset, Point{});
  // A faulty number gives 0 in its place.
  EXPECT_EQ(ParsePaletteHint("T;;;;;x,5;;1,y,3,4;").labelOffset, (Point{0, 5}));
  // Unlike the pin list, which a bad word empties, these fields keep the other numbers in their
  // places: 1,y,3,4 gives 1,0,3,4.
  EXPECT_EQ(ParsePaletteHint("T;;;;;x,5;;1,y,3,4;").resultBox, (ResultBox{1, 0, 3, 4}));
}

TEST(PaletteHintTest, MalformedTextsGiveTheNeutralValues) {
  const std::string manySemicolons(10000, ';');
  // 4001 numbers make a long list with an odd count, so it must come out empty.
  const std::string manyPins = [] {
    std::string s = "T;;";
    for (int i = 0; i < 4001; ++i) s += "1,";
    return s;
  }();
  const std::string texts[] = {
      "",
      ";",
      manySemicolons,
      std::string("\0\xFF\x80;\x01=\x02;\xA4,\xA4", 12),
      "T;=,=,==;;;;;",
      "T;;--,--;;--;--;;--;--",
      "T;;1e38,1e38;;1e38;1e38,1e38;;1e38,1e38,1e38,1e38;-1e38,1e38",
      "T;;NaN,inf;;inf;nan;;inf;inf",
      manyPins,
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    const PaletteHint h = ParsePaletteHint(text);
    // Whatever the text, these bounds must hold: no negative parameter count, a multiplicity of at
    // least 1, and pins in complete x,y pairs.
    EXPECT_GE(h.paramCount, 0);
    EXPECT_GE(h.multiplicity, 1);
    EXPECT_EQ(h.pins.size() % 2, 0u);
  }
  const PaletteHint neutral;  // no name, no parameters, pins or results, multiplicity 1, offsets 0
  EXPECT_EQ(ParsePaletteHint(""), neutral);
  EXPECT_EQ(ParsePaletteHint(manySemicolons), neutral);
  EXPECT_TRUE(ParsePaletteHint(manyPins).pins.empty());  // odd count
}

// --- The type ------------------------------------------------------------------------

int modProRuns = 0;
// A ModPro procedure that adds two parameters. Names, defaults and count are changed together so
// that they stay in step, and the appended texts end in a blank like those the parser makes.
void RaiseParameters(Telcomp& type) {
  ++modProRuns;
  type.PutParnam(type.ParNam() + "A1 A2 ");
  type.PutParVal(type.ParVal() + "0 0 ");
  type.PutNpar(type.GetNpar() + 2);
}
// Does nothing; its address alone shows that a slot reached the type.
void SomeComponentProcedure(TComp&) {}

// A definition with two parameters, two pins and four results. Position and size are four
// different numbers, so that a mix-up between them would show.
PaletteImage CapacitorImage() {
  PaletteImage image;
  image.name = "Cap_d_img";
  image.hint = "Capacitor;C=0.001,Np=1;16,0,16,32;V1r,V1i,P,Q;3;24,0;C;24,20,20,18;-8,0;";
  image.tag = 0x700;
  image.left = 40;
  image.top = 80;
  image.width = 16;
  image.height = 32;
  image.picture = Raster(2, 2, 0xFF123456u);
  return image;
}

TEST(TelcompTest, CreModComTakesImageDefinitionAndSlots) {
  // The type hands back the addresses of this image and of the note, so both are declared before
  // it and outlive it.
  PaletteImage image = CapacitorImage();
  TypeProcedureTable slots;
  slots.StrtPro = SomeComponentProcedure;
  slots.ModPro = RaiseParameters;
  HelpNote note{{"(X) Capacitor", "text"}};
  // The counter is global to the file, so it starts from 0 here whatever ran before.
  modProRuns = 0;

  Telcomp type;
  type.CreModCom(image, nullptr, nullptr, slots, &note);

  // The type's name is the image's name with "_m" appended.
  EXPECT_EQ(type.Name(), "Cap_d_img_m");
  EXPECT_EQ(type.Hint(), "Capacitor");
  EXPECT_EQ(type.GetComNam(), "Capacitor");
  EXPECT_EQ(type.Tag(), 0x700);
  EXPECT_EQ((std::array{type.Left(), type.Top(), type.Width(), type.Height()}), (std::array{40, 80, 16, 32}));
  EXPECT_EQ(type.HomeLeft(), 40);
  EXPECT_EQ(type.HomeTop(), 80);
  EXPECT_TRUE(type.Visible());
  EXPECT_EQ(type.Picture(), image.picture);
  EXPECT_EQ(type.GetPaletteImage(), &image);
  EXPECT_EQ(type.GetpHelp(), &note);

  // ModPro ran once and raised the count; the basic count stays that of the text.
  EXPECT_EQ(modProRuns, 1);
  // C and Np from the text make 2, and RaiseParameters adds 2.
  EXPECT_EQ(type.GetNpar(), 4);
  EXPECT_EQ(type.BasicParameterCount(), 2);
  EXPECT_EQ(type.ParNam(), "C Np A1 A2 ");
  EXPECT_EQ(type.ParVal(), "0.001 1 0 0 ");

  // The first eleven slots are the component's procedures.
  EXPECT_EQ(type.Procedures(), static_cast<const ComponentProcedures&>(slots));
  EXPECT_EQ(type.Procedures().StrtPro, &SomeComponentProcedure);

  EXPECT_EQ(type.IdPrefix(), "C");
  EXPECT_EQ(type.LabelOffset(), (Point{24, 0}));
  EXPECT_EQ(type.SnapOffset(), (Point{-8, 0}));
  EXPECT_EQ(type.GetImagxy(), (ResultBox{24, 20, 20, 18}));
  EXPECT_EQ(type.ResultCount(), 4);
  EXPECT_EQ(type.Multiplicity(), 3);
  EXPECT_EQ(type.ColorIndex(), 1);
  EXPECT_TRUE(type.GetShowLab());
  // Creating the type is not a placement; the count rises with IncCount.
  EXPECT_EQ(type.PlacementCount(), 0);
  type.IncCount();
  EXPECT_EQ(type.PlacementCount(), 1);
}

TEST(TelcompTest, FlagsFollowTheTypeBits) {
  struct Case {
    int tag;
    bool hasLabel, editInPanel, parameterTable;
  };
  // Bits 0x4 and 0x10 switch something off, the label and editing in the panel, while 0x100
  // switches the parameter table on. 0x514 is 0x400 + 0x100 + 0x10 + 0x4, so it has all three
  // effects.
  const Case cases[] = {{0x0, true, true, false},
                        {0x4, false, true, false},
                        {0x10, true, false, false},
                        {0x100, true, true, true},
                        {0x514, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    PaletteImage image = CapacitorImage();
    image.tag = c.tag;
    Telcomp type;
    type.CreModCom(image, nullptr, nullptr, {}, nullptr);
    EXPECT_EQ(type.HasLabel(), c.hasLabel);
    EXPECT_EQ(type.EditInPanel(), c.editInPanel);
    EXPECT_EQ(type.InParameterTable(), c.parameterTable);
  }
  // 0x530 is 0x400 + 0x100 + 0x20 + 0x10: it contains 0x100 but not 0x4.
  EXPECT_TRUE(HasTypeBit(0x530, TypeBit::ParameterTable));
  EXPECT_FALSE(HasTypeBit(0x530, TypeBit::NoLabel));
}

TEST(TelcompTest, OneBasedAccessorsOutOfRange) {
  PaletteImage image = CapacitorImage();
  Telcomp type;
  type.CreModCom(image, nullptr, nullptr, {}, nullptr);

  EXPECT_EQ(type.GetCop(1), (PinCoordinate{16, 0, false}));
  EXPECT_EQ(type.GetCop(2), (PinCoordinate{16, 32, false}));
  // With two pins, 3 is the first index past the end. The extreme values matter because i - 1
  // overflows for INT_MIN if it is computed before the range check. The missing flag tells such an
  // answer from a pin at 0,0.
  for (int i : {0, -1, 3, INT_MAX, INT_MIN}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(type.GetCop(i), (PinCoordinate{0, 0, true}));
  }
  EXPECT_EQ(type.GetVarNam(1), "V1r");
  EXPECT_EQ(type.GetVarNam(4), "Q");
  // Four results exist, so 5 is the first index past the end; the answer is an empty name.
  for (int k : {0, -1, 5, INT_MAX}) EXPECT_EQ(type.GetVarNam(k), "");
  for (int k : {0, 1, 6, -1}) EXPECT_EQ(type.pColorImage(k), nullptr);
}

TEST(TelcompTest, HelpNoteCloseCornerAndDrag) {
  PaletteImage image = CapacitorImage();
  HelpNote note{{"(X) Capacitor"}, 100, 200, true};
  Telcomp type;
  type.CreModCom(image, nullptr, nullptr, {}, &note);

  type.HelpMouseDown(MouseButton::Right, 40, 40);  // not the left button: no drag
  type.HelpMouseMove(50, 50);
  EXPECT_EQ((Point{note.left, note.top}), (Point{100, 200}));

  type.HelpMouseDown(MouseButton::Left, 40, 40);
  // The note moves by the pointer's way since the button went down: 50 - 40 = 10 to the right and
  // 35 - 40 = -5 down, so 100,200 becomes 110,195.
  type.HelpMouseMove(50, 35);
  EXPECT_EQ((Point{note.left, note.top}), (Point{110, 195}));
  type.HelpMouseUp();
  // The button is up, so this move must leave the note where the drag ended.
  type.HelpMouseMove(90, 90);
  EXPECT_EQ((Point{note.left, note.top}), (Point{110, 195}));
  EXPECT_TRUE(note.visible);

  // A press at 15,15 hides the note, whereas the one at 40,40 began a drag.
  type.HelpMouseDown(MouseButton::Left, 15, 15);  // the close corner
  EXPECT_FALSE(note.visible);

  Telcomp withoutNote;
  withoutNote.CreModCom(image, nullptr, nullptr, {}, nullptr);
  withoutNote.HelpMouseDown(MouseButton::Left, 1, 1);  // no note: nothing happens
  withoutNote.HelpMouseMove(5, 5);
}

TEST(TelcompTest, CloModComDropsPins) {
  PaletteImage image = CapacitorImage();
  Telcomp type;
  type.CreModCom(image, nullptr, nullptr, {}, nullptr);
  type.CloModCom();
  // With the pin count at 0, even index 1 is out of range, so GetCop reports it as missing.
  EXPECT_EQ(type.PinCount(), 0);
  EXPECT_TRUE(type.GetCop(1).missing);
  EXPECT_EQ(type.GetpWire(), nullptr);
}

}  // namespace
}  // namespace netprot
