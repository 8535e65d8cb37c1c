// The parameter group condition window in the running program: opened from the PGQ
// window's "Group" menu, a breaker picked by a click in the diagram.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>

#include "model/diagram/group_conditions.h"
#include "model/kinds/relays.h"
#include "program_window_fixture.h"
#include "settings/qt/condition_form.h"
#include "settings/settings_relay.h"

namespace netprot {
namespace {

class ConditionFormTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    form = Form("TConditionForm");
    ASSERT_NE(form, nullptr);
    window->findChild<QAction*>("PGQBox")->setChecked(true);
    HideComponentMenu();  // the relays lie where it floats
  }

  QWidget* form = nullptr;
};

TEST_F(ConditionFormTest, ABreakerClickedInTheDiagramGoesIntoThePickedSlot) {
  TComp& relay = Place("PGQrelay_d", 100, 100);
  relay.PutLabel("R1");
  TComp& breaker = Place("Switch_d", 300, 100);
  breaker.PutLabel("Q1");
  breaker.SetTypeText("wire");
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(relay.Left() + relay.Width() / 2, relay.Top() + relay.Height() / 2));
  QWidget* pgq = Form("TPQForm");
  ASSERT_TRUE(pgq->isVisible());
  In<QAction>(pgq, "Group2CondItem")->trigger();
  ASSERT_TRUE(form->isVisible());
  EXPECT_TRUE(In<QGroupBox>(form, "Group2Box")->isVisible());
  EXPECT_FALSE(In<QGroupBox>(form, "Group1Box")->isVisible());
  EXPECT_EQ(In<QGroupBox>(form, "Group2Box")->title(), "Condition for parameter group 2");

  QTest::mouseClick(In<QToolButton>(form, "AddButB3"), Qt::LeftButton);
  EXPECT_TRUE(In<QLabel>(form, "HintLabel")->isVisible());
  Click(breaker);
  EXPECT_EQ(breaker.TypeText(), "wire") << "picked, not toggled";
  EXPECT_EQ(In<QLineEdit>(form, "CompEditB3")->text(), "Q1");
  EXPECT_FALSE(In<QToolButton>(form, "AddButB3")->isChecked());
  EXPECT_FALSE(In<QLabel>(form, "HintLabel")->isVisible());
  ASSERT_NE(relay.GroupChanger(), nullptr);
  EXPECT_EQ(relay.GroupChanger()->Cond(3, 2).breaker, &breaker);

  QToolButton* andOr = In<QToolButton>(form, "AndOrBut2");
  QTest::mouseClick(andOr, Qt::LeftButton);
  EXPECT_EQ(andOr->text(), "OR");
  EXPECT_TRUE(relay.GroupChanger()->OrGroup(2));
  QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  // With no pick pending a click toggles the breaker.
  Click(breaker);
  EXPECT_NE(breaker.TypeText(), "wire");
}

// Its OK or cancel, the window manager handing the keyboard to the main window a moment after
// the program asked for it back: the keyboard is back in the PGQ window all the same, which
// keeps its relay on show (leaving it would store and close it).
TEST_F(ConditionFormTest, TheKeyboardIsBackInTheRelayWindowOnceItGoes) {
  TComp& relay = Place("PGQrelay_d", 100, 100);
  relay.PutLabel("R1");
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(relay.Left() + relay.Width() / 2, relay.Top() + relay.Height() / 2));
  QWidget* pgq = Form("TPQForm");
  ASSERT_TRUE(pgq->isVisible());
  for (const char* button : {"OKBut", "CancelBut"}) {
    SCOPED_TRACE(button);
    In<QAction>(pgq, "Group2CondItem")->trigger();
    ASSERT_TRUE(form->isVisible());
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == form; }));
    QTest::mouseClick(In<QPushButton>(form, button), Qt::LeftButton);
    ASSERT_FALSE(form->isVisible());
    QApplication::processEvents();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == pgq; }, 1000));
    EXPECT_TRUE(pgq->isVisible());
  }
}

// "Hint" shows the conditions' help memo over the main window, in front of the condition
// window (which owns it, so the window manager keeps it above that window), on the screen
// and off the main window's bars; OK takes it away with the window.
TEST_F(ConditionFormTest, TheHintMemoStandsInFrontOfTheWindow) {
  TComp& relay = Place("PGQrelay_d", 100, 100);
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(relay.Left() + relay.Width() / 2, relay.Top() + relay.Height() / 2));
  In<QAction>(Form("TPQForm"), "Group1CondItem")->trigger();
  ASSERT_TRUE(form->isVisible());
  auto* memo = form->findChild<QPlainTextEdit*>("ParamGroupMemo");
  ASSERT_NE(memo, nullptr);
  EXPECT_FALSE(memo->isVisible());

  QTest::mouseClick(In<QPushButton>(form, "HintBut"), Qt::LeftButton);
  ASSERT_TRUE(memo->isVisible());
  EXPECT_TRUE(memo->isWindow());
  EXPECT_EQ(memo->parentWidget(), form);
  EXPECT_EQ(memo->size(), QSize(450, 300));
  EXPECT_TRUE(memo->screen()->availableGeometry().contains(memo->geometry()));
  EXPECT_GE(memo->y(), window->View().mapToGlobal(QPoint(0, 0)).y()) << "the bars stay free";

  QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
  EXPECT_FALSE(memo->isVisible());
}

// Both relay windows' "Group" menus open the condition window on the relay they show: the
// PGQ window's items read "Group1 conditions", the recloser window's "Group 1 conditions".
TEST_F(ConditionFormTest, TheRelayWindowsGroupMenusOpenIt) {
  window->findChild<QAction*>("RCBox")->setChecked(true);
  TComp& pgq = Place("PGQrelay_d", 100, 100);
  TComp& recloser = Place("RCrelay_d", 100, 300);
  for (TComp* relay : {&pgq, &recloser}) relay->GetStrtPro()(*relay);
  struct Case {
    TComp* relay;
    const char* relayForm;
    QString third;
  };
  for (const Case& c :
       {Case{&pgq, "TPQForm", "Group3 conditions"}, Case{&recloser, "TRecloserForm", "Group 3 conditions"}}) {
    SCOPED_TRACE(c.relayForm);
    Click(*c.relay);
    QWidget* relayForm = Form(c.relayForm);
    ASSERT_TRUE(relayForm->isVisible());
    QAction* third = In<QAction>(relayForm, "Group3CondItem");
    EXPECT_EQ(third->text(), c.third);
    third->trigger();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(static_cast<TConditionForm*>(form)->Rules().GetConditionRelay(), c.relay);
    EXPECT_TRUE(In<QGroupBox>(form, "Group3Box")->isVisible());
    EXPECT_FALSE(In<QGroupBox>(form, "Group1Box")->isVisible());
    In<QAction>(relayForm, "AllCondItem")->trigger();
    EXPECT_TRUE(In<QGroupBox>(form, "Group1Box")->isVisible());
    QTest::mouseClick(In<QPushButton>(form, "OKBut"), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
  }
}

// "All conditions" on a screen lower than the six boxes: the window stays inside the screen's
// free area and scrolls, and every button of it can be reached there, laid out again by
// another relay's refresh or shown once more.
TEST_F(ConditionFormTest, AllConditionsOnALowScreenKeepEveryButtonOnIt) {
  TComp& relay = Place("PGQrelay_d", 100, 100);
  QTest::mouseDClick(&window->View(), Qt::LeftButton, {},
                     QPoint(relay.Left() + relay.Width() / 2, relay.Top() + relay.Height() / 2));
  QWidget* pgq = Form("TPQForm");
  ASSERT_TRUE(pgq->isVisible());
  const QRect area = form->screen()->availableGeometry();
  ASSERT_LT(area.height(), 6 * 150) << "a screen lower than the six boxes";
  const auto onScreen = [&](const char* when) {
    SCOPED_TRACE(when);
    // The screen's fit follows the window's own sizing once the events waiting are handled.
    for (int wait = 0; wait < 50 && !area.contains(form->frameGeometry()); ++wait) QTest::qWait(10);
    EXPECT_TRUE(area.contains(form->frameGeometry()))
        << form->frameGeometry().y() << " " << form->frameGeometry().width() << "x" << form->frameGeometry().height();
    auto* scroll = form->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr) << "the boxes scroll";
    for (const char* name : {"OKBut", "CancelBut", "ClearAllBut", "HintBut", "Group1Box", "Group6Box"}) {
      SCOPED_TRACE(name);
      QWidget* control = In<QWidget>(form, name);
      ASSERT_TRUE(control->isVisible());
      scroll->ensureWidgetVisible(control, 0, 0);
      const QRect seen(scroll->viewport()->mapToGlobal(QPoint(0, 0)), scroll->viewport()->size());
      const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
      EXPECT_TRUE(seen.contains(at)) << "scrolled to: " << at.y() << ".." << at.bottom() << " in " << seen.y() << ".."
                                     << seen.bottom();
      EXPECT_TRUE(area.contains(at));
    }
  };
  In<QAction>(pgq, "AllCondItem")->trigger();
  ASSERT_TRUE(form->isVisible());
  onScreen("opened");
  // The relay window switching relays refreshes the condition window in its layout.
  static_cast<TConditionForm*>(form)->Rules().RefreshConditionForm();
  onScreen("refreshed");
  In<QAction>(pgq, "Group2CondItem")->trigger();
  QTest::qWait(20);
  EXPECT_LT(form->height(), 260) << "one box: the window as low as it";
  In<QAction>(pgq, "AllCondItem")->trigger();
  onScreen("all again");
}

// The main window's "G" button and the "Parameters changed automatically" item, checked
// at start, which breaker toggles follow.
TEST_F(ConditionFormTest, TheMainWindowsGroupCommands) {
  ASSERT_NE(Child<QToolButton>("ParamGroupBut"), nullptr);
  QAction* autoPar = Child<QAction>("AutoParItem");
  ASSERT_NE(autoPar, nullptr);
  EXPECT_TRUE(autoPar->isChecked());
  TComp& relay = Place("PGQrelay_d", 100, 100);
  TComp& breaker = Place("Switch_d", 300, 100);
  breaker.SetTypeText("wire");
  PrepareSettingRelay(relay);
  relay.PutParOfParGroup(1, 2, 5.0f);
  relay.PutPar(PgqRelayPar::ActiveGroup, 1.0f);
  relay.PutPar(PgqRelayPar::Automatic, 1.0f);
  GetGroupChanger(relay).AddBreaker(breaker, 1, 2, false, true);
  autoPar->trigger();
  EXPECT_FALSE(autoPar->isChecked());
  Click(breaker);
  ASSERT_NE(breaker.TypeText(), "wire");
  EXPECT_EQ(EvaluateRelayGroup(relay), 2);
  EXPECT_EQ(CurrentRelayGroup(relay), 1) << "unchecked: no group loaded";
  autoPar->trigger();  // checked again: "G" runs
  EXPECT_EQ(CurrentRelayGroup(relay), 2);
  EXPECT_EQ(relay.GetPar(1), 5.0f);
}

}  // namespace
}  // namespace netprot
