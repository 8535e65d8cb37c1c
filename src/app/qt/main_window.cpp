#include "app/qt/main_window.h"

#include <QWidget>

namespace netprot {

Tpelmoo::Tpelmoo(QWidget* parent) : QMainWindow(parent) {
  setObjectName("pelmoo");
  setWindowTitle("NetProt");
  auto* diagramArea = new QWidget(this);
  diagramArea->setObjectName("diagramArea");
  setCentralWidget(diagramArea);
  resize(1024, 720);
}

}  // namespace netprot
