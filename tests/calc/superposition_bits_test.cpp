// The numbers of the faults followed over time, to the bit: a hash of every time point's
// sequence solutions, one of every rotor sub-step's matrix as assembled, right-hand side
// and solution, one of the machine model at fault inception and one of every component's
// results, each against the value recorded from the program. The calculation may be made
// faster, never different: a change of any of them changes results.
//
// The network holds what the machine model distinguishes: synchronous generators and a
// synchronous motor, induction motors that feel the fault and one in an island that does
// not, two feeders, buses behind lines, so that every coupling route of the rotor system is
// taken; and the same without induction machines, whose rotor matrix is factored once per
// time point. The time grid has long intervals of several sub-steps.
//
// After an intended change of results, the failure messages give the new values.

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "calc/superposition_faults.h"
#include "model/component/component.h"
#include "solver/in_use_components.h"
#include "superposition_fixture.h"

namespace netprot {
namespace {

namespace C = CommandCodes;
namespace Op = ApplOpCode;

class Fnv {
 public:
  template <typename T>
  void Add(std::span<const T> values) {
    const auto* p = reinterpret_cast<const unsigned char*>(values.data());
    for (std::size_t i = 0; i < values.size_bytes(); ++i) value = (value ^ p[i]) * 0x100000001b3ull;
  }
  template <typename T>
  void Add(const T& v) {
    Add(std::span<const T>(&v, 1));
  }
  std::uint64_t value = 0xcbf29ce484222325ull;
};

struct Fingerprint {
  std::uint64_t points = 0, rotor = 0, inception = 0, results = 0;
  friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};

std::string Text(const Fingerprint& f) {
  char text[100];
  std::snprintf(text, sizeof text, "{0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u, 0x%016" PRIx64 "u}",
                f.points, f.rotor, f.inception, f.results);
  return text;
}

class MachinesOverTime : public ::testing::Test, public testing::SuperpositionNetwork {
 protected:
  MachinesOverTime() {
    Bus("A", 0, 256, 0, 20000.0f);
    testing::Feeder20kV500MVA(At("feeder_u_img", "F", 1, 0, 0));
    motors.push_back(&Motor("M1", 64, 0));
    testing::Generator20kV100MVA(At("Gener_u_img", "G", 1, 160, 0));
    const Point b = Set(At("imped_r_img", "Z1", 1, 256, 0), {{1, 0.5}, {2, 2.0}}).GetNxy(2);
    Bus("B", b.x, b.x + 256, b.y, 20000.0f);
    motors.push_back(&Motor("M2", b.x + 32, b.y));
    testing::SynchronousMotor20kV(At("Moto_d_img", "S", 1, b.x + 96, b.y));
    At("Short_d_img", "SC", 1, b.x + 160, b.y);
    const Point d = Set(At("imped_r_img", "Z2", 1, b.x + 256, b.y), {{1, 1.5}, {2, 6.0}}).GetNxy(2);
    Bus("D", d.x, d.x + 128, d.y, 20000.0f);
    motors.push_back(&Motor("M3", d.x + 64, d.y));
    // An island with its own feeder: its motor does not feel the fault.
    Bus("I", 0, 128, 400, 20000.0f);
    Set(At("feeder_u_img", "F2", 1, 0, 400),
        {{1, 20000.0}, {2, 0.079603}, {3, 0.796030}, {7, 0.238809}, {8, 2.388089}, {9, 0.079603}, {10, 0.796030}});
    motors.push_back(&Motor("M4", 64, 400));
    observeRotor = true;
  }

  TComp& Motor(std::string label, int x, int y) {
    return Set(At("Asmot_d_img", std::move(label), 1, x, y),
               {{1, 20e3}, {2, 1.5e6}, {3, 0.01}, {4, 0.88}, {5, 0.96}, {6, 5}, {7, 1.2e6}, {8, 2}});
  }

  Fingerprint Run(int applOp, int command, Driver driver) {
    Command(applOp, command);
    rotorSteps.clear();
    Fnv inception;
    inspectMachines = [&](TGenMot& m) {
      felt = m.FeltSync() + m.FeltAsync() + m.FeltFeeders();
      total = m.NTotal();
      for (int i = 1; i <= m.NTotal(); ++i) {
        inception.Add(m.FaultFelt(i));
        for (const TComplex v : {m.GetVorCinit(i), m.GetSSCurr(i), m.GetVolt(i), m.GetVtt(i)}) inception.Add(v);
        for (int j = 1; j <= m.NTotal(); ++j)
          for (const TComplex v : {m.GetdIdV(i, j), m.GetdIdI(i, j), m.GetdIdIV(i, j), m.GetdVdI(i, j)})
            inception.Add(v);
      }
      for (int i = 1; i <= m.NSync(); ++i) inception.Add(m.GetIwinit(i));
    };
    EXPECT_TRUE(RunFault(driver).solved);
    Fnv p, r, c;
    for (std::size_t k = 0; k < points.size(); ++k) {
      p.Add(times[k]);
      for (const std::vector<TComplex>* s : {&points[k].positive, &points[k].negative, &points[k].zero})
        p.Add(std::span<const TComplex>(*s));
    }
    for (const RotorStepDump& d : rotorSteps) {
      r.Add(d.point);
      r.Add(d.subStep);
      r.Add(d.t);
      r.Add(d.h);
      r.Add(std::span<const float>(d.matrix));
      r.Add(std::span<const float>(d.rhs));
      r.Add(std::span<const float>(d.solution));
    }
    ForEachInUse(diagram, [&c](TComp& comp) {
      for (int k = 1; k <= comp.Results().GetNvar(); ++k) c.Add(comp.Results().GetVar(k));
    });
    return {p.value, r.value, inception.value, c.value};
  }

  std::vector<TComp*> motors;
  int felt = 0, total = 0;
};

TEST_F(MachinesOverTime, EveryFaultKindGivesTheRecordedNumbers) {
  struct Row {
    const char* name;
    int applOp, command;
    Driver driver;
    Fingerprint want;
  };
  // clang-format off
  const Row rows[] = {
      {"three-phase",           Op::ThreePhaseFault,        C::ThreePhaseFault,        ThreePhaseFaultWithMachines,
       {0xd0947d0e5fe354a5u, 0xc7fae52558b101a2u, 0xf0808536e650e4e0u, 0xda068a3574454794u}},
      {"line to line",          Op::LineToLineFault,        C::LineToLineFault,        TwoShortCalc,
       {0x1681b1cadde55c68u, 0x8701f2ef1b65307du, 0xd218f8a8a523ce8bu, 0x0cc7279612a3e20fu}},
      {"line to earth",         Op::LineToEarthFault,       C::LineToEarthFault,       SuperpositionEarthFault,
       {0xb920881d2522b305u, 0x80b3c59c92a68481u, 0xb52e8ef0f31b36ecu, 0xa6262642eb4010e5u}},
      {"line to line to earth", Op::LineToLineToEarthFault, C::LineToLineToEarthFault, SuperpositionEarthFault,
       {0x5891bf142469981eu, 0xe87ace4367a63676u, 0x063e6d63e41f151bu, 0xa729ad9dcd247fc9u}},
  };
  // clang-format on
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Fingerprint got = Run(row.applOp, row.command, row.driver);
    EXPECT_EQ(total, 8);
    EXPECT_GT(felt, 2) << "machines that feel the fault";
    EXPECT_LT(felt, total) << "and the island's machines that do not";
    EXPECT_GT(rotorSteps.size(), points.size()) << "intervals of several sub-steps";
    EXPECT_EQ(got, row.want) << Text(got);
  }
}

TEST_F(MachinesOverTime, WithoutInductionMachinesTheRecordedNumbers) {
  for (TComp* motor : motors) motor->ChangeInUseState();
  const Fingerprint got = Run(Op::ThreePhaseFault, C::ThreePhaseFault, ThreePhaseFaultWithMachines);
  EXPECT_EQ(total, 4);
  EXPECT_GT(rotorSteps.size(), points.size());
  EXPECT_EQ(got, (Fingerprint{0xb7941bce2bb47a7fu, 0xc69c85435b482ab8u, 0x527fbffa67e4923bu, 0x69ec9b357f1d7fd3u})) << Text(got);
}

}  // namespace
}  // namespace netprot
