/*
 * Solves a parsed deck as a linear network by modified nodal analysis and returns the complex
 * voltage of each named node. DeckReader::Solve turns the deck's elements into entries of one
 * matrix, held by an Mna built afresh for each call. Impedances become admittances between nodes,
 * while sources, switches and ideal transformer windings each add an unknown current with its own
 * equation. Entries keep symbolic row and column codes until Mna::Solve, which fixes their
 * positions, sums them and eliminates.
 */
#include "deck_reader.h"

#include <algorithm>
#include <stdexcept>

namespace netprot::testing {

namespace {

// Unknowns: node voltages (ground is none), then the currents of the ideal elements.
class Mna {
 public:
  int Node(const std::string& name) {
    if (name.empty()) return -1;
    // emplace leaves a known name's index alone, so repeated calls are lookups; a new name takes
    // the next index, from 0.
    const auto [at, fresh] = nodes_.emplace(name, static_cast<int>(nodes_.size()));
    return at->second;
  }
  int Extra() {
    extras_.push_back(0);
    return static_cast<int>(extras_.size()) - 1;
  }
  // Codes: a node's index, -1 ground (dropped), ExtraCode for an extra unknown.
  void Add(int r, int c, DeckCx v) {
    if (r == -1 || c == -1) return;
    entries_.push_back({r, c, v});
  }
  void Rhs(int r, DeckCx v) {
    if (r != -1) rhs_.push_back({r, v});
  }
  // Extras are numbered after the nodes once all are known.
  std::map<std::string, DeckCx> Solve() {
    const std::size_t n = nodes_.size() + extras_.size();
    std::vector<std::vector<DeckCx>> a(n, std::vector<DeckCx>(n + 1));
    for (const auto& e : entries_) a[Index(e.r)][Index(e.c)] += e.v;
    for (const auto& [r, v] : rhs_) a[Index(r)][n] += v;
    // Rows are swapped for the largest pivot because the equations of extra unknowns have zeros on
    // the diagonal. A column with nothing left to pivot on, as for a node no element touches,
    // throws.
    for (std::size_t k = 0; k < n; ++k) {
      std::size_t p = k;
      for (std::size_t i = k + 1; i < n; ++i)
        if (std::abs(a[i][k]) > std::abs(a[p][k])) p = i;
      if (std::abs(a[p][k]) == 0.0) throw std::runtime_error("singular deck network");
      std::swap(a[k], a[p]);
      for (std::size_t i = k + 1; i < n; ++i) {
        const DeckCx f = a[i][k] / a[k][k];
        if (f == 0.0) continue;
        for (std::size_t c = k; c <= n; ++c) a[i][c] -= f * a[k][c];
      }
    }
    std::vector<DeckCx> x(n);
    for (std::size_t i = n; i-- > 0;) {
      DeckCx s = a[i][n];
      for (std::size_t c = i + 1; c < n; ++c) s -= a[i][c] * x[c];
      x[i] = s / a[i][i];
    }
    std::map<std::string, DeckCx> v;
    for (const auto& [name, i] : nodes_) v[name] = x[static_cast<std::size_t>(i)];
    return v;
  }

  static int ExtraCode(int extra) { return -2 - extra; }

 private:
  // With 5 nodes, codes -2 and -3 give 5 and 6. The result holds only once no more nodes will be
  // added, and ground must be dropped beforehand: -1 would land on the last node.
  std::size_t Index(int code) const {
    return code >= 0 ? static_cast<std::size_t>(code) : nodes_.size() + static_cast<std::size_t>(-2 - code);
  }
  struct Entry {
    int r, c;
    DeckCx v;
  };
  std::map<std::string, int> nodes_;
  std::vector<int> extras_;
  std::vector<Entry> entries_;
  std::vector<std::pair<int, DeckCx>> rhs_;
};

struct Stamp {
  Mna& m;
  void Add(int r, int c, DeckCx v) { m.Add(r, c, v); }
};

}  // namespace

// With `sources` false each source stays in as 0 V, still tying its two nodes together, so only
// the injections drive the network. A positive injection flows into its node; a name the deck
// lacks becomes an unconnected node and makes the solve throw.
std::map<std::string, DeckCx> DeckReader::Solve(const std::map<std::string, DeckCx>& injections, bool sources) const {
  Mna m;
  // Every node first, so extras are numbered after all of them.
  for (const Series& s : series_) m.Node(s.a), m.Node(s.b);
  for (const Coupled3& c : lines3_)
    for (std::size_t p = 0; p < 3; ++p) m.Node(c.p[p]), m.Node(c.q[p]);
  for (const CoupledPair& c : pairs_)
    for (std::size_t k = 0; k < 2; ++k) m.Node(c.a[k]), m.Node(c.b[k]);
  for (const Source& s : sources_) m.Node(s.node), m.Node(s.reference);
  for (const auto& [a, b] : switches_) m.Node(a), m.Node(b);
  for (const Trafo& t : trafos_)
    for (const Winding& w : t.windings) m.Node(w.a), m.Node(w.b);

  Stamp st{m};
  const auto admit = [&](int a, int b, DeckCx y) {
    st.Add(a, a, y);
    st.Add(b, b, y);
    st.Add(a, b, -y);
    st.Add(b, a, -y);
  };
  for (const Series& s : series_) admit(m.Node(s.a), m.Node(s.b), 1.0 / s.z);
  for (const Coupled3& c : lines3_) {
    // Y = Z^-1 of [zs zm zm; zm zs zm; zm zm zs]: diagonal 1/(zs - zm) - zm/((zs - zm)(zs + 2zm)).
    const DeckCx d = c.zs - c.zm, t = c.zs + 2.0 * c.zm;
    // For zs = 3 and zm = 1, d = 2 and t = 5, giving yself = 0.4 and ymut = -0.1; a row of Z times
    // a column of Y is then 3(0.4) + 2(-0.1) = 1.
    const DeckCx yself = (c.zs + c.zm) / (d * t), ymut = -c.zm / (d * t);
    for (std::size_t i = 0; i < 3; ++i) {
      for (std::size_t j = 0; j < 3; ++j) {
        const DeckCx y = i == j ? yself : ymut;
        const int pi = m.Node(c.p[i]), pj = m.Node(c.p[j]), qi = m.Node(c.q[i]), qj = m.Node(c.q[j]);
        st.Add(pi, pj, y);
        st.Add(qi, qj, y);
        st.Add(pi, qj, -y);
        st.Add(qi, pj, -y);
      }
      // Half the shunt goes to each end. c enters as a susceptance in millionths, with no
      // frequency factor: c = 4 puts 2e-6 at each end.
      const DeckCx half{0.0, 0.5 * c.c * 1e-6};
      admit(m.Node(c.p[i]), -1, half);
      admit(m.Node(c.q[i]), -1, half);
    }
  }
  for (const CoupledPair& c : pairs_) {
    const DeckCx det = c.z11 * c.z22 - c.z12 * c.z12;
    const DeckCx y[2][2] = {{c.z22 / det, -c.z12 / det}, {-c.z12 / det, c.z11 / det}};
    for (std::size_t i = 0; i < 2; ++i)
      for (std::size_t j = 0; j < 2; ++j) {
        const int ai = m.Node(c.a[i]), aj = m.Node(c.a[j]), bi = m.Node(c.b[i]), bj = m.Node(c.b[j]);
        st.Add(ai, aj, y[i][j]);
        st.Add(bi, bj, y[i][j]);
        st.Add(ai, bj, -y[i][j]);
        st.Add(bi, aj, -y[i][j]);
      }
  }
  // A voltage source e from b to a (v_a - v_b = e) with its current as an extra unknown.
  const auto source = [&](int a, int b, DeckCx e) {
    const int x = Mna::ExtraCode(m.Extra());
    st.Add(a, x, 1.0);
    st.Add(b, x, -1.0);
    st.Add(x, a, 1.0);
    st.Add(x, b, -1.0);
    m.Rhs(x, e);
  };
  for (const Source& s : sources_) source(m.Node(s.node), m.Node(s.reference), sources ? s.e : 0.0);
  for (const auto& [node, current] : injections) m.Rhs(m.Node(node), current);
  // A switch is a 0 V source, which equalises its nodes without needing an infinite admittance.
  for (const auto& [a, b] : switches_) source(m.Node(a), m.Node(b), 0.0);
  int inner = 0;
  for (const Trafo& t : trafos_) {
    // Each winding's impedance leads to an inner node; the ideal windings share one flux.
    std::vector<int> in;
    for (const Winding& w : t.windings) {
      // Inner nodes may be added after extras were handed out, since codes become positions only
      // in Mna::Solve. They also appear in the returned map under their "#" names.
      const int i = m.Node("#" + std::to_string(inner++));
      admit(m.Node(w.a), i, 1.0 / (w.z == 0.0 ? DeckCx{1e-9, 0.0} : w.z));
      in.push_back(i);
    }
    const Winding& w1 = t.windings.front();
    const int b1 = m.Node(w1.b);
    if (t.xm > 0.0) admit(in[0], b1, 1.0 / DeckCx{0.0, t.xm});
    for (std::size_t k = 1; k < t.windings.size(); ++k) {
      // Row x sets winding k's voltage to n times the first's; column x carries the matching
      // currents. With voltages 100 and 20, n = 0.2, so 10 in winding k is balanced by 2 the
      // opposite way in the first.
      const double n = t.windings[k].v / w1.v;
      const int bk = m.Node(t.windings[k].b);
      const int x = Mna::ExtraCode(m.Extra());
      st.Add(in[k], x, 1.0);
      st.Add(bk, x, -1.0);
      st.Add(in[0], x, -n);
      st.Add(b1, x, n);
      st.Add(x, in[k], 1.0);
      st.Add(x, bk, -1.0);
      st.Add(x, in[0], -n);
      st.Add(x, b1, n);
    }
  }
  return m.Solve();
}

}  // namespace netprot::testing
