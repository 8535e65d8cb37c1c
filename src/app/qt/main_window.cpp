#include "app/qt/main_window.h"

#include "app/qt/button_keys.h"
#include "app/qt/component_popup_binding.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/click_targets.h"
#include "app/program_diagram.h"
#include "app/qt/help_note_memo.h"
#include "app/qt/help_window.h"
#include "app/qt/progress_window.h"
#include "app/qt/relay_chart_binding.h"
#include "app/qt/window_placement.h"
#include "model/diagram/diagram_refresh.h"
#include "model/ports/message_button.h"
#include "model/results/tap_display.h"
#include "overcurrent/ampacity.h"
#include "platform/home_folder.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/distance/qt/distance_relay_window.h"
#include "reports/qt/parameter_report_form.h"
#include "params/qt/impedance_sum_form.h"
#include "reports/qt/phasor_forms.h"
#include "reports/qt/report_form.h"
#include "settings/qt/fuse_form.h"

namespace netprot {

namespace {

constexpr char kVoltHint[] = "sqrt(3) times phase neutral voltage";
constexpr char kComplexHint[] = "display abs.value + phase, OR real + imag.";
constexpr char kHelpNotFound[] = "help file not found";
constexpr char kCannotUpdateSettings[] = "Cannot update *.ini file";

// The palette: five columns of entries, 40 pixels apart, in the diagram view's corner.
constexpr Point kPaletteOrigin{8, 8};
constexpr int kPaletteColumns = 5;
constexpr int kPalettePitch = 40;

constexpr char kNotice[] =
    "NetProt calculates load flows, short circuits and the protection of power networks "
    "drawn as single line diagrams.\n\nDrag a component from the palette onto the diagram, "
    "give it its parameters and start a calculation from the tool bar.";

}  // namespace

// The creation step of the main window.
Tpelmoo::Tpelmoo(ProgramLocation location, UserDialogs* dialogs, QWidget* parent)
    : QMainWindow(parent),
      location_(std::move(location)),
      ownDialogs_(this),
      dialogs_(dialogs != nullptr ? dialogs : &ownDialogs_),
      startup_([this] {
        diagram_.CreateDummyComp();
        view_->update();
      }) {
  setObjectName("pelmoo");
  new ButtonKeys(*this);
  placement_ = new WindowPlacement(
      *this,
      [this](const QWidget& window) {
        // The report window is the main window's own.
        if (&window == reportForm_.get()) return std::string("TReportForm");
        for (const auto& [windowClass, registered] : programWindows_)
          if (registered == &window) return windowClass;
        return std::string();
      },
      [this](bool shownPlace) { return PaletteOnScreen(shownPlace); },
      [this](std::string_view windowClass) -> QWidget* {
        return windowClass == "TReportForm" ? reportForm_.get() : ProgramWindow(windowClass);
      },
      [this] { return ClickTargetsOnScreen(); });
  calculations_.SetMessages(buttonMessages_);
  for (TDist* model : {&distance_.mho, &distance_.polygon}) model->Hooks().messages = &buttonMessages_;
  messageBox_ = diagram_.Events().messageBox.Subscribe([this](std::string_view text) { dialogs_->Inform(text); });
  oneLineMessage_ =
      diagram_.Events().oneLineMessage.Subscribe([this](std::string_view text, int) { ShowButtonMessage(text); });
  SetPainterDisplay(&painterDisplay_);

  // The screen less a margin, whatever the screen's font scaling.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    setGeometry(8, 16, area.width() - 16, area.height() - 64);
  }

  BuildMenus();
  BuildToolBar();
  BuildPhasorWindows();
  settingsWindows_ = std::make_unique<SettingsWindows>(diagram_);
  view_ = new DiagramView(diagram_, *this, this);
  setCentralWidget(view_);
  helpNoteReleased_ = view_->TypeHelpNote().released.Subscribe([this] { HelpNoteReleased(); });
  editor_ = std::make_unique<DiagramEditor>(diagram_, *view_);
  view_->AttachEditor(editor_.get());
  calculations_.SetEditor(editor_->Services());
  results_.SetEditor(editor_->Services());
  progress_ = new ProgressWindow(this, [this](bool busy) { view_->RefuseInput(busy); });
  calculations_.SetProgress(*progress_);
  files_ = std::make_unique<FileCommands>(diagram_, *editor_, *dialogs_);
  files_->SetFileChooser([this](const FileDialogRequest& request) { return ChooseFile(request); });
  fileEvents_ = files_->events.Subscribe([this](FileEvent event) { ShowFileEvent(event); });
  files_->SetGraphicsOwners(&graphicsOwners_);
  edits_ = std::make_unique<EditingCommands>(diagram_, *editor_);
  export_ = std::make_unique<DiagramExport>(
      diagram_, *dialogs_, [this](const std::filesystem::path& name, PictureFileFormat format, bool coloured) {
        return ExportDiagramPicture(name, format, coloured);
      });
  export_->SetMessages(buttonMessages_);
  MakeResultFileCommands();
  calculationEvents_ = calculations_.events.Subscribe([this](CalculationEvent event) {
    if (event == CalculationEvent::Prepared)
      ClearWarnings();
    else
      ShowWarnings();
  });
  BuildOverlays();
  BuildControls();
  BuildParameterGroupControls();
  popupBinding_ = std::make_unique<ComponentPopupBinding>(*this);
  BuildScalingBox();
  BuildCompanionControls();
  BuildResultControls();
  AnswerModelProcedures();

  InitializeDiagram();
  resultPass_ = std::make_unique<HandedResultPass>(diagram_, protection_);
  BuildPanels();
  diagram_.SetAutomUnselect(autoItem_->isChecked());
  painterDisplay_.distanceTextsHidden = distanceBut_->isChecked();

  ShowFrequency();
  ShowNegativeSequenceItem();
  voltCaption_ = kSquareRootVoltCaption;
  negZeroItem_->setChecked(false);
  ShowPhaseButtonColour();

  SettingsState state = DesignedSettings(HomeFolder().string());
  const SettingsFileRead settingsRead = ReadSettingsFile(location_.SettingsFile(), state);
  settingsReplaceable_ = settingsRead.MayBeReplaced();
  ApplySettings(state);
  if (!settingsRead.message.empty()) dialogs_->Inform(settingsRead.message);

  SetUpHelp();
  ShowCaption({});
  // The application's title is the stem; window titles stay exactly as given (a display
  // name would be appended to every one of them).
  QGuiApplication::setApplicationName(ToQString(location_.stem));
  StartDisplayButtons buttons;
  buttons.timeButDown = timeBut_->isChecked();
  buttons.distanceButDown = distanceBut_->isChecked();
  buttons.voltCaption = voltCaption_;
  buttons.riButDown = riBut_->isChecked();
  CopyDisplayButtons(diagram_, buttons);
  diagram_.Settings().copyWithLabels = copyLabelItem_->isChecked();

  ShowTimeEdit(TimeEditState::Disabled);
  ShowBadge(CommandBadge::Cleared());
  ShowAboutAtStart();

  startup_.AddMarks(WindowCreationOrder().front().marks);
}

Tpelmoo::~Tpelmoo() {
  placement_->Stop();
  calculations_.SetProgress(NoCalculationProgress());
  for (QTimer* timer : timers_)
    if (timer != nullptr) timer->stop();
  // The relay chart window leaves the link while the diagram is still there; the distance
  // windows go while their procedures are still there.
  relayChart_.Attach(nullptr);
  for (const char* name : {"TRelayCurr", "TDistrel", "TPolyRel"}) {
    delete ProgramWindow(name);
    programWindows_.erase(name);
  }
  windows_.relayChart = nullptr;
  windows_.mho = windows_.polygon = nullptr;
  for (const std::string_view name : kRelayChartOwnWindowClasses) {
    const auto own = programWindows_.find(name);
    if (own != programWindows_.end()) programWindows_.erase(own);
  }
  // The locate windows stay (hidden with this window) but stop calling back.
  delete findChild<QObject*>("LocateWindowsBinding", Qt::FindDirectChildrenOnly);
  ForgetGraphicsWindows();
  SetPainterDisplay(nullptr);
  reportOperationSet_.Reset();
  for (Subscription& answer : procedureAnswers_) answer.Reset();
  view_->AttachResultDisplay(nullptr);
  view_->AttachComponentMenu(nullptr);
  view_->AttachEditor(nullptr);
  companions_.reset();
  export_.reset();
  edits_.reset();
  files_.reset();
  editor_.reset();
}

CalculationProgress& Tpelmoo::Progress() { return *progress_; }

void Tpelmoo::CalculationClicked() { progress_->CommandClicked(ProgressPacer::Clock::now()); }

void Tpelmoo::RegisterProgramWindow(std::string_view windowClass, QWidget* window) {
  programWindows_.insert_or_assign(std::string(windowClass), window);
}

QWidget* Tpelmoo::ProgramWindow(std::string_view windowClass) const {
  const auto found = programWindows_.find(windowClass);
  return found == programWindows_.end() ? nullptr : found->second;
}

// --- start-up ----------------------------------------------------------------------------

void Tpelmoo::BuildMenus() {
  using M = MenuCommand;
  menus_.Build(*this);
  helpMenu_ = menus_.Menu(MenuPlace::Help);
  BuildEditMenu();
  BuildExportControls();
  menus_.Bind(M::Exit, this, [this](bool) { ExitMenuClick(); });

  hz50Item_ = menus_.Action(M::Frequency50);
  hz60Item_ = menus_.Action(M::Frequency60);
  menus_.Bind(M::Frequency50, this, [this](bool) {
    diagram_.Calculation().frequency = 50.0f;
    ShowFrequency();
  });
  menus_.Bind(M::Frequency60, this, [this](bool) {
    diagram_.Calculation().frequency = 60.0f;
    ShowFrequency();
  });
  negZeroItem_ = menus_.Action(M::ThreeTimesSequences);
  menus_.Bind(M::ThreeTimesSequences, this, [this](bool) {
    ShowPhaseButton(displayControls_.ThreeTimesItemClick());
    view_->update();
  });
  seqImpedItem_ = menus_.Action(M::SequenceImpedances);
  // The report memo is shown while the item is checked.
  menus_.Bind(M::SequenceImpedances, this, [this](bool checked) { outMemo_->setVisible(checked); });
  impedItem_ = menus_.Action(M::IecImpedanceCorrection);
  impedItem_->setChecked(diagram_.Calculation().options.iecImpedanceCorrection);
  menus_.Bind(M::IecImpedanceCorrection, this,
              [this](bool checked) { diagram_.Calculation().options.iecImpedanceCorrection = checked; });
  menus_.Bind(M::TapsInPercent, this, [this](bool on) {
    ShowTapsInPercent(diagram_, on);
    view_->update();
  });
  // The calculation commands among the entries run as their buttons do.
  for (const MenuEntry& entry : MainMenuTable())
    if (const std::optional<CalculationCommand> command = CalculationOf(entry.command))
      menus_.Bind(entry.command, this, [this, command = *command](bool) { RunCommand(command); });
  menus_.Bind(M::FindOverlapping, this, [this](bool) {
    FindOverlapping(diagram_, editor_->Services(), buttonMessages_);
    view_->update();
  });
  // Shows the fault-at-all-buses window while checked; hiding the window unchecks it.
  menus_.Bind(M::FaultAtAllBuses, this, [this](bool checked) {
    QWidget* window = ProgramWindow("TAllShortForm");
    if (window == nullptr) return;
    if (!checked) {
      window->hide();
      return;
    }
    window->show();
    window->raise();
  });

  autoItem_ = menus_.Action(M::UnselectAutomatically);
  menus_.Bind(M::UnselectAutomatically, this, [this](bool on) { diagram_.SetAutomUnselect(on); });
  copyLabelItem_ = menus_.Action(M::CopyWithLabels);
  menus_.Bind(M::CopyWithLabels, this, [this](bool on) { diagram_.Settings().copyWithLabels = on; });
  menus_.Bind(M::NegativeSequenceOnce, this,
              [this](bool checked) { displayControls_.UseNegativeSequenceOnce(checked); });
  menus_.Bind(M::AmpacityChecked, this, [this](bool checked) {
    SetAmpageChecked(diagram_, checked);
    view_->update();
  });
  menus_.Action(M::ThreeWindingChecked)->setChecked(diagram_.Settings().threeWindingChecked);
  menus_.Bind(M::ThreeWindingChecked, this,
              [this](bool checked) { diagram_.Settings().threeWindingChecked = checked; });

  BuildReportWindow();

  menus_.Bind(M::HelpTopics, this, [this](bool) {
    if (helpWindow_ == nullptr) {
      helpWindow_ = new HelpWindow(location_.HelpFile(), this);
      // A program window: it opens beside the palette, as windows whose place is not given do.
      RegisterProgramWindow("HelpWindow", helpWindow_);
    }
    helpWindow_->show();
    helpWindow_->raise();
  });
  menus_.Bind(M::About, this, [this](bool) {
    aboutPanel_->show();
    aboutPanel_->raise();
  });
  ShowCommandStates();
}

void Tpelmoo::ShowCommandStates() {
  menus_.ShowStates(commandState_);
  for (const CalculationCommandRow& row : CalculationCommandTable())
    if (QToolButton* button = CommandButton(row.command))
      button->setEnabled(CommandEnabled(row.enabled, commandState_));
}

void Tpelmoo::SetSequenceImpedancesCalculated(bool calculated) {
  commandState_.sequenceImpedancesCalculated = calculated;
  ShowCommandStates();
}

void Tpelmoo::ApplySettings(const SettingsState& state) {
  held_ = state;
  const auto& folders = state.dialogFolders;
  files_->SetFolders(FolderOfSettingsLine(folders[kSaveFolderLine]), FolderOfSettingsLine(folders[kOpenFolderLine]),
                     FolderOfSettingsLine(folders[kDeleteFolderLine]));
  reportForm_->SetFolder(FolderOfSettingsLine(state.reportFolder));
  export_->SetFolder(FolderOfSettingsLine(folders[kExportFolderLine]));
  export_->SetFilterIndex(state.exportFilterIndex);
  resultFiles_->SetFolder(ResultFileKind::Currents, FolderOfSettingsLine(folders[kSaveCurrentsFolderLine]));
  resultFiles_->SetFolder(ResultFileKind::Impedances, FolderOfSettingsLine(state.saveImpedancesFolder));
  aboutCheck_->setChecked(state.hideAboutAtStart);

  if (!state.voltCaption.empty()) voltCaption_ = state.voltCaption;
  voltHint_ = state.voltHint.empty() ? std::string(kVoltHint) : state.voltHint;
  // The square-root caption is written in the Symbol font.
  Font captionFont;
  captionFont.name = voltCaption_ == kSquareRootVoltCaption ? "Symbol" : "Arial";
  voltBut_->setText(FontText(captionFont, voltCaption_));
  voltBut_->setToolTip(ToQString(voltHint_));

  complexCaption_ = state.complexCaption.empty() ? std::string(kComplexCaption) : state.complexCaption;
  complexHint_ = state.complexHint.empty() ? std::string(kComplexHint) : state.complexHint;
  riBut_->setText(ToQString(complexCaption_));
  riBut_->setToolTip(ToQString(complexHint_));
  riBut_->setChecked(state.complexDown);

  diagram_.Calculation().sequenceFactor = state.sequenceFactor == 3 ? 3 : 1;
  negZeroItem_->setChecked(state.sequenceFactor == 3);
  ShowPhaseButtonColour();

  autoItem_->setChecked(state.unselectAutomatically);
  diagram_.SetAutomUnselect(state.unselectAutomatically);
  paramBox_.SetMask(state.filterMask);
  ShowParamBoxes();
  StoreParamWindowGroups();
  resBut_->setChecked(state.resultBoxesHidden);
}

unsigned Tpelmoo::FilterMask() const { return paramBox_.Mask(); }

void Tpelmoo::StoreParamWindowGroups() {
  diagram_.Settings().paramWindowGroups = ParamWindowGroupsOfFilterMask(FilterMask());
}

// The export folders of the windows settings lines 16-20 keep, in the lines' order: the
// relay chart, the current and voltage phasors, the two distance windows.
std::array<std::filesystem::path*, 5> Tpelmoo::ExportFolders() const {
  const auto folder = [](auto* window) { return window != nullptr ? &window->ExportFolder() : nullptr; };
  return {folder(windows_.relayChart), folder(currPhasorForm_.get()), folder(voltPhasorForm_.get()),
          folder(windows_.mho), folder(windows_.polygon)};
}

void Tpelmoo::ApplyWindowFolders() {
  const std::array<std::filesystem::path*, 5> folders = ExportFolders();
  for (std::size_t i = 0; i < folders.size(); ++i) {
    const std::string& line = held_.windowFolders[i];
    if (folders[i] != nullptr && WindowTakesHeldFolder(i, line)) *folders[i] = FolderOfSettingsLine(line);
  }
  // The component phasors keep no folder of their own: they start in the voltage phasors'.
  constexpr std::size_t kVoltagePhasorFolder = 2;
  const std::string& voltageLine = held_.windowFolders[kVoltagePhasorFolder];
  if (compPhasorForm_ != nullptr && WindowTakesHeldFolder(kVoltagePhasorFolder, voltageLine))
    compPhasorForm_->ExportFolder() = FolderOfSettingsLine(voltageLine);
}

SettingsState Tpelmoo::CollectSettings() const {
  SettingsState state = held_;
  auto& folders = state.dialogFolders;
  folders[kSaveFolderLine] = SettingsLineOfFolder(files_->SaveFolder(), folders[kSaveFolderLine]);
  folders[kOpenFolderLine] = SettingsLineOfFolder(files_->OpenFolder(), folders[kOpenFolderLine]);
  folders[kDeleteFolderLine] = SettingsLineOfFolder(files_->DeleteFolder(), folders[kDeleteFolderLine]);
  folders[kExportFolderLine] = SettingsLineOfFolder(export_->Folder(), folders[kExportFolderLine]);
  state.exportFilterIndex = export_->FilterIndex();
  folders[kSaveCurrentsFolderLine] =
      SettingsLineOfFolder(resultFiles_->Folder(ResultFileKind::Currents), folders[kSaveCurrentsFolderLine]);
  state.saveImpedancesFolder =
      SettingsLineOfFolder(resultFiles_->Folder(ResultFileKind::Impedances), state.saveImpedancesFolder);
  state.reportFolder = SettingsLineOfFolder(reportForm_->Folder(), state.reportFolder);
  if (TParamForm* params = windows_.parameterReport)
    state.parameterReportFolder = SettingsLineOfFolder(params->Rules().Folder(), state.parameterReportFolder);
  // The curve browser's separator, chosen in its menu.
  if (TFuseForm* browser = windows_.curveBrowser) state.semicolonCurveFiles = browser->Rules().Separator() == ';';
  const std::array<std::filesystem::path*, 5> exportFolders = ExportFolders();
  for (std::size_t i = 0; i < exportFolders.size(); ++i)
    if (const std::filesystem::path* folder = exportFolders[i])
      state.windowFolders[i] = SettingsLineOfFolder(*folder, state.windowFolders[i]);
  state.hideAboutAtStart = aboutCheck_->isChecked();
  state.voltCaption = voltCaption_;
  state.voltHint = voltHint_;
  state.complexCaption = complexCaption_;
  state.complexDown = riBut_->isChecked();
  state.complexHint = complexHint_;
  state.sequenceFactor = diagram_.Calculation().sequenceFactor == 3 ? 3 : 1;
  state.unselectAutomatically = autoItem_->isChecked();
  state.filterMask = FilterMask();
  state.resultBoxesHidden = resBut_->isChecked();
  return state;
}

void Tpelmoo::InitializeDiagram() {
  ProgramDiagramParts parts{&pictures_, &pictureTexts_, &componentPictures_};
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    parts.screen = {screen->geometry().width(), screen->geometry().height()};
  InitializeProgramDiagram(diagram_, parts);
}

void Tpelmoo::SetUpHelp() {
  std::error_code error;
  if (std::filesystem::is_regular_file(location_.HelpFile(), error)) return;
  buttonMessages_.Show(kHelpNotFound);
  helpMenu_->setEnabled(false);
}

void Tpelmoo::BuildOverlays() {
  warnMemo_ = new QPlainTextEdit(this);
  warnMemo_->setObjectName("WarnMemo");
  warnMemo_->setReadOnly(true);
  warnMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  warnMemo_->hide();

  outMemo_ = new QPlainTextEdit(this);
  outMemo_->setObjectName("OutMemo");
  outMemo_->setToolTip("Right Click to hide !");
  outMemo_->setReadOnly(true);
  outMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
  outMemo_->hide();

  messageBut_ = new QPushButton(this);
  messageBut_->setObjectName("MessageBut");
  // A small window of its own over the middle of this one, kept on top: the report and
  // parameter report windows stay on top of this window and would hide a child of it. As
  // a tip window it is never made the active window, so the keys stay with this window
  // (Enter hides the message).
  messageBut_->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  // Arial whose line is as high as the button's metrics count it.
  QFont messageFont = ToQFont(Font{});
  for (int pixels = kMessageButtonFontHeight; pixels > 1; --pixels) {
    messageFont.setPixelSize(pixels);
    if (QFontMetrics(messageFont).height() <= kMessageButtonFontHeight) break;
  }
  messageBut_->setFont(messageFont);
  const MessageButtonMetrics glyph;
  QPixmap tick(glyph.glyphWidth, glyph.glyphHeight);
  tick.fill(Qt::transparent);
  {
    QPainter painter(&tick);
    QPainterCanvas canvas(painter);
    DrawMessageButtonGlyph(canvas);
  }
  messageBut_->setIcon(QIcon(tick));
  messageBut_->setIconSize(tick.size());
  messageBut_->setLayoutDirection(Qt::RightToLeft);  // the glyph right of the caption
  messageBut_->setFocusPolicy(Qt::NoFocus);
  messageBut_->hide();
  connect(messageBut_, &QPushButton::clicked, this, [this] { HideButtonMessage(); });
  placement_->StepAsideForModal(*messageBut_);

  aboutPanel_ = new QFrame(this);
  aboutPanel_->setObjectName("AboutPanel");
  aboutPanel_->setFrameShape(QFrame::Panel);
  aboutPanel_->setFrameShadow(QFrame::Raised);
  aboutPanel_->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(aboutPanel_);
  auto* notice = new QLabel(kNotice, aboutPanel_);
  notice->setObjectName("AboutNotice");
  notice->setWordWrap(true);
  layout->addWidget(notice);
  for (const char* line : {"See also the chapter \"Please note, Warning\" in the Help file.",
                           "In important cases, check the results with another program!"}) {
    auto* blue = new QLabel(line, aboutPanel_);
    blue->setStyleSheet("color: blue");
    layout->addWidget(blue);
  }
  auto* ok = new QPushButton("OK", aboutPanel_);
  ok->setObjectName("AboutOk");
  connect(ok, &QPushButton::clicked, aboutPanel_, &QWidget::hide);
  layout->addWidget(ok, 0, Qt::AlignHCenter);
  aboutCheck_ = new QCheckBox("do not show these messages at start", aboutPanel_);
  aboutCheck_->setObjectName("AboutCheck");
  layout->addWidget(aboutCheck_);
  aboutPanel_->resize(460, 230);
  aboutPanel_->hide();
}

void Tpelmoo::ShowAboutAtStart() {
  aboutPanel_->move(width() / 2 - aboutPanel_->width() / 2, height() / 2 - aboutPanel_->height() / 2);
  if (aboutCheck_->isChecked()) {
    aboutPanel_->hide();
    return;
  }
  aboutPanel_->show();
  aboutPanel_->raise();
  aboutPanel_->findChild<QPushButton*>("AboutOk")->setFocus();
}

// --- the message button and the host ports ---------------------------------------------------

void Tpelmoo::ShowButtonMessage(std::string_view caption) {
  messageBut_->setText(ToQString(caption));
  PlaceMessageButton();
  // Kept above all windows, the message would hide an open modal dialog: it waits for it.
  if (WindowPlacement::ModalOpen()) {
    placement_->HoldForModal(*messageBut_);
  } else {
    messageBut_->show();
    messageBut_->raise();
  }
  // Once the command that shows the message has ended, so that an edit it runs in is
  // not ended under it.
  QTimer::singleShot(0, this, [this] { TakeKeysForMessage(); });
}

void Tpelmoo::PlaceMessageButton() {
  const QFontMetrics metrics(messageBut_->font());
  const QStringList lines = messageBut_->text().split('\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  const Rect bounds = MessageButtonBounds(widest, width(), height(), {}, static_cast<int>(lines.size()));
  messageBut_->setGeometry(QRect(mapToGlobal(QPoint(bounds.left, bounds.top)), QSize(bounds.Width(), bounds.Height())));
  // Kept above all, it would hide the values and buttons of the window the user works in.
  placement_->KeepClearOfFields(*messageBut_);
}

void Tpelmoo::TakeKeysForMessage() {
  // The keys go to the window (Enter hides the message), not to an edit under the message;
  // the About panel, shown over everything, keeps them.
  const QWidget* focused = focusWidget();
  if (!MessageButtonVisible() || focused == nullptr || focused == view_ || aboutPanel_->isAncestorOf(focused)) return;
  editor_->ClearActiveControl();  // an open edit stores what it holds
  if (focusWidget() != view_) view_->setFocus(Qt::OtherFocusReason);
}

void Tpelmoo::HideButtonMessage() {
  placement_->Release(*messageBut_);
  messageBut_->hide();
}

void Tpelmoo::WithdrawButtonMessage(std::string_view caption) {
  if (MessageButtonVisible() && FromQString(messageBut_->text()) == caption) HideButtonMessage();
}

bool Tpelmoo::MessageButtonVisible() const { return !messageBut_->isHidden() || placement_->Held(*messageBut_); }

void Tpelmoo::ShowMessageBox(std::string_view text) { dialogs_->Inform(text); }

DialogAnswer Tpelmoo::WarningBox(std::string_view text, DialogButtons buttons) { return dialogs_->Warn(text, buttons); }

Rect Tpelmoo::ComponentMenuBounds() const {
  // A hidden menu lies out of the window, where nothing is dropped.
  if (componentMenu_ != nullptr && componentMenu_->Visible()) return componentMenu_->Bounds();
  constexpr int kNowhere = -32000;
  return {kNowhere, kNowhere, kNowhere, kNowhere};
}

std::vector<ClickTarget> Tpelmoo::ClickTargetsOnScreen() const {
  std::vector<ClickTarget> targets;
  if (view_ == nullptr || !view_->isVisible()) return targets;
  // What every window on show collecting clicks on the diagram asks for; the current phasors
  // collect only while their button is down, the impedance sum while "S+" or "S-" is.
  ClickTargets asked = ClickTargets::None;
  std::vector<TComp*> collected;
  for (const auto& [windowClass, window] : programWindows_) {
    if (window == nullptr || !window->isVisible()) continue;
    if (window == currPhasorForm_.get() && !phasorWindows_->currents.buttonDown) continue;
    if (const auto* sum = qobject_cast<const TImpedCalcForm*>(window)) {
      if (!sum->Rules().CollectsClicks()) continue;
      collected = sum->Rules().Summed();
    }
    asked = asked | ClickTargetsOf(windowClass);
  }
  const QPoint origin = view_->mapToGlobal(QPoint(0, 0));
  for (ClickTarget& t : ClickTargetBoxes(diagram_, asked, {0, 0, view_->width(), view_->height()}, collected)) {
    const Rect& r = t.box;
    t.box = {r.left + origin.x(), r.top + origin.y(), r.right + origin.x(), r.bottom + origin.y()};
    targets.push_back(std::move(t));
  }
  return targets;
}

Rect Tpelmoo::PaletteOnScreen(bool shownPlace) const {
  if (view_ == nullptr || componentMenu_ == nullptr) return Rect{};
  const Rect menu = shownPlace ? componentMenu_->ShownBounds() : ComponentMenuBounds();
  if (menu.Width() <= 0) return Rect{};
  const QPoint at = view_->mapToGlobal(QPoint(menu.left, menu.top));
  return Rect{at.x(), at.y(), at.x() + menu.Width(), at.y() + menu.Height()};
}

void Tpelmoo::SetBusyCursor(bool busy) {
  if (busy)
    setCursor(Qt::WaitCursor);
  else
    unsetCursor();
}

void Tpelmoo::Repaint() { view_->update(); }

void Tpelmoo::ComponentChanged(const TComp*) { view_->update(); }

void Tpelmoo::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (MessageButtonVisible()) ShowButtonMessage(FromQString(messageBut_->text()));
}

void Tpelmoo::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A message shown while this window was still hidden ("help file not found" at start)
  // lies under it once it appears: brought up again after this window is on the screen,
  // or it would keep the clicks off the components unseen.
  QTimer::singleShot(0, this, [this] {
    if (MessageButtonVisible()) messageBut_->raise();
  });
}

void Tpelmoo::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // The message is a window of its own: it does not stay on the screen without this one.
  if (event->type() == QEvent::WindowStateChange && isMinimized()) HideButtonMessage();
}

void Tpelmoo::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  // The message is a window of its own: it moves with this one.
  if (MessageButtonVisible()) PlaceMessageButton();
}

// --- the close protocol -------------------------------------------------------------------

ExitContext Tpelmoo::MakeExitContext() {
  ExitContext context;
  context.dialogs = dialogs_;
  // Every component handle the diagram holds, the hidden dummy component among them.
  context.componentHandles = diagram_.OwnedComponentCount();
  context.modified = diagram_.Modified();
  context.commitEdit = [this] {
    editor_->ClearActiveControl();  // a value typed in the parameter panel is the diagram's
    return diagram_.Modified();
  };
  context.graphicElements = static_cast<int>(graphics_.Count());
  context.save = [this] { return SaveButClick(); };
  context.showExiting = [this] { ShowExitingTitle(); };
  return context;
}

void Tpelmoo::ExitMenuClick() {
  if (exit_.ExitMenuClick(MakeExitContext())) close();
}

void Tpelmoo::closeEvent(QCloseEvent* event) {
  if (closed_) {
    event->accept();
    return;
  }
  if (!exit_.FormCloseQuery(MakeExitContext())) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void Tpelmoo::FormClose() {
  closed_ = true;
  // The windows go with this one: none is placed or shown again from now on, the message
  // that waited hidden while the save question showed neither.
  HideButtonMessage();
  placement_->Stop();
  for (QTimer* timer : timers_)
    if (timer != nullptr) timer->stop();
  diagram_.Editing().closing = true;
  // A file that was there but could not be read was reported at start and stays as it is.
  if (settingsReplaceable_ && !WriteSettingsFile(location_.SettingsFile(), CollectSettings()).ok)
    dialogs_->Warn(kCannotUpdateSettings);
  // The program ends with its main window: no other window keeps it running, whether it
  // belongs to the main window or stands on its own.
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != this && other->isVisible()) other->hide();
  diagram_.FreeAll();
  if (helpWindow_ != nullptr) helpWindow_->close();
  view_->update();
  // The process ends with this window, whatever window a call still waiting would show.
  QMetaObject::invokeMethod(this, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
}

}  // namespace netprot
