// The preference window's pictures: every illustration a field, switch or
// size row names, the grid's buttons and the symbol pictures have a small
// equation the program reads; marking tints the ink a larger value moves,
// and a size's picture tints the parts set in that size;
// the pictures drawn at build time decode; the spacing rows are named.
#include "app/dialogs/CEqPrefSpaceAddition.h"
#include "app/dialogs/IllustrationMarking.h"
#include "app/dialogs/PreferenceIllustrations.h"
#include "app/dialogs/PreferencePanes.h"
#include "app/dialogs/PreferenceTables.h"
#include "app/dialogs/PreferenceWindowDescription.h"
#include "app/dialogs/SpacingEntryNames.h"
#include "app/picture/PictureExport.h"
#include "app/render/EquationRender.h"
#include "app/widgets/ProgramPictures.h"
#include "export/eps/EpsFile.h"
#include "platform/tests/MissingTool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

namespace vorne::test {
namespace {

using namespace dialogs;

constexpr const char kBuiltPictures[] = "app/share/vorne/pictures";

std::set<int> NamedPictures() {
  std::set<int> numbers;
  for (const SpacingField& f : SpacingFields()) numbers.insert(kIllustrationBase + f.illustration);
  for (const SwitchIllustration& s : SwitchIllustrations()) numbers.insert(kIllustrationBase + s.illustration);
  for (const SizeRow& row : SizeRows()) numbers.insert(kSizeIllustrationBase + row.illustration);
  for (int i = 0; i < CEqPrefSpaceAddition::kButtons; ++i) numbers.insert(CEqPrefSpaceAddition::PictureOf(i));
  numbers.insert(kRelationTablePicture);
  // The relation rows' pictures: 96 + the row pop-up's item.
  for (int item = 1; item <= kRelationCols; ++item)
    numbers.insert(kIllustrationBase + prefpane::kRelationFigure + item);
  for (int number = kFirstSymbolPicture; number <= kFirstSymbolPicture + 6; ++number) numbers.insert(number);
  return numbers;
}

std::map<int, Illustration> ByNumber() {
  std::map<int, Illustration> all;
  for (const Illustration& i : PreferenceIllustrations()) EXPECT_TRUE(all.emplace(i.number, i).second) << i.number;
  return all;
}

raster::RasterImage Pixels(const Illustration& illustration, bool changed) {
  std::string error;
  std::unique_ptr<CEqn> eqn = eps::LoadEquationText(changed ? illustration.changed : illustration.equation, error);
  EXPECT_NE(eqn, nullptr) << error;
  if (!eqn) return {};
  PrepareIllustrationEquation(*eqn, illustration, changed);
  std::optional<picture::EquationPicture> drawn = picture::eq_make_pictureForCAndP(
      *eqn, nullptr, picture::OptionsAtRate(400), error, picture::PictureParts::kPixelsOnly);
  EXPECT_TRUE(drawn.has_value()) << error;
  return drawn ? drawn->pixels : raster::RasterImage{};
}

int Tinted(const raster::RasterImage& image) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] > image.rgb[i + 2] + 60) ++count;  // orange: far more red than blue
  return count;
}

TEST(PreferenceIllustrations, EveryNamedPictureHasOneEquation) {
  std::set<int> made;
  for (const auto& [number, illustration] : ByNumber()) made.insert(number);
  EXPECT_EQ(made, NamedPictures());
}

TEST(PreferenceIllustrations, EveryEquationIsOneTheProgramReads) {
  vorne::PrepareEquationTables();
  for (const auto& [number, illustration] : ByNumber()) {
    SCOPED_TRACE(number);
    for (const std::string* text : {&illustration.equation, &illustration.changed}) {
      if (text->empty()) continue;
      std::string error;
      EXPECT_NE(eps::LoadEquationText(*text, error), nullptr) << error << "\n" << *text;
    }
  }
}

// Illustrations whose example does not yet show their entry moving ink: the
// entry needs a construct of its own (frames, side accents, matrix rules,
// one-glyph limits, fence levels, ...), or moves no ink at all (112 has no
// layout use, 130 only moves the exported baseline, 145 picks a font).
const std::set<int> kNotYetMarked = {6007, 6008, 6025, 6028, 6036, 6041, 6042, 6043, 6052, 6053, 6054, 6055, 6056,
                                     6062, 6063, 6064, 6065, 6067, 6068, 6069, 6071, 6078, 6080, 6081, 6083, 6084,
                                     6085, 6086, 6087, 6088, 6090, 6091, 6093, 6094, 6096, 6108, 6109, 6110, 6116,
                                     6117, 6118, 6119, 6120, 6122, 6125, 6126, 6128, 6129, 6135, 6137, 6138, 6141,
                                     6143, 6146, 6147, 6148, 6149, 6150, 6152, 6153, 6154, 6156, 6157};

TEST(PreferenceIllustrations, ALargerValueMarksTheInkItMoves) {
  vorne::PrepareEquationTables();
  // Among them the numerator gap, the superscript rise, the bracket gap,
  // every relation row, and the negative bracket end gaps, made positive.
  for (const auto& [number, i] : ByNumber()) {
    if (i.changed.empty() || kNotYetMarked.count(number)) continue;
    SCOPED_TRACE(number);
    EXPECT_GT(Tinted(MarkChangeAligned(Pixels(i, false), Pixels(i, true))), 0);
  }
}

// Black ink: dark and without the tint's hue.
int BlackInk(const raster::RasterImage& image) {
  int count = 0;
  for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3)
    if (image.rgb[i] < 100 && image.rgb[i + 2] < 100) ++count;
  return count;
}

bool Inked(const raster::RasterImage& image, std::size_t i) {
  return image.rgb[i] < 200 || image.rgb[i + 1] < 200 || image.rgb[i + 2] < 200;
}

TEST(PreferenceIllustrations, ASizesPictureIsItsEquationOnceWithThePartsInTheSizeTinted) {
  vorne::PrepareEquationTables();
  int sizePictures = 0;
  for (const auto& [number, i] : ByNumber()) {
    if (i.tintedSize < 0) continue;
    SCOPED_TRACE(number);
    ++sizePictures;
    EXPECT_TRUE(i.changed.empty()) << "no second, larger drawing";
    Illustration plain = i;
    plain.tintedSize = -1;
    const raster::RasterImage tinted = Pixels(i, false), untinted = Pixels(plain, false);
    ASSERT_EQ(tinted.width, untinted.width);
    ASSERT_EQ(tinted.height, untinted.height);
    EXPECT_GT(Tinted(tinted), 0) << "the parts in the size";
    EXPECT_GT(BlackInk(tinted), 0) << "the parts in other sizes";
    int strayInk = 0;
    for (std::size_t p = 0; p + 2 < tinted.rgb.size(); p += 3)
      if (Inked(tinted, p) != Inked(untinted, p)) ++strayInk;
    // Only edge pixels may differ, where the lighter tint's coverage rounds apart.
    EXPECT_LT(strayInk * 50, BlackInk(untinted)) << "ink where the plain drawing has none, or none where it has";
  }
  EXPECT_EQ(sizePictures, static_cast<int>(SizeRows().size())) << "one picture a size";
}

TEST(PreferenceIllustrations, TheUserSizesHaveAPictureEach) {
  std::set<int> pictures;
  for (int row : {5, 6, 7}) pictures.insert(SizeRows()[row].illustration);
  EXPECT_EQ(pictures.size(), 3u);
}

TEST(IllustrationMarking, TintsOnlyInkThatMovedAndKeepsTheShownInk) {
  auto image = [](int width, int height, std::initializer_list<std::pair<int, int>> black) {
    raster::RasterImage r;
    r.width = width;
    r.height = height;
    r.rgb.assign(static_cast<std::size_t>(width * height * 3), 255);
    for (auto [x, y] : black)
      for (int c = 0; c < 3; ++c) r.rgb[static_cast<std::size_t>((y * width + x) * 3 + c)] = 0;
    return r;
  };
  const raster::RasterImage shown = image(2, 1, {{0, 0}});
  const raster::RasterImage changed = image(3, 2, {{0, 0}, {2, 1}});
  const raster::RasterImage marked = MarkChange(shown, changed);
  ASSERT_EQ(marked.width, 3);
  ASSERT_EQ(marked.height, 2);
  auto at = [&](int x, int y) { return marked.Row(y) + x * 3; };
  EXPECT_EQ(at(0, 0)[0], 0);  // the shown ink stays black
  EXPECT_EQ(at(2, 1)[0], kMarkRed);
  EXPECT_EQ(at(2, 1)[2], kMarkBlue);
  EXPECT_EQ(at(1, 0)[0], 255);  // blank stays blank
  const raster::RasterImage square = CentredSquare(image(3, 1, {{0, 0}}));
  EXPECT_EQ(square.width, 3);
  EXPECT_EQ(square.height, 3);
  EXPECT_EQ(square.Row(0)[0], 255);  // the picture is one row down
  EXPECT_EQ(square.Row(1)[0], 0);
}

TEST(PreferenceIllustrations, TheBuiltPicturesExistAndDecode) {
  if (!std::filesystem::is_directory(kBuiltPictures))
    VORNE_SKIP_FOR_MISSING_TOOL("no pictures drawn at " << kBuiltPictures);
  const std::string saved = widgets::ProgramPictures::Folder();
  widgets::ProgramPictures::SetFolder(kBuiltPictures);
  for (int number : NamedPictures()) EXPECT_NE(widgets::ProgramPictures::Read(number), nullptr) << number;
  widgets::ProgramPictures::SetFolder(saved);
}

TEST(SpacingEntryNames, EveryShownEntryHasANameOfItsOwn) {
  std::set<std::string> names;
  for (const SpacingField& f : SpacingFields()) {
    const std::string name = SpacingEntryName(f.spacing);
    EXPECT_EQ(name.find("Spacing"), std::string::npos) << f.spacing;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  EXPECT_EQ(SpacingEntryName(146), "Spacing 146");
  EXPECT_EQ(SpacingEntryName(-1), "Spacing -1");
}

}  // namespace
}  // namespace vorne::test
