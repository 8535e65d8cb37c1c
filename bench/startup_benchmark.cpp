// The program's start-up as the user waits for it: a fresh process from exec to the first
// paint of the main window, with every window made in its order as the program makes them
// (the main program's steps, repeated here). Each iteration starts this benchmark anew as
// such a process (on the offscreen platform when there is no display) and times it whole:
// loading the libraries, Qt's set-up, the windows, the first paint and the exit.
//
// The program's folder (for its data files) is the folder of the `netprot` executable
// beside this benchmark's, as the build lays them out; give another with
// --program=<path of netprot>.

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
std::string program;  // the netprot executable whose folder the windows use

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
  std::vector<std::string> args{self, kChildFlag, program};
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
