#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "numeric/complex.h"

namespace netprot {

class TComp;
class ViewRelays;

// The loop whose result the activation test emphasises: the one the relay uses for the
// fault kind last calculated.
enum class TestLoop { None, Phase, Ground };

// What the test panel shows after a test.
struct ActivationResults {
  std::string phase;                   // the phase edit: " " + zone text, or empty
  std::string ground;                  // the ground edit
  TestLoop emphasis = TestLoop::None;  // None: both results gray and regular
};

// The activation test of a distance window: which zone of the first shown relay operates
// for an impedance the user types as R, X or as |Z|, angle. The two grids start at "0"; a
// text that does not read turns its grid yellow and stores nothing.
class ActivationTest {
 public:
  static constexpr int kRows = 2;

  const std::string& RectText(int row) const;
  const std::string& PolarText(int row) const;
  void SetRectText(int row, std::string text);
  void SetPolarText(int row, std::string text);
  bool RectYellow() const { return rectYellow_; }
  bool PolarYellow() const { return polarYellow_; }
  // The rows last selected in each grid.
  void PutRectRow(int row) { rectRow_ = row; }
  void PutPolaRow(int row) { polarRow_ = row; }

  // A key released in a grid: the pair converted into the other grid and stored.
  void RectGridKeyUp();
  void PolarGridKeyUp();
  // "R": every value and result emptied.
  void Reset();

  TComplex Impedance() const { return impedance_; }
  const ActivationResults& Results() const { return results_; }
  const std::string& RelayCaption() const { return caption_; }
  void SetRelayCaption(std::string caption) { caption_ = std::move(caption); }

  // The test of the first relay of the view; false when the view has no relay (nothing
  // changes). A hidden panel or an empty first entry only clears the results.
  bool Run(const ViewRelays& relays, bool panelVisible);

 private:
  std::array<std::string, kRows> rect_{"0", "0"};
  std::array<std::string, kRows> polar_{"0", "0"};
  bool rectYellow_ = false;
  bool polarYellow_ = false;
  int rectRow_ = 0;
  int polarRow_ = 0;
  TComplex impedance_{0.0f, 0.0f};
  ActivationResults results_;
  std::string caption_ = "test";
};

// The strict number of a grid text: one word that reads as a number.
std::optional<float> CellNumber(std::string_view text);

}  // namespace netprot
