// The window parts of the distance windows offscreen: the R-X view's relay box, pickers,
// note button and Delete key, the marker and R-X line windows, the save panel, the title
// and the notes; each forgets a relay or line that leaves the diagram before it paints.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

#include "../protection_distance/distance_relay_fixture.h"
#include "../protection_distance/recording_surroundings.h"
#include "fakes.h"
#include "model/kinds/lines.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/distance_model.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/qt/distance_text_edits.h"
#include "protection/distance/qt/overlay_forms.h"
#include "protection/distance/qt/rx_diagram_view.h"
#include "protection/distance/qt/saved_views_form.h"
#include "protection/distance/saved_views.h"

namespace netprot {
namespace {

// The lookup is recursive and matches both the object name and the type `W`, so a renamed widget
// or a changed class gives null. The check is a non-fatal EXPECT, because a fatal gtest ASSERT
// can't be used in a function that returns a value; a caller that dereferences the null still
// crashes after the failure is logged.
template <typename W>
W* In(const QWidget& parent, const char* name) {
  W* widget = parent.findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  return widget;
}

// The cursor moved over the view (the view is not shown, so QTest's move would not reach it).
void MoveOver(QWidget& view, QPoint at) {
  // No button is held, so this is a plain hover. `sendEvent` delivers synchronously, which lets
  // the event live on the stack and lets callers check the view as soon as this returns.
  QMouseEvent move(QEvent::MouseMove, at, view.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&view, &move);
}

// Member order matters here: each object is built from references to ones declared above it,
// ending with `view` on `controller`, and destruction runs the other way, so the view goes before
// anything it uses.
class DistanceWindowParts : public testing::DistanceRelayTest {
 protected:
  DistanceWindowParts() {
    // The panel works on the diagram's own list, which is why the save tests can read their
    // results straight from `diagram.FileLists().mhoViews`.
    rx.AttachViews(panel, diagram.FileLists().mhoViews);
    view.resize(400, 400);
    view.Redraw();
  }
  // The mho relay and a second one at the origin, the cursor on their origin.
  TComp& TwoRelays() {
    TComp& second = Place("measZ_d_img", 500, 100);
    // `mho` takes index 0 of the relay list. Multi-relay mode is switched on before the second
    // relay is clicked, so that it joins as index 1 beside `mho`.
    models.mho.Relays().Restart(mho);
    rx.MultiRelButClick(true);
    rx.RelayClicked(second);
    rx.OhmImgClick(0);
    view.Redraw();
    MoveOver(view, QPoint(200, 200));
    return second;
  }

  testing::RecordingDialogs dialogs;
  // A fixed clock keeps saved views repeatable. It also means that several saves in one test carry
  // the same time, and they must still become separate entries.
  SavedViewsPanel panel{dialogs, [] { return IdTime{2003, 4, 5, 13, 7, 9, 0}; }};
  DistanceModels models{diagram};
  RxDiagram rx{models.mho, diagram};
  testing::RecordingSurroundings surroundings;
  DistanceWindowController controller{models.mho, rx, surroundings};
  RxDiagramView view{controller};
};

TEST_F(DistanceWindowParts, TheRelayBoxHidesRemovesAndCancels) {
  TComp& second = TwoRelays();
  auto* first = In<QPushButton>(view, "RelBut");
  auto* other = In<QPushButton>(view, "RelBut2");
  ASSERT_FALSE(first->isHidden());
  ASSERT_FALSE(other->isHidden());
  auto* box = In<QGroupBox>(view, "ButtonBox");
  first->click();
  ASSERT_FALSE(box->isHidden());
  EXPECT_FALSE(In<QPushButton>(view, "RemoveBut")->isEnabled()) << "not for the first relay";
  In<QPushButton>(view, "CancelBoxBut")->click();
  EXPECT_TRUE(box->isHidden());

  other->click();
  EXPECT_TRUE(In<QPushButton>(view, "RemoveBut")->isEnabled());
  In<QPushButton>(view, "HideBut")->click();
  EXPECT_TRUE(box->isHidden());
  // Hiding only stops the drawing: index 1 is null among the drawn relays while the relay itself
  // keeps its place in the list. Its button therefore still opens the box, where `HideBut` shows
  // as checked.
  EXPECT_EQ(models.mho.Relays().Drawn(1), nullptr);
  EXPECT_EQ(models.mho.Relays().Relay(1), &second);
  other->click();
  EXPECT_TRUE(In<QPushButton>(view, "HideBut")->isChecked());
  // Unlike hiding, removal takes the relay out of the list, so the count falls from 2 to 1.
  In<QPushButton>(view, "RemoveBut")->click();
  EXPECT_EQ(models.mho.Relays().Count(), 1);
}

TEST_F(DistanceWindowParts, TheViewForgetsARelayLeavingTheDiagramBeforeItPaints) {
  MhoZone(false, 1, 4.0f, 0.0f);
  TComp& second = TwoRelays();
  // A reach on the second relay gives it something of its own in the picture, which the before and
  // after comparison below relies on.
  second.PutPar(Slot(MhoPar::PhaseReach1), 2.0f);
  view.Redraw();
  In<QPushButton>(view, "RelBut2")->click();
  ASSERT_FALSE(In<QGroupBox>(view, "ButtonBox")->isHidden());
  // `QImage` shares its pixels until one side is written to, so this copy keeps the old picture
  // when the view paints again.
  const QImage before = view.Picture();
  CompHandle gone = &second;
  diagram.ReallyDeleteComp(gone);
  // Checked with no redraw or event loop in between, so the view has to react during the deletion
  // itself. Both relay buttons go, even the one for `mho`, which is still in the diagram.
  EXPECT_TRUE(In<QGroupBox>(view, "ButtonBox")->isHidden());
  EXPECT_TRUE(In<QPushButton>(view, "RelBut")->isHidden());
  EXPECT_TRUE(In<QPushButton>(view, "RelBut2")->isHidden());
  // `grab` runs the paint code on a widget that was never shown, so the picture is renewed here.
  view.grab();
  EXPECT_NE(view.Picture(), before) << "drawn again without the relay at the paint";

  // Clearing the diagram takes the offered squares and leaves a white image.
  TComp& third = Place("measZ_d_img", 600, 100);
  rx.RelayClicked(third);
  view.Redraw();
  ASSERT_NE(view.findChild<QPushButton*>("CancelRelayBut"), nullptr);
  ASSERT_FALSE(In<QPushButton>(view, "CancelRelayBut")->isHidden());
  diagram.FreeSchComp();
  EXPECT_TRUE(In<QPushButton>(view, "CancelRelayBut")->isHidden());
  view.grab();
  EXPECT_EQ(view.Picture().pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(DistanceWindowParts, ThePickersStyleALineAndTheNoteAndDeleteKeyWork) {
  TComp& line = ImpedanceBranch(3.0f, 4.0f);
  models.mho.Relays().Restart(mho);
  rx.SetCollecting(true);
  rx.BranchClicked(line, 0);
  view.Redraw();
  // The end point is converted with the model's current view after the redraw, so that the cursor
  // lands on the line end as drawn and the line's button is offered.
  const Point end = models.mho.Lines().EndPixel(0, models.mho.View());
  MoveOver(view, QPoint(end.x, end.y));
  auto* imped = In<QPushButton>(view, "InfoBut");
  ASSERT_FALSE(imped->isHidden());
  imped->click();
  QWidget* colours = view.Control("ImagePanel");
  QWidget* pens = view.Control("ImpedLinePanel");
  ASSERT_FALSE(colours->isHidden());
  ASSERT_FALSE(pens->isHidden());
  EXPECT_EQ(colours->pos(), QPoint(0, 20));
  QTest::mouseClick(colours, Qt::LeftButton, {}, QPoint(5, 25));  // first column, second row
  EXPECT_EQ(models.mho.Lines().Slot(0).colour, 2);
  EXPECT_TRUE(colours->isHidden());
  // Qt passes a mouse event that a child doesn't accept on to its parent, so a picker that let the
  // click through would hand it to the view.
  EXPECT_FALSE(rx.OriginMarker().visible) << "a click in a picker leaves no origin marker";
  // Choosing a colour closed the picker, so it's opened again for the pen choice, and once more
  // below for the close button, which puts away both pickers.
  imped->click();
  QTest::mouseClick(pens, Qt::LeftButton, {}, QPoint(50, 5));
  EXPECT_EQ(models.mho.Lines().Slot(0).penWidth, 3);
  EXPECT_FALSE(rx.OriginMarker().visible);
  imped->click();
  In<QPushButton>(*colours, "ImagePanelClose")->click();
  EXPECT_TRUE(colours->isHidden());
  EXPECT_TRUE(pens->isHidden());

  rx.ShowNote("Graph saved as T (X)");
  view.Redraw();
  auto* note = In<QPushButton>(view, "NoteBut");
  ASSERT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), "Graph saved as T (X)");
  note->click();
  EXPECT_TRUE(note->isHidden());

  QSignalSpy deleted(&view, &RxDiagramView::DeleteKeyPressed);
  QTest::keyClick(&view, Qt::Key_Delete);
  EXPECT_EQ(deleted.count(), 1);
}

TEST_F(DistanceWindowParts, TheMarkerWindowAddsAndForgetsItsRelay) {
  TImpedanceForm form(diagram);
  int redraws = 0;
  // Counts the changes announced for the relay. The subscription is held in a local so that it
  // lasts for the whole test.
  const Subscription redrawn = form.Rules().relayChanged.Subscribe([&](TComp&) { ++redraws; });
  form.ShowFor(&mho);
  form.Row(static_cast<int>(MarkerRow::Name))->setText("P");
  In<QPushButton>(form, "AddBut")->click();
  EXPECT_EQ(form.List()->count(), 1);
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(MarkerText(mho).substr(0, 2), "P\\");

  // Text that isn't a number is refused with a notice naming the row. Nothing is listed for it:
  // the list goes from 1 to 2 only with the next good Add.
  form.Row(static_cast<int>(MarkerRow::R))->setText("x");
  In<QPushButton>(form, "AddBut")->click();
  EXPECT_FALSE(form.MessageButton()->isHidden());
  EXPECT_TRUE(form.MessageButton()->text().startsWith("error in row 2"));
  // The next Add that takes a record puts the notice away.
  form.Row(static_cast<int>(MarkerRow::R))->setText("2");
  In<QPushButton>(form, "AddBut")->click();
  EXPECT_EQ(form.List()->count(), 2);
  EXPECT_TRUE(form.MessageButton()->isHidden());

  CompHandle gone = &mho;
  diagram.ReallyDeleteComp(gone);
  EXPECT_EQ(form.List()->count(), 0) << "the list is emptied before the next paint";
  EXPECT_EQ(form.Rules().Relay(), nullptr);
  form.Row(static_cast<int>(MarkerRow::R))->setText("1");
  In<QPushButton>(form, "AddBut")->click();
  // The two counted changes are the first and third Add. The refused one and this one, made with
  // no relay, announce nothing.
  EXPECT_EQ(redraws, 2) << "listed, stored nowhere";
}

TEST_F(DistanceWindowParts, TheLineWindowRefusesThicknessZeroAndForgetsOnClear) {
  TRXLineForm form(diagram);
  // The 400 is the width from which the label position is worked out: 400 - 16 = 384, the field
  // looked for below.
  form.ShowFor(&mho, 400);
  EXPECT_EQ(In<QRadioButton>(form, "BothRadBut")->isChecked(), true);
  form.Row(static_cast<int>(RxLineRow::Thickness))->setText("0");
  In<QPushButton>(form, "AddBut")->click();
  EXPECT_EQ(form.List()->count(), 0);
  EXPECT_TRUE(form.MessageButton()->text().startsWith(ToQString(kThicknessMessage)));
  form.Row(static_cast<int>(RxLineRow::Thickness))->setText("3");
  In<QRadioButton>(form, "PhaseRadBut")->click();
  In<QPushButton>(form, "AddBut")->click();
  ASSERT_EQ(form.List()->count(), 1);
  EXPECT_NE(RxLineText(mho).find("\\21\\"), std::string::npos);
  EXPECT_NE(RxLineText(mho).find("\\384\\"), std::string::npos) << "the label at w - 16";

  // Clearing the whole diagram must empty the window just as deleting the single relay does in the
  // marker window's test.
  diagram.FreeSchComp();
  EXPECT_EQ(form.List()->count(), 0);
  EXPECT_EQ(form.Rules().Relay(), nullptr);
}

TEST_F(DistanceWindowParts, TheSavePanelSavesRecallsAndDeletes) {
  TComp& second = TwoRelays();
  SavedViewsForm form(rx, panel, &view);
  // Set before the save, since the form calls it for a title when the edit is empty. The title is
  // stored at index 1 of the saved entry.
  form.diagramTitle = [] { return std::string("diagram title"); };
  form.Open();
  ASSERT_FALSE(form.isHidden());
  EXPECT_EQ(form.pos(), QPoint(2, 40));
  EXPECT_EQ(form.NewEdit()->text(), "--New--");
  form.NewEdit()->clear();
  In<QPushButton>(form, "SaveBut")->click();
  EXPECT_TRUE(form.isHidden());
  ASSERT_EQ(diagram.FileLists().mhoViews.size(), 1u);
  EXPECT_EQ(diagram.FileLists().mhoViews[0][1], "diagram title") << "an empty new title takes the diagram's";

  // Multi-relay mode is turned off so that the checks after the recall prove that the saved view
  // brings back both the mode and the second relay.
  rx.MultiRelButClick(false);
  form.Open();
  ASSERT_EQ(form.List()->count(), 1);
  form.List()->setCurrentRow(0);
  QSignalSpy recalled(&form, &SavedViewsForm::Recalled);
  In<QPushButton>(form, "RecallBut")->click();
  ASSERT_EQ(recalled.count(), 1);
  EXPECT_EQ(models.mho.Relays().Relay(1), &second);
  EXPECT_TRUE(rx.options.multiRelay);

  form.Open();
  form.List()->setCurrentRow(0);
  In<QPushButton>(form, "DeleteBut")->click();
  EXPECT_TRUE(diagram.FileLists().mhoViews.empty());
  // The question names the view by its title, and the answer given by the recording dialogs lets
  // the deletion go ahead.
  EXPECT_EQ(dialogs.asked.back(), "Really delete diagram title?");
}

// Pressing, Return, or the focus coming into the new-title edit (Tab) aims the save at a
// new view, though a list entry was selected to overwrite.
TEST_F(DistanceWindowParts, EnteringTheNewTitleAimsTheSaveAtANewView) {
  TwoRelays();
  SavedViewsForm form(rx, panel, &view);
  form.Open();
  // This first save provides the list entry that each round selects before aiming elsewhere.
  In<QPushButton>(form, "SaveBut")->click();
  ASSERT_EQ(diagram.FileLists().mhoViews.size(), 1u);
  // Each way of entering the edit is paired with a name that serves both as the trace label and as
  // the title saved in that round, so the list grows from 1 to 4.
  const std::vector<std::pair<const char*, std::function<void(QLineEdit&)>>> aims{
      {"press", [](QLineEdit& edit) { QTest::mouseClick(&edit, Qt::LeftButton); }},
      {"Return", [](QLineEdit& edit) { QTest::keyClick(&edit, Qt::Key_Return); }},
      {"focus",
       [](QLineEdit& edit) {
         // The focus event is sent directly, so the case doesn't depend on the window being
         // active.
         QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
         QApplication::sendEvent(&edit, &in);
       }},
  };
  for (const auto& [how, aim] : aims) {
    SCOPED_TRACE(how);
    const std::size_t before = diagram.FileLists().mhoViews.size();
    form.Open();
    form.List()->setCurrentRow(0);
    // The label's height shows where the save will go: level with the edit for a new view,
    // elsewhere for a selected entry.
    ASSERT_NE(form.TargetLabel()->y(), form.NewEdit()->y()) << "aimed at the list entry";
    aim(*form.NewEdit());
    EXPECT_EQ(form.TargetLabel()->y(), form.NewEdit()->y());
    EXPECT_EQ(form.List()->currentRow(), -1);
    form.NewEdit()->setText(how);
    In<QPushButton>(form, "SaveBut")->click();
    ASSERT_EQ(diagram.FileLists().mhoViews.size(), before + 1) << "a new view, nothing overwritten";
    EXPECT_EQ(diagram.FileLists().mhoViews.back()[1], how);
  }
}

// The title and notes typed go into the relay the window shows (the active relay the grid
// shows); without one the notes say so.
TEST_F(DistanceWindowParts, TitleAndNotesGoToTheRelayShown) {
  // Declared before its children so that they are destroyed first and detach themselves. The other
  // way round, the window would delete widgets that live on the stack.
  QWidget window;
  DistanceTitleEdit title(models.mho, &window);
  DistanceNotesMemo main(models.mho, "MatMemo", &window);
  DistanceNotesMemo copy(models.mho, "CopyMemo", &window);
  main.Pair(copy);
  QSignalSpy messages(&main, &DistanceNotesMemo::Message);
  QTest::keyClicks(&main, "a");
  EXPECT_EQ(messages.count(), 1) << "no active relay";

  models.mho.SaveActRelay(&mho);
  models.mho.ShowParametersEtc(mho);
  QTest::keyClicks(&title, "X");
  // The edit's width follows its text: the advance of "X" plus 16 pixels.
  EXPECT_EQ(title.width(), title.fontMetrics().horizontalAdvance("X") + 16);
  EXPECT_EQ(mho.GetDescrG()[0], "X");

  // Empties the memo first, so that the stored notes hold just the three lines typed next.
  main.clear();
  QTest::keyClicks(&main, "one");
  QTest::keyClick(&main, Qt::Key_Return);
  QTest::keyClicks(&main, "two");
  QTest::keyClick(&main, Qt::Key_Return);
  QTest::keyClicks(&main, "three");
  // Each line ends with the byte 0xA3, the last one too, though no Return followed it. A hex
  // escape takes in every hex digit after it, so text starting with a to f here would need a split
  // literal.
  EXPECT_EQ(mho.GetDescrG()[1], "one\xA3two\xA3three\xA3");
  EXPECT_EQ(copy.toPlainText(), "one\ntwo\nthree");
}

// `CopyMemo` follows the left button about its window and stays inside it; the main
// window's memo is dragged by the main window, not by itself.
TEST_F(DistanceWindowParts, TheCopyMemoIsDraggedInsideItsWindow) {
  QWidget window;
  window.resize(600, 400);
  DistanceNotesMemo main(models.mho, "MatMemo", &window);
  DistanceNotesMemo copy(models.mho, "CopyMemo", &window);
  copy.DragInsideParent();
  main.move(32, 100);
  copy.move(32, 100);
  window.show();
  // `at` is in the memo's coordinates, but a scroll area gets its mouse events through its
  // viewport, so the point is mapped and sent there.
  const auto move = [](DistanceNotesMemo& memo, QPoint at, bool held) {
    QWidget* viewport = memo.viewport();
    const QPoint local = viewport->mapFrom(&memo, at);
    QMouseEvent event(QEvent::MouseMove, local, viewport->mapToGlobal(local), Qt::NoButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
  };
  // The move without a button sets the grab point at (10, 10). The held move to (60, 30) is then a
  // shift of (50, 20), taking the memo from (32, 100) to (82, 120).
  move(copy, {10, 10}, false);
  move(copy, {60, 30}, true);
  EXPECT_EQ(copy.pos(), QPoint(82, 120));
  move(copy, {10, 10}, true);  // the grab point is under the pointer again
  EXPECT_EQ(copy.pos(), QPoint(82, 120));
  move(copy, {900, 900}, true);
  EXPECT_EQ(copy.pos(), QPoint(600 - copy.width(), 400 - copy.height())) << "kept inside";
  move(copy, {-900, -900}, true);
  EXPECT_EQ(copy.pos(), QPoint(0, 0));

  // The same two moves leave this memo in place, because `DragInsideParent` was called only on the
  // copy.
  move(main, {10, 10}, false);
  move(main, {60, 30}, true);
  EXPECT_EQ(main.pos(), QPoint(32, 100));
}

}  // namespace
}  // namespace netprot
