#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/ports/transformer_questions.h"
#include "params/line_window.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
class TCompSet;

enum class ImpedSumMode { Lines, LinesAndTransformers };
// "S+", "S-" and "S=>": which one is down, if any.
enum class ImpedSumTool { None, Add, Subtract, Copy };
// The variables of the Analyze sheet, in the order of its list.
enum class ImpedSumVariable { R, X, Z, R0, X0, Z0, S, Length };

// The running sums (ohm, susceptance, km).
struct ImpedSumTotals {
  float r = 0, x = 0, r0 = 0, x0 = 0, b = 0, length = 0;
  bool AllZero() const { return r == 0 && x == 0 && r0 == 0 && x0 == 0 && b == 0 && length == 0; }
};

// The ten captions of a sum: R, X, R0, X0, B, the length, |Z|, |Z0|, k0 and |k0|.
struct ImpedSumTexts {
  std::string r, x, r0, x0, b, length, z, z0, k0, k0Polar;
};
ImpedSumTexts ImpedSumDisplay(std::string_view name, const ImpedSumTotals& totals);

struct ImpedSumLogLine {
  std::string text;
  bool subtracted = false;  // shown red
};
inline constexpr std::string_view kImpedSumLogHeading =
    "         .           R            X           R0           X0            S           km ";

// What the sum needs of the rest of the program.
class ImpedanceSumPort {
 public:
  virtual ~ImpedanceSumPort() = default;
  // Solves the network for the impedance of this component (lines and transformers).
  virtual void SolveForSum(TComp& component) = 0;
  virtual int MainWidth() const = 0;
  virtual int MainHeight() const = 0;
  // Moves every component and graphic by (dx, dy) as one whole-diagram undo step.
  virtual void ShiftDiagram(int dx, int dy) = 0;
  // The marker square at the component; none hides it.
  virtual void ShowMarker(const TComp* at) = 0;
  // The main window's " Z0 ? " box beside the transformer: whether its zero-sequence
  // impedance is finite (true) or very large (false); none when the question is cancelled.
  virtual std::optional<bool> AskZeroSequence(const TComp& transformer) = 0;
};

// The impedance-sum calculator: sums of the series and zero-sequence impedances, the
// susceptance and the length of clicked lines (and, in the mode "Lines and Transformers",
// of transformer impedances referred to the first component's voltage), a log of every
// step, the per-km average for another line, and the Analyze sheet, which finds where
// along the summed lines a fraction of a total is reached. Each component is summed once;
// a component that leaves the diagram leaves the sum.
class ImpedanceSum final : public WindingPairCollector {
 public:
  explicit ImpedanceSum(TCompSet& diagram);
  ~ImpedanceSum();
  ImpedanceSum(const ImpedanceSum&) = delete;
  ImpedanceSum& operator=(const ImpedanceSum&) = delete;
  void SetPort(ImpedanceSumPort* port) { port_ = port != nullptr ? port : &noPort_; }
  // The line window, which takes the per-km copy of the line it shows; none: the copy
  // goes into the line's parameters.
  void SetLineWindow(LineWindow* window) { lineWindow_ = window; }

  ImpedSumMode Mode() const { return mode_; }
  void SetMode(ImpedSumMode mode) { mode_ = mode; }
  // "Help" (and the " Z0 ? " box's "help") shows the help panel of the mode on show, which
  // follows a change of mode; "X" on it hides it.
  bool HelpShown() const { return helpShown_; }
  void ShowHelp(bool shown) { helpShown_ = shown; }
  ImpedSumTool Tool() const { return tool_; }
  void SetTool(ImpedSumTool tool) { tool_ = tool; }
  // "S+" or "S-" is down: the sum takes the lines clicked, and what it summed back out.
  bool CollectsClicks() const { return tool_ == ImpedSumTool::Add || tool_ == ImpedSumTool::Subtract; }
  // The three-winding transformer's pair, 12, 13 or 23 (anything else 12).
  void SetWindings(int pair) { windings_ = pair == 13 || pair == 23 ? pair : 12; }
  int Windings() const { return windings_; }
  void SetZ0Finite(bool finite) { z0Finite_ = finite; }

  // A click on a line or transformer (announced by its type procedure): a line is summed
  // while "S+" or "S-" is down, else it takes the per-km copy; a transformer as below.
  void Clicked(TComp& component);
  // A component clicked while "S+" or "S-" is down.
  void AddComponent(TComp& component);
  // A click on a transformer while transformers are added or subtracted. The two-winding
  // transformers are summed at once; "Transformator Y D" and the autotransformer with the
  // zero-sequence impedance the main window's " Z0 ? " box is answered with (none summed
  // when it is cancelled). The three-winding transformer needs its winding pair, which the
  // main window's " select " box asks once for the sum and the R-X diagrams collecting
  // lines together (`NeedsWindingPair`, `TakeWindingPair`).
  void TransformerClicked(TComp& transformer);
  // A three-winding transformer clicked while transformers are added or subtracted.
  bool NeedsWindingPair(const TComp& branch) const override;
  // The pair chosen for a transformer that needs one: it is summed with it.
  void TakeWindingPair(TComp& transformer, int pair);
  Signal<> changed;
  // A line clicked with "S=>" down in the mode "Lines": the per-km sums go into it (into
  // its window when that shows it), and "S=>" goes up.
  void CopyInto(TComp& line);

  // The components summed, in their order (a component leaves the sum when it leaves the diagram).
  std::vector<TComp*> Summed() const;
  const ImpedSumTotals& Totals() const { return totals_; }
  const ImpedSumTexts& SumTexts() const { return sumTexts_; }
  // The sums per km and the total length; zeros when the length is not above 0.
  LinePerKm PerKm() const;
  const std::vector<ImpedSumLogLine>& Log() const { return log_; }
  int LogPosition() const { return logPosition_; }
  // "A component only once! (OK)" instead of the hint; clicking it brings the hint back.
  bool WarningShown() const { return warning_; }
  void DismissWarning() { warning_ = false; }
  // Empties the sums, the log and the Analyze sheet; also when the diagram's components are
  // all freed (a diagram cleared or another opened). Announced by `changed`, as is
  // `ResetAnalyze`, so that the window shows zeros before it paints again.
  void Reset();

  // --- Analyze ------------------------------------------------------------------------------
  const std::string& FactorText() const { return factorText_; }
  void SetFactorText(std::string_view text) { factorText_ = text; }
  ImpedSumVariable Variable() const { return variable_; }
  void SetVariable(ImpedSumVariable variable) { variable_ = variable; }
  bool FactorYellow() const { return factorYellow_; }
  // "Find": with `move`, the diagram is moved to the component found.
  void Find(bool move);
  const std::string& FoundLabel() const { return foundLabel_; }
  const std::string& FoundPosition() const { return foundPosition_; }
  const ImpedSumTexts& PartialTexts() const { return partialTexts_; }
  void ResetAnalyze();

 private:
  struct Taken {
    float r = 0, x = 0, r0 = 0, x0 = 0, b = 0, length = 0, voltage = 0;
    std::string label;
  };
  Taken Take(const TComp& component) const;
  void Accumulate(const Taken& taken, float sign);
  void WriteLog(const Taken& taken, bool subtracted);
  void Subtract(const TComp& component);
  void ShowPartialSum(std::size_t last, float fraction);
  void ClearAnalyze();

  // Without the main window: nothing solved, moved or marked.
  class NoPort final : public ImpedanceSumPort {
   public:
    void SolveForSum(TComp&) override {}
    int MainWidth() const override { return 0; }
    int MainHeight() const override { return 0; }
    void ShiftDiagram(int, int) override {}
    void ShowMarker(const TComp*) override {}
    std::optional<bool> AskZeroSequence(const TComp&) override { return std::nullopt; }
  };

  TCompSet& diagram_;
  NoPort noPort_;
  ImpedanceSumPort* port_ = &noPort_;
  Subscription removed_;
  Subscription freed_;
  Subscription results_;
  Subscription clicked_;
  LineWindow* lineWindow_ = nullptr;
  bool solving_ = false;
  bool solvedForSum_ = false;  // the last solution was this sum's

  ImpedSumMode mode_ = ImpedSumMode::Lines;
  bool helpShown_ = false;
  ImpedSumTool tool_ = ImpedSumTool::None;
  int windings_ = 12;
  bool z0Finite_ = true;
  // Found at each use: a component that left the diagram is found no more.
  std::vector<ComponentKey> summed_;
  ImpedSumTotals totals_;
  ImpedSumTexts sumTexts_;
  float vref_ = 1.0f;
  std::vector<ImpedSumLogLine> log_;
  int logPosition_ = 90;
  bool warning_ = false;

  std::string factorText_ = "0.5";
  ImpedSumVariable variable_ = ImpedSumVariable::R;
  bool factorYellow_ = false;
  std::string foundLabel_ = "....";
  std::string foundPosition_ = "0";
  ImpedSumTexts partialTexts_;
};

}  // namespace netprot
