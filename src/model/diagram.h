#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "model/comp_handle.h"
#include "model/component.h"
#include "model/component_id.h"
#include "model/component_pictures.h"
#include "model/editor_services.h"
#include "model/palette.h"
#include "model/protection_services.h"
#include "model/result_stores.h"

namespace netprot {

// The diagram's lists of component handles. Every handle in them is a component the
// diagram owns.
struct DiagramLists {
  std::vector<CompHandle> components;  // in drawing order
  std::vector<CompHandle> selection;
  std::vector<CompHandle> lastPaste;
  std::vector<CompHandle> previousSelection;
  std::vector<CompHandle> hidden;  // deleted, kept for undo
};

// State of diagram editing that components read and write.
struct EditingState {
  bool modified = false;      // asked by "Save diagram first ?"
  bool pasteUndoing = false;  // components leave the last-paste list alone meanwhile
  CompHandle panelComponent = nullptr;  // whose in-place edit panel is open
  int panelValues[2] = {0, 0};
};

// State of the last calculation that components read.
struct CalculationState {
  int unknowns = 0;        // size of the network equations
  int groundLoopFlag = 0;  // 1 after a line-to-earth fault or the sequence impedances
  TimePointStore<float> series;  // the time of every time point of a time-stepped fault
};

// Settings new components and distance relays follow.
struct DiagramSettings {
  std::string distancePlaneMode = "auto";  // "auto", "grnd" or "phase"
  int defaultDisplaySet = 1;
};

struct ComponentCounters {
  int created = 0;   // advanced by every component made; the last number of a new ID
  int merge = 0;     // files added to a non-empty diagram; appended to the IDs they bring
  int minParams = 0; // smallest parameter count of the next component (set by the reader)
};

// The diagram: it owns the palette, every component (listed, hidden or the dummy), the
// lists of handles, and the ports to the subsystems components talk to.
class TCompSet {
 public:
  explicit TCompSet(IdClock clock = SystemIdTime);
  TCompSet(const TCompSet&) = delete;
  TCompSet& operator=(const TCompSet&) = delete;
  ~TCompSet();

  Palette& GetPalette() { return palette_; }
  const Palette& GetPalette() const { return palette_; }

  DiagramLists& Lists() { return lists_; }
  const DiagramLists& Lists() const { return lists_; }
  EditingState& Editing() { return editing_; }
  const EditingState& Editing() const { return editing_; }
  CalculationState& Calculation() { return calculation_; }
  const CalculationState& Calculation() const { return calculation_; }
  DiagramSettings& Settings() { return settings_; }
  const DiagramSettings& Settings() const { return settings_; }
  ComponentCounters& Counters() { return counters_; }
  const ComponentCounters& Counters() const { return counters_; }

  // Ports; null restores the one that does nothing.
  void SetEditorServices(EditorServices* editor);
  void SetProtectionServices(ProtectionServices* protection);
  void SetComponentPictures(ComponentPictures* pictures);
  EditorServices& Editor() const { return *editor_; }
  ProtectionServices& Protection() const { return *protection_; }
  ComponentPictures& Pictures() const { return *pictures_; }

  // --- components --------------------------------------------------------------------
  // Makes a component of the type. The first one ever made becomes the dummy component
  // (kept out of the component list); the others are appended to the component list.
  CompHandle NewComp(Telcomp& type, const CompPlacement& placement);
  std::string CreateID() const { return FormatComponentId(clock_(), counters_.created); }
  // A placement of a component with this ID prefix counts on its types.
  void IncMod(std::string_view prefix) { palette_.IncMod(prefix); }
  CompHandle DummyComp() const { return dummy_; }
  int NumberOfComponents() const { return static_cast<int>(lists_.components.size()); }
  bool Owns(const TComp* component) const;
  bool IsListed(const TComp* component) const;
  bool IsHidden(const TComp* component) const;

  // Destroys one component and sets the caller's handle to none.
  void ReallyDeleteComp(CompHandle& handle);
  // Destroys every hidden component, last first, and empties the hidden list.
  void DeleteHiddenComp();
  // Destroys every component of the component list, last first.
  void FreeSchComp();
  // Forgets the network size and the edit panel's component.
  void ResetSchComp();
  // Brings hidden components of the list back into the component list, shown.
  void Undelete(std::span<const CompHandle> components);

  // --- diagram-level results -----------------------------------------------------------
  void GetMemSingle(int n) { calculation_.series.Allocate(n); }
  void PutSingle(int i, float value) { calculation_.series.Put(i, value); }
  float GetSingle(int i) const { return calculation_.series.Get(i); }
  // Every "bus", "Voltmeter" and "Short Circuit" keeps its solved voltage (results 1, 2):
  // "pref" as its pre-fault value, any other name as solver values 1 and 2.
  void SavePrefaultVoltages(std::string_view name);
  void FreeAllResultBoxes();

 private:
  // Drops every handle to the components from the lists, the other components' links and
  // the editing state.
  void Unlink(const std::unordered_set<const TComp*>& gone);
  // Releases the components in the order given and frees them.
  void Destroy(const std::unordered_set<const TComp*>& gone, std::span<const CompHandle> order);

  // Destroyed last: components refer to their types.
  Palette palette_;
  EditorServices defaultEditor_;
  ProtectionServices defaultProtection_;
  ComponentPictures defaultPictures_;
  EditorServices* editor_ = &defaultEditor_;
  ProtectionServices* protection_ = &defaultProtection_;
  ComponentPictures* pictures_ = &defaultPictures_;

  std::vector<std::unique_ptr<TComp>> owned_;
  CompHandle dummy_ = nullptr;

  DiagramLists lists_;
  EditingState editing_;
  CalculationState calculation_;
  DiagramSettings settings_;
  ComponentCounters counters_;
  IdClock clock_;
};

}  // namespace netprot
