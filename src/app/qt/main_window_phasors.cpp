/*
 * Creates the three phasor windows and ties each to its tool bar button. A button's toggle goes to
 * the window's core object, whose visibilityChanged callback shows or hides the form and lets the
 * button up again on hiding.
 */
#include <QToolButton>

#include "app/companion_messages.h"
#include "app/qt/main_window.h"
#include "reports/qt/phasor_forms.h"

namespace netprot {

// Each button lets clicks on its components add them to its window and shows the window
// while it is down; hiding the window releases the button.
void Tpelmoo::BuildPhasorWindows() {
  // Made first, because the three forms are constructed on its members.
  phasorWindows_ = std::make_unique<PhasorWindowSet>(diagram_);
  currPhasorForm_ = std::make_unique<TCurrPhasorForm>(phasorWindows_->currents);
  compPhasorForm_ = std::make_unique<TCompPhasorForm>(phasorWindows_->components);
  voltPhasorForm_ = std::make_unique<TVoltPhasorForm>(phasorWindows_->voltages);
  for (const auto& [windowClass, form] :
       {std::pair<const char*, TPhasorForm*>{"TCurrPhasorForm", currPhasorForm_.get()},
        {"TCompPhasorForm", compPhasorForm_.get()},
        {"TVoltPhasorForm", voltPhasorForm_.get()}}) {
    form->setObjectName(windowClass);
    form->SetMessageShower([this](const std::string& text) { dialogs_->Inform(text); });
    form->SetMainWindowHeight([this] { return frameGeometry().height(); });
    RegisterProgramWindow(windowClass, form);
  }
  // The null test runs when currents are sent, not here, so companions_ may still be null while
  // the windows are built.
  phasorWindows_->currents.sendCurrents = [this](const PhasorValues& values) {
    if (companions_ != nullptr) companions_->SendCurrents(values);
  };
  const struct {
    QToolButton* button;
    PhasorWindowCore* window;
  } pairs[] = {{currPhasorBut_, &phasorWindows_->currents},
               {compPhasorBut_, &phasorWindows_->components},
               {voltPhasorBut_, &phasorWindows_->voltages}};
  for (const auto& [button, window] : pairs) {
    if (button == nullptr) continue;
    connect(button, &QToolButton::toggled, this, [window](bool down) { window->SetButtonDown(down); });
    auto* form = window == &phasorWindows_->currents     ? static_cast<QWidget*>(currPhasorForm_.get())
                 : window == &phasorWindows_->components ? static_cast<QWidget*>(compPhasorForm_.get())
                                                         : static_cast<QWidget*>(voltPhasorForm_.get());
    window->visibilityChanged = [form, button](bool shown) {
      if (shown) {
        form->show();
        form->raise();
        return;
      }
      if (form->isVisible()) form->hide();
      // If the button is still down, this emits toggled and so calls SetButtonDown(false); if it
      // is already up, setChecked emits nothing, which keeps the two from calling each other
      // endlessly.
      button->setChecked(false);
    };
  }
}

}  // namespace netprot
