/*
 * Turns a diagram into fixed-column deck cards by way of one shared DeckContext. RunDeckPasses
 * first sorts terminating stars and grounding impedances into lists, then ties components to those
 * stars and calls their deck procedures, which fill the context's lists. PinPhaseNodeNames depends
 * on both steps: it reads the slots and lists they leave and may itself add a grounding card.
 * Blank names stand for ground, and AppendBranch relies on that to drop cards whose two ends are
 * both blank.
 */
#include "reports/deck_context.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/kinds/impedances.h"
#include "model/text/deck_number_text.h"
#include "reports/diagram_components.h"

namespace netprot {

float DeckContext::Frequency() const { return diagram->Calculation().frequency; }

const std::string& DeckContext::Title() const { return diagram->FileLists().title; }

// A missing pin becomes -1, which callers test as node < 0 before they ask for names or compare
// pins.
int NodeOfPin(const TComp& component, int pin) {
  const NodeRead read = component.GetNode(pin);
  return read.missing ? -1 : read.node;
}

PhaseNames NodeNamesOfPin(const TComp& component, int pin) {
  const int node = NodeOfPin(component, pin);
  if (node < 0) return {std::string(6, ' '), std::string(6, ' '), std::string(6, ' ')};
  return PhaseNodeNames(node);
}

void AttachTerminatingStars(DeckContext& deck, const TComp& component) {
  // The slot array holds pins 1 to 3 only, so pins beyond the third are not searched.
  const int pins = std::min(component.GetNnod(), 3);
  for (int pin = 1; pin <= pins; ++pin) {
    const int node = NodeOfPin(component, pin);
    // Without this skip a missing pin (-1) would match the -1 of a star that lacks its own pin 1.
    if (node < 0) continue;
    for (std::size_t s = 0; s < deck.stars.size(); ++s) {
      if (NodeOfPin(*deck.stars[s], 1) != node) continue;
      deck.starSlots[&component][static_cast<std::size_t>(pin - 1)] = static_cast<int>(s);
      return;
    }
  }
}

void RunDeckPasses(DeckContext& deck, DeckDialect dialect) {
  // Only what takes part in the solution: a component out of use has no nodes to name.
  const std::vector<TComp*> components = DiagramComponents(*deck.diagram, true);
  for (TComp* c : components) {
    if (c->GetName() == kTerminatingStar) {
      deck.stars.push_back(c);
    } else if (c->GetName() == kGroundingImpedance) {
      deck.groundings.push_back(c);
    } else {
      // The -1 must be written out: a fresh map entry would hold zeros, and 0 is the index of the
      // first star.
      deck.starSlots[c] = {-1, -1, -1};
    }
  }
  // A separate loop, because a star or grounding may come later in the diagram than the component
  // tied to it; both lists must be complete before the first procedure asks for names.
  for (TComp* c : components) {
    if (dialect == DeckDialect::Atp || !deck.stars.empty()) AttachTerminatingStars(deck, *c);
    deck.component = c;
    const DeckProc proc = dialect == DeckDialect::Atp ? c->GetAtpPro() : c->GetEMTPro();
    // A component without a procedure for this dialect adds no cards of its own.
    if (proc != nullptr) proc(deck);
  }
  deck.component = nullptr;
}

// Starts from the pin's plain names and replaces them only if its slot holds a valid star index.
// The grounding is then found through the star: its pin 3 is the star point, and the first
// grounding impedance whose pin 1 is on that node counts.
PhaseNames PinPhaseNodeNames(DeckContext& deck, const TComp& component, int pin) {
  const int node = NodeOfPin(component, pin);
  if (node < 0) return {std::string(6, ' '), std::string(6, ' '), std::string(6, ' ')};
  const PhaseNames plain = PhaseNodeNames(node);
  const auto slots = deck.starSlots.find(&component);
  if (pin < 1 || pin > 3 || slots == deck.starSlots.end()) return plain;
  const int star = slots->second[static_cast<std::size_t>(pin - 1)];
  if (star < 0 || star >= static_cast<int>(deck.stars.size())) return plain;
  // Giving the three phases the phase A name joins them in one deck node, which is the star point
  // of the deck.
  const PhaseNames tied{plain[0], plain[0], plain[0]};
  if (deck.groundings.empty()) return tied;
  const int starPoint = NodeOfPin(*deck.stars[static_cast<std::size_t>(star)], 3);
  const auto grounding = std::find_if(deck.groundings.begin(), deck.groundings.end(),
                                      [&](const TComp* g) { return NodeOfPin(*g, 1) == starPoint; });
  if (grounding == deck.groundings.end()) return tied;
  const float R = (*grounding)->GetPar(ImpedancePar::R);
  const float X = (*grounding)->GetPar(ImpedancePar::X);
  // Neither value positive means solid earthing: the phases go straight to ground and no grounding
  // card is needed.
  if (R <= 0.0f && X <= 0.0f) return {std::string(6, ' '), std::string(6, ' '), std::string(6, ' ')};
  // insert().second is true only the first time, so several components on one star do not put the
  // same impedance in parallel with itself. The 18 blanks cover the second node, which is thus
  // ground, and the 12 columns before R.
  if (deck.writtenGroundings.insert(*grounding).second)
    AppendBranch(deck.branches, "  " + plain[0] + std::string(18, ' ') + FloatToDeck6(R) + FloatToDeck6(X));
  return tied;
}

std::string TrafoStarNodeName(int node, float R, float X) {
  if (R == 0.0f && X == 0.0f) return std::string(6, ' ');
  const std::string a = PhaseNodeNames(node)[0];
  // Guards the substr below, which throws when its start lies past the end of the text. A name
  // "abcdef" gives "XXbcde": the first character and the phase letter at the end drop out.
  if (a.size() < 2) return a;
  return "XX" + a.substr(1, 4);
}

std::string RLCFields(float R, float X, float C) {
  return FloatToDeck6Signed(R) + FloatToDeck6Signed(X) + (C > 0.0f ? FloatToDeck6(C) : std::string(6, ' '));
}

// With six-character names the columns add up to 2 + 12 + 12 + 18 + 35 = 79, which puts the output
// flag in column 80. A name of another length shifts the fields after it.
std::string BranchCard(std::string_view node1, std::string_view node2, bool output, float R, float X, float C) {
  std::string card = "  ";
  card.append(node1).append(node2).append(12, ' ');
  card += RLCFields(R, X, C);
  card.append(35, ' ');
  card += output ? '1' : '0';
  return card;
}

PhaseNames RLCBranchCards3(const PhaseNames& from, const PhaseNames& to, bool output, float R, float X, float C) {
  return {BranchCard(from[0], to[0], output, R, X, C), BranchCard(from[1], to[1], output, R, X, C),
          BranchCard(from[2], to[2], output, R, X, C)};
}

PhaseNames RLCBranchCards3Phase(const PhaseNames& from, const PhaseNames& to, bool output,
                                const std::array<RLCValues, 3>& values) {
  PhaseNames cards;
  for (std::size_t p = 0; p < 3; ++p)
    cards[p] = BranchCard(from[p], to[p], output, values[p].R, values[p].X, values[p].C);
  return cards;
}

float PeakOf(const TComplex& rms) { return static_cast<float>(std::sqrt(2.0) * ComplexAbs(rms)); }

// The prefix takes 2 + 6 + 2 columns, the three numbers 30 and the blanks 20, so the start time
// begins in column 61. An RMS value of 100 is written as an amplitude of about 141.42.
std::string SourceCard14(const std::string& node, const TComplex& rms, float frequency, float shift,
                         std::string_view start, std::string_view stop) {
  std::string card = "14" + node + "  " + FloatToDeck10Signed(PeakOf(rms)) + FloatToDeck10Signed(frequency) +
                     FloatToDeck10Signed(ArgDegrees(rms) + shift) + std::string(20, ' ');
  card.append(start).append(stop);
  return card;
}

RLCValues SplitReactance(float R, float X) {
  if (R == 0.0f && X == 0.0f) return {0.001f, 0.0f, 0.0f};
  if (X >= 0.0f) return {R, X, 0.0f};
  // X is below zero here, so the division is defined and C positive: X = -50 ohm gives 1e6 / 50 =
  // 20000 microsiemens.
  return {R, 0.0f, -1e6f / X};
}

std::string PadTo(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, std::min(text.size(), width)));
  out.resize(width, ' ');
  return out;
}

bool GroundToGround(std::string_view card) {
  // A line shorter than 14 characters has no complete node fields and is kept.
  return card.size() >= 14 && card.substr(2, 12).find_first_not_of(' ') == std::string_view::npos;
}

void AppendBranch(std::vector<std::string>& list, std::string card) {
  if (!GroundToGround(card)) list.push_back(std::move(card));
}

void Append(std::vector<std::string>& list, const PhaseNames& cards) {
  for (const std::string& card : cards) AppendBranch(list, card);
}

TComplex ResultPair(const TComp& component, int k) { return {component.Results().GetVar(k), component.Results().GetVar(k + 1)}; }

float ArgDegrees(const TComplex& z) {
  // A zero phasor has no direction; 0 degrees keeps the phase field defined.
  if (z.re == 0.0f && z.im == 0.0f) return 0.0f;
  return ComplexArg(z) * 180.0f / 3.14159265f;
}

}  // namespace netprot
