// Every window of the program driven key by key and click by click from a diagram with every
// component kind: after each step no component changes that the window does not show, a key
// reaches only the control with the keyboard, a window shown or closed leaves the keyboard
// where it belongs, Cancel gives back what the window showed, panels and notes stay in view,
// the window check holds, lists survive, and a quit ends the program. A short budget per
// window here; scripts/monkey.sh runs the same driver for as long as asked.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "program_session.h"
#include "window_catalogue.h"
#include "window_driver.h"

namespace netprot::monkey {
namespace {

// The failures the driver finds today, as "window [check] how it opened: the shortest
// sequence": each is being mended on its own; a row whose failure no longer happens goes,
// and a failure not listed here fails the test.
const std::set<std::string> kKnownFailures = {
};

TEST(WindowDriverTest, EveryWindowKeepsWhatAUserReliesOn) {
  QTemporaryDir folder;
  const std::filesystem::path diagram =
      EveryKindDiagram(std::filesystem::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                       folder.path().toStdString());
  ASSERT_FALSE(diagram.empty());
  WindowDriver driver(diagram);
  DriveOptions options;
  options.maxStarts = 1;
  options.exhaustiveSequences = 3;
  options.randomSequences = 2;
  options.randomLength = 6;
  std::map<std::string, std::string> found;  // key, with what broke
  int index = 0;
  for (const WindowEntry& entry : WindowCatalogue()) {
    SCOPED_TRACE(entry.name);
    // The start turns over the openers and results from window to window; every third window
    // is quit at the end of its first random sequence, its questions answered in turn.
    options.seed = static_cast<std::uint64_t>(index);
    options.quitEvery = index % 3 == 0 ? 1 : 0;
    ++index;
    const WindowReport report = driver.Drive(entry, options);
    EXPECT_EQ(report.starts, 1) << report.Line();
    for (const std::string& problem : report.problems) ADD_FAILURE() << problem;
    for (const Failure& failure : report.failures) found.emplace(failure.Key(), failure.detail);
  }
  for (const auto& [key, detail] : found)
    if (!kKnownFailures.contains(key)) ADD_FAILURE() << "new failure: " << key << " -- " << detail;
  for (const std::string& key : kKnownFailures)
    if (!found.contains(key)) ADD_FAILURE() << "no longer happens (remove its row): " << key;
}

}  // namespace
}  // namespace netprot::monkey
