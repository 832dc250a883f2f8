// Equation text to a PNG file that carries the equation: read, lay out, make
// the picture, encode it with its text chunk, for each example equation, as
// qxrender and the batch conversion write it.
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "platform/core/HeapTuning.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> Examples() {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(VORNE_SOURCE_DIR) / "examples"))
    if (entry.path().extension() == ".qxf") out.push_back(entry.path());
  std::sort(out.begin(), out.end());
  return out;
}

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void QxfToPng(benchmark::State& state, const std::filesystem::path& path) {
  const std::string qxf = Read(path);
  vorne::PrepareEquationTables();
  const picture::PictureOptions options;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string error;
    std::optional<std::string> png = picture::EquationPictureFileBytes(qxf, picture::PictureKind::kPng, options, error);
    if (!png) {
      state.SkipWithError(error.empty() ? "the PNG cannot be encoded" : error.c_str());
      break;
    }
    bytes = png->size();
    benchmark::DoNotOptimize(png);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
}

const bool kRegistered = [] {
  vorne::KeepFreedMemoryForReuse();
  for (const auto& path : Examples())
    benchmark::RegisterBenchmark(("QxfToPng/" + path.stem().string()).c_str(),
                                 [path](benchmark::State& s) { QxfToPng(s, path); });
  return true;
}();

}  // namespace
