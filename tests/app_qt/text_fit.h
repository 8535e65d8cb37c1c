#pragma once

#include <QString>

#include <string>
#include <vector>

class QAbstractButton;
class QFont;
class QGroupBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QTableWidget;
class QToolButton;
class QWidget;

namespace netprot::testing {

// What a window shows that a user cannot read, one line each (where, the text, its width
// and its room in pixels): a caption wider than the room the window manager's title bar
// leaves it, a label, button caption, group-box title, grid cell or grid heading wider
// than its room, a menu bar item put behind the bar's extension button, a control that the
// edge of its panel or of the window cuts, and grid rows out of sight in a grid without a
// scroll bar. Texts are measured as
// Qt lays them out, with the overhang of their last glyph: an item view elides a text
// whose laid-out width passes its room by a fraction of a pixel.
class TextFit {
 public:
  void Check(const QWidget& window);
  // A panel the window shows on demand (a colour or symbol picker, a choice over a cell):
  // shown, and whole inside the window's client area and every panel around it, also where
  // the test's small screen narrowed the window, since the window places it in the room it
  // has.
  void Opened(const QWidget& window, const QWidget& panel);
  std::string Report() const;
  std::vector<std::string> cut;
  // Whether a control that passes the edge of its panel or window counts (not where the
  // test's small screen narrowed the window).
  bool edges = true;

  // The width of a one-line text as it is laid out, to the pixel above, up to its last
  // glyph.
  static int Width(const QFont& font, const QString& shown);

 private:
  void Note(const QWidget& window, const std::string& where, const QString& text, int width, int room);
  void Caption(const QWidget& window);
  void Edges(const QWidget& window, const QWidget& control);
  void Grid(const QWidget& window, const QTableWidget& grid);
  void GridRows(const QWidget& window, const QTableWidget& grid);
  void Headings(const QWidget& window, const QTableWidget& grid);
  void Label(const QWidget& window, const QLabel& label);
  void Choice(const QWidget& window, const QAbstractButton& button);
  void Tool(const QWidget& window, const QToolButton& button);
  void MenuBar(const QWidget& window, const QMenuBar& bar);
  void Push(const QWidget& window, const QPushButton& button);
  void Title(const QWidget& window, const QGroupBox& box);
};

}  // namespace netprot::testing
