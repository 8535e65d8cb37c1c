#pragma once

#include <QWidget>

namespace netprot {

// A small red arrow that marks a choice: the column whose information text shows, the
// chosen folder and file of the curve browser. Drawn here, as a filled triangle.
class RedMarker final : public QWidget {
 public:
  RedMarker(QWidget* parent, const char* name, Qt::ArrowType direction);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Qt::ArrowType direction_;
};

}  // namespace netprot
