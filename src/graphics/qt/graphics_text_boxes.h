#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

namespace netprot {

// The text boxes laid over the diagram keep every key they are given: a key the box has no
// use for (an arrow at the end of its text, Return in the one-line box) would otherwise reach
// the diagram under it and shift the whole drawing while the element is being typed.
class GraphicsEditBox final : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// A note's text box: Return starts a new line and Tab stays in the box.
class GraphicsMemoBox final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  bool focusNextPrevChild(bool next) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace netprot
