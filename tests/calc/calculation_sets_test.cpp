#include "calc/calculation_sets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/iec_faults.h"
#include "fault_network_fixture.h"
#include "model/protection_services.h"

namespace netprot {
namespace {

// The protection port as a fault calculation uses it, recorded call by call.
class RecordingProtection final : public ProtectionServices {
 public:
  class Cts final : public TCurrT {
   public:
    explicit Cts(std::vector<std::string>& log) : log_(log) {}
    int GetNumber() const override { return 0; }
    void ClearTempVar() override { log_.emplace_back("clear"); }
    void SaveComplex(std::span<const TComplex>, int, int sequence, int point) override {
      log_.push_back("save " + std::to_string(sequence) + " at " + std::to_string(point));
    }
    void PhaseMaxOrSum(int point, TCompSet&) override { log_.push_back("phases at " + std::to_string(point)); }
    void SumToOutVar() override { log_.emplace_back("sums"); }

   private:
    std::vector<std::string>& log_;
  };
  class Relays final : public TRelay {
   public:
    explicit Relays(std::vector<std::string>& log) : log_(log) {}
    void FindCurrTrafos(TCurrT&) override { log_.emplace_back("link groups"); }
    void GroupActivation() override { log_.emplace_back("activation"); }

   private:
    std::vector<std::string>& log_;
  };

  std::unique_ptr<TCurrT> NewCurrTrafoSet(TCompSet&, int timePoints, int count) override {
    log.push_back("current transformers " + std::to_string(count) + " x " + std::to_string(timePoints));
    return std::make_unique<Cts>(log);
  }
  std::unique_ptr<TRelay> NewRelaySet(TCompSet&, int simple, int other) override {
    log.push_back("relays " + std::to_string(simple) + " + " + std::to_string(other));
    return std::make_unique<Relays>(log);
  }

  std::vector<std::string> log;
};

class CalculationSets : public ::testing::Test, public testing::FaultNetwork {
 protected:
  CalculationSets() { diagram.SetProtectionServices(&protection); }
  ~CalculationSets() override { diagram.SetProtectionServices(nullptr); }
  RecordingProtection protection;
};

TEST_F(CalculationSets, CountsByCategoryInUseOnly) {
  for (const char* image :
       {"Gener_u_img", "Moto_d_img", "Relay_a_img", "Relay_inv_a_img", "Short_d_img", "CurrTrafo_d_img",
        "sumtrafo_d_img", "Asmot_d_img", "feeder_u_img", "PGQrelay_d_img", "Load_d_img"})
    At(image, image, 1, 0, 0);
  At("Gener_u_img", "out of use", 1, 0, 0).ChangeInUseState();
  const ComponentCounts counts = CountComponentsByCategory(diagram);
  EXPECT_EQ(counts.nsync, 2);
  EXPECT_EQ(counts.nrelay, 2);
  EXPECT_EQ(counts.nshort, 1);
  EXPECT_EQ(counts.nct, 2);
  EXPECT_EQ(counts.nasync, 1);
  EXPECT_EQ(counts.nfeed, 1);
  EXPECT_EQ(counts.nother, 1);
}

TEST_F(CalculationSets, ASetOnlyForWhatTheDiagramHas) {
  EXPECT_EQ(CreateCurrTrafoSet(diagram, 0, 21), nullptr);
  EXPECT_EQ(CreateRelaySet(diagram, 0, 0), nullptr);
  EXPECT_TRUE(protection.log.empty()) << "nothing asked of protection";
  // Setting relays alone make a relay set.
  EXPECT_NE(CreateRelaySet(diagram, 0, 2), nullptr);
  EXPECT_NE(CreateCurrTrafoSet(diagram, 3, 21), nullptr);
  EXPECT_EQ(protection.log, (std::vector<std::string>{"relays 0 + 2", "current transformers 3 x 21"}));
}

// An earth fault hands every sequence solution to the current transformers, zero first,
// and evaluates the relay groups; the sequence impedances evaluate none.
TEST_F(CalculationSets, AFaultHandsItsSequencesToProtection) {
  Bus("B", 0, 128, 0, 20e3f);
  Set(At("feeder_u_img", "F", 1, 0, 0), {{1, 20e3}, {2, 0.1}, {3, 1.0}, {7, 0.3}, {8, 3.0}, {9, 0.1}, {10, 1.0}});
  At("Short_d_img", "SC", 1, 64, 0);
  At("CurrTrafo_d_img", "CT", 1, 96, 0);
  At("PGQrelay_d_img", "R", 1, 160, 64);
  diagram.Calculation().stepCount = 28;
  Command(ApplOpCode::LineToEarthFault, CommandCodes::LineToEarthFault);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  EXPECT_EQ(protection.log, (std::vector<std::string>{"current transformers 1 x 28", "relays 0 + 1", "link groups",
                                                      "clear", "save 3 at 1", "save 2 at 1", "save 1 at 1",
                                                      "phases at 1", "sums", "activation"}));
  protection.log.clear();
  Command(ApplOpCode::LineToEarthFault, CommandCodes::SequenceImpedances);
  ASSERT_TRUE(EarthFaultIEC(diagram).solved);
  EXPECT_EQ(protection.log.back(), "sums") << "no relay evaluation";
}

}  // namespace
}  // namespace netprot
