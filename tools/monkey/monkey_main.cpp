// Drives every window of the program key by key and click by click for as long as asked and
// prints one line per window, a line per failure with the shortest sequence that shows it,
// and the totals; exits with 1 when anything failed.
//   netprot_monkey [--minutes M] [--seed S] [--window NAME]...

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/qt/program_font.h"
#include "program_session.h"
#include "screen_setup.h"
#include "window_catalogue.h"
#include "window_driver.h"

namespace {

// Returns 2, the status of a run that could not start, apart from 1 for a run that found failures.
int Usage() {
  std::cerr << "usage: netprot_monkey [--minutes M] [--seed S] [--window NAME]... [--list]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace netprot::monkey;
  double minutes = 5;
  std::uint64_t seed = 1;
  std::vector<std::string> only;
  bool list = false;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    // An option that needs a value but stands last, such as a final "--seed", fails this test and
    // ends in the usage text.
    if ((arg == "--minutes" || arg == "--seed" || arg == "--window") && k + 1 < argc) {
      const std::string value = argv[++k];
      if (arg == "--minutes")
        minutes = std::atof(value.c_str());
      else if (arg == "--seed")
        seed = std::strtoull(value.c_str(), nullptr, 10);
      else
        only.push_back(value);
    } else if (arg == "--list") {
      list = true;
    } else {
      return Usage();
    }
  }
  // Handled before the QApplication is made, so listing needs neither a screen nor a diagram.
  if (list) {
    for (const WindowEntry& entry : WindowCatalogue()) {
      std::cout << entry.name << ":";
      for (const Opener& opener : entry.openers) std::cout << " [" << opener.Text() << "]";
      std::cout << (entry.owner.empty() ? "" : ", owner " + entry.owner) << "\n";
    }
    return 0;
  }

  QTemporaryDir folder;
  UseDriverScreen(folder);
  QApplication app(argc, argv);
  netprot::UseProgramFont();
  const std::filesystem::path diagram =
      EveryKindDiagram(std::filesystem::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                       folder.path().toStdString());
  // An empty path means that the save inside EveryKindDiagram did not succeed.
  if (diagram.empty()) {
    std::cerr << "could not write the diagram with every component kind\n";
    return 2;
  }

  // Holds addresses of catalogue entries, so the catalogue must outlive the loop that fills this.
  // The order is the catalogue's, and a name given twice is driven once.
  std::vector<const WindowEntry*> entries;
  for (const WindowEntry& entry : WindowCatalogue())
    if (only.empty() || std::find(only.begin(), only.end(), entry.name) != only.end()) entries.push_back(&entry);
  if (entries.empty()) return Usage();

  DriveOptions options;
  options.results.assign(std::begin(kAllResults), std::end(kAllResults));
  options.seed = seed;
  // The total time is shared equally: 5 minutes over 10 windows gives 5 * 60000 / 10 = 30000 ms
  // each, while a single chosen window gets all 300000 ms. The check for no entries above keeps
  // the divisor from being zero.
  options.time = std::chrono::milliseconds(static_cast<long long>(minutes * 60000 / static_cast<double>(entries.size())));
  WindowDriver driver(diagram, &std::cout);
  long steps = 0;
  std::size_t failures = 0;
  for (const WindowEntry* entry : entries) {
    const WindowReport report = driver.Drive(*entry, options);
    // Flushed after each window, so that a long run shows its progress even when the output goes
    // to a file.
    std::cout << report.Line() << std::endl;
    steps += report.steps;
    failures += report.failures.size();
  }
  std::cout << "windows " << entries.size() << ", steps " << steps << ", failures " << failures << std::endl;
  return failures > 0 ? 1 : 0;
}
