// Reading and writing a diagram file of 2,000 components of every type.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/types/type_catalogue.h"
#include "model/types/type_extenders.h"

namespace netprot {
namespace {

constexpr int kComponents = 2000;

std::unique_ptr<TCompSet> NewDiagram() {
  // The clock handed over is a constant, so no diagram made here takes the present time from it.
  auto diagram = std::make_unique<TCompSet>([] { return IdTime{2024, 3, 5, 7, 8, 9, 10}; });
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.clickHandler = [](const PaletteImage& image, TypeProcedureTable& slots) {
    InstallModelProcedures(image.name, slots);
  };
  diagram->GetPalette().CreateComp(std::move(scan));
  diagram->NewComp(*diagram->GetPalette().FindType("dummy_a_img_m"), {});
  return diagram;
}

// Every palette type in turn, on a grid.
std::string FileOf2000Components() {
  std::unique_ptr<TCompSet> diagram = NewDiagram();
  const Palette& palette = diagram->GetPalette();
  Palette::ChainStep step = palette.NextElCo(nullptr);
  // The type advances in the loop header but i only where a component is placed, so skipped
  // dummies do not count towards the 2,000. Past the end of the chain the walk starts again from
  // nullptr. The component with i = 125 lands in column 5 of row 2, at left 320 and top 128.
  for (int i = 0; i < kComponents; step = palette.NextElCo(step.type)) {
    if (step.type == nullptr) step = palette.NextElCo(nullptr);
    if (step.type->GetComNam() == "dummy") continue;
    diagram->NewComp(*step.type, {.left = 64 * (i % 60), .top = 64 * (i / 60), .width = 64, .height = 32});
    ++i;
  }
  return DiagramFileBytes(*diagram);
}

void BM_ReadDiagramFile(benchmark::State& state) {
  const std::string bytes = FileOf2000Components();
  for (auto _ : state) {
    // Each round reads into a fresh diagram; building it and, further down, destroying it stay
    // outside the measured time.
    state.PauseTiming();
    std::unique_ptr<TCompSet> diagram = NewDiagram();
    state.ResumeTiming();
    const DiagramReadResult read = ReadDiagramBytes(bytes, *diagram);
    benchmark::DoNotOptimize(read.componentsRead);
    state.PauseTiming();
    if (read.componentsRead != kComponents) state.SkipWithError("not every component was read");
    diagram.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadDiagramFile)->Unit(benchmark::kMillisecond);

void BM_WriteDiagramFile(benchmark::State& state) {
  std::unique_ptr<TCompSet> diagram = NewDiagram();
  // The diagram written here was itself filled by a read, so the timing covers one as loaded from
  // a file.
  ReadDiagramBytes(FileOf2000Components(), *diagram);
  for (auto _ : state) benchmark::DoNotOptimize(DiagramFileBytes(*diagram));
}
BENCHMARK(BM_WriteDiagramFile)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace netprot
