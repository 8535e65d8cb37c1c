#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace netprot {

// The value column of a small window's grid, one line edit per row, keyed as a grid: Up
// and Down go to the row above and below, Return to the next row, Tab and Shift+Tab move
// on through the window, a row entered from the keyboard has its value selected so that
// typing replaces it, and a typed character edits at the cursor. Typed characters pass the
// window's filter; moving keys and Delete never reach it. Each edit is told at once, so
// nothing typed is lost when the window closes or refills.
class CellRows final : public QObject {
 public:
  struct Hooks {
    // A typed character as the row takes it (Backspace, Ctrl+C and Ctrl+V as their control
    // codes); none: refused.
    std::function<std::optional<char>(int row, char key)> key;
    // Pasted text as the row takes it.
    std::function<std::string(int row, std::string_view text)> paste;
    // The row took the keyboard.
    std::function<void(int row)> entered;
    // The user changed the row's text.
    std::function<void(int row)> edited;
  };

  CellRows(std::vector<QLineEdit*> rows, Hooks hooks, QObject* parent);

  // The row shows the text; a row that shows it already keeps its cursor and selection.
  void Show(int row, const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The row's value selected, as a row entered by key.
  void Enter(int row);

  std::vector<QLineEdit*> rows_;
  Hooks hooks_;
};

}  // namespace netprot
