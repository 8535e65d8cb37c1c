/*
 * Drives a window of the program through sequences of user steps and gathers the findings of the
 * checks made after each step. The public Drive replays short fixed sequences first, then random
 * ones; both go through the private Drive, which resets the session, opens the window, takes a
 * snapshot around each step and hands the pairs to the checks. Record turns a run's findings into
 * failures, shortening their steps by more replays through Shrink. The runs share session_, which
 * Session() builds again once the program has ended, so no widget pointer may be kept from one run
 * to the next.
 */
#include "window_driver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <map>
#include <set>

#include "app/qt/main_window.h"
#include "app/qt/window_placement.h"
#include "controls.h"
#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "snapshot.h"

namespace netprot::monkey {

namespace {

using Clock = std::chrono::steady_clock;

// A shrink replays the sequence without one step at a time, this often at most.
constexpr int kShrinkReplays = 40;
// Distinct failures of one check kept per window; more of the same kind add nothing.
constexpr int kFailuresPerCheck = 6;

std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible()) shown.push_back(w);
  return shown;
}

// Compares addresses and never reads through those in `before`, so a window destroyed during the
// step counts as hidden and does no harm here.
bool AnyHidden(const std::vector<QWidget*>& before) {
  const std::vector<QWidget*> now = VisibleWindows();
  for (QWidget* w : before)
    if (std::find(now.begin(), now.end(), w) == now.end()) return true;
  return false;
}

// The kinds of step a random sequence picks from, each as likely as the others.
int Category(const Step& step) {
  switch (step.kind) {
    case StepKind::Key:
      return 0;
    case StepKind::Focus:
      return 1;
    case StepKind::Click:
      return 2;
    case StepKind::ClickCell:
      return 3;
    case StepKind::CellKey:
      return 4;
    case StepKind::MenuItem:
      return 5;
    case StepKind::Drag:
      return 6;
    case StepKind::Answer:
      return 7;
    // The remaining kinds, such as Reopen, HideShow, ClickOther and ClickDiagram, share one
    // category, so together they are drawn as often as keys alone.
    default:
      return 8;
  }
}

// The steps of a sequence appear in this order in the other (not necessarily next to each other).
bool Within(const Sequence& part, const Sequence& whole) {
  // Greedy match: {A, C} lies within {A, B, C}, as k goes to 1 at A, stays at B and reaches 2 at
  // C. An empty part lies within any sequence, so a failure that needs no step covers the later
  // ones of its check.
  std::size_t k = 0;
  for (const Step& step : whole)
    if (k < part.size() && part[k] == step) ++k;
  return k == part.size();
}

}  // namespace

// The state moves by a fixed odd increment, wrapping modulo 2^64, and so passes through every
// 64-bit value before it repeats; a seed of 0 works like any other. The mixing below shapes the
// result and is not fed back into the state.
std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The identity by which Record drops duplicates. The detail is left out, so two runs that fail the
// same check after the same start and steps count as one failure even when their texts differ.
std::string Failure::Key() const {
  std::string key = window + " [" + check + "] " + start + ": " + (steps.empty() ? "open" : SequenceText(steps));
  if (!quitAnswer.empty()) key += " > quit (" + quitAnswer + ")";
  return key;
}

std::string Failure::Text() const { return Key() + " -- " + detail; }

// Coarser than Key(): start and steps are left out. Record passes it to options.known to decide
// whether shortening the steps is worth the replays.
std::string Failure::WindowAndCheck() const { return window + " [" + check + "]"; }

std::string WindowReport::Line() const {
  std::string line = window + ": starts " + std::to_string(starts) + ", sequences " + std::to_string(sequences) +
                     ", steps " + std::to_string(steps) + ", exhaustive " + std::to_string(exhaustiveDone) + "/" +
                     std::to_string(exhaustiveTotal) + ", failures " + std::to_string(failures.size());
  for (const std::string& p : problems) line += "; " + p;
  return line;
}

std::string WindowDriver::Start::Text() const { return opener.Text() + ", " + ResultsName(results); }

WindowDriver::WindowDriver(std::filesystem::path diagram, std::ostream* log)
    : diagram_(std::move(diagram)), log_(log) {}

WindowDriver::~WindowDriver() = default;

// A reference taken from here dies with the next Rebuild() or QuitCheck(), so ask again after
// either.
ProgramSession& WindowDriver::Session() {
  if (session_ == nullptr || !session_->Alive()) Rebuild();
  return *session_;
}

void WindowDriver::Rebuild() {
  // The old program goes first and its pending events are handled before the new one is built;
  // assigning the new session directly would have both alive at once.
  session_.reset();
  QApplication::processEvents();
  session_ = std::make_unique<ProgramSession>(diagram_);
}

// Quits the program with its questions answered as given and reports what went wrong, if anything.
// It ends with session_ reset whatever the outcome, so a caller's session pointer is dangling
// afterwards.
std::optional<Finding> WindowDriver::QuitCheck(Answer answer) {
  ProgramSession& session = Session();
  session.Modals().answer = answer;
  // The list of questions may hold some from earlier steps; counting first lets the loop below
  // quote those of this quit alone.
  const auto asked = session.Dialogs().asked.size();
  const bool ended = session.Quit();
  std::string questions;
  for (std::size_t k = asked; k < session.Dialogs().asked.size(); ++k) questions += " \"" + session.Dialogs().asked[k] + "\"";
  for (const AnsweredDialog& d : session.Modals().Take()) questions += " {" + d.what + "}";
  std::optional<Finding> found;
  if (answer == Answer::Cancel) {
    // Cancelled, the program stays; asked again and answered No, it ends.
    if (ended && !questions.empty()) found = Finding{'j', "the quit ended the program although its question" + questions + " was cancelled"};
    // After a Cancel the program is still running, which is right. It is asked a second time with
    // No so that this path also ends with a program that should be gone, and the check for
    // leftover windows below applies to it too.
    session.Modals().answer = Answer::No;
    if (session.Alive() && !session.Quit()) found = Finding{'j', "the quit answered No after a Cancel left the program running"};
  } else if (!ended) {
    found = Finding{'j', std::string("the quit answered ") + AnswerName(answer) + " left the program running;" + questions};
  }
  if (!found) {
    std::vector<std::string> left;
    for (QWidget* w : VisibleWindows()) left.push_back(WindowName(*w));
    if (!left.empty()) {
      std::string names;
      for (const std::string& n : left) names += " " + n;
      found = Finding{'j', "after the quit these windows still show:" + names};
    }
  }
  session_.reset();  // the program has ended: the next sequence starts a new one
  QApplication::processEvents();
  return found;
}

WindowDriver::Run WindowDriver::Replay(const Start& start, const Sequence& steps, bool wantNext, bool stopAtFirst,
                                       std::optional<Answer> quit) {
  // The chooser ignores the steps on offer and gives the fixed ones by index. A step is therefore
  // tried even where the window no longer offers it, as happens when Shrink has taken out an
  // earlier step.
  return Drive(
      start,
      [&steps](int index, const std::vector<Step>&) -> std::optional<Step> {
        if (index >= static_cast<int>(steps.size())) return std::nullopt;
        return steps[static_cast<std::size_t>(index)];
      },
      wantNext, stopAtFirst, quit);
}

// One run: reset, open, then steps until the chooser returns none, the program ends, or
// stopAtFirst meets a finding. run.opened stays false when the reset or the opening fails. A
// finding's position is -1 for the opening, the step's index for a step, and the number of steps
// taken for the quit.
WindowDriver::Run WindowDriver::Drive(const Start& start, const Chooser& choose, bool wantNext, bool stopAtFirst,
                                      std::optional<Answer> quit) {
  Run run;
  ProgramSession* session = &Session();
  // A session that can't be reset is replaced once; when the new one fails too, the run comes back
  // unopened and the caller reports it.
  if (!session->Reset(start.results)) {
    Rebuild();
    session = session_.get();
    if (!session->Reset(start.results)) return run;
  }
  const WindowEntry& entry = *start.entry;
  RunContext context;
  context.entry = &entry;
  // Drops the dialogs gathered so far, so that those of the reset are not charged to the opening.
  session->Modals().Take();
  // A window left in a bad place would be found again after each later step; keeping the details
  // already seen reports it once, at the step where it first appeared.
  std::set<std::string> placeFailures;
  // The snapshot holds how long the list of misplacements was; what lies past that is new. The min
  // keeps the range valid should the list have become shorter.
  const auto misplacedSince = [session](std::size_t from) {
    const auto& all = session->Main().Placement().Misplaced();
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
  };
  const auto places = [&](QWidget* window, bool afterDrag, int at) {
    for (const Finding& f : CheckPlaces(entry, window, afterDrag))
      if (placeFailures.insert(f.detail).second) run.found.push_back({f, at});
  };

  // The opening.
  Snapshot before = TakeSnapshot(*session, nullptr, entry);
  session->Modals().StepStarts();
  QWidget* window = OpenWindow(*session, entry, start.opener);
  session->Modals().StepEnds();
  session->Settle(false);
  if (window == nullptr) return run;
  run.opened = true;
  context.windowName = WindowName(*window);
  context.takesNoKeyboard = window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
  QWidget* owner = OwnerWindow(*session, entry, start.opener);
  context.ownerName = owner != nullptr ? WindowName(*owner) : WindowName(session->Main());
  // The component it shows: the one clicked, or the one its owner was opened for.
  std::string boundLabel = start.opener.how == Opener::How::Component ? start.opener.target : start.opener.via;
  // Climbs the owners until a component is found. For a window opened by a button with no `via`,
  // whose owner's first opener is a click on "T1", the first turn sets "T1" and the loop ends.
  // Reaching the main window leaves the label empty, and no component is bound by it.
  for (std::string up = OwnerName(entry, start.opener); boundLabel.empty() && !up.empty();) {
    const WindowEntry* e = FindEntry(up);
    if (e == nullptr || e->openers.empty()) break;
    // The owner shows the component clicked to open it, or the one its own owner was opened by.
    const Opener& first = e->openers.front();
    boundLabel = first.how == Opener::How::Component ? first.target : first.via;
    up = e->owner;
  }
  if (const TComp* c = boundLabel.empty() ? nullptr : session->Labelled(boundLabel)) context.bound.insert(c->GetID());
  if (!entry.movesType.empty())
    for (const TComp* c : session->Diagram().Lists().components)
      if (c->GetName() == entry.movesType) context.bound.insert(c->GetID());
  if (entry.keepsInTransformer)
    for (const std::string& label : entry.serves)
      if (const TComp* relay = session->Labelled(label); relay != nullptr && relay->GetipComp() != nullptr)
        context.bound.insert(relay->GetipComp()->GetID());
  context.openedByClick = start.opener.how == Opener::How::Component;
  {
    StepSeen seen;
    seen.dialogs = session->Modals().Take();
    seen.misplaced = misplacedSince(before.misplaced);
    Snapshot after = TakeSnapshot(*session, window, entry);
    for (const Finding& f : CheckOpened(before, after, seen, context)) run.found.push_back({f, -1});
    places(window, false, -1);
    // Each step is compared with the state the one before it left, not with the opening, so a
    // change is charged to the step that made it.
    before = std::move(after);
  }
  if (stopAtFirst && !run.found.empty()) return run;

  std::vector<Step> available = StepsFrom(*session, entry, start.opener, *window);
  for (int index = 0;; ++index) {
    const std::optional<Step> chosen = choose(index, available);
    if (!chosen) break;
    const Step& step = *chosen;
    run.steps.push_back(step);
    StepSeen seen;
    seen.windowShownBefore = window != nullptr && window->isVisible();
    QWidget* ownerBefore = OwnerWindow(*session, entry, start.opener);
    seen.ownerShownBefore = ownerBefore != nullptr && ownerBefore->isVisible();
    // Where the key goes: a button it may press, a grid cell it may change, the controls it
    // may rewrite. A cell-and-key step clicks its cell first: the key goes from there.
    QMetaObject::Connection pressed;
    // The step may destroy the grid; the QPointer then turns null, and the look at its current
    // cell afterwards is skipped.
    QPointer<QAbstractItemView> keyGrid;
    // Must run before the key is delivered, since the key may move the focus or the current cell.
    // For a key step it is called just below; for others TakeStep gets it inside `clicked`. It
    // reads `window` by reference, so that variable has to keep its value until the step is over.
    const auto whereKeyGoes = [&] {
      QWidget* focus = QApplication::focusWidget();
      if (focus != nullptr)
        for (QWidget* w : KeyGroup(*focus))
          (w == focus ? seen.keyTargets : seen.exclusive)
              .insert(WindowName(*focus->window()) + "|" + ControlId(*focus->window(), *w));
      if (step.kind == StepKind::Key && focus != nullptr &&
          (qobject_cast<QPushButton*>(focus) != nullptr || qobject_cast<QToolButton*>(focus) != nullptr) &&
          focus->isEnabled()) {
        seen.keyOnButton = true;
        // The slot writes into `seen`, which lives for one turn of the loop, so the connection is
        // cut right after the step. The static_cast holds because both button types tested above
        // derive from QAbstractButton.
        pressed = QObject::connect(static_cast<QAbstractButton*>(focus), &QAbstractButton::clicked,
                                   [&seen] { seen.buttonPressed = true; });
      }
      QAbstractItemView* grid = step.kind == StepKind::CellKey
                                    ? qobject_cast<QAbstractItemView*>(window != nullptr ? ControlOf(*window, step.target) : nullptr)
                                    : GridOf(focus);
      bool gridHasKeyboard = false;
      if (grid != nullptr && grid->currentIndex().isValid()) {
        keyGrid = grid;
        seen.grid = ControlId(*grid->window(), *grid);
        // A cell-and-key step clicks the current cell first: it stays current.
        seen.row = grid->currentIndex().row();
        seen.col = grid->currentIndex().column();
        // While a cell is being edited the focus is on the editor, a child of the grid, so an
        // ancestor of the focus counts as having the keyboard too.
        gridHasKeyboard = step.kind == StepKind::CellKey || (focus != nullptr && (focus == grid || grid->isAncestorOf(focus)));
        // visualRect is in viewport coordinates: a current cell scrolled out of view doesn't meet
        // the viewport's rectangle and counts as not shown.
        seen.currentShown = gridHasKeyboard && grid->viewport()->rect().intersects(grid->visualRect(grid->currentIndex()));
      }
      // What the window works out from the control typed in counts with it; the keyboard may be
      // in another window that showed on the way (the parameters of a component clicked).
      QWidget* typedIn = grid != nullptr && gridHasKeyboard ? static_cast<QWidget*>(grid) : focus;
      if (typedIn != nullptr) {
        QWidget& typedWindow = *typedIn->window();
        const WindowEntry* typedEntry = &typedWindow == window ? &entry : FindEntry(WindowName(typedWindow));
        // Both the grid and the editor inside it are looked up, as a rule may name either. An id
        // in `to` that has a '|' already names its window; a plain "X" becomes "Window|X".
        std::set<std::string> reached = {ControlId(typedWindow, *typedIn)};
        if (focus != nullptr && focus->window() == &typedWindow) reached.insert(ControlId(typedWindow, *focus));
        if (typedEntry != nullptr)
          for (const WorkedOut& rule : typedEntry->workedOut)
            if (std::ranges::any_of(rule.from, [&reached](const std::string& id) { return reached.contains(id); }))
              for (const std::string& id : rule.to)
                seen.workedOut.insert(id.find('|') != std::string::npos ? id : WindowName(typedWindow) + "|" + id);
      }
      if (window == nullptr) return;
      // What the key typed in the control, the grid's cell or the window itself works out.
      QWidget* at = focus != nullptr ? focus : QApplication::activeWindow();
      if (at == nullptr || at->window() != window) return;
      const std::string in = gridHasKeyboard && grid->window() == window
                                 ? seen.grid + "|" + std::to_string(seen.row) + "," + std::to_string(seen.col)
                                 : ControlId(*window, *at);
      for (const std::string& id : RewrittenBy(entry, in, Keys()[static_cast<std::size_t>(step.key)].name))
        seen.keyTargets.insert(WindowName(*window) + "|" + id);
    };
    if (step.kind == StepKind::Key) whereKeyGoes();
    // Called back by TakeStep in the middle of a step. The extra snapshot separates what the click
    // changed from what the key after it changes.
    const auto clicked = [&] {
      whereKeyGoes();
      seen.keyedFrom = TakeSnapshot(*session, window, entry);
    };
    const std::vector<QWidget*> shownBefore = VisibleWindows();
    session->Modals().StepStarts();
    // A copy, because the step may put another window in its place while the callback still needs
    // the old one.
    QWidget* stepWindow = window;
    seen.taken = TakeStep(*session, entry, start.opener, stepWindow, step, clicked);
    session->Modals().StepEnds();
    if (pressed) QObject::disconnect(pressed);
    // A key that moved the grid's current cell selected the cell it moved to: the lists of
    // choices its window opens for that cell (taken from with the mouse only) fill for it.
    if (keyGrid != nullptr && keyGrid->currentIndex().isValid() &&
        (keyGrid->currentIndex().row() != seen.row || keyGrid->currentIndex().column() != seen.col)) {
      QWidget& gridWindow = *keyGrid->window();
      for (QAbstractItemView* list : gridWindow.findChildren<QAbstractItemView*>())
        if (list != keyGrid && list->focusPolicy() == Qt::NoFocus && GridOf(list->parentWidget()) == nullptr)
          seen.refilled.insert(WindowName(gridWindow) + "|" + ControlId(gridWindow, *list));
    }
    // Taken before Settle, whose argument depends on whether a dialog was answered or a window was
    // hidden in this step.
    seen.dialogs = session->Modals().Take();
    session->Settle(AnyHidden(shownBefore) || !seen.dialogs.empty());
    // Checked before any widget is looked at again: once the program has ended, the window
    // pointers can't be used, and the quit check below is skipped for the same reason.
    if (!session->Alive()) {
      run.found.push_back({{'j', "the step ended the program"}, index});
      break;
    }
    window = stepWindow;
    // When the window the step left is gone or hidden, the entry's window is looked up again, so
    // that one shown anew is still followed.
    if (window == nullptr || !window->isVisible())
      if (QWidget* shown = EntryWindow(*session, entry); shown != nullptr && shown->isVisible()) window = shown;
    seen.windowShownAfter = window != nullptr && window->isVisible();
    QWidget* ownerAfter = OwnerWindow(*session, entry, start.opener);
    seen.ownerShownAfter = ownerAfter != nullptr && ownerAfter->isVisible();
    // A component it picks while it shows is an edit, not a fill.
    const bool picked = step.kind == StepKind::ClickOther && seen.windowShownBefore &&
                        std::ranges::find(entry.picks, step.target) != entry.picks.end();
    // True when this step made the window fill itself: it was hidden and now shows, was reopened,
    // or was given another component by a click that is not one of its picks.
    seen.shows = seen.windowShownAfter &&
                 (step.kind == StepKind::HideShow || step.kind == StepKind::Reopen ||
                  (step.kind == StepKind::ClickOther && !picked) || !seen.windowShownBefore);
    seen.misplaced = misplacedSince(before.misplaced);
    Snapshot after = TakeSnapshot(*session, window, entry);
    for (const Finding& f : CheckStep(step, before, after, seen, context)) run.found.push_back({f, index});
    places(window, step.kind == StepKind::Drag, index);
    before = std::move(after);
    if (stopAtFirst && !run.found.empty()) break;
    available = window != nullptr && window->isVisible() ? StepsFrom(*session, entry, start.opener, *window) : std::vector<Step>{};
    if (available.empty()) {
      // Closed: what is left is to open it again, answer, or touch the diagram.
      available.push_back({.kind = StepKind::Reopen});
      available.push_back({.kind = StepKind::ClickDiagram});
      // These are positions in Keys(), so inserting or reordering keys there changes which ones
      // are tried on a closed window.
      for (std::size_t k : {std::size_t{10}, std::size_t{12}, std::size_t{13}, std::size_t{16}})
        available.push_back({.kind = StepKind::Key, .key = static_cast<int>(k)});
    }
  }
  if (wantNext) run.next = available;
  // The position is one past the last step; Record tells a quit finding from one of a step by it.
  // After three steps, 0 to 2 are steps and 3 is the quit.
  if (quit && session->Alive() && (!stopAtFirst || run.found.empty()))
    if (std::optional<Finding> f = QuitCheck(*quit)) run.found.push_back({*f, static_cast<int>(run.steps.size())});
  return run;
}

// Removes one step at a time and starts over from the first after each success, until no single
// removal keeps the check failing or the replays run out. Any finding with the same check letter
// counts as the same failure, and `detail` is replaced with that of the shorter run, so text and
// steps belong together.
Sequence WindowDriver::Shrink(const Start& start, Sequence steps, char check, std::optional<Answer> quit,
                              std::string& detail) {
  int replays = 0;
  for (bool shorter = true; shorter && replays < kShrinkReplays;) {
    shorter = false;
    for (std::size_t k = 0; k < steps.size() && replays < kShrinkReplays; ++k) {
      Sequence candidate = steps;
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(k));
      const Run run = Replay(start, candidate, false, false, quit);
      ++replays;
      const auto same = std::find_if(run.found.begin(), run.found.end(), [check](const Found& f) { return f.finding.check == check; });
      if (same == run.found.end()) continue;
      // Steps after the failing one are dropped as well: of five steps failing at index 2, three
      // stay. A finding at the opening (-1) leaves none, and one at the quit, whose position
      // equals the size, keeps them all.
      candidate.resize(static_cast<std::size_t>(std::max(0, std::min<int>(same->at + 1, static_cast<int>(candidate.size())))));
      steps = std::move(candidate);
      detail = same->finding.detail;
      shorter = true;
      break;
    }
  }
  return steps;
}

void WindowDriver::Record(WindowReport& report, const Start& start, const Run& run, std::optional<Answer> quit,
                          const DriveOptions& options) {
  std::set<char> done;
  for (const Found& found : run.found) {
    const char check = found.finding.check;
    if (!done.insert(check).second) continue;  // the first of each check in a run
    // The steps up to and including the failing one; for a finding at the opening the range is
    // empty, and the min keeps a quit finding from running past the end.
    const Sequence prefix(run.steps.begin(),
                          run.steps.begin() + std::min<std::ptrdiff_t>(found.at + 1, static_cast<std::ptrdiff_t>(run.steps.size())));
    const bool quitCheck = check == 'j' && found.at == static_cast<int>(run.steps.size());
    int same = 0;
    bool covered = false;
    for (const Failure& f : report.failures)
      if (f.check == check) {
        ++same;
        covered = covered || Within(f.steps, prefix);
      }
    // Decided before Shrink, which costs up to kShrinkReplays runs. With {A, C} already recorded
    // for this check, a run failing after {A, B, C} adds nothing.
    if (covered || same >= kFailuresPerCheck) continue;
    Failure failure;
    failure.window = start.entry->name;
    failure.start = start.Text();
    failure.check = check;
    failure.detail = found.finding.detail;
    // A failure the caller already knows keeps its full steps, which saves the replays.
    const bool shrink = !options.known || !options.known(failure.WindowAndCheck());
    failure.steps = shrink ? Shrink(start, prefix, check, quitCheck ? quit : std::nullopt, failure.detail) : prefix;
    if (quitCheck && quit) failure.quitAnswer = AnswerName(*quit);
    // Different long sequences can shrink to the same short one, so the key is compared again
    // afterwards.
    const bool known = std::any_of(report.failures.begin(), report.failures.end(),
                                   [&failure](const Failure& f) { return f.Key() == failure.Key(); });
    if (known) continue;
    if (log_ != nullptr) *log_ << "FAIL " << failure.Text() << std::endl;
    report.failures.push_back(std::move(failure));
  }
}

// Replays one given sequence in a fresh program, so nothing left by earlier runs affects it, and
// returns the findings. The check '?' marks a sequence that could not be tried, as opposed to an
// empty result, where no check failed.
std::vector<Finding> WindowDriver::Breaks(const WindowEntry& entry, std::size_t opener, ResultsShown results,
                                          const Sequence& steps, std::optional<Answer> quit) {
  Rebuild();
  std::vector<Finding> broken;
  if (opener >= entry.openers.size()) return {{'?', "no opener " + std::to_string(opener)}};
  const Run run = Replay({&entry, entry.openers[opener], results}, steps, false, false, quit);
  if (!run.opened) return {{'?', "does not open by " + entry.openers[opener].Text()}};
  for (const Found& f : run.found) broken.push_back(f.finding);
  return broken;
}

WindowReport WindowDriver::Drive(const WindowEntry& entry, const DriveOptions& options) {
  if (options.freshProgram) Rebuild();
  WindowReport report;
  report.window = entry.name;
  const auto begun = Clock::now();
  const auto timeLeft = [&] { return !options.time || Clock::now() - begun < *options.time; };
  std::vector<Start> starts;
  const std::vector<ResultsShown>& results = entry.results.empty() ? options.results : entry.results;
  const std::size_t openers = entry.openers.size(), states = results.size(), all = openers * states;
  std::size_t wanted = options.maxStarts > 0 ? static_cast<std::size_t>(options.maxStarts) : all;
  // With no fixed number of starts, the time decides: counts of 600 in all and 200 per start give
  // 3. Both bounds of 1 matter, one for at least one start, the other against dividing by zero.
  if (options.maxStarts == 0 && options.time)
    wanted = static_cast<std::size_t>(std::max<long long>(1, options.time->count() / std::max<long long>(1, options.startTime.count())));
  for (std::size_t n = 0; n < std::min(wanted, all); ++n) {
    // Successive starts vary opener and results together, so a few of them already cover both.
    // With two openers and two results, k = 0 to 3 gives (0,0), (1,1), (0,1), (1,0), each pair
    // once. The seed moves the beginning. With no openers or results the loop doesn't run, so the
    // modulo never sees zero.
    const std::size_t k = (n + options.seed) % all;
    const std::size_t o = k % openers;
    starts.push_back({&entry, entry.openers[o], results[(k / openers + o) % states]});
  }
  const auto count = [&report](const Run& run) {
    ++report.sequences;
    report.steps += static_cast<int>(run.steps.size());
  };

  // Each start opens the window; the steps from there are the first of the sequences.
  struct Opened {
    Start start;
    std::vector<Step> first;
    std::vector<Step> foci;
  };
  std::vector<Opened> opened;
  for (const Start& start : starts) {
    // No steps, but with the next ones wanted: the run just opens the window and brings back what
    // can be done from there.
    const Run run = Replay(start, {}, true, false);
    count(run);
    if (!run.opened) {
      report.problems.push_back("does not open by " + start.Text());
      continue;
    }
    ++report.starts;
    Record(report, start, run, std::nullopt, options);
    Opened o{start, run.next, {}};
    for (const Step& s : run.next)
      if (s.kind == StepKind::Focus) o.foci.push_back(s);
    opened.push_back(std::move(o));
  }
  // The random part draws from `opened` and needs at least one element.
  if (opened.empty()) return report;

  // One and two steps, from the window as it opens and from every control the keyboard reaches.
  for (const Opened& o : opened) {
    const long n = static_cast<long>(o.first.size());
    // With 20 first steps, 5 of them focus steps, this is 20 + 100 + 400 + 2000 = 2520. It is an
    // estimate: the steps possible after a first one are not known yet, so their number is taken
    // to be the same.
    report.exhaustiveTotal += n + static_cast<long>(o.foci.size()) * n + n * n + static_cast<long>(o.foci.size()) * n * n;
  }
  int exhaustive = 0;
  const auto more = [&] { return exhaustive < options.exhaustiveSequences && timeLeft(); };
  // The time for the random sequences: what the exhaustive ones leave, at least two fifths.
  const auto exhaustiveTime = options.time ? std::optional(*options.time * 3 / 5) : std::nullopt;
  const auto exhaustiveLeft = [&] { return more() && (!exhaustiveTime || Clock::now() - begun < *exhaustiveTime); };
  const auto runFixed = [&](const Start& start, const Sequence& steps, bool wantNext) {
    const Run run = Replay(start, steps, wantNext, false);
    count(run);
    ++exhaustive;
    ++report.exhaustiveDone;
    Record(report, start, run, std::nullopt, options);
    return run;
  };
  std::map<std::pair<std::size_t, std::size_t>, std::vector<Step>> after;  // the steps after one step
  std::size_t single = 0;
  for (const Opened& o : opened) single += o.first.size();
  if (static_cast<std::size_t>(options.exhaustiveSequences) < single) {
    // Fewer sequences than single steps: steps spread evenly over all of them.
    for (int n = 0; n < options.exhaustiveSequences && timeLeft(); ++n) {
      // For 10 single steps and 4 sequences k is 0, 2, 5 and 7. The loop below turns that into a
      // start and a step: with 6 and 4 first steps, 7 becomes step 1 of the second start. As k
      // stays below `single`, it can't run past the last start.
      std::size_t k = static_cast<std::size_t>(n) * single / static_cast<std::size_t>(options.exhaustiveSequences);
      std::size_t o = 0;
      while (k >= opened[o].first.size()) k -= opened[o++].first.size();
      runFixed(opened[o].start, {opened[o].first[k]}, false);
    }
  }
  // Shorter sequences come first, so a budget that runs out cuts the longest. These runs also fill
  // `after`, which the pairs below read; once the budget is spent it stays spent, so those loops
  // can't start on a half-filled map.
  for (std::size_t o = 0; o < opened.size() && exhaustiveLeft(); ++o)
    for (std::size_t k = 0; k < opened[o].first.size() && exhaustiveLeft(); ++k)
      after[{o, k}] = runFixed(opened[o].start, {opened[o].first[k]}, true).next;
  for (std::size_t o = 0; o < opened.size() && exhaustiveLeft(); ++o)
    for (const Step& focus : opened[o].foci)
      for (std::size_t k = 0; k < opened[o].first.size() && exhaustiveLeft(); ++k)
        if (!(opened[o].first[k] == focus)) runFixed(opened[o].start, {focus, opened[o].first[k]}, false);
  for (std::size_t o = 0; o < opened.size() && exhaustiveLeft(); ++o)
    for (std::size_t k = 0; k < opened[o].first.size() && exhaustiveLeft(); ++k)
      for (const Step& second : after[{o, k}]) {
        if (!exhaustiveLeft()) break;
        runFixed(opened[o].start, {opened[o].first[k], second}, false);
      }
  for (std::size_t o = 0; o < opened.size() && exhaustiveLeft(); ++o)
    for (const Step& focus : opened[o].foci)
      for (std::size_t k = 0; k < opened[o].first.size() && exhaustiveLeft(); ++k)
        for (const Step& second : opened[o].first) {
          if (!exhaustiveLeft()) break;
          runFixed(opened[o].start, {focus, opened[o].first[k], second}, false);
        }

  // Random longer sequences from a seed of the window's own.
  std::uint64_t seed = options.seed;
  // Mixing in the name gives each window its own random stream, which doesn't depend on the
  // windows driven before it.
  for (char c : entry.name) seed = seed * 131 + static_cast<unsigned char>(c);
  Rng rng(seed);
  for (int r = 0; r < options.randomSequences && timeLeft(); ++r) {
    const Start& start = opened[rng.Below(opened.size())].start;
    // At least 3 steps, as shorter sequences belong to the part above; a randomLength of 10 gives
    // 3 to 10, and one of 3 or less always gives 3.
    const int length = 3 + static_cast<int>(rng.Below(static_cast<std::size_t>(std::max(1, options.randomLength - 2))));
    // With quitEvery 4 and seed 0, sequences 0, 4 and 8 end with a quit given the answers of value
    // 0, 1 and 2, and the others don't quit.
    const std::optional<Answer> quit =
        options.quitEvery > 0 && r % options.quitEvery == 0
            ? std::optional(static_cast<Answer>((static_cast<std::uint64_t>(r / options.quitEvery) + options.seed) % 3))
            : std::nullopt;
    const Run run = Drive(
        start,
        [&](int index, const std::vector<Step>& available) -> std::optional<Step> {
          if (index >= length || available.empty()) return std::nullopt;
          std::vector<int> categories;
          for (const Step& s : available)
            if (std::find(categories.begin(), categories.end(), Category(s)) == categories.end())
              categories.push_back(Category(s));
          // The category is drawn before the step; otherwise a window with a hundred cell keys and
          // one drag would hardly ever be dragged.
          const int category = categories[rng.Below(categories.size())];
          std::vector<const Step*> of;
          for (const Step& s : available)
            if (Category(s) == category) of.push_back(&s);
          return *of[rng.Below(of.size())];
        },
        false, false, quit);
    count(run);
    Record(report, start, run, quit, options);
  }
  return report;
}

}  // namespace netprot::monkey
