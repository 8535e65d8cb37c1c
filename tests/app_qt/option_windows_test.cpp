#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "app/qt/window_shells.h"
#include "fakes.h"
#include "model/component_type.h"
#include "platform/qt/qt_text.h"

namespace netprot {
namespace {

class OptionWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    window = std::make_unique<Tpelmoo>(ProgramLocation{dir.path().toStdString(), "netprot"}, &dialogs);
    CreateProgramWindows(*window);
  }
  void TearDown() override {
    dialogs.answers = {DialogAnswer::No};
    window.reset();
  }

  template <class T>
  T& Form(const char* windowClass) {
    auto* form = dynamic_cast<T*>(window->ProgramWindow(windowClass));
    EXPECT_NE(form, nullptr) << windowClass;
    return *form;
  }
  static void Click(QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }

  QTemporaryDir dir;
  testing::RecordingDialogs dialogs;
  std::unique_ptr<Tpelmoo> window;
};

TEST_F(OptionWindowsTest, UnitsOkStoresChoicesAndCancelRestoresThem) {
  auto& units = Form<TUnitsForm>("TUnitsForm");
  const auto& stored = window->Diagram().Settings().resultUnits;

  units.show();
  Click(units, "[ k A ]");
  Click(units, "[ MVA ]");
  Click(units, "OKBut");
  EXPECT_FALSE(units.isVisible());
  EXPECT_EQ(stored[kResultUnitCurrent], 1);
  EXPECT_EQ(stored[kResultUnitVoltage], 0);
  EXPECT_EQ(stored[kResultUnitPower], 2);

  // Cancel goes back to what was shown on activation and leaves the diagram alone.
  units.show();
  Click(units, "[ A ]");
  Click(units, "[ k V ]");
  Click(units, "[ VA ]");
  Click(units, "CancelBut");
  EXPECT_FALSE(units.isVisible());
  EXPECT_EQ(ReadResultUnits(window->Diagram().Settings()), (UnitChoices{1, 0, 2}));
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ k A ]")->isChecked());
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ V ]")->isChecked());
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ MVA ]")->isChecked());
}

TEST_F(OptionWindowsTest, LabelApplyHidesOneTypeAndCancelRestoresShownState) {
  auto& labels = Form<TLabelForm>("TLabelForm");
  const LabelOptions& options = labels.Options();
  const auto* threeWinding = &options.Boxes()[9];
  const auto* bus = &options.Boxes()[10];
  ASSERT_EQ(threeWinding->caption, "Three-winding transformer");
  ASSERT_FALSE(threeWinding->entries.empty());
  ASSERT_FALSE(bus->entries.empty());

  labels.show();
  QCheckBox* box = nullptr;
  for (QCheckBox* check : labels.findChildren<QCheckBox*>())
    if (FromQString(check->text()) == "Three-winding transformer") box = check;
  ASSERT_NE(box, nullptr);
  box->setChecked(false);
  Click(labels, "ApplyBut");
  for (const Telcomp* entry : threeWinding->entries) EXPECT_FALSE(entry->GetShowLab()) << entry->GetComNam();
  for (const Telcomp* entry : bus->entries) EXPECT_TRUE(entry->GetShowLab());
  Click(labels, "OKBut");
  EXPECT_FALSE(labels.isVisible());

  // Set All then Cancel: back to the state seen when shown, and that state is applied.
  labels.show();
  Click(labels, "SetBut");
  EXPECT_TRUE(box->isChecked());
  Click(labels, "CancelBut");
  EXPECT_FALSE(box->isChecked());
  for (const Telcomp* entry : threeWinding->entries) EXPECT_FALSE(entry->GetShowLab());
}

TEST_F(OptionWindowsTest, NoteMemoEditsTheDiagramNotes) {
  auto& notes = Form<TNoteForm>("TNoteForm");
  window->Diagram().FileLists().noteLines = {"first", "caf\xE9"};
  notes.show();
  auto* memo = notes.findChild<QPlainTextEdit*>("NoteMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(FromQString(memo->toPlainText()), "first\ncaf\xE9");
  memo->setPlainText(QStringLiteral("one\ntwo\nthree"));
  EXPECT_EQ(window->Diagram().FileLists().noteLines, (TextList{"one", "two", "three"}));
  memo->clear();
  EXPECT_TRUE(window->Diagram().FileLists().noteLines.empty());
}

}  // namespace
}  // namespace netprot
