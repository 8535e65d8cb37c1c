// The coordination window opened from the main window's menu: a click on a current
// transformer on the diagram chooses it, and clearing the diagram hides the window and
// forgets it.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <vector>

#include "model/component/component.h"
#include "program_window_fixture.h"
#include "protection/coordination/qt/relay_calc_form.h"

namespace netprot {
namespace {

class RelayCalcFormTest : public testing::ProgramWindowTest {};

TEST_F(RelayCalcFormTest, MenuItemShowsTheWindowWhichPicksTransformersUntilTheDiagramIsCleared) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  auto* form = qobject_cast<TRelayCalcForm*>(Form("TRelayCalcForm"));
  ASSERT_NE(form, nullptr);
  auto* item = Child<QAction>("RelayCalcItem");
  TComp& ct = Place("CurrTrafo_d", 320, 320);
  ct.PutLabel("CT7");
  item->trigger();
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(item->isChecked());

  In<QToolButton>(form, "MeasureBut")->click();
  Click(ct);
  EXPECT_EQ(In<QLineEdit>(form, "MeasureEdit")->text(), "CT7");
  EXPECT_FALSE(In<QToolButton>(form, "MeasureBut")->isChecked());

  ASSERT_TRUE(window->DeleteButClick());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(item->isChecked());
  EXPECT_TRUE(In<QLineEdit>(form, "MeasureEdit")->text().isEmpty());
}

// A "?" note of the coordination window stands in front of the window, owned by it, where
// it hides the fewest of its buttons and fields (none where the screen has the room beside
// the window): not at the window's corner over the transformer buttons and fields. A click
// in its corner closes it; another "?" shows its own note in the same way.
TEST_F(RelayCalcFormTest, TheHelpNotesLeaveTheWindowsFieldsInView) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  HideComponentMenu();
  auto* form = qobject_cast<TRelayCalcForm*>(Form("TRelayCalcForm"));
  ASSERT_NE(form, nullptr);
  Child<QAction>("RelayCalcItem")->trigger();
  ASSERT_TRUE(form->isVisible());
  // At the top of the room, where the user may put it.
  form->move(form->screen()->availableGeometry().left(), window->View().mapToGlobal(QPoint(0, 0)).y());
  QApplication::processEvents();
  auto* note = In<QPlainTextEdit>(form, "HelpMemo");
  std::vector<QToolButton*> helps;
  for (QToolButton* button : form->findChildren<QToolButton*>())
    if (button->text() == "?" && button->isVisible()) helps.push_back(button);
  ASSERT_GE(helps.size(), 2u);
  for (QToolButton* help : {helps.front(), helps.back()}) {
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_TRUE(note->isVisible());
    EXPECT_TRUE(note->isWindow());
    EXPECT_EQ(note->parentWidget(), form);
    EXPECT_TRUE(note->toPlainText().startsWith(" ( X )")) << note->toPlainText().toStdString();
    const QRect shown = note->frameGeometry();
    for (const char* name : {"MeasureBut", "MeasureEdit", "MeasureBox", "HelpCalcRelayBut", "ReferenceBut",
                             "ReferenceEdit", "ReferenceBox", "HelpCoordRelayBut", "CurrentEdit"}) {
      const auto* field = In<QWidget>(form, name);
      EXPECT_FALSE(shown.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())))
          << name << " under the note at " << shown.x() << "," << shown.y();
    }
  }
  QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, note->viewport()->mapFrom(note, QPoint(8, 8)));
  EXPECT_FALSE(note->isVisible());
}

}  // namespace
}  // namespace netprot
