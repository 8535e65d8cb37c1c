#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "model/diagram/diagram.h"
#include "platform/signal.h"

namespace netprot::testing {

// Listens to what the diagram announces of its editing, as a window would: every modified
// mark announced, and the selection each announcement of the selection finds.
class EditAnnouncements {
 public:
  explicit EditAnnouncements(const TCompSet& diagram)
      : diagram_(diagram),
        modified_(diagram.Events().modifiedChanged.Subscribe([this](bool mark) {
          EXPECT_EQ(mark, diagram_.Modified()) << "the mark announced is the diagram's";
          marks.push_back(mark);
        })),
        selection_(
            diagram.Events().selectionChanged.Subscribe([this] { selections.push_back(diagram_.Lists().selection); })) {
  }

  void Clear() {
    marks.clear();
    selections.clear();
  }

  std::vector<bool> marks;
  std::vector<std::vector<CompHandle>> selections;

 private:
  const TCompSet& diagram_;
  Subscription modified_;
  Subscription selection_;
};

}  // namespace netprot::testing
