/*
 * Connects the component menu, the report filter menu and the variant pickers to the rule objects
 * that carry out their commands. A request from the diagram view goes to ShowMenu, which prepares
 * the commands, copies their state onto the menu items and opens the menu; a chosen item then
 * calls its command and repaints the main window. Picker widgets pass their mouse events to the
 * picker rules, whose change signal comes back to ShowPickers, where the widgets are placed, shown
 * or hidden.
 */
#include "app/qt/component_popup_binding.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QWidget>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "app/variant_picker_drawing.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

// Where the filter pop-up opens, in the main window.
constexpr QPoint kFilterMenuAt{250, 32};

// `entry` is both the item's index in items_ and the number by which the commands know it.
struct PopupItemText {
  int entry;
  const char* objectName;
  const char* caption;
  const char* hint = "";
};
// The order here is the order in the menu, and BuildMenu reads a jump in `entry` from one row to
// the next as the place of a separator. The colours must keep entries 0 to 5, which its colour
// loop counts through.
constexpr std::array<PopupItemText, 13> kPopupItems = {{
    {0, "BlackItem", "black"},
    {1, "blue1", "blue"},
    {2, "GreenItem", "green"},
    {3, "RedItem", "red"},
    {4, "lightblueItem", "light blue"},
    {5, "VioletItem", "violet"},
    {kPopupFilterEntry, "FilterItem", "Filter", "Select (filter) for reports"},
    {kPopupSymbolEntry, "SymbolItem", "Symbol"},
    {kPopupDeleteEntry, "DeleteItem", "delete"},
    {kPopupInUseEntry, "UseItem", "in use/not in use "},
    {kPopupCopyParamsEntry, "ParamCopyItem", "copy parameters to clipboard"},
    {kPopupPasteParamsEntry, "ParamPasteItem", "paste parameters from clipboard"},
    {kPopupUndoPasteEntry, "UndoPasteItem", "\"undo\" paste parameters"},
}};

// Indexed by PickerKind, so the order must follow that enumeration.
constexpr std::array<const char*, kPickerCount> kPickerNames = {"SelectSymbImg",    "SelectBrkrImg",
                                                                "SelectTrafoYYImg", "SelectTrafoYDImg",
                                                                "SelectTrafoDYImg", "SelectTrafoDDImg"};

}  // namespace

// One picker on the diagram: paints its picture and hands its mouse to the rules.
class VariantPickerImage final : public QWidget {
 public:
  // Mouse tracking brings moves to the rules without a button held as well. The widget hides
  // itself explicitly because ShowPickers recognises a picker that is just opening by isHidden().
  VariantPickerImage(PickerKind kind, VariantPickers& rules, PictureSource& pictures, QWidget* parent)
      : QWidget(parent), kind_(kind), rules_(rules), pictures_(pictures) {
    setObjectName(kPickerNames[static_cast<std::size_t>(kind)]);
    const Size size = PickerSize(kind);
    setFixedSize(size.width, size.height);
    setMouseTracking(true);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QPainterCanvas canvas(painter);
    DrawVariantPicker(canvas, kind_, pictures_, rules_.OpenCellSymbol());
  }
  void mousePressEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    rules_.MouseDown(kind_, at.x(), at.y());
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    const QPoint at = event->position().toPoint();
    rules_.MouseMove(kind_, (event->buttons() & Qt::LeftButton) != 0, at.x(), at.y());
  }

 private:
  PickerKind kind_;
  VariantPickers& rules_;
  PictureSource& pictures_;
};

// The rule objects refer to one another: pickers_ takes keys_, and commands_ takes both. Members
// are initialised in the order of their declaration, so the header must keep keys_, pickers_,
// commands_ in that order.
ComponentPopupBinding::ComponentPopupBinding(Tpelmoo& mainWindow)
    : QObject(&mainWindow),
      main_(mainWindow),
      keys_(mainWindow.Diagram()),
      pickers_(mainWindow.Diagram(), keys_),
      commands_(mainWindow.Diagram(), pickers_, keys_),
      filter_(mainWindow.Diagram(), mainWindow.Editor()) {
  setObjectName("ComponentPopupBinding");
  pickers_.SetHost(this);
  BuildMenu();
  BuildFilterMenu();
  BuildPickers();
}

// The body runs before any member is destroyed, so the pickers lose their host while the binding
// is still whole.
ComponentPopupBinding::~ComponentPopupBinding() { pickers_.SetHost(nullptr); }

void ComponentPopupBinding::BuildMenu() {
  menu_ = new QMenu(&main_);
  menu_->setObjectName("CompPop");
  menu_->setToolTipsVisible(true);
  // `next` is the entry expected if nothing lies between. After entry 5 it is 6, so a following
  // entry 7 would get a separator before it and an entry 6 none.
  int next = 0;
  for (const PopupItemText& text : kPopupItems) {
    // The editor's entries leave a place for each separator.
    if (text.entry > next && text.entry != kPopupPasteParamsEntry && text.entry != kPopupUndoPasteEntry)
      menu_->addSeparator();
    next = text.entry + 1;
    QAction* item = AddMenuItem(menu_, text.objectName, text.caption);
    // ShowMenu sets a check mark only on items made checkable here.
    item->setCheckable(text.entry == kPopupFilterEntry || text.entry == kPopupInUseEntry);
    item->setToolTip(text.hint);
    items_[static_cast<std::size_t>(text.entry)] = item;
  }
  // The colour commands count from 1: item 0 (black) sends 1 and item 5 (violet) sends 6.
  for (int k = 0; k < 6; ++k)
    connect(items_[static_cast<std::size_t>(k)], &QAction::triggered, this, [this, k] {
      commands_.ColourItemClick(k + 1);
      main_.Repaint();
    });
  // The handler is copied into the connection, as `on` itself ends with this method. The repaint
  // follows every click, also one whose handler found nothing to do.
  const auto on = [this](int entry, auto handler) {
    connect(items_[static_cast<std::size_t>(entry)], &QAction::triggered, this, [this, handler] {
      handler();
      main_.Repaint();
    });
  };
  on(kPopupFilterEntry, [this] { commands_.FilterItemClick(); });
  on(kPopupSymbolEntry, [this] { commands_.SymbolItemClick(); });
  on(kPopupInUseEntry, [this] { commands_.UseItemClick(); });
  on(kPopupDeleteEntry, [this] {
    if (TComp* tag = commands_.Tagged(kPopupDeleteEntry)) main_.DeleteItemClick(tag);
  });
  // Without a text to copy, the clipboard keeps what it holds.
  on(kPopupCopyParamsEntry, [this] {
    if (const std::optional<std::string> text = commands_.ParamCopyItemClick())
      QGuiApplication::clipboard()->setText(ToQString(*text));
  });
  on(kPopupPasteParamsEntry,
     [this] { commands_.ParamPasteItemClick(FromQString(QGuiApplication::clipboard()->text())); });
  on(kPopupUndoPasteEntry, [this] { commands_.UndoPasteItemClick(); });
  connect(&main_.View(), &DiagramView::PopupMenuRequested, this,
          [this](const PopupMenuState& state) { ShowMenu(state); });
}

// Prepare comes first, as the states and the symbol caption read below belong to the component of
// this request.
void ComponentPopupBinding::ShowMenu(const PopupMenuState& state) {
  commands_.Prepare(state);
  for (int k = 0; k < kPopupEntries; ++k) {
    QAction* item = items_[static_cast<std::size_t>(k)];
    // Entry numbers that stand for separators have no action; their places in items_ stay null.
    if (item == nullptr) continue;
    item->setEnabled(commands_.Item(k).enabled);
    if (item->isCheckable()) item->setChecked(commands_.Item(k).checked);
  }
  items_[kPopupSymbolEntry]->setText(ToQString(commands_.SymbolCaption()));
  // popup() returns at once, and the item is chosen later. What Prepare set must therefore last
  // until the click.
  menu_->popup(QCursor::pos());
}

void ComponentPopupBinding::BuildFilterMenu() {
  MainWindowMenus& menus = main_.Menus();
  menus.Bind(MenuCommand::ResetFilter, this, [this](bool) {
    filter_.ResetItemClick();
    main_.Repaint();
  });
  menus.Bind(MenuCommand::ShowFilter, this, [this](bool) {
    filter_.ShowItemClick();
    main_.Repaint();
  });
  menus.Bind(MenuCommand::RestoreFilter, this, [this](bool) {
    filter_.RestoreItemClick();
    main_.Repaint();
  });
  QMenu* popup = menus.Menu(MenuPlace::Filter);
  // The filter menu opens at a fixed place in the main window, converted to screen coordinates,
  // and not at the pointer.
  menus.Bind(MenuCommand::Filter, popup, [this, popup](bool) { popup->popup(main_.mapToGlobal(kFilterMenuAt)); });
}

void ComponentPopupBinding::BuildPickers() {
  for (int k = 0; k < kPickerCount; ++k)
    images_[static_cast<std::size_t>(k)] =
        new VariantPickerImage(static_cast<PickerKind>(k), pickers_, pictures_, &main_.View());
  pickersChanged_ = pickers_.changed.Subscribe([this] { ShowPickers(); });
}

// Runs on each change of the pickers and brings all widgets in line with the rules. A place is
// sought only when a picker passes from hidden to open, so one that is already open does not jump
// when another window moves over it.
void ComponentPopupBinding::ShowPickers() {
  for (int k = 0; k < kPickerCount; ++k) {
    VariantPickerImage* image = images_[static_cast<std::size_t>(k)];
    const PickerKind kind = static_cast<PickerKind>(k);
    Point at = pickers_.Position(kind);
    if (pickers_.Open(kind) && image->isHidden()) {
      // Just shown: where its place lies under a window shown over the diagram (kept on top
      // or not, they all stand above the main window), it opens clear of it. The pickers have
      // their place over the palette's column.
      QWidget* view = image->parentWidget();
      // The free place is sought in the main window's coordinates, while the picker is moved in
      // those of its parent view; hence the conversion there and back.
      const QPoint wanted = view->mapTo(&main_, QPoint(at.x, at.y));
      const QPoint placed = view->mapFrom(&main_, main_.DiagramPlaceClearOf(*image, wanted, true));
      at = {placed.x(), placed.y()};
      // The next change reads Position() again; without this the picker would go back to the place
      // it was moved away from.
      pickers_.PlacedAt(kind, at);
    }
    image->move(at.x, at.y);
    image->setEnabled(pickers_.Open(kind));
    image->setVisible(pickers_.Open(kind));
    if (pickers_.Open(kind)) image->raise();
    image->update();
  }
  main_.Repaint();
}

bool ComponentPopupBinding::SearchWindowVisible() const {
  const QWidget* search = main_.ProgramWindow("TSearchForm");
  return search != nullptr && search->isVisible();
}

// A button that is checked lists the open breakers. An unchecked or absent button closes the three
// search windows instead, passing over those that have not been made.
void ComponentPopupBinding::BreakerButClick() {
  const auto* button = main_.findChild<QToolButton*>("BreakerBut");
  if (button != nullptr && button->isChecked()) {
    main_.Diagram().ListOpenBreakers();
    return;
  }
  for (const char* name : {"TLocateForm", "TFindForm", "TSearchForm"})
    if (QWidget* window = main_.ProgramWindow(name)) window->hide();
}

}  // namespace netprot
