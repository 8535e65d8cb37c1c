/*
 * Builds one tab for each help page, with the page's drawing above its text. The drawings are
 * painted once into pixmaps in the constructor, so the pages are not needed again after it.
 */
#include "protection/distance/qt/polygon_relay_help.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/distance/polygon_help.h"

namespace netprot {

namespace {

constexpr int kClientWidth = 440;
constexpr int kClientHeight = 620;

// The pixmap is filled first because a new QPixmap has undefined contents, and the page paints
// only its own strokes over it.
QPixmap PagePicture(const HelpPage& page) {
  QPixmap picture(page.picture.width, page.picture.height);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  page.paint(canvas);
  return picture;
}

}  // namespace

PolygonRelayHelp::PolygonRelayHelp(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
  setObjectName("PolygonRelayHelp");
  setWindowTitle("Polygon relay help");
  // With the size fixed, a page's text has to fit in what its picture leaves free; nothing here
  // scrolls.
  setFixedSize(kClientWidth, kClientHeight);
  auto* layout = new QVBoxLayout(this);
  auto* tabs = new QTabWidget(this);
  tabs->setObjectName("HelpPages");
  layout->addWidget(tabs);
  for (const HelpPage& page : PolygonHelpPages()) {
    auto* sheet = new QWidget(tabs);
    auto* column = new QVBoxLayout(sheet);
    auto* picture = new QLabel(sheet);
    picture->setPixmap(PagePicture(page));
    picture->setAlignment(Qt::AlignHCenter);
    column->addWidget(picture);
    auto* text = new QLabel(ToQString(page.text), sheet);
    text->setObjectName("HelpText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch of 1 gives the text all the height that the picture does not use.
    column->addWidget(text, 1);
    tabs->addTab(sheet, ToQString(page.title));
  }
}

}  // namespace netprot
