/*
 * Checks the solver's registration table, which gives a palette image its equation, result and
 * phase procedures, against the hand-written rows of kExpected. SlotsOfType turns a type name into
 * the type's first palette image and fills a fresh slot table for it, so a row is tested through
 * the same lookup by image name that Fill offers. Procedures are compared by address, and the
 * phase procedures are also run on components. The remaining tests compare the table with the
 * whole palette catalogue, with the lists of the procedure families, and with slots that were
 * filled beforehand.
 */
#include "solver/network_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "model/kinds/connectors.h"
#include "model/kinds/faults.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/types/procedure_table.h"
#include "model/types/type_catalogue.h"
#include "solver/asynchronous_machine.h"
#include "solver/branch_equations.h"
#include "solver/load_equations.h"
#include "solver/phase_expansion.h"
#include "solver/short_circuit_equations.h"
#include "solver/source_equations.h"
#include "solver/three_winding_transformer.h"
#include "solver/transformer_equations.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

// Empty procedures, one for each slot signature, that are recognised by their address: a slot that
// still holds one after a Fill was not written.
void SentinelMat(MatProArgs&) {}
void SentinelRes(ResProArgs&) {}
void SentinelPha(TComp&) {}

// The slots each type's registration gives: the body behind its equation and result entry
// (types naming the same body share one procedure, "" for none) and its phase routine.
struct Expected {
  std::string_view type;
  // These names are labels that are compared with each other and never looked up. "BusRes" stands
  // in the rows of kBus, kWire and kVoltmeter, so these three must have the same result procedure,
  // and a row with another name must have a different one.
  std::string_view mat, res;
  // Unlike the two labels, this is the routine itself: it is compared by address and called
  // directly. A null here means that the slot must hold NoPro, not a null pointer.
  CompProc phase;  // null: no phase expansion
};
// clang-format off
const Expected kExpected[] = {
    {kCapacitor,                 "CapMat",       "CapRes",       VarNphase},
    {kTransformatorYY,           "TrafoYYMat",   "TrafoYYResN",  VarNphasePlus4},
    {kTransformatorYD,           "TrafoYDMat",   "TrafoYDRes",   VarNphasePlus2},
    {kIdealYDTransformer,        "YDidealMat",   "TrafoYDRes",   VarNphasePlus2},
    {kTransformatorDY,           "TrafoDYMat",   "TrafoDYRes",   VarNphasePlus2},
    {kTransformatorDD,           "TrafoDDMat",   "TrafoDDRes",   VarNphase},
    {kAutotrafo,                 "AutoTrafoMat", "AutoTrafoRes", VarNphase},
    {kThreeWindingTransformer,   "Trafo3WMat",   "Trafo3WRes",   VarNphase},
    {kImpedance,                 "ImpedMat",     "ImpedRes",     VarNphase},
    {kGroundingImpedance,        "",             "GrImpedRes",   CopyNPhase},
    {kGroundCurrentTrafo,        "",             "GrCurrTRes",   CopyNPhase},
    {kTransmissionLine,          "TrlineMat",    "TrlineRes",    VarNphase},
    {kLoad,                      "LoadMat",      "Loadres",      VarNPhaseMinus},
    {kUnsymmetricalLoad,         "UnsymmMat",    "UnsymmRes",    nullptr},
    {kCurrentDrain,              "DrainMat",     "DrainRes",     nullptr},
    {kFeeder,                    "FeedMat",      "Feedres",      VarNphasePlus4},
    {kGenerator,                 "GenMat",       "GenRes",       VarNphasePlus2},
    {kSynchMotor,                "SMotMat",      "SMotRes",      VarNphasePlus2},
    {kAsynchronousMachine,       "ASMotMat",     "ASMotRes",     VarNphasePlus2},
    {kBus,                       "BusMat",       "BusRes",       Var1PhasePlusOne},
    {kWire,                      "BusMat",       "BusRes",       VarNphase},
    {kVoltmeter,                 "VoltmeterMat", "BusRes",       Var1PhasePlusOne},
    {kCurrentTransformer,        "CurrTrMat",    "CurrRes",      VarNphase},
    {kSumCurrentTransformer,     "CurrTrMat",    "CurrRes",      Clear3Phase},
    {kSummingCurrentTransformer, "CurrTrMat",    "SpecRes",      VarNphase},
    {kShortCircuit,              "ShortMat",     "ShortRes",     VarNphasePlus2},
    {kRelay,                     "RelayMat",     "RelayRes",     VarNphase},
    {kRelayNormalInverse,        "RelayMat",     "RelayRes",     VarNphase},
    {kRelayVeryInverse,          "RelayMat",     "RelayRes",     VarNphase},
    {kRelayExtremelyInverse,     "RelayMat",     "RelayRes",     VarNphase},
    {kRelayLongTimeInverse,      "RelayMat",     "RelayRes",     VarNphase},
    {kMhoDistanceRelay,          "MeasZMat",     "MeasZRes",     VarNphase},
    {kPolygonalDistanceRelay,    "MeasZMat",     "MeasZRes",     VarNphase},
    {kPgqOvercurrentRelay,       "",             "PGQRelayRes",  VarNphase},
    {kElectromechanicalRelay,    "",             "PGQRelayRes",  VarNphase},
    {kRecloserRelay,             "",             "PGQRelayRes",  VarNphase},
    {kUserDefinedRelay,          "",             "PGQRelayRes",  VarNphase},
    {kTerminatingStar,           "WyeMat",       "",             nullptr},
    {kIsolatingImpedance,        "IsolMat",      "Isolres",      VarNphase},
    {kOpenLineFault,             "OpenLineMat",  "OpenLineres",  VarNphase},
    {kMutualImpedance,           "MutualMat",    "MutualRes",    nullptr},
    {kSequenceImpedance,         "Z012Mat",      "Z012Res",      VarNphase},
};
// clang-format on

// The slots the table gives the first palette image of the type.
TypeProcedureTable SlotsOfType(std::string_view type) {
  TypeProcedureTable slots;
  const auto entry = std::find_if(PaletteCatalogue().begin(), PaletteCatalogue().end(),
                                  [&](const PaletteEntry& e) { return e.typeName == type; });
  EXPECT_NE(entry, PaletteCatalogue().end()) << type;
  // EXPECT_NE records a failure but does not return, so this check keeps the end iterator from
  // being dereferenced. The result of Fill is ignored: a type without a registration comes back
  // with default slots, and the comparisons in the callers show it.
  if (entry != PaletteCatalogue().end()) NetworkProcedureTable().Fill(entry->imageName, slots);
  return slots;
}

TEST(NetworkProcedures, OneRegistrationPerTypeWithItsSlots) {
  // Together with the count of exactly one per row below, equal sizes rule out a registration for
  // a type that kExpected does not list.
  ASSERT_EQ(NetworkProcedures().size(), std::size(kExpected));
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.type));
    const auto registered = std::count_if(NetworkProcedures().begin(), NetworkProcedures().end(),
                                          [&](const ProcedureRegistration& r) { return r.images.typeName == e.type; });
    EXPECT_EQ(registered, 1);
    const TypeProcedureTable p = SlotsOfType(e.type);
    // For equations and results only the presence of a procedure is checked here; which one it is
    // follows from the sharing test. The cast picks the form of NoPro with this slot's signature,
    // which a plain assignment does through its target type.
    EXPECT_EQ(p.MatPro != static_cast<MatProc>(NoPro), !e.mat.empty());
    EXPECT_EQ(p.ResPro != static_cast<ResProc>(NoPro), !e.res.empty());
    EXPECT_EQ(p.PhaPro, e.phase != nullptr ? e.phase : static_cast<CompProc>(NoPro));
    // An empty slot holds the do-nothing NoPro and never null, so a caller can call it without a
    // check.
    EXPECT_NE(p.MatPro, nullptr);
    EXPECT_NE(p.ResPro, nullptr);
    // The solver gives no other slot.
    TypeProcedureTable others = p;
    // With the three solver slots set back to NoPro, the copy can equal a default table only if
    // Fill left the other slots at their defaults.
    others.MatPro = NoPro;
    others.ResPro = NoPro;
    others.PhaPro = NoPro;
    EXPECT_EQ(others, TypeProcedureTable{});
  }
}

// Types that name the same body share one procedure; different bodies differ.
TEST(NetworkProcedures, TypesShareAProcedureExactlyWhereTheyShareABody) {
  // The maps keep the first procedure seen under a body name, and the sets keep the procedures
  // already claimed by some name. The first catches one name with two procedures, the second two
  // names with one procedure.
  std::map<std::string_view, MatProc> mat;
  std::map<std::string_view, ResProc> res;
  std::set<MatProc> matProcs;
  std::set<ResProc> resProcs;
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(std::string(e.type));
    const TypeProcedureTable p = SlotsOfType(e.type);
    if (!e.mat.empty()) {
      // When the name is already present, emplace changes nothing and returns the earlier entry.
      // For "BusMat", kBus stores its procedure, then kWire gets fresh == false and is compared
      // with the stored one.
      const auto [at, fresh] = mat.emplace(e.mat, p.MatPro);
      EXPECT_EQ(at->second, p.MatPro) << e.mat;
      if (fresh) {
        // Only a new name may claim a procedure. Without the fresh condition kWire would fail
        // here, since kBus has already inserted the shared one.
        EXPECT_TRUE(matProcs.insert(p.MatPro).second) << e.mat;
      }
    }
    if (!e.res.empty()) {
      const auto [at, fresh] = res.emplace(e.res, p.ResPro);
      EXPECT_EQ(at->second, p.ResPro) << e.res;
      if (fresh) {
        EXPECT_TRUE(resProcs.insert(p.ResPro).second) << e.res;
      }
    }
  }
  // These pairs are stated apart from the labels, so a wrong label in kExpected cannot hide a
  // change in them.
  EXPECT_EQ(SlotsOfType(kIdealYDTransformer).ResPro, SlotsOfType(kTransformatorYD).ResPro);
  EXPECT_EQ(SlotsOfType(kWire).MatPro, SlotsOfType(kBus).MatPro);
  EXPECT_EQ(SlotsOfType(kVoltmeter).ResPro, SlotsOfType(kBus).ResPro);
  EXPECT_NE(SlotsOfType(kSummingCurrentTransformer).ResPro, SlotsOfType(kCurrentTransformer).ResPro);
  EXPECT_EQ(SlotsOfType(kRelayVeryInverse).MatPro, SlotsOfType(kRelay).MatPro);
  EXPECT_EQ(SlotsOfType(kPolygonalDistanceRelay).ResPro, SlotsOfType(kMhoDistanceRelay).ResPro);
}

// The phase procedure of each type does what its phase-expansion routine does.
TEST(NetworkProcedures, PhaseProceduresRunTheirRoutines) {
  // The callback fills the slots of the sketch's images from the table under test, so GetPhaPro
  // below returns the registered procedure.
  testing::DiagramSketch sketch(
      [](const PaletteImage& image, TypeProcedureTable& slots) { NetworkProcedureTable().Fill(image.name, slots); });
  for (const Expected& e : kExpected) {
    if (e.phase == nullptr) continue;
    SCOPED_TRACE(std::string(e.type));
    const auto entry = std::find_if(PaletteCatalogue().begin(), PaletteCatalogue().end(),
                                    [&](const PaletteEntry& p) { return p.typeName == e.type; });
    ASSERT_NE(entry, PaletteCatalogue().end());
    // Two components of the same type start from equal results, because the routines overwrite the
    // values they read: one is expanded through its slot, the other by the expected routine.
    TComp& byEntry = *sketch.diagram.NewComp(sketch.Type(entry->imageName), {});
    TComp& byRoutine = *sketch.diagram.NewComp(sketch.Type(entry->imageName), {});
    // Results are numbered from 1 through all sets in turn: 6 variables in 3 sets take the numbers
    // 1 to 18, with the second set starting at 7.
    const int count = byEntry.Results().GetNvar() * byEntry.Results().GetMult();
    if (count == 0) continue;  // no results to expand
    ASSERT_GE(byEntry.Results().GetMult(), 3);
    for (int i = 1; i <= count; ++i) {
      // The inputs are all different and nonzero (1.75, 3.25, 4.75 and so on), so a mixed-up or
      // skipped variable shows. Multiples of a quarter are exact in a float at this size, which
      // allows the exact comparison with the input below.
      byEntry.Results().PutVar(i, "test", 1.5f * static_cast<float>(i) + 0.25f);
      byRoutine.Results().PutVar(i, "test", 1.5f * static_cast<float>(i) + 0.25f);
    }
    byEntry.GetPhaPro()(byEntry);
    e.phase(byRoutine);
    // Two routines that do nothing would also agree, so at least one value must differ from its
    // input.
    bool changed = false;
    for (int i = 1; i <= count; ++i) {
      EXPECT_EQ(byEntry.Results().GetVar(i), byRoutine.Results().GetVar(i)) << i;
      changed = changed || byRoutine.Results().GetVar(i) != 1.5f * static_cast<float>(i) + 0.25f;
    }
    EXPECT_TRUE(changed);
  }
}

TEST(NetworkProcedures, EveryCatalogueTypeWithNetworkEquationsIsRegistered) {
  std::set<std::string_view> without;
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    TypeProcedureTable slots;
    // This loop visits all palette images, not just the first of a type, so one image that Fill
    // does not know is enough to put its type in the set.
    if (!NetworkProcedureTable().Fill(entry.imageName, slots)) without.insert(entry.typeName);
  }
  EXPECT_EQ(without, (std::set<std::string_view>{"Ground", "Breaker", "Text", "breaker-2", "dummy"}));
  EXPECT_TRUE(NetworkProcedureTable().Conflicts().empty());
}

// Each family registers its own types and no other family's.
TEST(NetworkProcedures, EachFamilyRegistersItsOwnTypes) {
  // A set hides a type registered twice within a family; the count of one per type in the first
  // test covers that case.
  const auto types = [](std::span<const ProcedureRegistration> family) {
    std::set<std::string_view> names;
    for (const ProcedureRegistration& r : family) names.insert(r.images.typeName);
    return names;
  };
  using Names = std::set<std::string_view>;
  EXPECT_EQ(types(BranchProcedures()), (Names{kCapacitor, kImpedance, kTransmissionLine, kIsolatingImpedance,
                                              kOpenLineFault, kMutualImpedance, kSequenceImpedance}));
  EXPECT_EQ(types(TransformerProcedures()), (Names{kTransformatorYY, kTransformatorYD, kTransformatorDY,
                                                   kTransformatorDD, kIdealYDTransformer, kAutotrafo}));
  EXPECT_EQ(types(ThreeWindingTransformerProcedures()), (Names{kThreeWindingTransformer}));
  // The grounding impedance belongs to the source family, not to the branches with the other
  // impedances.
  EXPECT_EQ(types(SourceProcedures()), (Names{kFeeder, kGenerator, kSynchMotor, kGroundingImpedance}));
  EXPECT_EQ(types(AsynchronousMachineProcedures()), (Names{kAsynchronousMachine}));
  EXPECT_EQ(types(ShortCircuitProcedures()), (Names{kShortCircuit}));
  // The six families above hold 7, 6, 1, 4, 1 and 1 types, 20 of the 42 rows in kExpected, which
  // leaves 22 here. A type added to this family changes both this number and kExpected.
  EXPECT_EQ(types(LoadAndMeasurementProcedures()).size(), 22u);
  EXPECT_TRUE(types(LoadAndMeasurementProcedures()).contains(kUserDefinedRelay));
  EXPECT_FALSE(types(LoadAndMeasurementProcedures()).contains(kGenerator));
}

TEST(NetworkProcedures, FillingLeavesTheSlotsATypeDoesNotFill) {
  TypeProcedureTable slots;
  slots.MatPro = SentinelMat;
  slots.ResPro = SentinelRes;
  slots.PhaPro = SentinelPha;
  // The grounding impedance has a result and a phase procedure but no equation procedure, so the
  // equation sentinel must survive while the other two are replaced.
  ASSERT_TRUE(NetworkProcedureTable().Fill("GrImped_a_img", slots));
  EXPECT_EQ(slots.MatPro, static_cast<MatProc>(SentinelMat));
  EXPECT_EQ(slots.ResPro, SlotsOfType(kGroundingImpedance).ResPro);
  EXPECT_EQ(slots.PhaPro, static_cast<CompProc>(CopyNPhase));

  TypeProcedureTable other;
  other.MatPro = SentinelMat;
  // An image without a registration makes Fill return false and leaves the caller's table as it
  // was.
  EXPECT_FALSE(NetworkProcedureTable().Fill("Switch_d_img", other));
  EXPECT_EQ(other.MatPro, static_cast<MatProc>(SentinelMat));
}

}  // namespace
}  // namespace netprot
