// qxconvert's folder mode on several threads writes what it writes on one:
// the public formula suite to MathML and the example equations to LaTeX,
// compared file by file, and the messages it tells byte for byte.
#include "MathMLConvert/tests/QxconvertRun.h"
#include "platform/tests/MissingTool.h"

#include <map>

namespace {

namespace fs = std::filesystem;

class QxconvertThreads : public QxconvertRun {
 protected:
  QxconvertThreads() : QxconvertRun("vorne-qxconvert-threads-") {}

  std::map<std::string, std::string> FilesBelow(const fs::path& root) {
    std::map<std::string, std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file()) found[fs::relative(entry.path(), root).string()] = ReadWholeFile(entry.path());
    return found;
  }

  // Converts `in` with one and with four threads; both must give the same
  // files, and tell the same messages in the same order: each file's name
  // and its messages together, whole, in the files' order. Returns how many
  // files there are.
  std::size_t ExpectSameWithThreads(const std::string& formats, const fs::path& in) {
    std::map<std::string, std::string> outputs[2];
    std::string told[2];
    const char* jobs[2] = {"1", "4"};
    for (int run = 0; run < 2; ++run) {
      // Each comparison writes into folders of its own: outputs of an earlier one would count.
      const fs::path out = folder_ / ("out-" + std::to_string(comparisons_) + "-" + jobs[run]);
      Run(formats + " -j " + jobs[run] + " '" + in.string() + "' '" + out.string() + "'");
      outputs[run] = FilesBelow(out);
      told[run] = Errors();
    }
    EXPECT_TRUE(outputs[0] == outputs[1]) << formats;
    EXPECT_EQ(told[0], told[1]) << formats;
    ++comparisons_;
    return outputs[0].size();
  }
  int comparisons_ = 0;
};

TEST_F(QxconvertThreads, FormulasToMathMLAndExamplesToLatex) {
  std::ifstream suite(VORNE_FIXTURES_DIR "/latex/mathjax-testsuite.tsv");
  if (!suite) VORNE_SKIP_FOR_MISSING_TOOL("no formula suite");
  const fs::path formulas = folder_ / "formulas";
  fs::create_directories(formulas);
  std::string line;
  int number = 0;
  while (std::getline(suite, line)) {
    const std::size_t tab = line.find('\t');
    if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
    std::ofstream(formulas / ("f" + std::to_string(++number) + ".tex")) << "$" << line.substr(tab + 1) << "$";
  }
  // Formulas the reader refuses write no file, on any number of threads.
  EXPECT_GT(ExpectSameWithThreads("--from latex --to mathml", formulas), static_cast<std::size_t>(number) * 9 / 10);
  const fs::path examples = VORNE_SOURCE_DIR "/examples";
  EXPECT_EQ(ExpectSameWithThreads("--from qxf --to latex", examples), 22u);
}

TEST_F(QxconvertThreads, FilesAreTakenInTheOrderOfTheirNamesFolderByFolder) {
  // A name and a folder of the same name with more after it: the folder's
  // files come first, as "a" comes before "a-b", though '/' is after '-'.
  // A name whose only dot starts it has no extension; "..tex" has one.
  const fs::path in = folder_ / "nested";
  for (const char* name :
       {"b.tex", "a.tex", "a-b.tex", "a/x.tex", "a/b.tex", "a-b/x.tex", "b/x.tex", ".tex", "..tex"}) {
    fs::create_directories((in / name).parent_path());
    std::ofstream(in / name) << "$x$";
  }
  Run("--from latex --to mathml -j 4 '" + in.string() + "' '" + (folder_ / "nested-out").string() + "'");
  EXPECT_EQ(Errors(), "..tex\na/b.tex\na/x.tex\na-b/x.tex\na-b.tex\na.tex\nb/x.tex\nb.tex\n8 of 8 converted\n");
}

TEST_F(QxconvertThreads, AFolderThatCannotBeMadeFailsEachOfItsFilesInTurn) {
  // A file stands where the output wants the folder "b": both of its files
  // fail, each told in its place among the others, on any number of threads.
  const fs::path in = folder_ / "blocked";
  for (const char* name : {"a.tex", "b/x.tex", "b/y.tex", "c.tex"}) {
    fs::create_directories((in / name).parent_path());
    std::ofstream(in / name) << "$x$";
  }
  for (const char* jobs : {"1", "4"}) {
    const fs::path out = folder_ / (std::string("blocked-out-") + jobs);
    fs::create_directories(out);
    std::ofstream(out / "b") << "in the way";
    EXPECT_EQ(Run("--from latex --to mathml -j " + std::string(jobs) + " '" + in.string() + "' '" + out.string() + "'"),
              1);
    EXPECT_EQ(Errors(), "a.tex\nqxconvert: cannot create " + (out / "b").string() + "\nqxconvert: cannot create " +
                            (out / "b").string() + "\nc.tex\n2 of 4 converted\n")
        << jobs;
    EXPECT_TRUE(fs::is_regular_file(out / "a.mml"));
    EXPECT_TRUE(fs::is_regular_file(out / "c.mml"));
  }
}

}  // namespace
