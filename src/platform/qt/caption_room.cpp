#include "platform/qt/caption_room.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>

namespace netprot {

namespace {

constexpr int kTitlePixels = 12;  // 8 points at 96 dots per inch, rounded up

// Fits the window to its caption each time the caption changes or the window shows.
class CaptionFit final : public QObject {
 public:
  CaptionFit(QWidget& window, int width) : QObject(&window), window_(window), width_(width) {
    window.installEventFilter(this);
    Fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Show)) Fit();
    return false;
  }

 private:
  void Fit() {
    // The frame's sides are the difference between the frame and the window, once framed.
    const int sides = std::max(window_.frameGeometry().width() - window_.width(), 0);
    const int needed = CaptionPixels(window_.windowTitle()) + kTitleIconRoom + kTitleButtons * kTitleButtonRoom +
                       kTitleEndRoom - sides;
    // A window its layout sizes is held at least that wide by a spacer in the layout.
    if (auto* box = qobject_cast<QBoxLayout*>(window_.layout())) {
      if (spacer_ == nullptr) {
        spacer_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
        box->addSpacerItem(spacer_);
      }
      const QMargins margins = box->contentsMargins();
      spacer_->changeSize(std::max(width_, needed) - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                          QSizePolicy::Fixed);
      box->invalidate();
      return;
    }
    if (window_.layout() == nullptr) window_.setFixedSize(std::max(width_, needed), window_.height());
  }

  QWidget& window_;
  int width_;
  QSpacerItem* spacer_ = nullptr;  // owned by the layout
};

}  // namespace

int CaptionPixels(const QString& caption) {
  QFont font("Sans");
  font.setPixelSize(kTitlePixels);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption);
}

void KeepCaptionReadable(QWidget& window, int width) { new CaptionFit(window, width); }

}  // namespace netprot
