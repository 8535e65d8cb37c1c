// The Advanced menu's items that start the two calculators beside the program, and "H",
// which tries the window search on the program's own window.

#include <QToolBar>
#include <QToolButton>

#include "app/qt/main_window.h"
#include "app/qt/qt_companion_link.h"

namespace netprot {

void Tpelmoo::BuildCompanionControls() {
  companionLink_ = std::make_unique<QtCompanionLink>();
  companions_ = std::make_unique<CompanionCommands>(*companionLink_, location_.folder);
  companions_->SetMessages(buttonMessages_);
  menus_.Bind(MenuCommand::ProtectionCalculator, this, [this](bool) { companions_->Start(kDifferentialCalculator); });
  menus_.Bind(MenuCommand::K0Calculator, this, [this](bool) { companions_->Start(kK0Calculator); });
  if (auto* bar = findChild<QToolBar*>("OptionBar")) {
    QToolButton* handleBut = menus_.AddButton(*bar, BarButton::WindowSearch);
    connect(handleBut, &QToolButton::clicked, this, [this] {
      dialogs_->Inform(TopLevelWindowExists(kMainWindowClass, windowTitle()) ? kProgramFound : kProgramNotFound);
    });
  }
}

}  // namespace netprot
