// The relay chart window's saved relay lists, markers and lines, floating labels and picture
// export.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/text_file.h"
#include "protection/chart/chart_window_layout.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/label_font_dialog.h"
#include "protection/chart/qt/label_list_forms.h"
#include "protection/chart/qt/left_button_drag.h"
#include "protection/chart/qt/relay_chart_window.h"
#include "protection/chart/qt/relay_chart_window_parts.h"
#include "protection/chart/qt/time_diff_form.h"
#include "protection/chart/relay_lists.h"
#include "protection/chart/saved_relay_lists.h"

namespace netprot {

using namespace relay_chart_window;  // NOLINT: the window's own helpers

namespace {

// Pixels left free between stacked labels: with labels 17 high, one at 100 is followed by the next
// at 121.
constexpr int kLabelGap = 4;
constexpr std::array<PictureFilter, 3> kChartExportFilters = {{{PictureFileFormat::Svg, "svg picture"},
                                                               {PictureFileFormat::Bitmap, "bitmap"},
                                                               {PictureFileFormat::Jpeg, "jpeg"}}};

// A Windows colour value (0x00BBGGRR).
Color WindowsColour(int value) { return Color{static_cast<std::uint32_t>(value) & 0xFFFFFFu}; }

// A label font in points, as the font dialogue gives it.
QFont LabelQFont(const std::string& face, int size, unsigned style) {
  // The counterpart of ShownFont: the same four style bits are read here and written there, so a
  // font taken from a control and set again keeps its look. A new style bit has to be added to
  // both.
  QFont font(ToQString(face), size);
  font.setBold((style & fsBold) != 0);
  font.setItalic((style & fsItalic) != 0);
  font.setUnderline((style & fsUnderline) != 0);
  font.setStrikeOut((style & fsStrikeOut) != 0);
  return font;
}

// The font a control shows its text in, with the colour of its text.
Font ShownFont(const QWidget& widget, QPalette::ColorRole text) {
  const QFont& q = widget.font();
  Font font;
  font.name = FromQString(q.family());
  // Qt reports -1 here for a font whose size was set in pixels, so the controls read this way need
  // fonts set in points.
  font.size = q.pointSize();
  font.style = (q.bold() ? fsBold : 0u) | (q.italic() ? fsItalic : 0u) | (q.underline() ? fsUnderline : 0u) |
               (q.strikeOut() ? fsStrikeOut : 0u);
  // The caller names the palette role because the kinds of control differ: line edits draw with
  // Text, labels with WindowText.
  const QColor c = widget.palette().color(text);
  font.color = Color::Rgb(c.red(), c.green(), c.blue());
  return font;
}

}  // namespace

// The span refers to a constant that lives as long as the program, so a caller may keep it.
std::span<const PictureFilter> TRelayCurr::ExportFilters() { return kChartExportFilters; }

// --- building ------------------------------------------------------------------------------

void TRelayCurr::BuildSavedLists() {
  // Makes the chooser, one list box with its buttons that serves saving, recalling and deleting,
  // and then the marker, line and time difference windows.
  QWidget* client = centralWidget();
  coordBox_ = new QListWidget(client);
  coordBox_->setObjectName("CoordBox");
  // The filter lets Return in the list stand for a click on the button; see eventFilterLabels.
  coordBox_->installEventFilter(this);
  const auto button = [&](const char* name, const char* caption, void (TRelayCurr::*click)()) {
    auto* b = new QPushButton(caption, client);
    b->setObjectName(name);
    connect(b, &QPushButton::clicked, this, click);
    return b;
  };
  saveBut_ = button("SaveBut", "Save", &TRelayCurr::SaveButClick);
  cancelBut_ = button("CancelBut", "Cancel", &TRelayCurr::CancelButClick);
  recallBut_ = button("RecallBut", "Recall", &TRelayCurr::RecallButClick);
  deleteBut_ = button("DeleteBut", "Delete", &TRelayCurr::DeleteButClick);
  const int top = kTitleTop + kTitleHeight;
  saveBut_->setGeometry(0, top, 60, 22);
  cancelBut_->setGeometry(62, top, 60, 22);
  // Save, Recall and Delete share one place, as ShowChooser shows just one of them at a time.
  // Cancel stands beside it, and the list begins 2 pixels below the 22 pixel buttons.
  recallBut_->setGeometry(0, top, 60, 22);
  deleteBut_->setGeometry(0, top, 60, 22);
  coordBox_->setGeometry(0, top + 24, 200, 100);
  // Touches all five chooser widgets, so it can run only after the last of them is made.
  HideChooser();

  markerForm_ = new TMarkerForm(chart_.markers, this);
  lineForm_ = new TLineForm(chart_.lines, this);
  // Both windows call this after a change. Without a shown relay there is no chart to draw again,
  // and the change waits in the list.
  const auto redraw = [this] {
    if (chart_.ShownRelay() != nullptr) Redraw();
  };
  markerForm_->SetChanged(redraw);
  lineForm_->SetChanged(redraw);
  timeDiffForm_ = new TTimeDiffForm(chart_, diagram_, this);
  // However the time difference window gets hidden, the rules hear of it, and the menu state is
  // shown again to match.
  timeDiffForm_->SetHidden([this] {
    rules_.WindowHidden();
    ShowMenuState();
  });
}

// Needs image_ from BuildControls. The labels on the chart and the panel that edits them are
// separate widgets: LabelDlgClick copies from labels to panel, and OKButClick copies back.
void TRelayCurr::BuildFloatingLabels() {
  QWidget* client = centralWidget();
  labelFont_ = QFont("Liberation Sans", 10);
  for (std::size_t k = 0; k < floatLabels_.size(); ++k) {
    auto* label = new QLabel("txt", client);
    label->setObjectName(QString("FloatLabel") + QChar('A' + static_cast<int>(k)));
    label->setAttribute(Qt::WA_TranslucentBackground);
    // The labels have no dragging of their own; the filter moves all of them together when one is
    // dragged.
    label->installEventFilter(this);
    label->hide();
    floatLabels_[k] = label;
  }
  labelPanel_ = new QWidget(client);
  labelPanel_->setObjectName("LabelPanel");
  labelPanel_->setAutoFillBackground(true);
  new LeftButtonDrag(*labelPanel_, *labelPanel_);
  auto* showCaption = new QLabel("show", labelPanel_);
  // LayOutLabelPanel finds this caption and the three buttons by object name and uses the result
  // unchecked, so a name changed here must be changed there too.
  showCaption->setObjectName("ShowLabel");
  for (std::size_t k = 0; k < labelEdits_.size(); ++k) {
    labelEdits_[k] = new QLineEdit(labelPanel_);
    labelEdits_[k]->setObjectName(QString("Line%1Edit").arg(k + 1));
    // The filter sees each key before the line does and can hold back characters that the label
    // text can't contain.
    labelEdits_[k]->installEventFilter(this);
    showBoxes_[k] = new QCheckBox(labelPanel_);
    showBoxes_[k]->setObjectName(QString("ShowBox") + QChar('A' + static_cast<int>(k)));
    showBoxes_[k]->setChecked(true);
  }
  auto* ok = new QPushButton("OK", labelPanel_);
  ok->setObjectName("OKBut");
  connect(ok, &QPushButton::clicked, this, &TRelayCurr::OKButClick);
  auto* cancel = new QPushButton("cancel", labelPanel_);
  cancel->setObjectName("CancelWriteBut");
  // The lines may keep unfinished text, which does no harm: LabelDlgClick fills them anew from the
  // labels at the next opening.
  connect(cancel, &QPushButton::clicked, this, [this] { SetPanelVisible(*labelPanel_, false); });
  auto* fontBut = new QPushButton("Font", labelPanel_);
  fontBut->setObjectName("FontBut");
  connect(fontBut, &QPushButton::clicked, this, &TRelayCurr::FontButClick);
  // Only now do all the panel's children exist under the names the layout looks for.
  LayOutLabelPanel();
  labelPanel_->hide();
  PlaceFloatingLabels(1 + ChartAxes::kLeft + 1, image_->y() + image_->height() / 2);
}

void TRelayCurr::LayOutLabelPanel() {
  // The panel at the plot's top-left corner, as wide as the plot; "show" over the check
  // boxes, the buttons 44 pixels wide at its right edge beside the lines, which reach to 8
  // pixels before them.
  constexpr int kLeastWidth = 200;
  // A narrow chart still gets a usable panel: below 200 pixels of plot the panel stays 200 wide
  // and reaches past the plot.
  const int width = std::max(image_->width() - ChartAxes::kLeft - ChartAxes::kRight, kLeastWidth);
  auto* showCaption = labelPanel_->findChild<QLabel*>("ShowLabel");
  showCaption->adjustSize();
  showCaption->move(4, 2);
  // The caption's height depends on the font, so it is adjusted first and the rows start below its
  // real size.
  const int firstRow = showCaption->y() + showCaption->height() + 2;
  labelPanel_->setGeometry(image_->x() + ChartAxes::kLeft, image_->y() + ChartAxes::kTop, width, firstRow + 3 * 24);
  for (std::size_t k = 0; k < labelEdits_.size(); ++k) {
    const int y = firstRow + static_cast<int>(k) * 24;
    showBoxes_[k]->setGeometry(4, y, 20, 20);
    // At the least width of 200 a line is 200 - 44 - 8 - 26 - 4 = 118 wide. It runs from 26 to
    // 144, and the buttons start at 152 and end 4 pixels before the edge.
    labelEdits_[k]->setGeometry(26, y, width - 44 - 8 - 26 - 4, 20);
  }
  int y = firstRow - 1;
  for (const char* name : {"OKBut", "CancelWriteBut", "FontBut"}) {
    labelPanel_->findChild<QPushButton*>(name)->setGeometry(width - 48, y, 44, 22);
    y += 24;
  }
}

// --- saved relay lists ---------------------------------------------------------------------

void TRelayCurr::ShowChooser(const std::vector<std::string>& entries, QPushButton* action, bool withNew) {
  coordBox_->clear();
  for (const std::string& e : entries) coordBox_->addItem(ToQString(e));
  const int rows = static_cast<int>(entries.size()) + (withNew ? 1 : 1);
  // An empty list has no row to measure and Qt answers -1; the floor of 14 keeps the box from
  // collapsing.
  const int rowHeight = std::max(coordBox_->sizeHintForRow(0), 14);
  // Five rows of 17 pixels give 5 * 17 + 4 = 89, but never more than half the window's height;
  // beyond that the list scrolls.
  coordBox_->resize(coordBox_->width(), std::min(rows * rowHeight + 4, height() / 2));
  // Exactly the button passed in stays visible. Its visibility is also how the key filter later
  // knows what the chooser was opened for.
  for (QPushButton* b : {saveBut_, recallBut_, deleteBut_}) b->setVisible(b == action);
  cancelBut_->show();
  coordBox_->show();
  coordBox_->raise();
  action->raise();
  cancelBut_->raise();
  // The first entry is chosen at once, so Return works without a click. With no entries the
  // current row stays -1, which the click handlers check for.
  if (coordBox_->count() > 0) coordBox_->setCurrentRow(0);
  coordBox_->setFocus();
}

void TRelayCurr::HideChooser() {
  // The element type is written out because the list mixes a list box with buttons, and the
  // compiler couldn't work out a common type by itself.
  for (QWidget* w : std::initializer_list<QWidget*>{coordBox_, saveBut_, cancelBut_, recallBut_, deleteBut_})
    SetPanelVisible(*w, false);
}

void TRelayCurr::SaveItemClick() {
  // The chosen row is later handed to SaveRelayList as it is, so the order of these entries must
  // be the one that function counts in.
  ShowChooser(SaveChooserEntries(diagram_.FileLists().savedRelayLists), saveBut_, true);
}

void TRelayCurr::RecallItemClick() {
  // A parameter being edited on the diagram is taken first.
  editor_->Deactivate();
  ShowChooser(SavedListNames(diagram_.FileLists().savedRelayLists), recallBut_, false);
}

void TRelayCurr::DeleteItemClick() {
  // An edit still open on the diagram is ended first here too, before the names are read.
  editor_->Deactivate();
  ShowChooser(SavedListNames(diagram_.FileLists().savedRelayLists), deleteBut_, false);
}

void TRelayCurr::CancelButClick() { HideChooser(); }

void TRelayCurr::SaveButClick() {
  const int entry = coordBox_->currentRow();
  // Without a chosen row nothing is saved, yet the chooser closes. The title and the notes are
  // read from their boxes at this moment, as they aren't part of the chart.
  if (entry >= 0)
    SaveRelayList(diagram_.FileLists().savedRelayLists, entry, chart_, FromQString(titleEdit_->text()),
                  MemoTextLines(FromQString(otherMemo_->toPlainText())));
  HideChooser();
}

void TRelayCurr::RecallButClick() {
  // Read before anything else, since the row is the index of the saved list. The names in the
  // chooser must therefore stand in the same order as the saved lists themselves.
  const int entry = coordBox_->currentRow();
  if (entry < 0) return;
  // The labels shown belong to the chart that is about to be replaced.
  HideFloatingLabels();
  const std::optional<RecalledChart> recalled = RecallRelayList(diagram_, static_cast<std::size_t>(entry), chart_);
  HideChooser();
  // Without a result the title, the notes and the marker and line windows stay as they are.
  if (!recalled) return;
  titleEdit_->setText(ToQString(recalled->title));
  // A list saved with notes replaces the whole text; one without them gets the empty template, so
  // that notes of the previous chart don't stay under the new one.
  if (recalled->notes) {
    otherMemo_->clear();
    QString text;
    for (const std::string& line : *recalled->notes) text += ToQString(line) + "\n";
    otherMemo_->setPlainText(text);
  } else {
    OtherMemoInitialize();
  }
  // The callback may be unset, and calling an empty one would throw.
  if (recalled->missing && showWarnings_) showWarnings_();
  // The recalled markers and lines replace the lists, also in their windows on show.
  markerForm_->ListChanged();
  lineForm_->ListChanged();
  // Comes last, so that the chart is drawn with the title, notes, markers and lines already in
  // place. With no relay in the first slot nothing is shown anew.
  if (TComp* first = chart_.RelayOfSlot(0)) ShowRelayCurve(first);
}

void TRelayCurr::DeleteButClick() {
  const int entry = coordBox_->currentRow();
  // As in a recall, the row is the index of the saved list. The names are read afresh at each
  // opening, so the indexes are right again after a deletion.
  if (entry >= 0) DeleteRelayList(diagram_.FileLists().savedRelayLists, static_cast<std::size_t>(entry));
  HideChooser();
}

// Adds a marker from outside the marker window. If the list refuses it, false is returned before
// anything is touched; otherwise the marker window and the chart both follow the changed list.
bool TRelayCurr::MarkerPortOf::AddChartMarker(std::string_view name, float current, float time, float voltage,
                                              int type) {
  if (!AppendChartMarker(window_.chart_.markers, name, current, time, voltage, type)) return false;
  window_.markerForm_->ListChanged();
  window_.Redraw();
  return true;
}

// --- floating labels -----------------------------------------------------------------------

void TRelayCurr::PlaceFloatingLabels(int left, int top) {
  // Only the first label's position counts, and the others follow from it; this is why the rest of
  // the code reads and stores the place of floatLabels_[0] alone. Each label must take its font
  // and size before its height is used for the next one.
  int y = top;
  for (QLabel* label : floatLabels_) {
    label->setFont(labelFont_);
    label->adjustSize();
    label->move(left, y);
    y += label->height() + kLabelGap;
  }
}

// Clears the texts as well as hiding the labels. As the label panel is filled from them, it then
// opens with empty lines.
void TRelayCurr::HideFloatingLabels() {
  for (QLabel* label : floatLabels_) {
    label->clear();
    label->hide();
  }
}

// Goes further than hiding: the lines of the panel are emptied too.
void TRelayCurr::ClearFloatingLabels() {
  HideFloatingLabels();
  for (QLineEdit* edit : labelEdits_) edit->clear();
}

void TRelayCurr::ShowFloatingLabel() {
  // The owner answers with one of several outcomes for the shown relay: hide the labels, show a
  // given text, or, for any other answer, leave them just as they are.
  const FloatingLabelOwner::ShowResult r = labelOwner_.Show(chart_.ShownRelay(), rules_.CombinedChart());
  if (r.showing == FloatingLabelOwner::Showing::Hide) {
    HideFloatingLabels();
    return;
  }
  if (r.showing != FloatingLabelOwner::Showing::Show) return;
  const FloatingLabelText& t = r.label;
  // Must come before the loop and the placing below, which take the font and colour from the
  // members set here.
  SetLabelFont(t.face, t.size, static_cast<unsigned>(t.style), WindowsColour(t.color));
  const bool menuChecked = rules_.Checked(ChartItem::FloatingLabel);
  for (std::size_t k = 0; k < floatLabels_.size(); ++k) {
    floatLabels_[k]->setText(ToQString(t.lines[k]));
    SetTextColour(*floatLabels_[k], labelColour_);
    labelEdits_[k]->setText(ToQString(t.lines[k]));
    labelEdits_[k]->setFont(labelFont_);
    SetTextColour(*labelEdits_[k], labelColour_);
    // A label shows only if both the menu item and its own tick allow it; the text is set in
    // either case, so that it is ready when they change.
    floatLabels_[k]->setVisible(menuChecked && showBoxes_[k]->isChecked());
    floatLabels_[k]->raise();
  }
  // A label text without a stored place stays where the labels are now. The call is needed even
  // then, because new text or a new font changes their sizes.
  PlaceFloatingLabels(t.HasPlace() ? t.left : floatLabels_[0]->x(), t.HasPlace() ? t.top : floatLabels_[0]->y());
}

// Only remembers the font and colour. The labels take the font in PlaceFloatingLabels, and the
// colour where SetTextColour is called for them.
void TRelayCurr::SetLabelFont(const std::string& face, int size, unsigned style, Color colour) {
  labelFont_ = LabelQFont(face, size, style);
  labelColour_ = colour;
}

// The first line speaks for all of them, as the code here gives every line the same font and
// colour.
Font TRelayCurr::LinesFont() const { return ShownFont(*labelEdits_[0], QPalette::Text); }

void TRelayCurr::FontButClick() {
  // The dialogue starts with the font of the lines; cancelled, it changes nothing. The
  // lines show the font chosen; the labels take it only with "OK".
  const std::optional<Font> chosen =
      chooseFont_ ? chooseFont_(LinesFont()) : LabelFontDialog::Choose(this, LinesFont());
  // Done before the answer is looked at, so that the keyboard comes back after a cancelled
  // dialogue as well.
  TakeKeyboardBack();
  if (!chosen) return;
  const QFont font = LabelQFont(chosen->name, chosen->size, chosen->style);
  for (QLineEdit* edit : labelEdits_) {
    edit->setFont(font);
    SetTextColour(*edit, chosen->color);
  }
}

// Starts from what the labels show now, which drops text or a font left over from a cancelled
// edit. The layout is redone first because the chart may have changed size since the last opening.
void TRelayCurr::LabelDlgClick() {
  LayOutLabelPanel();
  for (std::size_t k = 0; k < labelEdits_.size(); ++k) {
    labelEdits_[k]->setText(floatLabels_[k]->text());
    labelEdits_[k]->setFont(labelFont_);
    SetTextColour(*labelEdits_[k], labelColour_);
  }
  labelPanel_->show();
  labelPanel_->raise();
}

void TRelayCurr::OKButClick() {
  // The panel's lines hold the font chosen with the Font button, and this is where it becomes the
  // labels' own. It has to happen before the labels are coloured and placed.
  const Font lines = LinesFont();
  SetLabelFont(lines.name, lines.size, lines.style, lines.color);
  FloatingLabelText t;
  for (std::size_t k = 0; k < floatLabels_.size(); ++k) {
    t.lines[k] = FromQString(labelEdits_[k]->text());
    floatLabels_[k]->setText(labelEdits_[k]->text());
    SetTextColour(*floatLabels_[k], labelColour_);
    floatLabels_[k]->setVisible(showBoxes_[k]->isChecked());
  }
  // The place stays the same, but the new texts and font need new sizes, and the second and third
  // label may have to move.
  PlaceFloatingLabels(floatLabels_[0]->x(), floatLabels_[0]->y());
  SetPanelVisible(*labelPanel_, false);
  t.face = lines.name;
  t.size = lines.size;
  t.style = static_cast<int>(lines.style);
  // ShowFloatingLabel turns this number back into a colour through WindowsColour, which keeps its
  // low 24 bits.
  t.color = static_cast<int>(lines.color.value);
  // Read after the placing above, so that the record has the final position.
  t.left = floatLabels_[0]->x();
  t.top = floatLabels_[0]->y();
  labelOwner_.Write(chart_.ShownRelay(), t);
}

// Reports where the stack of labels stands now; the first label's corner is enough, since the
// others are placed from it.
void TRelayCurr::FloatLabelDropped() { labelOwner_.Dropped(floatLabels_[0]->x(), floatLabels_[0]->y()); }

void TRelayCurr::KeepFloatingLabelsInPlot(const QRect& oldImage) {
  // Can be called before BuildFloatingLabels has made the labels, hence the null check. With an
  // unchanged chart there is nothing to move or to report.
  if (floatLabels_[0] == nullptr || oldImage == image_->geometry()) return;
  // The corner is that of the new plot. It fits the position worked out below, which has already
  // been shifted along with the chart.
  const Point corner{image_->x() + ChartAxes::kLeft, image_->y() + ChartAxes::kTop};
  const auto plot = [](QSize image) {
    return Size{image.width() - ChartAxes::kLeft - ChartAxes::kRight,
                image.height() - ChartAxes::kTop - ChartAxes::kBottom};
  };
  // The labels move with the chart, then scale with its plot.
  const QPoint moved = floatLabels_[0]->pos() + image_->pos() - oldImage.topLeft();
  const Point at = RescaledInPlot({moved.x(), moved.y()}, corner, plot(oldImage.size()), plot(image_->size()));
  PlaceFloatingLabels(at.x, at.y);
  // Reported like a drop by hand, so that the owner knows the new place too.
  FloatLabelDropped();
}

bool TRelayCurr::eventFilterLabels(QObject* watched, QEvent* event) {
  // The label lines refuse the label text's separators, typed or pasted.
  for (QLineEdit* edit : labelEdits_) {
    if (watched != edit || event->type() != QEvent::KeyPress) continue;
    auto* key = static_cast<QKeyEvent*>(event);
    // The paste is done here with the separators taken out. Returning true then keeps the line
    // from pasting the unfiltered text a second time.
    if (key->matches(QKeySequence::Paste)) {
      edit->insert(ToQString(WithoutFloatingLabelSeparators(FromQString(QApplication::clipboard()->text()))));
      return true;
    }
    // Only a key that gives a single byte is tested. Arrow keys and the like give no text and pass
    // on to the line; true swallows a character that isn't allowed.
    const std::string typed = FromQString(key->text());
    return typed.size() == 1 && !FloatingLabelKeyAllowed(typed[0]);
  }
  // Return and the keypad's Enter alike.
  if (watched == coordBox_ && event->type() == QEvent::KeyPress &&
      (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
       static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter)) {
    // ShowChooser leaves a single action button visible, so Return in the list does what the
    // visible Save or Recall button would do.
    if (saveBut_->isVisible())
      SaveButClick();
    else if (recallBut_->isVisible())
      RecallButClick();
    // The key ends here and isn't handled by the list box as well.
    return true;
  }
  const auto label = std::find(floatLabels_.begin(), floatLabels_.end(), watched);
  const QEvent::Type type = event->type();
  if (label == floatLabels_.end() ||
      (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
    // Where in the label the mouse took hold, measured from the label's own corner.
    labelGrip_ = mouse->position().toPoint();
  } else if (event->type() == QEvent::MouseMove && mouse->buttons().testFlag(Qt::LeftButton)) {
    // Positions are relative to the label, which moves along. With the grip at (5, 5) and the
    // mouse at (8, 5) everything moves 3 to the right, and the mouse is over (5, 5) again. The
    // difference is thus the movement since the last event, whichever label is held.
    const QPoint by = mouse->position().toPoint() - labelGrip_;
    PlaceFloatingLabels(floatLabels_[0]->x() + by.x(), floatLabels_[0]->y() + by.y());
  } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
    // The new place is reported once at the end of the drag and not at each step.
    FloatLabelDropped();
  }
  return false;
}

// --- pictures ------------------------------------------------------------------------------

void TRelayCurr::PaintLabelsAndNotes(QPainter& painter, int top) {
  // The notes' first three lines, when the notes box shows some.
  const QStringList lines = otherMemo_->toPlainText().split('\n');
  if (otherMemo_->isVisible() && !otherMemo_->toPlainText().isEmpty()) {
    painter.setFont(otherMemo_->font());
    painter.setPen(Qt::black);
    // drawText wants the baseline and not the top edge, so the ascent is added below: with an
    // ascent of 11 and a step of 15, the three lines stand 11, 26 and 41 below the top of the box.
    const int h = painter.fontMetrics().height() + 1;
    for (int k = 0; k < std::min<int>(3, static_cast<int>(lines.size())); ++k)
      painter.drawText(otherMemo_->x(), top + otherMemo_->y() + k * h + painter.fontMetrics().ascent(), lines[k]);
  }
}

// Prepares both forms of the picture: the bitmap is taken now, while the vector form is painted
// later by a callback. That callback reads the window at the time it runs, so the picture must not
// be used after the window is gone.
PictureToExport TRelayCurr::ChartExport() {
  PictureToExport picture;
  picture.bitmap = centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  {
    // The block ends the painter before the bitmap is handed on; an image shouldn't be passed
    // around while a painter is still active on it.
    QPainter painter(&picture.bitmap);
    // The notes box shows on the grab with its frame and all its lines: the picture takes
    // its first lines as text on the window's white instead.
    if (otherMemo_->isVisible()) painter.fillRect(otherMemo_->geometry(), Qt::white);
    PaintLabelsAndNotes(painter, 0);
  }
  picture.vectorSize = centralWidget()->size();
  picture.paintVector = [this](QPainter& painter) {
    painter.fillRect(QRect(QPoint(0, 0), centralWidget()->size()), Qt::white);
    // The chart paints from its own top left corner and is shifted to its place in the window. The
    // shift must be undone before the extras and notes, whose positions are already those of the
    // window.
    painter.save();
    painter.translate(image_->pos());
    QPainterCanvas canvas(painter);
    chart_.Paint(canvas);
    painter.restore();
    {
      QPainterCanvas canvas(painter);
      PaintChartExportExtras(canvas, ExportExtras());
    }
    PaintLabelsAndNotes(painter, 0);
  };
  return picture;
}

// Collects what stands around the chart for the vector picture, taking just what is visible at the
// moment, so that it matches the grabbed bitmap.
ChartExportExtras TRelayCurr::ExportExtras() const {
  ChartExportExtras extras;
  // Given as edges and not as a size: a chart of 600 by 400 at (0, 50) becomes 0, 50, 600, 450.
  extras.chart = {image_->x(), image_->y(), image_->x() + image_->width(), image_->y() + image_->height()};
  const auto fontOf = [](const QLabel& label) { return ShownFont(label, QPalette::WindowText); };
  if (ratioLabel_->isVisible()) {
    Font symbol = fontOf(*ratioLabel_);
    symbol.name = "Symbol";  // the root sign of a delta connection
    extras.labels.push_back({chart_.RatioText(), symbol, {ratioLabel_->x(), ratioLabel_->y()}});
  }
  for (const QLabel* label :
       std::initializer_list<const QLabel*>{negSeqLabel_, floatLabels_[0], floatLabels_[1], floatLabels_[2]})
    if (label->isVisible())
      extras.labels.push_back({FromQString(label->text()), fontOf(*label), {label->x(), label->y()}});
  // The relay lists belong to the combined chart, so for a single relay the labels are all there
  // is.
  if (!rules_.CombinedChart()) return extras;
  const auto lines =
      chart_.RelayListLines(rules_.Checked(ChartItem::PhaseList), rules_.Checked(ChartItem::ResidualList),
                            rules_.Checked(ChartItem::NegSeqList));
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    if (!lists_[k]->isVisible() || lines[k].empty()) continue;
    // The list number is one more than the index, just as when the boxes were made, and it picks
    // the colour of the list's text.
    extras.memos.push_back({lines[k], RelayListColor(static_cast<CurveList>(k + 1)), {lists_[k]->x(), lists_[k]->y()}});
  }
  return extras;
}

FileWriteResult TRelayCurr::ExportPicture(const std::filesystem::path& file, PictureFileFormat format) {
  std::filesystem::path written;
  const FileWriteResult result = WritePictureFile(file, format, ChartExport(), &written);
  // The folder is remembered only after a success, and from the path really written, so that a
  // failed export doesn't change where the next dialogue starts.
  if (result.ok) exportFolder_ = written.parent_path();
  return result;
}

void TRelayCurr::Inform(const std::string& text) {
  if (showMessage_)
    showMessage_(text);
  else
    QMessageBox::information(this, windowTitle(), ToQString(text));
}

void TRelayCurr::ExportItemClick() {
  // No focus frame in the picture.
  if (QWidget* focus = focusWidget()) focus->clearFocus();
  // A callback, if one is set, takes the place of the dialogue; without an answer from either,
  // nothing is written.
  const std::optional<ChosenPictureFile> chosen =
      chooseFile_ ? chooseFile_() : ChoosePictureFile(this, ExportFilters(), exportFolder_);
  TakeKeyboardBack();
  if (chosen) {
    const FileWriteResult result = ExportPicture(chosen->name, chosen->format);
    if (!result.ok) {
      if (showMessage_)
        showMessage_(result.error);
      else
        QMessageBox::warning(this, windowTitle(), ToQString(result.error));
    }
  }
  // Runs whether a file was written, failed or was never chosen, so the help text is gone in each
  // case.
  rules_.HideHelpText();
  ShowControls();
}

void TRelayCurr::TakeKeyboardBack() {
  // The window manager hands the keyboard to the main window when a dialog of this one
  // closes; the user goes on in the window that asked, not on the diagram.
  if (isVisible()) activateWindow();
}

void TRelayCurr::CopyItemClick() {
  // The chart alone, without the lists and read-outs around it.
  PictureToExport picture;
  // The bitmap is the picture already shown, while the vector form is painted anew. No shift is
  // needed here, unlike in ChartExport, because the picture begins at the chart's own corner.
  picture.bitmap = image_->Picture();
  picture.vectorSize = image_->Picture().size();
  picture.paintVector = [this](QPainter& painter) {
    painter.fillRect(QRect(QPoint(0, 0), image_->Picture().size()), Qt::white);
    QPainterCanvas canvas(painter);
    chart_.Paint(canvas);
  };
  CopyPictureToClipboard(picture);
}

}  // namespace netprot
