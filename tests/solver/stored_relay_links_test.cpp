// Diagrams saved before a sideways current transformer's secondary pin moved to the end of
// its drawn lead hung every relay with the middle of its left side (a plain relay with its
// left pin) on the transformer's pin 3, which then lay 48 pixels below a sideways symbol's
// snap point. Opened now, each relay still hangs on the transformer it hung on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/diagram/diagram_file.h"
#include "solver/load_equations.h"
#include "solver/wires_nodes.h"
#include "solver_fixture.h"

namespace netprot {
namespace {

using testing::DiagramSketch;

// Where stored diagrams have a transformer's pin 3.
Point StoredSecondaryPin(const TComp& ct) {
  if (ct.Width() <= ct.Height()) return ct.GetNxy(3);
  return {ct.Left() + ct.GetXYsnap().x, ct.Top() + ct.GetXYsnap().y + 48};
}

// A relay hung as stored diagrams hang it: a plain relay by its left pin, any other by the
// middle of its left side, 16 pixels below its snap point.
void HangAsStored(TComp& relay, Point secondary, bool plain) {
  const Point at =
      plain ? relay.GetNxy(1) : Point{relay.Left() + relay.GetXYsnap().x, relay.Top() + relay.GetXYsnap().y + 16};
  relay.SetCoord(relay.Left() + secondary.x - at.x, relay.Top() + secondary.y - at.y);
}

TComp* Labelled(TCompSet& diagram, std::string_view caption) {
  for (CompHandle c : diagram.Lists().components)
    if (c->GetLabel().Caption() == caption) return c;
  return nullptr;
}

// Transformers of one image in a row, each with a relay of another kind (a plain relay: a
// chain of two) hung as stored diagrams hang it; the diagram saved and opened again.
TEST(StoredRelayLinks, EveryRelayHangsOnItsTransformerAfterOpening) {
  std::vector<std::string> relays{"Relay_a_img", "Relay_inv_a_img"};
  for (const char* stem : {"PGQrelay", "EMrelay", "RCrelay", "UDrelay", "measZ", "polyg"})
    for (const char* tab : {"d", "u", "r", "l"}) relays.push_back(std::string(stem) + "_" + tab + "_img");

  for (const char* ctStem : {"CurrTrafo", "sumtrafo", "CTspec"}) {
    for (const char* ctTab : {"d", "u", "r", "l"}) {
      const std::string ctImage = std::string(ctStem) + "_" + ctTab + "_img";
      SCOPED_TRACE(ctImage);
      DiagramSketch stored;
      for (std::size_t k = 0; k < relays.size(); ++k) {
        const std::string n = std::to_string(k);
        const TComp& ct = stored.At(ctImage, "CT" + n, 1, 128 + 128 * static_cast<int>(k), 192);
        TComp& relay = stored.At(relays[k], "R" + n, 1, 0, 0);
        const bool plain = relays[k].starts_with("Relay");
        HangAsStored(relay, StoredSecondaryPin(ct), plain);
        if (plain) stored.At(relays[k], "S" + n, 1, relay.GetNxy(2).x, relay.GetNxy(2).y);
      }

      DiagramSketch opened;
      ReadDiagramBytes(DiagramFileBytes(stored.diagram), opened.diagram);
      std::vector<CompHandle> cts;
      for (std::size_t k = 0; k < relays.size(); ++k) cts.push_back(Labelled(opened.diagram, "CT" + std::to_string(k)));
      ASSERT_EQ(std::count(cts.begin(), cts.end(), nullptr), 0);
      // Opening marks the transformers the group relays hang on (a "Sum Current
      // Transformer" carries no mark).
      const bool marked = ctImage.starts_with("CurrTrafo") || ctImage.starts_with("CTspec");
      std::vector<CompHandle> linkedOnOpening;
      for (std::size_t k = 0; k < relays.size(); ++k) {
        if (relays[k].starts_with("Relay")) continue;
        TComp* relay = Labelled(opened.diagram, "R" + std::to_string(k));
        ASSERT_NE(relay, nullptr);
        linkedOnOpening.push_back(relay->GetipComp());
      }
      BuildNodes(opened.diagram);
      opened.diagram.PutNcurrTr(static_cast<int>(cts.size()));
      opened.diagram.GetMemForCurrTrAndRelays();
      std::copy(cts.begin(), cts.end(), opened.diagram.ppCurrTrafoList().begin());
      std::size_t setting = 0;
      for (std::size_t k = 0; k < relays.size(); ++k) {
        SCOPED_TRACE(relays[k]);
        const std::string n = std::to_string(k);
        TComp& relay = *Labelled(opened.diagram, "R" + n);
        if (relays[k].starts_with("Relay")) {
          // Numbering the nodes hangs the plain chains.
          EXPECT_EQ(relay.GetipComp(), cts[k]);
          EXPECT_EQ(Labelled(opened.diagram, "S" + n)->GetipComp(), cts[k]);
          continue;
        }
        if (marked) {
          EXPECT_EQ(linkedOnOpening[setting], cts[k]);
        }
        ++setting;
        // A paste or an undelete looks from the last transformer, a calculation from the first.
        relay.PutipComp(nullptr);
        EXPECT_EQ(opened.diagram.FindCurrentTrafo(relay, cts), cts[k]);
        relay.PutipComp(nullptr);
        RelayCTCurrent(relay);
        EXPECT_EQ(relay.GetipComp(), cts[k]);
      }
    }
  }
}

}  // namespace
}  // namespace netprot
