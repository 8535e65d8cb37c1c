#pragma once

// A small reader of the decks' branch, switch and source cards: it builds the network's
// phasor equations at the deck's frequency (modified nodal analysis, double precision)
// and solves them, so a deck can be checked against the solution it came from.

#include <array>
#include <cctype>
#include <cmath>
#include <complex>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "reports/deck_context.h"

namespace netprot::testing {

using DeckCx = std::complex<double>;

class DeckReader {
 public:
  DeckReader(const std::vector<std::string>& lines, DeckDialect dialect, double frequency)
      : w_(2.0 * std::numbers::pi * frequency) {
    std::string section;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& l = lines[i];
      if (dialect == DeckDialect::Atp) {
        if (l.starts_with("/")) {
          section = l;
          continue;
        }
        if (l.starts_with("BLANK")) {
          section.clear();
          continue;
        }
        if (l.starts_with("C")) continue;
      } else {
        if (l.starts_with("* impedances")) section = "/BRANCH";
        if (l.starts_with("$  end of branch")) section = "/SWITCH";
        if (l.starts_with("$ end of switch")) section = "/SOURCE";
        if (l.starts_with("$") || l.starts_with("*") || l.starts_with("Title")) continue;
      }
      if (section == "/BRANCH") {
        i = Branch(lines, i);
      } else if (section == "/SWITCH") {
        if (Number(l, 14, 10) < 0.0 && Number(l, 24, 10) > 0.0) switches_.push_back({Node(l, 2), Node(l, 8)});
      } else if (section == "/SOURCE") {
        if (l.starts_with("14")) {
          // The amplitude field holds the peak; the network's phasors are RMS.
          const double a = Number(l, 10, 10) / std::numbers::sqrt2,
                       phase = Number(l, 30, 10) * std::numbers::pi / 180.0;
          sources_.push_back({Node(l, 2), "", std::polar(a, phase)});
        } else if (l.starts_with("18") && !sources_.empty()) {
          sources_.back().reference = Node(l, 2);
        }
      }
    }
  }

  // The phasor of every named node.
  std::map<std::string, DeckCx> Solve() const { return Solve({}, true); }
  // The same with currents injected into named nodes, and with the sources' voltages, or
  // without them (each source then a short circuit, as in a sequence network without EMF).
  std::map<std::string, DeckCx> Solve(const std::map<std::string, DeckCx>& injections, bool sources) const;
  bool Complete() const { return unknownCards_.empty(); }
  const std::vector<std::string>& UnknownCards() const { return unknownCards_; }

  static double Number(const std::string& l, std::size_t at, std::size_t width) {
    if (at >= l.size()) return 0.0;
    const std::string field = l.substr(at, width);
    if (field.find_first_not_of(' ') == std::string::npos) return 0.0;
    return std::stod(field);
  }
  static std::string Node(const std::string& l, std::size_t at) {
    std::string n = at < l.size() ? l.substr(at, 6) : "";
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
  }

 private:
  struct Series {
    std::string a, b;
    DeckCx z;
  };
  struct Coupled3 {
    std::array<std::string, 3> p, q;
    DeckCx zs, zm;
    double c = 0.0;  // microsiemens of all three phases' shunt, half at each end
  };
  struct CoupledPair {
    std::array<std::string, 2> a, b;
    DeckCx z11, z12, z22;
  };
  struct Winding {
    std::string a, b;
    DeckCx z;
    double v = 1.0;
  };
  struct Trafo {
    std::vector<Winding> windings;
    double xm = 0.0;  // magnetising reactance across winding 1, 0 for none
  };
  struct Source {
    std::string node, reference;
    DeckCx e;
  };

  DeckCx SeriesRLC(double R, double X, double C) const {
    DeckCx z{R, X};
    if (C > 0.0) z += DeckCx{0.0, -1e6 / C};
    return z;
  }

  std::size_t Branch(const std::vector<std::string>& lines, std::size_t i) {
    const std::string& l = lines[i];
    if (l.starts_with("  TRANSFORMER")) return TrafoCards(lines, i);
    if (l.starts_with(" 1") && i + 2 < lines.size()) {
      const std::string& l3 = lines[i + 2];
      Coupled3 c;
      for (std::size_t p = 0; p < 3; ++p) {
        c.p[p] = Node(lines[i + p], 2);
        c.q[p] = Node(lines[i + p], 8);
      }
      c.zs = {Number(l3, 62, 6), Number(l3, 68, 6)};
      c.zm = {Number(l3, 26, 6), Number(l3, 32, 6)};
      c.c = Number(l3, 74, 6);
      lines3_.push_back(c);
      return i + 2;
    }
    if (l.starts_with("51") && i + 2 < lines.size()) {
      const std::string& l2 = lines[i + 1];
      const std::string& l3 = lines[i + 2];
      CoupledPair c{{Node(l, 2), Node(l2, 2)},
                    {Node(l, 8), Node(l2, 8)},
                    {Number(l, 26, 15), Number(l, 43, 15)},
                    {0.0, Number(l2, 43, 15)},
                    {Number(l3, 26, 15), Number(l3, 43, 15)}};
      pairs_.push_back(c);
      return i + 2;
    }
    if (l.starts_with("  ")) {
      series_.push_back({Node(l, 2), Node(l, 8), SeriesRLC(Number(l, 26, 6), Number(l, 32, 6), Number(l, 38, 6))});
      return i;
    }
    unknownCards_.push_back(l);
    return i;
  }

  // Phase A's transformer with its values, then phases B and C with A's values.
  std::size_t TrafoCards(const std::vector<std::string>& lines, std::size_t i) {
    const double i0 = Number(lines[i], 26, 6), flux = Number(lines[i], 32, 6);
    std::size_t k = i + 1;
    while (k < lines.size() && !lines[k].starts_with("            9999")) ++k;
    Trafo a;
    a.xm = i0 > 0.0 ? w_ * flux / i0 : 0.0;
    for (++k; k < lines.size() && lines[k].size() > 1 && lines[k][0] == ' ' && std::isdigit(lines[k][1]); ++k)
      a.windings.push_back({Node(lines[k], 2),
                            Node(lines[k], 8),
                            {Number(lines[k], 26, 6), Number(lines[k], 32, 6)},
                            Number(lines[k], 38, 6)});
    trafos_.push_back(a);
    for (int phase = 0; phase < 2 && k < lines.size() && lines[k].starts_with("  TRANSFORMER "); ++phase) {
      Trafo t = a;
      std::size_t w = 0;
      for (++k; k < lines.size() && lines[k].size() > 1 && lines[k][0] == ' ' && std::isdigit(lines[k][1]); ++k, ++w) {
        t.windings[w].a = Node(lines[k], 2);
        t.windings[w].b = Node(lines[k], 8);
      }
      trafos_.push_back(t);
    }
    return k - 1;
  }

  double w_;
  std::vector<Series> series_;
  std::vector<Coupled3> lines3_;
  std::vector<CoupledPair> pairs_;
  std::vector<Trafo> trafos_;
  std::vector<Source> sources_;
  std::vector<std::pair<std::string, std::string>> switches_;
  std::vector<std::string> unknownCards_;
};

}  // namespace netprot::testing
