#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/print_planner.h"
#include "app/qt/diagram_picture.h"
#include "app/qt/main_window.h"
#include "app/window_places.h"
#include "model/component/component.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/recording_canvas.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

class ExportPrintTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    folder = dir.path().toStdString();
  }
  static QByteArray Head(const fs::path& file, int bytes) {
    QFile in(QString::fromStdString(file.string()));
    return in.open(QIODevice::ReadOnly) ? in.read(bytes) : QByteArray();
  }
  // A 32 x 32 symbol whose drawing starts at (x, y).
  void PlaceSymbolAt(int x, int y) {
    TComp& c = Place("Load_d", x, y);
    c.SetSize(32, 32);
    c.SetCoord(x - c.GetXYsnap().x, y - c.GetXYsnap().y);
  }
  // Prints on Letter paper into a PDF file; the number of pages the file holds.
  int PrintToPdf(const fs::path& file, int* printed) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file.string()));
    printer.setPageSize(QPageSize(QPageSize::Letter));
    *printed = window->PrintDiagram(printer);
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return 0;
    const QByteArray bytes = in.readAll();
    return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") + bytes.count("/Type /Page/") +
                            bytes.count("/Type /Page>"));
  }

  static void Move(QWidget* widget, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  void HintButClick() { window->HintButClick(); }

  // A labelled component whose symbol cell starts at (x, y).
  TComp& Labelled(std::string_view image, int x, int y, std::string_view label) {
    TComp& c = Place(image, x, y);
    c.SetCoord(x - c.GetXYsnap().x, y - c.GetXYsnap().y);
    c.PutLabel(label);
    c.ShowLabel(true);
    return c;
  }

  // The box of the pixels that are not white, and the rows of the topmost run of rows
  // holding green (label) pixels.
  struct Ink {
    QRect box;
    int firstLabelRows = 0;
  };
  static Ink InkOf(const QImage& image) {
    Ink ink;
    bool inLabel = false, labelDone = false;
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      bool green = false;
      for (int x = 0; x < image.width(); ++x) {
        const QRgb c = line[x];
        if (qRed(c) > 235 && qGreen(c) > 235 && qBlue(c) > 235) continue;
        ink.box |= QRect(x, y, 1, 1);
        if (qGreen(c) > qRed(c) + 40 && qGreen(c) > qBlue(c) + 40) green = true;
      }
      if (green && !labelDone) {
        inLabel = true;
        ++ink.firstLabelRows;
      } else if (inLabel) {
        labelDone = true;
      }
    }
    return ink;
  }

  fs::path folder;
};

TEST_F(ExportPrintTest, TheFilterDecidesTheFormatAndTheExtension) {
  Place("feeder_d", 320, 80);
  Place("Load_d", 320, 144);
  DiagramExport& exports = window->Exports();
  EXPECT_TRUE(exports.Export(folder / "plan", ExportFilter::ColouredJpeg));
  EXPECT_EQ(Head(folder / "plan.jpg", 3), QByteArray("\xFF\xD8\xFF"));
  EXPECT_TRUE(exports.Export(folder / "plan.BMP", ExportFilter::ColouredBitmap));
  EXPECT_EQ(Head(folder / "plan.BMP", 2), QByteArray("BM"));
  EXPECT_FALSE(fs::exists(folder / "plan.BMP.bmp"));
  EXPECT_TRUE(exports.Export(folder / "plan", ExportFilter::Metafile));
  EXPECT_TRUE(Head(folder / "plan.svg", 200).contains("<svg"));
  EXPECT_TRUE(dialogs.informed.empty());

  EXPECT_FALSE(exports.Export(folder / "missing" / "plan", ExportFilter::ColouredJpeg));
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_EQ(dialogs.informed.front().rfind("Cannot write \"" + (folder / "missing" / "plan.jpg").string() + "\"", 0),
            0u)
      << dialogs.informed.front();

  // The folder and the filter are kept in the settings file.
  const SettingsState state = window->CollectSettings();
  EXPECT_EQ(FolderOfSettingsLine(state.dialogFolders[kExportFolderLine]), folder / "missing");
  EXPECT_EQ(state.exportFilterIndex, 6);
}

// The graphical elements are part of the picture, drawn where the diagram shows them.
TEST_F(ExportPrintTest, TheGraphicalElementsAreExportedWithTheComponents) {
  Place("feeder_d", 320, 80);
  Place("Load_d", 320, 144);
  TGraphel& box = window->Graphics().CreateGraphel(kGraphelRectangle);
  box.x1 = 300;
  box.y1 = 120;
  box.x2 = 370;
  box.y2 = 140;
  box.fillColor = 0x0000FF;  // red
  ASSERT_TRUE(window->Exports().Export(folder / "with_box", ExportFilter::ColouredBitmap));
  const QImage image(QString::fromStdString((folder / "with_box.bmp").string()));
  ASSERT_FALSE(image.isNull());
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
    }
  EXPECT_GT(red, 400) << "the filled rectangle is in the picture";
}

// "W" writes the diagram as a vector picture into the user's own folder, made when missing,
// and says where.
TEST_F(ExportPrintTest, TheVectorButtonWritesIntoTheUsersFolderAndShowsWhere) {
  Place("feeder_d", 320, 80);
  const char* home = std::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", folder.c_str(), 1);
  Child<QToolButton>("WmfBut")->click();
  setenv("HOME", savedHome.c_str(), 1);
  const fs::path file = folder / "netprot" / "short.svg";
  EXPECT_EQ(Head(file, 5), QByteArray("<?xml"));
  EXPECT_EQ(Child<QPushButton>("MessageBut")->text().toStdString(), "Written: " + file.string());
}

TEST_F(ExportPrintTest, AWideDiagramPrintsOnAsManyPagesAsItNeeds) {
  for (const int x : {0, 1500, 3000}) PlaceSymbolAt(x, 100);
  auto* spin = Child<QSpinBox>("ScalingSpin");
  EXPECT_EQ(spin->value(), 100);
  int printed = 0;
  EXPECT_EQ(PrintToPdf(folder / "wide.pdf", &printed), 3);
  EXPECT_EQ(printed, 3);
  spin->setValue(50);
  EXPECT_EQ(PrintToPdf(folder / "half.pdf", &printed), 2);
  EXPECT_EQ(printed, 2);
  EXPECT_TRUE(dialogs.informed.empty());

  // A symbol that cannot fit a page prints nothing and says why.
  spin->setValue(10000);
  EXPECT_EQ(PrintToPdf(folder / "huge.pdf", &printed), 0);
  EXPECT_EQ(printed, 0);
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"scaling factor too large"});
}

// A printed page is the diagram as the screen shows it, scaled to 128 diagram pixels per
// inch of the printer: on a device of 300 dots per inch every symbol, wire and label is
// there, each 300 / 128 times its size on the screen.
TEST_F(ExportPrintTest, APrintedPageIsTheScreensDiagramScaledToThePrinter) {
  Labelled("feeder_d", 320, 64, "F1");
  Labelled("trafoyy_d", 320, 96, "T1");
  Labelled("Load_d", 320, 160, "Ld1");
  TCompSet& diagram = Diagram();

  // The screen's drawing: one pixel per diagram pixel, the extent's corner at (32, 32).
  const Rect box = MeasuredDiagramBox(diagram, 32);
  QImage screen(box.Width() + 64, box.Height() + 64, QImage::Format_ARGB32);
  screen.fill(Qt::white);
  {
    QPainter painter(&screen);
    PaintDiagramPicture(
        painter, diagram, window->Graphics(),
        {.x0 = box.left, .y0 = box.top, .ox = 32, .oy = 32, .leftEdge = 0, .rightEdge = screen.width()});
  }
  const Ink onScreen = InkOf(screen);
  ASSERT_FALSE(onScreen.box.isEmpty());
  ASSERT_GT(onScreen.firstLabelRows, 4);

  // A Letter sheet at 300 dots per inch.
  constexpr int kDpi = 300;
  QImage sheet(kDpi * 17 / 2, kDpi * 11, QImage::Format_ARGB32);
  const int dotsPerMeter = static_cast<int>(std::lround(kDpi / 0.0254));
  sheet.setDotsPerMeterX(dotsPerMeter);
  sheet.setDotsPerMeterY(dotsPerMeter);
  sheet.fill(Qt::white);
  const PrinterPage page{
      .dpi = kDpi, .offsetX = 0, .offsetY = 0, .pageWidth = sheet.width(), .printableHeight = sheet.height()};
  PrintPlan plan;
  {
    QImage trials(1, 1, QImage::Format_ARGB32);
    QPainter painter(&trials);
    QPainterCanvas scratch(painter);
    plan = PlanDiagramPrint(diagram, page, 100, scratch);
  }
  ASSERT_EQ(plan.pageStarts.size(), 1u);
  {
    QPainter painter(&sheet);
    PaintPrintPage(painter, diagram, window->Graphics(), plan, 0);
  }
  const Ink printed = InkOf(sheet);
  const double f = static_cast<double>(kDpi) / kPrintDiagramPixelsPerInch;
  // Where the screen's ink lands on the sheet: the extent's corner at the margins.
  const auto onSheet = [&](int screenX, int screenY) {
    return QPoint(plan.marginLeft + static_cast<int>(std::lround((screenX - 32 + box.left - plan.box.left) * f)),
                  plan.marginTop + static_cast<int>(std::lround((screenY - 32 + box.top - plan.box.top) * f)));
  };
  const QPoint topLeft = onSheet(onScreen.box.left(), onScreen.box.top());
  const QPoint bottomRight = onSheet(onScreen.box.right() + 1, onScreen.box.bottom() + 1);
  const int slack = static_cast<int>(std::ceil(2 * f)) + 2;
  EXPECT_NEAR(printed.box.left(), topLeft.x(), slack);
  EXPECT_NEAR(printed.box.top(), topLeft.y(), slack);
  EXPECT_NEAR(printed.box.right() + 1, bottomRight.x(), slack);
  EXPECT_NEAR(printed.box.bottom() + 1, bottomRight.y(), slack);
  // The top label "F1" at the symbols' scale.
  EXPECT_NEAR(printed.firstLabelRows, onScreen.firstLabelRows * f, onScreen.firstLabelRows * f * 0.25)
      << "label rows on the screen: " << onScreen.firstLabelRows;
  // Every symbol is drawn in its own cell.
  for (const CompHandle c : diagram.Lists().components) {
    const QPoint at = onSheet(c->Left() + c->GetXYsnap().x - box.left + 32, c->Top() + c->GetXYsnap().y - box.top + 32);
    const QRect cell(at, QSize(static_cast<int>(32 * f), static_cast<int>(32 * f)));
    int dark = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
      for (int x = cell.left(); x <= cell.right(); ++x)
        if (qGray(sheet.pixel(x, y)) < 128) ++dark;
    EXPECT_GT(dark, 0) << c->GetLabel().Caption();
  }
}

// The symbol painters of a picture know the component they draw, as on the main window: a
// component out of use is grey, and a symbol drawn from the component's own picture is
// there.
TEST_F(ExportPrintTest, PicturesDrawEachComponentInItsOwnState) {
  TComp& load = Place("Load_d", 320, 100);
  load.ChangeInUseState();
  ASSERT_FALSE(load.IsInUse());
  Place("symbolv_a", 400, 100);
  RecordingCanvas canvas;
  DrawDiagram(Diagram(), canvas, {.leftEdge = 0, .rightEdge = 2000});
  const std::string text = canvas.Text();
  EXPECT_NE(text.find("#E7E7E7"), std::string::npos) << text;
  EXPECT_NE(text.find("picture "), std::string::npos) << text;
}

// A factor typed below the least counts as the least, 10 %, not as the factor shown before
// it was typed; a letter types nothing.
TEST_F(ExportPrintTest, AScalingFactorTypedBelowTheLeastCountsAsTheLeast) {
  ShowWindow();
  window->PrinterScalingFactor1Click();
  auto* box = Child<QWidget>("SetupBox");
  auto* spin = Child<QSpinBox>("ScalingSpin");
  spin->setValue(250);
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, "x5");
  In<QPushButton>(box, "ScalingOKBut")->click();
  EXPECT_TRUE(box->isHidden());
  EXPECT_EQ(spin->value(), 10);

  // The same when the OK button takes the keyboard from the box before its click.
  window->PrinterScalingFactor1Click();
  spin->setValue(250);
  QApplication::setActiveWindow(window.get());
  spin->setFocus();
  spin->selectAll();
  QTest::keyClicks(spin, "5");
  In<QPushButton>(box, "ScalingOKBut")->setFocus();
  In<QPushButton>(box, "ScalingOKBut")->click();
  EXPECT_EQ(spin->value(), 10);
}

TEST_F(ExportPrintTest, TheScalingBoxOpensAtAQuarterOfTheScreenWithItsHintBeside) {
  ShowWindow();
  window->resize(1000, 800);
  auto* box = Child<QWidget>("SetupBox");
  // Centred at a quarter of the screen's width and height (below the tool bars)...
  HideComponentMenu();
  window->PrinterScalingFactor1Click();
  const QSize screen = window->screen()->size();
  // A window of its own, placed in the main window's coordinates.
  const auto inWindow = [&] { return QRect(window->mapFromGlobal(box->pos()), box->size()); };
  EXPECT_EQ(inWindow().x(), screen.width() / 4 - box->width() / 2);
  EXPECT_EQ(inWindow().y(), std::max(screen.height() / 4 - box->height() / 2, window->View().y()));
  // ... or just right of the palette where that would cover it.
  Child<QToolButton>("HideBut")->click();
  window->PrinterScalingFactor1Click();
  const QRect palette = PaletteInWindow();
  EXPECT_FALSE(inWindow().intersects(palette));
  if (palette.right() >= screen.width() / 4 - box->width() / 2) {
    EXPECT_EQ(inWindow().x(), palette.right() + 1 + kPaletteGap);
  }
  EXPECT_FALSE(box->isHidden());
  In<QPushButton>(box, "HintBut")->click();
  auto* hint = Child<QPlainTextEdit>("SetupHint");
  EXPECT_FALSE(hint->isHidden());
  // 16 pixels right of the box where the screen has the room, else beside it elsewhere.
  const QRect beside(box->x() + box->width() + 16, box->y(), 450, 200);
  EXPECT_EQ(hint->size(), beside.size());
  if (window->screen()->availableGeometry().contains(beside)) {
    EXPECT_EQ(hint->geometry(), beside);
  } else {
    EXPECT_FALSE(hint->geometry().intersects(box->geometry()));
  }
  EXPECT_TRUE(hint->toPlainText().startsWith("(X)"));

  // Dragged with the left button; a press in the hint's corner hides it.
  const QPoint before = box->pos();
  Move(box, QPoint(30, 10), Qt::NoButton);
  Move(box, QPoint(50, 5), Qt::LeftButton);
  EXPECT_EQ(box->pos(), before + QPoint(20, -5));
  QTest::mousePress(hint->viewport(), Qt::LeftButton, {}, QPoint(25, 5));
  EXPECT_FALSE(hint->isHidden());
  QTest::mousePress(hint->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(hint->isHidden());
  HintButClick();
  In<QPushButton>(box, "ScalingOKBut")->click();
  EXPECT_TRUE(box->isHidden());
  EXPECT_TRUE(hint->isHidden());
}

// The scaling box opens clear of the windows over the diagram (the note window, kept on top,
// where the box would open) and, a window of its own, stands above them: a panel of the main
// window would lie under every window kept on top.
TEST_F(ExportPrintTest, TheScalingBoxOpensClearOfAndAboveTheWindowsOverTheDiagram) {
  ShowWindow();
  HideComponentMenu();
  QWidget* notes = Form("TNoteForm");
  notes->show();
  const QSize screen = window->screen()->size();
  notes->move(window->mapToGlobal(QPoint(screen.width() / 4 - notes->width() / 2, window->View().y() + 8)));
  QApplication::processEvents();
  window->PrinterScalingFactor1Click();
  auto* box = Child<QWidget>("SetupBox");
  ASSERT_TRUE(box->isVisible());
  EXPECT_TRUE(box->isWindow());
  EXPECT_FALSE(box->frameGeometry().intersects(notes->frameGeometry()));
  if (box->windowHandle() != nullptr && notes->windowHandle() != nullptr &&
      notes->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint)) {
    EXPECT_TRUE(box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  }
  In<QPushButton>(box, "HintBut")->click();
  auto* hint = Child<QPlainTextEdit>("SetupHint");
  EXPECT_TRUE(hint->isWindow());
  EXPECT_FALSE(hint->frameGeometry().intersects(notes->frameGeometry()));
  In<QPushButton>(box, "ScalingOKBut")->click();
  notes->hide();
}

TEST_F(ExportPrintTest, TheRemoveItemDeletesTheChosenFileOnYes) {
  const fs::path file = folder / "old.sld";
  std::ofstream(file) << "x";
  std::optional<FileDialogRequest> asked;
  window->SetFileChooser([&](const FileDialogRequest& request) -> std::optional<fs::path> {
    asked = request;
    return file;
  });
  dialogs.answers = {DialogAnswer::Yes};
  Child<QAction>("DeleteMenu")->trigger();
  ASSERT_TRUE(asked.has_value());
  EXPECT_TRUE(asked->remove);
  EXPECT_FALSE(fs::exists(file));
}

// A companion listening on its local socket: it takes one probe and one packet and answers
// with `answer`.
class FakeCompanion {
 public:
  FakeCompanion(const std::string& name, std::int32_t answer) {
    path_ = (QDir::tempPath() + "/" + QString::fromStdString(name)).toStdString();
    ::unlink(path_.c_str());
    server_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof(address.sun_path) - 1);
    ok_ = ::bind(server_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && ::listen(server_, 4) == 0;
    if (!ok_) return;
    thread_ = std::thread([this, answer] {
      for (int connection = 0; connection < 2; ++connection) {
        const int client = ::accept(server_, nullptr, nullptr);
        if (client < 0) return;
        std::array<std::uint8_t, 256> buffer{};
        std::vector<std::uint8_t> got;
        ssize_t n = 0;
        while (got.size() < 8 || got.size() < 8 + static_cast<std::size_t>(got[4])) {
          n = ::read(client, buffer.data(), buffer.size());
          if (n <= 0) break;
          got.insert(got.end(), buffer.begin(), buffer.begin() + n);
        }
        if (!got.empty()) {
          received = got;
          std::uint8_t reply[4];
          for (int k = 0; k < 4; ++k)
            reply[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(answer) >> (8 * k));
          (void)::write(client, reply, 4);
        }
        ::close(client);
      }
    });
  }
  ~FakeCompanion() {
    ::shutdown(server_, SHUT_RDWR);
    ::close(server_);
    if (thread_.joinable()) thread_.join();
    ::unlink(path_.c_str());
  }
  bool ok() const { return ok_; }
  std::vector<std::uint8_t> received;

 private:
  std::string path_;
  int server_ = -1;
  bool ok_ = false;
  std::thread thread_;
};

TEST_F(ExportPrintTest, AClickedLineSendsItsDataToTheRunningK0Calculator) {
  TComp& line = Place("Trline_d", 320, 80);
  line.PutPar(1, 0.1f);
  {
    FakeCompanion companion("TKelmuForm", 0);
    ASSERT_TRUE(companion.ok());
    window->HideButtonMessage();
    line.GetMouseDw()(line);
    EXPECT_FALSE(window->MessageButtonVisible());
    ASSERT_EQ(companion.received.size(), 8u + 118u);
    EXPECT_EQ(companion.received[0], 2);
    EXPECT_EQ(companion.received[4], 118);
    EXPECT_EQ(companion.received[8], 3);
    EXPECT_EQ(std::string(companion.received.begin() + 9, companion.received.begin() + 12), "0.1");
  }
  {
    FakeCompanion companion("TKelmuForm", -1);
    ASSERT_TRUE(companion.ok());
    line.GetMouseDw()(line);
    EXPECT_TRUE(window->MessageButtonVisible());
    EXPECT_EQ(Child<QPushButton>("MessageBut")->text(), "probl     OK");
  }
}

}  // namespace
}  // namespace netprot
