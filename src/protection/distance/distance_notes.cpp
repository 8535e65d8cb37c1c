#include "protection/distance/distance_notes.h"

#include <algorithm>
#include <array>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "protection/distance/distance_text.h"

namespace netprot {

namespace {

constexpr char kNoteLineEnd = '\xA3';
constexpr std::string_view kCopyMemoName = "CopyMemo";
// A window this close to the main window's width shows the notes inside.
constexpr int kWideWindowMargin = 128;
// The main window's memo counts as beside the window until it reaches this far past an edge.
constexpr int kMemoOverhang = 32;
constexpr int kMemoLeftAtScreenEdge = 16;
constexpr int kCopyMemoLeft = 32;

std::string_view MainMemoName(DistanceKind kind) { return kind == DistanceKind::Mho ? "MatMemo" : "PolyMemo"; }

Rect MemoAt(Point at) { return {at.x, at.y, at.x + kNotesMemoSize.width, at.y + kNotesMemoSize.height}; }

// The main window's memo placed beside the window, under the main window's bars, and
// brought to the front.
void ShowMainMemo(NotesMemos& memos, const NotesScene& scene) {
  memos.mainVisible = true;
  memos.mainToFront = true;
  if (const std::optional<int> left = MoveNotesIf(MemoAt(memos.mainAt), scene.window, scene.screenWidth))
    memos.mainAt.x = *left;
  memos.mainAt.y = std::max(memos.mainAt.y, scene.clientTop);
}

void ShowCopyMemo(NotesMemos& memos, const NotesScene& scene) {
  if (!memos.copyVisible) memos.copyAt = {kCopyMemoLeft, scene.window.Height() / 2};
  memos.copyVisible = true;
}

}  // namespace

TextInput InsertDistanceText(std::string_view text, int selectionStart, int selectionLength, std::string_view typed) {
  const int size = static_cast<int>(text.size());
  const int start = std::clamp(selectionStart, 0, size);
  const int end = std::clamp(start + std::max(selectionLength, 0), start, size);
  const std::string kept = WithoutSeparators(typed);
  TextInput input;
  input.text.assign(text.substr(0, static_cast<std::size_t>(start)));
  input.text += kept;
  input.text += text.substr(static_cast<std::size_t>(end));
  input.caret = start + static_cast<int>(kept.size());
  return input;
}

namespace {

// A relay's text typed in the window is diagram data: a change marks the diagram, so that
// leaving it asks to save.
void StoreRelayText(TComp& relay, int mask, std::size_t index, const std::string& text) {
  if (relay.GetDescrG()[index] == text) return;
  DescrTriple texts{};
  texts[index] = text;
  relay.PutDescrG(mask, texts);
  if (TCompSet* diagram = relay.GetipSet()) diagram->SetModified(true);
}

}  // namespace

void StoreTitle(TComp& relay, std::string_view title) {
  StoreRelayText(relay, kDescrFirst, 0, WithoutSeparators(title));
}

std::string JoinNotes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += WithoutSeparators(line);
    text += kNoteLineEnd;
  }
  return text;
}

MemoLines SplitMemoText(std::string_view text) {
  MemoLines memo;
  for (std::size_t end = text.find(kNoteLineEnd); end != std::string_view::npos; end = text.find(kNoteLineEnd)) {
    memo.lines.emplace_back(text.substr(0, end));
    memo.longest = std::max(memo.longest, static_cast<int>(end));
    text.remove_prefix(end + 1);
  }
  return memo;
}

NotesKeyUp NotesMemoKeyUp(DistanceKind kind, TComp* activeRelay, std::string_view memoName,
                          const std::vector<std::string>& lines, bool closing) {
  NotesKeyUp result;
  if (closing || (memoName != MainMemoName(kind) && memoName != kCopyMemoName)) return result;
  if (activeRelay == nullptr) {
    result.message = kNoActiveRelay;
    return result;
  }
  result.text = JoinNotes(lines);
  StoreRelayText(*activeRelay, kDescrSecond, 1, result.text);
  result.stored = true;
  return result;
}

NotesMemos ShowNotesIf(NotesReason reason, const NotesScene& scene) {
  NotesMemos memos = scene.memos;
  memos.mainToFront = false;
  // Nearly as wide as the main window, or so wide that the main window's memo shows whole
  // nowhere beside it while the notes show whole inside: the window shows them inside.
  const bool wide = scene.window.Width() >= scene.mainWidth - kWideWindowMargin ||
                    (scene.window.Width() >= kCopyMemoLeft + kNotesMemoSize.width &&
                     !MemoShowsWholeBeside(MemoAt(memos.mainAt), scene.window, scene.screenWidth));
  switch (reason) {
    case NotesReason::Resize:
      if (scene.notesChecked && wide)
        ShowCopyMemo(memos, scene);
      else
        memos.copyVisible = false;
      memos.mainVisible = false;
      if (scene.notesChecked && !memos.copyVisible) ShowMainMemo(memos, scene);
      break;
    case NotesReason::Toggle:
      if (!scene.notesChecked) {
        memos.mainVisible = memos.copyVisible = false;
        break;
      }
      if (!memos.mainVisible && !memos.copyVisible) ShowMainMemo(memos, scene);
      if (memos.mainVisible && wide) {
        ShowCopyMemo(memos, scene);
        memos.mainVisible = false;
        memos.mainToFront = false;
      } else if (memos.copyVisible && scene.window.Width() <= scene.mainWidth / 2) {
        memos.copyVisible = false;
        ShowMainMemo(memos, scene);
      }
      break;
    case NotesReason::Activate:
      if (scene.notesChecked) memos.mainVisible = true;
      break;
  }
  return memos;
}

namespace {

// The memo beside a window: how much of it the window hides (the memo is wider than a window
// showing only its grid: what counts is that, not how far it reaches past the window's
// edges), and how much lies outside the main window, which cuts it off.
struct MemoBeside {
  Rect window;
  int areaWidth = 0;
  int width = 0;
  int Hidden(int left) const { return std::max(0, std::min(left + width, window.right) - std::max(left, window.left)); }
  int Cut(int left) const { return std::min(width, std::max(0, -left) + std::max(0, left + width - areaWidth)); }
  bool Whole(int left) const { return Hidden(left) <= kMemoOverhang && Cut(left) == 0; }
  int Shown(int left) const { return width - Cut(left) - Hidden(left); }
  // Left of the window, right of it, at the main window's right edge.
  std::array<int, 3> Places() const { return {kMemoLeftAtScreenEdge, window.right, areaWidth - width}; }
};

MemoBeside BesideOf(Rect memo, Rect window, int screenWidth) { return {window, screenWidth, memo.Width()}; }

}  // namespace

bool MemoShowsWholeBeside(Rect memo, Rect window, int screenWidth) {
  const MemoBeside beside = BesideOf(memo, window, screenWidth);
  const std::array<int, 3> places = beside.Places();
  return beside.Whole(memo.left) ||
         std::any_of(places.begin(), places.end(), [&beside](int left) { return beside.Whole(left); });
}

std::optional<int> MoveNotesIf(Rect memo, Rect window, int screenWidth) {
  const MemoBeside beside = BesideOf(memo, window, screenWidth);
  if (beside.Whole(memo.left)) return std::nullopt;
  // The first place where it shows whole, else the one where the most of it shows.
  int best = beside.Places()[0];
  for (const int left : beside.Places()) {
    if (beside.Whole(left)) return left;
    if (beside.Shown(left) > beside.Shown(best)) best = left;
  }
  return best;
}

}  // namespace netprot
