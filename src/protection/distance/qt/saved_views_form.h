#pragma once

#include <QFrame>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace netprot {

class RxDiagram;
class SavedViewsPanel;
class TComp;

// The save panel of a distance window ("Save/recall/delete"): the titles of the window's
// saved views, the title of a new one, the "-target" mark beside where a save goes, and
// "Save", "recall", "Delete", "Cancel". The diagram's controller holds the panel's rules
// and the view list (`RxDiagram::AttachViews`).
class SavedViewsForm final : public QFrame {
  Q_OBJECT

 public:
  SavedViewsForm(RxDiagram& diagram, SavedViewsPanel& panel, QWidget* parent);

  // The title a save uses when the new-title edit is empty (the window's title edit).
  std::function<std::string()> diagramTitle;

  // Fills the list, shows the panel at (2, 40) with the target beside the new title.
  void Open();
  QListWidget* List() const { return list_; }
  QLineEdit* NewEdit() const { return newEdit_; }
  QLabel* TargetLabel() const { return target_; }

 Q_SIGNALS:
  // A view was recalled; its first relay goes to the grid (none: the view had no relay).
  void Recalled(TComp* firstRelay);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AimAtNewEdit();
  void ShowRules();
  void TargetAt(QWidget* beside, int top);

  RxDiagram& diagram_;
  SavedViewsPanel& panel_;
  QListWidget* list_ = nullptr;
  QLineEdit* newEdit_ = nullptr;
  QLabel* target_ = nullptr;
};

}  // namespace netprot
