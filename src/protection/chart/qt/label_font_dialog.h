#pragma once

#include <QDialog>
#include <optional>

#include "platform/canvas.h"

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;

namespace netprot {

// The font of the floating labels: a face, a size of 8 to 16 points, bold, italic,
// underline and strike-out, and a colour chosen beside them from the sixteen colours of the
// font dialogue. A size outside 8..16 opens as the nearest offered; a colour outside the
// sixteen is offered as "Custom" and kept.
class LabelFontDialog final : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kSmallestSize = 8;
  static constexpr int kLargestSize = 16;

  LabelFontDialog(const Font& start, QWidget* parent = nullptr);

  Font Chosen() const;
  // The dialogue run modally: the font chosen, none when cancelled.
  static std::optional<Font> Choose(QWidget* parent, const Font& start);

 private:
  void ShowSample();

  QFontComboBox* face_ = nullptr;
  QComboBox* size_ = nullptr;
  QCheckBox* bold_ = nullptr;
  QCheckBox* italic_ = nullptr;
  QCheckBox* underline_ = nullptr;
  QCheckBox* strikeOut_ = nullptr;
  QComboBox* colour_ = nullptr;
  QLabel* sample_ = nullptr;
};

}  // namespace netprot
