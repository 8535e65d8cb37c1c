#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../model/catalogue_palette.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "model/types/type_catalogue.h"
#include "solver/wires_nodes.h"

namespace netprot::testing {

// A diagram with the whole catalogue as its palette and its dummy component. Components
// are placed by the diagram position of one of their pins and named by their label.
class DiagramSketch {
 public:
  // Procedures installed per palette image before the palette is built.
  using Installer = std::function<void(const PaletteImage&, TypeProcedureTable&)>;

  explicit DiagramSketch(Installer installer = {}, std::vector<HelpNote> helpNotes = {}) {
    FillCataloguePalette(diagram, nullptr, std::move(installer), std::move(helpNotes));
  }

  Telcomp& Type(std::string_view image) { return PaletteType(diagram, image); }

  // A component of the palette image with its pin `pin` at (x, y).
  TComp& At(std::string_view image, std::string name, int pin, int x, int y) {
    TComp& c = *diagram.NewComp(Type(image), {});
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y - p.y);
    return Named(c, std::move(name));
  }

  // A stretched horizontal wire (or bus) from (x1, y) to (x2, y).
  TComp& HWire(std::string name, int x1, int x2, int y, std::string_view image = "wireh_a_img") {
    TComp& c = *diagram.NewComp(Type(image), {.left = 0, .top = 0, .width = x2 - x1, .height = 8});
    const Point p = c.GetNxy(1);
    c.SetCoord(c.Left() + x1 - p.x, c.Top() + y - p.y);
    return Named(c, std::move(name));
  }

  // A stretched vertical wire (or bus) from (x, y1) to (x, y2).
  TComp& VWire(std::string name, int x, int y1, int y2, std::string_view image = "wirev_a_img") {
    TComp& c = *diagram.NewComp(Type(image), {.left = 0, .top = 0, .width = 8, .height = y2 - y1});
    const Point p = c.GetNxy(1);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y1 - p.y);
    return Named(c, std::move(name));
  }

  TComp& Named(TComp& c, std::string name) {
    c.PutLabel(name);
    byName[name] = &c;
    return c;
  }

  TComp& operator[](const std::string& name) { return *byName.at(name); }

  // The node of "name.pin".
  int NodeOf(const std::string& pinName) {
    const auto dot = pinName.rfind('.');
    const NodeRead read = (*this)[pinName.substr(0, dot)].GetNode(std::stoi(pinName.substr(dot + 1)));
    return read.missing ? -99 : read.node;
  }

  // Every group of pins shares one node, different groups have different nodes; a group
  // named "ground" must be on node 0, and no other group may be.
  void ExpectPartition(const std::map<std::string, std::vector<std::string>>& groups) {
    std::map<int, std::string> owner;
    for (const auto& [group, pins] : groups) {
      SCOPED_TRACE("group " + group);
      ASSERT_FALSE(pins.empty());
      const int node = NodeOf(pins.front());
      for (const std::string& pin : pins) EXPECT_EQ(NodeOf(pin), node) << pin << " apart from " << pins.front();
      if (group == "ground") {
        EXPECT_EQ(node, 0);
      } else {
        EXPECT_GE(node, 1) << pins.front();
      }
      const auto [at, fresh] = owner.emplace(node, group);
      EXPECT_TRUE(fresh) << "groups " << at->second << " and " << group << " share a node";
    }
  }

  TCompSet diagram;
  std::map<std::string, TComp*> byName;
};

class SolverTest : public ::testing::Test, public DiagramSketch {
 protected:
  explicit SolverTest(Installer installer = {}) : DiagramSketch(std::move(installer)) {}
};

}  // namespace netprot::testing
