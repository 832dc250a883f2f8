// Equation text to a PNG file that carries the equation: read, lay out, make
// the picture, encode it with its text chunk, for each example equation.
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "export/codec/SixBitText.h"
#include "export/eps/EpsFile.h"
#include "export/raster/PngImage.h"
#include "foundation/HMemory.h"
#include "model/qxf/QxfWriter.h"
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
    std::unique_ptr<CEqn> eqn = eps::LoadEquationText(qxf, error);
    if (!eqn) {
      state.SkipWithError(error.c_str());
      break;
    }
    std::optional<picture::EquationPicture> picture = picture::eq_make_pictureForCAndP(*eqn, nullptr, options, error);
    if (!picture) {
      state.SkipWithError(error.c_str());
      break;
    }
    HString text;
    qxf::eq_save_all(*eqn, text);
    HStHandle web(MakeQXFWebData(text));
    const std::string data(*web.Get(), static_cast<std::size_t>(get_handle_size(web.Get())));
    std::optional<std::string> png = picture::ExportPicture(picture::PictureKind::kPng, *picture, data, options);
    if (!png) {
      state.SkipWithError("the PNG cannot be encoded");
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
