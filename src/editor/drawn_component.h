#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "model/kinds/slots.h"
#include "model/relays/group_mark.h"
#include "platform/geometry.h"
#include "platform/raster.h"

namespace netprot {

// Where a component's result image stands on the main window, and whether it is shown.
struct ResultImagePlace {
  int left = 0;
  int top = 0;
  bool visible = false;
};

// What the symbol painters read of the component they draw. The placed component class
// is adapted to it, so the painters depend on nothing but this small view of it.
class DrawnComponent {
 public:
  virtual ~DrawnComponent() = default;

  virtual std::string_view TypeText() const = 0;  // the type text, e.g. "Breaker" or "wire"
  virtual bool IsInUse() const = 0;
  virtual int ColorIndex() const = 0;     // the stored colour index
  virtual float GetPar(int i) const = 0;  // 1-based; 0 outside the parameters
  template <ParameterSlot E>
  float GetPar(E slot) const {
    return GetPar(Slot(slot));
  }
  virtual int GetAdpar() const = 0;  // the additional integer (symbol variant)
  // Description texts 1..3 of set 0; empty outside.
  virtual std::string GetDescrP(int j) const = 0;
  virtual std::string GetDescrG(int j) const = 0;
  virtual std::string GetDescrQ(int j) const = 0;
  // The texts a distance relay's result box shows (impedance, zone, angle); empty while
  // no calculation gave any.
  virtual std::array<std::string, 3> DistanceBoxTexts() const = 0;
  virtual Point Position() const = 0;  // left, top on the diagram
  virtual Point GetXYsnap() const = 0;
  // Where the texts that stand for the result image are written: none when the component
  // has no result image, or when the drawing shows the image itself.
  virtual std::optional<ResultImagePlace> ResultImage() const = 0;
  // The three activation-time texts (elements P, G, Q) of the linked component (a relay's
  // current transformer); none when there is no linked component.
  virtual std::optional<std::array<std::string, 3>> LinkedActivationTimes() const = 0;
  // How many current transformers the member list holds (a summing current transformer's
  // list holds itself and its members).
  virtual int MemberCurrentTransformerCount() const = 0;
  // The component's own picture as the main window shows it (empty when it has none).
  virtual Raster Picture() const = 0;
  // A distance relay that showed its earth loops after the last solve is drawn in its
  // earth variant.
  virtual bool EarthVariant() const = 0;
  // The number of coupled lines being typed in the component's window, not stored yet;
  // none while nobody types it.
  virtual std::optional<int> TypedLines() const = 0;
  // A current transformer's relay group mark as last written; none before.
  virtual std::optional<GroupMark> RelayGroupMark() const = 0;
};

// The component whose symbol is being drawn; none outside a diagram drawing, and then
// every state colour is black.
const DrawnComponent* CurrentDrawnComp();
void SetCurrentDrawnComp(const DrawnComponent* component);

// Sets the current drawn component for a scope and puts the previous one back after it.
class DrawnComponentScope {
 public:
  explicit DrawnComponentScope(const DrawnComponent* component) : previous_(CurrentDrawnComp()) {
    SetCurrentDrawnComp(component);
  }
  ~DrawnComponentScope() { SetCurrentDrawnComp(previous_); }
  DrawnComponentScope(const DrawnComponentScope&) = delete;
  DrawnComponentScope& operator=(const DrawnComponentScope&) = delete;

 private:
  const DrawnComponent* previous_;
};

// The state of the main window and the diagram that some painters follow.
class PainterDisplay {
 public:
  virtual ~PainterDisplay() = default;
  // The current-display button shows a caption: current transformers write their texts.
  virtual bool CurrentCaptionShown() const = 0;
  // "Hide distance relay impedance" is down: distance relays write no texts.
  virtual bool DistanceTextsHidden() const = 0;
};

// A display state held as plain values; also what the painters use when none is set
// (no caption, distance texts shown).
struct PainterDisplayState final : PainterDisplay {
  bool currentCaptionShown = false;
  bool distanceTextsHidden = false;

  bool CurrentCaptionShown() const override { return currentCaptionShown; }
  bool DistanceTextsHidden() const override { return distanceTextsHidden; }
};

// The display the painters read; the default state when none is set.
const PainterDisplay& CurrentPainterDisplay();
// Installs the display (kept by reference; none puts the default back).
void SetPainterDisplay(const PainterDisplay* display);

// A drawn component held as plain values: the samples the palette pictures are drawn
// from, and the components of windows and tests.
struct DrawnComponentData final : DrawnComponent {
  std::string typeText;
  bool inUse = true;
  int colorIndex = 1;
  std::map<int, float> params;  // parameters not listed are 0
  int adpar = 0;
  std::array<std::string, 3> descrP, descrG, descrQ;
  std::array<std::string, 3> distanceBoxTexts;
  Point position;
  Point snap;
  std::optional<ResultImagePlace> resultImage;
  std::optional<std::array<std::string, 3>> linkedActivationTimes;
  int memberCurrentTransformers = 0;
  Raster picture;
  bool earthVariant = false;
  std::optional<int> typedLines;
  std::optional<GroupMark> groupMark;

  std::string_view TypeText() const override { return typeText; }
  bool IsInUse() const override { return inUse; }
  int ColorIndex() const override { return colorIndex; }
  float GetPar(int i) const override {
    const auto found = params.find(i);
    return found == params.end() ? 0.0f : found->second;
  }
  int GetAdpar() const override { return adpar; }
  std::string GetDescrP(int j) const override { return Descr(descrP, j); }
  std::string GetDescrG(int j) const override { return Descr(descrG, j); }
  std::string GetDescrQ(int j) const override { return Descr(descrQ, j); }
  std::array<std::string, 3> DistanceBoxTexts() const override { return distanceBoxTexts; }
  Point Position() const override { return position; }
  Point GetXYsnap() const override { return snap; }
  std::optional<ResultImagePlace> ResultImage() const override { return resultImage; }
  std::optional<std::array<std::string, 3>> LinkedActivationTimes() const override { return linkedActivationTimes; }
  int MemberCurrentTransformerCount() const override { return memberCurrentTransformers; }
  Raster Picture() const override { return picture; }
  bool EarthVariant() const override { return earthVariant; }
  std::optional<int> TypedLines() const override { return typedLines; }
  std::optional<GroupMark> RelayGroupMark() const override { return groupMark; }

 private:
  static std::string Descr(const std::array<std::string, 3>& texts, int j) {
    return j >= 1 && j <= 3 ? texts[static_cast<std::size_t>(j - 1)] : std::string();
  }
};

}  // namespace netprot
