#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/palette_binding.h"
#include "app/procedure_directory.h"
#include "editor/painters.h"
#include "model/component_type.h"
#include "model/diagram.h"
#include "model/model_type_procedures.h"
#include "model/type_catalogue.h"
#include "model/type_extenders.h"
#include "solver/network_solution.h"

namespace netprot {
namespace {

TEST(PaletteBinding, OneRowPerPaletteImageInWindowOrder) {
  const auto rows = PaletteBindings();
  const auto& catalogue = PaletteCatalogue();
  ASSERT_EQ(rows.size(), 137u);
  ASSERT_EQ(catalogue.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(catalogue[i].imageName);
    EXPECT_EQ(rows[i].image, catalogue[i].imageName);
    for (std::string_view name : rows[i].procedures) EXPECT_FALSE(name.empty());
  }
  EXPECT_EQ(FindPaletteBinding("imped_img"), nullptr);
  EXPECT_EQ(FindPaletteBinding("wirev_a_red_clr"), nullptr);
}

// Every painter the binding names exists, and it is the painter of the image.
TEST(PaletteBinding, DrawCIsThePainterOfTheImage) {
  const ProcedureDirectory directory = ProgramProcedureDirectory();
  for (const PaletteBinding& row : PaletteBindings()) {
    SCOPED_TRACE(row.image);
    TypeProcedureTable slots;
    ASSERT_TRUE(BindPaletteImage(row.image, directory, slots));
    ASSERT_NE(FindPainter(row.Procedure(ProcedureSlot::DrawC)), nullptr);
    EXPECT_EQ(slots.DrawC, DrawCForImage(row.image));
  }
}

// The model's own procedures land in the slots where the model places them.
TEST(PaletteBinding, ModelProceduresAgreeWithTheModel) {
  const ProcedureDirectory directory = ProgramProcedureDirectory();
  for (const PaletteBinding& row : PaletteBindings()) {
    SCOPED_TRACE(row.image);
    TypeProcedureTable bound;
    BindPaletteImage(row.image, directory, bound);
    TypeProcedureTable model;
    InstallModelProcedures(row.image, model);
    EXPECT_EQ(bound.RePro, model.RePro);
    EXPECT_EQ(bound.StrtPro, model.StrtPro);
    EXPECT_EQ(bound.MouseDw, model.MouseDw);
    EXPECT_EQ(bound.DelPro, model.DelPro);
    EXPECT_EQ(bound.CrePro, model.CrePro);
    EXPECT_EQ(bound.ModPro, model.ModPro);
  }
}

TEST(PaletteBinding, RowsOfTheSpecialCases) {
  struct Case {
    std::string_view image;
    ProcedureSlot slot;
    std::string_view procedure;
  };
  const Case cases[] = {
      {"imped_r_img", ProcedureSlot::DrawC, "PaintImpedH"},
      {"imped_r_img", ProcedureSlot::RePro, "ImpedReProR"},
      {"imped_u_img", ProcedureSlot::DrawC, "PaintImpedV"},
      {"imped_u_img", ProcedureSlot::RePro, "ImpedReProU"},
      {"imped_d_img", ProcedureSlot::EMTPro, "EmtpWriteImpedance"},
      {"mutual_a_img", ProcedureSlot::DrawC, "PaintNothing"},
      {"mutual_a_img", ProcedureSlot::StrtPro, "NoPro"},
      {"mutual_a_img", ProcedureSlot::AtpPro, "NoPro"},
      {"mutual8_r_img", ProcedureSlot::CrePro, "MutualCreProH"},
      {"mutual8_u_img", ProcedureSlot::AtpPro, "AtpWriteMutual"},
      {"Switch_d_img", ProcedureSlot::DelPro, "ClearBreakerFromConditions"},
      {"Switch_l_img", ProcedureSlot::DelPro, "NoPro"},
      {"Trafo3c_l_img", ProcedureSlot::DelPro, "Trafo3wRePro"},
      {"TrafoDY_u_img", ProcedureSlot::StrtPro, "TrafoYDStrtPro"},
      {"YDideal_a_img", ProcedureSlot::ResPro, "TrafoYDResPro"},
      {"VoltMeter_a_img", ProcedureSlot::ResPro, "BusResPro"},
      {"bush_a_img", ProcedureSlot::RePro, "BusRePro"},
      {"busv_a_img", ProcedureSlot::RePro, "NoPro"},
      {"Short_l_img", ProcedureSlot::StrtPro, "ShortRePro"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " " + std::string(ProcedureSlotName(c.slot)));
    const PaletteBinding* row = FindPaletteBinding(c.image);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Procedure(c.slot), c.procedure);
  }
  // Lines and current transformers follow the wire type of their axis.
  for (std::string_view stem : {"sumtrafo", "CTspec", "CurrTrafo", "Trline"}) {
    for (char o : std::string_view("drul")) {
      const std::string image = std::string(stem) + "_" + o + "_img";
      SCOPED_TRACE(image);
      const bool vertical = o == 'd' || o == 'u';
      const PaletteBinding* row = FindPaletteBinding(image);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->Procedure(ProcedureSlot::CrePro), vertical ? "SetWireV" : "SetWireH");
      EXPECT_EQ(row->Procedure(ProcedureSlot::ModPro), vertical ? "SetCTWireRefV" : "SetCTWireRefH");
    }
  }
}

void FakeLineMouseDw(TComp&) {}

// Procedures not yet in the program stay NoPro until their subsystem names them in the
// directory; then the binding installs them.
TEST(PaletteBinding, LaterProceduresJoinThroughTheDirectory) {
  ProcedureDirectory directory = ProgramProcedureDirectory();
  const std::vector<std::string> pending = UnresolvedProcedures(directory);
  for (const char* name : {"AtpWriteLine", "RelayMouseDw", "Trafo3wCrePro", "LineMouseDw"})
    EXPECT_NE(std::find(pending.begin(), pending.end(), name), pending.end()) << name;
  for (const std::string& name : pending) {
    EXPECT_EQ(FindPainter(name), nullptr) << name;  // every painter is there
    EXPECT_FALSE(name == "NoPro");
    EXPECT_FALSE(name.ends_with("MatPro") || name.ends_with("ResPro")) << name;  // the network equations are
  }

  TypeProcedureTable slots;
  BindPaletteImage("imped_d_img", directory, slots);
  EXPECT_NE(slots.MatPro, static_cast<MatProc>(NoPro));
  directory.Add("LineMouseDw", FakeLineMouseDw);
  BindPaletteImage("Trline_r_img", directory, slots);
  EXPECT_EQ(slots.MouseDw, FakeLineMouseDw);
  EXPECT_EQ(slots.AtpPro, static_cast<DeckProc>(NoPro));  // the slots start empty for each image
  const std::vector<std::string> after = UnresolvedProcedures(directory);
  EXPECT_EQ(after.size(), pending.size() - 1);
}

// The palette built through the diagram's start-up: every entry a type with its row's
// procedures, and the colour variants attached to their eleven entries.
TEST(PaletteBinding, DiagramStartUpBuildsTheBoundPalette) {
  TCompSet diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.clickHandler = PaletteBindingHandler(ProgramProcedureDirectory());
  diagram.Initialize(std::move(scan));
  Palette& palette = diagram.GetPalette();
  ASSERT_EQ(palette.TypeCount(), 137);

  Telcomp* right = palette.FindType("imped_r_img_m");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(right->Procedures().DrawC, FindPainter("PaintImpedH")->drawC);
  EXPECT_EQ(right->Procedures().RePro, ImpedReProR);
  // ModPro ran once on the type: a transformer's parameter list is extended.
  Telcomp* trafo = palette.FindType("TrafoDD_d_img_m");
  ASSERT_NE(trafo, nullptr);
  EXPECT_GT(trafo->GetNpar(), trafo->BasicParameterCount());
  EXPECT_NE(palette.DummyType(), nullptr);

  const std::vector<std::string> colourNames = ColourVariantImageNames();
  ASSERT_EQ(colourNames.size(), 55u);
  std::set<std::string> attached;
  for (std::string_view stem : ColourVariantStems()) {
    SCOPED_TRACE(stem);
    Telcomp* type = palette.FindType(std::string(stem) + "_img_m");
    ASSERT_NE(type, nullptr);
    ASSERT_TRUE(type->HasColorImages());
    EXPECT_EQ(type->pColorImage(1), type->GetPaletteImage());
    for (int k = 2; k <= 6; ++k) {
      const PaletteImage* variant = type->pColorImage(k);
      ASSERT_NE(variant, nullptr);
      EXPECT_TRUE(variant->hint.empty());
      attached.insert(variant->name);
    }
  }
  EXPECT_EQ(attached, std::set<std::string>(colourNames.begin(), colourNames.end()));
  int typesWithVariants = 0;
  for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type))
    typesWithVariants += step.type->HasColorImages() ? 1 : 0;
  EXPECT_EQ(typesWithVariants, 11);
}

}  // namespace
}  // namespace netprot
