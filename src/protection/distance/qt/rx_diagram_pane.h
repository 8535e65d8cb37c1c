#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

namespace netprot {

class TDist;

// The R-X diagram a distance window embeds: a widget drawing the window's model at the
// window's scale step.
class RxDiagramPane {
 public:
  virtual ~RxDiagramPane() = default;
  virtual QWidget& Widget() = 0;
  // Draws the model again; the tag names the command that asked.
  virtual void Redraw(std::string_view tag, int scaleStep) = 0;
  // No fault results: the image is emptied.
  virtual void Clear() = 0;
  // The diagram as a picture of its own size, for the exports.
  virtual void Paint(QPainter& painter) = 0;
};

// Makes the pane of a window's model.
using RxPaneFactory = std::function<std::unique_ptr<RxDiagramPane>(TDist& model, QWidget* parent)>;
// The pane used until the drawing's own widget is given: a white square that records the
// last redraw's tag.
std::unique_ptr<RxDiagramPane> PlainRxPane(TDist& model, QWidget* parent);

}  // namespace netprot
