#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/diagram/component_key.h"

namespace netprot {

class TComp;
class TCompSet;

// The floating label of a relay chart: up to three lines of free text over the chart, with
// their font and place, kept as one text in the chart relay's current transformer (its
// third Q description), nine fields split by 0xA3:
//   line A, line B, line C, face, size, style (1 bold, 2 italic, 4 underline, 8 strike-out),
//   colour (a Windows colour value), left and top of line A in window pixels.

inline constexpr char kFloatingLabelSeparator = '\xA3';

struct FloatingLabelText {
  std::array<std::string, 3> lines;
  std::string face = "arial";
  int size = 10;
  int style = 0;
  int color = 0;
  int left = -1000, top = -1000;

  bool AnyText() const { return !lines[0].empty() || !lines[1].empty() || !lines[2].empty(); }
  // A label never dragged keeps the place it has.
  bool HasPlace() const { return left >= -99 && top >= -99; }
};

// Fields missing or empty take their defaults; the style keeps its four bits.
FloatingLabelText ReadFloatingLabel(std::string_view text);
std::string FloatingLabelTextOf(const FloatingLabelText& label);
// The text with a new place: up to and including its seventh separator (added when
// missing), then left, separator, top.
std::string WithFloatingLabelPlace(std::string_view text, int left, int top);

// The label's lines hold neither the text's separator nor ';', which separates the
// descriptions in the diagram file: such keys are refused and such pasted characters
// dropped.
bool FloatingLabelKeyAllowed(char key);
std::string WithoutFloatingLabelSeparators(std::string_view text);

std::string StoredFloatingLabel(const TComp& transformer);
void StoreFloatingLabel(TComp& transformer, std::string_view text);

// Which transformer the labels on show belong to. The labels show the text of the chart
// relay's transformer; writing goes to that transformer while its text was found, else to
// the owner of the labels on show, while it is in the diagram.
class FloatingLabelOwner {
 public:
  explicit FloatingLabelOwner(const TCompSet& diagram) : diagram_(diagram) {}

  enum class Showing { Keep, Hide, Show };
  struct ShowResult {
    Showing showing = Showing::Keep;
    FloatingLabelText label;
  };
  // A chart is drawn for the relay: with a text the labels show it; without one they are
  // emptied and hidden, except on a combined chart.
  ShowResult Show(const TComp* chartRelay, bool combined);
  // "OK" of the dialogue: the text goes to the target, which becomes the owner.
  void Write(const TComp* chartRelay, const FloatingLabelText& label);
  // A label dropped (or the window laid out): the owner's text, when it has one, keeps
  // the new place.
  void Dropped(int left, int top);
  // A component leaving the diagram is no owner any more.
  void Forget(const TComp& component);
  // The diagram was cleared: no owner, as at start.
  void ForgetAll();
  // The owner while it is in the diagram.
  const TComp* Owner() const { return owner_.In(diagram_); }

 private:
  const TCompSet& diagram_;
  ComponentKey owner_;
  bool found_ = true;
};

}  // namespace netprot
