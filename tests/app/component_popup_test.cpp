// The component pop-up menu, the report filter commands of the "&Advanced" menu and the
// symbol and variant pickers, on the program's diagram without windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/component_popup.h"
#include "app/variant_pickers.h"
#include "editor/component_mouse.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

struct SearchWindowHost final : VariantPickerHost {
  bool SearchWindowVisible() const override { return searchShown; }
  void BreakerButClick() override { ++breakerClicks; }
  bool searchShown = false;
  int breakerClicks = 0;
};

class ComponentPopupTest : public testing::ProgramDiagramTest {
 protected:
  ComponentPopupTest() { pickers.SetHost(&pickerHost); }

  // The right click on the component: the menu as the pointer code prepares it.
  void RightClick(TComp& component) { popup.Prepare(ComponentPopupMenu(component)); }
  TComp& Labelled(std::string_view image, std::string label, int x, int y) {
    TComp& component = Place(image, x, y);
    component.PutLabel(label);
    return component;
  }

  ComponentKeys keys{diagram};
  VariantPickers pickers{diagram, keys};
  ComponentPopupCommands popup{diagram, pickers, keys};
  ReportFilterCommands filter{diagram, editor};
  SearchWindowHost pickerHost;
};

TEST(VariantPickerCells, CellsAreCountedFromTheFirstRowUnderTheTitle) {
  struct Case {
    int x, y, symbolCell, variantCell;
  };
  for (const Case& c : {Case{40, 30, 2, 1}, Case{0, 210, 21, 10}, Case{40, 210, 22, 11}, Case{40, 70, 6, 3},
                        Case{127, 60, 8, 5}, Case{0, 24, 1, 0}}) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    EXPECT_EQ(SymbolPickerCell(c.x, c.y), c.symbolCell);
    EXPECT_EQ(VariantPickerCell(c.x, c.y), c.variantCell);
  }
}

// "Symbol" on a "breaker-2" opens the symbol picker at the shared place; a cell applies
// its symbol (21 opens the breaker), a cell past 21 applies nothing; each click closes the
// picker and, while the search window shows, refreshes the open-breaker lists.
TEST_F(ComponentPopupTest, SymbolPickerAppliesTheClickedCellAndCloses) {
  TComp& breaker = Labelled("symbolv_a", "Q1", 300, 100);
  breaker.PutAdpar(0);
  RightClick(breaker);
  EXPECT_EQ(popup.SymbolCaption(), "Symbol (+open/close)");
  pickerHost.searchShown = true;
  diagram.SetModified(false);

  popup.SymbolItemClick();
  ASSERT_TRUE(pickers.Open(PickerKind::Symbol));
  EXPECT_EQ(pickers.Position(PickerKind::Symbol), (Point{15, 390}));
  EXPECT_EQ(pickers.OpenCellSymbol(), 1);  // variant 0 shows symbol 1 open
  EXPECT_TRUE(pickers.MouseDown(PickerKind::Symbol, 40, 30));
  EXPECT_EQ(breaker.GetAdpar(), 2);
  EXPECT_EQ(breaker.TypeText(), "breaker-2");
  EXPECT_FALSE(pickers.Open(PickerKind::Symbol));
  EXPECT_EQ(pickers.Position(PickerKind::Symbol), (Point{-200, -200}));
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(pickerHost.breakerClicks, 1);

  popup.SymbolItemClick();
  EXPECT_EQ(pickers.OpenCellSymbol(), 2);
  EXPECT_TRUE(pickers.MouseDown(PickerKind::Symbol, 0, 210));
  EXPECT_EQ(breaker.TypeText(), "open");
  EXPECT_EQ(breaker.GetAdpar(), 2);

  popup.SymbolItemClick();
  EXPECT_FALSE(pickers.MouseDown(PickerKind::Symbol, 40, 210));
  EXPECT_FALSE(pickers.Open(PickerKind::Symbol));
  EXPECT_EQ(breaker.TypeText(), "open");
  EXPECT_EQ(pickerHost.breakerClicks, 3);
}

TEST_F(ComponentPopupTest, BreakerAndTransformerPickersApplyTheirVariant) {
  TComp& breaker = Labelled("Switch_d", "B1", 300, 100);
  RightClick(breaker);
  EXPECT_EQ(popup.SymbolCaption(), "Symbol");
  popup.SymbolItemClick();
  ASSERT_TRUE(pickers.Open(PickerKind::Breaker));
  EXPECT_TRUE(pickers.MouseDown(PickerKind::Breaker, 40, 70));
  EXPECT_EQ(breaker.GetAdpar(), 3);
  EXPECT_FALSE(pickers.Open(PickerKind::Breaker));

  TComp& trafo = Labelled("TrafoYD_d", "T1", 400, 100);
  RightClick(trafo);
  popup.SymbolItemClick();
  ASSERT_TRUE(pickers.Open(PickerKind::TrafoYD));
  EXPECT_TRUE(pickers.MouseDown(PickerKind::TrafoYD, 40, 30));
  EXPECT_EQ(trafo.GetAdpar(), 1);
}

// The title left of the close mark neither closes nor applies; dragging there moves the
// picker, and the next picker of any kind opens where it was left.
TEST_F(ComponentPopupTest, PickerTitleDragsAndItsMarkCloses) {
  TComp& breaker = Labelled("Switch_d", "B1", 300, 100);
  RightClick(breaker);
  popup.SymbolItemClick();
  const int before = breaker.GetAdpar();
  EXPECT_FALSE(pickers.MouseDown(PickerKind::Breaker, 10, 10));
  EXPECT_TRUE(pickers.Open(PickerKind::Breaker));
  pickers.MouseMove(PickerKind::Breaker, false, 10, 5);
  pickers.MouseMove(PickerKind::Breaker, true, 110, 25);  // below the title: ignored
  pickers.MouseMove(PickerKind::Breaker, true, 110, 15);
  EXPECT_EQ(pickers.Position(PickerKind::Breaker), (Point{115, 400}));
  EXPECT_FALSE(pickers.MouseDown(PickerKind::Breaker, 50, 5));  // the close mark
  EXPECT_FALSE(pickers.Open(PickerKind::Breaker));
  EXPECT_EQ(breaker.GetAdpar(), before);

  TComp& trafo = Labelled("trafoyy_d", "T1", 400, 100);
  RightClick(trafo);
  popup.SymbolItemClick();
  EXPECT_EQ(pickers.Position(PickerKind::TrafoYY), (Point{115, 400}));
}

// A picker is bound to the component it was opened for: when that component leaves the
// diagram, the picker closes, and the menu's commands find nothing to act on.
TEST_F(ComponentPopupTest, AComponentThatLeavesClosesItsPickerAndEmptiesTheMenu) {
  TComp& breaker = Labelled("Switch_d", "B1", 300, 100);
  RightClick(breaker);
  popup.SymbolItemClick();
  ASSERT_TRUE(pickers.Open(PickerKind::Breaker));
  editor.DeleteFromPopup(&breaker);
  EXPECT_FALSE(pickers.Open(PickerKind::Breaker));
  EXPECT_EQ(popup.Clicked(), nullptr);
  EXPECT_EQ(popup.Tagged(kPopupFilterEntry), nullptr);
  diagram.SetModified(false);
  popup.FilterItemClick();
  popup.UseItemClick();
  EXPECT_FALSE(diagram.Modified());
}

// A colour or in-use command acts once per right click; neither acts before one.
TEST_F(ComponentPopupTest, ColourAndInUseActOncePerRightClick) {
  TComp& load = Labelled("Load_d", "L", 300, 100);
  popup.ColourItemClick(2);
  EXPECT_EQ(load.ColorIndex(), 1);
  RightClick(load);
  EXPECT_TRUE(popup.Item(0).enabled);
  popup.ColourItemClick(4);
  EXPECT_EQ(load.ColorIndex(), 4);
  EXPECT_TRUE(diagram.Modified());
  popup.ColourItemClick(2);
  EXPECT_EQ(load.ColorIndex(), 4);

  RightClick(load);
  popup.UseItemClick();
  EXPECT_FALSE(load.IsInUse());
  popup.UseItemClick();
  EXPECT_FALSE(load.IsInUse());
}

// Filter toggles the mark; the menu of the moving image greys the items but keeps what
// the tags hold.
TEST_F(ComponentPopupTest, FilterTogglesTheMarkOfTheTaggedComponent) {
  TComp& load = Labelled("Load_d", "L1", 300, 100);
  RightClick(load);
  EXPECT_FALSE(popup.Item(kPopupFilterEntry).checked);
  popup.FilterItemClick();
  EXPECT_EQ(load.GetLabel().Caption(), "L1\xA4");
  PopupMenuState moving;
  for (int k = 0; k + 1 < kPopupEntries; ++k) moving.entries[static_cast<std::size_t>(k)].enabled = false;
  popup.Prepare(moving);
  EXPECT_FALSE(popup.Item(kPopupFilterEntry).enabled);
  EXPECT_EQ(popup.Tagged(kPopupFilterEntry), &load);
  RightClick(load);
  EXPECT_TRUE(popup.Item(kPopupFilterEntry).checked);
}

// Paste takes the clipboard text of a component of the same type and keeps what the
// component had; undo puts that back. Another type's text changes nothing, and undo
// before any paste neither.
TEST_F(ComponentPopupTest, PastedParametersComeFromTheClipboardAndUndoPutsThemBack) {
  TComp& source = Labelled("Load_d", "L1", 300, 100);
  TComp& target = Labelled("Load_d", "L2", 400, 100);
  TComp& feeder = Labelled("feeder_d", "F", 500, 100);
  source.PutPar(1, 7.5f);
  target.PutPar(1, 2.0f);
  RightClick(source);
  const std::optional<std::string> text = popup.ParamCopyItemClick();
  ASSERT_TRUE(text);

  RightClick(target);
  diagram.SetModified(false);
  popup.UndoPasteItemClick();
  EXPECT_EQ(target.GetPar(1), 2.0f);
  EXPECT_FALSE(diagram.Modified());
  popup.ParamPasteItemClick(*text);
  EXPECT_EQ(target.GetPar(1), 7.5f);
  EXPECT_TRUE(diagram.Modified());
  popup.UndoPasteItemClick();
  EXPECT_EQ(target.GetPar(1), 2.0f);

  RightClick(feeder);
  const float feederValue = feeder.GetPar(1);
  popup.ParamPasteItemClick(*text);
  EXPECT_EQ(feeder.GetPar(1), feederValue);
}

// Reset takes every filter mark away and remembers it, Show finds nothing then, Restore
// brings the marks back and shows them.
TEST_F(ComponentPopupTest, FilterResetShowRestoreRoundTrip) {
  TComp& first = Labelled("Load_d", "L1\xA4", 300, 100);
  TComp& second = Labelled("Load_d", "L2", 400, 100);
  filter.ShowItemClick();
  EXPECT_TRUE(diagram.Editing().filterHighlight);
  diagram.SetModified(false);

  filter.ResetItemClick();
  EXPECT_EQ(first.GetLabel().Caption(), "L1");
  EXPECT_EQ(second.GetLabel().Caption(), "L2");
  EXPECT_FALSE(diagram.Editing().filterHighlight);
  EXPECT_FALSE(editor.GetSelection().moving.visible);
  EXPECT_TRUE(diagram.Modified());

  filter.ShowItemClick();
  EXPECT_FALSE(diagram.Editing().filterHighlight);
  EXPECT_FALSE(editor.GetSelection().moving.visible);

  filter.RestoreItemClick();
  EXPECT_EQ(first.GetLabel().Caption(), "L1\xA4");
  EXPECT_EQ(second.GetLabel().Caption(), "L2");
  EXPECT_TRUE(diagram.Editing().filterHighlight);
  EXPECT_TRUE(editor.GetSelection().moving.visible);
}

}  // namespace
}  // namespace netprot
