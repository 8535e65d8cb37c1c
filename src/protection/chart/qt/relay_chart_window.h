#pragma once

#include <QMainWindow>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "model/ports/editor_services.h"
#include "model/ports/parameter_windows.h"
#include "model/ports/relay_chart_port.h"
#include "platform/qt/picture_export.h"
#include "platform/signal.h"
#include "protection/chart/chart_export_extras.h"
#include "protection/chart/chart_marker_port.h"
#include "protection/chart/chart_window_controller.h"
#include "protection/chart/chart_window_layout.h"
#include "protection/chart/curve_identifiers.h"
#include "protection/chart/floating_label.h"
#include "protection/chart/time_current_chart.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QListWidget;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

namespace netprot {

class ChartImage;
class TLineForm;
class TMarkerForm;
class TTimeDiffForm;
class TCompSet;
class TComp;

// The "Relay" window: the time-current chart with its menus, scale buttons, read-outs and
// boxes. The rules are `ChartWindowController` and the chart `TimeCurrentChart`; this window
// shows them, hands them the mouse and redraws the chart relay when a command asks.
class TRelayCurr final : public QMainWindow {
  Q_OBJECT

 public:
  explicit TRelayCurr(TCompSet& diagram, QWidget* parent = nullptr);
  ~TRelayCurr() override;
  // The editor whose in-place panel a recall closes first; until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }

  ChartWindowController& Rules() { return rules_; }
  TimeCurrentChart& Chart() { return chart_; }
  ChartImage& Image() const { return *image_; }

  // Shows the relay in the chart and the window; a relay without a current transformer
  // leaves both as they are (false). Shift held at the last click on the relay's symbol
  // keeps the other relays in the chart. A window already on show stays where it is among
  // the others; the port's click brings it to the front.
  bool ShowRelayCurve(TComp* relay);
  // Redraws the chart relay.
  void Redraw();
  // Before a fault calculation: the chart emptied of its relays and legend and hidden until
  // the next drawing (the scales stay).
  void ResetChart();
  // The same at a fault command's click, what it empties kept until the run ends.
  void ResetChartForRun();
  // The run ended: a stopped one gives the chart back as its click found it.
  void RunEnded(RunEnd end);
  // The diagram was cleared: the chart forgets every component, its title becomes "--" and
  // its notes their template.
  void DiagramCleared();
  void ShowRelayCurveIfVisible();
  // A relay deleted from the diagram: the window showing it hides and forgets it.
  void RelayDeleted(TComp& relay);
  // A component leaving the diagram leaves the chart's slots.
  void ComponentRemoved(const TComp& component);
  // The window shows the component: its own relay, or one the chart shows.
  bool Shows(const TComp& component) const;
  // A component got a new label: the window showing its relay takes it as its caption, and
  // a visible chart that shows the component draws its curves and relay lists again.
  void ComponentRelabelled(const TComp& component);

  // The window width less the chart width at creation.
  int DiffWidth() const { return widthDifference_; }
  // The notes back to their template.
  void OtherMemoInitialize();
  // Lays the window out for its size.
  void FormResize();
  // The main window's relay-chart button.
  void SetCombinedChart(bool down);

  // "&Export diagram (wmf, bmp, jpg)": the format of the filter chosen (its metafile entry
  // writes SVG, the chart drawn anew; bitmap and JPEG the window's client area with the
  // first notes), the name given that filter's extension when it lacks it.
  FileWriteResult ExportPicture(const std::filesystem::path& file, PictureFileFormat format);
  // The export dialog's filters, in their order.
  static std::span<const PictureFilter> ExportFilters();
  // Tests put their own in place of the save dialog and of the message of a failed write.
  using FileChooser = std::function<std::optional<ChosenPictureFile>()>;
  void SetFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
  void SetMessageShower(std::function<void(const std::string&)> show) { showMessage_ = std::move(show); }
  // The export dialog's folder: the one last used (the settings file keeps it).
  std::filesystem::path& ExportFolder() { return exportFolder_; }
  // The warnings of the diagram are shown by the main window.
  void SetWarningsShower(std::function<void()> show) { showWarnings_ = std::move(show); }
  // A click in a relay list brings that relay's settings window back from its minimised
  // state through this.
  void SetSettingsWindowRestorer(std::function<void(RelaySettingsWindow)> restore) {
    restoreSettings_ = std::move(restore);
  }
  // The parameter window, dismissed when the transformer's damage curves leave the chart;
  // none: the one that shows nothing.
  void SetParameterWindows(ParameterWindows* windows) {
    parameters_ = windows != nullptr ? windows : &NoParameterWindows();
    chart_.liveParameters = parameters_;
  }

  // The saved relay lists' chooser: the box and which of its buttons show.
  QListWidget* CoordBox() const { return coordBox_; }
  void SaveItemClick();
  void RecallItemClick();
  void DeleteItemClick();
  void SaveButClick();
  void RecallButClick();
  void DeleteButClick();
  void CancelButClick();
  QLineEdit* TitleEdit() const { return titleEdit_; }
  QTextEdit* Notes() const { return otherMemo_; }
  TMarkerForm& MarkerForm() const { return *markerForm_; }
  // Other windows' points as markers of this chart.
  ChartMarkerPort& MarkerPort() { return markerPort_; }
  // What the relays' procedures and the settings windows ask of this window.
  RelayChartWindow& ChartPort() { return port_; }
  TLineForm& LineForm() const { return *lineForm_; }
  // "Time Difference" of two curves of this chart.
  TTimeDiffForm& TimeDiffForm() const { return *timeDiffForm_; }
  // The floating labels A..C and their dialogue.
  QLabel* FloatLabel(int k) const { return floatLabels_.at(static_cast<std::size_t>(k)); }
  void ShowFloatingLabel();
  // The three labels emptied and hidden, and the dialogue's three lines emptied.
  void ClearFloatingLabels();
  void LabelDlgClick();
  // "Font": the font dialogue (face, size 8 to 16, styles, colour) for the three lines.
  void FontButClick();
  void OKButClick();
  // The font and colour the dialogue's three lines show (the labels take them with "OK").
  Font LinesFont() const;
  // Tests put their own in place of the font dialogue (none: cancelled).
  using FontChooser = std::function<std::optional<Font>(const Font&)>;
  void SetFontChooser(FontChooser chooser) { chooseFont_ = std::move(chooser); }
  void FloatLabelDropped();

  QAction* Item(ChartItem item) const { return items_.at(item); }
  // Keeps a subscription of the main window's wiring as long as the window lives.
  void Keep(Subscription subscription) { kept_.push_back(std::move(subscription)); }

 protected:
  void changeEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Alt-click beside the chart: the label of every relay in the chart's slots, one message
  // each.
  void mousePressEvent(QMouseEvent* event) override;
  // The client area's resizes lay the window out; clicks on the two help boxes close them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenu();
  void BuildControls();
  void BuildBoxes();
  void BuildHelp();
  QToolButton* AddButton(const char* name, const QString& caption, const QString& hint);
  void Apply(const ChartCommandResult& result);
  void ShowControls();
  void ShowMenuState();
  void PaintChart();
  // The chart's top in the client area.
  int ChartTop() const;
  void LayOutControls(int chartTop, int chartWidth, int chartHeight);
  // "3*I2" in blue or "1*I2" in red by the relays' negative-sequence current; "..." without a
  // chart relay.
  void ShowNegSeqLabel();
  void OnItem(ChartItem item);
  void ExportItemClick();
  // After a dialog this window opened: the keyboard back in this window.
  void TakeKeyboardBack();
  void CopyItemClick();
  PictureToExport ChartExport();
  ChartExportExtras ExportExtras() const;
  void BuildSavedLists();
  void BuildFloatingLabels();
  void ShowChooser(const std::vector<std::string>& entries, QPushButton* action, bool withNew);
  void HideChooser();
  void PlaceFloatingLabels(int left, int top);
  // The label dialogue over the plot's top-left corner, as wide as the plot.
  void LayOutLabelPanel();
  void SetLabelFont(const std::string& face, int size, unsigned style, Color colour);
  // The three labels emptied and hidden.
  void HideFloatingLabels();
  // After a relayout the labels keep their place in the plot, which is stored.
  void KeepFloatingLabelsInPlot(const QRect& oldImage);
  // The cursor lines and the drag image over the chart.
  // Empties the cursor read-out and takes the cursor lines off the chart.
  void ForgetCursor();
  void ShowOverlay();
  void PaintLabelsAndNotes(QPainter& painter, int top);
  bool eventFilterLabels(QObject* watched, QEvent* event);
  void ChartPressed(QMouseEvent* event);
  void ChartMoved(QMouseEvent* event);
  void ChartReleased(QMouseEvent* event);
  void PaintRelayLists();
  // The relay lists stacked at the right edge for their present sizes.
  void PlaceRelayLists();
  int ListWidth() const;
  void RelayListClicked(CurveList list, QMouseEvent* event);
  void DeleteCurveClick();
  void FullCurveClick();
  // A message box of this window (or the test's shower).
  void Inform(const std::string& text);

  // What the relays' procedures reach of this window.
  class Port final : public RelayChartWindow {
   public:
    explicit Port(TRelayCurr& window) : window_(window) {}
    void ShowRelayCurve(TComp& relay) override;
    void ShowRelayCurveIfVisible(TComp& relay) override;
    void RedrawIfVisible() override { window_.ShowRelayCurveIfVisible(); }
    void RelayDeleted(TComp& relay) override { window_.RelayDeleted(relay); }
    void RelayGroupChanged(const TComp& relay) override;
    void ComponentRelabelled(const TComp& component) override;
    EditionPlane Plane() const override;
    void SelectPlane(EditionPlane plane) override;
    bool TimeDifferenceCompares(const TComp& relay, int element) const override;
    int CurveTimeBottomExponent() const override;

   private:
    TRelayCurr& window_;
  };

  class MarkerPortOf final : public ChartMarkerPort {
   public:
    explicit MarkerPortOf(TRelayCurr& window) : window_(window) {}
    bool AddChartMarker(std::string_view name, float current, float time, float voltage, int type) override;

   private:
    TRelayCurr& window_;
  };

  TCompSet& diagram_;
  EditorServices* editor_ = &NoEditorServices();
  Port port_{*this};
  MarkerPortOf markerPort_{*this};
  Subscription componentRemoved_;
  Subscription componentsFreed_;
  std::vector<Subscription> kept_;
  TimeCurrentChart chart_{diagram_};
  ChartWindowController rules_{chart_.axes};
  bool imageShownBeforeRun_ = false;  // the chart picture as a fault command's click found it
  int widthDifference_ = 0;
  int heightDifference_ = 0;
  bool laidOut_ = false;
  FileChooser chooseFile_;
  std::function<void(const std::string&)> showMessage_;
  std::function<void()> showWarnings_;
  std::function<void(RelaySettingsWindow)> restoreSettings_;
  ParameterWindows* parameters_ = &NoParameterWindows();
  std::filesystem::path exportFolder_;

  std::map<ChartItem, QAction*> items_;
  QMenu* planeMenu_ = nullptr;
  ChartImage* image_ = nullptr;
  QLineEdit* titleEdit_ = nullptr;
  std::array<QLineEdit*, 3> currEdits_{};
  QLineEdit* xyEdit_ = nullptr;
  QLineEdit* voltEdit_ = nullptr;
  QPushButton* hintBut_ = nullptr;
  std::map<ScaleButton, QToolButton*> scaleButtons_;
  QToolButton* deltaBut_ = nullptr;
  QLabel* ratioLabel_ = nullptr;
  QLabel* negSeqLabel_ = nullptr;
  QPushButton* fullCurveBut_ = nullptr;
  QPushButton* delCurveBut_ = nullptr;
  QPushButton* cancelDelBut_ = nullptr;
  QToolButton* trLineBut_ = nullptr;  // takes the cable damage curve off
  QToolButton* trafoBut_ = nullptr;   // takes the transformer damage curve off
  QToolButton* asmotBut_ = nullptr;   // takes the motor starting curve off
  QGroupBox* curveBox_ = nullptr;
  std::array<QCheckBox*, 3> curveTicks_{};
  QGroupBox* linesBox_ = nullptr;
  QTimer* linesTimer_ = nullptr;
  QTextEdit* helpEdit_ = nullptr;
  QPlainTextEdit* helpMemo_ = nullptr;
  QTextEdit* otherMemo_ = nullptr;
  ChartImage* gridColour_ = nullptr;
  // The phase, residual and negative-sequence relay lists of the combined chart.
  std::array<ChartImage*, 3> lists_{};
  std::array<int, 3> listRows_{};
  // Saved relay lists.
  QListWidget* coordBox_ = nullptr;
  QPushButton* saveBut_ = nullptr;
  QPushButton* cancelBut_ = nullptr;
  QPushButton* recallBut_ = nullptr;
  QPushButton* deleteBut_ = nullptr;
  // Markers and lines.
  TMarkerForm* markerForm_ = nullptr;
  TLineForm* lineForm_ = nullptr;
  TTimeDiffForm* timeDiffForm_ = nullptr;
  // Floating labels.
  std::array<QLabel*, 3> floatLabels_{};
  QWidget* labelPanel_ = nullptr;
  std::array<QLineEdit*, 3> labelEdits_{};
  std::array<QCheckBox*, 3> showBoxes_{};
  QFont labelFont_;
  Color labelColour_ = clBlack;
  FontChooser chooseFont_;
  FloatingLabelOwner labelOwner_{diagram_};
  QPoint labelGrip_;
};

}  // namespace netprot
