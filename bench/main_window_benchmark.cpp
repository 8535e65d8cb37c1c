// The calculation commands as a user gives them in the main window, offscreen, on drawn
// meshed networks of 1,000 and 10,000 buses (generated_network.h, with the generators at
// 4 MW, a fault marker on the middle bus, the 10,000-bus network at half load) written as
// ".sld" files and opened in the window: "Yv=i", "LF", "3ph" by IEC 60909 at the marker
// and all fault types by IEC 60909 at all buses. Each command is timed from its click to
// the window painted with the results; the command's timer fires at once (its fixed wait
// is the program's, not the calculation's). Beside each, the same calculation called on
// the window's diagram without the window (the core benchmark), so the two compare in one
// run. The first "Yv=i" after the opening, which also checks the wiring, is run before
// them and its processor time reported with "Yv=i" (first_cpu_ms).
//
// Opening is timed in a fresh process each time, as the user waits for it: from the click
// on "Open" in a started window to the end of the first paint of the diagram; the least
// processor time of that path, of its paint alone, and the resident memory of the process
// after the paint are reported with it.
//
// The files and the windows' settings go to a scratch folder that is removed at the end;
// with --keep-files the folder and its ".sld" files stay (its name is printed).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/window_shells.h"
#include "calc/all_bus_faults.h"
#include "calc/calculation_scope.h"
#include "calc/iec_faults.h"
#include "calc/load_flow.h"
#include "generated_network.h"
#include "model/component/component.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/sources.h"
#include "model/results/calculation_codes.h"
#include "platform/heap_reuse.h"
#include "platform/ports.h"
#include "solver/equation_args.h"
#include "solver/in_use_components.h"
#include "solver/network_solution.h"

extern char** environ;

namespace netprot::bench {
namespace {

constexpr char kOpenChildFlag[] = "--open-child";

std::string self;
std::filesystem::path scratch;

using Clock = std::chrono::steady_clock;

// Says nothing and answers every question with Yes.
class QuietDialogs final : public UserDialogs {
 public:
  DialogAnswer ShowBox(BoxKind, std::string_view text, DialogButtons) override {
    said.emplace_back(text);
    return DialogAnswer::Yes;
  }
  std::vector<std::string> said;
};

// The drawn network as a file, written once per size.
std::filesystem::path NetworkFile(int buses) {
  const std::filesystem::path file = scratch / ("meshed_" + std::to_string(buses) + ".sld");
  if (std::filesystem::exists(file)) return file;
  GeneratedNetwork& net = DrawnNetwork(buses, {.middleMarker = true});
  ForEachInUse(net.diagram, [](TComp& c) {
    if (c.GetName() == kGenerator) c.PutPar(GeneratorPar::P, 4e6f);
  });
  if (!WriteDiagramFile(file, net.diagram).ok) throw std::runtime_error("cannot write " + file.string());
  return file;
}

// The processor time of this process so far (the machine may be busy with others).
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A main window with the program's windows, living in the scratch folder.
struct Window {
  QuietDialogs dialogs;
  std::unique_ptr<Tpelmoo> main;

  Window() {
    main = std::make_unique<Tpelmoo>(ProgramLocation{scratch, "netprot"}, &dialogs);
    CreateProgramWindows(*main);
    main->show();
    QApplication::processEvents();
  }
  ~Window() { main.reset(); }

  template <class T>
  T* Child(const char* name, QObject* in = nullptr) const {
    T* child = (in != nullptr ? in : main.get())->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) throw std::runtime_error(std::string("no ") + name);
    return child;
  }

  // "Open" with the file chosen, then the diagram painted; the seconds of the painting.
  double Open(const std::filesystem::path& file) {
    main->SetFileChooser([file](const FileDialogRequest&) { return std::optional<std::filesystem::path>(file); });
    Child<QToolButton>("OpenBut")->click();
    const auto start = Clock::now();
    main->View().repaint();
    return std::chrono::duration<double>(Clock::now() - start).count();
  }

  // Clicks the button and waits for the timer's calculation, then paints.
  void Command(QAbstractButton* button, QTimer* timer) {
    timer->setInterval(0);
    button->click();
    while (timer->isActive()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    main->View().repaint();
  }
};

// One opened window per size, kept for all command benchmarks (closed before the
// application ends).
std::map<int, std::unique_ptr<Window>> windows;
// The processor seconds of the first "Yv=i" after the opening, which checks the wiring.
std::map<int, double> firstCommand;

Window& OpenedWindow(int buses) {
  std::unique_ptr<Window>& w = windows[buses];
  if (!w) {
    w = std::make_unique<Window>();
    w->Open(NetworkFile(buses));
    auto* iec = w->Child<QToolButton>("IECBut");
    if (!iec->isChecked()) iec->click();
    // The strip right of the last feeder column collapses at full load (load_flow_benchmark).
    if (buses >= 10000) w->main->Diagram().Settings().loadMultiplier = 0.5f;
    const double start = CpuSeconds();
    w->Command(w->Child<QToolButton>("AdmatBut"), w->Child<QTimer>("AdmatTimer"));
    firstCommand[buses] = CpuSeconds() - start;
  }
  return *w;
}

void Label(benchmark::State& state, Window& w) {
  state.SetLabel(std::to_string(state.range(0)) + " buses, " +
                 std::to_string(w.main->Diagram().Calculation().unknowns) + " unknowns");
  state.counters["rss_MB"] = ResidentMemoryMB();
  if (!w.dialogs.said.empty()) state.SkipWithError(w.dialogs.said.back().c_str());
}

// --- the commands through the window -------------------------------------------------------

void WindowCommand(benchmark::State& state, const char* button, const char* timer) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  auto* b = w.Child<QToolButton>(button);
  auto* t = w.Child<QTimer>(timer);
  for (auto _ : state) w.Command(b, t);
  Label(state, w);
}

void BM_WindowSolveNetwork(benchmark::State& state) {
  WindowCommand(state, "AdmatBut", "AdmatTimer");
  state.counters["first_cpu_ms"] = firstCommand[static_cast<int>(state.range(0))] * 1e3;
}
void BM_WindowLoadFlow(benchmark::State& state) { WindowCommand(state, "LoadFlowBut", "LoadFlowTimer"); }
void BM_WindowThreePhaseIec(benchmark::State& state) { WindowCommand(state, "ShortBut", "ShortCircTimer"); }

void BM_WindowAllBusFaults(benchmark::State& state) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  w.Child<QAction>("AllShortItem")->trigger();
  QWidget* form = w.main->ProgramWindow("TAllShortForm");
  w.Child<QRadioButton>("AllBut", form)->click();
  auto* calc = w.Child<QPushButton>("CalcBut", form);
  auto* timer = w.Child<QTimer>("ShortCircTimer", form);
  for (auto _ : state) w.Command(calc, timer);
  form->hide();
  Label(state, w);
}

// --- the same calculations on the window's diagram, without the window ---------------------

void BM_CoreSolveNetwork(benchmark::State& state) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  TCompSet& d = w.main->Diagram();
  for (auto _ : state)
    if (!SolveNet(d, false, SolveModes::Plain).solved) state.SkipWithError("not solved");
  Label(state, w);
}

void BM_CoreLoadFlow(benchmark::State& state) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  TCompSet& d = w.main->Diagram();
  for (auto _ : state)
    if (!RunLoadFlow(d, SolveModes::LoadFlow).Succeeded()) state.SkipWithError("not converged");
  Label(state, w);
}

void BM_CoreThreePhaseIec(benchmark::State& state) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  TCompSet& d = w.main->Diagram();
  for (auto _ : state) {
    d.SetApplOp(ApplOpCode::ThreePhaseFault);
    d.Calculation().commandCode = CommandCodes::ThreePhaseFault;
    d.Calculation().faultMethod = FaultMethodCode::Iec60909;
    if (!ThreePhaseFaultIEC(d).solved) state.SkipWithError("not solved");
  }
  Label(state, w);
}

void BM_CoreAllBusFaults(benchmark::State& state) {
  Window& w = OpenedWindow(static_cast<int>(state.range(0)));
  TCompSet& d = w.main->Diagram();
  CalculationState& calculation = d.Calculation();
  using K = LocationFaultKind;
  const std::vector<K> kinds{K::ThreePhase, K::LineLine, K::LineEarth, K::LineLineEarth};
  for (auto _ : state) {
    d.SetApplOp(ApplOpCode::FaultAtAllBuses);
    calculation.faultMethod = FaultMethodCode::AllBusIec;
    calculation.commandCode = CommandCodes::AllBusAllTypes;
    calculation.faultsAtBuses = true;
    NumberNodes(d);
    if (!FaultsAtLocations(d, {kinds, SolveModes::Iec60909, false, {}})) state.SkipWithError("not solved");
  }
  Label(state, w);
}

// --- opening, in a fresh process ---------------------------------------------------------


// The child: a started window, "Open" clicked and the diagram painted; prints the seconds
// and the resident megabytes.
int RunOpenChild(const char* file) {
  int argc = 1;
  char* argv[] = {self.data(), nullptr};
  QApplication app(argc, argv);
  Window w;
  const auto start = Clock::now();
  const double cpuStart = CpuSeconds();
  const double paint = w.Open(file);
  const double cpu = CpuSeconds() - cpuStart;
  const std::chrono::duration<double> elapsed = Clock::now() - start;
  std::printf("%.6f %.6f %.6f %.1f %d\n", elapsed.count(), cpu, paint, ResidentMemoryMB(),
              w.main->Diagram().NumberOfComponents());
  return w.dialogs.said.empty() ? 0 : 1;
}

void BM_OpenToFirstPaint(benchmark::State& state) {
  const std::string file = NetworkFile(static_cast<int>(state.range(0))).string();
  std::vector<std::string> args{self, kOpenChildFlag, file, "--scratch=" + scratch.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  double rss = 0.0, paint = 0.0, paintLeast = 1e9, cpu = 0.0, cpuLeast = 1e9;
  int components = 0;
  for (auto _ : state) {
    int out[2];
    if (pipe(out) != 0) return state.SkipWithError("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      return state.SkipWithError("cannot start the child");
    }
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    double seconds = 0.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %lf %lf %lf %d", &seconds, &cpu, &paint, &rss, &components) != 5)
      return state.SkipWithError("the child did not open the file");
    state.SetIterationTime(seconds);
    paintLeast = std::min(paintLeast, paint);
    cpuLeast = std::min(cpuLeast, cpu);
  }
  state.SetLabel(std::to_string(state.range(0)) + " buses, " + std::to_string(components) + " components");
  state.counters["rss_MB"] = rss;
  state.counters["least_paint_ms"] = paintLeast * 1e3;
  state.counters["least_cpu_ms"] = cpuLeast * 1e3;
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const int buses : {1000, 10000}) b->Arg(buses);
  b->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_OpenToFirstPaint)->Apply(Sizes)->UseManualTime()->Iterations(3);
// Each window command beside its core calculation.
BENCHMARK(BM_WindowSolveNetwork)->Apply(Sizes);
BENCHMARK(BM_CoreSolveNetwork)->Apply(Sizes);
BENCHMARK(BM_WindowLoadFlow)->Apply(Sizes);
BENCHMARK(BM_CoreLoadFlow)->Apply(Sizes);
BENCHMARK(BM_WindowThreePhaseIec)->Apply(Sizes);
BENCHMARK(BM_CoreThreePhaseIec)->Apply(Sizes);
BENCHMARK(BM_WindowAllBusFaults)->Apply(Sizes);
BENCHMARK(BM_CoreAllBusFaults)->Apply(Sizes);

}  // namespace netprot::bench

int main(int argc, char** argv) {
  using netprot::bench::scratch;
  netprot::KeepFreedMemoryForReuse();
  netprot::bench::self = std::filesystem::canonical("/proc/self/exe").string();
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 4 && std::strcmp(argv[1], netprot::bench::kOpenChildFlag) == 0 &&
      std::strncmp(argv[3], "--scratch=", 10) == 0) {
    scratch = argv[3] + 10;
    return netprot::bench::RunOpenChild(argv[2]);
  }
  char pattern[] = "/tmp/netprot-window-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  scratch = pattern;
  bool keep = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--keep-files") == 0)
      keep = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  int result = 0;
  {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      result = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
      benchmark::Shutdown();
    }
    netprot::bench::windows.clear();
  }
  std::error_code ignored;
  if (keep)
    std::printf("files kept in %s\n", scratch.c_str());
  else
    std::filesystem::remove_all(scratch, ignored);
  return result;
}
