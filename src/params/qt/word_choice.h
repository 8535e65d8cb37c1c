#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace netprot {

// Two words side by side, one of them chosen: the chosen one bold and blue, the other plain
// and grey. A click on the left half chooses the first, on the right half the second. It
// lies over a grid cell (the winding connection, the phase shift, oil or air, standard or
// user points).
class WordChoice final : public QWidget {
  Q_OBJECT

 public:
  WordChoice(QString first, QString second, QWidget* parent = nullptr);

  // The first word (false) or the second (true); none shown while cleared.
  void SetChosen(bool second);
  void Clear();
  bool Second() const { return second_; }
  void OnChoice(std::function<void(bool second)> choice) { choice_ = std::move(choice); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString first_;
  QString second_text_;
  bool second_ = false;
  bool cleared_ = false;
  std::function<void(bool)> choice_;
};

}  // namespace netprot
