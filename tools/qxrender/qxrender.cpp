// qxrender IN.qxf OUT [--rate N] [--embed-fonts]: writes the equation as the
// kind OUT's name ends in: the picture of the equation as PNG, JPEG (.jpg),
// TIFF (.tif), GIF or PICT (.pict) as Save As writes it with the factory
// options, drawn at view rate N percent (100 by default), or the equation as
// EPS, PDF or an SVG document (N scales its size; with --embed-fonts its
// characters are text in fonts the file carries, else outlines). Every kind
// but TIFF carries the equation's own text.
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "export/eps/EpsFile.h"
#include "export/svg/SvgFile.h"
#include "platform/core/HeapTuning.h"
#include "platform/core/Memory.h"
#include "platform/ui/StderrAlerts.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include <sys/stat.h>

namespace {

constexpr const char* kOutOfMemory = "not enough memory to lay out and draw the equation whole; nothing was written";

int Usage() {
  std::fprintf(stderr,
               "usage: qxrender IN.qxf OUT.png|.jpg|.tif|.gif|.pict|.eps|.pdf|.svg [--rate N] [--embed-fonts]\n");
  return 2;
}

// The SVG's size follows the view rate; its drawing is in points whatever the rate.
svg::SvgOptions SvgOptionsAtRate(short rate, bool embedFonts) {
  svg::SvgOptions options;
  options.exportRatePercent = static_cast<std::uint16_t>(rate);
  options.embedFonts = embedFonts;
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  vorne::KeepFreedMemoryForReuse();
  vorne::ScopedStderrAlerts alerts("qxrender");
  std::string in, out;
  short rate = vorne::kDefaultRenderRate;
  bool embedFonts = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--embed-fonts") == 0) {
      embedFonts = true;
    } else if (std::strcmp(argv[i], "--rate") == 0) {
      if (++i >= argc) return Usage();
      int value = 0;
      const char* end = argv[i] + std::strlen(argv[i]);
      auto [p, ec] = std::from_chars(argv[i], end, value);
      if (ec != std::errc() || p != end || value < vorne::kMinRenderRate || value > vorne::kMaxRenderRate) {
        std::fprintf(stderr, "qxrender: --rate takes a whole number from %d to %d\n", vorne::kMinRenderRate,
                     vorne::kMaxRenderRate);
        return 2;
      }
      rate = static_cast<short>(value);
    } else if (in.empty()) {
      in = argv[i];
    } else if (out.empty()) {
      out = argv[i];
    } else {
      return Usage();
    }
  }
  if (in.empty() || out.empty()) return Usage();
  vorne::PrepareEquationTables();
  auto endsWith = [&](const char* suffix) { return out.size() >= 4 && out.compare(out.size() - 4, 4, suffix) == 0; };
  const eps::EpsSettings colour = eps::SaveAsEpsSettings(CPref::FactoryRecord());
  const std::optional<picture::PictureKind> pictureKind = picture::PictureKindOfName(out);
  // Layout and drawing go on past a refused allocation with a part missing:
  // an output made so is not the equation, so any refusal fails the run.
  const unsigned long refusedBefore = vorne::RefusedAllocationCount();
  std::string error;
  try {
    error = endsWith(".eps")   ? eps::WriteEquationEpsFile(in, out, colour)
            : endsWith(".pdf") ? eps::WriteEquationPdfFile(in, out, colour)
            : endsWith(".svg") ? svg::WriteSvgFile(in, out, SvgOptionsAtRate(rate, embedFonts))
            : pictureKind
                ? picture::WriteEquationPictureFile(in, out, *pictureKind, picture::FactorySaveAsOptions(rate))
                : std::string("unknown kind of output: ") + out;
  } catch (const std::bad_alloc&) {
    error = kOutOfMemory;
  } catch (unsigned int) {  // the foundation's refusal of a memory block
    error = kOutOfMemory;
  }
  if (error.empty() && vorne::RefusedAllocationCount() != refusedBefore) {
    // Only a file this run made is taken back; a device or pipe stays.
    struct stat made {};
    if (::lstat(out.c_str(), &made) == 0 && S_ISREG(made.st_mode)) std::remove(out.c_str());
    error = kOutOfMemory;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "qxrender: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
