#pragma once

#include <QAction>
#include <QEvent>
#include <QWidget>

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

 protected:
  explicit SettingsForm(QWidget* mainWindow)
      : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    OnDeleteKey(*this, [this] { PassDeleteKeyToDiagram(Settings().Diagram()); });
  }

  virtual SettingsWindow& Settings() = 0;
  virtual void Refresh() = 0;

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
