// The editor's open chooser: Open takes several files at once, Cancel opens
// none, a name that is not UTF-8 still opens its file, and the list of kinds
// names every kind the editor reads, with the imports' own entry first.
#include "DocumentTestSupport.h"

#include "app/dialogs/OpenFileChooser.h"
#include "platform/ui/Commander.h"

#include <algorithm>
#include <filesystem>

namespace {

using namespace vorne;

class OpenFileChooser : public doctest::DocumentTest {};

std::vector<std::string> Names(const std::vector<ui::NameFilter>& filters) {
  std::vector<std::string> names;
  for (const ui::NameFilter& f : filters) names.push_back(f.name);
  return names;
}

// Queues the chooser's answer, sends the Open command and counts the documents, so the whole
// command is tested and not just the dialog.
TEST_F(OpenFileChooser, OpenTakesEveryChosenFileAndCancelNone) {
  struct Case {
    const char* what;
    std::vector<std::string> chosen;
    std::size_t opened;
  };
  // The single byte FC is "ü" in Latin-1 but invalid in UTF-8. Linux file names are plain bytes,
  // so such a file can exist and must open.
  const std::string notUtf8 = (home / "gleichung-\xFC.qxf").string();
  std::filesystem::copy_file(doctest::Example("01-linear.qxf"), notUtf8);
  const Case cases[] = {
      {"three files",
       {doctest::Example("01-linear.qxf"), doctest::Example("04-integral.qxf"), doctest::Example("05-matrix.qxf")},
       3},
      {"cancelled", {}, 0},
      {"a name that is not UTF-8", {notUtf8}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted anew for each case, because the documents opened by earlier cases stay open: three
    // are added, then none, then one.
    const std::size_t before = vorne::Documents().size();
    dialogs->ScriptGetFiles(c.chosen);
    app->ObeyCommand(ui::kCmdOpen, nullptr);
    EXPECT_EQ(vorne::Documents().size(), before + c.opened);
    EXPECT_TRUE(dialogs->LastGetOptions().multiple);
  }
  // Checked once for all cases: neither cancelling nor the odd name may raise an alert.
  EXPECT_TRUE(alerts->Shown().empty());
}

TEST_F(OpenFileChooser, TheListOfKindsStartsWithTheImportsOwnEntry) {
  const std::vector<std::string> kinds = {"All Readable Documents", "Equations",     "Math Clips",   "PICT Pictures",
                                          "EPS Pictures",           "PDF Documents", "SVG Pictures", "Text Documents",
                                          "PNG Pictures",           "JPEG Pictures", "BMP Pictures", "All Files"};
  EXPECT_EQ(Names(dialogs::OpenChooserFilters("")), kinds);
  for (const char* import : {dialogs::kImportMathML, dialogs::kImportTeX}) {
    const std::vector<ui::NameFilter> filters = dialogs::OpenChooserFilters(import);
    EXPECT_EQ(filters.front().name, std::string(import) + " Files");
    const std::vector<std::string> names = Names(filters);
    // Behind the import's own entry the usual list follows unchanged and in the same order.
    EXPECT_EQ(std::vector<std::string>(names.begin() + 1, names.end()), kinds);
  }
  // A name without an entry of its own adds nothing, and the list is the same as for an empty
  // name.
  EXPECT_EQ(Names(dialogs::OpenChooserFilters("Word")), kinds);
  // Without an import the first entry is the one for all readable documents. It must cover "gif"
  // too, which has no entry of its own in the list.
  const ui::NameFilter readable = dialogs::OpenChooserFilters("").front();
  for (const char* extension : {"qxf", "eps", "pdf", "svg", "png", "jpg", "tex", "mml", "gif"})
    EXPECT_NE(std::find(readable.extensions.begin(), readable.extensions.end(), extension), readable.extensions.end())
        << extension;
  // The last entry, All Files, has no extensions, so it names no restriction.
  EXPECT_TRUE(dialogs::OpenChooserFilters("").back().extensions.empty());
}

}  // namespace
