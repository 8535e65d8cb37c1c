#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QString>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "app/qt/window_shells.h"
#include "fakes.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "platform/qt/qt_text.h"
#include "solver/wires_nodes.h"

namespace netprot::testing {

// The main window and the program's other windows, living in a fresh program folder.
// Fixtures that derive and override SetUp call this one first through
// ASSERT_NO_FATAL_FAILURE, so that a failed set-up stops theirs too.
class ProgramWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    window = std::make_unique<Tpelmoo>(ProgramLocation{dir.path().toStdString(), "netprot"}, &dialogs);
    CreateProgramWindows(*window);
  }
  void TearDown() override {
    // Every program window the test opened from another one has an owner or a place, and no
    // window the test showed hides what it should leave in view while the room had a place.
    QApplication::processEvents();
    for (const std::string& misplaced : window->Placement().Misplaced()) ADD_FAILURE() << misplaced;
    dialogs.answers = {DialogAnswer::No};  // do not save at exit
    window.reset();
  }

  // Shows the window with nothing over the diagram, ready for mouse and key events.
  void ShowWindow() {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    window->HideButtonMessage();
    if (QWidget* about = window->findChild<QWidget*>("AboutPanel")) about->hide();
  }

  TCompSet& Diagram() { return window->Diagram(); }

  // The component menu around the palette, in the main window's coordinates.
  QRect PaletteInWindow() const {
    const Rect menu = window->ComponentMenuBounds();
    return {window->View().geometry().topLeft() + QPoint(menu.left, menu.top), QSize(menu.Width(), menu.Height())};
  }

  // Puts the floating component menu away, leaving the diagram's left part free.
  void HideComponentMenu() {
    if (auto* hideBut = Child<QToolButton>("HideBut"); hideBut != nullptr && !hideBut->isChecked()) hideBut->click();
  }

  template <class T>
  T* Child(const char* name) const {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // The palette entry drawn with the image (e.g. "Load_d").
  Telcomp* PaletteType(std::string_view image) {
    Telcomp* type = Diagram().GetPalette().FindType(std::string(image) + "_img_m");
    EXPECT_NE(type, nullptr) << image;
    return type;
  }

  // A component of the image with its pin `pin` at (x, y); `width` stretches a bus.
  TComp& AtPin(std::string_view image, std::string label, int pin, int x, int y, int width = 0) {
    Telcomp& type = *PaletteType(image);
    TComp& c = *Diagram().NewComp(type, {.left = 0, .top = 0, .width = width, .height = width > 0 ? 8 : 0});
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y - p.y);
    c.PutLabel(label);
    return c;
  }

  // A component of that entry whose box has its top left corner at (x, y), put straight
  // into the diagram.
  TComp& Place(std::string_view image, int x, int y) {
    Telcomp& type = *PaletteType(image);
    return *Diagram().NewComp(type, {.left = x, .top = y, .width = 0, .height = type.Height()});
  }

  // An inverse-time relay ("Relay_inv_a") hung with its pin on the transformer's relay hook,
  // set to Is and k, with the diagram's nodes built.
  TComp& InverseRelayOn(const TComp& ct, float is, float k) {
    TComp& relay = Place("Relay_inv_a", 0, 0);
    const Point hook = ct.GetNxy(3), pin = relay.GetNxy(1);
    relay.SetCoord(relay.Left() + hook.x - pin.x, relay.Top() + hook.y - pin.y);
    relay.PutPar(InverseRelayPar::Is, is);
    relay.PutPar(InverseRelayPar::K, k);
    BuildNodes(Diagram());
    return relay;
  }

  // A left click in the middle of the component's box.
  void Click(const TComp& c) {
    QTest::mouseClick(&window->View(), Qt::LeftButton, {}, QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
  }
  // The program window of that class, and a named child of a window.
  QWidget* Form(const char* windowClass) {
    QWidget* form = window->ProgramWindow(windowClass);
    EXPECT_NE(form, nullptr) << windowClass;
    return form;
  }
  template <class T>
  T* In(QWidget* form, const char* name) {
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  // The panel dragged with the left button held on `handle` (itself, a label on it, a memo's
  // viewport) far past its parent's right and bottom edges, then past its left and top ones:
  // it stops at each, whole inside its parent.
  static void ExpectDraggedInside(QWidget& panel, QWidget& handle) {
    const auto mouse = [&handle](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
      const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent event(type, QPointF(at), handle.mapToGlobal(QPointF(at)), button, held, {});
      QApplication::sendEvent(&handle, &event);
    };
    const QWidget& parent = *panel.parentWidget();
    const QPoint grab(30, 30);
    mouse(QEvent::MouseMove, grab, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    mouse(QEvent::MouseMove, grab + QPoint(4000, 3000), Qt::LeftButton);
    EXPECT_TRUE(parent.rect().contains(panel.geometry())) << "dragged right and down";
    EXPECT_GT(panel.x(), 0);
    mouse(QEvent::MouseMove, grab - QPoint(8000, 6000), Qt::LeftButton);
    EXPECT_EQ(panel.pos(), QPoint(0, 0)) << "dragged left and up";
    mouse(QEvent::MouseButtonRelease, grab - QPoint(8000, 6000), Qt::NoButton);
  }
  // Opens the cell's editor, types the text key by key and presses Enter.
  void Type(QTableWidget& grid, int row, int col, const QString& text) {
    grid.setCurrentCell(row, col);
    grid.editItem(grid.item(row, col));
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) editor = e;
    ASSERT_NE(editor, nullptr) << "no editor in " << grid.objectName().toStdString();
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // Keys typed while the grid has the keyboard, one by one: to the cell's editor while one is
  // open (it has the keyboard then), else to the grid.
  static void TypeIntoGrid(QTableWidget& grid, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      QWidget* to = &grid;
      for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) to = e;
      QTest::keyClick(to, *c);
    }
  }
  static std::string Cell(QTableWidget& grid, int row, int col) {
    return grid.item(row, col) != nullptr ? FromQString(grid.item(row, col)->text()) : std::string();
  }

  QTemporaryDir dir;
  RecordingDialogs dialogs;
  std::unique_ptr<Tpelmoo> window;
};

}  // namespace netprot::testing
