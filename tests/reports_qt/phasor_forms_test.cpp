#include "reports/qt/phasor_forms.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <algorithm>

#include "../solver/solver_fixture.h"

namespace netprot {
namespace {

// The window shows the core's table, follows its changes and hides with the core; closing
// it lets the core release the main window's button.
TEST(PhasorForms, CurrentWindowShowsTheTableAndHidesWithItsButton) {
  testing::DiagramSketch sketch;
  CurrentPhasorWindow window(sketch.diagram);
  TCurrPhasorForm form(window);
  window.SetButtonDown(true);
  EXPECT_TRUE(form.isVisible());
  // The empty window's read-out says what to click, also when the mouse moves over the
  // empty picture; the first transformer clears it.
  QLineEdit* readout = form.Readout(0);
  ASSERT_NE(readout, nullptr);
  EXPECT_EQ(readout->objectName(), "PointEdit");
  EXPECT_EQ(readout->text(), " Click a current transformer");
  readout->clear();
  QTest::mouseMove(form.Picture(0), QPoint(20, 20));
  EXPECT_EQ(readout->text(), " Click a current transformer");
  TComp& ct = sketch.At("CurrTrafo_d_img", "CT", 1, 100, 100);
  window.CurrTrafoMouseDw(ct);
  EXPECT_EQ(readout->text(), "");
  ASSERT_NE(form.PhaseTable()->item(1, 3), nullptr);
  EXPECT_EQ(form.PhaseTable()->item(1, 3)->text(), QString::fromUtf8("     0.0 A  < 0.0 \u00B0"));
  EXPECT_EQ(form.PhaseTable()->item(1, 2)->text(), "1A");
  // The identifiers are written bold in Arial in their phasor's colour, as the colour cell
  // beside them is filled; the values stay plain and black.
  for (int row = 1; row <= 3; ++row) {
    const QTableWidgetItem& id = *form.PhaseTable()->item(row, 2);
    const QColor colour = form.PhaseTable()->item(row, 0)->background().color();
    EXPECT_TRUE(id.font().bold()) << row;
    EXPECT_EQ(id.font().family(), "Liberation Sans") << row;  // Arial's stand-in
    EXPECT_EQ(id.foreground().color(), colour) << row;
    EXPECT_NE(colour, QColor(Qt::black)) << row;
    EXPECT_FALSE(form.PhaseTable()->item(row, 3)->font().bold()) << row;
  }
  EXPECT_NE(form.PhaseTable()->item(1, 2)->foreground().color(), form.PhaseTable()->item(2, 2)->foreground().color());
  form.close();
  EXPECT_FALSE(window.buttonDown);
  EXPECT_FALSE(window.Visible());
}

// The colour cell of each phasor row shows its colour alone, inside the grid lines: no
// number over it, also while the cell is the selected one.
TEST(PhasorForms, ColourCellsAreFilledWithTheirColour) {
  testing::DiagramSketch sketch;
  CurrentPhasorWindow window(sketch.diagram);
  TCurrPhasorForm form(window);
  window.SetButtonDown(true);
  TComp& ct = sketch.At("CurrTrafo_d_img", "CT", 1, 100, 100);
  window.CurrTrafoMouseDw(ct);
  QTableWidget* table = form.PhaseTable();
  for (const bool selected : {false, true}) {
    for (int row = 1; row <= 3; ++row) {
      SCOPED_TRACE(std::string(selected ? "selected, " : "") + "row " + std::to_string(row));
      if (selected) table->setCurrentCell(row, 0);
      const QColor colour = table->item(row, 0)->background().color();
      const QRect cell = table->visualItemRect(table->item(row, 0));
      const QImage image = table->viewport()->grab(cell).toImage();
      int other = 0;
      for (int y = 0; y < image.height() - 1; ++y)
        for (int x = 0; x < image.width() - 1; ++x) other += QColor(image.pixel(x, y)) != colour ? 1 : 0;
      EXPECT_EQ(other, 0);
    }
  }
}

// A window's client area: all of it below its menu bar.
QRect ClientArea(const QWidget& form) {
  const auto* bar = form.findChild<QMenuBar*>();
  const int top = bar != nullptr ? bar->geometry().bottom() + 1 : 0;
  return QRect(0, top, form.width(), form.height() - top);
}

// The three windows over one diagram.
class ThreePhasorForms : public ::testing::Test {
 protected:
  testing::DiagramSketch sketch;
  PhasorWindowSet windows{sketch.diagram};
  TCurrPhasorForm currents{windows.currents};
  TCompPhasorForm components{windows.components};
  TVoltPhasorForm voltages{windows.voltages};
};

// The title over each picture says which picture it is and, in the current window, whether
// the amperes are primary or secondary; its colour and face tell the pictures apart. The
// options change the titles at once.
TEST_F(ThreePhasorForms, TitlesShowOverThePicturesAndFollowTheOptions) {
  struct Case {
    TPhasorForm* form;
    int which;
    const char* name;
    QString text;
    QColor colour;
    const char* family;  // none: the window's own
  };
  const QString voltPhase = QString::fromUtf8("'\u00D8 - n Voltage phase components");
  const QString voltSequence = QString::fromUtf8("\u00D8 - n  Voltage sequence components");
  const Case cases[] = {
      {&currents, 0, "CurrentLabel", "Current phase components", QColor(0, 0, 255), "Liberation Mono"},
      {&currents, 1, "SeqLabel", "Current sequence components", QColor(255, 0, 0), nullptr},
      {&components, 0, "CurrentLabel", "Current phase components", QColor(0, 128, 0), "Liberation Sans"},
      {&components, 1, "CurrSeqLabel", "Current sequence components", QColor(255, 0, 255), nullptr},
      {&voltages, 0, "VoltageLabel", voltPhase, QColor(0, 128, 0), nullptr},
      {&voltages, 1, "VoltSeqLabel", voltSequence, QColor(255, 0, 255), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QLabel* title = c.form->findChild<QLabel*>(c.name);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title, c.form->Title(c.which));
    EXPECT_EQ(title->text(), c.text);
    EXPECT_EQ(title->palette().color(QPalette::WindowText), c.colour);
    EXPECT_EQ(title->font().bold(), c.family != nullptr);
    if (c.family != nullptr) {
      EXPECT_EQ(title->font().family(), c.family);
    }
  }
  const auto trigger = [](TPhasorForm& form, const char* item) {
    QAction* action = form.findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  };
  trigger(currents, "SecondaryItem");
  EXPECT_EQ(currents.Title(0)->text(), "Phase components, in Amp-sec");
  EXPECT_EQ(currents.Title(1)->text(), "Sequence components, in Amp-sec");
  trigger(currents, "MultItem");
  EXPECT_EQ(currents.Title(1)->text(), "Current Sequence components (I1, 3I2, 3I0)");
  trigger(components, "MultItem");
  EXPECT_EQ(components.Title(1)->text(), "Current Sequence components (I1, 3I2, 3I0)");
  trigger(voltages, "PPItem");
  EXPECT_EQ(voltages.Title(0)->text(), QString::fromUtf8("\u00D8 - \u00D8  Voltage phase components"));
  EXPECT_EQ(voltages.Title(1)->text(), QString::fromUtf8("\u00D8 - \u00D8  Voltage sequence components"));
}

// Choosing a view sizes the window: both pictures from one at twice the height less 44 while
// under half the main window's height, then one picture with its read-out and 48 (the
// layout keeps its least height).
TEST_F(ThreePhasorForms, AViewsChoiceSizesTheWindow) {
  components.SetMainWindowHeight([] { return 2000; });
  components.show();
  components.resize(components.width(), 400);
  QApplication::processEvents();
  // The heights with the window's frame.
  const auto height = [this] { return components.frameGeometry().height(); };
  const int one = height();
  components.findChild<QAction*>("BothItem")->trigger();
  QApplication::processEvents();
  EXPECT_EQ(height(), 2 * one - 44);
  EXPECT_TRUE(components.Picture(1)->isVisible());

  const int rule = components.Picture(0)->height() + components.Readout(0)->height() + 48;
  components.findChild<QAction*>("PhaseItem")->trigger();
  QApplication::processEvents();
  const int frame = height() - components.height();
  EXPECT_EQ(height(), std::max(rule, components.minimumSize().height() + frame));
  EXPECT_LT(height(), 2 * one - 44);
  EXPECT_FALSE(components.Picture(1)->isVisible());
}

// Every window copies its client area, without the menu bar: the bitmap as the window shows
// it below the bar, the vector picture of that size.
TEST_F(ThreePhasorForms, EachWindowCopiesItsClientAreaWithoutTheMenuBar) {
  QClipboard* clipboard = QApplication::clipboard();
  for (TPhasorForm* form : std::initializer_list<TPhasorForm*>{&currents, &components, &voltages}) {
    SCOPED_TRACE(form->windowTitle().toStdString());
    form->resize(700, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    const QRect client = ClientArea(*form);
    ASSERT_GT(client.top(), 10) << "a menu bar above the client area";
    clipboard->clear();
    form->findChild<QAction*>("BmpItem")->trigger();
    ASSERT_TRUE(clipboard->mimeData()->hasImage());
    const QImage copied = clipboard->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied.size(), client.size());
    EXPECT_EQ(copied, form->grab(client).toImage().convertToFormat(QImage::Format_RGB32));
    clipboard->clear();
    form->findChild<QAction*>("WmfItem")->trigger();
    EXPECT_TRUE(clipboard->mimeData()
                    ->data("image/svg+xml")
                    .contains("viewBox=\"0 0 " + QByteArray::number(client.width()) + " " +
                              QByteArray::number(client.height())));
    EXPECT_EQ(clipboard->image().size(), client.size());
    form->hide();
  }
}

// Each window's View menu: the buttons item, then its three views under its own captions;
// the buttons item shows and hides the scale buttons and both read-outs. The phase picture
// of the component and voltage windows has no "R".
TEST_F(ThreePhasorForms, ViewMenusAndScaleButtonsOfEachWindow) {
  struct Case {
    TPhasorForm* form;
    const char* buttons;
    std::array<const char*, 3> views;
    std::array<const char*, 2> resetHints;
  };
  const Case cases[] = {
      {&currents,
       "Buttons (etc)",
       {"&Phase Components", "&Sequence Components", "Phase and Sequence"},
       {"Reset scale", "Reset Scale"}},
      {&components,
       "&Buttons etc.",
       {"Phase components", "Sequence components", "Phase and sequence"},
       {nullptr, "Reset scale"}},
      {&voltages,
       "&Buttons etc.",
       {"Phase components", "Sequence components", "Phase and sequence"},
       {nullptr, "Reset scale"}},
  };
  for (const Case& c : cases) {
    TPhasorForm& form = *c.form;
    SCOPED_TRACE(form.windowTitle().toStdString());
    QAction* buttons = form.findChild<QAction*>("ButItem");
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->text(), c.buttons);
    EXPECT_TRUE(buttons->isChecked());
    auto* viewMenu = qobject_cast<QMenu*>(buttons->parent());
    ASSERT_NE(viewMenu, nullptr);
    const QList<QAction*> view = viewMenu->actions();
    ASSERT_GE(view.size(), 4);
    EXPECT_EQ(view[0], buttons);
    const char* names[] = {"PhaseItem", "SequenceItem", "BothItem"};
    for (int v = 0; v < 3; ++v) {
      EXPECT_EQ(view[v + 1]->objectName(), names[v]);
      EXPECT_EQ(view[v + 1]->text(), c.views[static_cast<std::size_t>(v)]);
    }
    for (int p = 0; p < 2; ++p) {
      QToolButton* reset = form.ScaleButton(p, PhasorScaleButton::Reset);
      const char* hint = c.resetHints[static_cast<std::size_t>(p)];
      if (hint == nullptr) {
        EXPECT_EQ(reset, nullptr) << p;
      } else {
        ASSERT_NE(reset, nullptr) << p;
        EXPECT_EQ(reset->text(), "R");
        EXPECT_EQ(reset->toolTip(), hint);
      }
      EXPECT_EQ(form.ScaleButton(p, PhasorScaleButton::Decrease)->toolTip(), "Decrease scale");
      EXPECT_EQ(form.ScaleButton(p, PhasorScaleButton::Increase)->toolTip(), "Increase scale");
    }
    // Whatever the view, the item hides the buttons and read-outs of both pictures.
    form.findChild<QAction*>("BothItem")->trigger();
    buttons->trigger();
    for (int p = 0; p < 2; ++p) {
      EXPECT_TRUE(form.Readout(p)->isHidden()) << p;
      EXPECT_TRUE(form.ScaleButton(p, PhasorScaleButton::Increase)->isHidden()) << p;
      EXPECT_TRUE(form.ScaleButton(p, PhasorScaleButton::Decrease)->isHidden()) << p;
      EXPECT_FALSE(form.Title(p)->isHidden()) << "the titles stay";
    }
    form.findChild<QAction*>("PhaseItem")->trigger();
    buttons->trigger();
    for (int p = 0; p < 2; ++p) {
      EXPECT_FALSE(form.Readout(p)->isHidden()) << p;
      EXPECT_FALSE(form.ScaleButton(p, PhasorScaleButton::Increase)->isHidden()) << p;
    }
  }
  // The buttons act on their own picture's grid.
  currents.ScaleButton(1, PhasorScaleButton::Increase)->click();
  EXPECT_EQ(windows.currents.sequence.scaleOffset, 1);
  EXPECT_EQ(windows.currents.phase.scaleOffset, 0);
}

// The component window's speed buttons: winding currents beside the phase title, and
// "normalized" on both pictures, the two always alike. The phasor labels are a View item
// after a separator; the options hold the sequence factor alone.
TEST(PhasorForms, ComponentWindowSpeedButtonsAndLabelItem) {
  testing::DiagramSketch sketch;
  ComponentPhasorWindow window(sketch.diagram);
  TCompPhasorForm form(window);
  auto* winding = form.findChild<QToolButton*>("WindingBut");
  auto* norm = form.findChild<QToolButton*>("NormBut");
  auto* normSeq = form.findChild<QToolButton*>("NormSeqBut");
  ASSERT_NE(winding, nullptr);
  ASSERT_NE(norm, nullptr);
  ASSERT_NE(normSeq, nullptr);
  EXPECT_EQ(winding->text(), "winding currents");
  EXPECT_EQ(winding->toolTip(), "Show winding currents");
  for (QToolButton* b : {norm, normSeq}) {
    EXPECT_EQ(b->text(), "normalized");
    EXPECT_EQ(b->toolTip(), "currents seen from primary side");
  }
  EXPECT_EQ(norm->parentWidget(), form.Picture(0));
  EXPECT_EQ(normSeq->parentWidget(), form.Picture(1));
  winding->click();
  EXPECT_TRUE(window.WindingCurrents());
  normSeq->click();
  EXPECT_TRUE(window.Normalised());
  EXPECT_TRUE(norm->isChecked());
  norm->click();
  EXPECT_FALSE(window.Normalised());
  EXPECT_FALSE(normSeq->isChecked());

  QAction* labels = form.findChild<QAction*>("LabelItem");
  ASSERT_NE(labels, nullptr);
  EXPECT_EQ(labels->text(), "phasor labels");
  auto* viewMenu = qobject_cast<QMenu*>(labels->parent());
  ASSERT_NE(viewMenu, nullptr);
  const QList<QAction*> view = viewMenu->actions();
  ASSERT_GE(view.size(), 2);
  EXPECT_EQ(view.back(), labels);
  EXPECT_TRUE(view[view.size() - 2]->isSeparator());
  EXPECT_EQ(view.front()->objectName(), "ButItem");
  labels->trigger();
  EXPECT_EQ(window.phase.showLabels, 0);
  EXPECT_EQ(window.sequence.showLabels, 0);
  auto* options = form.findChild<QMenu*>("OptionItem");
  ASSERT_NE(options, nullptr);
  ASSERT_EQ(options->actions().size(), 2);
  EXPECT_EQ(options->actions()[0]->text(), "I2, I0");
  EXPECT_EQ(options->actions()[1]->text(), "3*I2, 3*I0");
}

class PhasorFormsTest : public ::testing::Test {
 protected:
  PhasorFormsTest() {
    window.buttonDown = true;
    window.Show();
    ct.Results().PutVar(1, "test", 40.0f);
    window.CurrTrafoMouseDw(ct);
  }
  testing::DiagramSketch sketch;
  CurrentPhasorWindow window{sketch.diagram};
  TCurrPhasorForm form{window};
  TComp& ct = sketch.At("CurrTrafo_d_img", "CT", 1, 100, 100);
};

// Each format of the export is written as chosen and read back; the vector file is the
// picture on show, drawn with its degree marks.
TEST_F(PhasorFormsTest, ExportWritesEachFormatOfTheChosenFilter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::filesystem::path folder(dir.path().toStdString());
  ASSERT_EQ(PhasorExportFilters(0).size(), 3u);
  EXPECT_EQ(PhasorExportFilters(0)[2].format, PictureFileFormat::Svg) << "in the metafile's place";
  EXPECT_EQ(PhasorExportFilters(2).size(), 2u) << "both pictures: bitmap and JPEG only";
  struct Case {
    const char* name;
    PictureFileFormat format;
    const char* written;
    QByteArray magic;
  };
  const Case cases[] = {{"p", PictureFileFormat::Bitmap, "p.bmp", QByteArray("BM")},
                        {"p", PictureFileFormat::Jpeg, "p.jpg", QByteArray("\xFF\xD8\xFF")},
                        {"p", PictureFileFormat::Svg, "p.svg", QByteArray("<?xml")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    form.SetFileChooser([&] { return std::optional<ChosenPictureFile>({folder / c.name, c.format}); });
    QAction* item = form.findChild<QAction*>("BitmapItem");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QFile in(QString::fromStdString((folder / c.written).string()));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    EXPECT_TRUE(bytes.startsWith(c.magic));
    if (c.format == PictureFileFormat::Svg) {
      EXPECT_TRUE(bytes.contains(QString::fromUtf8("90\u00B0").toUtf8()));
    }
    if (c.format == PictureFileFormat::Bitmap) {
      QImage image;
      ASSERT_TRUE(image.loadFromData(bytes, "BMP"));
      EXPECT_EQ(image.size(), ClientArea(form).size()) << "the client area, without the menu bar";
    }
  }
  std::vector<std::string> messages;
  form.SetMessageShower([&](const std::string& m) { messages.push_back(m); });
  form.SetFileChooser([&] {
    return std::optional<ChosenPictureFile>({folder / "no" / "p.bmp", PictureFileFormat::Bitmap});
  });
  form.findChild<QAction*>("BitmapItem")->trigger();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("p.bmp"), std::string::npos);
}

// A label pressed with the left button is dragged with the marker under the pointer and
// dropped where the button is released; the right button drags on the sequence picture
// only.
TEST_F(PhasorFormsTest, LabelsAreDraggedWithTheMarker) {
  form.resize(700, 600);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QWidget* picture = form.Picture(0);
  picture->repaint();
  const Point label = window.phase.LabelPosition(1);
  auto* marker = form.findChild<QWidget*>("MarkerImage");
  ASSERT_NE(marker, nullptr);
  QTest::mousePress(picture, Qt::RightButton, {}, QPoint(label.x + 2, label.y + 2));
  EXPECT_FALSE(marker->isVisible());
  QTest::mouseRelease(picture, Qt::RightButton, {}, QPoint(label.x + 2, label.y + 2));
  QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(label.x + 2, label.y + 2));
  EXPECT_TRUE(marker->isVisible());
  QTest::mouseMove(picture, QPoint(label.x - 18, label.y - 8));
  EXPECT_EQ(marker->pos() + QPoint(6, 6), picture->mapTo(&form, QPoint(label.x - 18, label.y - 8)));
  QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(label.x - 18, label.y - 8));
  EXPECT_FALSE(marker->isVisible());
  picture->repaint();
  EXPECT_EQ(window.phase.LabelPosition(1).x, label.x - 20);
  EXPECT_EQ(window.phase.LabelPosition(1).y, label.y - 10);
}

// The shown flag's cell brings up the Show box over the table; unticking it hides the
// phasor and the box. The header's "(X)" brings up "Delete", which empties the tables.
TEST_F(PhasorFormsTest, ShowBoxAndDeleteButtonComeUpBesideTheirCells) {
  form.resize(700, 600);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget* table = form.PhaseTable();
  auto* showBox = form.findChild<QCheckBox*>("ShowBox");
  auto* deleteButton = form.findChild<QPushButton*>("DeleteButton");
  ASSERT_NE(showBox, nullptr);
  ASSERT_NE(deleteButton, nullptr);
  emit table->cellClicked(2, 1);
  ASSERT_TRUE(showBox->isVisible());
  EXPECT_TRUE(showBox->isChecked());
  EXPECT_FALSE(deleteButton->isVisible());
  showBox->click();
  EXPECT_EQ(window.phase.Cell(1, 2), "0");
  EXPECT_FALSE(showBox->isVisible());
  EXPECT_EQ(table->item(2, 1)->text(), "0");
  emit table->cellClicked(0, 1);
  ASSERT_TRUE(deleteButton->isVisible());
  deleteButton->click();
  EXPECT_EQ(window.phase.NoOfItems(), 0);
  EXPECT_EQ(window.sequence.NoOfItems(), 0);
  EXPECT_FALSE(ct.GetPWR());
}

// A cell made current with the keys brings up its control as a click does: the Show box
// and the swatches act on the row on show as current, never on the row clicked before, and
// the keyboard is back in the table once they acted.
TEST_F(PhasorFormsTest, KeysBringTheCellControlsToTheCurrentCell) {
  form.resize(700, 600);
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QTableWidget* table = form.PhaseTable();
  auto* showBox = form.findChild<QCheckBox*>("ShowBox");
  auto* colours = form.findChild<QWidget*>("ColorPanel");
  ASSERT_NE(showBox, nullptr);
  ASSERT_NE(colours, nullptr);
  table->setFocus();
  table->setCurrentCell(1, 1);
  emit table->cellClicked(1, 1);
  ASSERT_TRUE(showBox->isVisible());
  QTest::keyClick(table, Qt::Key_Down);
  ASSERT_EQ(table->currentRow(), 2);
  ASSERT_TRUE(showBox->isVisible());
  EXPECT_EQ(showBox->parentWidget()->pos(),
            table->viewport()->mapTo(&form, table->visualRect(table->model()->index(2, 1)).bottomRight()));
  showBox->click();
  EXPECT_EQ(window.phase.Cell(1, 1), "1") << "the row clicked before keeps its phasor";
  EXPECT_EQ(window.phase.Cell(1, 2), "0");
  EXPECT_TRUE(table->hasFocus());
  QTest::keyClick(table, Qt::Key_Left);
  ASSERT_EQ(table->currentColumn(), 0);
  EXPECT_FALSE(showBox->isVisible());
  EXPECT_TRUE(colours->isVisible());
  QTest::keyClick(table, Qt::Key_Up);
  EXPECT_TRUE(colours->isVisible()) << "row 1's colour";
  QTest::keyClick(table, Qt::Key_Up);
  EXPECT_FALSE(colours->isVisible()) << "a header row has no colour";
}

// The values read under the pointer and the cell chosen belong to one showing: shown
// again, the window reads nothing until the pointer moves over a picture again, and no cell
// is current.
TEST_F(PhasorFormsTest, ReadOutsAndCellsStartEmptyWhenTheWindowIsShownAgain) {
  form.resize(700, 600);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.findChild<QAction*>("BothItem")->trigger();
  for (int which : {0, 1}) {
    SCOPED_TRACE(which);
    QWidget* picture = form.Picture(which);
    const QPoint at(picture->width() / 2 + 10, picture->height() / 2 + 10);
    QMouseEvent move(QEvent::MouseMove, at, picture->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(picture, &move);
    ASSERT_FALSE(form.Readout(which)->text().isEmpty());
    QTableWidget* table = which == 0 ? form.PhaseTable() : form.SequenceTable();
    table->setCurrentCell(2, 1);
    emit table->cellClicked(2, 1);
    form.close();
    window.SetButtonDown(true);
    ASSERT_TRUE(form.isVisible());
    EXPECT_TRUE(form.Readout(which)->text().isEmpty());
    EXPECT_EQ(table->currentRow(), -1);
    EXPECT_FALSE(form.findChild<QCheckBox*>("ShowBox")->isVisible());
  }
}

// Filled again for another component, the window starts with the keyboard in its table, not
// on the button or in the read-out its last use left it on; so does a click on a component
// already in it.
TEST_F(PhasorFormsTest, AComponentClickedWhileShownTakesTheKeyboardToTheTable) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  TComp& other = sketch.At("CurrTrafo_d_img", "CT", 2, 200, 100);
  other.Results().PutVar(1, "test", 20.0f);
  for (QWidget* left : {static_cast<QWidget*>(form.ScaleButton(0, PhasorScaleButton::Increase)),
                        static_cast<QWidget*>(form.Readout(1))}) {
    SCOPED_TRACE(left->objectName().toStdString());
    form.findChild<QAction*>("BothItem")->trigger();
    left->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), left);
    window.RemoveCTphasor(other);
    window.CurrTrafoMouseDw(other);
    EXPECT_EQ(QApplication::focusWidget(), form.PhaseTable());
    // Clicked again, the component already there: the same.
    left->setFocus(Qt::TabFocusReason);
    window.CurrTrafoMouseDw(other);
    EXPECT_EQ(QApplication::focusWidget(), form.PhaseTable());
  }
}

// A key typed into a table moves nothing: its cells take no typing, and no cell is found by
// the key as its first letter.
TEST_F(PhasorFormsTest, AKeyTypedIntoATableMovesNothing) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QTableWidget* table = form.PhaseTable();
  ASSERT_EQ(table->item(0, 1)->text(), "(X)");
  table->setFocus();
  table->setCurrentCell(2, 1);
  QTest::keyClicks(table, "(1");
  EXPECT_EQ(table->currentRow(), 2);
  EXPECT_EQ(table->currentColumn(), 1);
  EXPECT_EQ(window.phase.Cell(1, 2), "1");
}

// "&Copy to clipboard..." brings up the pop-up: the client area's image as a bitmap alone,
// or drawn into a vector picture of its size put beside the bitmap; "Cancel" copies
// nothing.
TEST_F(PhasorFormsTest, ClipboardMenuCopiesTheWindowAsBitmapOrVectorPicture) {
  form.resize(700, 600);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  auto* menu = form.findChild<QMenu*>("ClipPopMenu");
  ASSERT_NE(menu, nullptr);
  QClipboard* clipboard = QApplication::clipboard();
  clipboard->clear();
  form.findChild<QAction*>("CopyItem")->trigger();
  EXPECT_TRUE(menu->isVisible());
  const QList<QAction*> items = menu->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->objectName(), "BmpItem");
  EXPECT_EQ(items[0]->text(), "Copy as bitmap");
  EXPECT_EQ(items[0]->toolTip(), "Copy phasors as a bitmap image");
  EXPECT_EQ(items[1]->objectName(), "WmfItem");
  EXPECT_EQ(items[1]->text(), "Copy as windows metafile");
  EXPECT_EQ(items[2]->objectName(), "CancelItem");
  EXPECT_EQ(items[2]->text(), "Cancel");
  menu->hide();

  items[2]->trigger();
  EXPECT_TRUE(clipboard->mimeData() == nullptr || !clipboard->mimeData()->hasImage());
  items[0]->trigger();
  ASSERT_TRUE(clipboard->mimeData()->hasImage());
  const QRect client = ClientArea(form);
  EXPECT_EQ(clipboard->image().size(), client.size());
  EXPECT_FALSE(clipboard->mimeData()->hasFormat("image/svg+xml")) << "the bitmap alone";
  clipboard->clear();
  items[1]->trigger();
  ASSERT_TRUE(clipboard->mimeData()->hasFormat("image/svg+xml"));
  const QByteArray svg = clipboard->mimeData()->data("image/svg+xml");
  EXPECT_TRUE(svg.contains("<image")) << "the window's image drawn into it";
  EXPECT_TRUE(
      svg.contains("viewBox=\"0 0 " + QByteArray::number(client.width()) + " " + QByteArray::number(client.height())))
      << "of the client area's size";
  EXPECT_TRUE(clipboard->mimeData()->hasImage()) << "the bitmap beside it";
}

}  // namespace
}  // namespace netprot
