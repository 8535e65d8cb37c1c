// The program's start-up as the user waits for it: a fresh process from exec to the first
// paint of the main window, with every window made in its order as the program makes them
// (the main program's steps, repeated here). Each iteration starts this benchmark anew as
// such a process (on the offscreen platform when there is no display) and times it whole:
// loading the libraries, Qt's set-up, the windows, the first paint and the exit.
//
// The program's folder (for its data files) is the folder of the `netprot` executable
// beside this benchmark's, as the build lays them out; give another with
// --program=<path of netprot>. The windows start in a scratch copy of that folder (its
// files but the executable and the settings file), so the settings file they write at the
// exit goes there, never beside the program; the copy is removed at the end.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program_location.h"
#include "app/qt/main_window.h"
#include "app/qt/startup.h"
#include "app/qt/window_shells.h"

extern char** environ;

namespace {

constexpr char kChildFlag[] = "--start-up-child";

std::string self;     // this benchmark's executable
std::string program;  // the netprot executable whose folder's files the windows use

// A scratch folder holding the program folder's files but the executable and the settings
// file; removed with this object.
class ScratchProgramFolder {
 public:
  explicit ScratchProgramFolder(const std::filesystem::path& executable) {
    char pattern[] = "/tmp/netprot-start-up-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("no scratch folder");
    folder_ = pattern;
    const netprot::ProgramLocation location = netprot::ProgramLocationOf(executable);
    for (const auto& entry : std::filesystem::directory_iterator(location.folder)) {
      if (!entry.is_regular_file() || entry.path() == executable || entry.path() == location.SettingsFile()) continue;
      std::filesystem::copy_file(entry.path(), folder_ / entry.path().filename());
    }
    // The child takes the folder from the path of a program inside it.
    program_ = (folder_ / executable.filename()).string();
  }
  ScratchProgramFolder(const ScratchProgramFolder&) = delete;
  ScratchProgramFolder& operator=(const ScratchProgramFolder&) = delete;
  ~ScratchProgramFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  const std::string& ProgramPath() const { return program_; }

 private:
  std::filesystem::path folder_;
  std::string program_;
};

// Ends the event loop once the first paint of the watched window is done.
class FirstPaint final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !painted_) {
      painted_ = true;
      QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  bool painted_ = false;
};

// The program's start-up, ending at the main window's first paint.
int RunChild(int argc, char** argv, const char* programPath) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("NetProt");
  netprot::ApplyUserLocale();
  netprot::Tpelmoo mainWindow(netprot::ProgramLocationOf(programPath));
  netprot::CreateProgramWindows(mainWindow);
  FirstPaint firstPaint;
  mainWindow.installEventFilter(&firstPaint);
  mainWindow.show();
  return QApplication::exec();
}

void BM_StartUpToFirstPaint(benchmark::State& state) {
  const ScratchProgramFolder scratch(std::filesystem::canonical(program));
  std::vector<std::string> args{self, kChildFlag, scratch.ProgramPath()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the program");
      return;
    }
    int status = 0;
    waitpid(child, &status, 0);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the program did not start");
      return;
    }
    state.SetIterationTime(elapsed.count());
  }
}

BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], kChildFlag) == 0) return RunChild(1, argv, argv[2]);
  self = std::filesystem::canonical("/proc/self/exe").string();
  program = (std::filesystem::path(self).parent_path().parent_path() / "src" / "app" / "netprot").string();
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--program=", 10) == 0)
      program = argv[i] + 10;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
