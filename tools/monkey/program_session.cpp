#include "program_session.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QAbstractItemView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <map>
#include <utility>

#include "app/file_commands.h"
#include "app/param_box.h"
#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/window_shells.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "controls.h"

namespace netprot::monkey {

const char* ResultsName(ResultsShown results) {
  switch (results) {
    case ResultsShown::None:
      return "no results";
    case ResultsShown::ThreePhase:
      return "3ph";
    case ResultsShown::EarthFault:
      return "LE";
    case ResultsShown::LoadFlow:
      return "LF";
    case ResultsShown::AllBuses:
      return "all buses";
  }
  return "?";
}

namespace {

// A calculation of the test diagram takes far less; one that takes this long hangs.
constexpr int kCalculationPatience = 60000;

}  // namespace

ProgramSession::ProgramSession(std::filesystem::path diagramFile) : diagramFile_(std::move(diagramFile)) {
  folder_ = dir_.path().toStdString();
  std::filesystem::create_directories(folder_ / "files");
  dialogs_ = std::make_unique<DriverDialogs>(nullptr);
  modals_ = std::make_unique<ModalAnswerer>(folder_ / "files");
  main_ = std::make_unique<Tpelmoo>(ProgramLocation{folder_, "netprot"}, dialogs_.get());
  dialogs_->SetParent(main_.get());
  CreateProgramWindows(*main_);
  // The diagram's own file dialogs: the diagram opened is always the driver's; a save goes
  // into the program folder unless the question is cancelled.
  main_->SetFileChooser([this](const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
    if (!request.save) return request.remove ? std::nullopt : std::optional(diagramFile_);
    if (modals_->answer != Answer::Yes) return std::nullopt;
    return folder_ / "files" / "saved.sld";
  });
  KeepPalettesInactive();
  main_->show();
  if (!QTest::qWaitForWindowExposed(main_.get())) return;
  main_->activateWindow();
  (void)QTest::qWaitForWindowActive(main_.get(), 1000);
  main_->HideButtonMessage();
  if (auto* about = main_->findChild<QWidget*>("AboutPanel")) about->hide();
  if (auto* hide = main_->findChild<QToolButton*>("HideBut"); hide != nullptr && !hide->isChecked()) hide->click();
  for (const ParamBox::BoxName& box : ParamBox::kBoxNames)
    if (auto* item = main_->findChild<QAction*>(QString::fromLatin1(box.objectName.data(), box.objectName.size())))
      item->setChecked(true);
  OpenDiagram();
  readRecords_ = Records();
  resultsPrint_ = ResultsPrint();
}

ProgramSession::~ProgramSession() {
  if (main_ == nullptr) return;
  // No question keeps the program: nothing is saved at its end.
  modals_->answer = Answer::No;
  if (Alive()) main_->close();
  QApplication::processEvents();
  main_.reset();
  QApplication::processEvents();
}

TCompSet& ProgramSession::Diagram() { return main_->Diagram(); }

bool ProgramSession::Alive() const { return main_ != nullptr && main_->isVisible(); }

QWidget* ProgramSession::Window(std::string_view windowClass) const { return main_->ProgramWindow(windowClass); }

bool ProgramSession::OpenDiagram() {
  const Answer before = modals_->answer;
  modals_->answer = Answer::Yes;  // the diagram on show is cleared first
  const bool read = main_->OpenButClick();
  modals_->answer = before;
  Settle(false);
  results_ = ResultsShown::None;
  return read;
}

bool ProgramSession::WaitForCalculation() {
  QWidget* allShort = Window("TAllShortForm");
  auto* timer = allShort != nullptr ? allShort->findChild<QTimer*>("ShortCircTimer") : nullptr;
  return QTest::qWaitFor(
      [&] {
        return main_ == nullptr || (main_->cursor().shape() != Qt::WaitCursor &&
                                    (timer == nullptr || !timer->isActive()) &&
                                    QApplication::overrideCursor() == nullptr);
      },
      kCalculationPatience);
}

void ProgramSession::KeepPalettesInactive() {
  // The offscreen platform activates every window it shows; a window manager leaves the
  // keyboard where it was when a palette that takes none shows.
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, main_.get(), [this](QWindow* now) {
    if (now != nullptr && !now->flags().testFlag(Qt::WindowDoesNotAcceptFocus)) {
      lastKeyboardWindow_ = now;
      return;
    }
    if (now != nullptr && lastKeyboardWindow_ != nullptr && lastKeyboardWindow_->isVisible())
      lastKeyboardWindow_->requestActivate();
  });
}

void ProgramSession::Settle(bool windowClosed) {
  for (int k = 0; k < 3; ++k) QApplication::processEvents();
  if (!Alive()) return;
  WaitForCalculation();
  // The keyboard goes back to the window a closed window was opened from once the window
  // manager has had its turn.
  if (windowClosed) QTest::qWait(300);
  QApplication::processEvents();
}

bool ProgramSession::Calculate(ResultsShown results) {
  const auto click = [this](const char* button) {
    auto* b = main_->findChild<QToolButton*>(button);
    if (b == nullptr || !b->isEnabled()) return false;
    QTest::mouseClick(b, Qt::LeftButton);
    return WaitForCalculation();
  };
  bool done = true;
  switch (results) {
    case ResultsShown::None:
      break;
    case ResultsShown::ThreePhase:
      done = click("ShortBut");
      break;
    case ResultsShown::EarthFault:
      done = click("EarthFaultBut");
      break;
    case ResultsShown::LoadFlow:
      done = click("LoadFlowBut");
      break;
    case ResultsShown::AllBuses: {
      auto* item = main_->findChild<QAction*>("AllShortItem");
      QWidget* form = Window("TAllShortForm");
      if (item == nullptr || form == nullptr || !item->isEnabled()) return false;
      item->trigger();
      auto* calc = form->findChild<QPushButton*>("CalcBut");
      if (calc == nullptr) return false;
      QTest::mouseClick(calc, Qt::LeftButton);
      done = WaitForCalculation();
      form->hide();
      break;
    }
  }
  main_->HideButtonMessage();
  Settle(false);
  results_ = results;
  return done;
}

bool ProgramSession::Reset(ResultsShown results) {
  if (!Alive()) return false;
  modals_->answer = Answer::Yes;
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  // Every window closed as a user closes it (its menu item follows); one that stays, keeping
  // an entry that is no number, is cancelled as its message asks, then hidden if it stays: a
  // window hidden with its input kept refuses the next click on its component. A window that
  // stays while one it uses is open (a parameter window beside its per-unit calculator) is
  // closed again once that one has gone.
  for (const bool last : {false, true})
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != main_.get() && w->isVisible() && w->isWindow()) {
        if (QWindow* handle = w->windowHandle()) handle->close();
        // Its Cancel button on show (a page of its own may carry it).
        for (QPushButton* cancel : w->findChildren<QPushButton*>())
          if (w->isVisible() && (cancel->objectName().endsWith("CancelBut") || cancel->objectName() == "CancelButton") &&
              cancel->isVisible() && cancel->isEnabled()) {
            QTest::mouseClick(cancel, Qt::LeftButton);
            break;
          }
        if (last && w->isVisible()) w->hide();
      }
  Settle(false);
  // A button of more than two states goes round them until it is up.
  for (const std::string& name : std::exchange(putDown_, {}))
    if (auto* button = main_->findChild<QAbstractButton*>(QString::fromStdString(name)))
      for (int k = 0; k < 3 && button->isChecked() && button->isEnabled(); ++k) QTest::mouseClick(button, Qt::LeftButton);
  Settle(false);
  main_->HideButtonMessage();
  if (!Alive()) return false;
  if (results != results_ || Records() != readRecords_ || ResultsPrint() != resultsPrint_) {
    if (!OpenDiagram()) return false;
    if (!Calculate(results)) return false;
    readRecords_ = Records();
    resultsPrint_ = ResultsPrint();
  }
  // Nothing selected, the keyboard on the diagram.
  QTest::mouseClick(&main_->View(), Qt::LeftButton, {}, QPoint(kEmptyX, kEmptyY));
  main_->activateWindow();
  main_->View().setFocus(Qt::OtherFocusReason);
  Settle(false);
  main_->HideButtonMessage();
  return Alive();
}

bool ProgramSession::PutDown(std::string_view buttonName) {
  auto* button = main_->findChild<QAbstractButton*>(QString::fromUtf8(buttonName.data(), buttonName.size()));
  if (button == nullptr || !button->isCheckable() || !button->isEnabled() || !button->isVisible()) return false;
  if (!button->isChecked()) {
    QTest::mouseClick(button, Qt::LeftButton);
    putDown_.emplace_back(buttonName);
  }
  Settle(false);
  return button->isChecked();
}

TComp* ProgramSession::Labelled(std::string_view label) {
  for (TComp* c : Diagram().Lists().components)
    if (c->GetLabel().Caption() == label) return c;
  return nullptr;
}

TComp* ProgramSession::FirstOfType(std::string_view typeName) {
  for (TComp* c : Diagram().Lists().components)
    if (c->GetName() == typeName) return c;
  return nullptr;
}

void ProgramSession::Click(const TComp& c) {
  ClickDiagram(QPoint(c.Left() + c.Width() / 2, c.Top() + c.Height() / 2));
}

void ProgramSession::ClickDiagram(QPoint at) { ClickInWindow(main_->View(), at); }

std::string ProgramSession::ResultsPrint() {
  std::size_t print = 0;
  for (TComp* c : Diagram().Lists().components) {
    const TRearr* vars = c->Results().GetpVar();
    const int n = c->Results().GetNvar() * std::max(1, c->Results().GetMult());
    for (int i = 1; vars != nullptr && i <= n; ++i)
      print = print * 1000003u ^ std::hash<float>{}(c->Results().GetVar(i));
  }
  return std::to_string(print);
}

std::map<std::string, std::string> ProgramSession::Records() {
  std::map<std::string, std::string> records;
  for (const TComp* c : Diagram().Lists().components) {
    TextList lines;
    RecordSink sink(lines);
    WriteComp(*c, sink);
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    records.emplace(c->GetID(), std::move(text));
  }
  return records;
}

bool ProgramSession::Quit() {
  if (!Alive()) return true;
  main_->ExitMenuClick();
  Settle(false);
  return !main_->isVisible();
}

}  // namespace netprot::monkey
