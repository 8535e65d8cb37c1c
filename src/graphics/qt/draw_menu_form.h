#pragma once

#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "graphics/draw_menu.h"
#include "platform/signal.h"

class QAbstractButton;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace netprot {

class GraphelQtMeasure final : public GraphelTextMeasure {
 public:
  Size Extent(const GraphelFont& font, std::string_view text) override;
};

// The "Graphical elements" window: the tool bar of the drawing rules (`DrawMenu`), and the
// two text boxes it lays over the main window's diagram area. The diagram view paints the
// elements, the handles and the outline of the element being drawn through `Paint`, and
// hands over its mouse while this window is visible.
class TDrawMenuForm final : public QWidget {
  Q_OBJECT

 public:
  // `diagramArea`: the widget the elements are drawn on (the boxes are its children).
  TDrawMenuForm(TGraphiq& graphics, UserDialogs& dialogs, QWidget& diagramArea, QWidget* parent = nullptr);
  ~TDrawMenuForm() override;

  DrawMenu& Rules() { return rules_; }
  // The elements, the handles and the element being drawn.
  void Paint(QPainter& painter);
  // The file dialogs of "Save as" and "Open"; tests put their own.
  using FileChooser = std::function<std::optional<std::filesystem::path>(bool save)>;
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  // The font dialog of "font", given the font it opens with; tests put their own.
  using FontChooser = std::function<std::optional<GraphelFont>(const GraphelFont& shown)>;
  void SetFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }

 Q_SIGNALS:
  void Hidden();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ShowState();
  std::optional<std::filesystem::path> Choose(bool save);
  std::optional<GraphelFont> ChooseFont(const GraphelFont& shown);
  // This window or a dialog opened from it.
  bool Owns(const QWidget& widget) const;
  // After a button of this window, the keyboard goes back to the text being typed.
  void ReturnToBox();

  TGraphiq& graphics_;
  GraphelQtMeasure measure_;
  DrawMenu rules_;
  QWidget& area_;
  QLineEdit* editBox_ = nullptr;
  QPlainTextEdit* memoBox_ = nullptr;
  QWidget* dirPanel_ = nullptr;
  QPushButton* fontBut_ = nullptr;
  QAbstractButton* toolButtons_[8] = {};
  QAbstractButton* directionButtons_[4] = {};
  QPlainTextEdit* noteMemo_ = nullptr;
  FileChooser chooser_;
  FontChooser fontChooser_;
  QMetaObject::Connection focusWatch_;
  Subscription changed_;
  bool syncing_ = false;
};

}  // namespace netprot
