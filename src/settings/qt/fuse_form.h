#pragma once

#include <QPoint>
#include <QWidget>
#include <filesystem>
#include <vector>

#include "settings/curve_file_browser.h"

class QAction;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace netprot {

class TCharForm;

// "Select curve (relay or fuse)" (`TFuseForm`): the program's folders, their "*.csv"
// files and a file's curves; a chosen curve goes into the table of the user
// characteristics window. It only shows and wires; the rules are `CurveFileBrowser`'s.
class TFuseForm final : public QWidget {
  Q_OBJECT

 public:
  TFuseForm(TCharForm& table, const std::filesystem::path& programFolder, bool semicolon, QWidget* mainWindow);
  CurveFileBrowser& Rules() { return browser_; }
  // "file.." of the user characteristics window: shown in front, the open table kept for
  // "cancel".
  void Open();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void SetSeparator(char separator);
  void FillFiles();
  void FillCurves();
  void PlaceMarkers();
  // The user chose a folder (directory tree) or a file (file tree).
  void Choose(QTreeWidget& tree, QTreeWidgetItem& node);
  void ChoosePressed(QTreeWidget& tree, QPoint at);

  TCharForm& table_;
  CurveFileBrowser browser_;
  QTreeWidget* directoryTree_ = nullptr;
  QTreeWidget* fileTree_ = nullptr;
  std::vector<QTreeWidgetItem*> folderNodes_;  // by folder index
  QWidget* folderMarker_ = nullptr;
  QWidget* fileMarker_ = nullptr;
  QTableWidget* curveGrid_ = nullptr;
  QPushButton* closeBut_ = nullptr;
  QPlainTextEdit* infoMemo_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
  QAction* infoItem_ = nullptr;
  QAction* semicolonItem_ = nullptr;
  QAction* commaItem_ = nullptr;
  QMenu* separatorMenu_ = nullptr;
};

}  // namespace netprot
