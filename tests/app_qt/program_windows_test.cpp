#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <string>
#include <vector>

#include "app/program_lifecycle.h"
#include "app/window_owners.h"
#include "app/window_places.h"
#include "platform/geometry.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/front_note.h"
#include "platform/qt/qt_dialogs.h"
#include "program_window_fixture.h"
#include "reports/qt/report_form.h"

namespace netprot {
namespace {

// The windows of the program as a whole: where they open and what they say of each other.
class ProgramWindowsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    area = window->screen()->availableGeometry();
  }

  // The main window and every window made after it.
  std::vector<QWidget*> Windows() {
    std::vector<QWidget*> windows{window.get()};
    for (const WindowMarks& made : WindowCreationOrder().subspan(1))
      if (QWidget* form = window->ProgramWindow(made.windowClass)) windows.push_back(form);
    return windows;
  }

  // The top-left corner of the free room: right of the palette, below the bars.
  QPoint BesidePaletteBelowBars() const {
    const Rect menu = window->ComponentMenuBounds();
    return {window->View().mapToGlobal(QPoint(menu.right, 0)).x() + kPaletteGap,
            window->View().mapToGlobal(QPoint(0, 0)).y()};
  }

  // Shows the window at that place, as its designed or remembered position may put it.
  void ShowAt(QWidget& form, QRect geometry) {
    form.hide();
    form.setGeometry(geometry);
    form.show();
  }

  QRect area;
};

// Runs `open` while a timer waits for the modal dialog it opens, tells `seen` about the
// dialog and closes it.
template <class Open, class Seen>
void WithModalDialog(Open open, Seen seen) {
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&seen] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      seen(*dialog);
      dialog->close();
    }
  });
  closer.start();
  open();
  closer.stop();
}

TEST_F(ProgramWindowsTest, EveryWindowOpensInsideTheScreen) {
  for (QWidget* form : Windows()) {
    SCOPED_TRACE(form->objectName().toStdString());
    const QSize size = form->size();
    const struct {
      const char* name;
      QPoint at;
    } places[] = {
        {"past the bottom right corner", area.bottomRight() - QPoint(100, 60)},
        {"title bar above the top", QPoint(area.left() + 40, area.top() - 20)},
        {"left of the screen", QPoint(area.left() - 70, area.top() + 30)},
    };
    for (const auto& place : places) {
      SCOPED_TRACE(place.name);
      ShowAt(*form, QRect(place.at, size));
      EXPECT_TRUE(area.contains(form->frameGeometry()))
          << form->frameGeometry().x() << "," << form->frameGeometry().y() << " " << form->frameGeometry().width()
          << "x" << form->frameGeometry().height();
    }
    if (form != window.get()) form->hide();
  }
}

TEST_F(ProgramWindowsTest, AWindowInsideStaysAndOneTooLargeShrinks) {
  // Below the main window's menu and tool bars (and clear of the palette) a window stays
  // where it is put; over them it goes just below them.
  const int barsBottom = window->View().mapToGlobal(QPoint(0, 0)).y();
  const int left = window->mapToGlobal(PaletteInWindow().topRight()).x() + 20;
  QWidget& copy = *Form("TCopyGroupForm");
  copy.hide();
  copy.move(left, barsBottom + 10);
  copy.show();
  EXPECT_EQ(copy.frameGeometry().topLeft(), QPoint(left, barsBottom + 10));
  copy.hide();
  copy.move(left, area.top() + 30);
  copy.show();
  EXPECT_EQ(copy.frameGeometry().topLeft(), QPoint(left, barsBottom));
  copy.hide();

  ShowAt(*window, QRect(area.topLeft() + QPoint(40, 40), area.size() + QSize(300, 200)));
  EXPECT_TRUE(area.contains(window->frameGeometry()));
  EXPECT_GE(window->frameGeometry().width(), area.width() - 8) << "as large as the screen takes";
}

// No window is larger than the free area below the main window's bars: one whose content
// needs more room gets scroll bars in the room there, and one that makes itself taller once
// shown (as the distance windows fit themselves to their grid) is brought back inside.
TEST_F(ProgramWindowsTest, AWindowLargerThanTheFreeAreaShrinksToIt) {
  const int barsBottom = window->View().mapToGlobal(QPoint(0, 0)).y();
  const QRect room(area.left(), barsBottom, area.width(), area.bottom() + 1 - barsBottom);

  QWidget tall(window.get(), Qt::Tool);
  auto* layout = new QVBoxLayout(&tall);
  auto* content = new QLabel("content", &tall);
  content->setFixedSize(area.width() + 200, area.height() + 300);
  layout->addWidget(content);
  tall.show();
  QApplication::processEvents();
  EXPECT_TRUE(room.contains(tall.frameGeometry())) << tall.frameGeometry().height();
  auto* scroll = tall.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr) << "scroll bars where the content needs them";
  EXPECT_TRUE(scroll->isAncestorOf(content));
  EXPECT_TRUE(content->isVisible());
  EXPECT_EQ(content->size(), QSize(area.width() + 200, area.height() + 300)) << "the content keeps its size";

  QWidget growing(window.get(), Qt::Tool);
  growing.resize(200, 200);
  growing.show();
  QApplication::processEvents();
  growing.resize(200, area.height() + 100);
  QApplication::processEvents();
  EXPECT_TRUE(room.contains(growing.frameGeometry())) << growing.frameGeometry().height();
}

// Shown the first time, a window opens at its place: one whose place is not given right of
// the palette and below the bars, the next ones a step further each; the current phasors at
// the screen's right edge; the parameter window 64 below the main window's corner (kept
// below the bars) and, as 4 right of it would cover the palette, just right of the palette.
// A window shown again stays where it was.
TEST_F(ProgramWindowsTest, WindowsShownTheFirstTimeOpenAtTheirPlaces) {
  const int barsBottom = window->View().mapToGlobal(QPoint(0, 0)).y();
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0) << "the palette shows";
  const int paletteRight = window->View().mapToGlobal(QPoint(menu.right, 0)).x();

  // Each shown alone: a window shown while another shows leaves it in view (below).
  QWidget* units = Form("TUnitsForm");
  QWidget* labels = Form("TLabelForm");
  units->show();
  EXPECT_EQ(units->frameGeometry().topLeft(), QPoint(paletteRight + kPaletteGap, barsBottom));
  units->hide();
  labels->show();
  // The next one a step further, as far as the screen lets it.
  EXPECT_EQ(labels->frameGeometry().top(), barsBottom + kCascadeStep);
  EXPECT_EQ(labels->frameGeometry().left(),
            std::min(paletteRight + kPaletteGap + kCascadeStep, area.right() + 1 - labels->frameGeometry().width()));
  labels->hide();

  QWidget* phasors = Form("TCurrPhasorForm");
  phasors->show();
  EXPECT_EQ(phasors->frameGeometry().right() + 1, window->screen()->geometry().width() - 8);
  phasors->hide();

  QWidget* parameters = Form("TGridForm");
  parameters->show();
  // 4 right of the main window's corner would cover the palette: just right of it instead.
  EXPECT_EQ(parameters->frameGeometry().left(), paletteRight + kPaletteGap);
  EXPECT_EQ(parameters->frameGeometry().top(), std::max(window->frameGeometry().top() + 64, barsBottom));
  parameters->hide();

  units->move(area.left() + 300, barsBottom + 40);
  units->show();
  EXPECT_EQ(units->frameGeometry().topLeft(), QPoint(area.left() + 300, barsBottom + 40));
  units->hide();
}

// The help window ("Help Topics") opens beside the palette like any window whose place is not
// given, not at the screen's left edge over it.
TEST_F(ProgramWindowsTest, TheHelpWindowOpensBesideThePalette) {
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0) << "the palette shows";
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  Child<QAction>("HelpContentsItem")->trigger();
  auto* help = Child<QWidget>("HelpWindow");
  ASSERT_TRUE(help->isVisible());
  EXPECT_FALSE(help->frameGeometry().intersects(palette)) << help->frameGeometry().x();
  EXPECT_GE(help->frameGeometry().left(), palette.right() + 1);
  EXPECT_TRUE(area.contains(help->frameGeometry()));
}

// A window the user opens comes in front of the program's other windows, those kept above all
// others too (the report window), and takes the keyboard: what is typed next goes into it, not
// into the report's page. So again when the shown window takes the next component clicked.
TEST_F(ProgramWindowsTest, AWindowTheUserOpensComesInFrontAndTakesTheKeyboard) {
  HideComponentMenu();
  TComp& first = Place("Trline_d", 400, 300);
  TComp& second = Place("Trline_d", 500, 300);
  Child<QAction>("ReportMenu")->trigger();
  QWidget* report = &window->ReportForm();
  ASSERT_TRUE(report->isVisible());
  auto* page = report->findChild<QPlainTextEdit*>();
  ASSERT_NE(page, nullptr);
  page->setPlainText("report text");
  QWidget* lines = Form("TTrLineForm");
  for (TComp* line : {&first, &second}) {
    SCOPED_TRACE(line == &first ? "opened" : "shown again");
    report->activateWindow();
    page->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(report));
    Click(*line);
    ASSERT_TRUE(lines->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lines));
    ASSERT_NE(lines->windowHandle(), nullptr);
    EXPECT_TRUE(lines->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
        << "above the report, which is kept above all others";
    QWidget* keys = QApplication::focusWidget();
    ASSERT_NE(keys, nullptr);
    EXPECT_TRUE(lines->isAncestorOf(keys)) << keys->objectName().toStdString();
    QTest::keyClicks(keys, "7");
    EXPECT_EQ(page->toPlainText(), "report text");
  }
}

// Every window the program opens beside the main window stays above it when the main
// window is clicked: the window manager keeps it over the window that owns it (a tool
// window or a dialog, transient for its owner), or it is kept above all windows.
TEST_F(ProgramWindowsTest, EveryWindowBesideTheMainWindowStaysAboveIt) {
  Child<QAction>("HelpContentsItem")->trigger();  // the help window is made on its first call
  int checked = 0;
  for (QWidget* form : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = form->windowType();
    if (form == window.get() || type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) continue;
    SCOPED_TRACE(form->metaObject()->className() + std::string(" ") + form->objectName().toStdString());
    ++checked;
    if (form->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) continue;
    EXPECT_TRUE(type == Qt::Tool || type == Qt::Dialog) << "type " << type;
    ASSERT_NE(form->parentWidget(), nullptr);
    form->winId();
    ASSERT_NE(form->windowHandle(), nullptr);
    EXPECT_EQ(form->windowHandle()->transientParent(), form->parentWidget()->window()->windowHandle());
  }
  EXPECT_GE(checked, static_cast<int>(WindowCreationOrder().size()));
}

// The windows in the order the program shows them.
class ShowOrder final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) shown.push_back(watched);
    return false;
  }
  std::vector<QObject*> shown;
};

// A window opened from another window belongs to it: the window manager keeps it above that
// window (it is transient for it) while both show. Every such pair of the owners table that
// the user opens with one click, checked as the user opens it.
TEST_F(ProgramWindowsTest, AWindowOpenedFromAnotherIsKeptAboveIt) {
  const auto keptAbove = [](QWidget& opened, QWidget& owner) {
    return opened.isVisible() && opened.windowHandle() != nullptr &&
           opened.windowHandle()->transientParent() == owner.windowHandle();
  };
  for (const WindowOwner& owned : ProgramWindowOwners()) {
    SCOPED_TRACE(std::string(owned.window) + " from " + std::string(owned.owner));
    EXPECT_NE(window->ProgramWindow(owned.window), nullptr);
    EXPECT_TRUE(owned.owner == "TReportForm" || window->ProgramWindow(owned.owner) != nullptr);
  }

  // "Edit equation" shows the tools.
  QWidget* equations = Form("TEquationForm");
  equations->show();
  QTest::mouseClick(In<QPushButton>(equations, "ShapeBut"), Qt::LeftButton);
  QWidget* tools = Form("TEquationMenuForm");
  EXPECT_TRUE(keptAbove(*tools, *equations));
  equations->hide();
  tools->hide();

  // A summing transformer's click shows its window with the transformer window, which is on
  // the screen first, so that the window manager keeps the summing window in front of it.
  Child<QAction>("CTBox")->setChecked(true);
  HideComponentMenu();
  TComp& summing = Place("CTspec_d", 320, 112);
  QWidget* transformer = Form("TCTForm");
  QWidget* sums = Form("TSummingForm");
  ShowOrder order;
  transformer->installEventFilter(&order);
  sums->installEventFilter(&order);
  Click(summing);
  ASSERT_TRUE(transformer->isVisible());
  ASSERT_TRUE(sums->isVisible());
  EXPECT_EQ(order.shown, (std::vector<QObject*>{transformer, sums}));
  EXPECT_TRUE(keptAbove(*sums, *transformer));
  transformer->removeEventFilter(&order);
  sums->removeEventFilter(&order);

  // "file.." of the user characteristics window shows the curve-file browser.
  QWidget* table = Form("TCharForm");
  table->show();
  QTest::mouseClick(In<QToolButton>(table, "MoreBut"), Qt::LeftButton);
  QWidget* browser = Form("TFuseForm");
  EXPECT_TRUE(keptAbove(*browser, *table));

  // The file dialog of the locate window's "save (both) list(s)", modal, is kept above every
  // window of the program, not only above the locate window.
  auto* locate = Form("TLocateForm");
  locate->show();
  QWindow* dialogOwner = nullptr;
  QRect dialogFrame;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&dialogOwner, &dialogFrame] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      dialogOwner = dialog->windowHandle() != nullptr ? dialog->windowHandle()->transientParent() : nullptr;
      dialogFrame = dialog->frameGeometry();
      dialog->close();
    }
  });
  closer.start();
  In<QToolButton>(locate, "SaveBut")->click();
  closer.stop();
  ASSERT_FALSE(dialogFrame.isEmpty());
  EXPECT_EQ(dialogOwner, nullptr);
}

// A window opened while the palette is put away ("M") opens beside the palette's place, so
// that it does not cover the palette once it is back: the parameter window of a load hidden
// under the palette.
TEST_F(ProgramWindowsTest, AWindowOpenedWhileThePaletteIsAwayLeavesItsPlaceFree) {
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0);
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  HideComponentMenu();
  ASSERT_LE(window->ComponentMenuBounds().right, 0) << "put away";
  for (const char* windowClass : {"TGridForm", "TDiagramForm"}) {
    SCOPED_TRACE(windowClass);
    QWidget* form = Form(windowClass);
    form->show();
    EXPECT_FALSE(form->frameGeometry().intersects(palette)) << form->frameGeometry().x();
    form->hide();
  }
}

// A program window opened from another program window (the summing transformer's from the
// transformer window) opens beside it where its own place would cover it.
TEST_F(ProgramWindowsTest, AWindowOpensBesideTheWindowItComesFrom) {
  const int besidePalette = BesidePaletteBelowBars().x();
  const int barsBottom = BesidePaletteBelowBars().y();
  QWidget owner(window.get(), Qt::Tool);
  owner.setGeometry(besidePalette, barsBottom, 200, 200);
  owner.show();
  auto* opened = new QWidget(&owner, Qt::Tool);
  opened->resize(200, 150);
  window->RegisterProgramWindow("TOpenedForm", opened);  // opens beside the palette, over the owner
  opened->show();
  EXPECT_FALSE(opened->frameGeometry().intersects(owner.frameGeometry())) << opened->frameGeometry().x();
  EXPECT_EQ(opened->frameGeometry().topLeft(), QPoint(owner.frameGeometry().right() + 1 + kOwnerGap, barsBottom));
  // Shown again once its owner stands where it was, it goes beside it again.
  opened->hide();
  owner.move(opened->pos());
  opened->show();
  EXPECT_FALSE(opened->frameGeometry().intersects(owner.frameGeometry())) << opened->frameGeometry().x();
  opened->hide();
  window->RegisterProgramWindow("TOpenedForm", nullptr);
}

// Two windows opened from one owner leave each other in view: the second opened beside the
// owner while the first stands right of it goes below the owner, not over the first; and a
// window opened from a window grown over its sibling goes where it leaves it in view again.
TEST_F(ProgramWindowsTest, TwoWindowsOpenedFromOneOwnerLeaveEachOtherInView) {
  const int besidePalette = BesidePaletteBelowBars().x();
  const int barsBottom = BesidePaletteBelowBars().y();
  QWidget owner(window.get(), Qt::Tool);
  owner.setGeometry(besidePalette, barsBottom, 200, 200);
  owner.show();
  auto* first = new QWidget(&owner, Qt::Tool);
  first->resize(200, 150);
  auto* second = new QWidget(&owner, Qt::Tool);
  second->resize(200, 150);
  window->RegisterProgramWindow("TFirstForm", first);
  window->RegisterProgramWindow("TSecondForm", second);
  first->show();
  second->show();
  EXPECT_EQ(first->frameGeometry().topLeft(), QPoint(owner.frameGeometry().right() + 1 + kOwnerGap, barsBottom));
  EXPECT_FALSE(second->frameGeometry().intersects(first->frameGeometry())) << second->frameGeometry().x();
  EXPECT_FALSE(second->frameGeometry().intersects(owner.frameGeometry())) << second->frameGeometry().y();
  EXPECT_EQ(second->frameGeometry().topLeft(), QPoint(owner.frameGeometry().left(), owner.frameGeometry().bottom() + 1 + kOwnerGap));
  // Put over the first and grown there by the program, the second goes where it leaves the
  // first whole again.
  second->move(first->pos());
  second->resize(200, 160);
  QApplication::processEvents();
  EXPECT_FALSE(second->frameGeometry().intersects(first->frameGeometry())) << second->frameGeometry().y();
  for (QWidget* opened : {first, second}) opened->hide();
  window->RegisterProgramWindow("TFirstForm", nullptr);
  window->RegisterProgramWindow("TSecondForm", nullptr);
}

// A window grown over a window it owns puts that window beside it again, as "pu" widens the
// feeder and line windows over the per-unit calculator their "PU calc" opened beside them;
// narrowed again, it leaves the window where it stands.
TEST_F(ProgramWindowsTest, AnOwnerGrownOverAWindowItOwnsPutsItBesideItAgain) {
  QWidget owner(window.get(), Qt::Tool);
  owner.setGeometry(QRect(BesidePaletteBelowBars(), QSize(200, 200)));
  owner.show();
  auto* owned = new QWidget(&owner, Qt::Tool);
  owned->resize(150, 150);
  window->RegisterProgramWindow("TOwnedForm", owned);
  owned->show();
  const auto besideOwner = [&owner] {
    return QPoint(owner.frameGeometry().right() + 1 + kOwnerGap, owner.frameGeometry().top());
  };
  ASSERT_EQ(owned->frameGeometry().topLeft(), besideOwner());
  owner.resize(320, 200);
  QApplication::processEvents();
  EXPECT_FALSE(owned->frameGeometry().intersects(owner.frameGeometry())) << owned->frameGeometry().x();
  EXPECT_EQ(owned->frameGeometry().topLeft(), besideOwner());
  const QPoint grownBeside = owned->frameGeometry().topLeft();
  owner.resize(200, 200);
  QApplication::processEvents();
  EXPECT_EQ(owned->frameGeometry().topLeft(), grownBeside);
  owned->hide();
  owner.hide();
  window->RegisterProgramWindow("TOwnedForm", nullptr);
}

// A window the program grows over the palette goes beside it again, as the parameter window
// widening for a transformer's curves or a phasor window showing both views; one the user
// moved over the palette stays there as it grows.
TEST_F(ProgramWindowsTest, AWindowGrownOverThePaletteGoesBesideItUnlessTheUserPutItThere) {
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0) << "the palette shows";
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  const QPoint beside = BesidePaletteBelowBars();
  auto* grown = new QWidget(window.get(), Qt::Tool);
  window->RegisterProgramWindow("TGrownForm", grown);
  grown->setGeometry(QRect(beside, QSize(200, 150)));
  grown->show();
  QApplication::processEvents();
  ASSERT_FALSE(grown->frameGeometry().intersects(palette)) << grown->frameGeometry().x();
  // Widened to the left, its right edge kept: over the palette.
  const QRect before = grown->geometry();
  grown->setGeometry(QRect(QPoint(palette.center().x(), before.top()), before.bottomRight()));
  QApplication::processEvents();
  EXPECT_FALSE(grown->frameGeometry().intersects(palette)) << grown->frameGeometry().x();
  EXPECT_EQ(grown->frameGeometry().left(), palette.right() + 1 + kPaletteGap);
  // Moved over the palette by the user, then grown: it stays where it was put.
  grown->move(palette.center().x(), before.top());
  QApplication::processEvents();
  const QPoint put = grown->pos();
  grown->resize(grown->width(), grown->height() + 40);
  QApplication::processEvents();
  EXPECT_EQ(grown->pos(), put);
  EXPECT_TRUE(grown->frameGeometry().intersects(palette));
  grown->hide();
  window->RegisterProgramWindow("TGrownForm", nullptr);
}

// The screen box of each field (what takes input) of the window, not of the windows it owns.
std::vector<QRect> FieldsIn(const QWidget& form) {
  std::vector<QRect> fields;
  for (const QLineEdit* field : form.findChildren<QLineEdit*>())
    if (field->window() == &form) fields.push_back(QRect(field->mapToGlobal(QPoint(0, 0)), field->size()));
  return fields;
}

bool OverAny(const QRect& box, const std::vector<QRect>& fields) {
  return std::any_of(fields.begin(), fields.end(), [&box](const QRect& f) { return box.intersects(f); });
}

// Shows the window with a column of fields at that place.
void ShowOwnerWithFields(QWidget& owner, QPoint at, QSize size) {
  auto* layout = new QVBoxLayout(&owner);
  for (int k = 0; k < 4; ++k) layout->addWidget(new QLineEdit(&owner));
  owner.setGeometry(QRect(at, size));
  owner.show();
}

// A note ("Hint") leaves the program's other windows in view as well as its owner's fields:
// asked for where it would stand over the per-unit calculator opened beside the line window,
// or over a window kept on top, it goes where it hides neither; and a window opened from the
// owner while the note shows leaves the note in view.
TEST_F(ProgramWindowsTest, ANoteLeavesTheOtherWindowsInView) {
  struct OtherCase {
    const char* name;
    bool sibling;  // opened from the note's owner, else a window of its own kept on top
  };
  for (const OtherCase& c : {OtherCase{"a sibling", true}, OtherCase{"a window kept on top", false}}) {
    SCOPED_TRACE(c.name);
    QWidget owner(window.get(), Qt::Tool);
    window->RegisterProgramWindow("TOwnerForm", &owner);
    ShowOwnerWithFields(owner, BesidePaletteBelowBars(), QSize(240, 200));
    auto* other =
        c.sibling ? new QWidget(&owner, Qt::Tool) : new QWidget(window.get(), Qt::Tool | Qt::WindowStaysOnTopHint);
    (new QVBoxLayout(other))->addWidget(new QLineEdit(other));
    other->resize(220, 160);
    window->RegisterProgramWindow("TOtherForm", other);
    other->show();
    other->move(owner.frameGeometry().right() + 1 + kOwnerGap, owner.frameGeometry().top());
    QApplication::processEvents();
    ASSERT_FALSE(other->frameGeometry().intersects(owner.frameGeometry()));
    // Asked for over the other window, off the owner's fields.
    auto* note = new QLabel("Hint: the values in per unit of the line's base");
    const QPoint overOther = owner.mapFromGlobal(other->frameGeometry().topLeft()) + QPoint(20, 20);
    ShowFrontNote(*note, &owner, owner, QRect(overOther, QSize(180, 90)));
    QApplication::processEvents();
    ASSERT_TRUE(note->isVisible());
    EXPECT_FALSE(note->frameGeometry().intersects(other->frameGeometry()))
        << note->frameGeometry().x() << "," << note->frameGeometry().y();
    EXPECT_FALSE(OverAny(note->frameGeometry(), FieldsIn(owner))) << note->frameGeometry().y();
    // A second window opened from the owner while the note shows goes clear of it.
    auto* second = new QWidget(&owner, Qt::Tool);
    (new QVBoxLayout(second))->addWidget(new QLineEdit(second));
    second->resize(200, 150);
    window->RegisterProgramWindow("TSecondForm", second);
    second->show();
    QApplication::processEvents();
    EXPECT_FALSE(second->frameGeometry().intersects(note->frameGeometry()))
        << second->frameGeometry().x() << "," << second->frameGeometry().y() << " note " << note->frameGeometry().x()
        << "," << note->frameGeometry().y();
    second->hide();
    other->hide();
    owner.hide();
    for (const char* form : {"TOwnerForm", "TOtherForm", "TSecondForm"}) window->RegisterProgramWindow(form, nullptr);
    delete other;
  }
}

// An owner grown under its note puts the note beside it again, as a transformer window
// widened by its "curve" under its "Hint": the note would hide the fields that came under it.
TEST_F(ProgramWindowsTest, AnOwnerGrownUnderItsNotePutsItBesideItAgain) {
  QWidget owner(window.get(), Qt::Tool);
  window->RegisterProgramWindow("TOwnerForm", &owner);
  ShowOwnerWithFields(owner, BesidePaletteBelowBars(), QSize(200, 200));
  auto* note = new QLabel("Hint: the damage curve of the transformer");
  ShowFrontNote(*note, &owner, owner, QRect(owner.width() + kOwnerGap, 0, 180, 90));
  QApplication::processEvents();
  const QPoint given = note->frameGeometry().topLeft();
  ASSERT_FALSE(note->frameGeometry().intersects(owner.frameGeometry()));
  owner.resize(320, 200);
  QApplication::processEvents();
  EXPECT_FALSE(OverAny(note->frameGeometry(), FieldsIn(owner))) << note->frameGeometry().x();
  EXPECT_FALSE(note->frameGeometry().intersects(owner.frameGeometry())) << note->frameGeometry().x();
  // Narrowed again, the owner leaves the note where it now stands.
  const QPoint grownBeside = note->frameGeometry().topLeft();
  EXPECT_NE(grownBeside, given);
  owner.resize(200, 200);
  QApplication::processEvents();
  EXPECT_EQ(note->frameGeometry().topLeft(), grownBeside);
  owner.hide();
  window->RegisterProgramWindow("TOwnerForm", nullptr);
}

// A question a program window asks about its content opens beside it, over none of its
// fields, as the damage-curve editor's "Really clear the data?" stands beside the editor
// rather than over the transformer window's grid.
TEST_F(ProgramWindowsTest, AQuestionOfAWindowOpensBesideIt) {
  QWidget owner(window.get(), Qt::Tool);
  auto* layout = new QVBoxLayout(&owner);
  for (int k = 0; k < 6; ++k) layout->addWidget(new QLineEdit(&owner));
  owner.setGeometry(QRect(BesidePaletteBelowBars(), QSize(240, 200)));
  window->RegisterProgramWindow("TOwnerForm", &owner);
  owner.show();
  // The user works in it: it is the active window (not only a tool window of the active one).
  owner.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&owner] { return QApplication::activeWindow() == &owner; }));
  QtDialogs boxes(&owner);
  QRect box;
  WithModalDialog([&boxes] { boxes.Confirm("Really clear the data?", DialogButtons::YesNo); },
                  [&box](QWidget& dialog) { box = dialog.frameGeometry(); });
  ASSERT_FALSE(box.isEmpty());
  const QRect by = owner.frameGeometry();
  EXPECT_FALSE(box.intersects(by)) << box.x() << "," << box.y();
  EXPECT_EQ(box.topLeft(), QPoint(by.right() + 1 + kOwnerGap, by.top()));
  owner.hide();
  window->RegisterProgramWindow("TOwnerForm", nullptr);
}

// Two windows the main window opens leave each other in view: the voltage phasors opened
// while the current phasors show at the screen's right go below or beside them, not a step
// off their place over them.
TEST_F(ProgramWindowsTest, WindowsOpenedFromTheMainWindowLeaveEachOtherInView) {
  QWidget* currents = Form("TCurrPhasorForm");
  QWidget* voltages = Form("TVoltPhasorForm");
  currents->show();
  voltages->show();
  QApplication::processEvents();
  EXPECT_FALSE(voltages->frameGeometry().intersects(currents->frameGeometry()))
      << voltages->frameGeometry().x() << "," << voltages->frameGeometry().y() << " over "
      << currents->frameGeometry().x() << "," << currents->frameGeometry().y();
  EXPECT_TRUE(area.contains(voltages->frameGeometry()));
  voltages->hide();
  currents->hide();
}

// A dialog opened from a program window opens beside it, not over its fields: the report's
// "Decimals" (a window of the program's own, kept on top) beside the report, and any other
// dialog beside the window it belongs to.
TEST_F(ProgramWindowsTest, ADialogOpensBesideTheWindowItIsOpenedFrom) {
  const int besidePalette = BesidePaletteBelowBars().x();
  const int barsBottom = BesidePaletteBelowBars().y();
  QWidget owner(window.get(), Qt::Tool);
  auto* layout = new QVBoxLayout(&owner);
  auto* field = new QLineEdit(&owner);
  layout->addWidget(field);
  owner.setGeometry(besidePalette, barsBottom, 240, 200);
  window->RegisterProgramWindow("TOwnerForm", &owner);
  owner.show();
  QDialog dialog(&owner);
  dialog.resize(180, 120);
  dialog.show();
  QApplication::processEvents();
  EXPECT_FALSE(dialog.frameGeometry().intersects(owner.frameGeometry()))
      << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y();
  ASSERT_NE(dialog.windowHandle(), nullptr);
  EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.windowHandle());
  dialog.hide();
  owner.hide();
  window->RegisterProgramWindow("TOwnerForm", nullptr);

  // The report's decimals: a program window the report owns.
  EXPECT_TRUE(ListedOwner("TDecimalsDlg", "TReportForm"));
  TReportForm& report = window->ReportForm();
  Child<QAction>("ReportMenu")->trigger();
  ASSERT_TRUE(report.isVisible());
  QWidget* decimals = Form("TDecimalsDlg");
  ASSERT_NE(decimals, nullptr);
  QAction* item = nullptr;
  for (QAction* action : report.findChildren<QAction*>())
    if (action->text() == "Decimals") item = action;
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_TRUE(decimals->isVisible());
  ASSERT_NE(decimals->windowHandle(), nullptr);
  EXPECT_EQ(decimals->windowHandle()->transientParent(), report.windowHandle());
  decimals->hide();
  report.hide();
}

// A report window minimised from its title bar is still open, its item checked, and with no
// task bar it could only be found with a window tool: the item brings it back normal; shown, the
// item closes it as before.
TEST_F(ProgramWindowsTest, AReportWindowMinimisedComesBackNormalWithItsItem) {
  const struct {
    const char* item;
    QWidget* report;
  } reports[] = {{"ReportMenu", &window->ReportForm()}, {"ParamView", Form("TParamForm")}};
  for (const auto& [name, report] : reports) {
    SCOPED_TRACE(name);
    QAction* item = Child<QAction>(name);
    item->trigger();
    ASSERT_TRUE(report->isVisible());
    report->showMinimized();
    QApplication::processEvents();
    ASSERT_TRUE(report->isMinimized());
    EXPECT_TRUE(item->isChecked()) << "still open";
    item->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(report->isMinimized());
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(report->isVisible());
    EXPECT_FALSE(item->isChecked());
  }
}

// The one-line message leaves the fields of the windows shown in view: over the middle of
// the main window it would hide the per-unit calculator's buttons and result there.
TEST_F(ProgramWindowsTest, TheMessageLeavesTheFieldsOfTheWindowsShownInView) {
  QWidget* calculator = Form("TPuForm");
  calculator->show();
  const QPoint middle = window->mapToGlobal(QPoint(window->width() / 2, window->height() / 2));
  // Its bottom row (the result) at the main window's middle, where the message opens.
  calculator->move(middle - QPoint(calculator->width() / 2, calculator->height() - 20));
  QApplication::processEvents();
  window->ShowButtonMessage("The earth-return factor calculator (kelmutin) is a separate program and is not installed");
  QTest::qWait(0);
  auto* message = Child<QPushButton>("MessageBut");
  ASSERT_TRUE(message->isVisible());
  int fields = 0;
  for (const QWidget* field : calculator->findChildren<QWidget*>()) {
    if (!field->isVisible() || qobject_cast<const QLabel*>(field) != nullptr ||
        !field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
      continue;
    ++fields;
    EXPECT_FALSE(message->geometry().intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())))
        << field->objectName().toStdString() << " " << message->geometry().y();
  }
  EXPECT_GT(fields, 8);
  EXPECT_TRUE(area.contains(message->geometry()));
  window->HideButtonMessage();
  calculator->hide();
}

// Every window of the owners table opens beside the window it is opened from (the active
// one), where the screen has the room right of it, left of it or below it, and off the
// palette; the window manager keeps it above that window. So also a window shown before its
// owner (a phasor window before the report, the summing window before the transformer
// window): once the owner shows, over it, the window stands above the owner and beside it.
TEST_F(ProgramWindowsTest, EveryOwnedWindowStandsBesideItsOwnerWhicheverShowsFirst) {
  const Rect menu = window->ComponentMenuBounds();
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  const int barsBottom = window->View().mapToGlobal(QPoint(0, 0)).y();
  const QRect room(area.left(), barsBottom, area.width(), area.bottom() + 1 - barsBottom);
  for (const bool ownerFirst : {true, false}) {
    int beside = 0;
    for (const WindowOwner& pair : ProgramWindowOwners()) {
      SCOPED_TRACE(std::string(pair.window) + (ownerFirst ? " from " : " before ") + std::string(pair.owner));
      QWidget* owner = pair.owner == "TReportForm" ? &window->ReportForm() : Form(std::string(pair.owner).c_str());
      QWidget* opened = Form(std::string(pair.window).c_str());
      ASSERT_TRUE(owner != nullptr && opened != nullptr);
      if (ownerFirst) {
        owner->show();
        owner->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(owner));
        opened->show();
      } else {
        opened->show();
        QApplication::processEvents();
        owner->move(opened->pos());
        owner->show();
      }
      QApplication::processEvents();
      ASSERT_NE(opened->windowHandle(), nullptr);
      EXPECT_EQ(opened->windowHandle()->transientParent(), owner->windowHandle());
      const QRect by = owner->frameGeometry();
      const QSize size = opened->frameGeometry().size();
      const auto free = [&](QRect at) { return room.contains(at) && !at.intersects(palette); };
      if (free(QRect(QPoint(by.right() + 1 + kOwnerGap, std::max(by.top(), room.top())), size)) ||
          free(QRect(QPoint(by.left() - kOwnerGap - size.width(), std::max(by.top(), room.top())), size)) ||
          free(QRect(QPoint(std::max(by.left(), room.left()), by.bottom() + 1 + kOwnerGap), size))) {
        ++beside;
        EXPECT_FALSE(opened->frameGeometry().intersects(palette));
        EXPECT_FALSE(opened->frameGeometry().intersects(by))
            << opened->frameGeometry().x() << "," << opened->frameGeometry().y() << " by " << by.x() << "," << by.y();
      }
      opened->hide();
      owner->hide();
    }
    EXPECT_GT(beside, 0);
  }
}

// With the equation tools open, the name typed goes into the equation window's "Name" field,
// which the tools leave in view.
TEST_F(ProgramWindowsTest, TheEquationToolsLeaveTheNameFieldInView) {
  QWidget* equations = Form("TEquationForm");
  equations->show();
  equations->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(equations));
  QTest::mouseClick(In<QPushButton>(equations, "ShapeBut"), Qt::LeftButton);
  QWidget* tools = Form("TEquationMenuForm");
  ASSERT_TRUE(tools->isVisible());
  auto* name = In<QLineEdit>(equations, "NameEdit");
  const QRect field(name->mapToGlobal(QPoint(0, 0)), name->size());
  EXPECT_FALSE(tools->frameGeometry().intersects(field))
      << tools->frameGeometry().x() << "," << tools->frameGeometry().y() << " over " << field.x() << "," << field.y();
  QTest::mouseClick(name, Qt::LeftButton);
  QTest::keyClicks(name, "Curve1");
  EXPECT_EQ(name->text(), "Curve1");
  QTest::mouseClick(In<QPushButton>(equations, "AddBut"), Qt::LeftButton);
  EXPECT_EQ(std::count(dialogs.informed.begin(), dialogs.informed.end(), "Equation must have a name. CAN NOT ADD"), 0);
  tools->hide();
  equations->hide();
}

// Clicked, the summing transformer shows its window and the transformer window with its
// nameplate, both; clicked again, and with a transformer added to it, both still show.
TEST_F(ProgramWindowsTest, TheTransformerWindowStaysWithTheSummingWindow) {
  Child<QAction>("CTBox")->setChecked(true);
  HideComponentMenu();
  TComp& summing = Place("CTspec_d", 320, 112);
  TComp& member = Place("CurrTrafo_d", 420, 112);
  QWidget* transformer = Form("TCTForm");
  QWidget* sums = Form("TSummingForm");
  // The press reaches the diagram once the main window has taken the focus from the others
  // (its tool windows count as active with it: wait for the main window itself).
  const auto clickAsUser = [this](const TComp& c) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));
    Click(c);
    QTest::qWait(50);
  };
  for (const char* step : {"first click", "second click"}) {
    SCOPED_TRACE(step);
    clickAsUser(summing);
    EXPECT_TRUE(sums->isVisible());
    EXPECT_TRUE(transformer->isVisible());
    EXPECT_NE(transformer->windowTitle().indexOf("Special Curr. Transf."), -1);
  }
  clickAsUser(member);
  EXPECT_TRUE(sums->isVisible());
  EXPECT_TRUE(transformer->isVisible());
  EXPECT_NE(transformer->windowTitle().indexOf("Current Transf."), -1);
}

// A modal dialog takes every input, so it comes above every window, also above a window kept
// on top: the file dialog of "Export diagram" with the zoomed diagram open, any other.
TEST_F(ProgramWindowsTest, AModalDialogComesAboveTheWindowsKeptOnTop) {
  QWidget* zoom = Form("TDiagramForm");
  Child<QAction>("DiagrMenu")->trigger();
  ASSERT_TRUE(zoom->isVisible());
  ASSERT_TRUE(zoom->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  int dialogs = 0;
  const auto onTop = [&dialogs](QWidget& dialog) {
    ++dialogs;
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_TRUE(dialog.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint))
        << dialog.windowTitle().toStdString();
  };
  WithModalDialog([this] { Child<QAction>("ExportMenu")->trigger(); }, onTop);
  QDialog other(window.get());
  WithModalDialog([&other] { other.exec(); }, onTop);
  EXPECT_EQ(dialogs, 2);
  zoom->hide();
}

// The one-line message is kept above all windows: while a modal dialog is open it waits
// hidden, and comes back once the dialog is gone, also when shown meanwhile.
TEST_F(ProgramWindowsTest, TheMessageWaitsWhileAModalDialogIsOpen) {
  auto* message = Child<QPushButton>("MessageBut");
  window->ShowButtonMessage("Written: picture");
  ASSERT_TRUE(message->isVisible());
  bool seenDuring = true;
  bool toldDuring = false;
  WithModalDialog([this] { Child<QAction>("ExportMenu")->trigger(); },
                  [&](QWidget&) {
                    seenDuring = message->isVisible();
                    toldDuring = window->MessageButtonVisible();
                  });
  EXPECT_FALSE(seenDuring) << "the message would hide the dialog's file name";
  EXPECT_TRUE(toldDuring) << "the message is still there for the program";
  QApplication::processEvents();
  EXPECT_TRUE(message->isVisible());

  // Shown while a dialog is open, it shows once the dialog is gone; hidden meanwhile, it
  // stays hidden.
  window->HideButtonMessage();
  WithModalDialog([this] { Child<QAction>("ExportMenu")->trigger(); },
                  [&](QWidget&) {
                    window->ShowButtonMessage("problem");
                    seenDuring = message->isVisible();
                  });
  EXPECT_FALSE(seenDuring);
  QApplication::processEvents();
  EXPECT_TRUE(message->isVisible());
  EXPECT_EQ(message->text(), "problem");
  WithModalDialog([this] { Child<QAction>("ExportMenu")->trigger(); }, [&](QWidget&) { window->HideButtonMessage(); });
  QApplication::processEvents();
  EXPECT_FALSE(message->isVisible());
  EXPECT_FALSE(window->MessageButtonVisible());
}

// A window shown again where the palette stands now (the palette dragged there since, or the
// window left there) opens beside the palette, not over it: the settings windows and the
// zoomed diagram.
TEST_F(ProgramWindowsTest, AWindowShownAgainOverThePaletteOpensBesideIt) {
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0);
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  for (const char* windowClass : {"TPQForm", "TDiagramForm", "TGridForm"}) {
    SCOPED_TRACE(windowClass);
    QWidget* form = Form(windowClass);
    form->show();
    EXPECT_FALSE(form->frameGeometry().intersects(palette)) << "first show";
    for (int shown = 0; shown < 2; ++shown) {
      ShowAt(*form, QRect(palette.topLeft() + QPoint(10, 10), form->size()));
      EXPECT_FALSE(form->frameGeometry().intersects(palette)) << "show " << shown << " at " << form->x();
    }
    form->hide();
  }
}

// A message box opened while a window stands where the box would open (centred over the
// main window) leaves that window's fields in view: the question asked on a click on the
// diagram while a parameter window is open does not cover its grid and buttons.
TEST_F(ProgramWindowsTest, AMessageBoxLeavesTheFieldsOfTheOpenWindowsInView) {
  QWidget* form = Form("TPQForm");
  form->show();
  form->move(window->frameGeometry().center() - QPoint(form->width() / 2, form->height() / 2));
  QtDialogs boxes(window.get());
  for (int asked = 0; asked < 2; ++asked) {
    SCOPED_TRACE(asked);
    QRect box;
    WithModalDialog([&boxes] { boxes.Warn("Draw old impedance lines?", DialogButtons::YesNo); },
                    [&box](QWidget& dialog) { box = dialog.frameGeometry(); });
    ASSERT_FALSE(box.isEmpty());
    for (const QWidget* field : form->findChildren<QWidget*>()) {
      if (!field->isVisible() || qobject_cast<const QLabel*>(field) != nullptr || !field->children().isEmpty())
        continue;
      EXPECT_FALSE(box.intersects(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())))
          << field->objectName().toStdString() << " " << box.x() << "," << box.y();
    }
    EXPECT_TRUE(area.contains(box));
  }
  form->hide();
}

// A window that grows past the screen's right edge once shown is narrowed beside the palette
// rather than pushed back over it, as it is when it opens.
TEST_F(ProgramWindowsTest, AWindowGrowingOnceShownStaysOffThePalette) {
  const Rect menu = window->ComponentMenuBounds();
  ASSERT_GT(menu.Width(), 0);
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  QWidget growing(window.get(), Qt::Tool);
  auto* layout = new QVBoxLayout(&growing);
  auto* content = new QLabel("content", &growing);
  content->setMinimumSize(100, 100);
  layout->addWidget(content);
  growing.setGeometry(palette.right() + 1 + kPaletteGap, palette.top(), 200, 200);
  growing.show();
  QApplication::processEvents();
  ASSERT_FALSE(growing.frameGeometry().intersects(palette));
  growing.resize(area.width() - 20, 200);
  QApplication::processEvents();
  EXPECT_FALSE(growing.frameGeometry().intersects(palette)) << growing.frameGeometry().x();
  EXPECT_TRUE(area.contains(growing.frameGeometry()));
}

// A size a window that places its controls sets itself once shown holds, and its caption still
// fits: the time-difference window's "Help" widens it by the help memo and narrows it again.
TEST_F(ProgramWindowsTest, ASizeAWindowSetsItselfOnceShownHolds) {
  QWidget* timeDiff = Form("TTimeDiffForm");
  timeDiff->show();
  QApplication::processEvents();
  const int narrow = timeDiff->width();
  auto* memo = In<QWidget>(timeDiff, "HelpMemo");
  ASSERT_FALSE(memo->isVisible());
  const auto captionFits = [timeDiff] {
    return CaptionWindowWidth(timeDiff->windowTitle()) <= timeDiff->frameGeometry().width();
  };
  EXPECT_TRUE(captionFits());

  In<QToolButton>(timeDiff, "HelpBut")->click();
  QApplication::processEvents();
  ASSERT_TRUE(memo->isVisible());
  EXPECT_GT(timeDiff->width(), narrow);
  EXPECT_GE(timeDiff->width(), memo->geometry().right() + 1) << "the memo shows whole";
  EXPECT_TRUE(captionFits());
  EXPECT_TRUE(area.contains(timeDiff->frameGeometry()));

  In<QToolButton>(timeDiff, "HelpBut")->click();
  QApplication::processEvents();
  EXPECT_FALSE(memo->isVisible());
  EXPECT_EQ(timeDiff->width(), narrow);
  EXPECT_TRUE(captionFits());
  timeDiff->hide();
}

// The remark names the menu item that opens the box holding the current transformers' box.
TEST_F(ProgramWindowsTest, TheCurrentTransformerWindowNamesTheItemThatOpensItsBox) {
  QAction* item = Child<QAction>("ParamWindowItem");
  ASSERT_NE(item, nullptr);
  const QMenu* holder = nullptr;
  for (QAction* entry : window->menuBar()->actions())
    if (entry->menu() != nullptr && entry->menu()->actions().contains(item)) holder = entry->menu();
  ASSERT_NE(holder, nullptr);
  auto* remark = In<QPlainTextEdit>(Form("TCTForm"), "RemarkMemo");
  ASSERT_NE(remark, nullptr);
  EXPECT_TRUE(remark->toPlainText().contains(QString(holder->title()).remove('&') + " | Parameter windows..."))
      << remark->toPlainText().toStdString();

  QWidget* box = Child<QWidget>("ParamBox");
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isHidden());
  item->trigger();
  EXPECT_FALSE(box->isHidden());
  EXPECT_EQ(Child<QAction>("CTBox")->parent(), box);
}

TEST_F(ProgramWindowsTest, TheViewMenuTogglesTheParameterReport) {
  auto* item = Child<QAction>("ParamView");
  QWidget* params = Form("TParamForm");
  ASSERT_NE(item, nullptr);
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->windowTitle(), "Parameters");
  EXPECT_TRUE(Child<QMenu>("ViewMenu")->actions().contains(item));
  item->trigger();
  EXPECT_TRUE(params->isVisible());
  EXPECT_TRUE(item->isChecked());
  // At (155, 150), or just right of the palette where that would cover it, moved left as
  // far as the screen asks for the 860 pixels wide window.
  const Rect menu = window->ComponentMenuBounds();
  const QRect palette(window->View().mapToGlobal(QPoint(menu.left, menu.top)), QSize(menu.Width(), menu.Height()));
  const int left =
      QRect(155, 150, params->frameGeometry().width(), params->frameGeometry().height()).intersects(palette)
          ? palette.right() + 1 + kPaletteGap
          : 155;
  EXPECT_EQ(params->pos().y(), 150);
  EXPECT_EQ(params->pos().x(), std::min(left, area.right() + 1 - params->frameGeometry().width()));
  params->hide();
  EXPECT_FALSE(item->isChecked());
}

}  // namespace
}  // namespace netprot
