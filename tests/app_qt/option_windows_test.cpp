/*
 * Drives the units, label, note and per-unit calculator windows through the main window that the
 * fixture creates. A test gets a window by its class name, shows it directly or through a menu
 * action, and presses its buttons by object name. It then checks two sides: what the window shows,
 * and what reached the diagram's settings, notes or component labels. Several tests show the same
 * window twice, because what OK, Cancel or a plain close leaves behind only appears at the next
 * showing.
 */
#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

#include "app/qt/main_window.h"
#include "app/qt/option_windows.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/types/component_type.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class OptionWindowsTest : public testing::ProgramWindowTest {
 protected:
  // The cast checks that the window registered under the class name really is a T, so a wrong
  // pairing of name and type is reported with that name.
  template <class T>
  T& Form(const char* windowClass) {
    auto* form = dynamic_cast<T*>(window->ProgramWindow(windowClass));
    EXPECT_NE(form, nullptr) << windowClass;
    return *form;
  }
  // Looks for QAbstractButton, so push and radio buttons are both found. A failed assertion leaves
  // only this helper; the calling test goes on.
  static void Click(QWidget& form, const char* name) {
    auto* button = form.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
  }
};

// The per-unit calculator opens below the main window's menu and tool bars; Esc closes it.
TEST_F(OptionWindowsTest, ThePerUnitCalculatorOpensBelowTheBarsAndEscClosesIt) {
  ShowWindow();
  QWidget* calculator = window->ProgramWindow("TPuForm");
  ASSERT_NE(calculator, nullptr);
  Child<QAction>("PerUnitMenu")->trigger();
  ASSERT_TRUE(calculator->isVisible());
  // The rectangle runs from the top of the window frame to the pixel row just above the view. A
  // QRect built from two points includes both, hence the -1: with the view starting at y 120, the
  // bars end at 119 and a calculator at 120 does not intersect them.
  const QRect bars(window->frameGeometry().topLeft(),
                   QPoint(window->frameGeometry().right(), window->View().mapToGlobal(QPoint(0, 0)).y() - 1));
  EXPECT_FALSE(calculator->frameGeometry().intersects(bars))
      << "the calculator at " << calculator->frameGeometry().top() << ", the bars end at " << bars.bottom();
  auto* voltage = calculator->findChild<QWidget*>("VoltEdit");
  ASSERT_NE(voltage, nullptr);
  // The key goes to an edit inside the calculator, so Esc must work while a value is being typed.
  QTest::keyClick(voltage, Qt::Key_Escape);
  EXPECT_FALSE(calculator->isVisible());
}

TEST_F(OptionWindowsTest, UnitsOkStoresChoicesAndCancelRestoresThem) {
  auto& units = Form<TUnitsForm>("TUnitsForm");
  // Held by reference, so the checks after OK read the diagram's settings as they are then.
  const auto& stored = window->Diagram().Settings().resultUnits;

  units.show();
  Click(units, "[ k A ]");
  Click(units, "[ MVA ]");
  Click(units, "OKBut");
  EXPECT_FALSE(units.isVisible());
  EXPECT_EQ(stored[kResultUnitCurrent], 1);
  // No voltage button was clicked, so OK must store the unit already chosen, 0, beside the new 1
  // and 2.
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
  // Cancel must also put the radio buttons back, or the next OK would store the abandoned choices.
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ k A ]")->isChecked());
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ V ]")->isChecked());
  EXPECT_TRUE(units.findChild<QRadioButton*>("[ MVA ]")->isChecked());
}

TEST_F(OptionWindowsTest, LabelApplyHidesOneTypeAndCancelRestoresShownState) {
  auto& labels = Form<TLabelForm>("TLabelForm");
  const LabelOptions& options = labels.Options();
  // The boxes are taken by position, so the caption check catches a changed order. The checks for
  // empty entries keep the loops below from passing without testing anything.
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
  // The bus box stayed checked, so Apply must leave its labels on.
  for (const Telcomp* entry : bus->entries) EXPECT_TRUE(entry->GetShowLab());
  Click(labels, "OKBut");
  EXPECT_FALSE(labels.isVisible());

  // Set All then Cancel: back to the state seen when shown, and that state is applied.
  labels.show();
  Click(labels, "SetBut");
  EXPECT_TRUE(box->isChecked());
  Click(labels, "CancelBut");
  // Unchecked is the state applied before this showing; Set All had just checked the box, so only
  // a real restore passes.
  EXPECT_FALSE(box->isChecked());
  for (const Telcomp* entry : threeWinding->entries) EXPECT_FALSE(entry->GetShowLab());
}

// "Clear All" and the title-bar close apply nothing; shown again the window shows every
// type checked, and its Cancel leaves every label where it was.
TEST_F(OptionWindowsTest, LabelWindowClosedByTitleBarForgetsItsUnappliedChoices) {
  auto& labels = Form<TLabelForm>("TLabelForm");
  const auto& bus = labels.Options().Boxes()[10];
  ASSERT_FALSE(bus.entries.empty());
  auto* filter = labels.findChild<QCheckBox*>("FilterBox");
  ASSERT_NE(filter, nullptr);

  labels.show();
  Click(labels, "ClearBut");
  filter->setChecked(true);
  labels.close();
  labels.show();
  // Each box must have flipped: the type boxes from cleared to checked, the filter box from
  // checked to unchecked.
  for (QCheckBox* check : labels.findChildren<QCheckBox*>())
    EXPECT_EQ(check->isChecked(), check != filter) << FromQString(check->text());
  Click(labels, "CancelBut");
  for (const Telcomp* entry : bus.entries) EXPECT_TRUE(entry->GetShowLab());
  EXPECT_FALSE(labels.Options().filterOnly);
}

TEST_F(OptionWindowsTest, UncheckedTypeLosesItsLabelsOnTheDiagram) {
  const auto place = [&](const char* image, int x, const char* label) -> TComp& {
    TComp& c = Place(image, x, 200);
    c.PutLabel(label);
    c.ShowLabel(true);
    return c;
  };
  // Two different images that must both follow the one "Three-winding transformer" box.
  TComp& upright = place("Trafo3w_d", 300, "T1");
  TComp& turned = place("Trafo3c_l", 360, "T2");
  TComp& bus = place("bush_a", 420, "B1");
  // A component without a label object counts as not shown.
  const auto shown = [](const TComp& c) { return c.pLabel_s() != nullptr && c.pLabel_s()->visible; };

  auto& labels = Form<TLabelForm>("TLabelForm");
  window->findChild<QAction*>("LabelItem")->trigger();
  // isHidden reads the widget's own state and does not depend on its parents being on screen.
  EXPECT_FALSE(labels.isHidden());
  for (QCheckBox* check : labels.findChildren<QCheckBox*>())
    if (FromQString(check->text()) == "Three-winding transformer") check->setChecked(false);
  Click(labels, "ApplyBut");
  EXPECT_FALSE(shown(upright));
  EXPECT_FALSE(shown(turned));
  EXPECT_TRUE(shown(bus));

  // Only labels ending in the filter mark stay with "Show only filtered".
  bus.PutLabel("B1");
  TComp& marked = place("bush_a", 480, "B2\xA4");
  labels.findChild<QCheckBox*>("FilterBox")->setChecked(true);
  Click(labels, "OKBut");
  EXPECT_TRUE(labels.isHidden());
  // B1 goes although its type is still checked, because it lacks the mark; B2 ends in it and
  // stays.
  EXPECT_FALSE(shown(bus));
  EXPECT_TRUE(shown(marked));
  EXPECT_FALSE(shown(upright));
}

TEST_F(OptionWindowsTest, MenuItemsShowTheWindowsAndNoteBlockFollowsItsWindow) {
  auto& notes = Form<TNoteForm>("TNoteForm");
  auto* noteItem = window->findChild<QAction*>("NoteBlockItem");
  ASSERT_NE(noteItem, nullptr);
  EXPECT_TRUE(noteItem->isCheckable());
  noteItem->trigger();
  EXPECT_FALSE(notes.isHidden());
  EXPECT_TRUE(noteItem->isChecked());
  noteItem->trigger();
  EXPECT_TRUE(notes.isHidden());
  EXPECT_FALSE(noteItem->isChecked());

  // Closed by its own close box, the window unchecks the item.
  noteItem->trigger();
  ASSERT_TRUE(noteItem->isChecked());
  notes.close();
  EXPECT_TRUE(notes.isHidden());
  EXPECT_FALSE(noteItem->isChecked());

  auto* unitsItem = window->findChild<QAction*>("UnitsMenu");
  ASSERT_NE(unitsItem, nullptr);
  EXPECT_EQ(unitsItem->text(), "A, V, W ( VA )");
  unitsItem->trigger();
  auto& units = Form<TUnitsForm>("TUnitsForm");
  EXPECT_FALSE(units.isHidden());
  Click(units, "[ k V ]");
  Click(units, "OKBut");
  // OK rewrites the item's text from the choices: only the voltage part changes, from V to kV.
  EXPECT_EQ(unitsItem->text(), "A kV W (VA)");
}

TEST_F(OptionWindowsTest, NoteMemoEditsTheDiagramNotes) {
  auto& notes = Form<TNoteForm>("TNoteForm");
  // The second line holds a single byte above ASCII, which must survive the way into the memo and
  // back.
  window->Diagram().FileLists().noteLines = {"first", "caf\xE9"};
  notes.show();
  auto* memo = notes.findChild<QPlainTextEdit*>("NoteMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_EQ(FromQString(memo->toPlainText()), "first\ncaf\xE9");
  // Room to type a note: lines of 40 characters and more, ten lines and more.
  const QFontMetrics metrics = memo->fontMetrics();
  EXPECT_GE(memo->viewport()->width(), metrics.horizontalAdvance(QString(40, QLatin1Char('x'))));
  EXPECT_GE(memo->viewport()->height(), 10 * metrics.lineSpacing());
  // No button is pressed: an edit in the memo reaches the diagram's notes at once.
  memo->setPlainText(QStringLiteral("one\ntwo\nthree"));
  EXPECT_EQ(window->Diagram().FileLists().noteLines, (TextList{"one", "two", "three"}));
  memo->clear();
  // An emptied memo must give a list with no lines, not one holding a single empty line.
  EXPECT_TRUE(window->Diagram().FileLists().noteLines.empty());
}

}  // namespace
}  // namespace netprot
