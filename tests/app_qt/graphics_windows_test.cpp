#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QImage>
#include <QKeySequence>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "editor/qt/diagram_form.h"
#include "graphics/qt/draw_menu_form.h"
#include "program_window_fixture.h"

namespace netprot::testing {
namespace {

class GraphicsWindowsTest : public ProgramWindowTest {};

TEST_F(GraphicsWindowsTest, TheGraphButtonsWindowTakesTheMouseAndEveryDrawingMarksTheDiagram) {
  ShowWindow();
  QToolButton* graphBut = Child<QToolButton>("GraphBut");
  ASSERT_NE(graphBut, nullptr);
  graphBut->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  EXPECT_TRUE(drawMenu->isVisible());
  Diagram().SetModified(false);

  drawMenu->Rules().ToolClicked(kGraphelRectangle);
  QWidget& view = window->View();
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(300, 300));
  QTest::mouseMove(&view, QPoint(360, 340));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(360, 340));
  ASSERT_EQ(window->Graphics().Count(), 1u);
  EXPECT_TRUE(Diagram().Modified());
  EXPECT_TRUE(Diagram().Lists().selection.empty()) << "the diagram editor had no part in it";

  graphBut->click();
  EXPECT_FALSE(drawMenu->isVisible());
}

// A result box floats over the drawings: while the "Graphical elements" window is open its
// close marks and its drag work as without it, and the drawing tool gets none of it.
TEST_F(GraphicsWindowsTest, AResultBoxTakesItsPressesWhileTheDrawingWindowIsOpen) {
  ShowWindow();
  window->resize(1000, 700);
  HideComponentMenu();
  TComp& first = Place("feeder_d", 400, 300);
  TComp& second = Place("feeder_d", 400, 400);
  Click(first);
  Click(second);
  const TResMemo* box = first.Results().GetResPoint();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->visible);
  ASSERT_NE(second.Results().GetResPoint(), nullptr);

  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  ASSERT_TRUE(drawMenu->isVisible());
  drawMenu->Rules().ToolClicked(kGraphelRectangle);  // a press on free ground starts a rectangle
  QWidget& view = window->View();

  // Dragged by its title right of the close marks (the second box, opened below it and 8
  // pixels to the left, covers the rest) 60 pixels left and 40 down.
  const QPoint body(box->left + 60, box->top + 10);
  const QPoint start(box->left, box->top);
  QTest::mousePress(&view, Qt::LeftButton, {}, body);
  QTest::mouseMove(&view, body + QPoint(-60, 40));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, body + QPoint(-60, 40));
  EXPECT_EQ(QPoint(box->left, box->top), start + QPoint(-60, 40));
  EXPECT_EQ(window->Graphics().Count(), 0u) << "no rectangle was drawn";

  // "(X" closes the box under it, "xx" every box.
  const TResMemo* top = second.Results().GetResPoint();
  ASSERT_NE(top, nullptr);
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(top->left + 6, top->top + 6));
  EXPECT_EQ(second.Results().GetResPoint(), nullptr);
  ASSERT_NE(first.Results().GetResPoint(), nullptr);
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(box->left + 28, box->top + 6));
  EXPECT_EQ(first.Results().GetResPoint(), nullptr);
  EXPECT_EQ(window->Graphics().Count(), 0u);

  // Away from the boxes the drawing tool has the mouse.
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(500, 500));
  QTest::mouseMove(&view, QPoint(560, 540));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(560, 540));
  EXPECT_EQ(window->Graphics().Count(), 1u);
}

// The user's way of writing a note: "A", a click on the diagram, the text, a click away.
TEST_F(GraphicsWindowsTest, TheTextToolPlacesTheTextTypedAfterAClick) {
  ShowWindow();
  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  drawMenu->findChild<QToolButton*>("MemoBut")->click();
  QWidget& view = window->View();
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(500, 300));
  auto* box = view.findChild<QPlainTextEdit*>("GraphicsMemoBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->pos(), QPoint(500, 300));
  QTest::keyClicks(box, "T1 110/20 kV");
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_FALSE(box->isVisible());
  ASSERT_EQ(window->Graphics().Count(), 1u);
  EXPECT_EQ(window->Graphics().Elements().back()->text, "T1 110/20 kV");
}

// The way to a note pointing up in another font: "A", a click, the text, "^" and "font" in
// the drawing window, more text, a click away. The click on the drawing window leaves the
// box open; the buttons act on the note being typed.
TEST_F(GraphicsWindowsTest, TheDirectionAndFontButtonsActOnTheNoteBeingTyped) {
  ShowWindow();
  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  GraphelFont shown;
  GraphelFont chosen{.name = "Courier New", .style = 1, .size = 20};
  drawMenu->SetFontChooser([&](const GraphelFont& font) -> std::optional<GraphelFont> {
    shown = font;
    return chosen;
  });
  drawMenu->findChild<QToolButton*>("MemoBut")->click();
  QWidget& view = window->View();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(500, 300));
  auto* box = view.findChild<QPlainTextEdit*>("GraphicsMemoBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->hasFocus());
  QTest::keyClicks(box, "Feeder A2");

  const auto clickInDrawingWindow = [&](const char* button) {
    auto* b = drawMenu->findChild<QAbstractButton*>(button);
    ASSERT_NE(b, nullptr) << button;
    ASSERT_TRUE(b->isVisible()) << button;
    // A window manager may bring the drawing window to the front with the click.
    QApplication::setActiveWindow(drawMenu);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(box->isVisible()) << "the box stays open after " << button;
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(box->hasFocus()) << "the main window's keyboard is still the box's after " << button;
  };
  clickInDrawingWindow("NorthBut");
  clickInDrawingWindow("FontBut");
  EXPECT_EQ(shown, GraphelFont{}) << "the dialog opens with the box's font";
  EXPECT_EQ(drawMenu->Rules().MemoBox().font, chosen);
  EXPECT_TRUE(box->font().bold()) << "the box shows the chosen font";
  QTest::keyClicks(box, " 20 kV");
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(700, 500));
  ASSERT_FALSE(box->isVisible());
  ASSERT_EQ(window->Graphics().Count(), 1u);
  const TGraphel& note = *window->Graphics().Elements().back();
  EXPECT_EQ(note.text, "Feeder A2 20 kV");
  EXPECT_EQ(note.direction, kNorth);
  EXPECT_EQ(note.font, chosen);
  // Pointing up from its anchor: as tall as the text is wide.
  EXPECT_EQ(QPoint(note.x1, note.y2), QPoint(500, 300));
  EXPECT_GT(note.y2 - note.y1, note.x2 - note.x1);

  // A click on the drawn text selects it and opens the box as wide as the text.
  QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint((note.x1 + note.x2) / 2, (note.y1 + note.y2) / 2));
  EXPECT_EQ(drawMenu->Rules().Handles().element, &note);
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->width(), note.y2 - note.y1);
  EXPECT_EQ(box->toPlainText(), "Feeder A2 20 kV");
}

// Keys in the text boxes stay there: the diagram under a box does not move with the arrows
// and Tab does not leave the note.
TEST_F(GraphicsWindowsTest, TheTextBoxesKeepTheirKeys) {
  struct Case {
    int tool;
    const char* box;
    Qt::Key key;
  };
  const Case cases[] = {
      {kGraphelText, "GraphicsEditBox", Qt::Key_Up},   {kGraphelText, "GraphicsEditBox", Qt::Key_Down},
      {kGraphelMemo, "GraphicsMemoBox", Qt::Key_Up},   {kGraphelMemo, "GraphicsMemoBox", Qt::Key_Down},
      {kGraphelMemo, "GraphicsMemoBox", Qt::Key_Tab},
  };
  ShowWindow();
  HideComponentMenu();
  const TComp& load = Place("feeder_d", 600, 400);
  const QPoint loadAt(load.Left(), load.Top());
  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QWidget& view = window->View();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + " " + QKeySequence(c.key).toString().toStdString());
    window->Graphics().DeleteAllGraphics();
    drawMenu->Rules().ToolClicked(c.tool);
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(300, 200));
    auto* box = view.findChild<QWidget*>(c.box);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "Bus");
    const QRect before = box->geometry();
    QTest::keyClick(box, c.key);
    QTest::keyClick(box, c.key);
    EXPECT_EQ(QPoint(load.Left(), load.Top()), loadAt) << "the diagram stays";
    EXPECT_TRUE(box->hasFocus());
    QTest::keyClicks(box, "1");
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(700, 500));
    ASSERT_EQ(window->Graphics().Count(), 1u);
    const TGraphel& text = *window->Graphics().Elements().back();
    EXPECT_EQ(QPoint(text.x1, text.y1), QPoint(300, 200));
    EXPECT_EQ(text.y2 - text.y1, before.height());
    EXPECT_TRUE(text.text == "Bus1" || text.text == "1Bus") << text.text;
  }
}

TEST_F(GraphicsWindowsTest, TheZoomedDiagramShowsFromTheViewMenuAndFollowsItsEdits) {
  ShowWindow();
  Place("Load_d", 400, 400);
  QAction* item = Child<QAction>("DiagrMenu");
  ASSERT_NE(item, nullptr);
  item->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(zoom->isVisible());
  EXPECT_EQ(zoom->View().ZoomIndex(), kZoomWidth);
  EXPECT_GT(zoom->View().Ratio(), 0.0f);
  zoom->KeyCommand(46, false, false);  // Delete with nothing selected: nothing recorded
  EXPECT_TRUE(Diagram().Undo().undo.empty() || Diagram().Undo().undo.back()->GetUntype() != UndoKind::Delete);
}

// Shown again, the zoomed window marks nothing of its last use: its Delete then takes
// nothing the main window has selected since, and no frame stays over the picture.
TEST_F(GraphicsWindowsTest, TheZoomedDiagramShownAgainKeepsNoMarkers) {
  ShowWindow();
  TComp& marked = Place("Load_d", 400, 400);
  TComp& selectedLater = Place("Load_d", 600, 400);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  const Point at = zoom->View().MainToZoom(marked.Left() + 4, marked.Top() + 4);
  zoom->Editing().MouseDown(at.x, at.y, false);
  zoom->Editing().MouseUp(at.x, at.y);
  ASSERT_EQ(zoom->Editing().Markers().size(), 1u);
  zoom->hide();

  Diagram().Lists().selection = {&selectedLater};
  Child<QAction>("DiagrMenu")->trigger();
  EXPECT_TRUE(zoom->Editing().Markers().empty());
  EXPECT_FALSE(zoom->Editing().Frame().has_value());
  zoom->KeyCommand(46, false, false);
  EXPECT_TRUE(Diagram().IsListed(&marked));
  EXPECT_TRUE(Diagram().IsListed(&selectedLater));
}

// Black pixels of the window's picture below its menu: the symbols (the view indicator is
// blue).
int BlackPixels(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const auto* menu = widget.findChild<QMenuBar*>();
  int black = 0;
  for (int y = menu != nullptr ? menu->geometry().bottom() + 1 : 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() < 60 && c.green() < 60 && c.blue() < 60) ++black;
    }
  return black;
}

QAction* ItemOf(QWidget& form, const QString& text) {
  for (QAction* action : form.findChildren<QAction*>())
    if (action->text() == text) return action;
  return nullptr;
}

// A diagram far from the main window's middle is in the zoomed window at every zoom, and
// "Center" brings it back after the arrow keys panned it away.
TEST_F(GraphicsWindowsTest, TheZoomedDiagramShowsTheDiagramAtEveryZoomAndCenterFindsIt) {
  ShowWindow();
  window->resize(800, 600);
  for (const int y : {448, 480, 512, 544}) Place("Load_d", 1400, y);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
  EXPECT_GT(BlackPixels(*zoom), 100) << "Width";
  for (const char* item : {"200%", "100%", "50%"}) {
    QAction* action = ItemOf(*zoom, item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
    EXPECT_GT(BlackPixels(*zoom), 20) << item;
  }
  for (int i = 0; i < 4; ++i) zoom->KeyCommand(37, false, true);  // far to the right
  EXPECT_EQ(BlackPixels(*zoom), 0);
  ItemOf(*zoom, "Center")->trigger();
  EXPECT_GT(BlackPixels(*zoom), 20) << "Center";
}

// Where the zoomed window draws the diagram's symbols: the box around its black pixels below
// its menu (the view indicator is blue).
QRect SymbolsBox(QWidget& widget) {
  const QImage image = widget.grab().toImage();
  const auto* menu = widget.findChild<QMenuBar*>();
  QRect box;
  for (int y = menu != nullptr ? menu->geometry().bottom() + 1 : 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (const QColor c = image.pixelColor(x, y); c.red() < 60 && c.green() < 60 && c.blue() < 60)
        box |= QRect(x, y, 1, 1);
  return box;
}

// The main window's arrow and paging keys, Find Node bringing a component into view and the
// undo of such a shift move the diagram under the main window: the zoomed picture stays
// where it is, also after "&Refresh", and the indicator goes to what the main window shows.
TEST_F(GraphicsWindowsTest, ShiftsOfTheWholeDiagramLeaveTheZoomedPictureInPlace) {
  ShowWindow();
  window->resize(800, 600);
  HideComponentMenu();
  for (const int y : {256, 320, 384}) Place("Load_d", 400, y);
  // Above the main window's top once PgDn has scrolled: Find Node brings it into view.
  TComp& far = Place("Load_d", 608, 224);
  far.PutNode(1, 7);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
  QWidget& view = window->View();
  Child<QAction>("NodeItem")->trigger();
  const auto findNode = [this] {
    Child<QLineEdit>("NodeEdit")->clear();  // a new search
    Child<QLineEdit>("NodeEdit")->setText("7");
    Child<QPushButton>("FindNodeBut")->click();
  };
  const auto undo = [this] { Child<QAction>("UndoItem")->trigger(); };

  struct Shift {
    const char* name;
    std::function<void()> act;
  };
  const Shift shifts[] = {
      {"PgDn", [&view] { QTest::keyClick(&view, Qt::Key_PageDown); }},
      {"Right", [&view] { QTest::keyClick(&view, Qt::Key_Right); }},
      {"Find Node", findNode},
      {"Undo", undo},
  };
  for (const char* zoomItem : {"Width", "100%"}) {
    ItemOf(*zoom, zoomItem)->trigger();
    for (const Shift& shift : shifts) {
      SCOPED_TRACE(std::string(zoomItem) + ", " + shift.name);
      const QRect before = SymbolsBox(*zoom);
      ASSERT_FALSE(before.isEmpty());
      const int left = far.Left();
      const int top = far.Top();
      const Point indicator = zoom->View().Indicator();
      shift.act();
      QApplication::processEvents();
      const Point moved{far.Left() - left, far.Top() - top};
      ASSERT_NE(moved, (Point{0, 0})) << "the diagram shifted";
      EXPECT_EQ(SymbolsBox(*zoom), before);
      const float r = zoom->View().Ratio();
      const Point expected{indicator.x - static_cast<int>(std::lround(moved.x * r)),
                           indicator.y - static_cast<int>(std::lround(moved.y * r))};
      EXPECT_NEAR(zoom->View().Indicator().x, expected.x, 1);
      EXPECT_NEAR(zoom->View().Indicator().y, expected.y, 1);
      ItemOf(*zoom, "&Refresh")->trigger();
      EXPECT_EQ(SymbolsBox(*zoom), before) << "after \"&Refresh\"";
    }
  }
}

// The drawing window's tools show pictures, the text tools their letter; "N O T E" shows the
// note on rotated fonts over the window's upper left corner while it is down.
TEST_F(GraphicsWindowsTest, TheDrawingWindowsToolsShowPicturesAndTheNoteButtonItsNote) {
  ShowWindow();
  Child<QToolButton>("GraphBut")->click();
  auto* drawMenu = qobject_cast<TDrawMenuForm*>(Form("TDrawMenuForm"));
  ASSERT_NE(drawMenu, nullptr);
  for (const char* name : {"ResetBut", "RectBut", "EllipBut", "LineBut", "TriangleBut", "ArrowBut"}) {
    auto* tool = drawMenu->findChild<QToolButton*>(name);
    ASSERT_NE(tool, nullptr) << name;
    EXPECT_FALSE(tool->icon().isNull()) << name;
    EXPECT_EQ(tool->toolButtonStyle(), Qt::ToolButtonIconOnly) << name;
  }
  auto* memoBut = drawMenu->findChild<QToolButton*>("MemoBut");
  EXPECT_TRUE(memoBut->icon().isNull());
  EXPECT_EQ(memoBut->text(), "A");

  memoBut->click();  // the memo tool shows the direction panel with the note button
  auto* noteBut = drawMenu->findChild<QToolButton*>("NoteBut");
  auto* note = drawMenu->findChild<QPlainTextEdit*>("NoteMemo");
  ASSERT_NE(noteBut, nullptr);
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(noteBut->isVisible());
  EXPECT_EQ(noteBut->text(), "N O T E");
  EXPECT_FALSE(note->isVisible());
  noteBut->click();
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->geometry(), QRect(2, 2, 200, 60));
  EXPECT_EQ(note->toPlainText(),
            "Please note: Vertical or upside-down text is not possible with some fonts!\n"
            "That is, the direction buttons ( ^ > v < ) do not work for these fonts");
  noteBut->click();
  EXPECT_FALSE(note->isVisible());
  EXPECT_TRUE(drawMenu->findChild<QToolButton*>("EastBut")->isChecked()) << "the memo points east";
}

// The local clipboard's commands belong to the active window: the zoomed diagram's menu
// items while it is active, the main window's buttons while that one is.
TEST_F(GraphicsWindowsTest, CopyCutAndPasteBelongToTheActiveWindow) {
  ShowWindow();
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  const auto activate = [](QWidget* w) {
    QEvent event(QEvent::WindowActivate);
    QApplication::sendEvent(w, &event);
  };
  const auto zoomItems = [zoom] {
    int enabled = 0;
    for (const char* text : {"Copy", "Cut", "Paste", "Delete"}) enabled += ItemOf(*zoom, text)->isEnabled() ? 1 : 0;
    return enabled;
  };
  for (int round = 0; round < 2; ++round) {
    activate(zoom);
    for (const char* name : {"CopyBut", "CutBut", "PasteBut"}) EXPECT_FALSE(Child<QToolButton>(name)->isEnabled());
    EXPECT_EQ(zoomItems(), 4);
    activate(window.get());
    for (const char* name : {"CopyBut", "CutBut", "PasteBut"}) EXPECT_TRUE(Child<QToolButton>(name)->isEnabled());
    EXPECT_EQ(zoomItems(), 0);
  }
}

// While the program leaves, a resize does not redraw the zoomed diagram.
TEST_F(GraphicsWindowsTest, TheZoomedDiagramDoesNotRefreshOnResizeWhileTheProgramLeaves) {
  ShowWindow();
  Place("Load_d", 400, 400);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  const float ratio = zoom->View().Ratio();
  Diagram().Editing().closing = true;
  zoom->resize(zoom->width() * 2, zoom->height() * 2);
  QApplication::processEvents();
  EXPECT_EQ(zoom->View().Ratio(), ratio);
  Diagram().Editing().closing = false;
  zoom->resize(zoom->width() / 3, zoom->height() / 2);
  QApplication::processEvents();
  EXPECT_NE(zoom->View().Ratio(), ratio) << "\"Width\" fits the diagram to the new width";
}

// The selection frame carries its picture when it is dragged; a component taken out of the
// selection with Ctrl+click turns white in it.
TEST_F(GraphicsWindowsTest, TheSelectionFrameCarriesItsPicture) {
  ShowWindow();
  window->resize(800, 600);
  TComp& load = Place("Load_d", 400, 300);
  Child<QAction>("DiagrMenu")->trigger();
  auto* zoom = qobject_cast<TDiagramForm*>(Form("TDiagramForm"));
  ASSERT_NE(zoom, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(zoom));
  ItemOf(*zoom, "100%")->trigger();
  ItemOf(*zoom, "Indicator ")->trigger();  // the handles off the picture
  const int top = zoom->findChild<QMenuBar*>()->geometry().bottom() + 1;
  const Point corner = zoom->View().MainToZoom(load.Left(), load.Top());
  const QRect frame(QPoint(corner.x - 8, corner.y - 8 + top),
                    QPoint(corner.x + load.Width() + 8, corner.y + load.Height() + 8 + top));
  const auto band = [&] {
    QTest::mousePress(zoom, Qt::LeftButton, {}, frame.topLeft());
    QTest::mouseMove(zoom, frame.bottomRight());
    QTest::mouseRelease(zoom, Qt::LeftButton, {}, frame.bottomRight());
  };
  const auto blackIn = [zoom](const QRect& area) {
    const QImage image = zoom->grab().toImage();
    int black = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        if (const QColor c = image.pixelColor(x, y); c.red() < 60 && c.green() < 60 && c.blue() < 60) ++black;
    return black;
  };
  const auto drag = [zoom](QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), zoom->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(zoom, &move);
  };
  band();
  ASSERT_TRUE(zoom->Editing().Frame().has_value());
  const int symbol = blackIn(frame);
  ASSERT_GT(symbol, 10);

  // Dragged 100 pixels to the right: the copy goes along; the diagram stays until the drop.
  const QPoint grab = frame.center();
  const int left = load.Left();
  QTest::mousePress(zoom, Qt::LeftButton, {}, grab);
  drag(grab + QPoint(100, 0));
  EXPECT_EQ(blackIn(frame.translated(100, 0)), symbol);
  EXPECT_EQ(blackIn(frame), symbol);
  drag(grab);
  QTest::mouseRelease(zoom, Qt::LeftButton, {}, grab);
  EXPECT_EQ(load.Left(), left) << "dropped where it was picked up";

  band();
  ASSERT_TRUE(zoom->Editing().Frame().has_value());
  ASSERT_EQ(Diagram().Lists().selection, (std::vector<CompHandle>{&load}));
  const QPoint middle(corner.x + load.Width() / 2, corner.y + load.Height() / 2 + top);
  QTest::mouseClick(zoom, Qt::LeftButton, Qt::ControlModifier, middle);
  EXPECT_TRUE(Diagram().Lists().selection.empty());
  // Its zoom rectangle is painted white; a stroke of the symbol beyond it may stay.
  const QRect loadArea(corner.x, corner.y + top, load.Width(), load.Height());
  EXPECT_EQ(blackIn(loadArea), 0) << "the load is white in the frame's picture";
}

}  // namespace
}  // namespace netprot::testing
