/*
 * Builds the palette window for drawing and the two text boxes that lie over the diagram area, and
 * paints the elements with their handles. Clicks and typing go to rules_, which decides what they
 * mean; its changed signal then runs ShowState, which copies the new state back into the widgets.
 * The flag syncing_ keeps that copying from being taken for typing in the memo box. Keyboard focus
 * is part of the design: palette buttons never take it, and a box is left when focus goes
 * elsewhere in the program.
 */
#include "graphics/qt/draw_menu_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "graphics/graphel_drawing.h"
#include "graphics/qt/graphics_text_boxes.h"
#include "graphics/tool_pictures.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/save_file_dialog.h"

namespace netprot {

namespace {

// The index is the tool number passed to ToolClicked and used by ShowState, so names, captions and
// buttons must keep the same order.
constexpr const char* kToolNames[8] = {"ResetBut",    "RectBut",  "EllipBut", "LineBut",
                                       "TriangleBut", "ArrowBut", "TextBut",  "MemoBut"};
constexpr const char* kToolCaptions[8] = {"select", "rect", "ellipse", "line", "triangle", "arrow", "A", "A"};
// In step with kGraphelButtonColours, which supplies the colour for the same index.
constexpr const char* kColourNames[10] = {"Black",  "Grey", "Red",  "Green",   "Blue",
                                          "Yellow", "Lime", "Aqua", "Fuchsia", "White"};

QColor WindowsColour(std::int32_t value) {
  const Color c = GraphelColour(value);
  return QColor(c.Red(), c.Green(), c.Blue());
}

QFont BoxFont(const GraphelFont& font) { return ToQFont(CanvasFont(font)); }

constexpr QSize kToolPictureSize(24, 24);

QIcon ToolIcon(int tool) {
  QPixmap picture(kToolPictureSize);
  // A new pixmap has undefined content, so it is cleared before drawing.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QPainterCanvas canvas(painter);
  DrawToolPicture(canvas, tool, {kToolPictureSize.width(), kToolPictureSize.height()});
  // The painter has to let go of the pixmap before the icon takes it.
  painter.end();
  return QIcon(picture);
}

// Starts from the previous font because a QFont carries no colour; that one is kept.
GraphelFont FromQFont(const QFont& font, const GraphelFont& previous) {
  GraphelFont result = previous;
  result.name = FromQString(font.family());
  // Bold and italic together give 3, the same coding that the font line of a graphics file uses.
  result.style = (font.bold() ? 1 : 0) | (font.italic() ? 2 : 0);
  // Qt gives -1 for a font whose size was set in pixels; the previous size stays then.
  result.size = font.pointSize() > 0 ? font.pointSize() : previous.size;
  return result;
}

}  // namespace

Size GraphelQtMeasure::Extent(const GraphelFont& font, std::string_view text) {
  // Measures with the same font conversion the text boxes use, so the result fits what they show.
  // The height is that of one line, whatever the text.
  const QFontMetrics metrics(BoxFont(font));
  return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

// The order inside matters: the focus policy loop needs the buttons to exist, and ShowState
// touches nearly every widget, so the subscription and the first call come last.
TDrawMenuForm::TDrawMenuForm(TGraphiq& graphics, UserDialogs& dialogs, QWidget& diagramArea, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      graphics_(graphics),
      rules_(graphics, dialogs, measure_),
      area_(diagramArea) {
  setObjectName("TDrawMenuForm");
  setWindowTitle("Graphical elements");
  auto* layout = new QVBoxLayout(this);

  auto* tools = new QHBoxLayout;
  auto* toolGroup = new QButtonGroup(this);
  for (int i = 0; i < 8; ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(kToolNames[i]);
    button->setText(kToolCaptions[i]);
    if (ToolHasPicture(i)) {
      button->setIcon(ToolIcon(i));
      button->setIconSize(kToolPictureSize);
      button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    button->setCheckable(true);
    toolGroup->addButton(button, i);
    tools->addWidget(button);
    toolButtons_[i] = button;
    // Uses clicked, which setChecked does not emit, so ShowState can press a button without
    // sending the click back to the rules.
    connect(button, &QToolButton::clicked, this, [this, i] { rules_.ToolClicked(i); });
  }
  // Hidden but kept in the array, since ShowState looks buttons up by tool number.
  toolButtons_[kGraphelText]->hide();
  toolButtons_[kGraphelNone]->setChecked(true);
  layout->addLayout(tools);

  // Adds one row of colour buttons and returns its group, so that the caller can press the
  // starting button. ShowState does not update these rows; they show the last click.
  const auto colourRow = [&](const char* suffix, const char* hint, int count, auto onClick) {
    auto* row = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < count; ++i) {
      auto* button = new QToolButton(this);
      button->setObjectName(QString(kColourNames[i]) + suffix);
      button->setToolTip(hint);
      button->setCheckable(true);
      button->setStyleSheet(QString("background-color: %1")
                                .arg(WindowsColour(kGraphelButtonColours[static_cast<std::size_t>(i)]).name()));
      group->addButton(button, i);
      row->addWidget(button);
      // The handler is copied into the connection because the local one ends with this call.
      connect(button, &QToolButton::clicked, this,
              [onClick, i] { onClick(kGraphelButtonColours[static_cast<std::size_t>(i)]); });
    }
    layout->addLayout(row);
    return group;
  };
  // Button 9, White, matches the fill colour TGraphiq starts with; likewise Black for the pen and
  // 1 for the width below.
  colourRow("But", "fill color", 10, [this](std::int32_t c) {
    rules_.FillColourClicked(c);
    ReturnToBox();
  })
      ->button(9)
      ->setChecked(true);
  // Nine buttons: the pen row leaves out White, the last name.
  colourRow("LineBut", "line (pen) color", 9, [this](std::int32_t c) {
    rules_.PenColourClicked(c);
    ReturnToBox();
  })
      ->button(0)
      ->setChecked(true);

  auto* widths = new QHBoxLayout;
  auto* widthGroup = new QButtonGroup(this);
  for (int w = 0; w <= 6; ++w) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString("Line%1But").arg(w));
    button->setText(QString::number(w));
    button->setToolTip("line thickness");
    button->setCheckable(true);
    // The button's id is the pen width itself, from 0 to 6.
    widthGroup->addButton(button, w);
    widths->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, w] {
      rules_.PenWidthClicked(w);
      ReturnToBox();
    });
  }
  widthGroup->button(1)->setChecked(true);
  layout->addLayout(widths);

  // Direction buttons and the note button share one panel, so ShowState shows or hides them
  // together.
  dirPanel_ = new QWidget(this);
  auto* directions = new QHBoxLayout(dirPanel_);
  constexpr const char* kDirCaptions[4] = {"^", ">", "v", "<"};
  constexpr const char* kDirHints[4] = {"pointing up", "pointing right", "pointing down", "pointing left"};
  constexpr const char* kDirNames[4] = {"NorthBut", "EastBut", "SouthBut", "WestBut"};
  auto* directionGroup = new QButtonGroup(this);
  for (int d = 0; d < 4; ++d) {
    auto* button = new QToolButton(dirPanel_);
    button->setObjectName(kDirNames[d]);
    button->setText(kDirCaptions[d]);
    button->setToolTip(kDirHints[d]);
    button->setCheckable(true);
    directionGroup->addButton(button, d);
    directions->addWidget(button);
    directionButtons_[d] = button;
    connect(button, &QToolButton::clicked, this, [this, d] {
      rules_.DirectionClicked(d);
      ReturnToBox();
    });
  }
  auto* noteBut = new QToolButton(dirPanel_);
  noteBut->setObjectName("NoteBut");
  noteBut->setText("N O T E");
  noteBut->setCheckable(true);
  directions->addWidget(noteBut);
  // Uses toggled, so the rules hear of both pressing and releasing.
  connect(noteBut, &QToolButton::toggled, this, [this](bool down) { rules_.NoteClicked(down); });
  layout->addWidget(dirPanel_);

  // The note lies over the window's upper left part while it shows.
  noteMemo_ = new QPlainTextEdit(this);
  noteMemo_->setObjectName("NoteMemo");
  // Placed by hand, as it belongs to no layout; this lets it cover other widgets.
  noteMemo_->setGeometry(2, 2, 200, 60);
  QStringList note;
  for (std::string_view line : kGraphicsNoteLines) note << ToQString(line);
  noteMemo_->setPlainText(note.join('\n'));
  noteMemo_->hide();

  auto* actions = new QHBoxLayout;
  fontBut_ = new QPushButton("font", this);
  fontBut_->setObjectName("FontBut");
  connect(fontBut_, &QPushButton::clicked, this, [this] {
    const GraphelFont shown = rules_.FontDialogFont();
    if (const std::optional<GraphelFont> font = ChooseFont(shown)) rules_.FontChosen(*font);
    // Also after a cancelled dialog, which has taken the keyboard from the box.
    ReturnToBox();
  });
  auto* hide = new QCheckBox("hide graphics", this);
  hide->setObjectName("HideBut");
  connect(hide, &QCheckBox::toggled, this, [this](bool down) {
    // Set directly, without the rules, so the repaint has to be announced here.
    graphics_.hidden = down;
    graphics_.repaint.Notify();
  });
  auto* deleteAll = new QPushButton("delete ALL graphical elements", this);
  deleteAll->setObjectName("DelAllBut");
  connect(deleteAll, &QPushButton::clicked, this, [this] { rules_.DeleteAllClicked(); });
  auto* save = new QPushButton("Save as", this);
  save->setObjectName("SaveBut");
  save->setToolTip("save graphics");
  connect(save, &QPushButton::clicked, this, [this] {
    if (const auto file = Choose(true)) rules_.SaveFile(*file);
  });
  auto* open = new QPushButton("Open", this);
  open->setObjectName("OpenBut");
  open->setToolTip("open (recall) graphics");
  connect(open, &QPushButton::clicked, this, [this] {
    if (const auto file = Choose(false)) rules_.OpenFile(*file);
  });
  for (QWidget* w : {static_cast<QWidget*>(fontBut_), static_cast<QWidget*>(hide), static_cast<QWidget*>(deleteAll),
                     static_cast<QWidget*>(save), static_cast<QWidget*>(open)})
    actions->addWidget(w);
  layout->addLayout(actions);

  // A palette: a click on its buttons leaves the keyboard with the text being typed, and
  // no key typed for the text presses one of them.
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Reaches the buttons inside the direction panel too. A button created after this loop would
  // need its policy set separately.
  for (QAbstractButton* button : findChildren<QAbstractButton*>()) button->setFocusPolicy(Qt::NoFocus);

  // The text boxes over the diagram area.
  editBox_ = new GraphicsEditBox(&area_);
  editBox_->setObjectName("GraphicsEditBox");
  editBox_->setStyleSheet("background: yellow");
  editBox_->setFrame(false);
  editBox_->hide();
  memoBox_ = new GraphicsMemoBox(&area_);
  memoBox_->setObjectName("GraphicsMemoBox");
  memoBox_->setLineWrapMode(QPlainTextEdit::NoWrap);
  memoBox_->setFrameShape(QFrame::NoFrame);
  // The box grows with its text; scroll bars would only cover it.
  memoBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoBox_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoBox_->hide();
  // textEdited comes from the user's typing alone, not from setText, so this handler needs no
  // syncing_ test. The memo box offers just textChanged, which also comes from setPlainText.
  connect(editBox_, &QLineEdit::textEdited, this,
          [this](const QString& text) { rules_.EditBoxTyped(FromQString(text)); });
  connect(memoBox_, &QPlainTextEdit::textChanged, this, [this] {
    if (syncing_) return;
    std::string text = FromQString(memoBox_->toPlainText());
    // The element keeps its line breaks as CR LF.
    std::string crlf;
    for (char ch : text) {
      if (ch == '\n') crlf += '\r';
      crlf += ch;
    }
    rules_.MemoBoxTyped(crlf, memoBox_->hasFocus());
  });
  // A box is left when the keyboard goes anywhere but this window and the dialogs it opens:
  // the direction, colour and font buttons act on the element being typed.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
    // No focus widget means that the program lost the keyboard, and an open box stays as it is.
    if (now == nullptr || Owns(*now)) return;
    // Moving from one box to the other ends just the one that was left.
    if (now != editBox_) rules_.EditBoxExit();
    if (now != memoBox_) rules_.MemoBoxExit();
  });

  changed_ = rules_.changed.Subscribe([this] { ShowState(); });
  ShowState();
}

// The connections go first: deleting a box that has the focus can raise focusChanged, and a late
// change would run ShowState on deleted boxes.
TDrawMenuForm::~TDrawMenuForm() {
  disconnect(focusWatch_);
  changed_.Reset();
  delete editBox_;
  delete memoBox_;
}

std::optional<std::filesystem::path> TDrawMenuForm::Choose(bool save) {
  // A chooser that has been set takes the place of both file dialogs.
  if (chooser_) return chooser_(save);
  const QString filter = "graph files (*.grf);;all files (*.*)";
  // Graphics files are looked for beside the program.
  const QString folder = QCoreApplication::applicationDirPath();
  const QString file = save ? AskSaveFileName(this, "Save as", folder, filter)
                            : QFileDialog::getOpenFileName(this, "Open", folder, filter);
  if (file.isEmpty()) return std::nullopt;
  return std::filesystem::path(file.toStdString());
}

std::optional<GraphelFont> TDrawMenuForm::ChooseFont(const GraphelFont& shown) {
  if (fontChooser_) return fontChooser_(shown);
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, BoxFont(shown), this);
  // Cancelling gives no font, so the caller leaves the element as it was.
  if (!ok) return std::nullopt;
  return FromQFont(font, shown);
}

// The parent chain runs across window borders, so a dialog opened with this window as parent
// counts as its own. The text boxes do not, their parent being the diagram area; the focus handler
// tests for them by itself.
bool TDrawMenuForm::Owns(const QWidget& widget) const {
  for (const QWidget* w = &widget; w != nullptr; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

void TDrawMenuForm::ReturnToBox() {
  QWidget* box = editBox_->isVisible() ? static_cast<QWidget*>(editBox_)
                 : memoBox_->isVisible() ? static_cast<QWidget*>(memoBox_)
                                         : nullptr;
  if (box == nullptr) return;
  // Focus works only in the active window, and a dialog or this palette may have been in front.
  box->activateWindow();
  box->setFocus();
}

// Runs after each change of the rules and may run at every keystroke, so it writes a text or takes
// the focus just where something differs.
void TDrawMenuForm::ShowState() {
  syncing_ = true;
  if (QAbstractButton* tool = toolButtons_[rules_.Tool()]) tool->setChecked(true);
  dirPanel_->setVisible(rules_.DirPanelVisible());
  if (QAbstractButton* direction = directionButtons_[DrawnDirection(graphics_.direction)]) direction->setChecked(true);
  noteMemo_->setVisible(rules_.NoteShown());
  // Brings the note above the sibling widgets it overlaps.
  if (rules_.NoteShown()) noteMemo_->raise();
  fontBut_->setVisible(rules_.FontButVisible());
  const auto place = [](QWidget& widget, const GraphelEditBox& box) {
    // At least 16 pixels each way, so a box for an empty or tiny element can still be seen and
    // used.
    widget.setGeometry(box.box.left, box.box.top, std::max(box.box.Width(), 16), std::max(box.box.Height(), 16));
  };
  const GraphelEditBox& edit = rules_.EditBox();
  if (edit.visible) {
    place(*editBox_, edit);
    editBox_->setFont(BoxFont(edit.font));
    // Setting an equal text would throw the cursor to the end in the middle of typing.
    if (FromQString(editBox_->text()) != edit.text) editBox_->setText(ToQString(edit.text));
    // Takes the focus when the box appears, not at later refreshes.
    if (!editBox_->isVisible()) {
      editBox_->show();
      editBox_->setFocus();
    }
  } else {
    editBox_->hide();
  }
  const GraphelEditBox& memo = rules_.MemoBox();
  if (memo.visible) {
    place(*memoBox_, memo);
    memoBox_->setFont(BoxFont(memo.font));
    // The memo box gives line breaks as bare LFs, so the element's "a\r\nb" has to be compared as
    // "a\nb". Otherwise each refresh would reset the text and the cursor.
    std::string plain;
    for (char ch : memo.text)
      if (ch != '\r') plain += ch;
    if (FromQString(memoBox_->toPlainText()) != plain) memoBox_->setPlainText(ToQString(plain));
    if (!memoBox_->isVisible()) {
      memoBox_->show();
      memoBox_->setFocus();
    }
  } else {
    memoBox_->hide();
  }
  // Cleared after the memo text is set, since textChanged arrives during that call.
  syncing_ = false;
  area_.update();
}

// Elements first and handles after them, so the handles of the current element stay visible over
// whatever covers it.
void TDrawMenuForm::Paint(QPainter& painter) {
  QPainterCanvas canvas(painter);
  graphics_.DrawGraphics(canvas, rules_.Drawn());
  const GraphelHandles& handles = rules_.Handles();
  if (!handles.visible) return;
  // One colour per marker, by index; more than eight markers would need more colours here.
  static const QColor kMarkerColours[8] = {Qt::black, Qt::cyan, Qt::blue, Qt::cyan,
                                           Qt::green, Qt::cyan, Qt::red,  Qt::cyan};
  for (std::size_t i = 0; i < handles.markers.size(); ++i)
    if (handles.markerShown[i])
      painter.fillRect(handles.markers[i].x, handles.markers[i].y, kMarkerSize, kMarkerSize, kMarkerColours[i]);
  const Point m = handles.moveHandle;
  painter.setPen(Qt::black);
  painter.setBrush(Qt::NoBrush);
  // A one-pixel outline is drawn one pixel wider than the given size, so the minus 1 makes it
  // cover exactly kMoveHandleSize.
  painter.drawRect(m.x, m.y, kMoveHandleSize - 1, kMoveHandleSize - 1);
  painter.drawLine(m.x + kMoveHandleSize / 2, m.y + 3, m.x + kMoveHandleSize / 2, m.y + kMoveHandleSize - 4);
  painter.drawLine(m.x + 3, m.y + kMoveHandleSize / 2, m.x + kMoveHandleSize - 4, m.y + kMoveHandleSize / 2);
  constexpr const char* kButtonTexts[3] = {"X", "v", "c"};
  // These are painted, not widgets, and take no clicks by themselves. The black pen set above
  // serves for their frames and letters too.
  for (std::size_t i = 0; i < handles.buttons.size(); ++i) {
    const QRect r(handles.buttons[i].x, handles.buttons[i].y, kElementButtonSize, kElementButtonSize);
    painter.fillRect(r, QColor(212, 208, 200));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.drawText(r, Qt::AlignCenter, kButtonTexts[i]);
  }
}

void TDrawMenuForm::hideEvent(QHideEvent* event) {
  // The rules come first, so whoever listens to Hidden finds them already told.
  rules_.WindowHidden();
  QWidget::hideEvent(event);
  Q_EMIT Hidden();
}

}  // namespace netprot
