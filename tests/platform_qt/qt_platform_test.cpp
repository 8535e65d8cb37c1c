#include <gtest/gtest.h>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"

namespace netprot {
namespace {

// A question comes up over the window the user works in (here one kept on top of the
// others, as the report windows are), not behind it under the dialogs' own window, and
// stays on top itself.
TEST(QtDialogs, ABoxBelongsToTheActiveWindowAndStaysOnTop) {
  QWidget owner;
  owner.show();
  QWidget onTop(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  onTop.show();
  onTop.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&onTop));
  QWidget* parent = nullptr;
  bool staysOnTop = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    parent = box->parentWidget();
    staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    box->button(QMessageBox::Yes)->click();
  });
  QtDialogs dialogs(&owner);
  EXPECT_EQ(dialogs.Confirm("Really?", DialogButtons::YesNo), DialogAnswer::Yes);
  EXPECT_EQ(parent, &onTop);
  EXPECT_TRUE(staysOnTop);
}

TEST(QtText, EveryByteSurvivesQString) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const QString q = ToQString(all);
  EXPECT_EQ(q.size(), 256);
  EXPECT_EQ(q.at(0x80), QChar(0x20AC));
  EXPECT_EQ(q.at(0xE9), QChar(0x00E9));
  EXPECT_EQ(FromQString(q), all);
  EXPECT_EQ(FromQString(QString::fromUtf8("\xE2\x88\x9A")), "?");  // no Windows-1252 square root
}

// The Symbol face, asked for in any case, draws its root, delta and ohm signs with glyphs
// the installed stand-in has; other faces draw the bytes as they are.
TEST(QtText, SymbolFaceDrawsRootDeltaAndOhm) {
  for (const char* face : {"Symbol", "symbol"}) {
    SCOPED_TRACE(face);
    const Font symbol{.name = face};
    const QString text = FontText(symbol,
                                  "\xD6"
                                  "3 D W");
    EXPECT_EQ(text.toStdString(),
              "\xE2\x88\x9A"
              "3 \xCE\x94 \xCE\xA9");
    const QFontMetrics metrics(ToQFont(symbol));
    for (const QChar c : text) EXPECT_TRUE(metrics.inFont(c)) << "U+" << std::hex << static_cast<int>(c.unicode());
  }
  EXPECT_EQ(FontText(Font{}, "D W"), "D W");
}

// Each face name, in any case, becomes its installed metric twin (no fallback face).
TEST(QtText, FaceNamesMapToInstalledStandIns) {
  const struct {
    const char* face;
    const char* family;
  } cases[] = {{"Arial", "Liberation Sans"},
               {"arial", "Liberation Sans"},
               {"MS Sans Serif", "Liberation Sans"},
               {"arial narrow", "Liberation Sans Narrow"},
               {"Times New Roman", "Liberation Serif"},
               {"times new roman", "Liberation Serif"},
               {"Courier New", "Liberation Mono"},
               {"Symbol", "Liberation Serif"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    const QFont q = ToQFont(Font{.name = c.face, .size = 12});
    EXPECT_EQ(q.family().toStdString(), c.family);
    EXPECT_EQ(QFontInfo(q).family().toStdString(), c.family) << "install fonts-liberation";
    EXPECT_EQ(q.pixelSize(), 16);  // 12 pt at 96 dpi
  }
}

// A message opens in front of the window that asks, not behind it over the main window.
TEST(QtDialogs, AMessageBelongsToTheActiveWindow) {
  QWidget main;
  main.show();
  QWidget tool(&main, Qt::Window);
  tool.show();
  tool.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
  QtDialogs dialogs(&main);
  EXPECT_EQ(dialogs.Owner(), &tool);
  QWidget* shownOver = nullptr;
  QTimer::singleShot(0, [&shownOver] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      shownOver = box->parentWidget();
      box->close();
    }
  });
  dialogs.Inform("Cannot update *.ini file");
  EXPECT_EQ(shownOver, &tool);
  tool.hide();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  EXPECT_EQ(dialogs.Owner(), &main);
}

// A window closed and shown again asks before its activation has reached its controls: the
// question is still its own, and once answered the keyboard is back in its field, not in the
// main window.
TEST(QtDialogs, AQuestionOfAWindowShownAgainGivesItTheKeyboardBack) {
  QWidget main;
  main.show();
  QWidget tool(&main, Qt::Window);
  auto* field = new QLineEdit(&tool);
  tool.show();
  tool.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&tool));
  field->setFocus();
  tool.hide();
  QTest::qWait(20);
  tool.show();
  tool.activateWindow();
  QTest::qWait(20);
  QWidget* shownOver = nullptr;
  QTimer::singleShot(0, [&shownOver] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shownOver = box->parentWidget();
      box->button(QMessageBox::Yes)->click();
    }
  });
  QtDialogs dialogs(&main);
  EXPECT_EQ(dialogs.Confirm("Continue?", DialogButtons::YesCancel), DialogAnswer::Yes);
  EXPECT_EQ(shownOver, &tool);
  QTest::qWait(50);
  EXPECT_EQ(QApplication::activeWindow(), &tool);
  EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST(QPainterCanvas, DrawsWithItsPenAndBrush) {
  QImage image(20, 20, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    canvas.pen.color = clRed;
    canvas.brush.color = clBlue;
    canvas.Rectangle(2, 2, 10, 10);
    canvas.brush.style = BrushStyle::Clear;
    canvas.MoveTo(12, 15);
    canvas.LineTo(18, 15);
  }
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::red));  // outline
  EXPECT_EQ(QColor(image.pixel(9, 9)), QColor(Qt::red));  // right-bottom corner is exclusive
  EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(Qt::blue));  // fill
  EXPECT_EQ(QColor(image.pixel(14, 15)), QColor(Qt::red));
}

TEST(RasterImage, RoundTripKeepsPixels) {
  Raster r(3, 2, 0xFF112233u);
  r.SetPixel(1, 1, 0x00FFFFFFu);
  EXPECT_EQ(FromQImage(ToQImage(r)), r);
}

}  // namespace
}  // namespace netprot
