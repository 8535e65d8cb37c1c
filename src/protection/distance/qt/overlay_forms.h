#pragma once

#include <QWidget>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal.h"
#include "protection/distance/marker_editor.h"
#include "protection/distance/rx_line_editor.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace netprot {

class CellRows;
class TCompSet;

// What the marker and R-X line windows share: value rows, the plane buttons, the list,
// Add / Delete / Modify / Close and the message button. The editor decides; the window
// shows it. Each window forgets its relay when the relay leaves the diagram.
class OverlayListForm : public QWidget {
  Q_OBJECT

 public:
  QLineEdit* Row(int row) const { return rows_.at(static_cast<std::size_t>(row)); }
  QListWidget* List() const { return list_; }
  QPushButton* MessageButton() const { return msgBut_; }
  QPushButton* Button(const char* name) const;
  QRadioButton* PlaneButton(OverlayPlane plane) const;
  // The editor's state into the widgets.
  void ShowRules();

 protected:
  // How the two windows differ in their frame: the caption of the "both planes" button and
  // the label above the list (none: no label).
  struct Frame {
    const char* name;
    const char* listName;
    const char* caption;
    int rows;
    const char* bothCaption;
    const char* listLabel = nullptr;
  };
  OverlayListForm(const Frame& frame, QWidget* parent);
  // Subscribes to the editor's messages (a record taken puts the last away) and to its
  // forgetting the relay.
  void Connect(OverlayEditor& editor);
  void resizeEvent(QResizeEvent* event) override;

  virtual OverlayEditor& Editor() = 0;
  virtual std::optional<char> Key(int row, char key) = 0;
  virtual std::string Pasted(int row, std::string_view text) const = 0;
  virtual void CellEntered(int row) = 0;
  // After an edit of the row.
  virtual void KeyReleased(int /*row*/) {}
  virtual void ListClicked(int k) = 0;
  virtual void Added() = 0;
  virtual void Modified() = 0;
  // What only one of the windows shows: row titles, the picker, the colour cell.
  virtual void ShowOwn() = 0;
  virtual int PickerRow() const = 0;
  void StoreRows();
  // The editor's cells into the rows; the row being edited keeps its cursor.
  void ShowCells();
  void ShowMessage(std::string_view text);
  void PlacePicker();

  std::vector<QLineEdit*> rows_;
  std::vector<QLabel*> titles_;
  QWidget* picker_ = nullptr;

 private:
  QListWidget* list_ = nullptr;
  QPushButton* msgBut_ = nullptr;
  std::vector<QRadioButton*> planes_;
  CellRows* cells_ = nullptr;
  Subscription message_;
  Subscription settled_;
  Subscription forgotten_;
};

// "Impedance Marker".
class TImpedanceForm final : public OverlayListForm {
  Q_OBJECT

 public:
  TImpedanceForm(const TCompSet& diagram, QWidget* parent = nullptr);
  MarkerEditor& Rules() { return rules_; }
  // "&Marker" > "&Point" of a distance window: the relay's markers (none: lists only).
  void ShowFor(TComp* relay);

 protected:
  OverlayEditor& Editor() override { return rules_; }
  std::optional<char> Key(int row, char key) override { return rules_.KeyPress(static_cast<MarkerRow>(row), key); }
  std::string Pasted(int row, std::string_view text) const override {
    return rules_.Paste(static_cast<MarkerRow>(row), text);
  }
  void CellEntered(int row) override { rules_.SelectCell(static_cast<MarkerRow>(row)); }
  void KeyReleased(int row) override { rules_.KeyUp(static_cast<MarkerRow>(row)); }
  void ListClicked(int k) override { rules_.ListClick(k); }
  void Added() override { rules_.Add(); }
  void Modified() override { rules_.Modify(); }
  void ShowOwn() override {}
  int PickerRow() const override { return static_cast<int>(MarkerRow::Type); }

 private:
  MarkerEditor rules_;
};

// "R and X lines".
class TRXLineForm final : public OverlayListForm {
  Q_OBJECT

 public:
  TRXLineForm(const TCompSet& diagram, QWidget* parent = nullptr);
  RxLineEditor& Rules() { return rules_; }
  // "&Marker" > "&Line": the relay's R-X lines, with the width of its window's image at
  // the window's creation.
  void ShowFor(TComp* relay, int creationWidth);

 protected:
  OverlayEditor& Editor() override { return rules_; }
  std::optional<char> Key(int row, char key) override { return rules_.KeyPress(static_cast<RxLineRow>(row), key); }
  std::string Pasted(int row, std::string_view text) const override {
    return rules_.Paste(static_cast<RxLineRow>(row), text);
  }
  void CellEntered(int row) override { rules_.SelectCell(static_cast<RxLineRow>(row)); }
  void ListClicked(int k) override { rules_.ListClick(k); }
  void Added() override { rules_.Add(); }
  void Modified() override { rules_.Modify(); }
  void ShowOwn() override;
  int PickerRow() const override { return static_cast<int>(RxLineRow::Colour); }

 private:
  RxLineEditor rules_;
};

}  // namespace netprot
