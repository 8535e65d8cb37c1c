#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <variant>

#include "app/palette_binding.h"
#include "app/pending_procedures.h"
#include "app/program_diagram.h"
#include "app/program_procedures.h"
#include "editor/painters.h"
#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions.h"
#include "model/types/component_type.h"
#include "model/types/model_type_procedures.h"
#include "model/types/type_catalogue.h"
#include "model/types/type_extenders.h"
#include "params/family_procedures.h"
#include "params/trafo3w_procedures.h"
#include "protection/coordination/coordination_procedures.h"
#include "reports/deck_procedures.h"
#include "settings/pgq_procedures.h"
#include "settings/recloser_procedures.h"
#include "settings/settings_procedures.h"
#include "solver/network_procedures.h"

namespace netprot {
namespace {

TypeProcedureTable Bound(const ProcedureTable& table, std::string_view image) {
  TypeProcedureTable slots;
  EXPECT_TRUE(table.Fill(image, slots)) << image;
  return slots;
}

// Every palette image has its painter, and no slot of any image is filled twice.
TEST(PaletteBinding, EveryPaletteImageIsBoundOnce) {
  const ProcedureTable table = ProgramProcedureTable();
  EXPECT_EQ(PaletteCatalogue().size(), 137u);
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    SCOPED_TRACE(entry.imageName);
    EXPECT_NE(Bound(table, entry.imageName).DrawC, static_cast<DrawCProc>(NoPro));
  }
  EXPECT_TRUE(table.Conflicts().empty()) << table.Conflicts().front();
  TypeProcedureTable none;
  EXPECT_FALSE(table.Fill("imped_img", none));
  EXPECT_FALSE(table.Fill("wirev_a_red_clr", none));
}

// The DrawC of every image is the painter of the image.
TEST(PaletteBinding, DrawCIsThePainterOfTheImage) {
  const ProcedureTable table = ProgramProcedureTable();
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    SCOPED_TRACE(entry.imageName);
    EXPECT_EQ(Bound(table, entry.imageName).DrawC, DrawCForImage(entry.imageName));
  }
}

// The model's own procedures land in the slots where the model places them; a slot the
// model leaves holds NoPro unless a later subsystem's procedure is bound to it by name.
TEST(PaletteBinding, ModelProceduresAgreeWithTheModel) {
  const ProcedureTable table = ProgramProcedureTable();
  ProcedureTable settingsTable;
  settingsTable.Register(SettingRelayProcedures());
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    SCOPED_TRACE(entry.imageName);
    const TypeProcedureTable bound = Bound(table, entry.imageName);
    TypeProcedureTable model;
    InstallModelProcedures(entry.imageName, model);
    // The settings windows' procedures of the relays set in grids.
    TypeProcedureTable settings;
    settingsTable.Fill(entry.imageName, settings);
    const auto modelSlot = [&](ProcedureSlot slot, CompProc held, CompProc own, CompProc window) {
      SCOPED_TRACE(ProcedureSlotName(slot));
      if (own != static_cast<CompProc>(NoPro)) {
        EXPECT_EQ(held, own);
      } else if (window != static_cast<CompProc>(NoPro)) {
        EXPECT_EQ(held, window);
      } else if (table.PendingName(entry.imageName, slot).empty()) {
        EXPECT_EQ(held, static_cast<CompProc>(NoPro));
      }
    };
    modelSlot(ProcedureSlot::RePro, bound.RePro, model.RePro, settings.RePro);
    modelSlot(ProcedureSlot::StrtPro, bound.StrtPro, model.StrtPro, settings.StrtPro);
    modelSlot(ProcedureSlot::MouseDw, bound.MouseDw, model.MouseDw, settings.MouseDw);
    modelSlot(ProcedureSlot::DelPro, bound.DelPro, model.DelPro, settings.DelPro);
    modelSlot(ProcedureSlot::CrePro, bound.CrePro, model.CrePro, settings.CrePro);
    EXPECT_EQ(bound.ModPro, model.ModPro);
    TypeProcedureTable network;
    NetworkProcedureTable().Fill(entry.imageName, network);
    EXPECT_EQ(bound.MatPro, network.MatPro);
    EXPECT_EQ(bound.ResPro, network.ResPro);
    EXPECT_EQ(bound.PhaPro, network.PhaPro);
  }
}

// A slot holds a procedure of the program, waits for one by name, or stays NoPro.
using SlotValue = std::variant<DrawCProc, CompProc, ResProc, std::string_view>;

TEST(PaletteBinding, SlotsOfTheSpecialCases) {
  const ProcedureTable table = ProgramProcedureTable();
  const auto painter = [](std::string_view name) { return FindPainter(name)->drawC; };
  const ResProc trafoYDRes = Bound(table, "TrafoYD_d_img").ResPro;
  const ResProc busRes = Bound(table, "bush_a_img").ResPro;
  struct Case {
    std::string_view image;
    ProcedureSlot slot;
    SlotValue value;  // a pending name, or "" for NoPro without one
  };
  const Case cases[] = {
      {"imped_r_img", ProcedureSlot::DrawC, painter("PaintImpedH")},
      {"imped_r_img", ProcedureSlot::RePro, ImpedReProR},
      {"imped_u_img", ProcedureSlot::DrawC, painter("PaintImpedV")},
      {"imped_u_img", ProcedureSlot::RePro, ImpedReProU},
      {"imped_d_img", ProcedureSlot::EMTPro, "EmtpWriteImpedance"},
      {"mutual_a_img", ProcedureSlot::DrawC, painter("PaintMutual")},
      {"mutual_a_img", ProcedureSlot::StrtPro, ""},
      {"mutual_a_img", ProcedureSlot::AtpPro, ""},
      {"mutual8_r_img", ProcedureSlot::CrePro, "MutualCreProH"},
      {"mutual8_u_img", ProcedureSlot::AtpPro, "AtpWriteMutual"},
      // Every breaker leaves the relays' conditions when deleted, whatever its orientation.
      {"Switch_d_img", ProcedureSlot::DelPro, ClearBreakerFromConditions},
      {"Switch_l_img", ProcedureSlot::DelPro, ClearBreakerFromConditions},
      {"Trafo3c_l_img", ProcedureSlot::DelPro, "Trafo3wRePro"},
      {"TrafoDY_u_img", ProcedureSlot::StrtPro, TrafoYDStrtPro},
      {"YDideal_a_img", ProcedureSlot::ResPro, trafoYDRes},
      {"VoltMeter_a_img", ProcedureSlot::ResPro, busRes},
      {"bush_a_img", ProcedureSlot::RePro, BusRePro},
      {"busv_a_img", ProcedureSlot::RePro, ""},
      {"Short_l_img", ProcedureSlot::StrtPro, ShortRePro},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.image) + " " + std::string(ProcedureSlotName(c.slot)));
    const TypeProcedureTable slots = Bound(table, c.image);
    if (const auto* name = std::get_if<std::string_view>(&c.value)) {
      EXPECT_EQ(table.PendingName(c.image, c.slot), *name);
      continue;
    }
    EXPECT_EQ(table.PendingName(c.image, c.slot), "");
    if (const auto* drawC = std::get_if<DrawCProc>(&c.value)) {
      EXPECT_EQ(slots.DrawC, *drawC);
    }
    if (const auto* res = std::get_if<ResProc>(&c.value)) {
      EXPECT_EQ(slots.ResPro, *res);
    }
    if (const auto* comp = std::get_if<CompProc>(&c.value)) {
      const CompProc held = c.slot == ProcedureSlot::RePro    ? slots.RePro
                            : c.slot == ProcedureSlot::DelPro ? slots.DelPro
                                                              : slots.StrtPro;
      EXPECT_EQ(held, *comp);
    }
  }
  // A slot that waits or holds nothing is NoPro.
  EXPECT_EQ(Bound(table, "mutual_a_img").StrtPro, static_cast<CompProc>(NoPro));
  // The relays set in grids reach their settings window in all four slots, every orientation.
  struct Grid {
    std::string_view stem;
    CompProc re, strt, mouse, del;
  };
  const Grid grids[] = {
      {"PGQrelay", PQRelayRePro, PQRelayStrtPro, PQRelayMouseDw, PQRelayDelPro},
      {"EMrelay", PQRelayRePro, PQRelayStrtPro, PQRelayMouseDw, PQRelayDelPro},
      {"RCrelay", RecloserRePro, RecloserStrtPro, RecloserMouseDw, RecloserDelPro},
      {"UDrelay", RecloserRePro, RecloserStrtPro, RecloserMouseDw, RecloserDelPro},
  };
  for (const Grid& g : grids) {
    for (char o : std::string_view("drul")) {
      const std::string image = std::string(g.stem) + "_" + o + "_img";
      SCOPED_TRACE(image);
      const TypeProcedureTable slots = Bound(table, image);
      EXPECT_EQ(slots.RePro, g.re);
      EXPECT_EQ(slots.StrtPro, g.strt);
      EXPECT_EQ(slots.MouseDw, g.mouse);
      EXPECT_EQ(slots.DelPro, g.del);
    }
  }
  // Lines and current transformers follow the wire type of their axis.
  for (std::string_view stem : {"sumtrafo", "CTspec", "CurrTrafo", "Trline"}) {
    for (char o : std::string_view("drul")) {
      const std::string image = std::string(stem) + "_" + o + "_img";
      SCOPED_TRACE(image);
      const bool vertical = o == 'd' || o == 'u';
      const TypeProcedureTable slots = Bound(table, image);
      EXPECT_EQ(slots.CrePro, vertical ? SetWireV : SetWireH);
      EXPECT_EQ(slots.ModPro, vertical ? SetCTWireRefV : SetCTWireRefH);
    }
  }
}

void FakeShortMouseDw(TComp&) {}
void FakeDeck(DeckContext&) {}

// A procedure of a later subsystem stays NoPro until that subsystem provides it under its
// name; then the table installs it in the slots bound to that name.
TEST(PaletteBinding, LaterProceduresJoinByTheirNames) {
  // The painters alone, every later procedure still waiting.
  ProcedureTable table;
  table.Register(PainterProcedures());
  table.Expect(PendingProcedures());
  const std::vector<std::string> pending = table.Unresolved();
  EXPECT_NE(std::find(pending.begin(), pending.end(), "FindLineOfShort"), pending.end());
  EXPECT_EQ(Bound(table, "Short_d_img").MouseDw, static_cast<CompProc>(NoPro));
  EXPECT_FALSE(table.Provide("FindLineOfShort", FakeDeck));  // not the slot's signature
  EXPECT_FALSE(table.Provide("NoSuchProcedure", FakeShortMouseDw));
  EXPECT_TRUE(table.Provide("FindLineOfShort", FakeShortMouseDw));
  EXPECT_EQ(Bound(table, "Short_d_img").MouseDw, FakeShortMouseDw);
  EXPECT_EQ(Bound(table, "imped_r_img").MouseDw, static_cast<CompProc>(NoPro));
  const std::vector<std::string> after = table.Unresolved();
  EXPECT_EQ(after.size(), pending.size() - 1);

  // One name bound to several slots lands in all of them.
  EXPECT_TRUE(table.Provide("AtpWriteMutual", FakeDeck));
  for (std::string_view image : {"mutual8_d_img", "mutual8_r_img", "mutual8_u_img", "mutual8_l_img"})
    EXPECT_EQ(Bound(table, image).AtpPro, FakeDeck) << image;
  EXPECT_EQ(Bound(table, "mutual_a_img").AtpPro, static_cast<DeckProc>(NoPro));
}

bool Holds(const ComponentProcedures& p, ProcedureSlot slot) {
  switch (slot) {
    case ProcedureSlot::DrawC:
      return p.DrawC != static_cast<DrawCProc>(NoPro);
    case ProcedureSlot::RePro:
      return p.RePro != static_cast<CompProc>(NoPro);
    case ProcedureSlot::StrtPro:
      return p.StrtPro != static_cast<CompProc>(NoPro);
    case ProcedureSlot::MouseDw:
      return p.MouseDw != static_cast<CompProc>(NoPro);
    case ProcedureSlot::DelPro:
      return p.DelPro != static_cast<CompProc>(NoPro);
    case ProcedureSlot::MatPro:
      return p.MatPro != static_cast<MatProc>(NoPro);
    case ProcedureSlot::ResPro:
      return p.ResPro != static_cast<ResProc>(NoPro);
    case ProcedureSlot::PhaPro:
      return p.PhaPro != static_cast<CompProc>(NoPro);
    case ProcedureSlot::EMTPro:
      return p.EMTPro != static_cast<DeckProc>(NoPro);
    case ProcedureSlot::AtpPro:
      return p.AtpPro != static_cast<DeckProc>(NoPro);
    case ProcedureSlot::CrePro:
      return p.CrePro != static_cast<CompProc>(NoPro);
    case ProcedureSlot::ModPro:
      break;
  }
  return true;  // ran once on the type, not kept
}

// Once the program has started, every procedure name a palette slot is bound to has been
// provided, and each such slot of the palette's types holds it.
TEST(PaletteBinding, TheProgramsStartUpLeavesNoProcedureUnresolved) {
  const std::vector<std::string> unresolved = ProgramProcedureTable().Unresolved();
  std::string names;
  for (const std::string& name : unresolved) names += name + " ";
  EXPECT_TRUE(unresolved.empty()) << names;

  TCompSet diagram;
  InitializeProgramDiagram(diagram, {});
  int bound = 0;
  for (Telcomp* type = diagram.GetPalette().FirstType(); type != nullptr; type = type->Next()) {
    const std::string image = type->Name().substr(0, type->Name().size() - 2);  // without "_m"
    for (const PendingProcedure& p : PendingProcedures()) {
      if (!p.images.Covers(image, type->GetComNam())) continue;
      ++bound;
      EXPECT_TRUE(Holds(type->Procedures(), p.slot)) << image << " " << ProcedureSlotName(p.slot) << " " << p.name;
    }
  }
  EXPECT_GT(bound, 100);
  const ProcedureTable table = ProgramProcedureTable();
  EXPECT_EQ(Bound(table, "Trafo3c_l_img").CrePro, Trafo3wCrePro);
  EXPECT_EQ(Bound(table, "Trafo3w_d_img").DelPro, Trafo3wRePro);
  EXPECT_EQ(Bound(table, "TrafoDD_u_img").DelPro, TrafoRemovedHook);
  // One procedure serves the phasor window and the impedance sum.
  EXPECT_EQ(Bound(table, "TrafoYD_d_img").MouseDw, AddTransformerPhasors);
  EXPECT_EQ(Bound(table, "Cap_d_img").AtpPro, AtpWriteCapacitor);  // the decks are there
  EXPECT_NE(Bound(table, "imped_d_img").MatPro, static_cast<MatProc>(NoPro));
  // The fault marker's click and delete procedures are the coordination's.
  for (char o : std::string_view("drul")) {
    const Telcomp* marker = diagram.GetPalette().FindType(std::string("Short_") + o + "_img_m");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Procedures().MouseDw, FindLineOfShort);
    EXPECT_EQ(marker->Procedures().DelPro, ClearFaultMarker);
  }
}

// The palette built through the diagram's start-up: every entry a type with its bound
// procedures, and the colour variants attached to their eleven entries.
TEST(PaletteBinding, DiagramStartUpBuildsTheBoundPalette) {
  TCompSet diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.clickHandler = PaletteBindingHandler(ProgramProcedureTable());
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
