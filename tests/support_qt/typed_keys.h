#pragma once

// Keys typed into a window as a user types them: each press goes to the widget with the
// keyboard and its release to the widget that has it afterwards.

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace netprot::testing {

// "{Name}" is a key (Tab, S-Tab, Return, Up, Down, Left, Right, Home, End, Del, BS, Esc); every
// other character is typed as itself.
inline void TypeKeys(std::string_view keys) {
  struct Named {
    std::string_view name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  };
  static const Named kNamed[] = {
      {"Tab", Qt::Key_Tab, Qt::NoModifier},       {"S-Tab", Qt::Key_Backtab, Qt::ShiftModifier},
      {"Return", Qt::Key_Return, Qt::NoModifier}, {"Up", Qt::Key_Up, Qt::NoModifier},
      {"Down", Qt::Key_Down, Qt::NoModifier},     {"Left", Qt::Key_Left, Qt::NoModifier},
      {"Right", Qt::Key_Right, Qt::NoModifier},   {"Home", Qt::Key_Home, Qt::NoModifier},
      {"End", Qt::Key_End, Qt::NoModifier},       {"Del", Qt::Key_Delete, Qt::NoModifier},
      {"BS", Qt::Key_Backspace, Qt::NoModifier},  {"Esc", Qt::Key_Escape, Qt::NoModifier}};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    QWidget* at = QApplication::focusWidget();
    if (at == nullptr) return;
    if (keys[i] == '{') {
      const std::size_t end = keys.find('}', i);
      const std::string_view name = keys.substr(i + 1, end - i - 1);
      i = end;
      for (const Named& n : kNamed)
        if (n.name == name) {
          QTest::keyPress(at, n.key, n.modifiers);
          QWidget* after = QApplication::focusWidget();
          QTest::keyRelease(after != nullptr ? after : at, n.key, n.modifiers);
        }
      continue;
    }
    QTest::keyPress(at, keys[i]);
    QWidget* after = QApplication::focusWidget();
    QTest::keyRelease(after != nullptr ? after : at, keys[i]);
  }
}

// The rows' texts joined by '|'.
inline std::string RowTexts(const std::vector<QLineEdit*>& rows) {
  std::string out;
  for (const QLineEdit* row : rows) {
    if (!out.empty()) out += '|';
    out += row->text().toStdString();
  }
  return out;
}

// The window shown and active, the row entered from the keyboard (its value selected).
inline bool EnterRow(QWidget& window, QLineEdit& row) {
  window.show();
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  if (QWidget* had = QApplication::focusWidget()) had->clearFocus();
  row.setFocus(Qt::TabFocusReason);
  return QApplication::focusWidget() == &row;
}

// One row of a key table: the row entered from the keyboard, the keys typed there (as
// `TypeKeys` reads them) and the rows' texts afterwards, joined by '|'.
struct KeyCase {
  int row;
  const char* keys;
  std::string expected;
};

// The first `count` value rows of a window that hands them out by `Row(r)`.
template <class Form>
std::vector<QLineEdit*> Rows(const Form& form, int count) {
  std::vector<QLineEdit*> rows;
  for (int r = 0; r < count; ++r) rows.push_back(form.Row(r));
  return rows;
}

}  // namespace netprot::testing
