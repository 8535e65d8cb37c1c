// The locate, find and search windows in the program: the open-breakers button lists the
// open breakers, a chosen row brings its component into view, "Open &Breakers" reads a
// label file, a deleted component leaves the lists, and the parameter copy shows its values
// where the destination is on show.

#include <gtest/gtest.h>
#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "app/qt/locate_forms.h"
#include "model/component/component_picture.h"
#include "model/types/model_type_procedures.h"
#include "model/text/text_helpers.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class LocateWindowsTest : public testing::ProgramWindowTest {
 protected:
  // The window's picture strip holds a drawing (not only white).
  bool PictureDrawn(const char* windowClass) {
    const QImage picture = Form(windowClass)->findChild<QLabel*>("LocateImage")->pixmap().toImage();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (picture.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  }
  QTableWidget* Grid(const char* windowClass) { return Form(windowClass)->findChild<QTableWidget*>("LocateGrid"); }
  QString Cell(const char* windowClass, int row, int column) {
    QTableWidgetItem* item = Grid(windowClass)->item(row, column);
    return item != nullptr ? item->text() : QString();
  }
  // An open breaker near the diagram's left edge, listed by the breaker button.
  TComp& ListOpenBreakerAtTheEdge() {
    window->resize(1000, 700);
    TComp& open = Place("Switch_d", 29, 300);
    open.PutLabel("B1");
    Child<QToolButton>("BreakerBut")->click();
    return open;
  }
};

TEST_F(LocateWindowsTest, TheBreakerButtonListsOpenBreakersAndADeletedOneLeaves) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  TComp& open = Place("Switch_d", 29, 300);
  open.PutLabel("B1");
  TComp& closed = Place("Switch_d", 400, 300);
  closed.PutLabel("B2");
  closed.SetTypeText("wire");
  auto* breakerBut = Child<QToolButton>("BreakerBut");
  breakerBut->click();
  ASSERT_TRUE(Form("TLocateForm")->isVisible());
  EXPECT_EQ(Form("TLocateForm")->windowTitle(), "Open breakers");
  EXPECT_TRUE(PictureDrawn("TLocateForm")) << "the breaker's symbol";
  EXPECT_EQ(Cell("TLocateForm", 0, 1), "B1");
  EXPECT_EQ(Cell("TLocateForm", 1, 1), "");

  // A component that leaves the diagram leaves the list.
  CompHandle gone = &open;
  Diagram().ReallyDeleteComp(gone);
  EXPECT_EQ(Cell("TLocateForm", 0, 1), "");

  // Raising the button hides the windows.
  breakerBut->click();
  EXPECT_FALSE(Form("TLocateForm")->isVisible());
}

// The shorted-components listing asks for the screen's top left corner, where the palette
// stands: the window opens beside it, below the bars, every time it shows.
// A label longer than the grid is wide shows whole, its column widened (the grid scrolls
// sideways), never shortened with an ellipsis; a short list's column fills the grid.
TEST_F(LocateWindowsTest, ALongLabelWidensItsColumn) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  const QString label = "feeder 12, bay 3, breaker Q7 at 0.123456789 km";
  TComp& open = Place("Switch_d", 29, 300);
  open.PutLabel(FromQString(label));
  Child<QToolButton>("BreakerBut")->click();
  QTableWidget* grid = Grid("TLocateForm");
  ASSERT_EQ(Cell("TLocateForm", 0, 1), label);
  QApplication::processEvents();
  const int needed = QFontMetrics(grid->font()).horizontalAdvance(label);
  EXPECT_GT(needed, grid->viewport()->width()) << "the label is wider than the grid";
  EXPECT_GE(grid->columnWidth(1), needed + 4);
  EXPECT_EQ(grid->textElideMode(), Qt::ElideNone);
  Child<QToolButton>("BreakerBut")->click();

  open.PutLabel("B1");
  Child<QToolButton>("BreakerBut")->click();
  QApplication::processEvents();
  ASSERT_EQ(Cell("TLocateForm", 0, 1), "B1");
  EXPECT_GE(grid->columnWidth(0) + grid->columnWidth(1), grid->viewport()->width()) << "no gap at the right";
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << "nothing to scroll to";
}

TEST_F(LocateWindowsTest, TheShortedComponentsListOpensOffThePalette) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->move(0, 0);
  window->resize(1000, 700);
  Place("Load_d", 400, 300).PutLabel("L1");
  Place("Load_d", 400, 300).PutLabel("L2");  // on top of the first
  const QRect palette(window->mapToGlobal(PaletteInWindow().topLeft()), PaletteInWindow().size());
  ASSERT_GT(palette.width(), 0);
  for (int shown = 0; shown < 2; ++shown) {
    Diagram().CheckWiresOnComponents();
    QWidget* locate = Form("TLocateForm");
    ASSERT_TRUE(locate->isVisible());
    ASSERT_EQ(locate->windowTitle(), "Shorted components");
    EXPECT_FALSE(locate->frameGeometry().intersects(palette)) << "show " << shown;
    EXPECT_GE(locate->frameGeometry().top(), window->View().mapToGlobal(QPoint(0, 0)).y()) << "below the bars";
    locate->hide();
  }
}

// Closing the window of the component menu's find or copy-parameters mode ends the mode,
// as a second press on the menu's button would; the breaker button is free again.
TEST_F(LocateWindowsTest, HidingTheLocateWindowEndsTheMenusLocateMode) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  for (int button : {45, 60}) {  // the find and the copy-parameters buttons, from the right
    SCOPED_TRACE(button);
    ComponentMenu& menu = window->Menu();
    menu.MouseDown(menu.Width() - button, 1);
    ASSERT_TRUE(Diagram().Editing().locate.paletteLocate);
    ASSERT_TRUE(Form("TLocateForm")->isVisible());
    ASSERT_FALSE(Child<QToolButton>("BreakerBut")->isEnabled());
    Form("TLocateForm")->hide();
    EXPECT_FALSE(Diagram().Editing().locate.paletteLocate);
    EXPECT_FALSE(Diagram().Editing().locate.find);
    EXPECT_FALSE(Diagram().Editing().locate.copyParameters);
    EXPECT_TRUE(Child<QToolButton>("BreakerBut")->isEnabled());
  }
}

TEST_F(LocateWindowsTest, AChosenRowCentresItsComponent) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TComp& open = ListOpenBreakerAtTheEdge();
  // Choosing the row brings the breaker into view as one "move all" step.
  const std::size_t steps = Diagram().Undo().undo.size();
  QTableWidget* grid = Grid("TLocateForm");
  Form("TLocateForm")->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form("TLocateForm")));
  grid->setCurrentCell(1, 1);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 1)).center());
  EXPECT_GT(open.Left(), 29);
  ASSERT_EQ(Diagram().Undo().undo.size(), steps + 1);
}

// A listed window taking the keyboard makes its first row current; that is no choice: the
// diagram stays where it is and no "move all" step is recorded.
TEST_F(LocateWindowsTest, TheKeyboardEnteringAListChoosesNoRow) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TComp& open = ListOpenBreakerAtTheEdge();
  const std::size_t steps = Diagram().Undo().undo.size();
  const int left = open.Left();
  QTableWidget* grid = Grid("TLocateForm");
  ASSERT_FALSE(grid->currentIndex().isValid());
  // The window's activation hands the grid the keyboard.
  QApplication::setActiveWindow(Form("TLocateForm"));
  grid->setFocus(Qt::ActiveWindowFocusReason);
  ASSERT_TRUE(grid->hasFocus());
  ASSERT_TRUE(grid->currentIndex().isValid());
  EXPECT_EQ(open.Left(), left);
  EXPECT_EQ(Diagram().Undo().undo.size(), steps);
  // A key that moves the current row is a choice.
  QTest::keyClick(grid, Qt::Key_Down);
  QTest::keyClick(grid, Qt::Key_Up);
  EXPECT_GT(open.Left(), left);
}

// The lists saved (or the file dialog cancelled), the keyboard is back in the locate window
// that asked for the file, not on the diagram under it.
TEST_F(LocateWindowsTest, AfterTheSaveDialogTheKeyboardIsBackInTheLocateWindow) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ListOpenBreakerAtTheEdge();
  auto* binding = window->findChild<LocateWindowsBinding*>("LocateWindowsBinding");
  ASSERT_NE(binding, nullptr);
  QWidget* locate = Form("TLocateForm");
  for (const QString& chosen : {dir.path() + "/lists.txt", QString()}) {
    SCOPED_TRACE(chosen.toStdString());
    // The dialog gone, the window manager hands the keyboard to the main window.
    binding->saveFileChooser = [this, chosen] {
      QApplication::setActiveWindow(window.get());
      return chosen;
    };
    binding->SaveButClick();
    EXPECT_TRUE(QTest::qWaitFor([locate] { return QApplication::activeWindow() == locate; }));
  }
}

// The locate marker and the node marker show a component of the diagram on show: they go
// when it is deleted and when the diagram is cleared or another one opened, and stay while
// other components go.
TEST_F(LocateWindowsTest, TheMarkersGoWithTheirComponentAndTheirDiagram) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  const std::filesystem::path other = std::filesystem::path(dir.path().toStdString()) / "other.sld";
  Place("Load_d", 400, 300);
  std::optional<std::filesystem::path> chosen = other;
  window->SetFileChooser([&chosen](const FileDialogRequest&) { return chosen; });
  ASSERT_TRUE(window->SaveButClick());
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());

  QWidget* node = Child<QWidget>("NodeImage");
  QWidget* square = nullptr;  // the impedance sum has a "square" too: the one shown
  struct Case {
    const char* what;
    std::function<void(TComp& marked, TComp& other)> act;
    bool stay;
  };
  const Case cases[] = {
      {"another component deleted", [this](TComp&, TComp& o) { window->Editor().DeleteFromPopup(&o); }, true},
      {"the component deleted", [this](TComp& m, TComp&) { window->Editor().DeleteFromPopup(&m); }, false},
      {"the diagram cleared",
       [this](TComp&, TComp&) {
         dialogs.answers = {DialogAnswer::Yes};
         ASSERT_TRUE(window->DeleteButClick());
       },
       false},
      {"another diagram opened",
       [this](TComp&, TComp&) {
         dialogs.answers = {DialogAnswer::Yes};  // clear first
         ASSERT_TRUE(window->OpenButClick());
       },
       false},
      {"another diagram merged",
       [this](TComp&, TComp&) {
         dialogs.answers = {DialogAnswer::No};
         ASSERT_TRUE(window->OpenButClick());
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TComp& marked = Place("imped_d", 400, 300);
    TComp& otherOne = Place("imped_d", 400, 400);
    marked.PutNode(1, 7);
    Child<QAction>("NodeItem")->trigger();
    Child<QLineEdit>("NodeEdit")->clear();  // a new search, from the first component
    Child<QLineEdit>("NodeEdit")->setText("7");
    Child<QPushButton>("FindNodeBut")->click();
    ASSERT_TRUE(node->isVisible());
    for (QWidget* w : window->View().findChildren<QWidget*>("square"))
      if (w->isVisible()) square = w;
    ASSERT_NE(square, nullptr);
    c.act(marked, otherOne);
    EXPECT_EQ(node->isVisible(), c.stay);
    EXPECT_EQ(square->isVisible(), c.stay);
    dialogs.answers = {DialogAnswer::Yes};
    window->DeleteButClick();
  }
}

// What a shorted-components check listed goes, emptied and hidden with its locate marker,
// when a later check finds nothing shorted and with the diagram it was found in.
TEST_F(LocateWindowsTest, TheShortedListGoesWhenNothingIsShortedAnyMore) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  const std::filesystem::path other = std::filesystem::path(dir.path().toStdString()) / "other.sld";
  Place("Load_d", 400, 500);
  std::optional<std::filesystem::path> chosen = other;
  window->SetFileChooser([&chosen](const FileDialogRequest&) { return chosen; });
  ASSERT_TRUE(window->SaveButClick());
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(window->DeleteButClick());

  auto* binding = window->findChild<LocateWindowsBinding*>("LocateWindowsBinding");
  ASSERT_NE(binding, nullptr);
  QWidget* locate = Form("TLocateForm");
  struct Case {
    const char* what;
    std::function<void(TComp& breaker)> act;
  };
  const Case cases[] = {
      {"the breaker closed and checked again",
       [this](TComp& breaker) {
         breaker.SetTypeText("wire");
         Diagram().CheckWiresOnComponents();
       }},
      {"the diagram cleared",
       [this](TComp&) {
         dialogs.answers = {DialogAnswer::Yes};
         ASSERT_TRUE(window->DeleteButClick());
       }},
      {"another diagram opened",
       [this](TComp&) {
         dialogs.answers = {DialogAnswer::Yes};  // clear first
         ASSERT_TRUE(window->OpenButClick());
       }},
      {"another diagram merged",
       [this](TComp&) {
         dialogs.answers = {DialogAnswer::No};
         ASSERT_TRUE(window->OpenButClick());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TComp& breaker = Place("Switch_d", 400, 300);  // open
    breaker.PutLabel("S1");
    breaker.PutNode(1, 7);
    breaker.PutNode(2, 7);
    Diagram().CheckWiresOnComponents();
    ASSERT_TRUE(locate->isVisible());
    ASSERT_EQ(locate->windowTitle(), "Shorted components");
    ASSERT_EQ(Cell("TLocateForm", 0, 1), "S1");
    binding->CentreOnComp(breaker);
    QWidget* square = nullptr;
    for (QWidget* w : window->View().findChildren<QWidget*>("square"))
      if (w->isVisible()) square = w;
    ASSERT_NE(square, nullptr);

    c.act(breaker);
    EXPECT_FALSE(locate->isVisible());
    EXPECT_EQ(Cell("TLocateForm", 0, 1), "");
    EXPECT_FALSE(square->isVisible());
    dialogs.answers = {DialogAnswer::Yes};
    window->DeleteButClick();
  }

  // A check finding nothing leaves another listing in the window.
  Place("Switch_d", 400, 300).PutLabel("B1");
  Child<QToolButton>("BreakerBut")->click();
  ASSERT_TRUE(locate->isVisible());
  Diagram().CheckWiresOnComponents();
  EXPECT_TRUE(locate->isVisible());
  EXPECT_EQ(Cell("TLocateForm", 0, 1), "B1");
}

// In copy-parameters mode the two windows' captions can be read, their rows show no keys,
// the find window shows the type's symbol; a copy and its undo show at once in the edit
// panel of the destination. The lists are saved as a text file.
TEST_F(LocateWindowsTest, ACopyShowsInTheDestinationsPanelAndTheWindowsCanBeRead) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  TComp& source = Place("Load_d", 300, 300);
  source.PutLabel("S");
  source.PutPar(1, 7.0f);
  TComp& destination = Place("Load_d", 400, 300);
  destination.PutLabel("D");
  destination.PutPar(1, 5.0f);
  Click(destination);
  ASSERT_EQ(Diagram().Editing().panelComponent, &destination);
  ComponentMenu& menu = window->Menu();
  menu.MouseDown(menu.Width() - 60, 1);
  ASSERT_TRUE(Diagram().Editing().locate.copyParameters);
  Diagram().LocateComp(destination.GetName());

  for (const char* windowClass : {"TLocateForm", "TFindForm"}) {
    SCOPED_TRACE(windowClass);
    QWidget* form = Form(windowClass);
    EXPECT_GE(TitleRoom(form->frameGeometry().width()), CaptionPixels(form->windowTitle()));
    EXPECT_EQ(Grid(windowClass)->columnWidth(0), 1);
  }
  EXPECT_EQ(Form("TLocateForm")->windowTitle(), "source (copy from)");
  EXPECT_EQ(Form("TFindForm")->windowTitle(), "destinat.(paste to)");
  EXPECT_TRUE(PictureDrawn("TFindForm")) << "the load's symbol";

  auto* binding = window->findChild<LocateWindowsBinding*>("LocateWindowsBinding");
  ASSERT_NE(binding, nullptr);
  ASSERT_EQ(Cell("TLocateForm", 1, 1), "S");
  ASSERT_EQ(Cell("TFindForm", 0, 1), "D");
  Grid("TLocateForm")->setCurrentCell(1, 1);
  Grid("TFindForm")->setCurrentCell(0, 1);
  binding->CopyButClick();
  EXPECT_EQ(destination.GetPar(1), 7.0f);
  EXPECT_EQ(SplitBlankWords(window->Editor().Panel().values).front(), "7");
  binding->UndoButClick();
  EXPECT_EQ(destination.GetPar(1), 5.0f);
  EXPECT_EQ(SplitBlankWords(window->Editor().Panel().values).front(), "5");

  const std::unique_ptr<QFileDialog> save = binding->SaveDialog();
  EXPECT_EQ(save->defaultSuffix(), "txt");
  EXPECT_EQ(save->parentWidget(), Form("TLocateForm"));
  EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
}

TEST_F(LocateWindowsTest, OpenBreakersReadsTheChosenLabelFile) {
  TComp& b1 = Place("Switch_d", 100, 100);
  b1.PutLabel("B1");
  b1.SetTypeText("wire");
  const std::string file = (dir.path() + "/open.txt").toStdString();
  std::ofstream(file, std::ios::binary) << "B1\r\n";
  window->SetLabelFileChooser([&file](const QString&) { return std::optional<std::filesystem::path>(file); });
  Child<QAction>("BreakerItem")->trigger();
  EXPECT_EQ(b1.TypeText(), "Breaker");
  EXPECT_TRUE(Diagram().Modified());
}


// In find mode "Find also" opens beside the locate window, whose caption (the type's name)
// widened it once the pair was placed: it covers none of its list, each time it shows.
TEST_F(LocateWindowsTest, FindAlsoOpensBesideTheLocateWindow) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TComp& breaker = Place("Switch_d", 300, 300);
  breaker.PutLabel("B1");
  TComp& load = Place("Load_d", 400, 300);
  load.PutLabel("L1");
  ComponentMenu& menu = window->Menu();
  menu.MouseDown(menu.Width() - 45, 1);  // the find button
  ASSERT_TRUE(Diagram().Editing().locate.find);
  QWidget* locate = Form("TLocateForm");
  QWidget* find = Form("TFindForm");
  for (int shown = 0; shown < 2; ++shown) {
    SCOPED_TRACE(shown);
    Diagram().LocateComp(breaker.GetName());
    ASSERT_TRUE(locate->isVisible());
    ASSERT_TRUE(find->isVisible());
    EXPECT_EQ(find->windowTitle(), "Find also");
    EXPECT_FALSE(find->frameGeometry().intersects(locate->frameGeometry()))
        << find->frameGeometry().x() << " by " << locate->frameGeometry().right();
    Diagram().LocateComp(load.GetName());
    EXPECT_FALSE(find->isVisible()) << "a type without symbols";
  }
}

// In find mode the locate window listing lines offers the filter, the four ampacity filters
// and the save button side by side: each is on show, inside the window, under nothing else,
// and "A4" keeps the lines over current limit 4.
TEST_F(LocateWindowsTest, InFindModeTheAmpacityFiltersAndTheSaveButtonCanAllBeClicked) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  window->resize(1000, 700);
  for (const auto& [label, level] : {std::pair{"L2", 2}, std::pair{"L4", 4}}) {
    TComp& line = Place("Trline_r", 300 + 100 * level, 300);
    line.PutLabel(label);
    if (line.GetpImage() == nullptr) CreateResultBox(line);
    ASSERT_NE(line.GetpImage(), nullptr);
    line.GetpImage()->tag = level;
  }
  ComponentMenu& menu = window->Menu();
  menu.MouseDown(menu.Width() - 45, 1);  // the find button
  ASSERT_TRUE(Diagram().Editing().locate.find);
  Diagram().LocateComp(Diagram().Lists().components.front()->GetName());
  QWidget* locate = Form("TLocateForm");
  ASSERT_TRUE(locate->isVisible());

  std::vector<QToolButton*> buttons;
  for (const char* name : {"FilterBut", "Amp1But", "Amp2But", "Amp3But", "Amp4But", "SaveBut"}) {
    SCOPED_TRACE(name);
    auto* button = In<QToolButton>(locate, name);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(locate->rect().contains(button->geometry())) << "inside the window";
    EXPECT_EQ(locate->childAt(button->geometry().center()), button) << "nothing lies over it";
    for (QToolButton* other : buttons)
      EXPECT_FALSE(button->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    buttons.push_back(button);
  }
  ASSERT_FALSE(Cell("TLocateForm", 1, 1).isEmpty());
  QTest::mouseClick(In<QToolButton>(locate, "Amp4But"), Qt::LeftButton);
  EXPECT_TRUE(Cell("TLocateForm", 0, 1).startsWith("L4")) << Cell("TLocateForm", 0, 1).toStdString();
  EXPECT_TRUE(Cell("TLocateForm", 1, 1).isEmpty());
}

}  // namespace
}  // namespace netprot
