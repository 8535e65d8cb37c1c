#include "platform/qt/file_list_columns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <vector>

namespace netprot {

namespace {

const char* const kColumnsFitName = "FileColumnsFit";

// Fits the columns once the events waiting now are handled: the files come into the list
// row by row, and their sizes and types after them.
class FileColumnsFit final : public QObject {
 public:
  FileColumnsFit(QFileDialog& dialog, QTreeView& list) : QObject(&dialog), list_(list) {
    setObjectName(kColumnsFitName);
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Fit(); });
    const auto later = [this] { timer_.start(); };
    if (const QAbstractItemModel* model = list.model()) {
      connect(model, &QAbstractItemModel::rowsInserted, this, later);
      connect(model, &QAbstractItemModel::dataChanged, this, later);
      connect(model, &QAbstractItemModel::layoutChanged, this, later);
      connect(model, &QAbstractItemModel::modelReset, this, later);
    }
    connect(list.verticalScrollBar(), &QScrollBar::valueChanged, this, later);
    list.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &list_ && event->type() == QEvent::Show) timer_.start();
    return false;
  }

 private:
  void Fit() {
    if (!list_.isVisible() || list_.model() == nullptr) return;
    QHeaderView& header = *list_.header();
    const int count = header.count();
    // The widest text of each column in view, or its heading.
    const QAbstractItemView& view = list_;
    std::vector<int> needs(static_cast<std::size_t>(count), 0);
    for (int c = 0; c < count; ++c)
      if (!header.isSectionHidden(c))
        needs[static_cast<std::size_t>(c)] = std::max(view.sizeHintForColumn(c), header.sectionSizeHint(c));
    const int names = header.logicalIndex(0);
    const int last = header.logicalIndex(count - 1);
    const auto need = [&needs](int c) { return needs[static_cast<std::size_t>(c)]; };
    for (int c = 0; c < count; ++c)
      if (c != last && !header.isSectionHidden(c) && header.sectionSize(c) < need(c)) header.resizeSection(c, need(c));
    // Where the list is too narrow for them all, the names give back their room beyond their
    // own texts.
    const auto others = [&] {
      int width = 0;
      for (int c = 0; c < count; ++c)
        if (c != last && !header.isSectionHidden(c)) width += header.sectionSize(c);
      return width;
    };
    const int over = others() + need(last) - list_.viewport()->width();
    if (over > 0 && names != last && header.sectionSize(names) > need(names))
      header.resizeSection(names, std::max(need(names), header.sectionSize(names) - over));
    // The last column stretches over the list's rest while that holds its texts; else it is as
    // wide as they are, behind the list's scroll bar.
    if (header.stretchLastSection() && list_.viewport()->width() - others() < need(last))
      header.setStretchLastSection(false);
    if (!header.stretchLastSection() && header.sectionSize(last) < need(last)) header.resizeSection(last, need(last));
  }

  QTreeView& list_;
  QTimer timer_;
};

}  // namespace

void FitFileColumns(QFileDialog& dialog) {
  if (dialog.findChild<QObject*>(kColumnsFitName, Qt::FindDirectChildrenOnly) != nullptr) return;
  // The detailed list of Qt's own dialog; a dialog of the desktop's has none to fit.
  if (auto* list = dialog.findChild<QTreeView*>("treeView")) new FileColumnsFit(dialog, *list);
}

}  // namespace netprot
