/*
 * Lets the user build an equation as a drawn formula, fill in its values, calculate it, plot its
 * curve and keep it in a library. The main form joins window_, which has the name, grid, role
 * labels, results and library, with editor_, which edits the formula that window_ hands out.
 * Commands that read or replace the equation first call CommitTyping, then window_, then Refresh,
 * which copies the state back into the widgets. During that copying syncing_ is set, so that
 * signals caused by it are not taken as typing. The second form chooses the drawing tool and
 * registers itself with the first.
 */
#include "settings/qt/equation_form.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFocusEvent>
#include <QFontDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <cmath>

#include "platform/qt/grid_cell_editing.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/equation_library.h"
#include "platform/qt/save_file_dialog.h"

namespace netprot {

namespace {

// Counted from below the menu bar, like the formula's other coordinates. Drawn with a one-pixel
// pen, it covers x 4 to 395 and y 40 to 201.
constexpr QRect kFormulaFrame(4, 40, 391, 161);
constexpr int kArrowStep = 16;
constexpr int kCommentEditorMargin = 2;
const QString kEquationFilter = "equation files (*.equ);;all files (*)";

// A QFont sized in pixels reports a point size of -1, which becomes 12 here. A QFont carries no
// colour, so the caller supplies one.
Font FromQFont(const QFont& font, Color color) {
  Font f;
  f.name = FromQString(font.family());
  f.size = font.pointSize() > 0 ? font.pointSize() : 12;
  f.style = (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u);
  f.color = color;
  return f;
}

}  // namespace

QPushButton* EquationFormButton(QWidget* parent, const char* name, const QString& caption, QRect place) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(place);
  return button;
}

// editor_ is built on window_.Formula(). Members are initialised in the order of their
// declaration, so window_ has to be declared before editor_.
TEquationForm::TEquationForm(TCompSet& diagram, UserDialogs& dialogs, std::filesystem::path programFolder,
                             QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::WindowStaysOnTopHint),
      window_(diagram, dialogs),
      editor_(window_.Formula(), dialogs),
      programFolder_(std::move(programFolder)) {
  setObjectName("TEquationForm");
  setWindowTitle("Equation and curve");
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // The width is measured on the text as FontText gives it for the font.
  editor_.SetMeasure([](std::string_view text, const Font& font) {
    const QFontMetrics metrics(ToQFont(font));
    return Size{metrics.horizontalAdvance(FontText(font, text)), metrics.height()};
  });
  window_.SetTextHeight(QFontMetrics(ToQFont(Font{.name = "Arial", .size = 12})).height());
  window_.SetFileChooser([this](bool save) -> std::optional<std::filesystem::path> {
    const QString folder = QString::fromStdString(programFolder_.string());
    const QString chosen = save ? AskSaveFileName(this, "Save As", folder, kEquationFilter)
                                : QFileDialog::getOpenFileName(this, "Open", folder, kEquationFilter);
    // A cancelled dialog returns an empty string, which reaches window_ as no path at all. The
    // UTF-16 form lets the path keep characters outside ASCII.
    if (chosen.isEmpty()) return std::nullopt;
    return std::filesystem::path(chosen.toStdU16String());
  });
  // A new QImage has undefined pixels; ShowCurve(false) below gives it its first content.
  // BuildControls has to run before that, since ShowCurve writes to curveImg_.
  curve_ = QImage(kCurveImageWidth, kCurveImageHeight, QImage::Format_RGB32);
  BuildControls();
  ShowCurve(false);
  Refresh();
  // The relay model's equation objects for every library entry.
  RebuildEquationObjects(diagram);
}

void TEquationForm::BuildControls() {
  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("File");
  file->setObjectName("FileMenu");
  file->addAction("Open...", this, [this] {
    CommitTyping();
    window_.Open();
    Refresh();
  });
  file->addAction("Save As...", this, [this] {
    CommitTyping();
    window_.Save();
    Refresh();
  });
  file->addSeparator();
  // Hiding runs hideEvent, so text still being typed is committed on this way out too.
  file->addAction("E&xit", this, [this] { hide(); });
  // The top margin records the height of the menu bar. Painting, mouse handling and placing of
  // widgets read it back to turn formula coordinates into window coordinates, so it must stay
  // equal to top.
  setContentsMargins(0, bar->sizeHint().height(), 0, 0);
  const int top = bar->sizeHint().height();

  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName("NameEdit");
  nameEdit_->setMaxLength(kEquationNameLength);
  nameEdit_->setGeometry(4, top + 16, 390, 20);
  // textEdited fires for the user's typing but not for setText, so Refresh can write the name
  // without it coming back here.
  connect(nameEdit_, &QLineEdit::textEdited, this, [this](const QString& text) { window_.SetName(FromQString(text)); });
  auto* nameLabel = new QLabel("Name:", this);
  nameLabel->setGeometry(4, top, 60, 16);

  grid_ = new QTableWidget(kEquationGridRows, 2, this);
  grid_->setObjectName("ValueGrid");
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setDefaultSectionSize(kEquationRowHeight + kEquationGridLine);
  grid_->setColumnWidth(0, kEquationColumnWidth);
  grid_->setColumnWidth(1, kEquationColumnWidth);
  // Sized to show all of itself, it has no use for scroll bars.
  grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const Size client = EquationClientSize(grid_->frameWidth());
  // Gives the window its first size, with room for the menu bar above the client area; PlaceGrid
  // later only enlarges it.
  resize(client.width, top + client.height);
  PlaceGrid();
  // A cell's edit reaches the rules when committed (the cell's data changes).
  cells_ = &GridCellEditing::Attach(*grid_, {});
  connect(grid_, &QTableWidget::cellChanged, this, [this](int row, int column) {
    // Refresh fills the cells through the same items, and each changed text emits this signal.
    if (syncing_) return;
    const QTableWidgetItem* item = grid_->item(row, column);
    // The signal gives row then column, SetCell takes column then row. A cell without an item
    // counts as empty text.
    window_.SetCell(column, row, item != nullptr ? FromQString(item->text()) : std::string());
  });

  // The two arrays and roleLabels_ run in parallel, so a role's position has to be the same in all
  // three.
  const EquationRole roles[3] = {EquationRole::Current, EquationRole::Multiplier, EquationRole::Adder};
  static constexpr const char* kLabelNames[3] = {"CurrentLabel", "MultiLabel", "AdderLabel"};
  for (std::size_t i = 0; i < roleLabels_.size(); ++i) {
    RoleLabel& rules = window_.Label(roles[i]);
    auto* label = new QLabel(ToQString(rules.caption), this);
    label->setObjectName(kLabelNames[i]);
    label->setAutoFillBackground(true);
    label->adjustSize();
    // The label is first sized to its caption, and that size is then handed to the rules, which
    // keep the label's position.
    rules.width = label->width();
    rules.height = label->height();
    // The filter is what makes a label draggable: its mouse events are handled in eventFilter.
    label->installEventFilter(this);
    roleLabels_[i] = label;
  }
  RoleLabelWidget(EquationRole::Current)->setToolTip("drag to the correct parameter");

  curveImg_ = new QLabel(this);
  curveImg_->setObjectName("CurveImg");
  curveImg_->setGeometry(400, top + 48, kCurveImageWidth, kCurveImageHeight);
  const auto field = [this](const char* name, QRect place) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setGeometry(place);
    return edit;
  };
  testEdit_ = field("TestEdit", {400, top + 336, 400, 20});
  warnEdit_ = field("WarnEdit", {400, top + 357, 400, 20});
  resultEdit_ = field("ResultEdit", {400, top + 378, 150, 20});

  shapeBut_ = EquationFormButton(this, "ShapeBut", "Edit equation", {596, top + 4, 86, 22});
  shapeBut_->setCheckable(true);
  connect(shapeBut_, &QPushButton::toggled, this, [this](bool down) {
    // menu_ is null until the tool form has registered itself.
    if (menu_ != nullptr) menu_->setVisible(down);
  });
  connect(EquationFormButton(this, "CalcBut", "calculate", {498, top + 4, 76, 22}), &QPushButton::clicked, this,
          [this] {
            CommitTyping();
            window_.Calculate();
            Refresh();
          });
  connect(EquationFormButton(this, "CurveBut", "draw curve", {400, top + 4, 76, 22}), &QPushButton::clicked, this,
          [this] {
            CommitTyping();
            // Drawn before Refresh, so that a warning left by the drawing is shown in the same
            // step.
            ShowCurve(true);
            Refresh();
          });
  auto* add = EquationFormButton(this, "AddBut", "Add Equation To List", {400, top + 26, 126, 22});
  add->setToolTip("Add new curve to set of curves");
  connect(add, &QPushButton::clicked, this, [this] {
    CommitTyping();
    window_.AddToLibrary();
    // The box is refilled because the library may have gained an entry.
    FillEquationBox();
    Refresh();
  });
  auto* putBack = EquationFormButton(this, "PutBackBut", "Save (replace) in List", {548, top + 26, 126, 22});
  putBack->setToolTip("put modified equation back in the original place");
  connect(putBack, &QPushButton::clicked, this, [this] {
    CommitTyping();
    window_.ReplaceInLibrary();
    Refresh();
  });
  connect(EquationFormButton(this, "ClearBut", "Clear equation", {696, top + 26, 104, 22}), &QPushButton::clicked, this,
          [this] {
            CommitTyping();
            window_.Clear();
            Refresh();
          });

  auto* select = new QLabel("Select an equation :", this);
  select->setGeometry(572, top + 378, 128, 20);
  equationBox_ = new QComboBox(this);
  equationBox_->setObjectName("EquationBox");
  equationBox_->setGeometry(702, top + 378, 104, 20);
  // textActivated fires only for a choice by the user, so refilling the box does not load an
  // equation.
  connect(equationBox_, &QComboBox::textActivated, this, [this](const QString& text) {
    CommitTyping();
    window_.SelectEquation(FromQString(text));
    // The picture still shows the previous equation's curve, so it is blanked.
    ShowCurve(false);
    Refresh();
  });

  BuildHelpControls(top);

  textEditor_ = new QLineEdit(this);
  textEditor_->setObjectName("InlineTextEditor");
  textEditor_->setFrame(false);
  textEditor_->setStyleSheet("background: yellow");
  textEditor_->hide();
  connect(textEditor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    // The rules take the text first; SyncEditors then gives the field the rectangle they want for
    // it.
    editor_.TypeText(FromQString(text));
    SyncEditors();
  });
  connect(textEditor_, &QLineEdit::editingFinished, this, [this] {
    // editingFinished also comes when the field loses the focus, as it does when SyncEditors hides
    // it. The flag keeps that from starting a second commit.
    if (syncing_) return;
    editor_.CommitTextEditor();
    SyncEditors();
    update();
  });
  commentEditor_ = new QPlainTextEdit(this);
  commentEditor_->setObjectName("InlineCommentEditor");
  commentEditor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The editor grows with its text: no frame or scroll bars take room from the lines.
  commentEditor_->setFrameShape(QFrame::NoFrame);
  commentEditor_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  commentEditor_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  commentEditor_->document()->setDocumentMargin(kCommentEditorMargin);
  commentEditor_->installEventFilter(this);
  commentEditor_->hide();
  connect(commentEditor_, &QPlainTextEdit::textChanged, this, [this] {
    // Unlike textEdited of a line edit, textChanged also fires for setPlainText, which SyncEditors
    // calls.
    if (syncing_) return;
    std::string text = FromQString(commentEditor_->toPlainText());
    std::string memo;
    for (const char c : text) {
      // The rules keep line ends as a carriage return and a line feed: the three characters of
      // "a\nb" become four. SyncEditors takes the carriage returns out again before it compares.
      if (c == '\n') memo += '\r';
      memo += c;
    }
    editor_.TypeComment(std::move(memo));
    SyncEditors();
  });
}

// Places the grid and enlarges the window where it has become too small, but does not shrink it: a
// window 900 wide stays so when the client area needs 810 and only the height has to grow. The
// frame width is read anew because Refresh sets the grid's style sheet just before, and a style
// can change it.
void TEquationForm::PlaceGrid() {
  const int top = contentsMargins().top();
  const Size grid = EquationGridSize(grid_->frameWidth());
  grid_->setGeometry(kEquationGridLeft, top + kEquationGridTop, grid.width, grid.height);
  const Size client = EquationClientSize(grid_->frameWidth());
  if (width() < client.width || height() < top + client.height)
    resize(std::max(width(), client.width), std::max(height(), top + client.height));
}

// Until this is called menu_ is null, so its uses are guarded.
void TEquationForm::SetMenuWindow(QWidget* menu) { menu_ = menu; }

void TEquationForm::showEvent(QShowEvent* event) {
  // Filled at each showing, so that the list is current even if the library changed while the
  // window was hidden.
  FillEquationBox();
  QWidget::showEvent(event);
}

void TEquationForm::hideEvent(QHideEvent* event) {
  // Keeps text still being typed. Hiding the tools afterwards also releases the "Edit equation"
  // button, through their own hideEvent.
  CommitTyping();
  if (menu_ != nullptr) menu_->hide();
  QWidget::hideEvent(event);
}

void TEquationForm::FillEquationBox() {
  // The box names an equation only when the user chose it: filled, it keeps the name it
  // showed, and shows none at first (rather than the first item, which is not loaded).
  const QString shown = equationBox_->currentText();
  equationBox_->clear();
  for (const EquationWindow::LibraryItem& item : window_.LibraryItems()) equationBox_->addItem(ToQString(item.name));
  // The name was read before clear() emptied the box. If it is no longer in the library, findText
  // gives -1 and the box shows none.
  equationBox_->setCurrentIndex(shown.isEmpty() ? -1 : equationBox_->findText(shown));
}

// Has three outcomes. With draw false, DrawCurve is not called and an empty white picture with a
// black border is shown. With draw true and success, the new curve is shown. With draw true and
// failure, the label keeps the picture it had.
void TEquationForm::ShowCurve(bool draw) {
  QPainter painter(&curve_);
  QPainterCanvas canvas(painter);
  if (!draw || !window_.DrawCurve(canvas)) {
    if (draw) return;  // the warning tells why nothing was drawn
    curve_.fill(Qt::white);
    painter.setPen(Qt::black);
    // One less than the size, because a one-pixel outline reaches one pixel beyond the given width
    // and height.
    painter.drawRect(0, 0, kCurveImageWidth - 1, kCurveImageHeight - 1);
  }
  // Painting has to end before the image is turned into a pixmap.
  painter.end();
  curveImg_->setPixmap(QPixmap::fromImage(curve_));
}

void TEquationForm::Refresh() {
  // Set before the first write to a widget: filling the cells emits cellChanged, which would
  // otherwise call SetCell for each changed one.
  syncing_ = true;
  // The name as the user types it keeps its cursor: only a changed name is written.
  if (const QString name = ToQString(window_.Name()); nameEdit_->text() != name) nameEdit_->setText(name);
  testEdit_->setText(ToQString(window_.ExpressionText()));
  resultEdit_->setText(ToQString(window_.ResultText()));
  warnEdit_->setVisible(window_.Warning().has_value());
  warnEdit_->setText(ToQString(window_.Warning().value_or("")));
  for (int row = 0; row < kEquationGridRows; ++row)
    for (int column = 0; column < 2; ++column) {
      const QString text = ToQString(window_.Cell(column, row));
      // Items are created at the first refresh and reused after that.
      if (grid_->item(row, column) == nullptr)
        grid_->setItem(row, column, new QTableWidgetItem(text));
      else
        grid_->item(row, column)->setText(text);
    }
  grid_->setStyleSheet(window_.GridYellow() ? "QTableWidget { background: yellow }" : "");
  // Follows the style sheet, as the grid's size depends on its frame width.
  PlaceGrid();
  const int top = contentsMargins().top();
  for (const EquationRole role : {EquationRole::Current, EquationRole::Multiplier, EquationRole::Adder}) {
    const RoleLabel& rules = window_.Label(role);
    QLabel* label = RoleLabelWidget(role);
    label->move(rules.left, top + rules.top);
    label->setStyleSheet(rules.green ? "background: lime" : "background: silver");
  }
  // Cleared here because the copying of the fields is done; SyncEditors sets the flag again for
  // its own part and clears it on return.
  syncing_ = false;
  if (curveImg_ != nullptr && window_.CurveCleared()) ShowCurve(false);
  SyncEditors();
  update();
}

// Makes the two inline editors match the rules: visibility, text, font and place. It ends with
// syncing_ false, so a caller that still needs the flag set cannot call it in between.
void TEquationForm::SyncEditors() {
  syncing_ = true;
  const int top = contentsMargins().top();
  const auto place = [top](QWidget* widget, const FormulaInlineEditor& rules) {
    widget->setVisible(rules.visible);
    if (!rules.visible) return;
    widget->setFont(ToQFont(rules.font));
    // At least 16 in each direction, so that an empty text still has a field to type in: a
    // rectangle 5 wide and 20 high becomes 16 by 20.
    widget->setGeometry(rules.rect.left, top + rules.rect.top, std::max(rules.rect.Width(), 16),
                        std::max(rules.rect.Height(), 16));
  };
  const FormulaInlineEditor& text = editor_.TextEditor();
  if (menu_ != nullptr)
    if (auto* font = menu_->findChild<QPushButton*>("FontBut")) font->setVisible(editor_.FontButtonVisible());
  // Written only when it differs, because setText would move the cursor to the end at each
  // keystroke.
  if (text.visible && FromQString(textEditor_->text()) != text.text) textEditor_->setText(ToQString(text.text));
  place(textEditor_, text);
  // Asked for after place, which has made the field visible. A comment editor that loses the focus
  // here does not commit, since eventFilter ignores focus changes while syncing_ is set.
  if (text.visible && !textEditor_->hasFocus()) textEditor_->setFocus();
  const FormulaInlineEditor& comment = editor_.CommentEditor();
  std::string plain = comment.text;
  std::erase(plain, '\r');
  if (comment.visible && FromQString(commentEditor_->toPlainText()) != plain)
    commentEditor_->setPlainText(ToQString(plain));
  place(commentEditor_, comment);
  if (comment.visible) {
    // Its lines as the editor lays them out, which may be higher than the formula's.
    const QTextDocument& document = *commentEditor_->document();
    int needed = 2 * kCommentEditorMargin + 2;
    for (QTextBlock line = document.begin(); line.isValid(); line = line.next())
      needed += static_cast<int>(std::ceil(document.documentLayout()->blockBoundingRect(line).height()));
    if (commentEditor_->height() < needed) commentEditor_->resize(commentEditor_->width(), needed);
    if (!commentEditor_->hasFocus()) commentEditor_->setFocus();
  }
  syncing_ = false;
}

// Surrounds the three role labels, in coordinates below the menu bar. The corners are inclusive
// points: for a label 60 by 16 they are (264, 204) and (332, 284).
QRect TEquationForm::RoleFrame() const {
  const QLabel* current = RoleLabelWidget(EquationRole::Current);
  return QRect(QPoint(264, 204), QPoint(272 + current->width(), 236 + 3 * current->height()));
}

void TEquationForm::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  const int top = contentsMargins().top();
  // From here on the origin lies below the menu bar, where the formula's coordinates start. The
  // mouse handlers subtract the same amount.
  painter.translate(0, top);
  QPainterCanvas canvas(painter);
  // The formula is drawn first, so the frames, captions and handles lie on top of it.
  editor_.Paint(canvas);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(kFormulaFrame);
  painter.setPen(Qt::blue);
  painter.setFont(ToQFont(Font{.name = "Arial", .size = 10}));
  // drawText takes the baseline, so the ascent is added to put the top of the word at y 42.
  painter.drawText(6, 42 + painter.fontMetrics().ascent(), "equation");
  painter.setPen(Qt::gray);
  painter.drawRect(RoleFrame());
  if (const std::optional<Rect> outline = editor_.Outline()) {
    painter.setPen(QPen(Qt::red, 1, Qt::DotLine));
    painter.drawRect(outline->left, outline->top, outline->Width(), outline->Height());
  }
  if (editor_.HandlesShown()) {
    static const QColor kHandleColours[8] = {Qt::black, Qt::cyan, Qt::blue, Qt::cyan,
                                             Qt::green, Qt::cyan, Qt::red,  Qt::cyan};
    // Position in the array decides the colour, and an empty entry draws nothing. Half the size is
    // subtracted to centre the square on its point: a size of 6 at x 100 starts at 97.
    for (std::size_t i = 0; i < 8; ++i)
      if (const std::optional<Point>& h = editor_.Handles()[i])
        painter.fillRect(h->x - kHandleSize / 2, h->y - kHandleSize / 2, kHandleSize, kHandleSize, kHandleColours[i]);
    const Point move = editor_.MoveImage();
    painter.setPen(Qt::black);
    painter.drawRect(move.x, move.y, kMoveImageSize - 1, kMoveImageSize - 1);
    painter.drawLine(move.x + kMoveImageSize / 2, move.y + 2, move.x + kMoveImageSize / 2, move.y + kMoveImageSize - 3);
    painter.drawLine(move.x + 2, move.y + kMoveImageSize / 2, move.x + kMoveImageSize - 3, move.y + kMoveImageSize / 2);
    if (const std::optional<Point> x = editor_.DeleteButton()) {
      painter.drawRect(x->x, x->y, kDeleteButtonSize - 1, kDeleteButtonSize - 1);
      painter.drawText(QRect(x->x, x->y, kDeleteButtonSize, kDeleteButtonSize), Qt::AlignCenter, "X");
    }
  }
}

// What is typed goes into the formula before the window reads, writes or refills it.
void TEquationForm::CommitTyping() {
  // The order matters. Closing the cell edit sends its text to window_ through cellChanged, and
  // TakeTypedTexts copies the inline fields into editor_ before the two commits work on them.
  cells_->CommitOpenEdit();
  TakeTypedTexts();
  editor_.CommitTextEditor();
  editor_.CommitCommentEditor();
  SyncEditors();
  update();
}

void TEquationForm::TakeTypedTexts() {
  // Only a visible editor is read: a hidden one may still hold the text of an earlier edit.
  if (editor_.CommentEditor().visible) {
    std::string memo;
    for (const char c : FromQString(commentEditor_->toPlainText())) {
      if (c == '\n') memo += '\r';
      memo += c;
    }
    editor_.CommentEditor().text = memo;
  }
  if (editor_.TextEditor().visible) editor_.TextEditor().text = FromQString(textEditor_->text());
}

void TEquationForm::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Comes before setFocus, which takes the focus from an inline editor and so sets off its commit.
  // The typed text is then already in editor_, and MouseDown meets the updated formula.
  TakeTypedTexts();
  setFocus();
  // With a menu bar 22 high, a click at y 62 becomes 40, the upper edge of the formula frame.
  const QPoint p = event->position().toPoint() - QPoint(0, contentsMargins().top());
  editor_.MouseDown(p.x(), p.y());
  SyncEditors();
  update();
}

void TEquationForm::mouseMoveEvent(QMouseEvent* event) {
  // A move event names no single button, so the held ones are tested; moves without the left
  // button are ignored.
  if ((event->buttons() & Qt::LeftButton) == 0) return;
  const QPoint p = event->position().toPoint() - QPoint(0, contentsMargins().top());
  editor_.MouseMove(p.x(), p.y());
  update();
}

void TEquationForm::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = event->position().toPoint() - QPoint(0, contentsMargins().top());
  editor_.MouseUp(p.x(), p.y());
  // If the editor is on the select tool after the release, the tool form shows it. setChecked does
  // not emit clicked, so ChooseTool is not called again.
  if (menu_ != nullptr && editor_.Tool() == kFormulaSelectTool)
    if (auto* select = menu_->findChild<QToolButton*>("ResetBut")) select->setChecked(true);
  SyncEditors();
  update();
}

bool TEquationForm::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QPoint p = help->pos() - QPoint(0, contentsMargins().top());
  // The delete button is painted and not a widget, so its hint is found by position. Elsewhere a
  // hint still on screen is taken away.
  if (editor_.OnDeleteButton(p.x(), p.y()))
    QToolTip::showText(help->globalPos(), ToQString(kDeleteButtonHint), this);
  else
    QToolTip::hideText();
  return true;
}

void TEquationForm::keyPressEvent(QKeyEvent* event) {
  const std::pair<int, QPoint> arrows[] = {{Qt::Key_Up, {0, -kArrowStep}},
                                           {Qt::Key_Down, {0, kArrowStep}},
                                           {Qt::Key_Left, {-kArrowStep, 0}},
                                           {Qt::Key_Right, {kArrowStep, 0}}};
  for (const auto& [key, step] : arrows)
    if (event->key() == key) {
      // An arrow shifts the whole formula by 16 pixels; up is negative, as y grows downwards. Keys
      // that an inline editor uses itself do not come here.
      editor_.MoveAll(step.x(), step.y());
      SyncEditors();
      update();
      return;
    }
  QWidget::keyPressEvent(event);
}

bool TEquationForm::eventFilter(QObject* watched, QEvent* event) {
  // The comment goes into the formula when its editor loses the focus within the window; a
  // menu opened or another window (the tools' "font") leaves it open.
  if (watched == commentEditor_ && event->type() == QEvent::FocusOut && !syncing_) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && editor_.CommentEditor().visible) {
      TakeTypedTexts();
      editor_.CommitCommentEditor();
      // The commit is made in the middle of the editor's focus event. Hiding or moving the editor
      // waits until control is back in the event loop.
      QTimer::singleShot(0, this, [this] {
        SyncEditors();
        update();
      });
    }
    // The editor still has to handle the loss of focus itself.
    return false;
  }
  for (const EquationRole role : {EquationRole::Current, EquationRole::Multiplier, EquationRole::Adder}) {
    QLabel* label = RoleLabelWidget(role);
    if (watched != label) continue;
    if (event->type() == QEvent::MouseButtonPress) {
      // Global positions are used because the label moves under the pointer, which would shift its
      // local ones.
      dragFrom_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove &&
               (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0) {
      const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      const RoleLabel& rules = window_.Label(role);
      // Adds the pointer's movement since the last event: a label at left 100 with the pointer
      // going from 300 to 307 is asked to go to 107. dragFrom_ then becomes 307, so the next step
      // is counted from there.
      window_.DragLabel(role, rules.left + now.x() - dragFrom_.x(), rules.top + now.y() - dragFrom_.y());
      dragFrom_ = now;
      Refresh();
    }
    // The label's mouse is the label's: it does not reach the formula drawn on the window.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick)
      return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Makes one exclusive button for each row of the tool table, then the font and delete-all buttons,
// and registers with the equation form at the end, when the children it looks up by name exist.
TEquationMenuForm::TEquationMenuForm(TEquationForm& equations, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool), equations_(equations) {
  setObjectName("TEquationMenuForm");
  setWindowTitle("equation menus");
  auto* layout = new QVBoxLayout(this);
  auto* group = new QButtonGroup(this);
  struct Tool {
    const char* name;
    const char* caption;
    const char* hint;
    int kind;
    bool power;
  };
  // Text and power are the same kind of element; only the last field tells them apart for
  // ChooseTool.
  static constexpr Tool kTools[] = {{"ResetBut", "select", "", kFormulaSelectTool, false},
                                    {"LineBut", "fraction bar", "", kFormulaBar, false},
                                    {"TextBut", "text", "simple expressions", kFormulaText, false},
                                    {"PowerBut", "power", "powers (only)", kFormulaText, true},
                                    {"MemoBut", "A", "For  COMMENTS only", kFormulaComment, false}};
  for (const Tool& tool : kTools) {
    auto* button = new QToolButton(this);
    button->setObjectName(tool.name);
    button->setText(tool.caption);
    button->setToolTip(tool.hint);
    button->setCheckable(true);
    group->addButton(button);
    layout->addWidget(button);
    // The row is captured by value. fontBut_ is created after this loop, which is fine because the
    // handler runs only on a click.
    connect(button, &QToolButton::clicked, this, [this, tool] {
      equations_.Editor().ChooseTool(tool.kind, tool.power);
      fontBut_->setVisible(equations_.Editor().FontButtonVisible());
    });
    // Checks the starting tool without a clicked signal, so ChooseTool is not called during
    // construction.
    if (tool.kind == kFormulaSelectTool) button->setChecked(true);
  }
  fontBut_ = new QPushButton("font", this);
  fontBut_->setObjectName("FontBut");
  fontBut_->hide();
  layout->addWidget(fontBut_);
  connect(fontBut_, &QPushButton::clicked, this, [this] {
    const Font current = equations_.Editor().CommentEditor().font;
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), this);
    // A cancelled dialog leaves the font as it is. The colour is carried over, since the dialog's
    // result has none.
    if (ok) equations_.Editor().ApplyFont(FromQFont(chosen, current.color));
    equations_.Refresh();
  });
  auto* deleteAll = new QPushButton("delete all", this);
  deleteAll->setObjectName("DelAllBut");
  layout->addWidget(deleteAll);
  connect(deleteAll, &QPushButton::clicked, this, [this] {
    equations_.Editor().DeleteAllAsked();
    equations_.Refresh();
  });
  equations.SetMenuWindow(this);
}

void TEquationMenuForm::hideEvent(QHideEvent* event) {
  // Releases the button that opened this form, however the form was hidden. The button's toggled
  // signal then hides it once more, which changes nothing, and a button already released emits no
  // signal, so the two do not call each other endlessly.
  if (auto* shape = equations_.findChild<QPushButton*>("ShapeBut")) shape->setChecked(false);
  QWidget::hideEvent(event);
}

}  // namespace netprot
