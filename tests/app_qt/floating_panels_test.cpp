// The floating controls of the main window as the user meets them: the component menu
// around the palette, the parameter-window box, the memos, the node search panel, the
// warning icon and the "&Buttons" item.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <vector>

#include "app/diagram_controls.h"
#include "app/window_places.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class FloatingPanelsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    window->resize(1000, 700);
  }
  ComponentMenu& Menu() { return window->Menu(); }
  QPoint OnMenu(int x, int y) { return {Menu().Left() + x, Menu().Top() + y}; }
  void Click(QPoint at) { QTest::mouseClick(&window->View(), Qt::LeftButton, {}, at); }
};

TEST_F(FloatingPanelsTest, DraggingTheMenuByItsTitleTakesThePaletteAlong) {
  Telcomp& load = *PaletteType("Load_d");
  Telcomp& bus = *PaletteType("bush_a");
  const QPoint loadAt(load.Left(), load.Top());
  const QPoint busAt(bus.Left(), bus.Top());
  const int menuLeft = Menu().Left();
  QWidget* view = &window->View();

  const QPoint grip = OnMenu(20, 10);
  QTest::mousePress(view, Qt::LeftButton, {}, grip);
  QTest::mouseMove(view, grip + QPoint(50, 0));
  QTest::mouseMove(view, grip + QPoint(100, 0));
  QTest::mouseRelease(view, Qt::LeftButton, {}, grip + QPoint(100, 0));

  EXPECT_EQ(Menu().Left(), menuLeft + 100);
  EXPECT_EQ(QPoint(load.Left(), load.Top()), loadAt + QPoint(100, 0));
  EXPECT_EQ(QPoint(bus.Left(), bus.Top()), busAt + QPoint(100, 0));
  EXPECT_EQ(view->cursor().shape(), Qt::SizeBDiagCursor);
  EXPECT_EQ(Diagram().NumberOfComponents(), 0);
  // A drop on the menu makes nothing; the locate windows keep clear of it.
  EXPECT_EQ(window->ComponentMenuBounds(), Menu().Bounds());
}

TEST_F(FloatingPanelsTest, TabsAndTheCloseButtonWork) {
  Telcomp& down = *PaletteType("Load_d");
  Telcomp& right = *PaletteType("Load_r");
  Click(OnMenu(40, 30));  // ">"
  EXPECT_FALSE(down.Visible());
  EXPECT_TRUE(right.Visible());
  EXPECT_EQ(window->View().PaletteEntryAt(QPoint(right.Left() + 4, right.Top() + 4)), &right);

  auto* hideBut = Child<QToolButton>("HideBut");
  Click(OnMenu(Menu().Width() - 5, 10));
  EXPECT_TRUE(hideBut->isChecked());
  EXPECT_FALSE(Menu().Visible());
  EXPECT_FALSE(right.Visible());
  hideBut->click();
  EXPECT_TRUE(Menu().Visible());
  EXPECT_TRUE(right.Visible());
  EXPECT_FALSE(down.Visible());
}

TEST_F(FloatingPanelsTest, TheSearchButtonOpensTheFindWindowBesideTheMenu) {
  auto* breakerBut = Child<QToolButton>("BreakerBut");
  breakerBut->click();
  ASSERT_TRUE(breakerBut->isChecked());
  Click(OnMenu(Menu().Width() - 40, 10));
  QWidget* locate = Form("TLocateForm");
  EXPECT_TRUE(locate->isVisible());
  EXPECT_EQ(locate->windowTitle(), "Find");
  // Asked for at the menu's left + 200, which reaches into the menu's right edge: just right of it.
  EXPECT_EQ(locate->pos(),
            window->View().mapToGlobal(QPoint(Menu().Left() + Menu().Width() + kPaletteGap, Menu().Top() + 100)));
  EXPECT_EQ(Form("TFindForm")->pos(), locate->pos() + QPoint(locate->frameGeometry().width(), 0));
  EXPECT_EQ(Form("TFindForm")->windowTitle(), "Find also");
  EXPECT_FALSE(Form("TFindForm")->isVisible());
  EXPECT_FALSE(breakerBut->isChecked());
  EXPECT_FALSE(breakerBut->isEnabled());

  // A palette entry now lists its components instead of giving one.
  TComp& placed = Place("Load_d", 500, 300);
  placed.PutLabel("L1");
  const Telcomp& load = *PaletteType("Load_d");
  Click(QPoint(load.Left() + 8, load.Top() + 8));
  EXPECT_EQ(Diagram().NumberOfComponents(), 1);
  auto* grid = In<QTableWidget>(locate, "LocateGrid");
  ASSERT_NE(grid->item(0, 1), nullptr);
  EXPECT_EQ(grid->item(0, 1)->text(), "L1");

  Click(OnMenu(Menu().Width() - 40, 10));
  EXPECT_FALSE(Diagram().Editing().locate.paletteLocate);
  EXPECT_TRUE(breakerBut->isEnabled());
  EXPECT_FALSE(locate->isVisible());
}

// The ampacity filters of lines and the relay-mode filters serve the find mode; the copy
// mode lists every component of the type and hides them.
TEST_F(FloatingPanelsTest, TheFilterButtonsShowInFindModeOnly) {
  Place("Trline_d", 500, 300).PutLabel("TL");
  const Telcomp& line = *PaletteType("Trline_d");
  const QPoint entry(line.Left() + 8, line.Top() + 8);
  QWidget* locate = Form("TLocateForm");
  QWidget* amp1 = In<QWidget>(locate, "Amp1But");

  Click(OnMenu(Menu().Width() - 40, 10));  // find
  Click(entry);
  EXPECT_TRUE(amp1->isVisible());
  Click(OnMenu(Menu().Width() - 40, 10));  // off

  Click(OnMenu(Menu().Width() - 60, 10));  // copy parameters
  Click(entry);
  EXPECT_TRUE(locate->isVisible());
  EXPECT_FALSE(amp1->isVisible());
}

TEST_F(FloatingPanelsTest, ParamBoxCancelRestoresTheBoxesCheckedAtOpening) {
  auto* tl = Child<QAction>("TLBox");
  auto* feed = Child<QAction>("FeedBox");
  tl->setChecked(true);
  feed->setChecked(false);
  QWidget* box = Child<QWidget>("ParamBox");
  Child<QAction>("ParamWindowItem")->trigger();
  EXPECT_TRUE(box->isVisible());
  // Under the tool bars at 156, or just right of the palette where that would cover it.
  const QRect palette = PaletteInWindow();
  ASSERT_FALSE(palette.isEmpty());
  EXPECT_EQ(box->pos(), QPoint(palette.right() >= 156 ? palette.right() + 1 + kPaletteGap : 156, window->View().y()));
  EXPECT_FALSE(box->geometry().intersects(palette));

  Child<QPushButton>("ClearParamBut")->click();
  EXPECT_FALSE(tl->isChecked());
  QCheckBox* feedBox = nullptr;  // the box the user ticks
  for (QCheckBox* b : box->findChildren<QCheckBox*>())
    if (b->text() == "feeders, loads") feedBox = b;
  ASSERT_NE(feedBox, nullptr);
  QTest::mouseClick(feedBox, Qt::LeftButton);
  EXPECT_TRUE(feed->isChecked());
  Child<QPushButton>("CancelParamBut")->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(tl->isChecked());
  EXPECT_FALSE(feed->isChecked());
  EXPECT_EQ(Diagram().Settings().paramWindowGroups, ParamWindowGroupsOfFilterMask(window->ParamWindowBoxes().Mask()));

  Child<QAction>("ParamWindowItem")->trigger();
  Child<QPushButton>("SetParamBut")->click();
  Child<QPushButton>("OKparamBut")->click();
  EXPECT_FALSE(box->isVisible());
  EXPECT_TRUE(feed->isChecked());
  EXPECT_EQ(window->ParamWindowBoxes().Mask(), 0xFFFu);
}

TEST_F(FloatingPanelsTest, TheSequenceMemoResizesMovesAndCloses) {
  const std::vector<std::int32_t> matrix{1, 22, 333};
  window->ShowIntMatrix(matrix, 1, 3);
  auto* memo = Child<QPlainTextEdit>("OutMemo");
  ASSERT_TRUE(memo->isVisible());
  EXPECT_EQ(memo->size(), QSize(352, 48));
  // On the diagram: below the tool bars, just right of the palette.
  EXPECT_EQ(memo->pos(), QPoint(PaletteInWindow().right() + 1 + kPaletteGap, window->View().y()));
  EXPECT_EQ(memo->toPlainText(), "         1        22       333");

  QWidget* area = memo->viewport();
  const auto at = [&](int x, int y) { return area->mapFrom(memo, QPoint(x, y)); };
  const QPoint place = memo->pos();
  QTest::mouseMove(area, at(349, 30));
  QTest::mousePress(area, Qt::LeftButton, {}, at(349, 30));
  QTest::mouseMove(area, at(369, 30));
  QTest::mouseRelease(area, Qt::LeftButton, {}, at(369, 30));
  EXPECT_EQ(memo->size(), QSize(372, 48));
  EXPECT_EQ(memo->pos(), place);

  auto* seqItem = Child<QAction>("SeqImpedItem");
  seqItem->setEnabled(true);
  seqItem->setChecked(true);
  QTest::mouseClick(area, Qt::LeftButton, {}, at(10, 8));  // the close corner
  EXPECT_FALSE(memo->isVisible());
  EXPECT_FALSE(seqItem->isChecked());

  // A right click on the title brings it back; a right click on the memo hides it.
  auto* title = Child<QLineEdit>("NetTitle");
  QTest::mouseClick(title, Qt::RightButton, {}, QPoint(4, 4));
  EXPECT_TRUE(memo->isVisible());
  // The press that the platform turns into a menu request opens no text menu over them.
  bool menuShown = false;
  QTimer::singleShot(0, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      menuShown = true;
      popup->close();
    }
  });
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), title->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(title, &request);
  QApplication::processEvents();
  EXPECT_FALSE(menuShown);
  QTest::mouseClick(area, Qt::RightButton, {}, at(100, 30));
  EXPECT_FALSE(memo->isVisible());
}

// A right click on the network title brings back the sequence-impedance memo and the mho
// window's notes only when they have something to show, each placed on the diagram: below the
// bars, off the palette, wherever it was left (the notes at the window's top left corner).
TEST_F(FloatingPanelsTest, TheTitlesRightClickShowsOnlyMemosWithTextPlacedOnTheDiagram) {
  auto* title = Child<QLineEdit>("NetTitle");
  auto* sequences = Child<QPlainTextEdit>("OutMemo");
  auto* notes = Child<QPlainTextEdit>("MatMemo");
  for (QPlainTextEdit* memo : {sequences, notes}) {
    memo->clear();
    memo->move(0, 0);
  }
  QTest::mouseClick(title, Qt::RightButton, {}, QPoint(4, 4));
  EXPECT_FALSE(sequences->isVisible()) << "an empty memo showed";
  EXPECT_FALSE(notes->isVisible()) << "an empty memo showed";

  for (QPlainTextEdit* memo : {sequences, notes}) memo->setPlainText("Z1 = 0.1 + j0.4");
  QTest::mouseClick(title, Qt::RightButton, {}, QPoint(4, 4));
  const QRect diagram = window->View().geometry();
  for (QPlainTextEdit* memo : {sequences, notes}) {
    SCOPED_TRACE(memo->objectName().toStdString());
    EXPECT_TRUE(memo->isVisible());
    EXPECT_GE(memo->y(), diagram.top()) << "over the bars";
    EXPECT_FALSE(memo->geometry().intersects(PaletteInWindow())) << "over the palette";
    memo->hide();
  }
}

// A window of the program shown where the memo opens (a relay's chart opened before "Z012")
// does not hide it: the memo opens where no window covers it, the diagram having the room.
TEST_F(FloatingPanelsTest, TheSequenceMemoOpensClearOfTheWindowsShown) {
  window->resize(1000, 700);
  const QPoint beside = window->View().mapToGlobal(QPoint(PaletteInWindow().right() + 1 + kPaletteGap, 0));
  QWidget other(window.get(), Qt::Tool);
  other.setGeometry(QRect(beside, QSize(300, 300)));
  other.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
  const std::vector<std::int32_t> matrix{1, 22, 333};
  window->ShowIntMatrix(matrix, 1, 3);
  auto* memo = Child<QPlainTextEdit>("OutMemo");
  ASSERT_TRUE(memo->isVisible());
  const QRect onScreen(memo->mapToGlobal(QPoint(0, 0)), memo->size());
  EXPECT_FALSE(onScreen.intersects(other.frameGeometry()));
  EXPECT_FALSE(memo->geometry().intersects(PaletteInWindow()));
  EXPECT_GE(memo->y(), window->View().y());
  EXPECT_LE(memo->geometry().right(), window->View().geometry().right());
}

// The parameter-window box is a panel of the diagram, and the program's windows stand above
// the main window: a chart window open where the box shows (beside the palette, under the
// bars) would hide its lower boxes, "Clear all" and "Cancel". The box opens where no window
// covers it, the diagram having the room, still off the palette and on the diagram.
TEST_F(FloatingPanelsTest, TheParamBoxOpensClearOfTheWindowsShown) {
  const QRect palette = PaletteInWindow();
  ASSERT_FALSE(palette.isEmpty());
  QWidget* chart = Form("TRelayCurr");
  chart->show();
  chart->move(window->View().mapToGlobal(QPoint(palette.right() + 1 + kPaletteGap, 0)));
  QApplication::processEvents();
  QWidget* box = Child<QWidget>("ParamBox");
  Child<QAction>("ParamWindowItem")->trigger();
  ASSERT_TRUE(box->isVisible());
  const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
  EXPECT_FALSE(onScreen.intersects(chart->frameGeometry())) << box->x() << "," << box->y();
  EXPECT_FALSE(box->geometry().intersects(palette));
  EXPECT_TRUE(window->View().geometry().contains(box->geometry()));
  // Shown over nothing, it opens beside the palette again.
  Child<QPushButton>("OKparamBut")->click();
  chart->hide();
  Child<QAction>("ParamWindowItem")->trigger();
  const int besidePalette = palette.right() >= 156 ? palette.right() + 1 + kPaletteGap : 156;
  EXPECT_EQ(box->pos(), QPoint(besidePalette, window->View().y()));
}

// The distance windows' notes memos on the main window: sized by their edges, moved by their
// inside, hidden by a right click only (their top-left corner closes nothing).
TEST_F(FloatingPanelsTest, TheDistanceNotesMemosResizeMoveAndHideByARightClick) {
  for (const char* name : {"MatMemo", "PolyMemo"}) {
    SCOPED_TRACE(name);
    auto* memo = Child<QPlainTextEdit>(name);
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toolTip(), "Right click to hide");
    memo->move(200, 200);
    memo->show();
    QWidget* area = memo->viewport();
    const auto at = [&](int x, int y) { return area->mapFrom(memo, QPoint(x, y)); };
    const QSize size = memo->size();
    const int bottom = size.height() - 2;
    QTest::mouseMove(area, at(100, bottom));
    QTest::mousePress(area, Qt::LeftButton, {}, at(100, bottom));
    QTest::mouseMove(area, at(100, bottom + 30));
    QTest::mouseRelease(area, Qt::LeftButton, {}, at(100, bottom + 30));
    EXPECT_EQ(memo->size(), QSize(size.width(), size.height() + 30));
    EXPECT_EQ(memo->pos(), QPoint(200, 200));

    QTest::mouseMove(area, at(100, 40));
    QTest::mousePress(area, Qt::LeftButton, {}, at(100, 40));
    QTest::mouseMove(area, at(120, 50));
    QTest::mouseRelease(area, Qt::LeftButton, {}, at(120, 50));
    EXPECT_EQ(memo->pos(), QPoint(220, 210));

    QTest::mouseClick(area, Qt::LeftButton, {}, at(10, 8));
    EXPECT_TRUE(memo->isVisible());
    QTest::mouseClick(area, Qt::RightButton, {}, at(100, 30));
    EXPECT_FALSE(memo->isVisible());
  }
}

// The buttons few need are hidden until the item shows them; the settings file keeps no
// line for it, so every start begins without them.
TEST_F(FloatingPanelsTest, TheButtonsItemShowsTheButtonsFewNeed) {
  auto* item = Child<QAction>("ButMenu");
  EXPECT_FALSE(item->isChecked());
  const char* names[] = {"NodeBut", "ZeroVoltBut", "CloseBut", "ParamGroupBut", "mOhmBut", "IdealTrBut"};
  for (const char* name : names) EXPECT_FALSE(Child<QToolButton>(name)->isVisible()) << name;
  EXPECT_TRUE(Child<QToolButton>("PhaseBut")->isVisible());
  // The tool bars lay their buttons out anew with their next events.
  const auto shown = [&](bool visible) {
    return QTest::qWaitFor([&] {
      for (const char* name : names)
        if (Child<QToolButton>(name)->isVisible() != visible) return false;
      return true;
    });
  };
  item->trigger();
  EXPECT_TRUE(shown(true));
  for (const char* name : names) EXPECT_TRUE(Child<QToolButton>(name)->isEnabled()) << name;
  item->trigger();
  EXPECT_TRUE(shown(false));
  EXPECT_TRUE(Child<QToolButton>("PhaseBut")->isVisible());
}

TEST_F(FloatingPanelsTest, TheNodePanelFindsComponentsOnANodeOneAfterTheOther) {
  TComp& first = Place("imped_d", 400, 300);
  TComp& second = Place("imped_d", 400, 400);
  first.PutNode(1, 7);
  second.PutNode(2, 7);
  Child<QAction>("NodeItem")->trigger();
  QWidget* panel = Child<QWidget>("NodePanel");
  EXPECT_TRUE(panel->isVisible());
  auto* edit = Child<QLineEdit>("NodeEdit");
  auto* find = Child<QPushButton>("FindNodeBut");
  edit->setText("7");
  find->click();
  QWidget* marker = Child<QWidget>("NodeImage");
  EXPECT_TRUE(marker->isVisible());
  EXPECT_EQ(find->property("tag").toInt(), 1);
  const QPoint firstMark = marker->pos();
  const Point pin = first.GetNxy(1);
  EXPECT_EQ(marker->pos() + QPoint(marker->width() / 2, marker->height() / 2), QPoint(pin.x, pin.y))
      << "the marker sits on the pin";
  find->click();
  EXPECT_NE(marker->pos(), firstMark);
  // A changed text starts again from the first component.
  edit->setText("7 ");
  EXPECT_EQ(find->property("tag").toInt(), 0);

  // The component found is framed by the locate marker (the impedance sum has a "square" too).
  QWidget* square = nullptr;
  for (QWidget* w : window->View().findChildren<QWidget*>("square"))
    if (w->isVisible()) square = w;
  ASSERT_NE(square, nullptr);
  const QPoint framed = square->pos();
  const QPoint marked = marker->pos();
  // A text that is no node number does nothing, a label neither: both markers stay.
  for (const QString& text : {QString::fromStdString(second.GetLabel().Caption()), QString("3a")}) {
    edit->setText(text);
    find->click();
    EXPECT_TRUE(marker->isVisible()) << text.toStdString();
    EXPECT_EQ(marker->pos(), marked);
    EXPECT_TRUE(square->isVisible());
    EXPECT_EQ(square->pos(), framed);
  }
  edit->setText("9");
  find->click();
  EXPECT_FALSE(square->isVisible()) << "a node searched in vain leaves no marker behind";
  EXPECT_FALSE(marker->isVisible());

  Child<QPushButton>("NodeExitBut")->click();
  EXPECT_FALSE(panel->isVisible());
  EXPECT_FALSE(marker->isVisible());
}

}  // namespace
}  // namespace netprot
