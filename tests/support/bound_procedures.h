#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string_view>

#include "model/types/procedure_table.h"

namespace netprot::testing {

// The type procedures a subsystem provides under the names the palette binds, filled into
// `slots` for one image; fails when a name stays unresolved or the image is not covered.
// Call it inside ASSERT_NO_FATAL_FAILURE.
inline void BindProcedures(std::span<const PendingProcedure> pending, void (*provide)(ProcedureTable&),
                           std::string_view image, TypeProcedureTable& slots) {
  ProcedureTable table;
  table.Expect(pending);
  provide(table);
  EXPECT_TRUE(table.Unresolved().empty());
  ASSERT_TRUE(table.Fill(image, slots));
}

}  // namespace netprot::testing
