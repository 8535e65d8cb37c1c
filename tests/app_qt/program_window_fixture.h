#pragma once

#include <gtest/gtest.h>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>

#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/window_shells.h"
#include "fakes.h"
#include "model/component.h"
#include "model/component_type.h"
#include "model/diagram.h"
#include "model/palette.h"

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

  // A component of that entry whose box has its top left corner at (x, y), put straight
  // into the diagram.
  TComp& Place(std::string_view image, int x, int y) {
    Telcomp& type = *PaletteType(image);
    return *Diagram().NewComp(type, {.left = x, .top = y, .width = 0, .height = type.Height()});
  }

  QTemporaryDir dir;
  RecordingDialogs dialogs;
  std::unique_ptr<Tpelmoo> window;
};

}  // namespace netprot::testing
