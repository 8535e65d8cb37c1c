// Every computed cell of every parameter window given its text back, as Escape does: the
// values stored on OK are compared bit for bit.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "params/feeder_window.h"
#include "params/line_window.h"
#include "params_fixture.h"

namespace netprot {
namespace {

using testing::ParamWindowTest;

// What a component holds after OK: every parameter and base as its bits, and the scenario
// sets as stored.
std::vector<std::string> Stored(const TComp& c) {
  // The hexadecimal bits make the comparison exact, telling even 0 from -0; the nine significant
  // digits beside them identify a float uniquely and make a failure readable.
  const auto bits = [](float v) {
    char text[48];
    std::snprintf(text, sizeof text, "%08x (%.9g)", std::bit_cast<std::uint32_t>(v), static_cast<double>(v));
    return std::string(text);
  };
  std::vector<std::string> stored;
  // Parameters are numbered from 1 up to and including GetNpar().
  for (int i = 1; i <= c.GetNpar(); ++i) stored.push_back(std::to_string(i) + ": " + bits(c.GetPar(i)));
  stored.push_back("Vb: " + bits(c.GetVPref().voltage));
  stored.push_back("Sb: " + bits(c.GetVPref().power));
  for (int set = 1; set <= 3; ++set) stored.push_back("set " + std::to_string(set) + ": " + c.GetDescrP1(set));
  return stored;
}

// Another value for the cell, with more digits than the windows show.
std::optional<std::string> OtherValue(const std::string& shown) {
  // A cell without a number gives no value, and the caller then skips the part of the test that
  // needs one.
  const std::optional<float> v = ReadCellNumber(shown);
  if (!v) return std::nullopt;
  char text[32];
  // The factor moves the value by about 1.2 % and keeps its sign, so it stays plausible for the
  // cell: 110 becomes 108.641975. Zero would stay zero when scaled, so it gets a fixed value
  // instead.
  std::snprintf(text, sizeof text, "%.9g", *v != 0 ? static_cast<double>(*v) * 0.987654321 : 0.123456789);
  return std::string(text);
}

// One cell of one window, reached as the user reaches it.
struct CellCase {
  std::string name;
  std::function<TComp&()> open;  // a new component, its window open where the cell is typed into
  // Reads the cell's text from the open window, so it has to be called between open and ok.
  std::function<std::string()> shown;
  std::function<void(const std::string&)> type;
  std::function<bool()> ok;  // false: the window kept its input (it is then cancelled)
};

// The Add methods only describe cells: each one stores closures in cases, and the test replays
// them later. The closures capture loop variables by value because the loops have ended by the
// time they run.
class CellTextBackTest : public ParamWindowTest {
 protected:
  using Values = std::vector<std::pair<int, float>>;
  // Places a new component on each call, so the runs of one case do not see each other's changes.
  TComp& Component(std::string_view image, const Values& values) {
    TComp& c = Place(image);
    for (const auto& [i, v] : values) c.PutPar(i, v);
    c.PutVPref(110.0f, 100.0f);
    return c;
  }
  TComp& ThreeWinding() {
    TComp& t = Drop("Trafo3w_d_img");
    // Closes the window after the drop, so that the case can set the bases first and then open it
    // itself.
    window.Cancel();
    t.PutVPref(110.0f, 100.0f);
    return t;
  }
  // A refused OK leaves the window open; cancelling it lets the next case start from a closed one.
  bool WindowOk() {
    if (window.Ok()) return true;
    window.Cancel();
    return false;
  }

  // The parameter grid of each kind of window, both columns.
  void AddParameterGrids() {
    struct Kind {
      std::string image;
      Values values;
    };
    // Several values have more digits than a cell shows, so a cell that stored its own rounded
    // text would change their bits.
    const std::vector<Kind> kinds = {
        {"trafoyy_d_img", {{1, 110000}, {2, 21000}, {3, 30.25f}, {4, 1.5123f}, {6, 1}, {7, 1}, {14, 40e6f}}},
        {"TrafoDD_d_img", {{1, 20000}, {3, 3.3f}, {4, 0.123f}}},
        {"Gener_d_img", {{Slot(GeneratorPar::Vn), 10500}, {Slot(GeneratorPar::VAn), 31.25e6f}}},
        {"Moto_d_img", {{1, 6000}}},
        {"Asmot_d_img", {{1, 690}}},
        {"Cap_d_img", {{1, 1.234567e-6f}}},
        {"Load_d_img", {{1, 1.234567e6f}, {2, 10500}, {3, 0.87654f}}},
        {"unsymm_d_img", {{1, 12.345f}, {2, 6.789f}, {3, 23.456f}, {4, -1.234f}, {9, 400}}},
        {"imped_d_img", {{1, 1.2345678f}, {2, 3.456789f}}},
    };
    for (const Kind& kind : kinds) {
      // Opened once just to ask which cells can be edited; the cases open their own component
      // later.
      Open(Component(kind.image, kind.values));
      const int basic = window.BasicCount();
      for (int col : {kPhysicalCol, kPerUnitCol})
        for (int row = 1; row <= basic; ++row) {
          // Cells that cannot be typed into, and rows that hold text, have no computed number to
          // give back.
          if (!window.Editable(col, row) || window.IsTextRow(row)) continue;
          // The closures hold their own copy of kind, since the kinds list is gone when this
          // method returns.
          Add(
              kind.image + " grid " + std::to_string(col) + "," + std::to_string(row),
              [this, kind]() -> TComp& {
                TComp& c = Component(kind.image, kind.values);
                Open(c);
                return c;
              },
              [this, col, row] { return window.Grid().Cell(col, row); },
              [this, col, row](const std::string& t) { window.EditCell(col, row, t); });
        }
      window.Cancel();
    }
    // The bases and the ampacity limits.
    const auto transformer = [this]() -> TComp& {
      TComp& c = Component("trafoyy_d_img", {{1, 110000}, {3, 30.25f}, {4, 1.5123f}, {14, 40e6f}});
      // Replaces the round 110 and 100 of Component with bases that a cell has to shorten.
      c.PutVPref(110.123456f, 123.456789f);
      Open(c);
      return c;
    };
    // A new base waits for the choice of the values that stay.
    for (int row : {0, 1})
      Add(
          "base " + std::to_string(row), transformer, [this, row] { return window.BaseText(row); },
          [this, row](const std::string& t) { window.EditBase(row, t); },
          [this] {
            // OK comes only after the pending choice has been answered. The physical values are
            // the ones kept, in each run alike, so that the stored results can be compared.
            if (window.UpdatePending()) window.KeepPhysicalValues();
            return WindowOk();
          });
    for (int col = 0; col < kAmpacityLimits; ++col)
      Add(
          "ampacity " + std::to_string(col), transformer, [this, col] { return window.AmpacityCell(col); },
          [this, col](const std::string& t) { window.EditAmpacity(col, t); });
  }

  // The two-winding "Z(%)" sheet in every pair of entries.
  void AddTwoWindingSheet() {
    // Three positive-sequence entries times four zero-sequence entries make twelve pairs, and the
    // pair decides which rows take input.
    for (ImpedanceEntry positive : {ImpedanceEntry::Resistance, ImpedanceEntry::Angle, ImpedanceEntry::XR})
      for (ImpedanceEntry zero :
           {ImpedanceEntry::Resistance, ImpedanceEntry::Angle, ImpedanceEntry::XR, ImpedanceEntry::Ratios})
        for (int row = 0; row < kImpedRows; ++row) {
          // Set on the sheet while listing, because IsInput answers for the entries chosen at that
          // moment; the open closure sets them again for its own run.
          window.TwoWinding().SetPositiveEntry(positive);
          window.TwoWinding().SetZeroEntry(zero);
          if (!window.TwoWinding().IsInput(row)) continue;
          const auto open = [this, positive, zero]() -> TComp& {
            TComp& c =
                Component("trafoyy_d_img", {{1, 110000}, {3, 30.25f}, {4, 1.5123f}, {6, 1}, {7, 1}, {14, 40e6f}});
            Open(c);
            // The sheet is brought up before the entries are chosen, in the order in which a user
            // gets there.
            window.SetSheet(ParamSheet::Impedances);
            window.TwoWinding().SetPositiveEntry(positive);
            window.TwoWinding().SetZeroEntry(zero);
            return c;
          };
          Add(
              "Z(%) " + std::to_string(static_cast<int>(positive)) + std::to_string(static_cast<int>(zero)) + " row " +
                  std::to_string(row),
              open, [this, row] { return window.TwoWinding().Cell(row); },
              [this, row](const std::string& t) { window.EditImpedance(row, t); });
        }
    // Listing has changed the entries, so both return to resistance before the next cells are
    // listed.
    window.TwoWinding().SetPositiveEntry(ImpedanceEntry::Resistance);
    window.TwoWinding().SetZeroEntry(ImpedanceEntry::Resistance);
  }

  // The three-winding sheet in every entry, and its base powers.
  void AddThreeWindingSheet() {
    for (PairEntry entry : {PairEntry::Resistance, PairEntry::Angle, PairEntry::XR})
      for (int row = 0; row < kImped3wRows; ++row) {
        // As on the two-winding sheet, the entry is set first because it decides which rows
        // IsInput accepts.
        window.ThreeWinding().SetEntry(entry);
        if (!window.ThreeWinding().IsInput(row)) continue;
        const auto open = [this, entry]() -> TComp& {
          TComp& t = ThreeWinding();
          Open(t);
          window.SetSheet(ParamSheet::Impedances);
          window.ThreeWinding().SetEntry(entry);
          return t;
        };
        Add(
            "3w " + std::to_string(static_cast<int>(entry)) + " row " + std::to_string(row), open,
            [this, row] { return window.ThreeWinding().Cell(row); },
            [this, row](const std::string& t) { window.EditThreeWinding(row, t); });
      }
    window.ThreeWinding().SetEntry(PairEntry::Resistance);
    // Mode 2 has three cells for forced powers and mode 8 two for the user's own, hence the
    // different column counts and accessors.
    for (int mode : {2, 8})
      for (int col = 0; col < (mode == 2 ? 3 : 2); ++col) {
        const auto open = [this, mode]() -> TComp& {
          TComp& t = ThreeWinding();
          Open(t);
          window.SetSheet(ParamSheet::Impedances);
          // The mode is chosen in the open closure, so that its power cells are the ones in use
          // when the case types into them.
          window.ThreeWinding().ChooseMode(mode);
          return t;
        };
        if (mode == 2)
          Add(
              "3w VAf " + std::to_string(col), open, [this, col] { return window.ThreeWinding().ForcedPowerCell(col); },
              [this, col](const std::string& t) { window.EditForcedPower(col, t); });
        else
          Add(
              "3w VA user " + std::to_string(col), open,
              [this, col] { return window.ThreeWinding().UserPowerCell(col); },
              [this, col](const std::string& t) { window.EditUserPower(col, t); });
      }
  }

  // The generator's and the synchronous motor's own base.
  void AddMachineBases() {
    for (const char* image : {"Gener_d_img", "Moto_d_img"}) {
      // A std::string of its own for the closures to copy, which also builds the case names.
      const std::string name = image;
      const auto open = [this, name]() -> TComp& {
        TComp& c = Component(name, {{1, 10500}});
        Open(c);
        window.SetMachineBaseShown(true);
        return c;
      };
      // Opened once so that Rows and Editable describe this machine; the window is cancelled after
      // the loop.
      open();
      // Row 0 is left out, and rows that cannot be edited are skipped.
      for (int row = 1; row < window.Machine().Rows(); ++row) {
        if (!window.Machine().Editable(row)) continue;
        Add(
            name + " base row " + std::to_string(row), open, [this, row] { return window.Machine().Cell(row); },
            [this, row](const std::string& t) { window.EditMachineBase(row, t); });
      }
      window.Cancel();
    }
  }

  // The loads' "Power in other ways" in every mode, and the scenario window.
  void AddLoads() {
    for (const char* image : {"Load_d_img", "unsymm_d_img"})
      for (int m = 0; m < kLoadInputModes; ++m) {
        const LoadInputMode mode = static_cast<LoadInputMode>(m);
        const std::string name = image;
        const bool unsymmetrical = name == "unsymm_d_img";
        // Scos is tried only for the unsymmetrical load.
        if (!unsymmetrical && mode == LoadInputMode::Scos) continue;
        const auto open = [this, name, unsymmetrical, mode]() -> TComp& {
          TComp& c = unsymmetrical
                         ? Component(name, {{1, 12.345f}, {2, 6.789f}, {3, 23.456f}, {4, -1.234f}, {5, 3}, {9, 400}})
                         : Component(name, {{1, 1.234567e6f}, {2, 10500}, {3, 0.87654f}});
          Open(c);
          // The mode is chosen after opening, so the grid is already filled from the component's
          // stored values when it switches.
          window.ChooseLoadMode(mode);
          return c;
        };
        // Both columns are covered, with six rows for the unsymmetrical load and two for the
        // symmetrical one.
        for (int col : {kPhysicalCol, kPerUnitCol})
          for (int row = 0; row < (unsymmetrical ? 6 : 2); ++row)
            Add(
                name + " mode " + std::to_string(m) + " " + std::to_string(col) + "," + std::to_string(row), open,
                [this, col, row] { return window.Loads().ModeGrid().Cell(col, row); },
                [this, col, row](const std::string& t) { window.EditLoadMode(col, row, t); });
      }
    // Builds an open function for a given mode; without a mode the scenario window stays as it
    // opens, which is what the parameter cells use.
    const auto scenarios = [this](std::optional<LoadInputMode> mode) {
      return [this, mode]() -> TComp& {
        TComp& c = Component("Load_d_img", {{1, 1.234567e6f}, {2, 10500}, {3, 0.87654f}});
        // The first set repeats the component's own parameters; the other two differ, so that a
        // value ending up in the wrong set would show in the stored texts. They are put before the
        // window opens because it is filled from them.
        c.PutDescrP1(1, "1234567 10500 0.87654 1 ");
        c.PutDescrP1(2, "2345678 10500 0.9 1 ");
        c.PutDescrP1(3, "3456789 11000 0.8 1.5 ");
        Open(c);
        window.OpenScenarios();
        if (mode) window.Scenarios().ChooseMode(*mode);
        return c;
      };
    };
    // Column 0 and row 0 are left out of the parameter cells; the mode cells below start at row 0.
    for (int col = 1; col < ScenarioWindow::kCols; ++col)
      for (int row = 1; row < ScenarioWindow::kParamRows; ++row)
        AddScenario(
            "scenario " + std::to_string(col) + "," + std::to_string(row), scenarios(std::nullopt),
            [this, col, row] { return window.Scenarios().ParamCells().Cell(col, row); },
            [this, col, row](const std::string& t) { window.Scenarios().EditParam(col, row, t); });
    for (int m = 0; m < kLoadInputModes; ++m) {
      const LoadInputMode mode = static_cast<LoadInputMode>(m);
      // The scenarios here belong to the symmetrical load, for which Scos is not tried above
      // either.
      if (mode == LoadInputMode::Scos) continue;
      for (int col = 1; col < ScenarioWindow::kCols; ++col)
        for (int row = 0; row < 2; ++row)
          AddScenario(
              "scenario mode " + std::to_string(m) + " " + std::to_string(col) + "," + std::to_string(row),
              scenarios(mode), [this, col, row] { return window.Scenarios().ModeCells().Cell(col, row); },
              [this, col, row](const std::string& t) { window.Scenarios().EditMode(col, row, t); });
    }
  }

  // The feeder window's twelve grids, each while its page is the edited one.
  void AddFeeder() {
    for (int g = 0; g < kFeederGrids; ++g) {
      const FeederGrid grid = static_cast<FeederGrid>(g);
      const auto open = [this, grid]() -> TComp& {
        TComp& f = Component("feeder_d_img", {});
        // The first element spells out std::pair so that the type of the list can be deduced; the
        // remaining braces convert to it.
        for (const auto& [slot, v] : {std::pair{FeederPar::Vpp, 110000.0f},
                                      {FeederPar::Fi, 1.5f},
                                      {FeederPar::R1, 0.45f},
                                      {FeederPar::X1, 4.2f},
                                      {FeederPar::Rg, 0.05f},
                                      {FeederPar::Xg, 0.6f},
                                      {FeederPar::R0, 0.9f},
                                      {FeederPar::X0, 9.5f},
                                      {FeederPar::R2, 0.45f},
                                      {FeederPar::X2, 4.2f}})
          f.PutPar(slot, v);
        f.PutLabel("F1");
        for (int click = 0; click < 2; ++click) {
          feeder.Fill(f);
          feeder.Bind(f);
        }
        feeder.Show();
        // PageOf finds the page that holds the grid, so the cell typed into lies on the page being
        // edited.
        feeder.SetPage(PageOf(grid));
        feeder.CheckEditBox();
        return f;
      };
      // The row count is asked for before the feeder window has been filled, so it must depend on
      // the grid alone.
      for (int row = 0; row < feeder.Rows(grid); ++row)
        Add(
            "feeder " + std::to_string(g) + " row " + std::to_string(row), open,
            [this, grid, row] { return feeder.Value(grid, row); },
            [this, grid, row](const std::string& t) { feeder.EditCell(grid, row, t); },
            [this] {
              // The feeder window is separate from the parameter window, so the default OK of Add
              // would act on the wrong one; a refusal is cancelled in the same way.
              if (feeder.Ok()) return true;
              feeder.Cancel();
              return false;
            });
    }
  }

  // The line window's six impedance grids.
  void AddLine() {
    const auto open = [this]() -> TComp& {
      TComp& l = Component(
          "Trline_d_img",
          {{1, 0.0512345f}, {2, 3.1234e-6f}, {3, 0.412345f}, {4, 12.3456f}, {5, 0.2345678f}, {6, 1.2345678f}});
      line.Fill(l);
      line.Bind(l);
      line.Show();
      return l;
    };
    // Shared by both kinds of line cell; like the feeder, the line window needs its own OK and its
    // own cancel.
    const auto lineOk = [this] {
      if (line.Ok()) return true;
      line.Cancel();
      return false;
    };
    // Three forms, each with a rectangular and a polar grid, make the six. The form is captured by
    // value, while f serves only for the names.
    for (LineForm form : {LineForm::PerKm, LineForm::Ohms, LineForm::PerUnit}) {
      const std::string f = std::to_string(static_cast<int>(form));
      for (int row = 0; row < kLineRectRows; ++row)
        Add(
            "line " + f + " rect " + std::to_string(row), open, [this, form, row] { return line.RectText(form, row); },
            [this, form, row](const std::string& t) { line.EditRect(form, row, t); }, lineOk);
      for (int row = 0; row < kLinePolarRows; ++row)
        Add(
            "line " + f + " polar " + std::to_string(row), open,
            [this, form, row] { return line.PolarText(form, row); },
            [this, form, row](const std::string& t) { line.EditPolar(form, row, t); }, lineOk);
    }
  }

  void Add(std::string name, std::function<TComp&()> open, std::function<std::string()> shown,
           std::function<void(const std::string&)> type, std::function<bool()> ok = nullptr) {
    // The parameter window's OK is filled in here and not as a default argument, where this cannot
    // be used.
    if (!ok) ok = [this] { return WindowOk(); };
    cases.push_back({std::move(name), std::move(open), std::move(shown), std::move(type), std::move(ok)});
  }
  // The scenario window stores on its own OK, the parameter window then closes.
  void AddScenario(std::string name, std::function<TComp&()> open, std::function<std::string()> shown,
                   std::function<void(const std::string&)> type) {
    // The result is that of the scenario window; the parameter window is cancelled whether or not
    // the sets were stored, which leaves both closed for the next case.
    Add(std::move(name), std::move(open), std::move(shown), std::move(type), [this] {
      const bool stored = window.Scenarios().Ok();
      if (!stored) window.Scenarios().Cancel();
      window.Cancel();
      return stored;
    });
  }

  // Filled by the Add methods before the test loops over it; an entry stays valid only as long as
  // the fixture its closures point to.
  std::vector<CellCase> cases;
  // Both windows work on the diagram of the base class, which is constructed before these members.
  FeederWindow feeder{diagram};
  LineWindow line{diagram};
};

// Each cell: a key, then its text back, stores what the window stores untouched; a value
// with a Return, another key and the text back stores what the value alone stores.
TEST_F(CellTextBackTest, EveryComputedCellGivenItsTextBackStoresWhatItStoredBefore) {
  AddParameterGrids();
  AddTwoWindingSheet();
  AddThreeWindingSheet();
  AddMachineBases();
  AddLoads();
  AddFeeder();
  AddLine();
  // Guards against an empty pass: if the windows reported hardly any editable cells, the loop
  // would succeed without checking much.
  ASSERT_GT(cases.size(), 500u);
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference is what OK stores for an untouched window, not the values put in before, so
    // changes that OK makes by itself do not count as differences.
    TComp& untouched = c.open();
    const std::string shown = c.shown();
    c.ok();
    // Taken before the next open, while this component is still the last one placed.
    const std::vector<std::string> stored = Stored(untouched);
    TComp& escaped = c.open();
    // The key makes the cell differ, and the old text must then bring back the full value behind
    // it. If 1.5123 were shown as 1.51, reading the text as a new number would store 1.51 and the
    // bits would differ.
    c.type("9");
    c.type(shown);
    EXPECT_EQ(c.shown(), shown);
    // The original text is valid input, so OK must accept it; the runs with another value leave
    // this open.
    EXPECT_TRUE(c.ok());
    EXPECT_EQ(Stored(escaped), stored);
    const std::optional<std::string> value = OtherValue(shown);
    if (!value) continue;
    TComp& alone = c.open();
    c.type(*value);
    // The window may refuse the value, for instance when it is out of range. Both runs are then
    // cancelled alike, and the comparison still holds.
    c.ok();
    const std::vector<std::string> expected = Stored(alone);
    TComp& component = c.open();
    c.type(*value);
    // Read after the value was entered, so this is usually its shortened form. Typing it back has
    // to restore the nine-digit value, neither the rounded text nor the value the window opened
    // with.
    const std::string returned = c.shown();
    c.type("9");
    c.type(returned);
    c.ok();
    EXPECT_EQ(Stored(component), expected);
  }
}

}  // namespace
}  // namespace netprot
