#pragma once

#include "platform/signal.h"
#include "settings/test_direction.h"

namespace netprot {

class TComp;
class TCompSet;
class CTWindow;
class SummingCTWindow;
class SettingsWindow;
class PgqWindow;
class RecloserWindow;
class CopyGroupWindow;
class ConditionWindow;

// The relay-settings windows of one diagram, made by the composition: each window enters
// itself here while it lives, and the other windows and the commands find it here. It
// follows what the type procedures of current transformers, setting relays and breakers
// announce (made, changed, clicked, being deleted) and hands it on to the windows, in the
// order they answer. Without a window, its components open nothing.
class SettingsWindows {
 public:
  explicit SettingsWindows(TCompSet& diagram);
  SettingsWindows(const SettingsWindows&) = delete;
  SettingsWindows& operator=(const SettingsWindows&) = delete;

  // The current-transformer windows.
  CTWindow* ct = nullptr;
  SummingCTWindow* summingCT = nullptr;
  // The settings windows of PGQ and electromechanical relays and of recloser and
  // user-defined relays.
  PgqWindow* pgq = nullptr;
  RecloserWindow* recloser = nullptr;
  // The window that copies one relay's parameter group into another.
  CopyGroupWindow* copyGroup = nullptr;
  // The parameter-group condition window, to which the breakers also report their clicks.
  ConditionWindow* conditions = nullptr;
  // The activation test's direction, shared by both settings windows for the whole run.
  TestDirection testDirection = TestDirection::TimeFromCurrent;

  // The settings window of the relay's type; none for another type.
  SettingsWindow* WindowOf(const TComp& relay) const;

 private:
  void Started(TComp& c);
  void Recalculated(TComp& c);
  void Clicked(TComp& c);
  void Deleting(TComp& c);
  void ValuesReplaced(TComp& c);
  // Fills the current-transformer window from the transformer, with the caption.
  void ShowInCTWindow(TComp& ct, const char* caption);

  Subscription started_, recalculated_, clicked_, deleting_, valuesReplaced_;
};

}  // namespace netprot
