/*
 * Builds a tool window with a radio button and a description edit per scenario, an edit for the
 * scaling factor, and OK and Cancel. What the user clicks or types goes straight to the
 * `LoadsWindow` member, which knows the form only as its view. `Changed` copies the rules' state
 * back into the controls, and `SetShown` shows or hides the window.
 */
#include "params/qt/loads_form.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "params/qt/grid_widgets.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// The three tables are read with the same scenario number, so their order must agree: 1 gives
// "ScenABut", "A" and "ScenAEdit".
constexpr std::array<const char*, LoadsWindow::kScenarios> kButtons = {"Scen0But", "ScenABut", "ScenBBut", "ScenCBut"};
constexpr std::array<const char*, LoadsWindow::kScenarios> kCaptions = {"none", "A", "B", "C"};
constexpr std::array<const char*, LoadsWindow::kScenarios> kEdits = {"Scen0Edit", "ScenAEdit", "ScenBEdit",
                                                                     "ScenCEdit"};

}  // namespace

TLoadForm::TLoadForm(TCompSet& diagram, ScenarioWindow& scenarios, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), window_(diagram) {
  setObjectName("TLoadForm");
  setWindowTitle("Loads");
  window_.SetView(this);
  window_.SetScenarioWindow(&scenarios);
  auto* layout = new QGridLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  for (int k = 0; k < LoadsWindow::kScenarios; ++k) {
    auto* button = new QRadioButton(QString::fromLatin1(kCaptions[static_cast<std::size_t>(k)]), this);
    button->setObjectName(kButtons[static_cast<std::size_t>(k)]);
    QLineEdit* edit = NamedEdit(this, kEdits[static_cast<std::size_t>(k)]);
    edit->setMinimumWidth(240);
    buttons_[static_cast<std::size_t>(k)] = button;
    descriptions_[static_cast<std::size_t>(k)] = edit;
    layout->addWidget(button, k, 0);
    layout->addWidget(edit, k, 1, 1, 2);
    // `clicked` and `textEdited` come from the user's actions only, not from `setChecked` or
    // `setText`, so filling the controls does not send the values back to the rules.
    connect(button, &QRadioButton::clicked, this, [this, k] { window_.ChooseScenario(k); });
    connect(edit, &QLineEdit::textEdited, this,
            [this, k](const QString& text) { window_.EditDescription(k, FromQString(text)); });
  }
  layout->addWidget(new QLabel("Global load scaling factor", this), LoadsWindow::kScenarios, 0, 1, 2);
  scaling_ = NamedEdit(this, "ScalingEdit");
  layout->addWidget(scaling_, LoadsWindow::kScenarios, 2);
  connect(scaling_, &QLineEdit::textEdited, this,
          [this](const QString& text) { window_.EditScaling(FromQString(text)); });
  QPushButton* ok = Button(this, "OKBut", "OK");
  QPushButton* cancel = Button(this, "CancelBut", "Cancel");
  layout->addWidget(ok, LoadsWindow::kScenarios + 1, 1);
  layout->addWidget(cancel, LoadsWindow::kScenarios + 1, 2);
  connect(ok, &QPushButton::clicked, this, [this] { window_.Ok(); });
  connect(cancel, &QPushButton::clicked, this, [this] { window_.Cancel(); });
  hide();
}

// The rules member outlives this body, so it must let go of the view before the form is taken
// apart.
TLoadForm::~TLoadForm() { window_.SetView(nullptr); }

void TLoadForm::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  show();
  raise();
}

void TLoadForm::closeEvent(QCloseEvent* event) {
  // The rules hear of the close only while they count the window as visible.
  if (window_.Visible()) window_.Close();
  QWidget::closeEvent(event);
}

void TLoadForm::Changed() {
  for (int k = 0; k < LoadsWindow::kScenarios; ++k) {
    // Qt ignores unchecking the checked button of an exclusive group. Going from scenario 0 to 2,
    // the call for 0 does nothing and the one for 2 clears it.
    buttons_[static_cast<std::size_t>(k)]->setChecked(window_.Scenario() == k);
    PutEditText(*descriptions_[static_cast<std::size_t>(k)], window_.Description(k));
  }
  PutEditText(*scaling_, window_.ScalingText());
  SetEditYellow(*scaling_, window_.ScalingYellow());
}

}  // namespace netprot
