// shapepics FOLDER: draws the shape dialogs' preview pictures (each the
// equation its button inserts) and the alignment dialogs' pictures (each an
// equation set with its choice) into FOLDER as "<number>.png", at eight times
// the view size, so the shapes can be told apart; then the preference
// window's pictures.
#include "app/dialogs/AlignmentPreviews.h"
#include "app/dialogs/ShapePreviews.h"
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "PreferencePictures.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Eight times the usual view rate: a delimiter about an empty slot is small,
// and the previews are shown about a hundred pixels high.
constexpr short kPreviewRate = 800;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: shapepics FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  vorne::PrepareEquationTables();
  std::vector<vorne::dialogs::ShapePreview> previews = vorne::dialogs::ShapePreviews();
  for (vorne::dialogs::ShapePreview& preview : vorne::dialogs::AlignmentPreviews()) previews.push_back(preview);
  for (const vorne::dialogs::ShapePreview& preview : previews) {
    std::string error;
    const std::optional<std::string> bytes = picture::EquationPictureFileBytes(
        preview.equation, picture::PictureKind::kPng, picture::OptionsAtRate(kPreviewRate), error);
    const std::filesystem::path out = folder / (std::to_string(preview.number) + ".png");
    if (!bytes) {
      std::fprintf(stderr, "shapepics: picture %d: %s\n", preview.number, error.c_str());
      return 1;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (!file) {
      std::fprintf(stderr, "shapepics: cannot write %s\n", out.string().c_str());
      return 1;
    }
  }
  return WritePreferencePictures(folder) ? 0 : 1;
}
