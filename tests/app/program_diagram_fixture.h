#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "../editor/silent_editor_port.h"
#include "app/program_diagram.h"
#include "editor/diagram_editor.h"
#include "editor/editor_port.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/ports/message_button.h"
#include "model/types/component_type.h"

namespace netprot::testing {

// The program's diagram with its editor, without windows: the palette and procedures the
// program starts with, questions answered by a script, the message button recorded.
class ProgramDiagramTest : public ::testing::Test {
 protected:
  ProgramDiagramTest() {
    InitializeProgramDiagram(diagram, {});
    diagram.CreateDummyComp();
  }

  // A component of the palette entry drawn with the image (e.g. "Load_d") whose box has
  // its top left corner at (x, y).
  TComp& Place(std::string_view image, int x, int y) {
    Telcomp* type = diagram.GetPalette().FindType(std::string(image) + "_img_m");
    EXPECT_NE(type, nullptr) << image;
    return *diagram.NewComp(*type, {.left = x, .top = y, .width = 0, .height = type->Height()});
  }
  // Feeder, impedance and load in a column.
  void PlaceSmallNetwork(int x) {
    Place("feeder_d", x, 80);
    Place("imped_d", x, 112);
    Place("Load_d", x, 144);
  }

  TCompSet diagram;
  SilentEditorPort port;
  DiagramEditor editor{diagram, port};
  RecordingDialogs dialogs;
  RecordingHost host;
  HostButtonMessages messages{host};
};

}  // namespace netprot::testing
