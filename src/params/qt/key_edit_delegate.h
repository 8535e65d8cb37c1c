#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace netprot {

// A grid cell editor that hands its text to the window's rules after every key, as the
// grids convert while the user types. The rules' answer false refuses the text: the editor
// goes back to the cell's text. The cell itself is written by the window's refresh, not by
// the editor.
class KeyEditDelegate final : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using Edited = std::function<bool(int row, int col, const QString& text)>;
  KeyEditDelegate(Edited edited, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  Edited edited_;
};

}  // namespace netprot
