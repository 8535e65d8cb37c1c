#pragma once

// An independent reference for the unbalanced calculations: a three-phase network written
// phase by phase (every phase conductor, star point and neutral a node of its own) and solved
// by modified nodal analysis in double precision. No sequence components anywhere.

#include <gtest/gtest.h>

#include <complex>
#include <cstddef>
#include <utility>
#include <vector>

namespace netprot::testing {

class PhaseNetwork {
 public:
  using Cx = std::complex<double>;
  static constexpr int kGround = 0;

  int Node() { return ++nodes_; }

  // An admittance between two nodes (either may be ground).
  void Admittance(int i, int j, Cx y) { admittances_.push_back({i, j, y}); }
  void Impedance(int i, int j, Cx z) { Admittance(i, j, 1.0 / z); }
  // A source of EMF e behind the impedance z, from ground to the node.
  void Source(int node, Cx e, Cx z) {
    Impedance(node, kGround, z);
    injections_.push_back({node, e / z});
  }
  // Two windings on one core, their currents entering at p1 and s1: V(p1) - V(p2) =
  // z11 i1 + z12 i2, and the second winding's row as the caller gives it:
  // k1 (V(p1) - V(p2)) + k2 (V(s1) - V(s2)) + k3 i1 + k4 i2 = 0.
  void WindingPair(int p1, int p2, int s1, int s2, Cx z11, Cx z12, Cx k1, Cx k2, Cx k3, Cx k4) {
    pairs_.push_back({p1, p2, s1, s2, {z11, z12, k1, k2, k3, k4}});
  }
  // An ideal transformer: V(s1) - V(s2) = n (V(p1) - V(p2)), i1 + n i2 = 0.
  void IdealWindings(int p1, int p2, int s1, int s2, double n) {
    WindingPair(p1, p2, s1, s2, 0.0, 0.0, -n, 1.0, 0.0, 0.0);
    pairs_.back().ideal = n;
  }

  // The node voltages, ground (0) first; then the winding currents, two per pair.
  std::vector<Cx> Solve() const {
    const int size = nodes_ + 2 * static_cast<int>(pairs_.size());
    std::vector<Cx> a(static_cast<std::size_t>(size * size)), b(static_cast<std::size_t>(size));
    const auto at = [&](int row, int column) -> Cx& {
      return a[static_cast<std::size_t>((row - 1) * size + (column - 1))];
    };
    const auto node = [](int k) { return k; };  // node k is unknown k (1-based)
    for (const auto& [i, j, y] : admittances_) {
      if (i != kGround) at(node(i), node(i)) += y;
      if (j != kGround) at(node(j), node(j)) += y;
      if (i != kGround && j != kGround) {
        at(node(i), node(j)) -= y;
        at(node(j), node(i)) -= y;
      }
    }
    for (const auto& [k, current] : injections_) b[static_cast<std::size_t>(k - 1)] += current;
    for (std::size_t p = 0; p < pairs_.size(); ++p) {
      const Pair& w = pairs_[p];
      const int i1 = nodes_ + 2 * static_cast<int>(p) + 1, i2 = i1 + 1;
      // The winding currents leave the nodes they enter the windings at.
      const auto leaves = [&](int k, int current, Cx sign) {
        if (k != kGround) at(node(k), current) += sign;
      };
      leaves(w.p1, i1, 1.0);
      leaves(w.p2, i1, -1.0);
      leaves(w.s1, i2, 1.0);
      leaves(w.s2, i2, -1.0);
      const auto voltage = [&](int row, int k, Cx coefficient) {
        if (k != kGround) at(row, node(k)) += coefficient;
      };
      if (w.ideal != 0.0) {
        // Ampere-turns balance: i1 + n i2 = 0.
        at(i1, i1) = 1.0;
        at(i1, i2) = w.ideal;
      } else {
        voltage(i1, w.p1, 1.0);
        voltage(i1, w.p2, -1.0);
        at(i1, i1) = -w.c[0];
        at(i1, i2) = -w.c[1];
      }
      voltage(i2, w.p1, w.c[2]);
      voltage(i2, w.p2, -w.c[2]);
      voltage(i2, w.s1, w.c[3]);
      voltage(i2, w.s2, -w.c[3]);
      at(i2, i1) += w.c[4];
      at(i2, i2) += w.c[5];
    }
    // Gaussian elimination with partial pivoting.
    for (int k = 1; k <= size; ++k) {
      int pivot = k;
      for (int r = k + 1; r <= size; ++r)
        if (std::abs(at(r, k)) > std::abs(at(pivot, k))) pivot = r;
      EXPECT_GT(std::abs(at(pivot, k)), 0.0) << "the reference network is singular";
      if (pivot != k) {
        for (int c = 1; c <= size; ++c) std::swap(at(k, c), at(pivot, c));
        std::swap(b[static_cast<std::size_t>(k - 1)], b[static_cast<std::size_t>(pivot - 1)]);
      }
      for (int r = k + 1; r <= size; ++r) {
        const Cx f = at(r, k) / at(k, k);
        if (f == 0.0) continue;
        for (int c = k; c <= size; ++c) at(r, c) -= f * at(k, c);
        b[static_cast<std::size_t>(r - 1)] -= f * b[static_cast<std::size_t>(k - 1)];
      }
    }
    std::vector<Cx> x(static_cast<std::size_t>(size) + 1);
    for (int k = size; k >= 1; --k) {
      Cx sum = b[static_cast<std::size_t>(k - 1)];
      for (int c = k + 1; c <= size; ++c) sum -= at(k, c) * x[static_cast<std::size_t>(c)];
      x[static_cast<std::size_t>(k)] = sum / at(k, k);
    }
    return x;
  }

  // Where the currents of pair p stand in the solution.
  int FirstWindingCurrent(int pair) const { return nodes_ + 2 * pair + 1; }

 private:
  struct Branch {
    int i, j;
    Cx y;
  };
  struct Injection {
    int node;
    Cx current;
  };
  struct Pair {
    int p1, p2, s1, s2;
    Cx c[6];
    double ideal = 0.0;
  };
  int nodes_ = 0;
  std::vector<Branch> admittances_;
  std::vector<Injection> injections_;
  std::vector<Pair> pairs_;
};

}  // namespace netprot::testing
