// The export, printing and file-removal commands of the main window: the export dialog and
// the pictures it writes, the printer scaling box and the print job.

#include <QDateTime>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include "app/print_planner.h"
#include "app/qt/bar_items.h"
#include "app/qt/diagram_picture.h"
#include "app/qt/main_window.h"
#include "app/qt/main_window_controls.h"
#include "model/diagram/diagram_drawing.h"
#include "model/ports/message_button.h"
#include "platform/cp1252.h"
#include "platform/home_folder.h"
#include "platform/qt/front_note.h"
#include "platform/qt/picture_export.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/save_file_dialog.h"
#include "reports/report_sheet.h"

namespace netprot {

namespace {

constexpr int kExportMargin = 32;
// Margins in pixels, applied on both sides: ExportDiagramPicture adds twice the value to the width
// and to the height.
constexpr int kVectorMargin = 64;
// A diagram file may place components anywhere; a picture is refused beyond this side.
constexpr int kLargestPictureSide = 16384;
// The quick export writes under this fixed name, so each run aims at the same file in the quick
// file folder.
constexpr char kVectorButtonFile[] = "short.svg";
constexpr char kScalingHint[] =
    "(X)\n"
    "The diagram is printed at 128 diagram pixels per inch (a symbol is a quarter inch)\n"
    "times this factor in percent. A diagram wider than the page goes on as many pages\n"
    "as it needs, each repeating 16 pixels of the one before.";

// Lets the widget be dragged with the left button; `press` sees the presses first.
void MakeDraggable(QWidget* widget, QObject* events, std::function<void(QPoint)> press = {}) {
  // The filter is a child of the widget and is deleted with it. The watched object may differ from
  // the moved one, as with a text edit, whose mouse events arrive at its viewport. The drag state
  // lives in the lambda, hence mutable, and so belongs to this one filter.
  events->installEventFilter(
      new EventHook(widget, [widget, press, drag = FloatingDrag{}](QObject*, QEvent* event) mutable {
        // The press falls through to the return of false below, so the widget still handles it
        // itself. The position is in the coordinates of the watched object.
        if (event->type() == QEvent::MouseButtonPress && press)
          press(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (event->type() != QEvent::MouseMove) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // Moves without the left button are passed on too, so that the drag can tell when the
        // button is up. A move event is consumed when it yields a new place and otherwise goes on
        // to the widget.
        const std::optional<Point> place =
            drag.Move({at.x(), at.y()}, mouse->buttons().testFlag(Qt::LeftButton), {widget->x(), widget->y()});
        if (place) widget->move(place->x, place->y);
        return place.has_value();
      }));
}

// The whole diagram with its extent's corner at (margin, margin).
DiagramPage WholeDiagramPage(const Rect& box, int margin, int width) {
  // With a box starting at x 100 and a margin of 32, diagram x 100 lands on picture x 32 and x 150
  // on 82, as the scale is 1.
  return {.x0 = box.left, .y0 = box.top, .ox = margin, .oy = margin, .scale = 1, .leftEdge = 0, .rightEdge = width};
}

}  // namespace

void Tpelmoo::BuildExportControls() {
  using M = MenuCommand;
  menus_.Bind(M::ExportDiagram, this, [this](bool) { ExportMenuClick(); });
  menus_.Bind(M::RemoveFile, this, [this](bool) { DeleteMenuClick(); });
  menus_.Bind(M::SaveCurrentsWithTime, this, [this](bool) { resultFiles_->SaveWithTime(ResultFileKind::Currents); });
  menus_.Bind(M::SaveImpedancesWithTime, this,
              [this](bool) { resultFiles_->SaveWithTime(ResultFileKind::Impedances); });
  menus_.Bind(M::Print, this, [this](bool) { PrintItemClick(); });
  menus_.Bind(M::PrinterScalingFactor, this, [this](bool) { PrinterScalingFactor1Click(); });
  // The bar must exist by now; BuildEditMenu creates it. Without it the two buttons are left out,
  // while the menu items bound above still work.
  if (auto* bar = findChild<QToolBar*>("EditBar")) {
    connect(menus_.AddButton(*bar, BarButton::ExportPicture), &QToolButton::clicked, this, [this] { WmfButClick(); });
    connect(menus_.AddButton(*bar, BarButton::SaveResults), &QToolButton::clicked, this,
            [this] { resultFiles_->WriteQuickCurrents(); });
  }
}

void Tpelmoo::MakeResultFileCommands() {
  // Called by the result file commands when they need the data, so title, time and distance
  // setting are read then and not when the commands are made.
  auto request = [this] {
    ResultFileRequest r;
    r.title = netTitle_ != nullptr ? FromQString(netTitle_->text()) : std::string();
    // One reading of the clock serves both date and time, so the two cannot fall on either side of
    // midnight.
    const QDateTime now = QDateTime::currentDateTime();
    r.date = ReportDateText(now.date().day(), now.date().month(), now.date().year());
    r.clock = FromQString(now.time().toString());
    r.distanceEquation = diagram_.Settings().distancePlaneMode;
    return r;
  };
  auto choose = [this](ResultFileKind kind,
                       const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
    const QString caption = kind == ResultFileKind::Currents ? "Save Currents with Time" : "Save Impedances with Time";
    const QString name = AskSaveFileName(this, caption, QString::fromStdString(folder.string()),
                                         QString::fromStdString(kResultFileFilter));
    // The dialog gives an empty name when it is cancelled; the empty optional passes that on.
    if (name.isEmpty()) return std::nullopt;
    return std::filesystem::path(name.toStdString());
  };
  resultFiles_ = std::make_unique<ResultFileCommands>(diagram_, *dialogs_, request, choose,
                                                      [this](std::string_view text) { ShowButtonMessage(text); });
}

// --- the export -------------------------------------------------------------------------------

bool Tpelmoo::ExportDiagramPicture(const std::filesystem::path& fileName, PictureFileFormat format, bool coloured) {
  // The editor is closed before the diagram is measured, so the box and the picture are taken from
  // the same state.
  editor_->Deactivate();
  const std::filesystem::path file(PictureFileNameFor(fileName.string(), format));
  const int margin = format == PictureFileFormat::Svg ? kVectorMargin : kExportMargin;
  const Rect box = MeasuredDiagramBox(diagram_, margin);
  // Computed in 64 bits, because a box near the int limit plus its margins would overflow; the
  // narrowing below follows the range check. A box 1000 wide makes a bitmap of 1064 and an SVG of
  // 1128. The widest box accepted is 16320 for a bitmap and 16256 for an SVG.
  const long long width = static_cast<long long>(box.Width()) + 2 * margin;
  const long long height = static_cast<long long>(box.Height()) + 2 * margin;
  if (width <= 0 || height <= 0 || width > kLargestPictureSide || height > kLargestPictureSide) {
    dialogs_->Inform("Cannot write \"" + Utf8ToCp1252(file.string()) + "\": the diagram is too large for a picture");
    return false;
  }
  const QSize size(static_cast<int>(width), static_cast<int>(height));
  PictureToExport picture;
  if (format == PictureFileFormat::Svg) {
    picture.vectorSize = size;
    // For a vector file the writer gets a function that paints, not pixels. Box, margin and size
    // are captured by value, so the function depends on no local of this method.
    picture.paintVector = [this, box, margin, size](QPainter& painter) {
      painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
      PaintDiagramPicture(painter, diagram_, graphics_, WholeDiagramPage(box, margin, size.width()));
    };
  } else {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      // The block ends the painter before the image is read or copied below.
      QPainter painter(&image);
      PaintDiagramPicture(painter, diagram_, graphics_, WholeDiagramPage(box, margin, image.width()));
    }
    // The reduction to two colours works on a Raster, hence the conversion there and back. Just
    // the bitmap format is then stored with one bit per pixel; the threshold mode decides each
    // pixel by itself and adds no dither pattern.
    if (!coloured) {
      Raster raster = FromQImage(image);
      MakeMonochrome(raster);
      image = ToQImage(raster);
      if (format == PictureFileFormat::Bitmap) image = image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    }
    picture.bitmap = image;
  }
  // The writer's message names the file itself.
  const FileWriteResult result = WritePictureFile(file, format, picture);
  if (!result.ok) dialogs_->Inform(result.error);
  return result.ok;
}

void Tpelmoo::ExportMenuClick() {
  QFileDialog dialog(this, kExportDialogTitle, QString::fromStdString(DialogStartFolder(export_->Folder()).string()),
                     QString::fromStdString(ExportFilterText()));
  // The dialog opens with the filter that the export commands hold as current.
  dialog.selectNameFilter(QString::fromStdString(ExportFilterTextOf(export_->FilterIndex())));
  MakeSaveDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  // Zero stands for a filter text that was not recognised; the current filter index is then used
  // instead.
  const int filter = ExportFilterOfText(dialog.selectedNameFilter().toStdString());
  const auto chosen = static_cast<ExportFilter>(filter != 0 ? filter : export_->FilterIndex());
  // A filter without a picture format writes a deck instead of a picture.
  const bool deck = !ExportPictureFormat(chosen).has_value();
  // A deck may number the nodes, as the node command does: the edit panel closes first, its
  // values stored, and the diagram is drawn again after.
  if (deck) editor_->Services().Deactivate();
  export_->Export(std::filesystem::path(dialog.selectedFiles().front().toStdString()), chosen);
  if (deck) view_->update();
}

void Tpelmoo::WmfButClick() {
  std::string error;
  if (!MakeQuickFileFolder(error)) {
    dialogs_->Inform(error);
    return;
  }
  const std::filesystem::path file = QuickFileFolder() / kVectorButtonFile;
  // A failure has already been reported by ExportDiagramPicture, so there is no else branch.
  if (ExportDiagramPicture(file, PictureFileFormat::Svg, true))
    ShowButtonMessage("Written: " + Utf8ToCp1252(file.string()));
}

// --- printing -----------------------------------------------------------------------------------

void Tpelmoo::BuildScalingBox() {
  // A small window of its own: it stands above the windows over the diagram (kept on top as
  // they are), where a panel of this window would lie under them.
  setupBox_ = new QFrame(this, Qt::Tool | Qt::FramelessWindowHint);
  setupBox_->setObjectName("SetupBox");
  setupBox_->setFrameShape(QFrame::Panel);
  setupBox_->setFrameShadow(QFrame::Raised);
  setupBox_->setAutoFillBackground(true);
  setupBox_->setToolTip("additional reduction/enlargement factor");
  auto* caption = new QLabel("Printer Scaling Factor", setupBox_);
  caption->move(8, 6);
  scalingSpin_ = new QSpinBox(setupBox_);
  scalingSpin_->setObjectName("ScalingSpin");
  scalingSpin_->setToolTip("reduction / enlargement factor");
  // Percent: 100 prints at the plain scale, 10 at a tenth of it and 10000 at a hundred times.
  scalingSpin_->setRange(10, 10000);
  scalingSpin_->setSingleStep(5);
  scalingSpin_->setValue(100);
  // A number typed out of range, once left, becomes the nearest factor in range.
  scalingSpin_->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  scalingSpin_->setGeometry(8, 28, 80, 24);
  auto* ok = new QPushButton("OK", setupBox_);
  ok->setObjectName("ScalingOKBut");
  ok->setGeometry(96, 28, 48, 24);
  connect(ok, &QPushButton::clicked, this, [this] { ScalingOKButClick(); });
  auto* hint = new QPushButton("Hint", setupBox_);
  hint->setObjectName("HintBut");
  hint->setGeometry(152, 28, 48, 24);
  connect(hint, &QPushButton::clicked, this, [this] { HintButClick(); });
  setupBox_->resize(208, 60);
  setupBox_->hide();

  // The box's note, beside it and above it.
  setupHint_ = new QPlainTextEdit(kScalingHint, setupBox_);
  setupHint_->setWindowFlags(kFrontNoteFlags);
  setupHint_->setObjectName("SetupHint");
  setupHint_->setReadOnly(true);
  setupHint_->hide();

  // With tracking on, moves arrive even when no button is held, and the drag sees that the button
  // is up.
  setupBox_->setMouseTracking(true);
  MakeDraggable(setupBox_, setupBox_);
  setupHint_->viewport()->setMouseTracking(true);
  // The viewport gets the text edit's mouse events, so it is watched, while the note as a whole is
  // moved. A press in the closing area, tested in viewport coordinates, hides the note.
  MakeDraggable(setupHint_, setupHint_->viewport(), [this](QPoint at) {
    if (ClosesScalingHint(at.x(), at.y())) setupHint_->hide();
  });
}

void Tpelmoo::PrinterScalingFactor1Click() {
  // Centred at a quarter of the screen's width and height in this window, off the bars and the
  // palette, clear of the windows over the diagram.
  const QSize screen = this->screen() != nullptr ? this->screen()->size() : size();
  // The box is a top-level window, so the place found in this window is mapped to the screen. On a
  // screen of 1920 by 1080 the 208 by 60 box asks for (480 - 104, 270 - 30) = (376, 240), which
  // DiagramPlaceClearOf may shift.
  setupBox_->move(mapToGlobal(DiagramPlaceClearOf(
      *setupBox_, QPoint(screen.width() / 4 - setupBox_->width() / 2, screen.height() / 4 - setupBox_->height() / 2))));
  setupBox_->show();
  setupBox_->raise();
}

void Tpelmoo::HintButClick() {
  // The note starts 16 pixels right of the box: with the box at x 376 it starts at 376 + 208 + 16
  // = 600.
  setupHint_->setGeometry(setupBox_->x() + setupBox_->width() + 16, setupBox_->y(), 450, 200);
  setupHint_->show();
  setupHint_->raise();
}

// Takes over a number that was typed but not yet committed, and returns the factor in force. A
// typed 5 becomes 10, the lower limit; text that is no number leaves the previous value.
// PrintDiagram calls this too, so a factor counts even if OK was not pressed.
int Tpelmoo::CommitScalingFactor() {
  bool number = false;
  const int typed = scalingSpin_->cleanText().toInt(&number);
  // The box keeps its value within its range.
  if (number) scalingSpin_->setValue(typed);
  return scalingSpin_->value();
}

void Tpelmoo::ScalingOKButClick() {
  CommitScalingFactor();
  setupBox_->hide();
  setupHint_->hide();
}

void Tpelmoo::PrintItemClick() {
  // An empty diagram does not even open the dialog. PrintDiagram repeats the test for its own
  // callers.
  if (diagram_.NumberOfComponents() == 0) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  PrintDiagram(printer);
}

// Returns the number of sheets painted. It is 0 for an empty diagram, a scale that is too large or
// a printer that cannot be started.
int Tpelmoo::PrintDiagram(QPrinter& printer) {
  if (diagram_.NumberOfComponents() == 0) return 0;
  editor_->Deactivate();
  // The printer's own scale is not ours to read: it counts as 100 %.
  const int scale = EffectivePrintScale(CommitScalingFactor(), std::nullopt);
  // Both rectangles are in device pixels, the unit the plan uses together with the resolution. The
  // offsets are the distance from the paper's edge to the printable area: a left margin of a
  // quarter inch at 600 dpi gives 150.
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  const PrinterPage page{.dpi = printer.resolution(),
                         .offsetX = printable.left() - paper.left(),
                         .offsetY = printable.top() - paper.top(),
                         .pageWidth = paper.width(),
                         .printableHeight = printable.height()};
  PrintPlan plan;
  {
    // Planning needs a canvas before the print job exists. One pixel is enough, as the image is
    // thrown away and the plan alone is kept. The image is declared before the painter so that it
    // outlives it.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    QPainter painter(&scratch);
    QPainterCanvas canvas(painter);
    plan = PlanDiagramPrint(diagram_, page, scale, canvas);
  }
  // Tested before the painter begins on the printer, so a refused scale starts no print job.
  if (plan.tooLarge) {
    dialogs_->Inform(kPrintScaleTooLarge);
    return 0;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  int printed = 0;
  for (int sheet = 0; sheet < static_cast<int>(plan.pageStarts.size()); ++sheet) {
    // Starting the painter already opens the first page, so a new one is asked for just between
    // sheets: three page starts give two calls, and no blank page follows the last.
    if (printed > 0) printer.newPage();
    PaintPrintPage(painter, diagram_, graphics_, plan, sheet);
    ++printed;
  }
  // Ends the print job before the message about a cut diagram is shown.
  painter.end();
  if (plan.cut) ShowButtonMessage(MessageButtonCaption(kPrintDiagramCut));
  return printed;
}

}  // namespace netprot
