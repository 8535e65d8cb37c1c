#pragma once

#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "protection/chart/line_window_rules.h"
#include "protection/chart/marker_window_rules.h"

class QLabel;
class QLineEdit;
class QRadioButton;

namespace netprot {

class CellRows;
class ChartImage;

// What both list windows of the chart have: value rows, the list, Add / Delete / Modify /
// Close and the message button. The rules decide; the window shows them.
class LabelListForm : public QWidget {
  Q_OBJECT

 public:
  // The chart redraws after a change.
  void SetChanged(std::function<void()> changed) { changed_ = std::move(changed); }
  QLineEdit* Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  QListWidget* List() const { return list_; }
  QPushButton* MessageButton() const { return msgBut_; }
  QPushButton* Button(const char* name) const;

 protected:
  LabelListForm(const char* name, const QString& caption, std::span<const std::string_view> titles, QWidget* parent);
  // The rules' key and paste filters.
  virtual std::optional<char> Key(int row, char key) const = 0;
  virtual std::string Pasted(std::string_view text) const = 0;
  // Rows to the rules, the rules to the window.
  virtual void StoreRows() = 0;
  virtual void CellEntered(int row) = 0;
  virtual void ShowRules() = 0;
  void Done(const LabelListResult& result);
  void ShowMessage(const std::string& text);
  // A cell text of the rules into its row; the row being edited keeps its cursor.
  void ShowRow(int row, const std::string& text);
  // Add, Delete and Modify, and a line chosen in the list, told to the rules. A click takes
  // up its line even when it is the selected one, so an entry can be modified again.
  template <class Rules>
  void WireCommands(Rules& rules) {
    connect(Button("Add"), &QPushButton::clicked, this, [this, &rules] {
      StoreRows();
      Done(rules.Add());
    });
    connect(Button("Delete"), &QPushButton::clicked, this, [this, &rules] { Done(rules.Delete()); });
    connect(Button("Modify"), &QPushButton::clicked, this, [this, &rules] {
      StoreRows();
      Done(rules.Modify());
    });
    const auto take = [this, &rules](int row) {
      if (row < 0) return;
      rules.SelectLine(row);
      ShowRules();
    };
    connect(list_, &QListWidget::currentRowChanged, this, [take, &rules](int row) {
      if (row != rules.Selected()) take(row);
    });
    connect(list_, &QListWidget::itemClicked, this, [this, take](QListWidgetItem* item) { take(list_->row(item)); });
  }
  // A click on the picker at (x, y): the rows to the rules, then the pick.
  void WirePicker(ChartImage& picker, std::function<void(int, int)> picked);

  std::vector<QLineEdit*> rows_;
  std::vector<QLabel*> titles_;
  QListWidget* list_ = nullptr;
  QPushButton* msgBut_ = nullptr;
  QPointer<QWidget> focusBeforeMessage_;
  CellRows* cells_ = nullptr;
  std::function<void()> changed_;
};

// "Markers".
class TMarkerForm final : public LabelListForm {
  Q_OBJECT

 public:
  TMarkerForm(ChartMarkers& markers, QWidget* parent);
  MarkerWindowRules& Rules() { return rules_; }
  // Shown for the chart's common voltage and current axis.
  void ShowFor(float commonVoltage, float endCurrent);
  // The list empties and the window hides.
  void HideMarkerForm();
  // The chart's list was filled anew: shown as it is now, no line selected.
  void ListChanged();

 protected:
  std::optional<char> Key(int row, char key) const override;
  std::string Pasted(std::string_view text) const override { return rules_.Paste(text); }
  void StoreRows() override;
  void CellEntered(int row) override { rules_.SelectCell(static_cast<MarkerCell>(row)); }
  void ShowRules() override;

 private:
  MarkerWindowRules rules_;
  ChartImage* picker_ = nullptr;
};

// "Current and Time Lines".
class TLineForm final : public LabelListForm {
  Q_OBJECT

 public:
  TLineForm(ChartLines& lines, QWidget* parent);
  LineWindowRules& Rules() { return rules_; }
  void ShowFor(float endCurrent);
  void HideLineForm();
  void ListChanged();

 protected:
  std::optional<char> Key(int, char key) const override { return rules_.KeyPress(key); }
  std::string Pasted(std::string_view text) const override { return rules_.Paste(text); }
  void StoreRows() override;
  void CellEntered(int row) override { rules_.SelectCell(static_cast<LineCell>(row)); }
  void ShowRules() override;

 private:
  LineWindowRules rules_;
  QRadioButton* currBut_ = nullptr;
  QRadioButton* timeBut_ = nullptr;
  ChartImage* picker_ = nullptr;
  float endCurrent_ = 0.0f;
};

}  // namespace netprot
