// The search that selects a formula typed before the caret: its start
// delimiter found in the caret's paragraph, its end delimiter found or
// added, or else the word before the caret.
#include "PluginTestSupport.h"
#include "QX_Mac/IntelliSearch.h"
#include "QX_Mac/QuorvitexActionComponent.h"

namespace vorne::qxplugin::test {
namespace {

const DelimiterPairs kPlainTeX = {{"$", "$"}};

class IntelliSearchTest : public PluginTest {
 protected:
  // Runs the search on a story of its own with the caret at `caret`; the
  // story's text and the selected range afterwards.
  std::pair<std::u32string, pagehost::TextRange> Search(const std::u32string& text, std::int32_t caret,
                                                        const DelimiterPairs& pairs) {
    const pagehost::DocumentId doc = host.NewDocument();
    const pagehost::ItemRef frame = host.AddTextFrame(doc, {0, 0, 200, 200}, text);
    const pagehost::StoryId story = host.StoryOfFrame(frame);
    host.SelectText({doc, story, caret, caret});
    IntelliSearch(context).ConvertTextToEquation(pairs);
    const std::optional<pagehost::TextRange> selected = host.TextSelection();
    EXPECT_TRUE(selected);
    return {host.StoryText(doc, story), selected.value_or(pagehost::TextRange{})};
  }
};

TEST_F(IntelliSearchTest, SelectsTheFormulaAroundTheCaret) {
  struct Case {
    const char* what;
    std::u32string text;
    std::int32_t caret;
    DelimiterPairs pairs;
    std::u32string after;  // the story afterwards
    std::int32_t start, end;
  };
  const Case cases[] = {
      {"start delimiter only, caret at the story's end", U"x = $a+b", 8, kPlainTeX, U"x = $a+b$", 4, 9},
      {"start delimiter only, mid paragraph", U"see $x^2 here\r", 8, kPlainTeX, U"see $x^2$ here\r", 4, 9},
      {"both delimiters typed", U"$a+b$", 5, kPlainTeX, U"$a+b$", 0, 5},
      {"two formulas: the last start before the caret", U"$a$ and $b", 10, kPlainTeX, U"$a$ and $b$", 8, 11},
      {"a delimiter in the paragraph before is not used", U"$q$\rx = $b", 10, kPlainTeX, U"$q$\rx = $b$", 8, 11},
      {"no delimiter: the word before the caret", U"let x y", 7, kPlainTeX, U"let x y", 6, 7},
      {"no delimiter, separators before the caret", U"a + b", 5, kPlainTeX, U"a + b", 4, 5},
      {"no delimiter, no separator: from the story's start", U"abc", 3, kPlainTeX, U"abc", 0, 3},
      {"caret at a paragraph's start", U"first\rsecond", 6, kPlainTeX, U"first\rsecond", 6, 6},
      {"caret at the story's start", U"$abc", 0, kPlainTeX, U"$abc", 0, 0},
      {"two-character user delimiter tried first",
       U"$5 and \\(x+1",
       12,
       {{"\\(", "\\)"}, {"$", "$"}},
       U"$5 and \\(x+1\\)",
       7,
       14},
      {"an empty delimiter never matches", U"a $b", 4, {{"", ""}, {"$", "$"}}, U"a $b$", 2, 5},
      {"only empty delimiters: the word", U"x yz", 4, {{"", ""}}, U"x yz", 2, 4},
      {"a delimiter with a control character is ignored", U"a\t$b", 4, {{"\t$", "$"}}, U"a\t$b", 2, 4},
      {"a delimiter over 64 characters is ignored", U"a $b", 4, {{std::string(65, '$'), "$"}}, U"a $b", 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [after, selected] = Search(c.text, c.caret, c.pairs);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(selected.start, c.start);
    EXPECT_EQ(selected.end, c.end);
  }
}

TEST_F(IntelliSearchTest, TheFindOptionsConfineTheSearchToTheSelection) {
  const pagehost::DocumentId doc = host.NewDocument();
  const pagehost::StoryId story = host.StoryOfFrame(host.AddTextFrame(doc, {0, 0, 9, 9}, U"ab$cd$"));
  IntelliSearch search(context);
  host.SelectText({doc, story, 0, 6});
  search.ConvertTextToEquation(kPlainTeX);  // sets the selection it searches in
  std::int32_t start = -1, end = -1;
  EXPECT_EQ(search.Do_FindText(U"", start, end), 0);
  EXPECT_EQ(search.Options().scope, kSearchScopeSelection);
  EXPECT_FALSE(search.Options().caseSensitive);
  EXPECT_TRUE(search.Options().includeLocked);
  EXPECT_FALSE(search.Options().includeHidden);
  EXPECT_TRUE(search.Options().includeMaster);
  EXPECT_EQ(search.ProcessFindChangeCommandInt32(kFindCmdSetFindText, 1), 1);  // not an integer option
}

// A host whose find reports the same match whatever it is asked.
class StuckFindHost : public pagehost::sim::SimHost {
 public:
  std::optional<pagehost::TextRange> FindText(const pagehost::TextRange& range, std::u32string_view) const override {
    ++finds;
    return pagehost::TextRange{range.document, range.story, 0, 1};
  }
  mutable int finds = 0;
};

TEST(IntelliSearchBounds, AFindThatReportsAnEarlierMatchCannotLoopForEver) {
  ScopedHome home;
  StuckFindHost stuck;
  PluginContext stuckContext(stuck);
  const pagehost::DocumentId doc = stuck.NewDocument();
  const pagehost::StoryId story = stuck.StoryOfFrame(stuck.AddTextFrame(doc, {0, 0, 9, 9}, U"$abcdef"));
  stuck.SelectText({doc, story, 7, 7});
  IntelliSearch(stuckContext).ConvertTextToEquation(kPlainTeX);
  EXPECT_LT(stuck.finds, 10);
  EXPECT_EQ(stuck.TextSelection()->start, 0);
}

TEST_F(IntelliSearchTest, TheUsersPairComesBeforePlainTeXOnlyWithTwoOrMoreCharacters) {
  EqConversionPref pref;
  pref.pairs[kPairPlainTeX] = {"$", "$", 1};
  pref.pairs[kPairLaTeX] = {"$$", "$$", 1};
  pref.pairs[kPairMathML] = {"<math", "</math>", 1};
  pref.pairs[kPairFourth] = {"QXF.", ".qxf", 0};
  struct Case {
    std::string userStart;
    std::vector<std::string> order;  // start delimiters in the order tried
  };
  const Case cases[] = {
      {"@", {"$", "@", "$$", "<math", "QXF."}},
      {"\\[", {"\\[", "$", "$$", "<math", "QXF."}},
      {"\xC3\xA9", {"$", "\xC3\xA9", "$$", "<math", "QXF."}},  // one character in two bytes
      {"", {"$", "", "$$", "<math", "QXF."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.userStart);
    pref.pairs[kPairUser] = {c.userStart, "!", 0};
    std::vector<std::string> order;
    for (const auto& [start, end] : QuorvitexActionComponent::ConversionDelimiterPairs(pref)) order.push_back(start);
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace vorne::qxplugin::test
