#include "platform/qt/caption_room.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpacerItem>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <utility>

namespace netprot {

namespace {

constexpr int kTitlePixels = 12;  // 8 points at 96 dots per inch, rounded up

const char* const kFitName = "CaptionFit";

// The width a window needs for every item of its menu bar to show on the bar, rather than
// behind the bar's extension button; 0 without a menu bar.
int MenuBarWindowWidth(const QWidget& window) {
  const QLayout* layout = window.layout();
  const auto* bar = layout != nullptr ? qobject_cast<const QMenuBar*>(layout->menuBar()) : nullptr;
  if (bar == nullptr || bar->isHidden()) return 0;
  // The bar spans the window inside the window's own margins.
  const QMargins margins = window.contentsMargins();
  return bar->sizeHint().width() + margins.left() + margins.right();
}

// Fits the window to its caption each time the caption changes, the window shows or its
// layout asks for a new size.
class CaptionFit final : public QObject {
 public:
  // `width`: the least width of a narrow tool window whose height stays fixed; none for
  // any other window, which keeps its own sizes and only widens.
  CaptionFit(QWidget& window, std::optional<int> width) : QObject(&window), window_(window), width_(width) {
    setObjectName(kFitName);
    window.installEventFilter(this);
    Fit();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    // The caption, or the least width the window's layout asks for, may have changed.
    if (watched == &window_ &&
        (type == QEvent::WindowTitleChange || type == QEvent::Show || type == QEvent::LayoutRequest))
      Fit();
    return false;
  }

  void Fit() {
    // The frame's sides are the difference between the frame and the window, once framed.
    const int sides = std::max(window_.frameGeometry().width() - window_.width(), 0);
    const int needed =
        std::max({width_.value_or(0), CaptionWindowWidth(window_.windowTitle()) - sides, MenuBarWindowWidth(window_)});
    QLayout* layout = window_.layout();
    if (layout == nullptr) return FitPlaced(needed);
    const QMargins margins = layout->contentsMargins() + window_.contentsMargins();
    const int inside = std::max(needed - margins.left() - margins.right(), 0);
    // A message box sizes itself to its layout's least width as it shows: its button row,
    // which spans it, holds the width. A least width set on the row takes the place of the
    // one its buttons ask for, so it is never less than theirs.
    if (qobject_cast<QMessageBox*>(&window_) != nullptr) {
      if (auto* buttons = window_.findChild<QDialogButtonBox*>("qt_msgbox_buttonbox"))
        buttons->setMinimumWidth(std::max(inside, buttons->minimumSizeHint().width()));
      return;
    }
    // A column of controls is held at least that wide by a spacer below them.
    auto* box = qobject_cast<QBoxLayout*>(layout);
    if (box != nullptr && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))
      return Hold(inside, [box](QSpacerItem* spacer) { box->addSpacerItem(spacer); });
    // Another layout that leaves the window's least size to it keeps its own least width
    // unless the caption needs more.
    const QLayout::SizeConstraint constraint = layout->sizeConstraint();
    if (constraint == QLayout::SetDefaultConstraint || constraint == QLayout::SetNoConstraint ||
        constraint == QLayout::SetMaximumSize) {
      const int own = layout->totalMinimumSize().width();
      if (needed > own || raised_) window_.setMinimumWidth(std::max(needed, own));
      raised_ = needed > own;
      return;
    }
    // A layout that sets the window's size itself: a grid gets a row below its cells that
    // spans them, a row of controls a spacer after them for what it lacks.
    if (auto* grid = qobject_cast<QGridLayout*>(layout))
      return Hold(inside, [grid](QSpacerItem* spacer) {
        grid->addItem(spacer, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
      });
    if (box != nullptr) {
      const int held = spacer_ != nullptr ? spacer_->sizeHint().width() : 0;
      const int own = layout->totalSizeHint().width() - held;
      Hold(std::max(needed - own, 0), [box](QSpacerItem* spacer) { box->addSpacerItem(spacer); });
    }
  }

 private:
  // The layout's spacer, added the first time, takes that width.
  template <class Add>
  void Hold(int width, Add add) {
    if (spacer_ == nullptr) {
      spacer_ = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
      add(spacer_);
    }
    if (spacer_->sizeHint().width() == width) return;
    spacer_->changeSize(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    window_.layout()->invalidate();
  }

  // A window that places its controls itself.
  void FitPlaced(int needed) {
    if (width_) {
      window_.setFixedSize(needed, window_.height());
      return;
    }
    // It keeps its least and greatest widths, or its fixed width, as it sets them itself (when
    // made, or since the last fit, as a help memo widens it), and widens beyond them only for
    // its caption.
    const std::pair<int, int> now{window_.minimumWidth(), window_.maximumWidth()};
    if (!own_ || now != left_) own_ = now;
    const int least = std::max(own_->first, needed);
    if (own_->second < least) window_.setMaximumWidth(least);
    if (own_->first == own_->second)
      window_.setFixedWidth(least);
    else
      window_.setMinimumWidth(least);
    left_ = {window_.minimumWidth(), window_.maximumWidth()};
  }

  QWidget& window_;
  std::optional<int> width_;
  QSpacerItem* spacer_ = nullptr;  // owned by the layout
  bool raised_ = false;
  std::optional<std::pair<int, int>> own_;  // the least and greatest widths the window set itself
  std::pair<int, int> left_;                 // those the last fit left it
};

}  // namespace

int CaptionPixels(const QString& caption) {
  QFont font("Sans");
  font.setPixelSize(kTitlePixels);
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(caption);
}

int CaptionWindowWidth(const QString& caption) {
  return caption.isEmpty() ? 0
                           : CaptionPixels(caption) + kTitleIconRoom + kTitleButtons * kTitleButtonRoom + kTitleEndRoom;
}

void KeepCaptionReadable(QWidget& window, int width) { new CaptionFit(window, width); }

void FitCaption(QWidget& window) {
  if (window.findChild<QObject*>(kFitName, Qt::FindDirectChildrenOnly) == nullptr) new CaptionFit(window, std::nullopt);
}

void RefitCaption(QWidget& window) {
  if (auto* fit = window.findChild<CaptionFit*>(kFitName, Qt::FindDirectChildrenOnly)) fit->Fit();
}

}  // namespace netprot
