#pragma once

#include <QWidget>
#include <array>

#include "app/units_labels.h"
#include "platform/signal.h"

class QButtonGroup;
class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace netprot {

class Tpelmoo;

// Chooses the units results are shown in; OK stores them in the diagram.
class TUnitsForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TUnitsForm(Tpelmoo& mainWindow);

  void FormActivate();
  void OKButClick();
  void CancelButClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ShowChoices();
  void ReadChoices();

  Tpelmoo& main_;
  UnitsDialog dialog_;
  QButtonGroup* current_ = nullptr;
  QButtonGroup* voltage_ = nullptr;
  QButtonGroup* power_ = nullptr;
};

// Chooses for which component types the diagram draws labels.
class TLabelForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TLabelForm(Tpelmoo& mainWindow);

  void ApplyButClick();
  void OKButClick();
  void CancelButClick();
  void SetButClick();
  void ClearButClick();
  void HintButClick();

  const LabelOptions& Options() const { return options_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadBoxes();
  void ShowBoxes();
  // Every component's label follows its type's flag, the filter and the main window's
  // "Hide component labels" button.
  void ShowLabels();

  Tpelmoo& main_;
  LabelOptions options_;
  std::array<QCheckBox*, kLabelTypeCount> boxes_{};
  QCheckBox* filterBox_ = nullptr;
  QPlainTextEdit* hintMemo_ = nullptr;
};

// Free text that travels with the diagram, one line per note line.
class TNoteForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TNoteForm(Tpelmoo& mainWindow);

  // Shows the diagram's note lines again, e.g. after another diagram was read.
  void ReloadNotes();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void StoreNotes();

  Tpelmoo& main_;
  QPlainTextEdit* memo_ = nullptr;
  bool loading_ = false;
  Subscription fileEvents_;  // a diagram read or cleared brings other notes
};

}  // namespace netprot
