/*
 * Creates the zoom window and the drawing menu window, and ties them to the main view, the editor
 * and the graphics elements through hooks and event subscriptions. A repaint request from the
 * elements updates the main view and, if it exists, the zoom window; an edit of them marks the
 * diagram as modified. The subscriptions are kept in members of the main window.
 * ForgetGraphicsWindows must undo all this while the editor and the elements still exist.
 */
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "app/qt/bar_items.h"
#include "app/qt/main_window.h"
#include "editor/qt/diagram_form.h"
#include "graphics/qt/draw_menu_form.h"
#include "model/diagram/diagram_drawing.h"

namespace netprot {

void Tpelmoo::CreateZoomWindow(std::string_view marks) {
  TDiagramForm::Hooks hooks;
  hooks.drawGraphics = [this](Canvas& canvas) { graphics_.DrawGraphics(canvas); };
  hooks.mainClient = [this] { return Size{view_->width(), view_->height()}; };
  hooks.repaintMain = [this] { view_->update(); };
  hooks.leaving = [this] { return exit_.ExitingFlag() || diagram_.Editing().closing; };
  hooks.activated = [this] {
    edits_->ZoomWindowActivated();
    ShowClipboardOwner();
  };
  // The undo description shown under the pointer goes once the pointer is over the picture.
  hooks.pointerMoved = [this] { HideUndoEdit(); };
  zoomForm_ = new TDiagramForm(diagram_, *editor_, std::move(hooks), this);
  RegisterProgramWindow("TDiagramForm", zoomForm_);
  Startup().AddMarks(marks);
  view_->SetZoomHooks([this] { zoomForm_->Refresh(); },
                      [this](int mode, int dx, int dy) { zoomForm_->DiagramShifted(mode, dx, dy); });
  // The zoom window's editing state may refer to a component, so it must drop one that is removed.
  componentRemoved_ =
      diagram_.Events().componentRemoved.Subscribe([this](const TComp& c) { zoomForm_->Editing().Forget(&c); });

  menus_.Bind(MenuCommand::ZoomedDiagram, this, [this](bool) { zoomForm_->ShowAndRefresh(); });
}

void Tpelmoo::CreateDrawMenuWindow(std::string_view marks) {
  drawMenu_ = new TDrawMenuForm(graphics_, *dialogs_, *view_, this);
  RegisterProgramWindow("TDrawMenuForm", drawMenu_);
  Startup().AddMarks(marks);
  view_->AttachGraphics(&graphics_, drawMenu_);
  ConnectGraphics();
  if (auto* optionBar = findChild<QToolBar*>("OptionBar")) {
    graphBut_ = menus_.AddButton(*optionBar, BarButton::Graphics);
    // Button and window follow each other: the button shows or hides the window, and a window
    // hidden by other means releases the button. Unchecking a released button emits no signal, so
    // this does not loop.
    connect(graphBut_, &QToolButton::toggled, this, [this](bool down) { drawMenu_->setVisible(down); });
    connect(drawMenu_, &TDrawMenuForm::Hidden, this, [this] { graphBut_->setChecked(false); });
  }
}

void Tpelmoo::ConnectGraphics() {
  graphicsRepaint_ = graphics_.repaint.Subscribe([this] {
    view_->update();
    if (zoomForm_ != nullptr) zoomForm_->Refresh();
  });
  // Every edit of the elements is an edit of the diagram.
  graphicsEdited_ = graphics_.edited.Subscribe([this] { diagram_.SetModified(true); });
  graphicsFileEvents_ = files_->events.Subscribe([this](FileEvent event) {
    if (event != FileEvent::ClearStarting) return;
    if (zoomForm_ != nullptr) zoomForm_->Editing().FreeMarkers();
    graphics_.DeleteAllGraphics();
  });
}

void Tpelmoo::ForgetGraphicsWindows() {
  // Subscriptions and hooks go first: the component and zoom hooks use zoomForm_ without a null
  // test.
  componentRemoved_.Reset();
  graphicsRepaint_.Reset();
  graphicsEdited_.Reset();
  graphicsFileEvents_.Reset();
  view_->AttachGraphics(nullptr, nullptr);
  view_->SetZoomHooks({}, {});
  // Both refer to the editor and the elements, which go before the child windows would.
  delete drawMenu_;
  // Nulled because other methods, such as ShowClipboardOwner for the zoom window, test these
  // pointers.
  drawMenu_ = nullptr;
  delete zoomForm_;
  zoomForm_ = nullptr;
  programWindows_.erase("TDrawMenuForm");
  programWindows_.erase("TDiagramForm");
}

}  // namespace netprot
