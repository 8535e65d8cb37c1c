/*
 * Supplies the plainest diagram pane: a white square of fixed size that draws no model and keeps
 * the tag of the last redraw as a dynamic property of its widget. The model parameter only fits
 * the factory signature.
 */
#include "protection/distance/qt/rx_diagram_pane.h"

#include <QPainter>
#include <string>

namespace netprot {

namespace {

constexpr int kPaneSide = 400;

class PlainPane final : public RxDiagramPane {
 public:
  explicit PlainPane(QWidget* parent) : widget_(new QWidget(parent)) {
    widget_->setObjectName("DistChar");
    widget_->setFixedSize(kPaneSide, kPaneSide);
    widget_->setAutoFillBackground(true);
    widget_->setPalette(QPalette(Qt::white));
  }
  QWidget& Widget() override { return *widget_; }
  void Redraw(std::string_view tag, int /*scaleStep*/) override {
    widget_->setProperty("redrawTag", QString::fromLatin1(tag.data(), static_cast<qsizetype>(tag.size())));
    widget_->update();
  }
  void Clear() override { widget_->setProperty("redrawTag", QString()); }
  void Paint(QPainter& painter) override { painter.fillRect(widget_->rect(), Qt::white); }

 private:
  // Qt deletes it together with the parent widget, so the pane must not be used after that parent
  // is gone.
  QWidget* widget_;
};

}  // namespace

std::unique_ptr<RxDiagramPane> PlainRxPane(TDist& /*model*/, QWidget* parent) {
  return std::make_unique<PlainPane>(parent);
}

}  // namespace netprot
