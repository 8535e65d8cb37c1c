/*
 * Checks the tables that tie a component type's name to its mat, res and pha solver procedures. A
 * hand-written list holds the expected entry names, and Find looks a type up in the four families'
 * tables. One test compares those rows with the list. The other runs the palette images through
 * the families' installers and compares the filled slots with the row Find gives for the image's
 * type, then checks the reverse, that no row is left without an image.
 */
#include "solver/solver_procedures_branches.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/type_catalogue.h"

namespace netprot {
namespace {

// Stands in the PhaPro slot before the installers run, so a slot they left alone can be told from
// one they filled.
void Marker(TComp& /*component*/) {}

// An empty name also demands a null procedure: "Terminating Star" has a mat entry only, so its res
// and pha pointers must be null.
struct Expected {
  const char* type;
  const char* mat;  // "" for none
  const char* res;
  const char* pha;
};

// clang-format off
const Expected kExpected[] = {
    {"Capacitor", "CapMatPro", "CapResPro", "CapPhaPro"},
    {"Impedance", "ImpedMatPro", "ImpedResPro", "ImpedPhaPro"},
    {"Transmission line/km", "TrlineMatPro", "TrlineResPro", "TrlinePhaPro"},
    {"Isolating impedance", "IsolMatPro", "IsolResPro", "IsolPhaPro"},
    {"Open line fault", "OpenLineMatPro", "OpenLineResPro", "OpenLinePhaPro"},
    {"Mutual impedance", "MutualMatPro", "MutualResPro", ""},
    {"Sequence Impedance", "Z012MatPro", "Z012ResPro", "Z012PhaPro"},
    {"Load", "LoadMatPro", "LoadResPro", "LoadPhaPro"},
    {"Unsymmetrical load", "UnsymmMatPro", "UnsymmResPro", ""},
    {"Load (current drain)", "DrainMatPro", "DrainResPro", ""},
    {"bus", "BusMatPro", "BusResPro", "BusPhaPro"},
    {"wire", "BusMatPro", "BusResPro", "WirePhaPro"},
    {"Voltmeter", "VoltmeterMatPro", "BusResPro", "BusPhaPro"},
    {"Current Transformer", "CurrTrMatPro", "CurrTrResPro", "CurrTrPhaPro"},
    {"Sum Current Transformer", "CurrTrMatPro", "CurrTrResPro", "SumCTPhaPro"},
    {"Summing Current Transformer", "CurrTrMatPro", "SpecResPro", "CurrTrPhaPro"},
    {"Ground current trafo", "", "GrCurrTResPro", "GroundPhaPro"},
    {"Terminating Star", "WyeMatPro", "", ""},
    {"relay", "RelayMatPro", "RelayResPro", "RelayPhaPro"},
    {"relay (long time inverse)", "RelayMatPro", "RelayResPro", "RelayPhaPro"},
    {"Mho distance relay", "MeasZMatPro", "MeasZResPro", "MeasZPhaPro"},
    {"Polygonal distance relay", "MeasZMatPro", "MeasZResPro", "MeasZPhaPro"},
    {"User defined relay", "", "PGQRelayResPro", "PGQRelayPhaPro"},
    {"Transformator", "TrafoYYMatPro", "TrafoYYResPro", "TrafoYYPhaPro"},
    {"Transformator Y D", "TrafoYDMatPro", "TrafoYDResPro", "TrafoYDPhaPro"},
    {"Ideal 1:1 YD transformer", "YDidealMatPro", "TrafoYDResPro", "TrafoYDPhaPro"},
    {"Transformator D Y", "TrafoDYMatPro", "TrafoDYResPro", "TrafoDYPhaPro"},
    {"Transformator D D", "TrafoDDMatPro", "TrafoDDResPro", "TrafoDDPhaPro"},
    {"Autotrafo", "AutoTrafoMatPro", "AutoTrafoResPro", "AutoTrafoPhaPro"},
    {"Three-winding transformer", "Trafo3WMatPro", "Trafo3WResPro", "Trafo3WPhaPro"},
};
// clang-format on

const TypeSolverProcedures* Find(std::string_view type) {
  // The result points at a row and is used after the loop's family variable is gone, so the
  // families must be views of storage that outlives this call.
  for (auto family : {BranchProcedures(), LoadAndMeasurementProcedures(), TransformerProcedures(),
                      ThreeWindingTransformerProcedures()})
    for (const TypeSolverProcedures& row : family)
      if (row.typeName == type) return &row;
  // Null means that no family has the type; the palette test counts on this to recognise images
  // the installers must refuse.
  return nullptr;
}

TEST(SolverProcedures, EveryTypeOfTheFamiliesHasItsNamedEntries) {
  for (const Expected& e : kExpected) {
    SCOPED_TRACE(e.type);
    const TypeSolverProcedures* row = Find(e.type);
    // The row is dereferenced next, so a missing type ends the whole test here and the later types
    // go unchecked.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mat.name, e.mat);
    EXPECT_EQ(row->res.name, e.res);
    EXPECT_EQ(row->pha.name, e.pha);
    // Name and pointer must agree both ways: a named entry without a procedure fails, and so does
    // a procedure without a name.
    EXPECT_EQ(row->mat.proc == nullptr, std::string_view(e.mat).empty());
    EXPECT_EQ(row->res.proc == nullptr, std::string_view(e.res).empty());
    EXPECT_EQ(row->pha.proc == nullptr, std::string_view(e.pha).empty());
  }
}

// Every palette image of a family's type fills the slots the type has and leaves the others.
TEST(SolverProcedures, PaletteImagesFillTheirSlots) {
  // Collects the types reached through at least one image, for the reverse check after the loop.
  std::set<std::string> covered;
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    const TypeSolverProcedures* row = Find(entry.typeName);
    TypeProcedureTable slots;
    slots.PhaPro = Marker;
    // The chain stops at the first installer that accepts the image, so the slots are never
    // offered to a second family after a match.
    const bool found = BranchProceduresFor(entry.imageName, slots) ||
                       LoadAndMeasurementProceduresFor(entry.imageName, slots) ||
                       TransformerProceduresFor(entry.imageName, slots) ||
                       ThreeWindingTransformerProceduresFor(entry.imageName, slots);
    SCOPED_TRACE(std::string(entry.imageName));
    EXPECT_EQ(found, row != nullptr);
    if (row == nullptr) {
      EXPECT_EQ(slots.MatPro, static_cast<MatProc>(NoPro));
      continue;
    }
    covered.emplace(entry.typeName);
    // A null entry must leave the slot's earlier content. "Ground current trafo" has no mat
    // procedure, so MatPro stays NoPro while the other two are filled; "Mutual impedance" has no
    // pha procedure, so Marker survives.
    EXPECT_EQ(slots.MatPro, row->mat.proc != nullptr ? row->mat.proc : static_cast<MatProc>(NoPro));
    EXPECT_EQ(slots.ResPro, row->res.proc != nullptr ? row->res.proc : static_cast<ResProc>(NoPro));
    EXPECT_EQ(slots.PhaPro, row->pha.proc != nullptr ? row->pha.proc : static_cast<CompProc>(Marker));
  }
  // Every family row is some palette image's type.
  for (auto family : {BranchProcedures(), LoadAndMeasurementProcedures(), TransformerProcedures(),
                      ThreeWindingTransformerProcedures()})
    for (const TypeSolverProcedures& row : family)
      EXPECT_TRUE(covered.contains(std::string(row.typeName))) << row.typeName;
  // By type name as well; other families' types are left alone.
  TypeProcedureTable slots;
  EXPECT_TRUE(TransformerProceduresFor("Autotrafo", slots));
  EXPECT_FALSE(BranchProceduresFor("Generator", slots));
  EXPECT_FALSE(LoadAndMeasurementProceduresFor("Feeder", slots));
}

}  // namespace
}  // namespace netprot
