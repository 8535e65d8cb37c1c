/*
 * Measures, in a live Qt window, whether texts get the pixels they need and whether controls stay
 * inside the panels around them. Check walks the window's visible widgets and hands each to the
 * checks for its kind; most of these set the text's width from Width against the room its control
 * leaves, and Note adds a line to `cut` when the text is wider. Edges, GridRows and MenuBar
 * compare positions instead and add their own lines. Findings pile up over successive Check and
 * Opened calls, since nothing here empties `cut`, and Report joins them. Geometry is read as it
 * stands, so the window must be shown and laid out first.
 */
#include "text_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableWidget>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/qt/caption_room.h"

namespace netprot::testing {

namespace {

// The delegate's own filling of a cell's style, as the grid paints it.
class CellStyle final : public QStyledItemDelegate {
 public:
  // initStyleOption is protected in the delegate, hence the subclass. The caller still has to set
  // the rectangle: initFrom leaves the whole viewport's there, not the cell's.
  QStyleOptionViewItem Of(const QTableWidget& grid, const QModelIndex& index) const {
    QStyleOptionViewItem option;
    option.initFrom(grid.viewport());
    option.font = grid.font();
    // An icon size that was never set is invalid, so the style's small icon size stands in for it.
    // The size matters because a cell's icon takes room from its text.
    option.decorationSize = grid.iconSize().isValid()
                                ? grid.iconSize()
                                : QSize(grid.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &grid),
                                        grid.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &grid));
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.widget = &grid;
    // Comes after the defaults above: it resolves the cell's own font against option.font, lets
    // the item's alignment replace the default one, and fills in option.text.
    initStyleOption(&option, index);
    return option;
  }
};

// Unnamed widgets go by their class name, so that a finding never starts with a blank.
std::string Name(const QWidget& w) {
  std::string name = w.objectName().toStdString();
  return name.empty() ? w.metaObject()->className() : name;
}

std::string Box(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// A caption as it shows: "&&" is an ampersand, a single '&' marks the mnemonic.
QString Shown(const QString& caption) {
  QString out;
  for (qsizetype k = 0; k < caption.size(); ++k) {
    // Steps onto the character after the '&', which is then copied without being looked at:
    // "&File" gives "File" and "A && B" gives "A & B". An '&' at the very end has nothing to mark
    // and stays.
    if (caption[k] == '&' && k + 1 < caption.size()) ++k;
    out += caption[k];
  }
  return out;
}

// A part of a compound control (a grid's viewport, headers and cell editors, a spin box's
// edit, a combo box's list, a tab bar's buttons): the control places it itself.
bool PartOfControl(const QWidget& w, const QWidget& window) {
  // The walk starts at the parent, so a grid or spin box is itself checked while its inner widgets
  // are not. It stops before the window, whose own class therefore does not count. A QScrollArea
  // is an abstract scroll area too, so what it holds is left out as well.
  for (const QWidget* p = w.parentWidget(); p != nullptr && p != &window; p = p->parentWidget())
    if (qobject_cast<const QAbstractScrollArea*>(p) != nullptr || qobject_cast<const QAbstractSpinBox*>(p) != nullptr ||
        qobject_cast<const QComboBox*>(p) != nullptr || qobject_cast<const QTabBar*>(p) != nullptr ||
        qobject_cast<const QMenuBar*>(p) != nullptr)
      return true;
  return false;
}

}  // namespace

// Pixels a text needs on one line in the given font, without the mnemonic handling: callers pass
// button captions through Shown first.
int TextFit::Width(const QFont& font, const QString& shown) {
  // Blanks after the last glyph show nothing.
  QString text = shown;
  while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
  QTextLayout layout(text, font);
  QTextOption option;
  // Manual wrap and the huge line width below keep a long text from breaking, so that
  // naturalTextWidth covers its full length.
  option.setWrapMode(QTextOption::ManualWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  qreal natural = 0;
  if (line.isValid()) {
    line.setLineWidth(1e6);
    natural = line.naturalTextWidth();
  }
  layout.endLayout();
  // The layout and the font metrics can differ slightly; the larger counts, rounded up, so 41.2
  // needs 42 px.
  return static_cast<int>(std::ceil(std::max(natural, QFontMetricsF(font).horizontalAdvance(text))));
}

// The kinds are tested one after another, not as alternatives, and subclasses match their base
// kind. isVisible also needs every ancestor shown, so controls on a closed page are passed over
// until a Check made with that page open; on a window that is not shown, only the caption is
// measured.
void TextFit::Check(const QWidget& window) {
  Caption(window);
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    // Widgets of the window itself, not of the windows it owns.
    if (!w->isVisible() || w->window() != &window || PartOfControl(*w, window)) continue;
    // The flag switches off this check alone; the text checks run either way.
    if (edges) Edges(window, *w);
    if (const auto* grid = qobject_cast<const QTableWidget*>(w)) Grid(window, *grid);
    if (const auto* label = qobject_cast<const QLabel*>(w)) Label(window, *label);
    if (const auto* box = qobject_cast<const QGroupBox*>(w)) Title(window, *box);
    if (const auto* push = qobject_cast<const QPushButton*>(w)) Push(window, *push);
    if (const auto* tool = qobject_cast<const QToolButton*>(w)) Tool(window, *tool);
    if (const auto* bar = qobject_cast<const QMenuBar*>(w)) MenuBar(window, *bar);
    if (qobject_cast<const QCheckBox*>(w) != nullptr || qobject_cast<const QRadioButton*>(w) != nullptr)
      Choice(window, *qobject_cast<const QAbstractButton*>(w));
  }
}

// For a panel that should have just been opened: being hidden is itself a finding. Only the
// panel's own rectangle is compared, whatever `edges` says; the controls in it need a Check.
void TextFit::Opened(const QWidget& window, const QWidget& panel) {
  if (!panel.isVisible()) {
    cut.push_back(Name(window) + " " + Name(panel) + " not shown");
    return;
  }
  Edges(window, panel);
}

// Each finding starts on a new line, so the result can follow a message directly; it is empty when
// nothing was cut.
std::string TextFit::Report() const {
  std::ostringstream out;
  for (const std::string& line : cut) out << "\n  " << line;
  return out.str();
}

void TextFit::Note(const QWidget& window, const std::string& where, const QString& text, int width, int room) {
  // An exact fit passes: 60 px in 60 is fine, 61 is noted. Room can come in negative when margins
  // exceed the space, and then even an empty text is noted.
  if (width <= room) return;
  cut.push_back(Name(window) + " " + where + " \"" + text.toStdString() + "\" " + std::to_string(width) + " px in " +
                std::to_string(room));
}

// The caption shows whole in the title bar of the window's frame.
void TextFit::Caption(const QWidget& window) {
  const QString caption = window.windowTitle();
  if (caption.isEmpty()) return;
  // The title bar spans the frame, so the frame's outer width goes in, not that of the window's
  // contents.
  Note(window, "caption", caption, CaptionPixels(caption), TitleRoom(window.frameGeometry().width()));
}

// A control lies wholly inside each panel around it and inside the window: what passes an
// edge is cut there.
void TextFit::Edges(const QWidget& window, const QWidget& control) {
  if (control.width() <= 0 || control.height() <= 0) return;
  // Both rectangles are put into the window's coordinates, so that a control can be compared with
  // panels several levels up.
  const QRect own(control.mapTo(&window, QPoint(0, 0)), control.size());
  for (const QWidget* p = control.parentWidget(); p != nullptr; p = p->parentWidget()) {
    const QRect room(p->mapTo(&window, QPoint(0, 0)), p->size());
    if (!room.contains(own)) {
      // The positions are part of the line, so the duplicate test below drops a repeat only when
      // neither the control nor the panel has moved or changed size.
      const std::string line = Name(window) + " " + Name(control) + " at " + Box(own) + " passes the edge of " +
                               (p == &window ? std::string("the window") : Name(*p)) + " at " + Box(room);
      // An opened panel is looked at a second time.
      if (std::find(cut.begin(), cut.end(), line) == cut.end()) cut.push_back(line);
      // One finding per control: the innermost panel it passes ends the walk.
      return;
    }
    if (p == &window) return;
  }
}

void TextFit::Grid(const QWidget& window, const QTableWidget& grid) {
  const CellStyle style;
  // The text rectangle the style returns still includes this margin on either side, so it is taken
  // off twice below.
  const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
  // A drawn grid line takes one pixel of the column's width and of the row's height.
  const int line = grid.showGrid() ? 1 : 0;
  for (int r = 0; r < grid.rowCount(); ++r) {
    if (grid.isRowHidden(r) || grid.rowHeight(r) == 0) continue;
    for (int c = 0; c < grid.columnCount(); ++c) {
      // A store column of two pixels shows no text.
      if (grid.isColumnHidden(c) || grid.columnWidth(c) <= 2) continue;
      const QTableWidgetItem* item = grid.item(r, c);
      if (item == nullptr || item->text().isEmpty()) continue;
      // A widget shown in the cell covers the item's text, so that text need not fit.
      if (const QWidget* over = grid.cellWidget(r, c); over != nullptr && over->isVisibleTo(&grid)) continue;
      const QModelIndex index = grid.model()->index(r, c);
      QStyleOptionViewItem option = style.Of(grid, index);
      // Only horizontal measures are used afterwards, so the top can stay 0 for every row.
      option.rect = QRect(grid.columnViewportPosition(c), 0, grid.columnWidth(c) - line, grid.rowHeight(r) - line);
      const QRect text = grid.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &grid);
      // With a text rectangle 79 px wide and a margin of 3, the room is 73. If that rectangle
      // starts at 150 in a viewport 200 px wide, the limit below cuts it to 47.
      int room = text.width() - 2 * margin;
      // A column that runs past the grid's right edge is cut there.
      room = std::min(room, grid.viewport()->width() - text.left() - margin);
      // Takes text and font from the option, not from the item, since they are what the delegate
      // paints.
      Note(window, Name(grid) + "[" + std::to_string(r) + "," + std::to_string(c) + "]", option.text,
           Width(option.font, option.text), room);
    }
  }
  GridRows(window, grid);
  Headings(window, grid);
}

// Without a scroll bar, every row of the grid shows.
void TextFit::GridRows(const QWidget& window, const QTableWidget& grid) {
  // Under any other policy the user can scroll to the rows, so rows out of sight are no finding.
  if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff) return;
  std::vector<int> hidden;
  for (int r = 0; r < grid.rowCount(); ++r) {
    if (grid.isRowHidden(r) || grid.rowHeight(r) == 0) continue;
    const int top = grid.rowViewportPosition(r);
    // Positions follow the scroll offset, so a row scrolled off the top has a negative one. A row
    // cut in part counts too: top 90 and height 20 pass a viewport 100 px high.
    if (top < 0 || top + grid.rowHeight(r) > grid.viewport()->height()) hidden.push_back(r);
  }
  if (hidden.empty()) return;
  std::string rows;
  for (int r : hidden) rows += (rows.empty() ? "" : ",") + std::to_string(r);
  cut.push_back(Name(window) + " " + Name(grid) + " rows " + rows + " out of sight, and no scroll bar (" +
                std::to_string(grid.viewport()->height()) + " px high)");
}

void TextFit::Headings(const QWidget& window, const QTableWidget& grid) {
  for (const Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
    const QHeaderView* header = orientation == Qt::Horizontal ? grid.horizontalHeader() : grid.verticalHeader();
    if (!header->isVisible()) continue;
    const int headerMargin = grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int count = orientation == Qt::Horizontal ? grid.columnCount() : grid.rowCount();
    for (int k = 0; k < count; ++k) {
      // Asking the model also yields the running numbers that QTableWidget shows for sections
      // without a heading of their own.
      const QString text = grid.model()->headerData(k, orientation).toString();
      if (header->isSectionHidden(k) || header->sectionSize(k) == 0 || text.isEmpty()) continue;
      // A vertical header's section size is a row height, so the room for a row heading comes from
      // the header's width.
      const int room = orientation == Qt::Horizontal ? header->sectionSize(k) - 2 * headerMargin
                                                     : header->width() - 2 * headerMargin;
      Note(window, Name(grid) + (orientation == Qt::Horizontal ? " heading " : " row heading ") + std::to_string(k),
           text, Width(header->font(), text), room);
    }
  }
}

void TextFit::Label(const QWidget& window, const QLabel& label) {
  const QString text = label.text();
  // Wrapped text can go on to further lines, and rich text would have its tags measured as if they
  // showed.
  if (text.isEmpty() || label.wordWrap() || Qt::mightBeRichText(text) || label.textFormat() == Qt::RichText) return;
  int room = label.contentsRect().width() - 2 * label.margin();
  // Follows QLabel's rule for the indent: a positive one is used as given, a negative one on a
  // framed label means half the width of an "x", and zero takes nothing.
  if (label.indent() > 0)
    room -= label.indent();
  else if (label.indent() < 0 && label.frameWidth() > 0)
    room -= label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
  // Each line of the label has the full room to itself, so the widest one decides.
  for (const QString& line : text.split('\n'))
    Note(window, "label " + Name(label), line, Width(label.font(), line), room);
}

void TextFit::Choice(const QWidget& window, const QAbstractButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  const bool check = qobject_cast<const QCheckBox*>(&button) != nullptr;
  // The contents rectangle leaves out the indicator and the gap beside it, so only the space for
  // the caption remains.
  const QRect contents = button.style()->subElementRect(
      check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, &button);
  const QString shown = Shown(button.text());
  Note(window, "choice " + Name(button), shown, Width(button.font(), shown), contents.width());
}

// A tool button's caption lies inside its frame.
void TextFit::Tool(const QWidget& window, const QToolButton& button) {
  if (button.text().isEmpty() || button.toolButtonStyle() == Qt::ToolButtonIconOnly) return;
  // The frame counts on both sides: a button 50 px wide with a frame of 2 leaves 46.
  const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
  const QString shown = Shown(button.text());
  Note(window, "button " + Name(button), shown, Width(button.font(), shown), button.width() - 2 * frame);
}

// Every item of a menu bar shows on the bar: none is put behind the bar's extension button
// (">>"), where its caption cannot be read from the bar.
void TextFit::MenuBar(const QWidget& window, const QMenuBar& bar) {
  // Qt's own object name for the extension button. When that button shows, items must end before
  // it; otherwise the whole bar is theirs.
  const auto* extension = bar.findChild<const QToolButton*>("qt_menubar_ext_button");
  const int room = extension != nullptr && extension->isVisible() ? extension->x() : bar.width();
  for (const QAction* item : bar.actions()) {
    if (!item->isVisible() || item->isSeparator()) continue;
    const QRect place = bar.actionGeometry(const_cast<QAction*>(item));
    const QString shown = Shown(item->text());
    // An item without a place on the bar has an empty rectangle. QRect's right() is the last pixel
    // inside, so an item at 100 that is 50 wide ends at 149 and fits a room of 150, but not one of
    // 149.
    if (place.isEmpty() || place.right() >= room)
      cut.push_back(Name(window) + " menu bar item \"" + shown.toStdString() + "\" at " + Box(place) +
                    " hidden behind the bar's end at " + std::to_string(room));
  }
}

// A push button's caption lies inside its bevel, beside its icon.
void TextFit::Push(const QWidget& window, const QPushButton& button) {
  if (button.text().isEmpty()) return;
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  // These features are set because a style may size the bevel, and with it the contents,
  // differently for default, auto-default and flat buttons.
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isFlat()) option.features |= QStyleOptionButton::Flat;
  int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
  // The icon takes its width and a gap of 4 px: a 16 px icon leaves the caption 20 px less.
  if (!button.icon().isNull()) room -= button.iconSize().width() + 4;
  const QString shown = Shown(button.text());
  Note(window, "button " + Name(button), shown, Width(button.font(), shown), room);
}

// A group box's title lies inside the box.
void TextFit::Title(const QWidget& window, const QGroupBox& box) {
  if (box.title().isEmpty()) return;
  QStyleOptionGroupBox option;
  option.initFrom(&box);
  option.text = box.title();
  option.textAlignment = box.alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  // With a check box in front, the title starts further right, which the style works out only if
  // told of it.
  if (box.isCheckable()) option.subControls |= QStyle::SC_GroupBoxCheckBox;
  if (box.isFlat()) option.features |= QStyleOptionFrame::Flat;
  const QRect label = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &box);
  const QString shown = Shown(box.title());
  // The label's rectangle may follow the title and not the box, so the space up to the box's right
  // edge limits it: a label at 9 in a box of 120 gets at most 111. A negative left edge counts as
  // 0 and adds no room.
  Note(window, "group box " + Name(box), shown, Width(box.font(), shown),
       std::min(label.width(), box.width() - std::max(label.left(), 0)));
}

}  // namespace netprot::testing
