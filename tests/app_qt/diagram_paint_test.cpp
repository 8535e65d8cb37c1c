// The diagram view paints only the components that reach into the area being painted: any
// part of the view painted alone shows exactly what the whole view shows there.

#include <gtest/gtest.h>
#include <QImage>
#include <QPixmap>
#include <QToolButton>

#include <string>

#include "app/qt/diagram_view.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class DiagramPaintTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
  }
};

TEST_F(DiagramPaintTest, APartPaintedAloneShowsWhatTheWholeViewShowsThere) {
  // Symbols of several kinds with labels, a long bus across the view and components far
  // outside it.
  int n = 0;
  for (const char* image : {"Load_d", "feeder_d", "trafoyy_d", "Switch_r", "imped_d", "Gener_d", "CurrTrafo_r"}) {
    for (int row = 0; row < 3; ++row) {
      TComp& c = Place(image, 200 + 96 * n, 120 + 160 * row);
      c.PutLabel(std::string("label of ") + image + " " + std::to_string(row));
      c.ShowLabel(true);
    }
    ++n;
  }
  TComp& bus = *Diagram().NewComp(*PaletteType("bush_a"), {.left = -3000, .top = 100, .width = 9000, .height = 8});
  bus.PutLabel("a long bus");
  bus.ShowLabel(true);
  for (int k = 0; k < 50; ++k) Place("Load_d", 5000 + 64 * k, 3000);

  DiagramView& view = window->View();
  const QImage whole = view.grab().toImage();
  for (const QRect part :
       {QRect(250, 110, 90, 70), QRect(0, 90, 300, 40), QRect(410, 250, 200, 200), QRect(620, 420, 64, 64)}) {
    SCOPED_TRACE(std::to_string(part.x()) + "," + std::to_string(part.y()));
    const QImage alone = view.grab(part).toImage().convertToFormat(whole.format());
    EXPECT_EQ(alone, whole.copy(part));
    bool drawn = false;
    for (int y = 0; y < alone.height() && !drawn; ++y)
      for (int x = 0; x < alone.width() && !drawn; ++x) drawn = alone.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(drawn) << "something of the diagram lies in the part";
  }
}

// A filtered component's label shows its mark on the main window, as the label editor
// does; the label's size, by which a click finds it, takes the mark in.
TEST_F(DiagramPaintTest, AFilteredLabelShowsItsMark) {
  TComp& c = Place("imped_d", 200, 120);
  c.PutLabel("Z2");
  c.ShowLabel(true);
  DiagramView& view = window->View();
  const Size plain = view.LabelSize(c);
  ASSERT_GT(plain.width, 0);
  const QRect area(c.pLabel_s()->left, c.pLabel_s()->top, 3 * plain.width, plain.height);
  const QImage before = view.grab(area).toImage();

  c.ChangeFilterState();
  ASSERT_EQ(c.GetLabel().Caption(), "Z2\xA4");
  const Size marked = view.LabelSize(c);
  EXPECT_GT(marked.width, plain.width);
  const QImage after = view.grab(area).toImage().convertToFormat(before.format());
  int mark = 0;
  for (int y = 0; y < after.height(); ++y)
    for (int x = plain.width; x < after.width(); ++x) mark += after.pixel(x, y) != before.pixel(x, y) ? 1 : 0;
  EXPECT_GT(mark, 0) << "the mark stands right of the caption";
}

// The palette floats over the diagram: a bus, a symbol and labels lying beneath it leave it
// as it shows over an empty diagram, and the diagram shows again where the palette leaves.
TEST_F(DiagramPaintTest, ThePaletteHidesTheDiagramBeneathIt) {
  Child<QToolButton>("HideBut")->click();  // the component menu shows again
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0);
  const QRect palette(menu.left, menu.top, menu.Width(), menu.Height());
  DiagramView& view = window->View();
  const QImage empty = view.grab(palette).toImage();

  TComp& bus = *Diagram().NewComp(*PaletteType("bush_a"),
                                  {.left = -200, .top = palette.center().y(), .width = 2000, .height = 8});
  bus.PutLabel("B201 beneath the palette");
  bus.ShowLabel(true);
  const Telcomp& entry = *PaletteType("Load_d");
  TComp& load = Place("Load_d", entry.Left(), entry.Top() + 4);
  load.PutLabel("F11");
  load.ShowLabel(true);
  view.repaint();
  EXPECT_EQ(view.grab(palette).toImage(), empty);
  // Right of the palette the bus shows.
  const QImage beside = view.grab(QRect(palette.right() + 20, palette.center().y(), 40, 24)).toImage();
  bool drawn = false;
  for (int y = 0; y < beside.height() && !drawn; ++y)
    for (int x = 0; x < beside.width() && !drawn; ++x) drawn = beside.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_TRUE(drawn);
}

}  // namespace
}  // namespace netprot
