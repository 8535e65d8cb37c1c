/*
 * Runs three small tool windows that list components, and the two red markers that point
 * components out on the diagram. A listing event first updates the shared lists, then the windows'
 * grids, pictures, captions, buttons and positions. In the other direction, a row picked by the
 * user is turned back into its component, which is centred and framed by the square. The windows
 * know nothing of the lists: they report through callbacks that the binding sets when it wires
 * them and clears when it goes. Both markers share one record of the marked component, so its
 * removal or the reading of a file hides them.
 */
#include "app/qt/locate_forms.h"

#include <QFileDialog>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

#include "app/qt/main_window.h"
#include "app/qt/main_window_controls.h"
#include "app/window_places.h"
#include "editor/centre_on_comp.h"
#include "model/component/component.h"
#include "model/kinds/connectors.h"
#include "model/types/component_type.h"
#include "platform/home_folder.h"
#include "platform/qt/caption_room.h"
#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_rect.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/tool_window_flags.h"

namespace netprot {

namespace {

constexpr int kStripHeight = 33;
constexpr int kGridWidth = 136;
constexpr int kGridHeight = 313;
constexpr int kRowHeight = 16;
// The strip beside the picture holds two rows of buttons: the filters in the first, the
// save and relay-mode buttons of the locate window in the second.
constexpr int kButtonWidth = 20;
constexpr int kButtonHeight = 16;
constexpr int kFirstRow = 0;
// 33 - 16 = 17: the second row ends at the strip's lower edge, one pixel clear of the first.
constexpr int kSecondRow = kStripHeight - kButtonHeight;
constexpr int kFirstButtonX = 36;
constexpr int kSquareSize = 32;
constexpr int kNodeImageSize = 8;
constexpr int kPictureSize = 32;

// Indexed by the numeric value of LocateWindow, so the order must follow the enum's; the names
// also register the windows with the main window.
const char* const kFormNames[] = {"TLocateForm", "TFindForm", "TSearchForm"};

QString ToQ(const std::string& text) { return ToQString(text); }

}  // namespace

LocateForm::LocateForm(LocateWindow window, QWidget* mainWindow)
    : QWidget(mainWindow, kNarrowToolWindowFlags | Qt::WindowStaysOnTopHint), window_(window) {
  setObjectName(kFormNames[static_cast<int>(window)]);
  setWindowTitle("Locate");
  setFixedSize(kGridWidth + 1, kStripHeight + kGridHeight);
  KeepCaptionReadable(*this, kGridWidth + 1);
  image_ = new QLabel(this);
  image_->setObjectName("LocateImage");
  image_->setGeometry(0, 0, kPictureSize, kPictureSize);
  grid_ = new QTableWidget(LocateLists::kInitialRows, 2, this);
  grid_->setObjectName("LocateGrid");
  grid_->setGeometry(0, kStripHeight, kGridWidth, kGridHeight);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  // Column 0 holds the rows' component keys, which are not for the user: one pixel wide.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->setColumnWidth(0, 1);
  CutCellTextsAtTheEdge(*grid_);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setFont(QFont("Courier New", 8));
  // Keys arrive at the grid itself but mouse presses at its viewport, so both need the filter for
  // userChoosing_ to follow the two kinds of input.
  grid_->installEventFilter(this);
  grid_->viewport()->installEventFilter(this);
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row) {
    // Only the user's press or key chooses a row: not a refill, nor the first row made
    // current when the grid takes the keyboard.
    if (!filling_ && onRowSelected && userChoosing_) onRowSelected(row);
  });

  // The search window has only the picture and the grid. Its button members are not set here,
  // which is why Wire returns early for it too.
  if (window == LocateWindow::Search) return;
  filterBut_ = AddButton("FilterBut", "F", "Select filtered", kFirstButtonX, kFirstRow);
  int x = kFirstButtonX + kButtonWidth;
  // The four buttons stand at x = 56, 76, 96 and 116 and take indices 0 to 3 of filterButtons_.
  // Wire and ShowContent address them by index, so nothing may be added to the list before them.
  for (int level = 1; level <= 4; ++level) {
    const QString caption = QString("A%1").arg(level);
    QToolButton* amp = AddButton(QString("Amp%1But").arg(level).toLatin1().constData(), caption,
                                 QString("Show lines exceeding Ampacity %1").arg(caption), x, kFirstRow);
    amp->setStyleSheet("color: blue; font-family: 'Times New Roman';");
    amp->hide();
    filterButtons_.push_back(amp);
    x += kButtonWidth;
  }
  copyBut_ = AddButton("CopyBut", "C", "copy parameters", 0, kFirstRow);
  undoBut_ = AddButton("UndoBut", "U", "undo copying of parameters", 0, kFirstRow);
  for (QToolButton* b : {copyBut_, undoBut_}) {
    b->hide();
    b->setEnabled(false);
  }
  if (window == LocateWindow::Locate) {
    copyBut_->move(kStripHeight, 0);
    undoBut_->move(kStripHeight, kRowHeight);
    copyBut_->setFixedSize(8, kRowHeight);
    undoBut_->setFixedSize(8, kRowHeight);
    saveBut_ = AddButton("SaveBut", "S", "save (both) list(s)", kFirstButtonX, kSecondRow);
    saveBut_->hide();
    x = kFirstButtonX + kButtonWidth;
    for (const auto& [name, caption, hint] :
         {std::tuple{"AutoBut", "A", "Relays in auto-mode"}, std::tuple{"ManBut", "M", "Relays in manual-mode"}}) {
      QToolButton* b = AddButton(name, caption, hint, x, kSecondRow);
      b->hide();
      // These two take indices 4 and 5, after the four level buttons; Wire connects index 4 to
      // mode 'A' and index 5 to mode 'M'.
      filterButtons_.push_back(b);
      x += kButtonWidth;
    }
  } else {
    // Shown only in copy-parameters mode, when no filter of A3 and A4 is offered.
    copyBut_->move(116, kFirstRow);
    // 96 and 116 are the places of A3 and A4, so the two pairs would cover each other if shown
    // together.
    undoBut_->move(96, kFirstRow);
  }
}

QToolButton* LocateForm::AddButton(const char* name, const QString& caption, const QString& hint, int x, int top) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setGeometry(x, top, kButtonWidth, kButtonHeight);
  return button;
}

// Emptying or shortening the grid can change its current cell, and filling_ keeps that from being
// reported as the user's choice. The grid owns the items handed to it and deletes them at the next
// refill.
void LocateForm::ShowRows(const LocateGrid& grid) {
  filling_ = true;
  grid_->clearContents();
  grid_->setRowCount(static_cast<int>(grid.rows.size()));
  for (int row = 0; row < static_cast<int>(grid.rows.size()); ++row) {
    const LocateGridRow& cells = grid.rows[static_cast<std::size_t>(row)];
    grid_->setItem(row, 0, new QTableWidgetItem(ToQ(cells.key)));
    grid_->setItem(row, 1, new QTableWidgetItem(ToQ(cells.text)));
  }
  FitTextColumn();
  filling_ = false;
}

void LocateForm::FitTextColumn() {
  // The texts show whole: the column fills the grid and widens beyond it for a longer text,
  // which the grid then scrolls to sideways.
  grid_->resizeColumnToContents(1);
  // The viewport's size without scroll bars is used, so the result does not depend on whether one
  // is showing now; the room a vertical bar will need is taken off by hand. With 134 pixels of
  // room, a bar of 16 and the key column of 1, the text column gets at least 117.
  const QSize room = grid_->maximumViewportSize();
  const bool scrolls = grid_->rowCount() * kRowHeight > room.height();
  const int bar = scrolls ? grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid_) : 0;
  const int fill = room.width() - bar - grid_->columnWidth(0);
  if (grid_->columnWidth(1) < fill) grid_->setColumnWidth(1, fill);
}

// A kind with no case of its own leaves the previous picture in place; ClearPicture is what
// removes it.
void LocateForm::ShowPicture(const LocatePicture& picture) {
  switch (picture.kind) {
    case LocatePicture::Kind::FilledRed: {
      QPixmap red(kPictureSize, kPictureSize);
      red.fill(Qt::red);
      image_->setPixmap(red);
      break;
    }
    case LocatePicture::Kind::Symbol: {
      // The listed type's symbol as its painter draws it, in colour 1 over the picture.
      QImage symbol(kPictureSize, kPictureSize, QImage::Format_ARGB32);
      symbol.fill(Qt::white);
      if (picture.drawC != nullptr) {
        // The painter lives only in this block, so it has finished with the image before the image
        // is turned into a pixmap. Without a draw function the picture stays plain white.
        QPainter painter(&symbol);
        QPainterCanvas canvas(painter);
        picture.drawC(canvas, 0, 0, 1, 1.0f, kPictureSize, kPictureSize, picture.symbolVariant);
      }
      image_->setPixmap(QPixmap::fromImage(symbol));
      image_->move(0, 0);
      break;
    }
    case LocatePicture::Kind::TypePicture:
      image_->setPixmap(QPixmap::fromImage(ToQImage(picture.picture)));
      image_->move(0, picture.top);
      break;
    default:
      break;
  }
}

void LocateForm::ClearPicture() { image_->clear(); }

void LocateForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window widened for its caption widens its grid.
  if (grid_ == nullptr) return;
  // One pixel less than the window, as in the constructor: 137 wide gives a grid of 136. The text
  // column is then fitted again, since its least width depends on the grid's.
  grid_->setGeometry(0, kStripHeight, width() - 1, kGridHeight);
  FitTextColumn();
}

// Runs however the window came to be hidden, by the user closing it or by a call to hide(), so the
// binding's clean-up in Hidden covers both.
void LocateForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (onHidden) onHidden();
}

// The filter sees an event before the grid does, so the flag is already set when the grid changes
// its current cell. The release clears it and reports a choice even if the row stayed the same.
// The events are passed on, not swallowed.
bool LocateForm::eventFilter(QObject* watched, QEvent* event) {
  // A row reached by the user's press or key is chosen, whether or not the window has taken
  // the keyboard yet.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) userChoosing_ = true;
  if (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) {
    userChoosing_ = false;
    if (onRowChosen) onRowChosen();
  }
  return QWidget::eventFilter(watched, event);
}

// --- the binding --------------------------------------------------------------------------

LocateWindowsBinding::LocateWindowsBinding(Tpelmoo& mainWindow)
    : QObject(&mainWindow), main_(mainWindow), lists_(mainWindow.Diagram()) {
  setObjectName("LocateWindowsBinding");
  // The windows are children of the main window and are stored under their enum value. They are
  // made before any event is subscribed to, because the handlers below reach for them.
  for (LocateWindow w : {LocateWindow::Locate, LocateWindow::Find, LocateWindow::Search}) {
    auto* form = new LocateForm(w, &mainWindow);
    forms_[static_cast<std::size_t>(w)] = form;
    mainWindow.RegisterProgramWindow(kFormNames[static_cast<int>(w)], form);
    Wire(*form);
  }
  // Both markers are children of the diagram view, so the positions given to them count from the
  // view's corner.
  square_ = new QFrame(&mainWindow.View());
  square_->setObjectName("square");
  square_->setFrameStyle(QFrame::Box);
  square_->setStyleSheet("color: red;");
  square_->setGeometry(0, 0, kSquareSize, kSquareSize);
  // Without tracking, Qt sends moves only while a button is held, and passing over the square
  // would not hide it.
  square_->setMouseTracking(true);
  square_->hide();
  nodeImage_ = new QFrame(&mainWindow.View());
  nodeImage_->setObjectName("NodeImage");
  nodeImage_->setStyleSheet("background: red;");
  nodeImage_->setGeometry(0, 0, kNodeImageSize, kNodeImageSize);
  nodeImage_->hide();
  // A click on the node marker, and a click on or a pass over the locate marker, hides it.
  auto* hider = new EventHook(this, [this](QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool hides = type == QEvent::MouseButtonPress || (watched == square_ && type == QEvent::MouseMove);
    if (hides) static_cast<QWidget*>(watched)->hide();
    return hides;
  });
  square_->installEventFilter(hider);
  nodeImage_->installEventFilter(hider);
  changed_ = lists_.changed.Subscribe([this] { Refill(); });
  // An empty name stands for a cancelled dialog, and SaveButClick then writes nothing. The chooser
  // is a replaceable function, so the name can come from elsewhere than a dialog.
  saveFileChooser = [this] {
    const std::unique_ptr<QFileDialog> dialog = SaveDialog();
    return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty() ? dialog->selectedFiles().front()
                                                                                     : QString();
  };
  listingMade_ = mainWindow.Diagram().Events().listingMade.Subscribe(
      [this](const LocateListing& listing) { ShowListing(listing); });
  // In palette-locate mode the locate window listing the breakers lists them again.
  symbolChanged_ = mainWindow.Diagram().Events().breakerSymbolChanged.Subscribe([this] {
    // The caption ShowContent put on the window is the record of what it lists, so it is compared
    // here instead of a separate flag.
    if (FromQString(Form(LocateWindow::Locate).windowTitle()) == kBreaker) main_.Diagram().LocateComp(kBreaker);
  });
  const auto hideIfMarked = [this](const TComp& component) {
    if (marked_.Of(&component)) HideMarkers();
  };
  DiagramEvents& events = mainWindow.Diagram().Events();
  markedRemoved_ = events.componentRemoved.Subscribe(hideIfMarked);
  markedDestroyed_ = events.componentDestroying.Subscribe(hideIfMarked);
  diagramFreed_ = events.componentsFreed.Subscribe([this] { HideMarkers(); });
  fileEvents_ = mainWindow.Files().events.Subscribe([this](FileEvent event) {
    // Other file events, which do not replace or empty the diagram, leave the markers and the list
    // alone.
    if (event != FileEvent::Reading && event != FileEvent::Cleared) return;
    HideMarkers();
    // What a check found in the diagram that goes holds for none that comes.
    WithdrawShorted();
  });
}

// The windows belong to the main window and can outlive the binding. One hidden after this point
// would otherwise call back into a destroyed object.
LocateWindowsBinding::~LocateWindowsBinding() {
  for (LocateForm* form : forms_) {
    form->onHidden = nullptr;
    form->onRowSelected = nullptr;
    form->onRowChosen = nullptr;
  }
}

// The callbacks capture the window's kind by value and look the window up when they run. Rows
// without a component are ignored, and nothing is done while the program exits.
void LocateWindowsBinding::Wire(LocateForm& form) {
  const LocateWindow w = form.Kind();
  form.onRowSelected = [this, w](int row) {
    if (main_.Exiting()) return;
    if (TComp* component = lists_.RowComponent(w, row)) CentreOnComp(*component);
  };
  form.onHidden = [this, w] { Hidden(w); };
  if (w == LocateWindow::Search) return;
  form.onRowChosen = [this, w] {
    if (main_.Exiting()) return;
    lists_.RowChosen(w);
    // The Copy button that matters is the one in the find window, whichever of the two windows the
    // row was chosen in.
    Form(LocateWindow::Find).CopyBut()->setEnabled(lists_.CopyEnabled());
  };
  // Level 0 with a blank mode is the plain filter, levels 1 to 4 are the A1 to A4 buttons, and 'A'
  // or 'M' comes with level 0. The rows are selected in the lists first, then only this window's
  // grid is filled again. The connections below hold copies of this lambda, so it may go out of
  // scope.
  const auto filter = [this, w](int level, char mode) {
    lists_.SelectRows(w, level, mode);
    Form(w).ShowRows(lists_.Grid(w));
  };
  connect(form.FilterBut(), &QToolButton::clicked, this, [filter] { filter(0, ' '); });
  const std::vector<QWidget*>& buttons = form.FilterButtons();
  for (int level = 1; level <= 4; ++level)
    connect(static_cast<QToolButton*>(buttons[static_cast<std::size_t>(level - 1)]), &QToolButton::clicked, this,
            [filter, level] { filter(level, ' '); });
  if (w == LocateWindow::Locate) {
    connect(static_cast<QToolButton*>(buttons[4]), &QToolButton::clicked, this, [filter] { filter(0, 'A'); });
    connect(static_cast<QToolButton*>(buttons[5]), &QToolButton::clicked, this, [filter] { filter(0, 'M'); });
    connect(form.SaveBut(), &QToolButton::clicked, this, [this] { SaveButClick(); });
  }
  connect(form.CopyBut(), &QToolButton::clicked, this, [this] { CopyButClick(); });
  connect(form.UndoBut(), &QToolButton::clicked, this, [this] { UndoButClick(); });
}

void LocateWindowsBinding::Refill() {
  for (LocateForm* form : forms_) form->ShowRows(lists_.Grid(form->Kind()));
}

// Optional parts that are absent leave the window as it is, while a present false hides the
// buttons. The caption comes first because it can widen the window, and the placement needs the
// final size; showing comes last so that the window appears where it belongs.
void LocateWindowsBinding::ShowContent(LocateForm& form, const LocateWindowContent& content) {
  if (content.caption) form.setWindowTitle(ToQ(*content.caption));
  form.ShowPicture(content.picture);
  const std::vector<QWidget*>& buttons = form.FilterButtons();
  if (content.impedanceControls)
    for (std::size_t i = 0; i < 4 && i < buttons.size(); ++i) buttons[i]->setVisible(*content.impedanceControls);
  // Only the locate window has buttons from index 4 on, so for the other two this loop does
  // nothing.
  if (content.relayControls)
    for (std::size_t i = 4; i < buttons.size(); ++i) buttons[i]->setVisible(*content.relayControls);
  if (content.placement.rule == LocatePlacement::Rule::At) {
    const QSize frame = form.frameGeometry().size();
    // A second size of zero places this window alone by the rule used for a pair.
    const PairPlace place = PairOnScreen(QPoint(content.placement.at.x, content.placement.at.y), frame, {0, 0});
    form.move(place.first.x, place.first.y);
  }
  if (content.placement.rule == LocatePlacement::Rule::RightEdgeInsideMainWindow)
    form.move(main_.geometry().right() - content.placement.margin - form.width(), main_.geometry().top());
  if (content.placement.rule == LocatePlacement::Rule::RightOfLocateWhenOverlapping) {
    const QRect locate = Form(LocateWindow::Locate).frameGeometry();
    const QRect own = form.frameGeometry();
    if (const std::optional<Point> at = BesideWhenOverlapping(ToRect(locate), ToRect(own), content.placement.margin))
      form.move(at->x, at->y);
  }
  if (content.visibility == WindowVisibility::Show) form.show();
  if (content.visibility == WindowVisibility::Hide) form.hide();
}

void LocateWindowsBinding::ShowListing(const LocateListing& listing) {
  // A check that found nothing only takes back an earlier list of its own kind; listings of other
  // kinds stay on show.
  if (listing.shortedCheck == LocateListing::ShortedCheck::NothingFound) {
    WithdrawShorted();
    return;
  }
  // The lists must hold the new listing before the grids are filled from them.
  lists_.ShowListing(listing);
  Refill();
  const bool copyMode = listing.copyParametersMode;
  LocateForm& find = Form(LocateWindow::Find);
  find.CopyBut()->setVisible(copyMode);
  find.UndoBut()->setVisible(copyMode);
  Form(LocateWindow::Locate).SaveBut()->setVisible(main_.Diagram().Editing().locate.find);
  // The locate window is placed before the find window, because one of the placement rules
  // measures the find window against it.
  ShowContent(Form(LocateWindow::Locate), listing.locate);
  ShowContent(find, listing.find);
  ShowContent(Form(LocateWindow::Search), listing.search);
}

void LocateWindowsBinding::WithdrawShorted() {
  // False means there was no such list to take back, and the window, which may be showing
  // something else, is left alone.
  if (!lists_.WithdrawShorted()) return;
  LocateForm& locate = Form(LocateWindow::Locate);
  locate.ShowRows(lists_.Grid(LocateWindow::Locate));
  locate.ClearPicture();
  locate.hide();
  // The marker of a row chosen in the list goes with it; a node search's stays.
  square_->hide();
}

void LocateWindowsBinding::CentreOnComp(const TComp& component) {
  const CentreFrame frame{main_.width(), main_.height(), main_.ComponentMenuBounds()};
  // The qualifier is needed: inside the class the method of the same name hides the free function.
  // The point returned is where the square goes, in the view's coordinates.
  const Point at = netprot::CentreOnComp(main_.Editor().Moves(), main_.View(), frame, component);
  marked_ = ComponentKey(&component);
  square_->move(at.x, at.y);
  square_->show();
  square_->raise();
  main_.Repaint();
}

void LocateWindowsBinding::ShowNodeImage(const TComp& component, int pin) {
  const Telcomp* type = component.GetpMod();
  if (type == nullptr || type->GetCop(pin).missing) return;
  // Where the pin lies on the diagram: its symbol cell starts at left + snap offset.
  const Point at = component.GetNxy(pin);
  // The marker is centred on the pin: with its 8 by 8 size, a pin at (100, 60) puts its corner at
  // (96, 56).
  marked_ = ComponentKey(&component);
  nodeImage_->move(at.x - nodeImage_->width() / 2, at.y - nodeImage_->height() / 2);
  nodeImage_->show();
  nodeImage_->raise();
}

void LocateWindowsBinding::HideMarkers() {
  nodeImage_->hide();
  square_->hide();
  marked_ = ComponentKey();
}

// Entering or leaving the mode goes through ShowListing with an empty listing, so grids, captions
// and buttons change by the usual path. When the mode is switched off, the work ends once the
// windows are hidden.
void LocateWindowsBinding::ShowModeWindows(const LocateModeWindows& windows) {
  LocateListing listing;
  listing.copyParametersMode = main_.Diagram().Editing().locate.copyParameters;
  listing.locate.clearGrid = true;
  listing.find.clearGrid = true;
  listing.locate.caption = windows.firstCaption;
  listing.find.caption = windows.secondCaption;
  listing.locate.visibility = windows.on ? WindowVisibility::Show : WindowVisibility::Hide;
  listing.find.visibility = WindowVisibility::Hide;
  LocateForm& locate = Form(LocateWindow::Locate);
  const QPoint at = main_.View().mapToGlobal(QPoint(windows.firstAt.x, windows.firstAt.y));
  locate.move(at);
  locate.ClearPicture();
  ShowListing(listing);
  if (!windows.on) return;
  // Once its new caption has widened it: the pair side by side on the screen, below the
  // bars and off the menu, wherever the menu was dragged.
  LocateForm& find = Form(LocateWindow::Find);
  // The find window is still hidden, so its own border is not known yet; the locate window's is
  // used in its place. If that adds 4 by 24 pixels, the find window counts as 4 wider and 24
  // higher than its content. It is moved now so that it opens at its place later.
  const QSize frame = locate.frameGeometry().size() - locate.size();
  const PairPlace place = PairOnScreen(at, locate.frameGeometry().size(), find.size() + frame);
  locate.move(place.first.x, place.first.y);
  find.move(place.second.x, place.second.y);
}

PairPlace LocateWindowsBinding::PairOnScreen(QPoint at, QSize first, QSize second) const {
  const QWidget& view = main_.View();
  const QRect screen = view.screen()->availableGeometry();
  const int diagramTop = view.mapToGlobal(QPoint(0, 0)).y();
  // The area starts at the diagram's top when that is lower than the screen's: with 0 and 120 it
  // starts at 120. The far edges are left + width and top + height because QRect's right() and
  // bottom() fall one pixel short of them.
  const Rect area{screen.left(), std::max(screen.top(), diagramTop), screen.left() + screen.width(),
                  screen.top() + screen.height()};
  return LocatePairPlace({at.x(), at.y()}, {first.width(), first.height()}, {second.width(), second.height()},
                         main_.PaletteOnScreen(), area);
}

void LocateWindowsBinding::CopyButClick() {
  // With no row chosen currentRow() gives -1, which is passed on as it is. A refusal comes back as
  // a message to show, and the buttons are brought up to date either way.
  const int locateRow = Form(LocateWindow::Locate).Grid()->currentRow();
  const int findRow = Form(LocateWindow::Find).Grid()->currentRow();
  const std::string refused = lists_.Copy(locateRow, findRow);
  if (!refused.empty()) main_.Dialogs().Inform(refused);
  LocateForm& find = Form(LocateWindow::Find);
  find.CopyBut()->setEnabled(lists_.CopyEnabled());
  find.UndoBut()->setEnabled(lists_.UndoEnabled());
  Form(LocateWindow::Locate).UndoBut()->setEnabled(lists_.UndoEnabled());
  main_.Repaint();
}

void LocateWindowsBinding::UndoButClick() {
  lists_.Undo();
  main_.Repaint();
}

std::unique_ptr<QFileDialog> LocateWindowsBinding::SaveDialog() {
  // Owned by the locate window, so that it opens above it.
  auto dialog = std::make_unique<QFileDialog>(&Form(LocateWindow::Locate), QString(),
                                              QString::fromStdString(DialogStartFolder(lists_.SaveFolder()).string()),
                                              "text files (*.txt);;all files (*.*)");
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without an extension is saved as a text file, which the label-file
  // dialogs list.
  dialog->setDefaultSuffix("txt");
  return dialog;
}

void LocateWindowsBinding::SaveButClick() {
  // A chooser that is not set counts as cancelled. The keyboard is still handed back below.
  const QString name = saveFileChooser ? saveFileChooser() : QString();
  if (!name.isEmpty()) {
    const FileWriteResult written = lists_.SaveLists(name.toStdString(), Form(LocateWindow::Find).isVisible());
    if (!written.ok) main_.Dialogs().Inform(written.error);
  }
  // The window manager may hand the keyboard to the main window once the dialog is gone: it
  // goes back to the window that asked, never to the diagram.
  LocateForm& locate = Form(LocateWindow::Locate);
  if (locate.isVisible()) locate.activateWindow();
}

// Reached through the window's hide event. The lists are told first; Copy is then disabled
// whichever window went, until a row chosen in the locate or find window has CopyEnabled asked
// again.
void LocateWindowsBinding::Hidden(LocateWindow window) {
  lists_.WindowHidden(window);
  Form(LocateWindow::Find).CopyBut()->setEnabled(false);
  if (window == LocateWindow::Locate)
    for (QWidget* b : Form(LocateWindow::Locate).FilterButtons()) b->hide();
  // While the program exits, only the lists and buttons are brought up to date; the menu and the
  // locate mode are not touched.
  if (main_.Exiting()) return;
  std::array<bool, 3> visible{};
  for (LocateForm* form : forms_) visible[static_cast<std::size_t>(form->Kind())] = form->isVisible();
  const LocateHiding outcome = WindowHiding(window, main_.Diagram().Editing().locate.paletteLocate, visible);
  if (outcome.endPaletteLocate) main_.Menu().EndLocateMode();
  // setChecked emits toggled but not clicked, so releasing the button here does not count as a
  // press by the user.
  if (outcome.raiseBreakerButton && breakerBut_ != nullptr && breakerBut_->isChecked()) breakerBut_->setChecked(false);
}

}  // namespace netprot
