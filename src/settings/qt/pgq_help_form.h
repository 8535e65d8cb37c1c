#pragma once

#include <QWidget>
#include <array>

class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace netprot {

// The PGQ curve help window (`TPQHelpForm`, "Inverse time curves of PGQ-relays "): one
// button per built-in curve group; the group's page (equation, symbols, curves and their
// constants) and the range of its time multiplier below. The PGQ window's "Help" opens it.
class TPQHelpForm final : public QWidget {
  Q_OBJECT

 public:
  explicit TPQHelpForm(QWidget* mainWindow);

  // Shows group n (1..11): its button down, its page and range text.
  void ShowGroup(int group);
  // The group shown, 0 before any.
  int ShownGroup() const { return shown_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page's face at the largest size at which the widest line of every group fits the
  // page's width, so that every group reads alike and no table is cut.
  void FitPageFont();

  std::array<QToolButton*, 11> buttons_{};
  QPlainTextEdit* page_ = nullptr;
  QLineEdit* rangeEdit_ = nullptr;
  int shown_ = 0;
};

}  // namespace netprot
