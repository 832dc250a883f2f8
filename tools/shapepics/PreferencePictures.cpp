/*
 * Draws each preference illustration from its equation text to pixels, then writes it into the
 * folder as a square PNG named by its number. Where an illustration has a changed equation too,
 * both are drawn at one rate and combined into a single marked picture. A picture that cannot be
 * drawn is skipped, while a failed encoding or write ends the run and leaves later pictures
 * unwritten.
 */
#include "PreferencePictures.h"

#include "app/dialogs/IllustrationMarking.h"
#include "app/dialogs/PreferenceIllustrations.h"
#include "app/picture/PictureExport.h"
#include "export/eps/EpsFile.h"
#include "export/raster/PngImage.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The illustrations fill a pane of about 240 pixels; the grid's buttons
// are 32 pixels and drawn from a picture a few times larger, so that
// scaling down keeps thin rules.
constexpr short kIllustrationRate = 400;
constexpr short kButtonRate = 200;

// The changed flag picks the text and also goes to the preparation step, so both must agree. An
// empty result means loading or drawing failed.
std::optional<raster::RasterImage> Pixels(const vorne::dialogs::Illustration& illustration, bool changed, short rate,
                                          std::string& error) {
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(changed ? illustration.changed : illustration.equation, error);
  if (!eqn) return std::nullopt;
  vorne::dialogs::PrepareIllustrationEquation(*eqn, illustration, changed);
  std::optional<picture::EquationPicture> drawn = picture::eq_make_pictureForCAndP(
      *eqn, nullptr, picture::OptionsAtRate(rate), error, picture::PictureParts::kPixelsOnly);
  if (!drawn) return std::nullopt;
  return std::move(drawn->pixels);
}

}  // namespace

bool WritePreferencePictures(const std::filesystem::path& folder) {
  for (const vorne::dialogs::Illustration& illustration : vorne::dialogs::PreferenceIllustrations()) {
    const short rate = illustration.button ? kButtonRate : kIllustrationRate;
    std::string error;
    std::optional<raster::RasterImage> shown = Pixels(illustration, false, rate, error);
    if (shown && !illustration.changed.empty()) {
      // If the changed equation cannot be drawn, shown keeps the plain one, which is still
      // written, with no message.
      if (std::optional<raster::RasterImage> changed = Pixels(illustration, true, rate, error))
        shown = vorne::dialogs::MarkChangeAligned(*shown, *changed);
    }
    if (!shown) {
      std::fprintf(stderr, "shapepics: picture %d left out: %s\n", illustration.number, error.c_str());
      continue;
    }
    const std::optional<std::string> png =
        raster::ExportPNG(vorne::dialogs::CentredSquare(*shown), {}, raster::PngExportOptions{true, 0});
    const std::filesystem::path out = folder / (std::to_string(illustration.number) + ".png");
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (png) file.write(png->data(), static_cast<std::streamsize>(png->size()));
    // The stream remembers a failed open, so this one test covers opening, writing and a missing
    // encoding.
    if (!png || !file) {
      std::fprintf(stderr, "shapepics: cannot write %s\n", out.string().c_str());
      return false;
    }
  }
  return true;
}
