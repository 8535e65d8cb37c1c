// The Advanced menu's items that start the two calculators beside the program.

#include <QMenu>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/qt/qt_companion_link.h"

namespace netprot {

void Tpelmoo::BuildCompanionControls() {
  companionLink_ = std::make_unique<QtCompanionLink>();
  companions_ = std::make_unique<CompanionCommands>(*companionLink_, location_.folder);
  companions_->SetMessages(buttonMessages_);
  QMenu* advanced = AdvancedMenu();
  connect(AddMenuItem(advanced, "CalculatorItem", "Protection &Calculator"), &QAction::triggered, this,
          [this] { companions_->Start(kDifferentialCalculator); });
  connect(AddMenuItem(advanced, "k0Item", "&k0 calculator"), &QAction::triggered, this,
          [this] { companions_->Start(kK0Calculator); });
}

}  // namespace netprot
