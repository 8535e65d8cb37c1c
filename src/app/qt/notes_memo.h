#pragma once

#include <QLabel>
#include <string>
#include <vector>

namespace netprot {

// The diagram's pop-up notes: a component's description lines beside the pointer while it
// passes over the component ("Show notes" / "Show filtered"). It never takes the mouse or
// the keyboard, so the diagram under it goes on answering the pointer.
class NotesMemo final : public QLabel {
 public:
  explicit NotesMemo(QWidget* parent);

  // The lines in a memo of the size asked for (grown where the font needs more room, so no
  // line is cut), placed below and right of the pointer and kept inside the diagram.
  void ShowLines(const std::vector<std::string>& lines, int width, int height, QPoint pointer);
};

}  // namespace netprot
