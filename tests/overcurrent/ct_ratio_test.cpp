// The current transformer's ratio from its rated currents and connection.

#include <gtest/gtest.h>

#include "model/relays/ct_data.h"

namespace netprot {
namespace {

TEST(CTRatio, FromTheRatedCurrents) {
  struct Row {
    float primary, secondary, connection, ratio;
  };
  const Row rows[] = {
      {600.0f, 5.0f, 0.0f, 120.0f}, {600.0f, 5.0f, 1.0f, 69.282f}, {600.0f, 5.0f, 2.0f, 69.282f},
      {600.0f, 0.0f, 0.0f, 0.0f},   {-1.0f, 5.0f, 0.0f, 0.0f},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.primary << "/" << r.secondary << " conn " << r.connection);
    EXPECT_NEAR(CTRatio(r.primary, r.secondary, r.connection), r.ratio, 1e-3);
  }
}

}  // namespace
}  // namespace netprot
