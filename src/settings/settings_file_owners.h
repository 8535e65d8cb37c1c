#pragma once

#include "model/diagram/diagram_file.h"

namespace netprot {

// What the relay settings keep in the diagram file: the user equations written are those
// the PGQ relays use, each once, in the order of the relays; those read are built for the
// overcurrent protection to evaluate. The graphics lines are kept.
class SettingsFileOwners : public KeepingFileOwners {
 public:
  void CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) override;
  std::unique_ptr<TPQEquation> BuildEquation(const TextList& lines) const override;
  // Every relay takes the group its conditions choose (the "G" command).
  void ApplyAllRelayGroups(TCompSet& diagram) override;
};

}  // namespace netprot
