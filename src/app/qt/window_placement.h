#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/click_targets.h"
#include "app/window_places.h"
#include "platform/geometry.h"

class QWidget;

namespace netprot {

// Keeps every window of the program inside the available area of its screen: whenever
// the program shows a window, and whenever a shown window changes its size, a position or
// size that would put part of it (title bar included) outside the area is clamped, a
// window other than the main window is kept off the main window's menu and tool bars, and
// a shown window comes in front. A window whose content needs more room than that gets
// scroll bars. Every window the program shows is wide enough for its title bar to show its
// caption whole and its menu bar all its items (`FitCaption`), a file dialog's list its texts
// (`FitFileColumns`). Windows the user moves
// afterwards stay where they are put. Made by the main window; it watches all windows of
// the application.
// A program window shown the first time opens at the place its class is given
// (`OpeningPlace`), before it is clamped; shown again where the palette stands now, it opens
// beside the palette. A dialog of no program class (a message box, a file dialog) keeps the
// place its owner gave it unless that covers the palette; one opened from a program window
// opens beside it, and a message box also leaves the fields of the program's windows in
// view where the screen has the room. A window opened from another window
// (its owner: the owners table names it, else its own parent window) opens beside it, never
// over its fields nor over the program's other windows (its siblings among them), each time
// it shows while the owner shows, and the window manager keeps it above the owner, whichever
// of the two showed first (an owner shown over a window it owns puts it beside it); a program
// window that no window in view owns leaves the others in view; a note stands at its given
// place unless that covers a field of the window that asked for it or one of the program's
// other windows (notes count among them for every window). Each such window grown
// over what it leaves in view goes where it leaves it in view again, and an owner grown over
// a window it owns puts that window beside it again. A program window opened
// from another program window that has neither an owner nor a place of its own, and a window
// hiding what it leaves in view while the room had a place for it (clear of the targets below
// too, which come first), are noted (`Misplaced`).
// A window the program shows, or raises once shown, comes in front of the program's other
// windows (kept on top as well while a window kept on top shows) and takes the keyboard,
// unless it is a note that never takes it.
// While a window that asks the user to click on the diagram shows (`ClickTargetsOf`), each
// window the program shows or raises stands clear of those targets in view, where the screen
// has the room, the asking window too; the windows the same input showed before the asking
// window did are put clear of them as it shows. A window left over a target while the room had
// a place clear of them is noted (`Misplaced`, "class over label") once the input is handled.
// A modal dialog (a message box, a file dialog, the progress window) takes every input, so it
// comes above every window, those kept on top too, and belongs to them all; it opens beside
// the window the user works in, clear of the windows' fields; windows kept above all others
// (the message bar) step aside while one is open and come back clear of those fields.
// The windows a window owns come back above it whenever it comes in front (raised by the
// program, made active or clicked by the user), without taking the keyboard; one shown under
// the window that owns it is noted (`Misplaced`), as is a modal dialog not kept above every
// window.
// A window manager may put a window shown the first time with its frame where its client
// area was asked; once the frame is known the window goes where it was asked.
class WindowPlacement final : public QObject {
 public:
  // The program window class of a window, empty for any other window.
  using WindowClassOf = std::function<std::string(const QWidget&)>;
  // The palette (the floating component menu) on the screen; empty while it is put away,
  // unless `shownPlace` asks where it stands when shown.
  using PaletteOnScreen = std::function<Rect(bool shownPlace)>;
  // The program window of a class (as `WindowClassOf` names it); none when not made.
  using ProgramWindowOf = std::function<QWidget*(std::string_view)>;
  // What the windows on show ask the user to click on the diagram, in view, in screen boxes.
  using TargetsOnScreen = std::function<std::vector<ClickTarget>()>;

  // `mainWindow` lends its frame to windows whose own frame is not known yet.
  WindowPlacement(QWidget& mainWindow, WindowClassOf windowClass, PaletteOnScreen palette,
                  ProgramWindowOf programWindow = {}, TargetsOnScreen targets = {});

  // Clamps one window now, as when it is shown; `offPalette`: also narrowed beside the
  // palette rather than over it; `grownFrom`: the frame it had before the program grew it
  // (grown over the palette from a place clear of it, it goes beside the palette).
  void KeepOnScreen(QWidget& window, bool offPalette = false, const std::optional<Rect>& grownFrom = {}) const;
  // The same once the events waiting now are handled (after a window sized itself); the frame
  // it had before the first of those sizes is the one it grew from.
  void KeepOnScreenLater(QWidget& window, const std::optional<Rect>& grownFrom = {});
  // Puts a program window at its class's place now (the report windows go back there each
  // time their menu item shows them).
  void PlaceNow(QWidget& window);
  // The window, kept above all others, is hidden while a modal dialog is open and shown again
  // once none is; `HoldForModal` hides one now until then, `Held` tells whether it waits so,
  // `Release` lets it go hidden.
  void StepAsideForModal(QWidget& window);
  void HoldForModal(QWidget& window);
  bool Held(const QWidget& window) const;
  void Release(const QWidget& window);
  // A modal dialog of the application is open.
  static bool ModalOpen();
  // A window on show that starts asking for clicks on the diagram (its tool pressed) stands
  // clear of what it asks for, as one shown asking.
  void StartsAsking(QWidget& window) { ClearOfTargetsOnceGrown(window); }
  // The window the window is opened from this time (its owner); none while none shows.
  QWidget* OwnerOf(const QWidget& window) const;
  // The windows shown where they should not be, in the order they showed: a program window
  // opened from another program window that names it neither as its owner nor gives it a
  // place ("class from class"); a window that, shown or grown, hides a window or fields it
  // leaves in view although the room had a place for it, clear of the targets asked for too
  // where it stands clear of those ("window over what"): a program
  // window or a note the program's other windows and its owner's fields, any other dialog the
  // fields of the window it was opened from, a message box the fields of every window.
  // A window the program grew over the palette from a place clear of it while the room had a
  // place off it is noted too ("class grown over the palette").
  const std::vector<std::string>& Misplaced() const { return misplaced_; }
  // Puts the window (kept above all, shown by the program) where it leaves the fields of the
  // program's windows in view, where the room has a place for it; where it has none, at least
  // those of the window the user works in (`working`, else the one taking the input or active).
  void KeepClearOfFields(QWidget& window, const QWidget* working = nullptr);
  // The windows kept above all others (the message bar) that a window shown or grown lies
  // under go where they leave it in view (`KeepClearOfFields` with it as the working window).
  void KeepAboveAllClearOf(const QWidget& window);
  // The main window is going: the windows closed with it are neither placed nor handed the
  // keyboard (what names them goes first).
  void Stop() { stopped_ = true; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // At the first show of a program window.
  void OpenInPlace(QWidget& window);
  // A window the program shows or raises comes in front of the program's other windows, those
  // kept on top too, and takes the keyboard.
  void InFront(QWidget& window);
  void KeepOffPalette(QWidget& window);
  // A program window that does not place itself stands clear of the targets asked for.
  bool StandsClearOfTargets(const QWidget& window) const;
  void KeepClearOfTargets(QWidget& window);
  // A program window the program grew stands clear of the targets asked for now.
  void ClearOfTargetsOnceGrown(QWidget& window);
  // Moves the window clear of the targets, leaving in view what it leaves; tells whether it moved.
  bool MoveClearOfTargets(QWidget& window, const std::vector<Rect>& targets);
  // The window shown or raised while the input is handled, checked clear of the targets once
  // it is (`CheckClearOfTargets`).
  void NoteShownThisTurn(QWidget& window);
  void CheckClearOfTargets(const QWidget& window);
  // A window shown before the window manager has framed it waits for its frame: a window
  // manager may put the frame where the client area was asked; the window then goes where it
  // was asked once its frame is known (`FrameReported`, from its move events).
  void AwaitFrame(QWidget& window);
  void FrameReported(QWidget& window, bool fromWindowManager);
  // A window opened from another one stands beside it, clear of its fields and of the
  // program's other windows; a program window that no window in view owns clear of the others.
  void BesideOwner(QWidget& window);
  void PlaceBeside(QWidget& window, const QWidget& owner);
  // A window that one just placed beside its owner stood clear of, going as that window's
  // show takes effect (the owner, left for it, puts its note away) before the user presses
  // anything: the window is placed beside its owner again, against the windows still shown.
  void PlaceAgainWithout(const QWidget& gone);
  // The window grew: the windows it owns (a calculator opened from it, a note) that it now
  // covers go beside it again.
  void OwnedBesideGrown(const QWidget& owner);
  // The program window shown owns the windows of its class in the owners table that showed
  // before it (a phasor window before the report, the summing window before the transformer
  // window) and have no other owner on show: the window manager keeps them above it from now
  // on, and those it covers go beside it.
  void TakeOwned(QWidget& owner);
  void ClearOfOthers(QWidget& window);
  // Moves the window where it covers none of the boxes (their screen boxes), else the fewest
  // of their pixels, if fewer than where it stands.
  void MoveClearOf(QWidget& window, const std::vector<Rect>& boxes);
  // Its owner is a program window in view (a dialog's or a note's).
  bool OpenedFromProgramWindow(const QWidget& window) const;
  // A window (its frame) with the name of what the user loses behind it.
  struct Named {
    Rect box;
    std::string name;
  };
  // The program's windows and notes in view other than the window, its owner and the windows
  // it owns.
  std::vector<const QWidget*> OtherWidgets(const QWidget& window, const QWidget* owner) const;
  std::vector<Named> OtherWindows(const QWidget& window, const QWidget* owner) const;
  std::vector<Rect> OthersOf(const QWidget& window, const QWidget* owner) const;
  // What the window leaves in view (see `Misplaced`), and the first of it the window hides.
  std::vector<Named> LeftInView(const QWidget& window) const;
  const Named* Hidden(const QWidget& window, const std::vector<Named>& boxes) const;
  void CheckClear(const QWidget& window);
  void KeepClearOnceResized(QWidget& window);
  // Where the program moved the window from while the input is handled (a window moved and
  // grown at once grew from there); where it stands when it did not move it.
  void NoteMovedFrom(QWidget& window, QPoint oldPos);
  QPoint MovedFrom(const QWidget& window) const;
  // Notes a window the program grew from a place clear of the palette that still covers it
  // while the room had a place off it.
  void CheckOffPalette(const QWidget& window, const std::optional<Rect>& grownFrom);
  // The area below the main window's bars; none off screen.
  std::optional<Rect> Room() const;
  std::string NameOf(const QWidget& window) const;
  // The window the user is pressing or typing in, until the program waits for input again.
  void NoteInput(const QWidget& widget);
  void CheckOwned(const QWidget& window, const std::string& windowClass);
  // A modal dialog (a question, a message box, a file dialog) opens beside the window the user
  // works in (`OriginOf`), clear of its fields and of the other windows' fields, and the window
  // manager keeps it above that window; shown, it comes above every window.
  void PlaceModal(QWidget& dialog);
  QWidget* OriginOf(const QWidget& dialog) const;
  // The window a modal dialog was asked from; none for any other window.
  QWidget* AskedFrom(const QWidget& dialog) const;
  void ModalShown(QWidget& dialog);
  void ModalHidden(const QWidget& dialog);
  // The fields and pictures of the program's windows in view but the window and `origin`.
  std::vector<Rect> FieldsOfOthers(const QWidget& window, const QWidget* origin) const;
  // The windows the window owns (transient for it) come in front of it again, in the order they
  // came in front before, without taking the keyboard; so do the windows they own. For the
  // main window: the windows left open by a window since closed (`RaiseOrphaned`). Under a
  // question (`raise` false) they are only noted in front: the question stays above them.
  void RaiseOwned(const QWidget& owner, int depth = 0, bool raise = true);
  void RaiseOrphaned();
  // The window came in front: raised by the program, or made active by the user.
  void NoteFront(QWidget& window);
  // The window has the keyboard, or had it last while no window has it.
  bool HadKeyboard(const QWidget& window) const;
  // Gives the keyboard back to the window once the window manager, which picks a window of its
  // own (the main window) as the one with the keyboard goes, has made its choice, or has made
  // none in the time it takes: unless the user presses or types meanwhile, or the program shows
  // a window.
  void HandBack(QWidget& window);
  void GiveBackKeyboard();
  int FrontRank(const QWidget& window) const;
  // Notes each window shown under the window that owns it, and a modal dialog the window
  // manager may put under a window it should stand above.
  void CheckOwnedAboveLater();
  void CheckOwnedAbove();
  void CheckModalAbove(const QWidget& dialog);
  void Note(const std::string& fault);
  // The screen, the main window, its bars and the palette as they stand; none off screen.
  std::optional<PlacementScene> Scene() const;

  QWidget& mainWindow_;
  WindowClassOf windowClass_;
  PaletteOnScreen palette_;
  ProgramWindowOf programWindow_;
  TargetsOnScreen targets_;
  std::set<std::string> opened_;
  int cascade_ = 0;
  bool raising_ = false;  // InFront raises the window: not a raise of the program's
  struct ToKeep {
    QPointer<QWidget> window;
    std::optional<Rect> grownFrom;
  };
  std::vector<ToKeep> toKeep_;  // waiting for KeepOnScreenLater
  struct MovedFromPlace {
    QPointer<QWidget> window;
    QPoint from;  // its client area's corner before the program moved it
  };
  std::vector<MovedFromPlace> movedFrom_;  // until the input is handled
  std::vector<QPointer<QWidget>> asideForModal_;
  std::vector<QPointer<QWidget>> held_;  // hidden while a modal dialog is open
  QPointer<QWidget> input_;  // the window of the input being handled
  QPointer<QWidget> lastActive_;  // the window last activated
  // A window the keyboard is being given back to, until the window manager has settled.
  struct HandingBack {
    QPointer<QWidget> window;
    int presses = 0;
    int shown = 0;
  };
  HandingBack handingBack_;
  int handBackCount_ = 0;
  int pressCount_ = 0;  // the user's presses of mouse buttons and keys
  // A press that activates a window follows its activation at once; the window manager chooses
  // a window for the keyboard within this time of a window going (in milliseconds).
  static constexpr int kPressFollowsActivation = 50;
  static constexpr int kWindowManagerChooses = 250;
  bool stopped_ = false;
  std::vector<QPointer<QWidget>> front_;  // the windows in the order they came in front, last on top
  bool frontCheckQueued_ = false;
  std::set<std::string> under_;  // owned windows standing under their owner now
  struct Asked {
    QPointer<QWidget> dialog;
    QPointer<QWidget> origin;
  };
  std::vector<Asked> asked_;  // modal dialogs and the windows they were asked from
  QPointer<QWidget> answered_;  // where the last modal dialog was asked from, until the next input
  int inputCount_ = 0;
  int shownCount_ = 0;  // the program's shows of windows other than modal dialogs
  std::vector<std::string> misplaced_;
  std::vector<QPointer<QWidget>> shownThisTurn_;
  // The windows placed beside their owners since the user's last press, where they were
  // placed and the windows they stood clear of (see `PlaceAgainWithout`).
  struct PlacedBeside {
    QPointer<QWidget> window;
    QPointer<const QWidget> owner;
    std::vector<QPointer<const QWidget>> others;
    QRect at;  // its client area as placed
    int presses = 0;
  };
  std::vector<PlacedBeside> placedBeside_;
  struct Unframed {
    QPointer<QWidget> window;
    QPoint asked;  // where its client area was asked
  };
  std::vector<Unframed> unframed_;
};

}  // namespace netprot
