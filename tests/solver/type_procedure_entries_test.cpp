/*
 * Checks the table that ties each network type text to its matrix, result and phase procedures. A
 * list of expected entries drives the first two tests, which look types up by text, compare the
 * functions found and run the phase ones on sketch components. The later tests hold the table
 * against the family tables, the lists of bound names and the palette catalogue. An unused slot
 * shows in two ways: a lookup reports NoPro for it, while installing into an existing table leaves
 * what was there.
 */
#include "solver/type_procedure_entries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "model/type_catalogue.h"
#include "solver/network_solution.h"
#include "solver/phase_expansion.h"
#include "solver/solver_procedures_branches.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

void SentinelMat(MatProArgs&) {}
void SentinelRes(ResProArgs&) {}
void SentinelPha(TComp&) {}

// The phase routine of every phase entry, and the kinds of entry each type installs.
struct Expected {
  // Must match the table's typeText exactly, and for types with a phase routine the catalogue's
  // typeName too, since both are searched by equality.
  std::string_view typeText;
  bool mat, res;
  CompProc phase;  // null: no phase entry
};
const Expected kExpected[] = {
    {"Capacitor", true, true, VarNphase},
    {"Transformator", true, true, VarNphasePlus4},
    {"Transformator Y D", true, true, VarNphasePlus2},
    {"Ideal 1:1 YD transformer", true, true, VarNphasePlus2},
    {"Transformator D Y", true, true, VarNphasePlus2},
    {"Transformator D D", true, true, VarNphase},
    {"Autotrafo", true, true, VarNphase},
    {"Three-winding transformer", true, true, VarNphase},
    {"Impedance", true, true, VarNphase},
    {"Grounding Impedance", false, true, CopyNPhase},
    {"Ground current trafo", false, true, CopyNPhase},
    {"Transmission line/km", true, true, VarNphase},
    {"Load", true, true, VarNPhaseMinus},
    {"Unsymmetrical load", true, true, nullptr},
    {"Load (current drain)", true, true, nullptr},
    {"Feeder", true, true, VarNphasePlus4},
    {"Generator", true, true, VarNphasePlus2},
    {"Synch.Motor", true, true, VarNphasePlus2},
    {"Asynchronous Motor or Generator", true, true, VarNphasePlus2},
    {"bus", true, true, Var1PhasePlusOne},
    {"wire", true, true, VarNphase},
    {"Voltmeter", true, true, Var1PhasePlusOne},
    {"Current Transformer", true, true, VarNphase},
    {"Sum Current Transformer", true, true, Clear3Phase},
    {"Summing Current Transformer", true, true, VarNphase},
    {"Short Circuit", true, true, VarNphasePlus2},
    {"relay", true, true, VarNphase},
    {"relay (normal inverse)", true, true, VarNphase},
    {"relay (very inverse)", true, true, VarNphase},
    {"relay (extremely inverse)", true, true, VarNphase},
    {"relay (long time inverse)", true, true, VarNphase},
    {"Mho distance relay", true, true, VarNphase},
    {"Polygonal distance relay", true, true, VarNphase},
    {"PGQ Overcurrent relay", false, true, VarNphase},
    {"Electromechanical relay", false, true, VarNphase},
    {"Recloser relay", false, true, VarNphase},
    {"User defined relay", false, true, VarNphase},
    {"Terminating Star", true, false, nullptr},
    {"Isolating impedance", true, true, VarNphase},
    {"Open line fault", true, true, VarNphase},
    {"Mutual impedance", true, true, nullptr},
    {"Sequence Impedance", true, true, VarNphase},
};

TEST(TypeProcedureEntries, EveryTypeTextResolvesToItsProcedures) {
  // With distinct texts in kExpected, equal sizes plus a hit for each text mean that the table has
  // no row left unchecked; a new type needs a line in both.
  ASSERT_EQ(TypeProcedureEntries().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.typeText));
    const std::optional<NetworkProcedures> p = NetworkProceduresOf(e.typeText);
    ASSERT_TRUE(p.has_value());
    const auto row = std::find_if(TypeProcedureEntries().begin(), TypeProcedureEntries().end(),
                                  [&](const TypeProcedureEntry& r) { return r.typeText == e.typeText; });
    ASSERT_NE(row, TypeProcedureEntries().end());
    // A slot the type installs holds its entry; an unused one is NoPro.
    EXPECT_EQ(p->MatPro, e.mat ? FindMatEntry(row->matEntry) : static_cast<MatProc>(NoPro));
    EXPECT_EQ(p->ResPro, e.res ? FindResEntry(row->resEntry) : static_cast<ResProc>(NoPro));
    // Only presence is checked here, because the installed function need not be the expansion
    // routine itself; the next test compares what the two do.
    if (e.phase == nullptr) {
      EXPECT_EQ(p->PhaPro, static_cast<CompProc>(NoPro));
    } else {
      EXPECT_NE(p->PhaPro, static_cast<CompProc>(NoPro));
    }
    // The comparison above would also pass if the entry name were unbound and the slot null, as
    // FindMatEntry gives null for an unknown name; these two checks rule that out.
    if (e.mat) {
      EXPECT_NE(p->MatPro, nullptr);
      EXPECT_NE(p->MatPro, static_cast<MatProc>(NoPro));
    }
    if (e.res) {
      EXPECT_NE(p->ResPro, nullptr);
      EXPECT_NE(p->ResPro, static_cast<ResProc>(NoPro));
    }
  }
}

// The phase entry of each type does what its phase-expansion routine does.
TEST(TypeProcedureEntries, PhaseEntriesRunTheirRoutines) {
  testing::DiagramSketch sketch;
  for (const Expected& e : kExpected) {
    if (e.phase == nullptr) continue;
    SCOPED_TRACE(std::string(e.typeText));
    // The sketch makes components from an image name, so the type text is first translated through
    // the palette; the first entry with that type name serves.
    const auto entry = std::find_if(PaletteCatalogue().begin(), PaletteCatalogue().end(),
                                    [&](const PaletteEntry& p) { return p.typeName == e.typeText; });
    ASSERT_NE(entry, PaletteCatalogue().end());
    // Two components of one type get the same values, one for each path, so that neither routine
    // sees the other's output.
    TComp& byEntry = *sketch.diagram.NewComp(sketch.Type(entry->imageName), {});
    TComp& byRoutine = *sketch.diagram.NewComp(sketch.Type(entry->imageName), {});
    const int count = byEntry.GetNvar() * byEntry.GetMult();
    if (count == 0) continue;  // no results to expand
    ASSERT_GE(byEntry.GetMult(), 3);
    for (int i = 1; i <= count; ++i) {
      // Gives 1.75, 3.25, 4.75 and so on: distinct values, so a copy from the wrong index shows,
      // and exact in float, so the comparisons below can be for equality.
      byEntry.PutVar(i, "test", 1.5f * static_cast<float>(i) + 0.25f);
      byRoutine.PutVar(i, "test", 1.5f * static_cast<float>(i) + 0.25f);
    }
    NetworkProceduresOf(e.typeText)->PhaPro(byEntry);
    e.phase(byRoutine);
    // Without this, two routines that both did nothing would compare equal and pass; at least one
    // variable must end up different from its filled value.
    bool changed = false;
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(byEntry.GetVar(i), byRoutine.GetVar(i)) << i;
      changed = changed || byRoutine.GetVar(i) != 1.5f * static_cast<float>(i) + 0.25f;
    }
    EXPECT_TRUE(changed);
  }
}

// The families that keep their entries beside their bodies name them as the table does.
TEST(TypeProcedureEntries, FamilyTablesAgreeWithTheEntryNames) {
  const std::span<const TypeSolverProcedures> families[] = {
      BranchProcedures(), LoadAndMeasurementProcedures(), TransformerProcedures(), ThreeWindingTransformerProcedures()};
  // Counts the family rows for the closing sum: with the 42 types of kExpected, 36 must come from
  // these four families.
  int rows = 0;
  for (const auto family : families) {
    for (const TypeSolverProcedures& f : family) {
      SCOPED_TRACE(std::string(f.typeName));
      ++rows;
      const auto row = std::find_if(TypeProcedureEntries().begin(), TypeProcedureEntries().end(),
                                    [&](const TypeProcedureEntry& r) { return r.typeText == f.typeName; });
      ASSERT_NE(row, TypeProcedureEntries().end());
      // A slot without a procedure in the family must have an empty entry name in the table, so a
      // name on one side alone fails.
      EXPECT_EQ(f.mat.proc != nullptr ? f.mat.name : "", row->matEntry);
      EXPECT_EQ(f.res.proc != nullptr ? f.res.name : "", row->resEntry);
      EXPECT_EQ(f.pha.proc != nullptr ? f.pha.name : "", row->phaEntry);
      const std::optional<NetworkProcedures> p = NetworkProceduresOf(f.typeName);
      // Names could agree while the binding led elsewhere, so the resolved function is also
      // compared by address, with a null in the family read as NoPro.
      EXPECT_EQ(p->MatPro, f.mat.proc != nullptr ? f.mat.proc : static_cast<MatProc>(NoPro));
      EXPECT_EQ(p->ResPro, f.res.proc != nullptr ? f.res.proc : static_cast<ResProc>(NoPro));
      EXPECT_EQ(p->PhaPro, f.pha.proc != nullptr ? f.pha.proc : static_cast<CompProc>(NoPro));
    }
  }
  // With the sources, the asynchronous machine, the fault and the grounding impedance: all.
  EXPECT_EQ(rows + 6, static_cast<int>(TypeProcedureEntries().size()));
}

TEST(TypeProcedureEntries, EntryNamesAreSharedWhereTheTypesShareABody) {
  const auto row = [](std::string_view type) {
    return *std::find_if(TypeProcedureEntries().begin(), TypeProcedureEntries().end(),
                         [type](const TypeProcedureEntry& r) { return r.typeText == type; });
  };
  EXPECT_EQ(row("Ideal 1:1 YD transformer").resEntry, "TrafoYDResPro");
  EXPECT_EQ(row("wire").matEntry, "BusMatPro");
  EXPECT_EQ(row("Voltmeter").resEntry, "BusResPro");
  EXPECT_EQ(row("Summing Current Transformer").resEntry, "SpecResPro");
  EXPECT_EQ(NetworkProceduresOf("relay (very inverse)")->MatPro, NetworkProceduresOf("relay")->MatPro);
  EXPECT_EQ(NetworkProceduresOf("Polygonal distance relay")->ResPro, NetworkProceduresOf("Mho distance relay")->ResPro);
}

TEST(TypeProcedureEntries, EveryNamedEntryIsBoundAndEveryBindingIsNamed) {
  // Sets, because several types share an entry while the comparison below needs each name once.
  std::set<std::string_view> mat, res, pha;
  for (const TypeProcedureEntry& r : TypeProcedureEntries()) {
    if (!r.matEntry.empty()) mat.insert(r.matEntry);
    if (!r.resEntry.empty()) res.insert(r.resEntry);
    if (!r.phaEntry.empty()) pha.insert(r.phaEntry);
  }
  const auto names = [](auto entries) {
    std::set<std::string_view> s;
    for (const auto& e : entries) {
      EXPECT_NE(e.proc, nullptr) << e.name;
      s.insert(e.name);
    }
    return s;
  };
  // Equality works both ways: a surplus name on the left is a binding no type uses, one on the
  // right is an entry with no function behind it.
  EXPECT_EQ(names(MatEntries()), mat);
  EXPECT_EQ(names(ResEntries()), res);
  EXPECT_EQ(names(PhaEntries()), pha);
  EXPECT_EQ(FindMatEntry("NoSuchMatPro"), nullptr);
  EXPECT_EQ(FindResEntry(""), nullptr);
}

TEST(TypeProcedureEntries, EveryCatalogueTypeWithNetworkEquationsHasARow) {
  std::set<std::string_view> without;
  for (const PaletteEntry& entry : PaletteCatalogue())
    if (!NetworkProceduresOf(entry.typeName)) without.insert(entry.typeName);
  // The list is exact: a new catalogue type without a row fails until it is named here, and one of
  // these five fails once it gains a row.
  EXPECT_EQ(without, (std::set<std::string_view>{"Ground", "Breaker", "Text", "breaker-2", "dummy"}));
}

TEST(TypeProcedureEntries, InstallingLeavesTheSlotsATypeDoesNotFill) {
  TypeProcedureTable slots;
  slots.MatPro = SentinelMat;
  slots.ResPro = SentinelRes;
  slots.PhaPro = SentinelPha;
  ASSERT_TRUE(InstallNetworkProcedures("Grounding Impedance", slots));
  // The type has no matrix entry, so the old function stays, whereas NetworkProceduresOf gives
  // NoPro for the same slot.
  EXPECT_EQ(slots.MatPro, static_cast<MatProc>(SentinelMat));
  EXPECT_EQ(slots.ResPro, FindResEntry("GrImpedResPro"));
  EXPECT_EQ(slots.PhaPro, FindPhaEntry("GroundPhaPro"));

  TypeProcedureTable other;
  other.MatPro = SentinelMat;
  EXPECT_FALSE(InstallNetworkProcedures("Breaker", other));
  EXPECT_EQ(other.MatPro, static_cast<MatProc>(SentinelMat));
  EXPECT_FALSE(NetworkProceduresOf("Breaker").has_value());
}

}  // namespace
}  // namespace netprot
