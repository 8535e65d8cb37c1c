#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/component/component.h"
#include "model/diagram/component_key.h"

namespace netprot {

class TCompSet;

// What a distance window edits in a relay: its parameters (a name's slot holds the text
// sentinel), its names and six stored groups (text parameters 0..6), its title and notes,
// and its group mode.
struct DistanceRelayValues {
  std::vector<float> params;
  std::array<std::string, kTextParams> texts;
  std::string title;
  std::string notes;
  int mode = 0;

  static DistanceRelayValues Of(const TComp& relay);
  bool operator==(const DistanceRelayValues&) const = default;
  // The relay takes the values; true when it held others.
  bool PutInto(TComp& relay) const;
};

// What Cancel gives back: for every relay a distance window was filled for, its values as
// they were when the window first took it. OK confirms what was stored (Apply does not); after
// Cancel, or the window closed, it starts anew.
class CancelBackups {
 public:
  explicit CancelBackups(const TCompSet& diagram) : diagram_(diagram) {}

  // The relay taken by the window: its values are kept unless they already are.
  void Take(const TComp& relay);
  // Its values kept now, in place of any kept before.
  void TakeAgain(const TComp& relay);
  // Nothing kept any more but the relay's values now (none for no relay).
  void StartWith(const TComp* relay);
  // A parameter the program wrote into the relay (a label placed): kept as it is now, so
  // that Cancel does not undo it.
  void Follow(const TComp& relay, int slot);
  // The relay's conditions (or every relay's, for none) chose its groups: a relay whose
  // group changed keeps the chosen group's numbers, so that Cancel does not undo the choice;
  // its stored groups, names, title and notes stay as kept.
  void GroupsLoaded(const TComp* relay, int groupSlot);
  // Every relay kept that is still in the diagram takes its values back; those that held
  // others, recalculated by the caller, are returned.
  std::vector<TComp*> Restore() const;

 private:
  struct Kept {
    ComponentKey relay;
    DistanceRelayValues values;
  };
  Kept* Find(const TComp& relay);

  const TCompSet& diagram_;
  std::vector<Kept> kept_;
};

}  // namespace netprot
