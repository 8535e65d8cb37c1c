#pragma once

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <functional>
#include <utility>

#include "model/diagram/diagram.h"
#include "platform/qt/delete_key.h"
#include "settings/qt/settings_form_parts.h"
#include "settings/settings_window.h"

namespace netprot {

// What the settings windows (PGQ and recloser) do alike as a view of their rules: shown
// and raised, hidden with the notes closed, leaving the window or being hidden from
// outside told to the rules, and the main window's relay-chart button read for them.
template <class View>
class SettingsForm : public QWidget, public View {
 public:
  void SetShown(bool shown) override {
    if (shown) {
      // Minimised with the program, the window would come back minimised and take the
      // program down with it again.
      setWindowState(windowState() & ~Qt::WindowMinimized);
      show();
      raise();
    } else {
      notesItem_->setChecked(false);
      hide();
    }
  }
  void Changed() override { Refresh(); }
  bool Minimised() const override { return isMinimized(); }
  bool RelayChartButtonDown() const override { return netprot::RelayChartButtonDown(*this); }
  bool RelayChartKeepsWindowsHidden() const override { return RelayChartButtonHides(*this); }
  bool PointerInHelpNote() const override { return PointerOverHelpNote(*this); }
  void StartAtSelectedCell() override { Parts().StartAtSelectedCell(Settings()); }

 protected:
  explicit SettingsForm(QWidget* mainWindow)
      : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    OnDeleteKey(*this, [this] { PassDeleteKeyToDiagram(Settings().Diagram(), Settings().Editor()); });
  }

  virtual SettingsWindow& Settings() = 0;
  virtual SettingsFormParts& Parts() = 0;
  virtual void Refresh() = 0;

  // The start of the menu bar both windows share: "&File" with "Save &As.." and "E&xit",
  // "Texts", and the view menu with "&Notes" (the memo over `notesOver`) and
  // "&CT parameters"; what follows goes into the view menu returned.
  struct MenuStart {
    QAction* saveAs;
    QAction* texts;
    QMenu* view;
  };
  MenuStart AddMenuStart(QMenuBar& bar, SettingsFormParts& parts, std::function<void()> saveAs,
                         std::function<const QWidget&()> notesOver) {
    QMenu* file = bar.addMenu("&File");
    QAction* save = file->addAction("Save &As..");
    save->setObjectName("SaveAsItem");
    connect(save, &QAction::triggered, this, std::move(saveAs));
    QAction* exit = file->addAction("E&xit");
    exit->setObjectName("ExitItem");
    connect(exit, &QAction::triggered, this, [this] { Settings().Dismiss(); });
    QAction* texts = bar.addAction("Texts");
    texts->setObjectName("ParamItem");
    connect(texts, &QAction::triggered, this, [this] { Settings().SetTextsShown(!Settings().TextsShown()); });
    QMenu* view = bar.addMenu("&View");
    notesItem_ = view->addAction("&Notes");
    notesItem_->setObjectName("NotesItem");
    notesItem_->setCheckable(true);
    connect(notesItem_, &QAction::toggled, this, [this, &parts, over = std::move(notesOver)](bool on) {
      Settings().ClosePicker();
      parts.ShowNotes(on, over());
    });
    parts.ctItem = view->addAction("&CT parameters");
    parts.ctItem->setObjectName("CTParamItem");
    parts.ctItem->setCheckable(true);
    parts.ctItem->setChecked(true);
    connect(parts.ctItem, &QAction::toggled, this, [this] { Refresh(); });
    return {save, texts, view};
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowDeactivate && isVisible() && !modal_) Settings().Deactivate();
    return QWidget::event(event);
  }
  // Hidden from outside (the diagram cleared, the program's windows hidden): the rules
  // follow without storing.
  void hideEvent(QHideEvent* event) override {
    Settings().Dismiss();
    QWidget::hideEvent(event);
  }

  QAction* notesItem_ = nullptr;
  bool modal_ = false;  // a dialog of ours is up: the window is not being left
};

}  // namespace netprot
