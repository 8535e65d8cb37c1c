#pragma once

#include "model/diagram/diagram.h"
#include "platform/signal.h"
#include "settings/relay_group_switching.h"

namespace netprot::testing {

// The main window's part in automatic parameter-group change: a breaker switched while
// "Parameters changed automatically" is checked (the diagram's setting) applies every
// relay's group, as "G" does.
class AutoGroups {
 public:
  explicit AutoGroups(TCompSet& diagram) : diagram_(diagram) {
    switched_ = diagram_.Events().breakerSwitched.Subscribe([this] {
      if (diagram_.Settings().autoParameterGroups) ApplyAllRelayGroups();
    });
  }
  void ApplyAllRelayGroups() { netprot::ApplyAllRelayGroups(diagram_); }

 private:
  TCompSet& diagram_;
  Subscription switched_;
};

}  // namespace netprot::testing
