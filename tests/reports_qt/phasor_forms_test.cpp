#include "reports/qt/phasor_forms.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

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
      EXPECT_EQ(image.size(), form.size());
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

}  // namespace
}  // namespace netprot
