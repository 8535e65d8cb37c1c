#pragma once

#include <QPointer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "settings/qt/char_form.h"
#include "settings/qt/settings_form.h"
#include "settings/qt/settings_form_parts.h"
#include "settings/recloser_window.h"

class QAction;
class QPlainTextEdit;
class QTableWidget;
class QToolButton;

namespace netprot {

class SettingsWindows;

class ColourGrid;
class PickerList;
class TCompSet;

// The user characteristics window as the recloser window's rules reach it; the window may
// be gone first.
class CharFormLink final : public UserCharacteristicsPort {
 public:
  void Bind(TCharForm* form) { form_ = form; }
  TCharForm* Form() const { return form_; }
  bool Visible() const override;
  void OpenForColumn(TComp& relay, int c, std::string_view columnCaption) override;
  void Ok() override;
  void HideAll() override;
  void InfoTextChanged(std::string_view text) override;

 private:
  QPointer<TCharForm> form_;
};

// The recloser window (`TRecloserForm`): the settings grid of a recloser or user-defined
// relay with the curve-code picture, the colour and show pickers, the information texts
// and the group menu. It lives until the program ends. It only shows and wires; the rules
// are `RecloserWindow`'s.
class TRecloserForm final : public SettingsForm<SettingsWindowView> {
  Q_OBJECT

 public:
  TRecloserForm(TCompSet& diagram, SettingsWindows& windows, RelayChartWindow& chart, QWidget* mainWindow);
  ~TRecloserForm() override;

  RecloserWindow& Rules() { return window_; }
  // The user characteristics window a user-defined relay's curve cell opens; it is served by
  // this window from now on.
  void SetCharacteristicsWindow(TCharForm* form);

  // The save dialog of "Save As.."; tests answer it themselves.
  using FileChooser = std::function<std::optional<std::filesystem::path>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  // Tests read what the window told the user.
  using Informer = std::function<void(const std::string&)>;
  void SetInformer(Informer inform) { inform_ = std::move(inform); }
  void SaveAsClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SettingsWindow& Settings() override { return window_; }
  SettingsFormParts& Parts() override { return parts_; }
  void Refresh() override;
  void BuildMenu();
  void BuildTextsGrid();
  void BuildCodePanel();
  void RefreshPickers();
  void PlaceColumnMarker();
  void PaintCatalogueCurveCells();
  void Inform(const std::string& text);

  CharFormLink charLink_;
  RecloserWindow window_;
  SettingsFormParts parts_;
  FileChooser chooseFile_;
  Informer inform_;
  QTableWidget* grid_ = nullptr;
  QTableWidget* labelGrid_ = nullptr;
  QWidget* codePanel_ = nullptr;
  QWidget* codeImage_ = nullptr;
  QToolButton* autoBut_ = nullptr;
  PickerList* showPanel_ = nullptr;
  ColourGrid* colourPanel_ = nullptr;
  QPlainTextEdit* infoMemo_ = nullptr;
  QWidget* colMarker_ = nullptr;
  QAction* saveAsItem_ = nullptr;
  QAction* textsItem_ = nullptr;
  QAction* infoItem_ = nullptr;
};

}  // namespace netprot
