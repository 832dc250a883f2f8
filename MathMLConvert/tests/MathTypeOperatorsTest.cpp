// Integrals and big operators of version 5, and the version 3 templates.
#include <gtest/gtest.h>

#include "MathMLConvert/tests/MathTypeTestSupport.h"
#include "MathMLConvert/tree/CMlIntegral.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

using namespace mtef_test;

namespace {

std::string Line5(const std::string& records) { return "01 00 " + records + " 00"; }
std::string Line3(const std::string& records) { return "01 " + records + " 00"; }
const std::string kX5 = Line5("02 00 83 78 00");
const std::string kA5 = Line5("02 00 83 61 00");
const std::string kB5 = Line5("02 00 83 62 00");
const std::string kSign5 = "02 04 86 2B 22 F2";
const std::string kX3 = Line3("02 83 78 00");
const std::string kA3 = Line3("02 83 61 00");
const std::string kB3 = Line3("02 83 62 00");
const std::string kSign3 = "02 86 2B 22";

// A template inside a line of its own.
std::string Tmpl5(const std::string& head, const std::string& objects) {
  return V5(Line5("03 00 " + head + " " + objects + " 00")) + std::string(1, '\0');
}
std::string Tmpl3(const std::string& head, const std::string& objects) {
  return V3(Line3("03 " + head + " " + objects + " 00")) + std::string(1, '\0');
}

struct OperatorTreeCase {
  const char* name;
  std::string bytes;
  std::string shape;
  const char* warnings;
};

constexpr const char* kXab = "[Box[Box[Character \"x\"]], Box[Box[Character \"b\"]], Box[Box[Character \"a\"]]]";

TEST(MathTypeOperators, Version5IntegralsAndBigOperators) {
  const std::string limits = kX5 + " " + kA5 + " " + kB5;  // body, lower limit a, upper limit b
  // clang-format off
  const OperatorTreeCase cases[] = {
      {"double integral, limits at the side", Tmpl5("0F 32 00", limits + " " + kSign5 + " " + kSign5),
       "Box[Integral t=32 I(0,2)[Box[Box[Character \"x\"]], Box[Box[Character \"b\"]], Box[Box[Character \"a\"]]]]", ""},
      {"integral with its upper limit only loses it", Tmpl5("0F 21 00", limits + " " + kSign5),
       "Box[Integral t=30 I(0,1)[Box[Box[Character \"x\"]], Box, Box]]", ""},
      {"contour integral with arrows, one sign", Tmpl5("0F 19 00", limits + " 01 01 " + kSign5),
       "Box[Integral t=31 V(43,1)[Box[Box[Character \"x\"]], Box, Box[Box[Character \"a\"]]]]", ""},
      {"two arrowed contour signs cannot be shown", Tmpl5("0F 0A 00", limits + " 01 01 " + kSign5 + " " + kSign5),
       "Box", "Integral;"},
      {"sum with limits under and over", Tmpl5("10 70 00", limits + " " + kSign5),
       std::string("Box[Sum t=39 op=450") + kXab + "]", ""},
      {"product with its lower limit at the side", Tmpl5("11 10 00", limits + " " + kSign5),
       "Box[Sum t=36 op=389[Box[Box[Character \"x\"]], Box, Box[Box[Character \"a\"]]]]", ""},
      {"summation-style operator with its lower limit", Tmpl5("16 10 00", limits + " " + kSign5),
       "Box[Script t=28[Box[Symbol 228], Box[Box[Character \"a\"]], Box]]", ""},
      {"integral-style operator with both limits", Tmpl5("15 30 00", limits + " " + kSign5),
       "Box[Script t=24[Box[Symbol 228], Box[Box[Character \"a\"]], Box[Box[Character \"b\"]]]]", ""},
      {"limit under and over a name, operator style", Tmpl5("17 70 00", limits),
       "Box[Script t=27[Box[Box[Character \"x\"]], Box[Box[Character \"a\"]], Box[Box[Character \"b\"]]]]", ""},
  };
  // clang-format on
  for (const OperatorTreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Import result = ImportMtef(c.bytes);
    EXPECT_TRUE(result.ok) << result.function;
    EXPECT_EQ(result.shape, c.shape);
    EXPECT_EQ(result.warnings, c.warnings);
  }
}

TEST(MathTypeOperators, IntegralLimitsTakeTheScriptSize) {
  CMlConversionScope scope;
  st_import_param param;
  CMlMathType reader(param);
  const std::string bytes = Tmpl5("0F 31 00", kX5 + " " + kA5 + " " + kB5 + " " + kSign5);
  ASSERT_TRUE(reader.ReadMathType(bytes.data(), static_cast<int>(bytes.size())));
  const auto* line = static_cast<const CMlTemplate*>(reader.GetTopEquation()->GetChild(0));
  const auto* integral = static_cast<const CMlIntegral*>(line->GetChild(0));
  const double body =
      static_cast<const CMlTemplate*>(integral->m_pBodyBox->GetChild(0))->GetChild(0)->GetAttribute().m_dSize;
  const double lower =
      static_cast<const CMlTemplate*>(integral->m_pLowerBox->GetChild(0))->GetChild(0)->GetAttribute().m_dSize;
  EXPECT_DOUBLE_EQ(body, 12);
  EXPECT_LT(lower, body);
}

TEST(MathTypeOperators, Version3Templates) {
  const std::string two = kA3 + " " + kB3;
  // clang-format off
  const OperatorTreeCase cases[] = {
      {"parentheses on both sides", Tmpl3("01 00 00", kX3 + " 02 86 28 00 02 86 29 00"),
       "Box[Fence t=0 left=3 right=4[Box[Box[Character \"x\"]]]]", ""},
      {"a right parenthesis only", Tmpl3("01 02 00", kX3 + " 02 86 29 00"),
       "Box[Fence t=2 left=-1 right=4[Box[Box[Character \"x\"]]]]", ""},
      {"left bracket, right parenthesis", Tmpl3("0B 00 00", kX3 + " 02 86 5B 00 02 86 29 00"),
       "Box[Fence t=0 left=5 right=4[Box[Box[Character \"x\"]]]]", ""},
      {"square root drops its index", Tmpl3("0D 00 00", two), "Box[Root t=11[Box[Box[Character \"a\"]], Box]]", ""},
      {"root with index", Tmpl3("0D 03 00", two),
       "Box[Root t=12[Box[Box[Character \"a\"]], Box[Box[Character \"b\"]]]]", ""},
      {"superscript drops its first slot", Tmpl3("0F 00 00", two),
       "Box[MultiScript left=[] right=[17][Box, Box, Box[Box[Character \"b\"]]]]", ""},
      {"subscript drops its second slot", Tmpl3("0F 01 00", two),
       "Box[MultiScript left=[] right=[16][Box, Box[Box[Character \"a\"]], Box]]", ""},
      {"single integral, variation 3: contour", Tmpl3("15 03 00", kX3 + " " + two + " " + kSign3),
       "Box[Integral t=30 I(1,1)[Box[Box[Character \"x\"]], Box[Box[Character \"b\"]], Box[Box[Character \"a\"]]]]",
       ""},
      {"integral whose template option asks for a stretchy sign", Tmpl3("15 01 01", kX3 + " " + two + " " + kSign3),
       "Box[Integral t=31 V(0,1)[Box[Box[Character \"x\"]], Box[Box[Character \"b\"]], Box[Box[Character \"a\"]]]]",
       ""},
      {"sum without limits", Tmpl3("1D 02 00", kX3 + " " + two + " " + kSign3),
       "Box[Sum t=35 op=450[Box[Box[Character \"x\"]], Box, Box]]", ""},
      {"sum with side limits, variation 2", Tmpl3("1E 02 00", kX3 + " " + two + " " + kSign3),
       "Box[Sum t=36 op=450[Box[Box[Character \"x\"]], Box, Box[Box[Character \"a\"]]]]", ""},
      {"long division drops its quotient", Tmpl3("28 01 00", two),
       "Box[Fraction t=13 shape=-1[Box[Box[Character \"a\"]]]]", ""},
      {"integral-style operator, lower limit", Tmpl3("2A 01 00", kX3 + " " + two + " " + kSign3),
       "Box[Script t=25[Box[Symbol 228], Box[Box[Character \"a\"]], Box]]", ""},
      {"complete bra-ket", Tmpl3("2D 00 00", two + " 02 86 E1 00 02 86 7C 00 02 86 F1 00"),
       "Box[Fence t=0 left=9 right=10[Box[Mid shape=22[Box[Box[Character \"a\"]], Box[Box[Character \"b\"]]]]]]", ""},
      {"arc over a slot", Tmpl3("30 00 00", kX3), "Box[UnderOver t=46 shape=19[Box[Box[Character \"x\"]]]]", ""},
      {"text over a left arrow", Tmpl3("12 00 00", kX3 + " 02 86 90 21"),
       "Box[LongArrow t=42 shape=29[Box, Box[Box[Character \"x\"]]]]", ""},
      {"a pile's alignments come before its ruler", V3("24 02 00 01 AA BB CC " + kX3 + " 00"),
       "MultiLine h=1 v=1 lines=1[Box[Character \"x\"]]", ""},
      {"END with option bits ends a list", V3(kX3 + " 10"), "Box[Character \"x\"]", ""},
  };
  // clang-format on
  for (const OperatorTreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Import result = ImportMtef(c.bytes);
    EXPECT_TRUE(result.ok) << result.function;
    EXPECT_EQ(result.shape, c.shape);
    EXPECT_EQ(result.warnings, c.warnings);
  }
}

// A writer may end a template before its last slot when that slot is one
// the template passes over: the template reads as if the slot were there
// and empty. A slot whose content the template shows cannot be left out.
TEST(MathTypeOperators, APassedOverLastSlotMayBeLeftOut) {
  const std::string empty5 = "01 01", empty3 = "11";  // a null line: an empty slot
  // A long division without its quotient, passed over where the reader
  // itself passes over its surroundings (the first slot of a superscript).
  const auto inSkippedSlot = [&](const std::string& slots) {
    return Tmpl5("1C 00 00", Line5("03 00 1A 00 00 " + slots + " 00") + " " + kB5);
  };
  struct Case {
    const char* name;
    std::string leftOut;
    std::string whole;  // the same with the slot there and empty
  };
  // clang-format off
  const Case cases[] = {
      {"long division without a quotient", Tmpl5("1A 00 00", kA5), Tmpl5("1A 00 00", kA5 + " " + empty5)},
      {"square root without an index", Tmpl5("0A 00 00", kA5), Tmpl5("0A 00 00", kA5 + " " + empty5)},
      {"subscript alone", Tmpl5("1B 00 00", kA5), Tmpl5("1B 00 00", kA5 + " " + empty5)},
      {"limit with a lower limit only", Tmpl5("17 10 00", kX5 + " " + kA5), Tmpl5("17 10 00", kX5 + " " + kA5 + " " + empty5)},
      {"passed over inside a passed-over slot", inSkippedSlot(kA5), inSkippedSlot(kA5 + " " + empty5)},
      {"version 3 long division without a quotient", Tmpl3("28 01 00", kA3), Tmpl3("28 01 00", kA3 + " " + empty3)},
      {"version 3 square root without an index", Tmpl3("0D 00 00", kA3), Tmpl3("0D 00 00", kA3 + " " + empty3)},
      {"version 3 subscript alone", Tmpl3("0F 01 00", kA3), Tmpl3("0F 01 00", kA3 + " " + empty3)},
      {"version 3 limit below only", Tmpl3("27 01 00", kX3 + " " + kA3), Tmpl3("27 01 00", kX3 + " " + kA3 + " " + empty3)},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Import leftOut = ImportMtef(c.leftOut);
    const Import whole = ImportMtef(c.whole);
    ASSERT_TRUE(whole.ok) << whole.function;
    EXPECT_TRUE(leftOut.ok) << leftOut.function;
    EXPECT_EQ(leftOut.shape, whole.shape);
    EXPECT_EQ(leftOut.qxf, whole.qxf);
  }
  const std::pair<const char*, std::string> refused[] = {
      {"long division with its quotient", Tmpl5("1A 01 00", kA5)}, {"root with its index", Tmpl5("0A 01 00", kA5)},
      {"superscript of one slot", Tmpl5("1C 00 00", kA5)},         {"limit above", Tmpl5("17 30 00", kX5 + " " + kA5)},
      {"version 3 root with its index", Tmpl3("0D 03 00", kA3)},
  };
  for (const auto& [name, bytes] : refused) EXPECT_FALSE(ImportMtef(bytes).ok) << name;
}

}  // namespace
