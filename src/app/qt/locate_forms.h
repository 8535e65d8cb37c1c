#pragma once

#include "app/window_places.h"

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "app/locate_lists.h"
#include "editor/component_menu.h"
#include "model/diagram/component_key.h"
#include "model/diagram/locate_listing.h"

class QFileDialog;
class QFrame;
class QLabel;
class QTableWidget;
class QToolButton;
class QPushButton;

namespace netprot {

class Tpelmoo;

// One of the locate, find and search windows: the picture strip, the two-column grid
// (column 0, one pixel wide, the row's component key) and its buttons. It shows the rows
// of `LocateLists` and hands its clicks to the binding.
class LocateForm final : public QWidget {
  Q_OBJECT

 public:
  LocateForm(LocateWindow window, QWidget* mainWindow);

  LocateWindow Kind() const { return window_; }
  QTableWidget* Grid() const { return grid_; }
  QToolButton* FilterBut() const { return filterBut_; }
  QToolButton* CopyBut() const { return copyBut_; }
  QToolButton* UndoBut() const { return undoBut_; }
  QToolButton* SaveBut() const { return saveBut_; }
  // "A1" … "A4", then (locate window) "A" and "M".
  const std::vector<QWidget*>& FilterButtons() const { return filterButtons_; }
  void ShowRows(const LocateGrid& grid);
  void ShowPicture(const LocatePicture& picture);
  void ClearPicture();

  std::function<void()> onHidden;
  std::function<void(int row)> onRowSelected;
  std::function<void()> onRowChosen;  // a key or mouse release in the grid

 protected:
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint, int x, int top);
  void FitTextColumn();

  LocateWindow window_;
  QLabel* image_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QToolButton* filterBut_ = nullptr;
  QToolButton* copyBut_ = nullptr;
  QToolButton* undoBut_ = nullptr;
  QToolButton* saveBut_ = nullptr;
  std::vector<QWidget*> filterButtons_;
  bool filling_ = false;
  bool userChoosing_ = false;  // between the user's press (or key) in the grid and its release
};

// The three windows, which show the listings the diagram makes, and what the node search
// asks of them; rules in `LocateLists`.
class LocateWindowsBinding final : public QObject, public LocateWindows {
  Q_OBJECT

 public:
  explicit LocateWindowsBinding(Tpelmoo& mainWindow);
  ~LocateWindowsBinding() override;

  LocateLists& Lists() { return lists_; }
  LocateForm& Form(LocateWindow window) const { return *forms_[static_cast<std::size_t>(window)]; }
  // The main window's open-breakers button.
  void SetBreakerButton(QToolButton* button) { breakerBut_ = button; }
  // Chooses the file the lists are saved to (tests put their own).
  std::function<QString()> saveFileChooser;

  // A listing the diagram made.
  void ShowListing(const LocateListing& listing);
  // The locate window showing what a shorted-components check found is emptied and hidden.
  void WithdrawShorted();
  // LocateWindows
  void CentreOnComp(const TComp& component) override;
  void ShowNodeImage(const TComp& component, int pin) override;
  void HideMarkers() override;

  // The component menu's find or copy-parameters mode begins or ends.
  void ShowModeWindows(const LocateModeWindows& windows);

  void CopyButClick();
  void UndoButClick();
  void SaveButClick();
  // The lists' save dialog, not yet shown.
  std::unique_ptr<QFileDialog> SaveDialog();

 private:
  void Wire(LocateForm& form);
  void Refill();
  void Hidden(LocateWindow window);
  void ShowContent(LocateForm& form, const LocateWindowContent& content);
  // Where a window (`first`, and `second` just right of it) wanted at `at` on the screen
  // stands: on the screen, below the bars and off the palette wherever it was dragged.
  PairPlace PairOnScreen(QPoint at, QSize first, QSize second) const;

  Tpelmoo& main_;
  LocateLists lists_;
  std::array<LocateForm*, 3> forms_{};
  QToolButton* breakerBut_ = nullptr;
  QFrame* square_ = nullptr;
  QFrame* nodeImage_ = nullptr;
  ComponentKey marked_;  // the component the two markers show
  Subscription changed_;
  Subscription listingMade_;
  Subscription symbolChanged_;
  // The markers go with the component they show and with the diagram.
  Subscription markedRemoved_;
  Subscription markedDestroyed_;
  Subscription diagramFreed_;
  Subscription fileEvents_;
};

}  // namespace netprot
