#pragma once

#include <QWidget>
#include <array>
#include <functional>

#include "settings/fuse_picker.h"
#include "settings/user_characteristics.h"

class QAction;
class QFrame;
class QMenu;
class QPlainTextEdit;
class QTableWidget;

namespace netprot {

class TFuseForm;

// One fuse family's table of rating labels; a press hands its point to `pressed`.
class FusePictureWidget final : public QWidget {
  Q_OBJECT

 public:
  FusePictureWidget(int family, QWidget* parent);
  std::function<void(int family, int x, int y)> pressed;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  int family_;
  FusePicture picture_;
  std::vector<std::string> labels_;
};

// "User defined characteristics" (`TCharForm`): one user table of a user-defined relay
// in a point table of 120 points, with its file menu, row buttons, fuse picker and the
// button to the curve-file browser. It only shows and wires; the rules are
// `UserCharacteristics`'.
class TCharForm final : public QWidget, public UserCharacteristicsView {
  Q_OBJECT

 public:
  TCharForm(UserDialogs& dialogs, QWidget* mainWindow);
  ~TCharForm() override;
  UserCharacteristics& Rules() { return rules_; }

  // The settings window of the user-defined relay opens the table of its column c.
  void SetHost(UserCharacteristicsHost* host) { rules_.SetHost(host); }
  void OpenForColumn(TComp& relay, int c, std::string_view columnCaption);
  // The settings window's information text of the column changed: the information editor
  // follows (unless the user is typing in it).
  void ShowInfoText(std::string_view text);
  // The button "file.." opens this window.
  void SetCurveBrowser(TFuseForm* browser) { browser_ = browser; }

  void Changed() override;
  void HideWindow() override { hide(); }
  void HideFuseGroupPanel() override;
  void HideCurveBrowser() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  QWidget* BuildButtons();
  void BuildFusePanels();
  // "Help" shows the help memo over the table, or hides it.
  void ToggleHelp();
  void Refresh();
  // The selected point cell: (column, row), or (0, 0).
  std::pair<int, int> Selected() const;
  void GridCommand(const std::function<void(PointTable&, int column, int row)>& command);
  // The cell's open edit committed before the menu reads or refills the table.
  void CommitTyping();
  void OpenClick();
  void SaveClick();
  void ShowFamily(int family);
  void FusePressed(int family, int x, int y);

  UserCharacteristics rules_;
  QTableWidget* grid_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
  QPlainTextEdit* infoMemo_ = nullptr;
  QAction* infoItem_ = nullptr;
  QMenu* idMenu_ = nullptr;
  QFrame* fuseGroupPanel_ = nullptr;
  std::array<QFrame*, 4> familyPanels_{};
  TFuseForm* browser_ = nullptr;
  QString openFolder_;
  QString saveFolder_;
  bool refreshing_ = false;
};

}  // namespace netprot
