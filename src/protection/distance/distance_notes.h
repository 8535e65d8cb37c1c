#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/distance_relays.h"
#include "platform/geometry.h"

namespace netprot {

class TComp;

// The texts a user types into a distance window: names, title and notes.

// Typed or pasted text going into a text at its selection: the separator bytes (';',
// '\', 0xA3, 0xA4) are refused one by one, the rest goes in. The caret ends after it.
struct TextInput {
  std::string text;
  int caret = 0;
};
TextInput InsertDistanceText(std::string_view text, int selectionStart, int selectionLength, std::string_view typed);

// The title edit's text while the relay shown has no title.
inline constexpr std::string_view kNoTitle = "--title--";
// What the title edit shows for a relay's title.
constexpr std::string_view ShownTitle(std::string_view title) { return title.empty() ? kNoTitle : title; }
// The title is description G1 of the relay; its edit is as wide as the text plus 16.
constexpr int TitleEditWidth(int textWidth) { return textWidth + 16; }
void StoreTitle(TComp& relay, std::string_view title);

// The notes are description G2: each line, cleaned of separators, followed by 0xA3.
std::string JoinNotes(const std::vector<std::string>& lines);
// The lines of a notes text (the text after the last 0xA3 is not a line) and the length of
// the longest.
struct MemoLines {
  std::vector<std::string> lines;
  int longest = 0;
};
MemoLines SplitMemoText(std::string_view text);

// Notes typed into one of the window's two notes memos (told by name: the main window's
// memo of the kind, "MatMemo" or "PolyMemo", and "CopyMemo"): stored into the active relay,
// and returned for the other memo. Another memo, or the program closing, stores nothing;
// without an active relay the message is "no act rel".
inline constexpr std::string_view kNoActiveRelay = "no act rel";
struct NotesKeyUp {
  bool stored = false;
  std::string message;
  std::string text;
};
NotesKeyUp NotesMemoKeyUp(DistanceKind kind, TComp* activeRelay, std::string_view memoName,
                          const std::vector<std::string>& lines, bool closing);

// Which memo shows the notes: the main window's memo beside a narrow distance window, or
// `CopyMemo` inside one nearly as wide as the main window, or inside one that holds it whole
// while the main window's memo shows whole nowhere beside it (`MemoShowsWholeBeside`). Both
// are 340 x 128 pixels.
inline constexpr Size kNotesMemoSize{340, 128};
struct NotesMemos {
  bool mainVisible = false;
  bool copyVisible = false;
  bool mainToFront = false;
  Point mainAt;  // the main window's memo, in the coordinates of `NotesScene::window`
  Point copyAt;  // `CopyMemo`, inside the distance window
};
struct NotesScene {
  bool notesChecked = false;  // "&Notes"
  Rect window;                // the distance window
  int mainWidth = 0;          // the main window's width
  int screenWidth = 0;
  int clientTop = 0;  // the main window's memo placed by the window goes no higher (under its bars)
  NotesMemos memos;   // as they are
};
// After a resize of the distance window, after "&Notes" is toggled (checking it shows the
// notes on the main window's memo first), or when the window is activated. `CopyMemo` comes
// in at half the window's height, 32 pixels from its left.
enum class NotesReason { Resize, Toggle, Activate };
NotesMemos ShowNotesIf(NotesReason reason, const NotesScene& scene);
// The new left edge of the main window's memo, none when it stays where it is: where it
// shows whole, at most 32 pixels of it under the window and none of it past the main
// window's edges (`screenWidth` wide, the memo's coordinates). Else it goes to 16 when that
// clears the window, otherwise right of the window, otherwise to the main window's right
// edge, whichever first shows it whole; where none does, to the one that shows most of it.
std::optional<int> MoveNotesIf(Rect memo, Rect window, int screenWidth);
// Whether the main window's memo shows whole where it is or at one of those places.
bool MemoShowsWholeBeside(Rect memo, Rect window, int screenWidth);

}  // namespace netprot
