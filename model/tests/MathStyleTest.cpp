// Automatic math styles and the symbol and character lookups.
#include "model/EqBuild.h"
#include "model/tests/ModelTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

namespace vorne::test {
namespace {

class MathStyleTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    CEqn::Only_One_Initilize();
    ASSERT_TRUE(CEqn::eq_prepare_function_table());
    ASSERT_TRUE(CEqn::eq_prepare_greek_table());
  }

  static std::string Styles(CEq* box) {
    std::string text;
    for (CEq* child = box->m_Child; child; child = child->m_Next)
      text += std::to_string(child->m_Style) + (child->m_Next ? "," : "");
    return text;
  }

  static std::vector<int> FunctionIndexes(CEq* box) {
    std::vector<int> indexes;
    for (CEq* child = box->m_Child; child; child = child->m_Next)
      indexes.push_back(child->m_Type == EQ_CHAR ? child->m_Data.m_Char.m_FunctionIdx : -2);
    return indexes;
  }

  static long IndexOf(const char* name) {
    long index = -1;
    long length = 0;
    EXPECT_TRUE(CEqn::eq_is_function_str(name, index, length));
    EXPECT_EQ(length, static_cast<long>(std::strlen(name)));
    return index;
  }

  CEqn eqn;
};

TEST_F(MathStyleTest, FunctionListIsSortedWithItsHash) {
  EXPECT_EQ(CEqn::m_Max_FuncLen, 10);
  EXPECT_EQ(IndexOf("sin"), 40);
  EXPECT_EQ(IndexOf("Im"), 0);
  EXPECT_EQ(CEqn::m_FunctionTblHash[static_cast<int>('s')], 39);
  EXPECT_EQ(CEqn::m_FunctionTblHash[static_cast<int>('a')], 3);
  EXPECT_EQ(CEqn::m_FunctionTblHash[static_cast<int>('q')], 0);
  struct Case {
    const char* text;
    bool found;
    const char* name;
  } cases[] = {
      {"sinx", true, "sin"},
      {"sinh", true, "sinh"},
      {"cosh", true, "cosh"},
      {"cosx", true, "cos"},
      {"liminf", true, "liminf"},
      {"limx", true, "lim"},
      {"arcsin", true, "arcsin"},
      {"lgm", true, "lg"},
      {"Imz", false, ""},
      {"Im", true, "Im"},
      {"Im2", true, "Im"},
      {"ImZ", true, "Im"},
      {"Prx", false, ""},
      {"x", false, ""},
      {"", false, ""},
      {"\xE9t", false, ""},
      {"varprojlimx", true, "varprojlim"},
  };
  for (const Case& c : cases) {
    long index = 99;
    long length = 99;
    EXPECT_EQ(CEqn::eq_is_function_str(c.text, index, length), c.found) << c.text;
    if (c.found) {
      EXPECT_EQ(index, IndexOf(c.name)) << c.text;
      EXPECT_EQ(length, static_cast<long>(std::strlen(c.name))) << c.text;
    } else {
      EXPECT_EQ(index, 0);
      EXPECT_EQ(length, 0);
    }
  }
  long index = 5;
  long length = 5;
  EXPECT_FALSE(CEqn::eq_is_function_str(nullptr, index, length));
  EXPECT_EQ(index, 0);
}

struct StyleCase {
  const char* text;
  int32_t size;
  int16_t autoBits;
  int16_t noUpperCaseWords;
  const char* styles;
  std::vector<const char*> functions;  // function name of each letter, or null
};

TEST_F(MathStyleTest, FullPassStylesLettersDigitsAndFunctionNames) {
  // clang-format off
    const StyleCase cases[] = {
        { "sinx", 0, 31, 0, "1,1,1,2", { "sin", "sin", "sin", nullptr } },
        { "sinh", 0, 31, 0, "1,1,1,1", { "sinh", "sinh", "sinh", "sinh" } },
        { "lgm", 0, 31, 0, "1,1,2", { "lg", "lg", nullptr } },
        { "Imz", 0, 31, 0, "2,2,2", { nullptr, nullptr, nullptr } },
        { "Im", 0, 31, 0, "1,1", { "Im", "Im" } },
        { "ImZ", 0, 31, 0, "1,1,2", { "Im", "Im", nullptr } },
        { "Im2", 0, 31, 0, "1,1,6", { "Im", "Im", nullptr } },
        { "coshx", 0, 31, 0, "1,1,1,1,2", { "cosh", "cosh", "cosh", "cosh", nullptr } },
        { "arcsinh", 0, 31, 0, "1,1,1,1,1,1,2", { "arcsin", "arcsin", "arcsin", "arcsin", "arcsin", "arcsin", nullptr } },
        { "sin", 1, 0x07, 0, "0,0,0", { nullptr, nullptr, nullptr } },
        { "sin", 1, 0x0F, 0, "1,1,1", { "sin", "sin", "sin" } },
        { "sin", 2, 0x0F, 0, "0,0,0", { nullptr, nullptr, nullptr } },
        { "sin", 2, 0x17, 0, "1,1,1", { "sin", "sin", "sin" } },
        { "sin", 3, 31, 0, "0,0,0", { nullptr, nullptr, nullptr } },  // the factory bits leave out 0x20
        { "sin", 3, 31 | 0x20, 0, "1,1,1", { "sin", "sin", "sin" } },
        { "sin", 5, 0x01, 0, "1,1,1", { "sin", "sin", "sin" } },      // other sizes always pass
        { "x7", 1, 0x07, 0, "0,0", { nullptr, nullptr } },
        { "x7", 1, 31, 0, "2,6", { nullptr, nullptr } },
        { "Ab", 0, 31, 1, "0,0", { nullptr, nullptr } },
        { "aB", 0, 31, 1, "2,2", { nullptr, nullptr } },
        { "Ab", 0, 31, 0, "2,2", { nullptr, nullptr } },
        { "x7", 0, 31, 0, "2,6", { nullptr, nullptr } },
        { "x7", 0, 0x03, 0, "2,0", { nullptr, nullptr } },
        { "sinx", 0, 0x06, 0, "2,2,2,2", { nullptr, nullptr, nullptr, nullptr } },
        { "x7", 0, 0x05, 0, "0,6", { nullptr, nullptr } },
        { "a-<+b", 0, 31, 0, "2,7,10,0,2", { nullptr, nullptr, nullptr, nullptr, nullptr } },
    };
  // clang-format on
  for (const StyleCase& c : cases) {
    CEqPref::sAutoApplyStyle = c.autoBits;
    eqn.m_noUCVariableForWord = c.noUpperCaseWords;
    CEq* box = MakeRow(c.text, c.size);
    for (CEq* child = box->m_Child; child; child = child->m_Next) child->m_Style = 9;  // whatever came before
    EXPECT_EQ(eqn.eq_check_all_math_style(box), box->m_Child);
    EXPECT_EQ(Styles(box), c.styles) << c.text << " size " << c.size << " bits " << c.autoBits;
    std::vector<int> want;
    for (const char* name : c.functions) want.push_back(name ? static_cast<int>(IndexOf(name)) : -1);
    EXPECT_EQ(FunctionIndexes(box), want) << c.text;
    EXPECT_TRUE(TreeIsConsistent(box));
    eq_dispose_all(box);
  }
  EXPECT_EQ(eqn.eq_check_all_math_style(nullptr), nullptr);
  CEq* empty = eq_create_node(EQBOX_NORMAL);
  EXPECT_EQ(eqn.eq_check_all_math_style(empty), nullptr);
  eq_dispose_all(empty);
}

TEST_F(MathStyleTest, OwnAttributesAccentsAndProtectedStylesStopTheRules) {
  // A letter with its own font keeps its style and ends a function name.
  CEq* box = MakeRow("sin");
  ChildAt(box, 2)->m_Flags |= EQF_FONT;
  ChildAt(box, 2)->m_Style = 8;
  eqn.eq_check_all_math_style(box);
  EXPECT_EQ(Styles(box), "2,2,8");
  eq_dispose_all(box);

  // An accented letter ends the letters collected for a name.
  box = MakeRow("sin");
  eq_make_upper_accent(ChildAt(box, 1), 3);
  eqn.eq_check_all_math_style(box);
  EXPECT_EQ(Styles(box), "2,2,2");
  EXPECT_TRUE(TreeIsConsistent(box));
  eq_dispose_all(box);

  // Styles of 32 and more are protected, except for symbols.
  box = MakeRow("x+");
  ChildAt(box, 0)->m_Style = 33;
  ChildAt(box, 1)->m_Style = 34;
  CEq* sqrt = eq_make_sqrt();
  sqrt->m_Style = 35;
  CEq* plain = eq_make_sqrt();
  plain->m_Style = 4;
  CEq* alpha = eq_create_node(EQCHAR_SYMBOL, static_cast<unsigned short>(63));
  alpha->m_Style = 36;
  eq_set_append(box->m_Child, sqrt);
  eq_set_append(box->m_Child, plain);
  eq_set_append(box->m_Child, alpha);
  eqn.eq_check_all_math_style(box);
  EXPECT_EQ(Styles(box), "33,34,35,0,3");
  eq_dispose_all(box);
}

TEST_F(MathStyleTest, SymbolsAndOtherCharacters) {
  struct Case {
    EQCHAR cls;
    unsigned short code;
    int32_t style;
  } cases[] = {
      {EQCHAR_SYMBOL, 500, 3},  {EQCHAR_SYMBOL, 37, 4},  {EQCHAR_SYMBOL, 373, 10}, {EQCHAR_SYMBOL, 233, 10},
      {EQCHAR_SYMBOL, 502, 10}, {EQCHAR_SYMBOL, 609, 0}, {EQCHAR_SYMBOL, 676, 3},  {EQCHAR_DOUBLE, 0x82A0, 7},
      {EQCHAR_SINGLE, 209, 7},  {EQCHAR_SINGLE, 464, 7}, {EQCHAR_SINGLE, '>', 10},
  };
  for (const Case& c : cases) {
    CEq* box = eq_create_node(EQBOX_NORMAL);
    CEq* ch = eq_create_node(c.cls, c.code);
    ch->m_Style = 8;
    eq_set_leaf(box, ch);
    eqn.eq_check_all_math_style(box);
    EXPECT_EQ(ch->m_Style, c.style) << c.code;
    eq_dispose_all(box);
  }
}

TEST_F(MathStyleTest, GreekMembershipComparesNumbers) {
  // Rows whose low byte is zero or equal to a Greek row's low byte are no Greek letters.
  for (unsigned row : {256u, 264u, 512u, 0x100u + 63u, 0x10000u}) {
    EXPECT_FALSE(CEqn::eq_is_upper_greek(row)) << row;
    EXPECT_FALSE(CEqn::eq_is_lower_greek(row)) << row;
  }
  EXPECT_TRUE(CEqn::eq_is_upper_greek(0));
  EXPECT_TRUE(CEqn::eq_is_lower_greek(63));
  EXPECT_FALSE(CEqn::eq_is_lower_greek(0));
  EXPECT_EQ(CEqn::m_LGreek_Tbl.Count(), 31u);
  EXPECT_EQ(CEqn::m_UGreek_Tbl.Count(), 25u);
  // \gneq and \precnsim have rows 256 and 512.
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[256].m_Name, "\\gneq");
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[512].m_Name, "\\precnsim");
  CEq* gneq = eq_create_node(EQCHAR_SYMBOL, static_cast<unsigned short>(256));
  EXPECT_EQ(gneq->m_Style, 0);
  eq_dispose_all(gneq);
}

TEST_F(MathStyleTest, GreekMembershipHoldsWhileOtherThreadsAsk) {
  // Conversions on several threads create symbol nodes at once, and each
  // creation asks whether the row is a Greek letter. A plus sign taken for
  // a lowercase Greek letter is drawn in the Greek style's font.
  constexpr int kThreads = 4;
  constexpr int kAsksPerThread = 20000;
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&wrong] {
      for (int i = 0; i < kAsksPerThread; ++i) {
        if (CEqn::eq_is_lower_greek(kRowPlus) || CEqn::eq_is_upper_greek(kRowPlus)) ++wrong;
        if (!CEqn::eq_is_lower_greek(63) || !CEqn::eq_is_upper_greek(0)) ++wrong;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  CEq* plus = eq_create_node(EQCHAR_SYMBOL, static_cast<unsigned short>(kRowPlus));
  EXPECT_EQ(plus->m_Style, EQSTYLE_OPERATOR);
  eq_dispose_all(plus);
}

TEST_F(MathStyleTest, VectorLettersInAnOverArrow) {
  CEq* arrow = eq_make_overarrow(EQVAR_rightarrow);
  CEq* slot = arrow->m_Child;
  CEq* row = MakeRow("Ab");
  CEq* letters = eq_delete(row);
  eq_set_leaf(slot, letters);
  eqn.eq_check_all_math_style(slot);
  EXPECT_EQ(Styles(slot), "5,2");
  EXPECT_TRUE(slot->m_Child->m_Flags & EQF_STYLE);
  slot->m_Child->m_Flags &= ~EQF_RECALC;
  CEqPref::sAutoApplyStyle = 0;
  eqn.eq_check_all_math_style(slot);
  EXPECT_EQ(Styles(slot), "5,0");  // the vector has its own style now
  EXPECT_TRUE(TreeIsConsistent(arrow));
  eq_dispose_all(arrow);
}

// Typing one letter after another, as the editor does: the incremental pass
// runs for each new node, and layout then clears the new-node marks.
class TypingTest : public MathStyleTest {
 protected:
  CEq* Type(CEq* box, char c) {
    CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(c));
    if (box->m_Child)
      eq_set_append(box->m_Child, ch);
    else
      eq_set_leaf(box, ch);
    CEq* start = eqn.eq_check_math_style(box, ch);
    for (CEq* child = box->m_Child; child; child = child->m_Next) child->m_Flags &= ~(EQF_ADDED | EQF_RECALC);
    return start;
  }
};

TEST_F(TypingTest, FunctionNamesFormAsTheyAreTyped) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  Type(box, 's');
  Type(box, 'i');
  EXPECT_EQ(Styles(box), "2,2");
  CEq* start = Type(box, 'n');
  EXPECT_EQ(start, box->m_Child);
  EXPECT_EQ(Styles(box), "1,1,1");
  EXPECT_EQ(FunctionIndexes(box), (std::vector<int>{40, 40, 40}));
  Type(box, 'h');
  EXPECT_EQ(Styles(box), "1,1,1,1");
  EXPECT_EQ(FunctionIndexes(box), std::vector<int>(4, static_cast<int>(IndexOf("sinh"))));
  Type(box, 'x');
  EXPECT_EQ(Styles(box), "1,1,1,1,2");  // the longest name wins, x is a variable
  EXPECT_TRUE(TreeIsConsistent(box));
  eq_dispose_all(box);
}

TEST_F(TypingTest, GivingALetterItsOwnFontBreaksTheFunctionName) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  for (char c : std::string("sin")) Type(box, c);
  ASSERT_EQ(Styles(box), "1,1,1");
  CEq* i = ChildAt(box, 1);
  i->m_Flags |= EQF_FONT;
  EXPECT_EQ(eqn.eq_check_math_style(box, i), box->m_Child);
  EXPECT_EQ(Styles(box), "2,1,2");  // the letter keeps the style it had; its neighbours are variables
  EXPECT_EQ(FunctionIndexes(box), (std::vector<int>{-1, 40, -1}));
  EXPECT_TRUE(box->m_Child->m_Flags & EQF_RECALC);
  eq_dispose_all(box);
}

TEST_F(TypingTest, ANodeWithOwnAttributesRestylesTheLettersAfterIt) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  CEq* root = eq_make_sqrt();
  eq_set_leaf(box, root);
  for (char c : std::string("cos")) Type(box, c);
  ASSERT_EQ(Styles(box), "0,1,1,1");
  root->m_Flags |= EQF_SIZE;
  CEqPref::sAutoApplyStyle = 31 & ~0x08;
  for (CEq* child = root->m_Next; child; child = child->m_Next)
    child->m_Size = EQSIZE_SUB;  // now refused by the size gate
  ChildAt(box, 1)->m_Flags |= EQF_RECALC;
  EXPECT_EQ(eqn.___check_math_style(box, root), nullptr);  // not a character
  EXPECT_EQ(Styles(box), "0,0,0,0");
  EXPECT_EQ(FunctionIndexes(box), (std::vector<int>{-2, 8, 8, 8}));  // the name is remembered
  EXPECT_TRUE(TreeIsConsistent(box));
  eq_dispose_all(box);
}

TEST_F(TypingTest, NonLettersSplitRunsAndDigitsStayNumbers) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  for (char c : std::string("lg2")) Type(box, c);
  EXPECT_EQ(Styles(box), "1,1,6");
  EXPECT_EQ(eqn.eq_check_math_style(nullptr, nullptr), nullptr);
  CEq* empty = eq_create_node(EQBOX_NORMAL);
  EXPECT_EQ(eqn.eq_check_math_style(empty, nullptr), nullptr);
  EXPECT_EQ(eqn.___check_math_style(empty, nullptr), nullptr);
  eq_dispose_all(empty);
  eq_dispose_all(box);
}

TEST_F(MathStyleTest, WordsAndRelationLookups) {
  CEq* box = MakeRow("xAbc");
  EXPECT_FALSE(CEqn::isFirstCharUpperForWord(ChildAt(box, 2)));  // the word starts at x
  ChildAt(box, 0)->m_Code = '1';
  EXPECT_TRUE(CEqn::isFirstCharUpperForWord(ChildAt(box, 3)));
  EXPECT_FALSE(CEqn::isFirstCharUpperForWord(nullptr));
  long index = 7;
  long length = 7;
  EXPECT_FALSE(eqn.eq_is_function(nullptr, index, length));
  EXPECT_EQ(index, 7);
  eq_dispose_all(box);

  struct Case {
    unsigned long code;
    int cls;
  } chars[] = {{'=', 4}, {'x', 9}, {'7', 10}, {300, 0}, {'(', 5}, {'}', 6},
               {';', 7}, {177, 3}, {214, 3},  {197, 4}, {'|', 3}, {'!', 0}};
  for (const Case& c : chars) EXPECT_EQ(CEqn::eqn_get_part_relation_tbl(c.code), c.cls) << c.code;
  EXPECT_EQ(CEqn::eqn_get_part_symbol_tbl(609), 0);
  EXPECT_EQ(CEqn::eqn_get_part_symbol_tbl(63), 9);
  EXPECT_EQ(CEqn::eqn_get_part_symbol_tbl(716), 0);
  EXPECT_EQ(CEqn::eqn_get_part_symbol_tbl(328), 4);
  EXPECT_EQ(CEqn::get_symbol_table_size(), 11456);
}

TEST_F(MathStyleTest, SymbolTableRowsAndIndex) {
  struct Row {
    int row;
    uint32_t number;
    const char* name;
    uint16_t slot;
    uint16_t cls;
    uint32_t glyph;
  } rows[] = {
      {0, 0, "\\Alpha", 4, 9, 65},   {63, 57, "\\alpha", 4, 9, 97},   {147, 129, "\\cdot", 6, 3, 36},
      {288, 228, "\\int", 9, 0, 35}, {328, 257, "\\leq", 8, 4, 35},   {533, 401, "\\rightarrow", 5, 4, 34},
      {609, 450, "\\sum", 9, 0, 33}, {624, 464, "\\times", 6, 3, 35}, {715, 541, "\\zzeuroc", 10, 0, 43},
  };
  for (const Row& r : rows) {
    const EQ_SYMBOL* symbol = CEqn::eq_get_symbol(r.row);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->m_Number, r.number);
    EXPECT_STREQ(symbol->m_Name, r.name);
    EXPECT_EQ(symbol->m_FontSlot, r.slot);
    EXPECT_EQ(symbol->m_Class, r.cls);
    EXPECT_EQ(symbol->m_Glyph, r.glyph);
    EXPECT_EQ(CEqn::m_EqSymbolIndexTbl[r.number], r.row);
  }
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[CEqn::m_LargeOpSymbolTbl[0]].m_Name, "\\int");
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[CEqn::m_LargeOpSymbolTbl[14]].m_Name, "\\times");
  EXPECT_EQ(CEqn::m_LargeOpSymbolTbl[kLargeOpChoiceCount], 0);
  EXPECT_EQ(CEqn::eq_get_symbol(716), nullptr);
  EXPECT_EQ(CEqn::eq_get_symbol(-1), nullptr);
  EXPECT_EQ(CEqn::m_EqSymbolTblOffset[static_cast<int>('A')], 0);
  EXPECT_EQ(CEqn::m_EqSymbolTblOffset[static_cast<int>('z')], 712);
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[712].m_Name, "\\zeta");
  EXPECT_EQ(CEqn::m_EqSymbolTblOffset[static_cast<int>('!')], -1);
  // Each entry is the first row with that character after the backslash,
  // also for the characters of rows placed beside their base symbol.
  for (int row = 0; row < kSymbolCount; ++row) {
    const auto second = static_cast<unsigned char>(CEqn::m_EqSymbolTbl[row].m_Name[1]);
    const int32_t first = CEqn::m_EqSymbolTblOffset[second];
    EXPECT_LE(first, row);
    EXPECT_EQ(static_cast<unsigned char>(CEqn::m_EqSymbolTbl[first].m_Name[1]), second);
  }
  EXPECT_STREQ(CEqn::m_EqSymbolTbl[CEqn::m_EqSymbolTblOffset[static_cast<int>('c')]].m_Name, "\\cap");
  // Every symbol number has exactly one row.
  std::set<uint32_t> numbers;
  for (const EQ_SYMBOL& symbol : CEqn::m_EqSymbolTbl) numbers.insert(symbol.m_Number);
  EXPECT_EQ(numbers.size(), static_cast<size_t>(kSymbolCount));
  EXPECT_EQ(*numbers.rbegin(), static_cast<uint32_t>(kSymbolCount - 1));
}

}  // namespace
}  // namespace vorne::test
