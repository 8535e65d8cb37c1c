#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "../model/catalogue_palette.h"
#include "app/program_procedures.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/ports/message_button.h"
#include "overcurrent/ampacity.h"
#include "params/param_window.h"

namespace netprot::testing {

// Records what the window shows.
class RecordingWindowView final : public ParameterWindowView {
 public:
  void SetShown(bool shown) override { this->shown = shown; }
  void Changed() override { ++changes; }
  bool PointerInHelpNote() const override { return pointerInHelp; }
  void SelectCell(int col, int row) override { selected = {col, row}; }

  bool shown = false;
  std::pair<int, int> selected{-1, -1};
  int changes = 0;
  bool pointerInHelp = false;
};

// Counts the in-place panel's hides.
struct RecordingEditorServices final : EditorServices {
  void Deactivate() override {}
  void HideParamPanel() override { ++hidden; }
  void DeleteKey() override {}
  void OpenAsClicked(TComp& /*component*/) override {}
  int hidden = 0;
};

// A diagram of the whole catalogue with the program's type procedures, and its parameter
// window. Messages land on the recording host.
class ParamWindowTest : public ::testing::Test {
 protected:
  ParamWindowTest() {
    FillCataloguePalette(diagram, nullptr, ProgramProcedureTable().Handler(), TitleOnlyHelpNotes());
    diagram.Calculation().frequency = 50.0f;
    window.SetView(&view);
    window.SetMessages(messages);
  }

  TComp& Place(std::string_view image) {
    return *diagram.NewComp(PaletteType(diagram, image), {.left = 200, .top = 200});
  }
  // As the palette drops one: its start procedure sees the placing flag.
  TComp& Drop(std::string_view image) {
    diagram.Editing().paletteDrop = true;
    TComp& c = Place(image);
    diagram.Editing().paletteDrop = false;
    return c;
  }
  // A click on the component with its parameter window shown.
  void Open(TComp& c) {
    window.Bind(c);
    window.Show();
  }
  // The parameter grid's value of row `row`, as a number.
  float Physical(int row) const { return window.Grid().Number(kPhysicalCol, row).value_or(-12345.0f); }
  float PerUnit(int row) const { return window.Grid().Number(kPerUnitCol, row).value_or(-12345.0f); }

  TCompSet diagram;
  ParameterWindow window{diagram};
  RecordingWindowView view;
  RecordingHost host;
  HostButtonMessages messages{host};
};

}  // namespace netprot::testing
