/*
 * Checks what is added to the catalogue's types once they are set up for a diagram: further
 * parameters, references to wire types, and the procedures in their slots. The parameter tests
 * compare counts, names and defaults with the catalogue's basic count, because the added
 * parameters follow the basic ones and code reaches them by number. Components placed from the
 * palette have to show the same counts. Two more tests cover the slots filled for single images
 * and the link between two partner components.
 */
#include "model/types/type_extenders.h"

#include <gtest/gtest.h>

#include <string>

#include "model/text/text_helpers.h"
#include "model/types/model_type_procedures.h"
#include "model/types/type_catalogue.h"
#include "model_procedures_fixture.h"

namespace netprot {
namespace {

using testing::ModelDiagramTest;

// Parameter i's name and default, as the type's name and default texts give them.
std::string NameOf(const Telcomp& type, int i) { return GetWord(type.ParNam(), "", true, i).word; }
// Parameters count from 1. A number past the last word gives an empty text, so a missing parameter
// shows up as a mismatch.
std::string DefaultOf(const Telcomp& type, int i) { return GetWord(type.ParVal(), "", true, i).word; }

TEST_F(ModelDiagramTest, TwoWindingTransformersGetDamageCurvesAfterTheirOwnParameters) {
  for (const char* image :
       {"trafoyy_d_img", "trafoyy_l_img", "TrafoYD_r_img", "TrafoDY_u_img", "TrafoDD_d_img", "TrafoDD_l_img"}) {
    SCOPED_TRACE(image);
    const Telcomp& type = Type(image);
    EXPECT_EQ(type.GetNpar(), 58);
    // The basic count stays at the catalogue's figure, so the difference to 58 is what was added.
    EXPECT_EQ(type.BasicParameterCount(), FindPaletteEntry(image)->ParameterCount());
    EXPECT_EQ(CountWords(type.ParNam()), 58);
    EXPECT_EQ(CountWords(type.ParVal()), 58);
    // The four current limits are numbers 20 to 23, named A1 to A4: 20 - 19 gives 1.
    for (int k : {20, 21, 22, 23}) EXPECT_EQ(NameOf(type, k), "A" + std::to_string(k - 19));
    // Each of the three damage curves takes 11 parameters and starts with its in_use flag: 24, 35
    // and 46. The third ends at 56, so flag + 10 is the last of a curve and 57 and 58 lie behind
    // all three.
    for (int flag : {24, 35, 46}) {
      EXPECT_EQ(NameOf(type, flag), "in_use");
      EXPECT_EQ(DefaultOf(type, flag), "0");
      EXPECT_EQ(NameOf(type, flag + 5), "name");
      EXPECT_EQ(DefaultOf(type, flag + 5), "1.015625");
      EXPECT_EQ(DefaultOf(type, flag + 10), "-1");
    }
    EXPECT_EQ(NameOf(type, 57), "VAnf");
    EXPECT_EQ(DefaultOf(type, 57), "1");
    EXPECT_EQ(NameOf(type, 58), "bPflag");
    EXPECT_EQ(DefaultOf(type, 58), "0");
  }
  // The winding-shift parameters come before the current limits.
  EXPECT_EQ(NameOf(Type("TrafoYD_d_img"), 18), "d1");
  // The last basic parameter varies with the winding type, d5 here and parall for the next, yet
  // both are number 19 and A1 follows at 20.
  EXPECT_EQ(NameOf(Type("TrafoDD_d_img"), 19), "d5");
  EXPECT_EQ(NameOf(Type("trafoyy_d_img"), 19), "parall");

  // A transformer placed from the palette has them all.
  TComp& trafo = Place("TrafoDY_d_img");
  EXPECT_EQ(trafo.GetNpar(), 58);
  EXPECT_FLOAT_EQ(trafo.GetPar(27), 1.0f);  // curr.factor of curve 1
  EXPECT_FLOAT_EQ(trafo.GetPar(57), 1.0f);
  // One string holds three parts divided by semicolons, as many as there are curves.
  EXPECT_EQ(trafo.GetStringPar(0), "test1;test2;test3");
}

TEST_F(ModelDiagramTest, GeneratorsAndCapacitorsGetCurrentLimits) {
  struct Case {
    const char* image;
    int count;
    // The limits start right behind this number. A generator has them at 20 to 23 and goes on to
    // 39, while a capacitor has them at 6 to 9, so that A4 is its last parameter.
    int basic;
    const char* lastName;
  };
  const Case cases[] = {
      {"Gener_d_img", 39, 19, "pf"},
      {"Gener_l_img", 39, 19, "pf"},
      {"Cap_d_img", 9, 5, "A4"},
      {"Cap_u_img", 9, 5, "A4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    const Telcomp& type = Type(c.image);
    EXPECT_EQ(type.GetNpar(), c.count);
    EXPECT_EQ(type.BasicParameterCount(), c.basic);
    EXPECT_EQ(CountWords(type.ParNam()), c.count);
    EXPECT_EQ(CountWords(type.ParVal()), c.count);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(NameOf(type, c.basic + k), "A" + std::to_string(k));
      EXPECT_EQ(DefaultOf(type, c.basic + k), "0");
    }
    EXPECT_EQ(NameOf(type, c.count), c.lastName);
  }
  EXPECT_EQ(Place("Cap_r_img").GetNpar(), 9);
}

TEST_F(ModelDiagramTest, TypesRegisterWithTheDiagram) {
  Palette& palette = diagram.GetPalette();
  EXPECT_EQ(palette.HorizontalWireType(), &Type("wireh_a_img"));
  EXPECT_EQ(palette.VerticalWireType(), &Type("wirev_a_img"));
  EXPECT_EQ(palette.DummyType(), &Type("dummy_a_img"));
  // WireTypeRef is the address of the palette's own pointer, not of a wire type, so a type the
  // palette gets later is seen through it. The d image of the transformer refers to the vertical
  // wire, and the l image of the line below to the horizontal one.
  EXPECT_EQ(Type("CurrTrafo_d_img").WireTypeRef(), &diagram.GetPalette().VerticalWireType());
  EXPECT_EQ(Type("Trline_l_img").WireTypeRef(), &diagram.GetPalette().HorizontalWireType());
  // For a text component this holds a prompt for the user instead of a list of parameter names.
  EXPECT_EQ(Type("text_a_img").ParNam(),
            "Write text to next row. Semicolons (;) indicate line feed. Only two semicolons!");

  TComp& ct = Place("sumtrafo_r_img");
  EXPECT_EQ(ct.GetpWire(), &diagram.GetPalette().HorizontalWireType());
}

TEST(InstallModelProceduresTest, FillsTheSlotsOfTheEntry) {
  struct Case {
    const char* image;
    CompProc rePro;
    CompProc strtPro;
    CompProc delPro;
    CompProc crePro;
    // This slot has a signature of its own, and NoPro converts to it as well as to the other four.
    ModProc modPro;
  };
  // clang-format off
  const Case cases[] = {
    {"imped_u_img",   ImpedReProU,  NoPro,             NoPro,        NoPro,    NoPro},
    {"Asmot_l_img",   ASMotReProL,  NoPro,             ASMotDelPro,  NoPro,    NoPro},
    {"bush_a_img",    BusRePro,     CreateResultBoxIf, NoPro,        NoPro,    NoPro},
    {"busv_a_img",    NoPro,        CreateResultBoxIf, NoPro,        NoPro,    NoPro},
    {"TrafoDY_l_img", TrafoDYRePro, TrafoYDStrtPro,    NoPro,        NoPro,    ExtendTransformerModel},
    {"Trline_u_img",  LineRePro,    LineStrtPro,       NoPro,        SetWireV, SetCTWireRefV},
    {"CTspec_r_img",  NoPro,        NoPro,             NoPro,        SetWireH, SetCTWireRefH},
    {"Short_l_img",   ShortRePro,   ShortRePro,        NoPro,        NoPro,    NoPro},
    {"wye_a_img",     NoPro,        NoPro,             UnlinkComp,   NoPro,    NoPro},
    {"wireb_a_img",   NoPro,        NoPro,             NoPro,        NoPro,    NoPro},
    {"Relay_Ltinv_a_img", NoPro,    CreateResultBoxIf, NoPro,        NoPro,    NoPro},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    // A fresh set for each image, so NoPro in a row means that the slot kept its default and
    // nothing is carried over from the row before.
    TypeProcedureTable slots;
    InstallModelProcedures(c.image, slots);
    EXPECT_EQ(slots.RePro, c.rePro);
    EXPECT_EQ(slots.StrtPro, c.strtPro);
    EXPECT_EQ(slots.DelPro, c.delPro);
    EXPECT_EQ(slots.CrePro, c.crePro);
    EXPECT_EQ(slots.ModPro, c.modPro);
  }
  // An image without procedures returns false and leaves the whole set as it was.
  TypeProcedureTable untouched;
  EXPECT_FALSE(InstallModelProcedures("feeder_d_img", untouched));
  EXPECT_EQ(untouched, TypeProcedureTable{});
}

TEST_F(ModelDiagramTest, UnlinkingClearsBothPartners) {
  TComp& generator = Place("Gener_d_img");
  TComp& grounding = Place("GrImped_a_img");
  generator.PutipComp(&grounding);
  grounding.PutipComp(&generator);
  // Just the generator is hidden, yet both pointers have to go: otherwise the grounding, still in
  // the diagram, would point at a component that is no longer in it.
  generator.HideComp();
  EXPECT_EQ(generator.GetipComp(), nullptr);
  EXPECT_EQ(grounding.GetipComp(), nullptr);
}

}  // namespace
}  // namespace netprot
