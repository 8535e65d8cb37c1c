// The user characteristics window and the curve-file browser in the running program:
// typed points reach the relay on apply, the row buttons act at the selected cell, the
// fuse picker's panels open and close, and a curve chosen in a file of the program's
// folder fills the table.

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <fstream>
#include <vector>

#include "model/kinds/relays.h"
#include "overcurrent/curve_catalogue.h"
#include "program_window_fixture.h"
#include "settings/qt/char_form.h"
#include "settings/fuse_picker.h"
#include "settings/qt/fuse_form.h"
#include "settings/settings_relay.h"

namespace netprot {
namespace {

constexpr const char* kFamilyPanelNames[4] = {"FusePanel", "SlowFastPanel", "KfusePanel", "SfusePanel"};

class RecordingSettingsWindow final : public UserCharacteristicsHost {
 public:
  explicit RecordingSettingsWindow(TComp& relay) : relay_(relay) {}
  TComp* ShownRelay() override { return &relay_; }
  int ActiveGroup() override { return 1; }
  int CurrentColumn() override { return 1; }
  void SetCurveCodeCell(int /*column*/, std::string_view text) override { codeCell = text; }
  std::string CurveCodeCell(int /*column*/) override { return codeCell; }
  void SetInfoMemoText(int /*column*/, std::string_view /*text*/) override {}
  void ShowColumnInfo() override { ++columnInfoShown; }
  void ApplySettings() override {}
  void RestoreCurveCell() override {}
  std::string codeCell;
  int columnInfoShown = 0;

 private:
  TComp& relay_;
};

class CharFormsTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.path().toStdString() + "/curves");
    std::ofstream(dir.path().toStdString() + "/curves/maker.csv")
        << "Fuse curves;\nT 6;;T 8;;\nCurrent;Time;Current;Time\n12;300;16;400\n60;1,5;80;2\n";
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    relay = &Place("UDrelay_d", 420, 112);
    PrepareSettingRelay(*relay);
    host = std::make_unique<RecordingSettingsWindow>(*relay);
    form = qobject_cast<TCharForm*>(Form("TCharForm"));
    ASSERT_NE(form, nullptr);
    form->SetHost(host.get());
    form->OpenForColumn(*relay, 1, "51P C1");
    grid = In<QTableWidget>(form, "CharGrid");
  }
  void Press(const char* button) { In<QToolButton>(form, button)->click(); }
  // A press on the node's caption, as the user chooses a folder or a file.
  static void PressCaption(QTreeWidget& tree, QTreeWidgetItem& node, QPoint offset = {6, 0}) {
    for (QTreeWidgetItem* up = node.parent(); up != nullptr; up = up->parent()) up->setExpanded(true);
    const QRect caption = tree.visualItemRect(&node);
    QTest::mousePress(tree.viewport(), Qt::LeftButton, {}, QPoint(caption.left(), caption.center().y()) + offset);
    QTest::mouseRelease(tree.viewport(), Qt::LeftButton, {}, QPoint(caption.left(), caption.center().y()) + offset);
  }
  float Point(int slot) const { return relay->GetPar(UserCurveTableSlot(1) + slot); }
  // Two points typed into the table and applied.
  void ApplyPoints(const char* current1, const char* time1, const char* current2, const char* time2) {
    Type(*grid, 1, 1, current1);
    Type(*grid, 1, 2, time1);
    Type(*grid, 2, 1, current2);
    Type(*grid, 2, 2, time2);
    In<QPushButton>(form, "ApplyBut")->click();
  }

  TComp* relay = nullptr;
  std::unique_ptr<RecordingSettingsWindow> host;
  TCharForm* form = nullptr;
  QTableWidget* grid = nullptr;
};

TEST_F(CharFormsTest, TypedPointsAreAppliedAndTheRowButtonsActAtTheSelection) {
  ASSERT_TRUE(form->isVisible());
  EXPECT_EQ(Cell(*grid, 0, 1), "  Current");
  EXPECT_EQ(Cell(*grid, 1, 3), "61");
  Type(*grid, 1, 1, "2.5");
  Type(*grid, 1, 2, "3x");  // the letter is refused
  EXPECT_EQ(Cell(*grid, 1, 2), "3");
  Type(*grid, 2, 1, "5");
  Type(*grid, 2, 2, "1");
  In<QPushButton>(form, "ApplyBut")->click();
  EXPECT_EQ(Point(0), 2.5f);
  EXPECT_EQ(Point(3), 1.0f);
  EXPECT_EQ(relay->GetPar(UserCurveMarkedPointSlot(1)), 2.0f);

  grid->setCurrentCell(1, 2);
  Press("DownBut");
  EXPECT_EQ(Cell(*grid, 1, 1), "0");
  EXPECT_EQ(Cell(*grid, 2, 1), "2.5");
  Press("UpBut");
  Press("FlipBut");
  EXPECT_EQ(Cell(*grid, 1, 1), "5");
  EXPECT_EQ(Cell(*grid, 2, 2), "3");
}

// Every rating label of the four fuse pictures stays in its cell: the pixels just right of
// each cell line, and the picture's last column, show only the white ground and the blue
// lines between the rows.
TEST_F(CharFormsTest, TheFuseLabelsFitTheirCells) {
  for (int family = 1; family <= 4; ++family) {
    SCOPED_TRACE(family);
    const FusePicture& cells = *FusePictureOf(family);
    auto* picture = In<QFrame>(form, kFamilyPanelNames[family - 1])->findChild<FusePictureWidget*>();
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.width(), cells.columns * cells.cellWidth);
    std::vector<int> edges;
    for (int o = 1; o < cells.columns; ++o) edges.push_back(o * cells.cellWidth + 1);
    edges.push_back(image.width() - 1);
    for (const int x : edges) {
      int inked = 0;
      for (int y = 0; y < image.height(); ++y) {
        const QRgb pixel = image.pixel(x, y);
        inked += pixel != qRgb(255, 255, 255) && pixel != qRgb(0, 0, 255) ? 1 : 0;  // the ground, a row's line
      }
      EXPECT_EQ(inked, 0) << "x " << x;
    }
  }
  // 7 A of the Slow Fast family stands right-aligned like the other one-digit ratings.
  EXPECT_EQ(FuseCode("2031"), "sf 7Amax");
  EXPECT_EQ(FuseCode("2032"), "sf 7Amin");
}

TEST_F(CharFormsTest, FusePanelsOpenAndACellWithoutDataSaysSo) {
  Press("FuseBut");
  auto* group = In<QFrame>(form, "FuseGroupPanel");
  EXPECT_TRUE(group->isVisible());
  // The heading stands whole in the panel.
  auto* heading = In<QLabel>(group, "FuseGroupLabel");
  EXPECT_GE(heading->contentsRect().width(), heading->fontMetrics().horizontalAdvance(heading->text()));
  EXPECT_TRUE(group->contentsRect().contains(heading->geometry()));
  In<QPushButton>(group, "KfuseBut")->click();
  EXPECT_FALSE(group->isVisible());
  auto* panel = In<QFrame>(form, "KfusePanel");
  ASSERT_TRUE(panel->isVisible());
  QWidget* picture = panel->findChild<QWidget*>();
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(5 * 56 + 10, 5));
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(dialogs.informed[0], kNoPublicCurveData);
  EXPECT_TRUE(panel->isVisible());
  QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(picture->width() - 5, picture->height() - 5));
  EXPECT_FALSE(panel->isVisible()) << "\"close\"";

  // A choice left half made is not shown when the window comes back for a table.
  for (const char* opened : {"FuseGroupPanel", "KfusePanel"}) {
    SCOPED_TRACE(opened);
    Press("FuseBut");
    if (std::string(opened) == "KfusePanel") In<QPushButton>(group, "KfuseBut")->click();
    ASSERT_TRUE(In<QFrame>(form, opened)->isVisible());
    form->hide();
    form->OpenForColumn(*relay, 2, "51P C2");
    EXPECT_FALSE(group->isVisible());
    EXPECT_FALSE(panel->isVisible());
  }
}

TEST_F(CharFormsTest, ACurveOfAFileInTheProgramFolderFillsTheTable) {
  Press("MoreBut");
  QWidget* browser = Form("TFuseForm");
  ASSERT_TRUE(browser->isVisible());
  auto* folders = In<QTreeWidget>(browser, "DirectoryTree");
  PressCaption(*folders, *folders->topLevelItem(0)->child(0));
  auto* files = In<QTreeWidget>(browser, "FileTree");
  ASSERT_EQ(files->topLevelItem(0)->childCount(), 1);
  PressCaption(*files, *files->topLevelItem(0)->child(0));
  auto* curves = In<QTableWidget>(browser, "CurveGrid");
  EXPECT_EQ(Cell(*curves, 1, 0), "T 8");
  EXPECT_FALSE(In<QPushButton>(browser, "CloseBut")->isEnabled());
  QTest::mouseClick(curves->viewport(), Qt::LeftButton, {}, curves->visualItemRect(curves->item(1, 0)).center());
  EXPECT_TRUE(In<QPushButton>(browser, "CloseBut")->isEnabled());
  EXPECT_EQ(Cell(*grid, 1, 1), "80");
  EXPECT_EQ(Cell(*grid, 2, 2), "400");
  EXPECT_EQ(Point(0), 80.0f);
  EXPECT_EQ(host->codeCell, "5000");
  // An arrow key chooses the row it moves to, as a press does.
  curves->setFocus();
  QTest::keyClick(curves, Qt::Key_Up);
  EXPECT_EQ(curves->currentRow(), 0);
  EXPECT_EQ(Cell(*grid, 1, 1), "60") << "the curve of the row shown current";
  EXPECT_EQ(Point(0), 60.0f);
  In<QPushButton>(form, "OKButton")->click();
  EXPECT_FALSE(browser->isVisible());
  EXPECT_FALSE(form->isVisible());
}

// The browser's "cancel" puts back the table "file.." found, typed and applied in the window
// before, also after a folder was chosen (which zero-fills the table); the window stays.
TEST_F(CharFormsTest, TheBrowsersCancelKeepsWhatWasAppliedBefore) {
  ApplyPoints("100", "10", "1000", "1");
  QWidget* browser = Form("TFuseForm");
  auto* folders = In<QTreeWidget>(browser, "DirectoryTree");
  for (bool chooseFolder : {false, true}) {
    SCOPED_TRACE(chooseFolder);
    Press("MoreBut");
    ASSERT_TRUE(browser->isVisible());
    if (chooseFolder) {
      PressCaption(*folders, *folders->topLevelItem(0)->child(0));
      ASSERT_EQ(Point(0), 0.0f);
    }
    In<QPushButton>(browser, "CancelBut")->click();
    EXPECT_FALSE(browser->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Point(0), 100.0f);
    EXPECT_EQ(Point(1), 10.0f);
    EXPECT_EQ(Point(2), 1000.0f);
    EXPECT_EQ(Point(3), 1.0f);
    EXPECT_EQ(Cell(*grid, 1, 1), "100");
    EXPECT_EQ(Cell(*grid, 2, 2), "1");
  }
}

// Opening the browser chooses nothing: its trees report a current node as they are filled
// and first take the focus, and the open table stays as it is, however often the browser
// opens. Only a press on a caption, or an arrow key released on a node, chooses a folder or
// a file, and that zero-fills the table.
TEST_F(CharFormsTest, OnlyTheUsersChoiceInTheBrowserClearsTheTable) {
  ApplyPoints("2.5", "3", "5", "1");
  ASSERT_EQ(Point(0), 2.5f);
  QWidget* browser = Form("TFuseForm");
  auto* folders = In<QTreeWidget>(browser, "DirectoryTree");
  auto* files = In<QTreeWidget>(browser, "FileTree");
  QTreeWidgetItem* root = folders->topLevelItem(0);
  for (int open = 1; open <= 2; ++open) {
    SCOPED_TRACE(open);
    Press("MoreBut");
    ASSERT_TRUE(browser->isVisible());
    browser->activateWindow();
    folders->setFocus();
    QApplication::processEvents();
    folders->setCurrentItem(root);  // as a tree that takes the focus reports its first node
    if (files->topLevelItem(0) != nullptr) files->setCurrentItem(files->topLevelItem(0));
    EXPECT_EQ(Cell(*grid, 1, 1), "2.5");
    EXPECT_EQ(Point(0), 2.5f);
    EXPECT_EQ(Point(3), 1.0f);
    browser->hide();
  }
  Press("MoreBut");
  root->setExpanded(false);
  const QRect caption = folders->visualItemRect(root);
  QTest::mousePress(folders->viewport(), Qt::LeftButton, {}, QPoint(caption.left() - 10, caption.center().y()));
  EXPECT_TRUE(root->isExpanded()) << "the branch sign opens the folder";
  QTest::mousePress(folders->viewport(), Qt::LeftButton, {}, QPoint(caption.right() - 4, caption.center().y()));
  EXPECT_EQ(Point(0), 2.5f) << "beside the caption, and on the branch sign, nothing is chosen";
  EXPECT_FALSE(In<QWidget>(browser, "DirMarker")->isVisible());

  PressCaption(*folders, *root);
  EXPECT_EQ(Point(0), 0.0f);
  EXPECT_EQ(Cell(*grid, 1, 1), "0");
  EXPECT_TRUE(In<QWidget>(browser, "DirMarker")->isVisible());
  // The arrow key moves to the folder "curves"; its release chooses it.
  Type(*grid, 1, 1, "7");
  In<QPushButton>(form, "ApplyBut")->click();
  ASSERT_EQ(Point(0), 7.0f);
  folders->setFocus();
  QTest::keyPress(folders, Qt::Key_Down);
  EXPECT_EQ(folders->currentItem(), root->child(0));
  EXPECT_EQ(Point(0), 7.0f) << "not before the key is released";
  QTest::keyRelease(folders, Qt::Key_Down);
  EXPECT_EQ(Point(0), 0.0f);
  ASSERT_NE(files->topLevelItem(0), nullptr);
  EXPECT_EQ(files->topLevelItem(0)->text(0), root->child(0)->text(0));
  EXPECT_EQ(files->topLevelItem(0)->childCount(), 1);
}

// Red markers stand beside the chosen folder and file; hiding the browser takes the file's
// away. The separator chosen in its menu is what the settings file keeps.
TEST_F(CharFormsTest, TheBrowserMarksItsChoicesAndKeepsItsSeparator) {
  Press("MoreBut");
  QWidget* browser = Form("TFuseForm");
  auto* folders = In<QTreeWidget>(browser, "DirectoryTree");
  auto* files = In<QTreeWidget>(browser, "FileTree");
  auto* folderMarker = In<QWidget>(browser, "DirMarker");
  auto* fileMarker = In<QWidget>(browser, "FileMarker");
  EXPECT_FALSE(folderMarker->isVisible());
  QTreeWidgetItem* curves = folders->topLevelItem(0)->child(0);
  PressCaption(*folders, *curves);
  ASSERT_TRUE(folderMarker->isVisible());
  const QRect caption = folders->visualItemRect(curves);
  EXPECT_GT(folderMarker->x(), caption.left() + folders->fontMetrics().horizontalAdvance(curves->text(0)));
  EXPECT_TRUE(caption.contains(folderMarker->geometry().center()));
  EXPECT_FALSE(fileMarker->isVisible());
  QTreeWidgetItem* file = files->topLevelItem(0)->child(0);
  PressCaption(*files, *file);
  ASSERT_TRUE(fileMarker->isVisible());
  EXPECT_TRUE(files->visualItemRect(file).contains(fileMarker->geometry().center()));
  browser->hide();
  EXPECT_FALSE(fileMarker->isVisibleTo(browser));
  EXPECT_TRUE(folderMarker->isVisibleTo(browser));

  EXPECT_TRUE(window->CollectSettings().semicolonCurveFiles);
  auto* comma = browser->findChild<QAction*>("CommaItem");
  ASSERT_NE(comma, nullptr);
  comma->trigger();
  EXPECT_FALSE(window->CollectSettings().semicolonCurveFiles);
  browser->findChild<QAction*>("SemicolonItem")->trigger();
  EXPECT_TRUE(window->CollectSettings().semicolonCurveFiles);
}

// The information memo of the characteristics window follows the pointer while the left
// button is held, and stays where it was left when shown again; each showing has the
// settings window fill its own memo for the column.
TEST_F(CharFormsTest, TheInformationMemoIsDragged) {
  form->show();
  auto* info = In<QPlainTextEdit>(form, "InfoMemo");
  form->findChild<QAction*>("InfoItem")->trigger();
  ASSERT_TRUE(info->isVisible());
  EXPECT_EQ(host->columnInfoShown, 1) << "the settings window fills its own memo for the column";
  const QPoint start = info->pos();
  QWidget* viewport = info->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(30, 10));
  const QPointF to(50, 30);
  QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &move);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(30, 10));
  EXPECT_EQ(info->pos(), start + QPoint(20, 20));
  form->findChild<QAction*>("InfoItem")->trigger();
  EXPECT_EQ(host->columnInfoShown, 1) << "hiding the memo asks nothing";
  form->findChild<QAction*>("InfoItem")->trigger();
  EXPECT_EQ(host->columnInfoShown, 2);
  EXPECT_EQ(info->pos(), start + QPoint(20, 20));
}

// "Help" opens its memo at the first line, with "( X )" in view, whatever was scrolled
// before, and over the table only: OK, apply and cancel stay free.
TEST_F(CharFormsTest, TheHelpMemoOpensAtItsFirstLineAboveTheButtons) {
  form->show();
  auto* help = In<QPlainTextEdit>(form, "HelpMemo");
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    Press("HelpBut");
    ASSERT_TRUE(help->isVisible());
    const QTextBlock top = help->cursorForPosition(QPoint(4, 4)).block();
    EXPECT_EQ(top.blockNumber(), 0);
    EXPECT_EQ(top.text(), "( X )");
    EXPECT_TRUE(form->rect().contains(help->geometry()));
    for (const char* name : {"OKButton", "ApplyBut", "CancelButton"})
      EXPECT_FALSE(help->geometry().intersects(In<QPushButton>(form, name)->geometry())) << name;
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
    QTest::mousePress(help->viewport(), Qt::LeftButton, {}, QPoint(8, 8));  // "( X )"
    EXPECT_FALSE(help->isVisible());
  }
}

// The curve browser's "&Help" opens its memo at the first line, with "( X ) close" in view,
// whatever was scrolled before.
TEST_F(CharFormsTest, TheBrowsersHelpOpensAtItsFirstLine) {
  Press("MoreBut");
  QWidget* browser = Form("TFuseForm");
  ASSERT_TRUE(browser->isVisible());
  auto* help = In<QPlainTextEdit>(browser, "HelpMemo");
  QAction* helpItem = nullptr;
  for (QAction* action : browser->findChildren<QAction*>())
    if (action->text() == "&Help") helpItem = action;
  ASSERT_NE(helpItem, nullptr);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    helpItem->trigger();
    ASSERT_TRUE(help->isVisible());
    QApplication::processEvents();
    const QTextBlock top = help->cursorForPosition(QPoint(4, 4)).block();
    EXPECT_EQ(top.blockNumber(), 0);
    EXPECT_EQ(top.text(), "( X ) close");
    help->verticalScrollBar()->setValue(help->verticalScrollBar()->maximum());
    QTest::mousePress(help->viewport(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_FALSE(help->isVisible());
  }
}

// A number wider than its cell is cut at the cell's edge, never shortened to "0.…": two
// times that differ only after the point look different, in the characteristics table and
// in a grid made apart from it (the equation window's).
TEST_F(CharFormsTest, NumbersWiderThanTheirCellsAreCutNotElided) {
  QWidget* equations = Form("TEquationForm");
  const std::pair<QWidget*, const char*> grids[] = {{form, "CharGrid"}, {equations, "ValueGrid"}};
  for (const auto& [owner, name] : grids) {
    SCOPED_TRACE(name);
    owner->show();
    QTableWidget& table = *In<QTableWidget>(owner, name);
    const int col = table.columnCount() - 1;
    Type(table, 1, col, "0.1234567891234");
    Type(table, 2, col, "0.9234567891234");
    table.setCurrentCell(4, col);
    QApplication::processEvents();
    ASSERT_GT(table.fontMetrics().horizontalAdvance("0.1234567891234"), table.columnWidth(col)) << "wider than its cell";
    const auto shown = [&table, col](int row) {
      return table.viewport()->grab(table.visualRect(table.model()->index(row, col))).toImage();
    };
    EXPECT_NE(shown(1), shown(2));
  }
}

// The window opened for another column shows that table with no cell chosen: a cell typed in
// before keeps its text in the table it was typed in, and a key pressed at once edits nothing
// of the new table.
TEST_F(CharFormsTest, AnotherColumnStartsWithNoCellChosen) {
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  grid->setFocus();
  grid->setCurrentCell(6, 1);
  TypeIntoGrid(*grid, "7");
  form->OpenForColumn(*relay, 2, "51P C2");
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  grid->setFocus();
  EXPECT_FALSE(grid->currentIndex().isValid());
  EXPECT_TRUE(grid->selectedItems().isEmpty());
  TypeIntoGrid(*grid, "3");
  for (int row = 1; row < grid->rowCount(); ++row)
    for (const int col : {1, 2, 4, 5})
      ASSERT_EQ(Cell(*grid, row, col), "0") << "row " << row << ", column " << col;
  In<QPushButton>(form, "ApplyBut")->click();
  EXPECT_EQ(relay->GetPar(UserCurveTableSlot(2) + 10), 0.0f) << "point 6 of the second table";
  EXPECT_EQ(relay->GetPar(UserCurveTableSlot(1) + 10), 0.0f) << "typed, never applied to the first";
}

}  // namespace
}  // namespace netprot
