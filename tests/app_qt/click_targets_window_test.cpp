// While a window collects clicks on current transformers (the summing window, the current
// phasors, the coordination's zones) or on lines (the impedance sum), the windows the click
// shows leave the components the next click needs in view, the collecting window too; the
// window check of every test notes a window left over one while the screen had a place clear
// of them.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>

#include <initializer_list>
#include <string>

#include "model/component/component.h"
#include "params/qt/impedance_sum_form.h"
#include "platform/qt/front_note.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class ClickTargetsWindowTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    HideComponentMenu();
    // The transformer window shows the transformer clicked.
    Child<QAction>("CTBox")->setChecked(true);
  }
  // A component (a transformer, a line) of that image with the label, its box's corner at
  // (x, y) of the diagram.
  TComp& Labelled(std::string_view image, std::string label, int x, int y) {
    TComp& c = Place(image, x, y);
    c.PutLabel(std::move(label));
    return c;
  }
  // The window is shown and covers none of the components.
  void ExpectClearOf(const char* windowClass, std::initializer_list<const TComp*> cts) {
    QWidget* form = Form(windowClass);
    ASSERT_TRUE(form->isVisible()) << windowClass;
    const QRect frame = form->frameGeometry();
    for (const TComp* ct : cts) {
      const QRect box(window->View().mapToGlobal(QPoint(ct->Left(), ct->Top())), QSize(ct->Width(), ct->Height()));
      EXPECT_FALSE(frame.intersects(box)) << windowClass << " over " << ct->GetLabel().Caption();
    }
  }
};

// A click on a summing transformer shows the transformer window, then the summing window that
// asks for the members: the transformer window, shown first where CT3-CT5 are, moves clear of
// them as the summing window shows, which stands beside it clear of them too.
TEST_F(ClickTargetsWindowTest, TheSummingWindowLeavesItsMembersToBeInView) {
  const TComp& ct1 = Labelled("CurrTrafo_d", "CT1", 40, 400);
  const TComp& ct2 = Labelled("CurrTrafo_d", "CT2", 40, 480);
  const TComp& ct3 = Labelled("CurrTrafo_d", "CT3", 300, 40);
  const TComp& ct4 = Labelled("CurrTrafo_d", "CT4", 300, 120);
  const TComp& ct5 = Labelled("CurrTrafo_d", "CT5", 300, 200);
  Click(Labelled("CTspec_d", "SCT1", 40, 300));
  ExpectClearOf("TCTForm", {&ct1, &ct2, &ct3, &ct4, &ct5});
  ExpectClearOf("TSummingForm", {&ct1, &ct2, &ct3, &ct4, &ct5});
}

// The current phasors collect every transformer clicked: the transformer window the first
// click shows leaves the next one (CT2) in view, and the phasor window the rest.
TEST_F(ClickTargetsWindowTest, TheCurrentPhasorsFirstClickLeavesTheNextTransformerInView) {
  const TComp& ct1 = Labelled("CurrTrafo_d", "CT1", 40, 400);
  const TComp& ct2 = Labelled("CurrTrafo_d", "CT2", 300, 360);
  const TComp& sct1 = Labelled("CTspec_d", "SCT1", 100, 200);
  Child<QToolButton>("CurrPhasorBut")->click();
  ExpectClearOf("TCurrPhasorForm", {&ct1, &ct2, &sct1});
  Click(ct1);
  ExpectClearOf("TCTForm", {&ct1, &ct2, &sct1});
}

// A window asking for transformers that the program grows over one of them (the phasor
// windows' "Phase and Sequence") goes where it leaves it in view again.
TEST_F(ClickTargetsWindowTest, AWindowGrownOverATransformerItAsksForLeavesItInView) {
  auto* asking = new QWidget(window.get(), Qt::Tool);
  window->RegisterProgramWindow("TSummingForm", asking);
  asking->setGeometry(QRect(window->View().mapToGlobal(QPoint(300, 40)), QSize(200, 100)));
  asking->show();
  QApplication::processEvents();
  const TComp& ct1 = Labelled("CurrTrafo_d", "CT1", 360, 200);
  ASSERT_NO_FATAL_FAILURE(ExpectClearOf("TSummingForm", {&ct1}));
  asking->resize(200, 300);
  QApplication::processEvents();
  ExpectClearOf("TSummingForm", {&ct1});
  asking->hide();
  window->RegisterProgramWindow("TSummingForm", nullptr);
}

// Each zone of the coordination takes its relay's transformer from a click: the transformer
// window the first zone's click shows leaves CT4, CT5 and the summing SCT1, the next zone's
// targets, in view (the coordination window itself has no room clear of them on this screen).
TEST_F(ClickTargetsWindowTest, TheCoordinationsZoneClickLeavesTheNextZonesTargetsInView) {
  const TComp& ct1 = Labelled("CurrTrafo_d", "CT1", 40, 40);
  const TComp& ct4 = Labelled("CurrTrafo_d", "CT4", 300, 300);
  const TComp& ct5 = Labelled("CurrTrafo_d", "CT5", 300, 380);
  const TComp& sct1 = Labelled("CTspec_d", "SCT1", 300, 460);
  Child<QAction>("RelayCalcItem")->trigger();
  QWidget* coordination = Form("TRelayCalcForm");
  ASSERT_TRUE(coordination->isVisible());
  In<QToolButton>(coordination, "MeasureBut")->click();
  Click(ct1);
  ExpectClearOf("TCTForm", {&ct1, &ct4, &ct5, &sct1});
}

// A window shown while a window asks for transformers and shows its help note, where the room
// has no place clear of both the transformers and the windows (the coordination's help note
// over the left part of the diagram, the transformers along its top): it leaves the
// transformers in view, and is not noted over the note, as no place left both in view.
TEST_F(ClickTargetsWindowTest, AWindowWithNoRoomClearOfTargetsAndNotesLeavesTheTargetsInView) {
  // The room right of where the palette shows, below the bars.
  QRect room = window->screen()->availableGeometry();
  room.setTop(window->View().mapToGlobal(QPoint(0, 0)).y());
  room.setLeft(window->PaletteOnScreen(true).right);
  constexpr int kRegion = 400;
  ASSERT_GT(room.width(), kRegion + 100);
  // The asking window right of a region as wide, its note along the bottom of the region, the
  // transformers along its top.
  auto* asking = new QWidget(window.get(), Qt::Tool);
  window->RegisterProgramWindow("TSummingForm", asking);
  asking->setGeometry(QRect(room.topLeft() + QPoint(kRegion + 8, 8), room.bottomRight() - QPoint(8, 8)));
  asking->show();
  auto* note = new QLabel("Hint: click the transformers of the summing");
  const QRect noteBox(room.left() + 50, room.bottom() + 1 - 100, 300, 100);
  ShowFrontNote(*note, asking, *asking, noteBox.translated(-asking->geometry().topLeft()));
  QApplication::processEvents();
  ASSERT_EQ(note->frameGeometry(), noteBox);
  ASSERT_GE(asking->frameGeometry().left(), room.left() + kRegion);
  std::vector<const TComp*> cts;
  const int viewLeft = window->View().mapToGlobal(QPoint(0, 0)).x();
  for (int x = room.left() + 16; x + 40 < room.left() + kRegion; x += 60)
    cts.push_back(&Labelled("CurrTrafo_d", "CT" + std::to_string(cts.size() + 1), x - viewLeft, 4));
  // Too tall to pass between them and too wide to pass beside the note: clear of the windows
  // it covers a transformer, clear of the transformers it covers the note.
  auto* shown = new QWidget(window.get(), Qt::Tool);
  shown->resize(kRegion - 100, room.height() - 120);
  window->RegisterProgramWindow("TShownForm", shown);
  shown->show();
  QApplication::processEvents();
  const QRect frame = shown->frameGeometry();
  for (const TComp* ct : cts) {
    const QRect box(window->View().mapToGlobal(QPoint(ct->Left(), ct->Top())), QSize(ct->Width(), ct->Height()));
    ASSERT_TRUE(room.contains(box));
    EXPECT_FALSE(frame.intersects(box)) << "over " << ct->GetLabel().Caption();
  }
  shown->hide();
  asking->hide();
  window->RegisterProgramWindow("TShownForm", nullptr);
  window->RegisterProgramWindow("TSummingForm", nullptr);
}

// While "S+" or "S-" of the impedance sum is down, the sum window stands clear of the lines,
// and a click on a line sums it and shows the line window, which stands clear of them too for
// the next click (L5 lies where it opens).
TEST_F(ClickTargetsWindowTest, TheImpedanceSumsLineClicksLeaveTheLinesInView) {
  Child<QAction>("TLBox")->setChecked(true);
  const TComp& l1 = Labelled("Trline_d", "L1", 40, 200);
  const TComp& l2 = Labelled("Trline_d", "L2", 40, 320);
  const TComp& l3 = Labelled("Trline_d", "L3", 300, 120);
  const TComp& l4 = Labelled("Trline_d", "L4", 300, 260);
  Child<QAction>("ImpedCalcItem")->trigger();
  QWidget* sum = Form("TImpedCalcForm");
  ASSERT_TRUE(sum->isVisible());
  sum->findChild<QToolButton*>("AddButton")->click();
  ExpectClearOf("TImpedCalcForm", {&l1, &l2, &l3, &l4});

  const TComp& l5 = Labelled("Trline_d", "L5", 420, 440);
  for (const TComp* line : {&l1, &l5}) {
    Click(*line);
    ExpectClearOf("TTrLineForm", {&l1, &l2, &l3, &l4, &l5});
  }
  EXPECT_EQ(qobject_cast<TImpedCalcForm*>(sum)->Rules().Summed().size(), 2u);
}

}  // namespace
}  // namespace netprot
