// An import counts the nodes of its tree as the tree grows: a text that would
// give a larger equation than the editor opens is refused with the
// out-of-memory error and a message saying why, nothing written, as soon as
// the count passes the limit. A text nested past the nesting limit is refused
// so too, before its reads hold more than the bound allows.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/core/CMlError.h"
#include "platform/core/Limits.h"

namespace {

using Import = std::function<bool(const std::string& text, std::string& qxf)>;

bool FromLatex(const std::string& text, std::string& qxf) {
  bool handedBack = false;
  std::string handedBackText;
  return ImportFromLatex(text, qxf, st_import_param(), handedBack, handedBackText);
}
bool FromMathML(const std::string& text, std::string& qxf) { return ImportFromMathML(text, qxf, st_import_param()); }
bool FromAsciiMath(const std::string& text, std::string& qxf) {
  return ImportFromAsciiMath(text, qxf, st_import_param());
}
bool FromSpoken(const std::string& text, std::string& qxf) {
  st_import_param param;
  param.speech = 1;
  return ImportFromMathSpeech(text, qxf, param);
}

// `piece` repeated for as long as the text, with its ends, stays within `bytes`.
std::string Repeated(const std::string& start, const std::string& piece, const std::string& end, std::size_t bytes) {
  std::string text = start;
  while (text.size() + piece.size() + end.size() <= bytes) text += piece;
  return text + end;
}

const std::string kNodeRefusal =
    ": the equation is too large: it has more than " + std::to_string(vorne::limits::kMaxEquationNodes) + " nodes";

struct HostileText {
  const char* name;
  Import import;
  std::string text;
  std::string refusal;  // where it is refused and why, as the error gives them
  int errorCode = kMlErrorMemory;
};

std::vector<HostileText> HostileTexts() {
  using vorne::limits::kMaxFormulaTextBytes;
  using vorne::limits::kMaxLatexTextBytes;
  return {
      // Each "x^2" gives a dozen bytes of QXF: the text would pass the QXF limit.
      {"LaTeX scripts", FromLatex, Repeated("$", "x^2 ", "$", kMaxLatexTextBytes), "ImportFromLatex" + kNodeRefusal},
      {"MathML elements", FromMathML, Repeated("<math>", "<mn>1</mn>", "</math>", 3000000),
       "ImportFromMathML" + kNodeRefusal},
      {"AsciiMath scripts", FromAsciiMath, Repeated("", "x^2 ", "", kMaxFormulaTextBytes),
       "ImportFromAsciiMath" + kNodeRefusal},
      // A few words ask for a table of ten thousand empty cells, line after line.
      {"spoken tables", FromSpoken, Repeated("", "table 1 by 10000 row 1 column 1 newline ", "x", 2000),
       "ImportFromMathSpeech" + kNodeRefusal},
      // Every colour switch reads the rest of its group one level deeper.
      {"LaTeX colour switches", FromLatex, Repeated("$", "\\color{red}x", "$", kMaxFormulaTextBytes),
       "CMlLatex::ReadContent: the formula is nested more than " + std::to_string(vorne::limits::kMaxFormulaNesting) +
           " levels deep",
       kMlErrorIllegalLatex},
  };
}

TEST(ImportNodeLimit, HostileTextsAreRefusedByTheirLimit) {
  for (const HostileText& c : HostileTexts()) {
    std::string qxf = "untouched";
    EXPECT_FALSE(c.import(c.text, qxf)) << c.name;
    const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
    EXPECT_EQ(error.GetErrorCode(), c.errorCode) << c.name;
    EXPECT_EQ(error.GetFunctionName(), c.refusal) << c.name;
    EXPECT_EQ(qxf, "untouched") << c.name;
  }
}

#if !defined(__SANITIZE_ADDRESS__)
// The address space a child process may use beyond what it has when the
// import starts: far less than a whole tree of a million characters needs
// (each node of the tree, with its formatting, takes a few hundred bytes), but
// room for a tree at the node limit.
constexpr rlim_t kImportAddressSpaceBytes = rlim_t{256} << 20;

std::size_t AddressSpaceInUse() {
  unsigned long pages = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%lu", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

#endif

// The refusal comes before the tree outgrows the limit's worth of memory: in
// a child process whose address space is bounded, the hostile texts are
// still refused by their limit, not by running out of memory.
TEST(ImportNodeLimit, RefusedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves more address space than any bound";
#else
  for (const HostileText& c : HostileTexts()) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const rlimit bound{AddressSpaceInUse() + kImportAddressSpaceBytes, RLIM_INFINITY};
      std::string qxf;
      const bool refused = ::setrlimit(RLIMIT_AS, &bound) == 0 && !c.import(c.text, qxf) &&
                           CMlSingleton<CMlError>::GetInstance()->GetFunctionName() == c.refusal;
      ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
  }
#endif
}

}  // namespace
