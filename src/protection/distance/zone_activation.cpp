/*
 * Keeps one trial impedance in two text grids, as R and X and as magnitude and angle, and
 * evaluates the zones of the view's first relay with it. A key released in one grid parses both of
 * its cells, stores the impedance and rewrites the other grid. Run then uses the stored value, not
 * the texts, and a yellow flag on either grid holds the evaluation back.
 */
#include "protection/distance/zone_activation.h"

#include <cmath>
#include <numbers>

#include "model/component/component.h"
#include "model/text/number_text.h"
#include "protection/distance/view_relays.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {

namespace {

// A converted component this small is shown as 0, whatever its sign.
constexpr float kSmallestPart = 0.001f;

float Shown(float part) { return part < kSmallestPart ? 0.0f : part; }

const std::string& RowOf(const std::array<std::string, ActivationTest::kRows>& texts, int row) {
  // Static, so that the reference returned for a row out of range stays valid.
  static const std::string kNone;
  return row >= 0 && row < ActivationTest::kRows ? texts[static_cast<std::size_t>(row)] : kNone;
}

}  // namespace

std::optional<float> CellNumber(std::string_view text) {
  float value = 0.0f;
  const NumberAt word = ReadNumberAt(text, 1, value);
  // An empty word is refused as well, so an emptied cell does not pass for 0.
  if (word.code != 0 || word.word.empty()) return std::nullopt;
  return value;
}

const std::string& ActivationTest::RectText(int row) const { return RowOf(rect_, row); }
const std::string& ActivationTest::PolarText(int row) const { return RowOf(polar_, row); }

void ActivationTest::SetRectText(int row, std::string text) {
  if (row >= 0 && row < kRows) rect_[static_cast<std::size_t>(row)] = std::move(text);
}

void ActivationTest::SetPolarText(int row, std::string text) {
  if (row >= 0 && row < kRows) polar_[static_cast<std::size_t>(row)] = std::move(text);
}

void ActivationTest::RectGridKeyUp() {
  if (rectRow_ < 0 || rectRow_ >= kRows) return;
  const std::optional<float> r = CellNumber(rect_[0]);
  const std::optional<float> x = CellNumber(rect_[1]);
  rectYellow_ = !r || !x;
  // A bad cell leaves the last good impedance and the other grid as they were.
  if (rectYellow_) return;
  impedance_ = {*r, *x};
  // R = 3 and X = 4 give a magnitude of 5 and an angle of about 53.13 degrees.
  const float magnitude = Abs(impedance_);
  const float degrees = ComplexArg(impedance_) * 180.0f / std::numbers::pi_v<float>;
  polar_ = {ShortText(magnitude), ShortText(degrees)};
}

void ActivationTest::PolarGridKeyUp() {
  if (polarRow_ < 0 || polarRow_ >= kRows) return;
  const std::optional<float> magnitude = CellNumber(polar_[0]);
  const std::optional<float> degrees = CellNumber(polar_[1]);
  polarYellow_ = !magnitude || !degrees;
  if (polarYellow_) return;
  // The cosine and sine take radians; 10 at 30 degrees gives about 8.66 and 5.
  const float radians = *degrees * std::numbers::pi_v<float> / 180.0f;
  impedance_ = {Shown(*magnitude * std::cos(radians)), Shown(*magnitude * std::sin(radians))};
  rect_ = {ShortText(impedance_.re), ShortText(impedance_.im)};
}

void ActivationTest::Reset() {
  rect_ = {"", ""};
  polar_ = {"", ""};
  results_ = {};
}

bool ActivationTest::Run(const ViewRelays& relays, bool panelVisible) {
  if (relays.Count() == 0) return false;
  TComp* relay = relays.First();
  // Cleared ahead of the checks below, so an earlier result does not outlast a test that stops
  // early.
  results_ = {};
  if (relay == nullptr || !panelVisible) return true;
  caption_ = "Testing  " + relay->GetLabel().Caption();
  // The typed impedance stands for the measured one: a relay whose pin is on no bus is
  // tested like any other.
  if (rectYellow_ || polarYellow_) return true;
  // Every loop gets the same value, and the one array serves as both the ground and the phase
  // loops.
  const std::array<TComplex, 3> loops{impedance_, impedance_, impedance_};
  // A trial impedance: the relay's decided outcome stays as the calculation left it.
  const DistanceZoneTexts texts = EvaluateDistanceZones(relay, loops, loops).texts;
  results_.phase = " " + texts.phase;
  results_.ground = " " + texts.ground;
  results_.emphasis = relay->IsGroundRel() ? TestLoop::Ground : TestLoop::Phase;
  return true;
}

}  // namespace netprot
