#include <gtest/gtest.h>

#include "MathMLConvert/tests/MathMLImportTestSupport.h"

// Content markup: each operator family, its tree below the root, then the
// warnings the reading gives.
TEST(MathMLImportContent, Tokens) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<cn>42</cn>", "\"42\""},
      {"<cn type='integer' base='16'>FF</cn><cn base='10'>7</cn>",
       "MultiScript left=[] right=[16]([\"FF\"] [\"16\"] []) \"7\""},
      {"<cn type='rational'>3<sep/>4</cn>", "\"3\" \"/\" \"4\""},
      {"<cn type='complex-cartesian'>3<sep/>4</cn>", "\"3\" Symbol 378 \"4\" \"i\""},
      {"<cn type='complex-polar'>3<sep/>4</cn>", "\"Polar\" Fence t=0 left=3 right=4([\"3\" \",\" \"4\"])"},
      {"<cn>&#x3C0;</cn><cn>&#xFF11;&#xFF12;</cn>", "Symbol 376 \"?\""},
      {"<ci>x</ci><ci type='vector'>v</ci>", "\"x\" \"v\""},
      {"<apply><union/><ci type='set'>A</ci><ci type='set'>B</ci></apply><ci type='set'>C</ci>",
       "\"A\" Symbol 147 \"B\" Symbol 226 \"C\""},
      {"<ci><msub><mi>x</mi><mn>1</mn></msub></ci>", "MultiScript left=[] right=[16]([\"x\"] [\"1\"] [])"},
      {"<fn><ci>f</ci></fn><fn><apply><plus/><ci>f</ci><ci>g</ci></apply></fn>",
       "\"f\" Fence t=0 left=3 right=4([\"f\" Symbol 378 \"g\"])"},
      {"<apply><csymbol>F</csymbol><ci>x</ci><ci>y</ci></apply><apply><csymbol>G</csymbol></apply>",
       "\"F\" Fence t=0 left=3 right=4([\"x\" \",\" \"y\"]) \"G\""},
      {"<apply><fn><ci>f</ci></fn><ci>x</ci></apply><apply><fn><ci>g</ci></fn><ci>x</ci><ci>y</ci></apply>",
       "\"f\" Fence t=0 left=3 right=4([\"x\"]) \"g\"The content was not converted : fn: ci\n"},
      {"<apply><ci type='function'>h</ci><ci>x</ci></apply>", "\"h\" Fence t=0 left=3 right=4([\"x\"])"},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

TEST(MathMLImportContent, ApplyAndInfixOperators) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<apply><times/><apply><plus/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>",
       "Fence t=0 left=3 right=4([\"a\" Symbol 378 \"b\"]) \"c\""},
      {"<apply><plus/><apply><times/><ci>a</ci><ci>b</ci></apply><ci>c</ci></apply>",
       "\"a\" \"b\" Symbol 378 \"c\""},
      {"<apply><eq/><ci>y</ci><apply><plus/><ci>a</ci><ci>b</ci></apply></apply>",
       "\"y\" Symbol 187 \"a\" Symbol 378 \"b\""},
      {"<apply><sin/><apply><power/><ci>x</ci><cn>2</cn></apply></apply>",
       "\"sin\" Fence t=0 left=3 right=4([MultiScript left=[] right=[17]([\"x\"] [] [\"2\"])])"},
      {"<apply><plus/><apply><ci type='function'>g</ci><ci>x</ci></apply><apply><ci>f</ci><ci>x</ci></apply>"
       "<apply><ci>g</ci><ci>x</ci></apply></apply>",
       "\"g\" Fence t=0 left=3 right=4([\"x\"]) Symbol 378 \"f\" Fence t=0 left=3 right=4([\"x\"]) Symbol 378 Fence t=0 left=3 right=4([\"g\" Fence t=0 left=3 right=4([\"x\"])])"},
      {"<apply><minus/><ci>a</ci></apply><apply><plus/><ci>b</ci></apply>",
       "Symbol 291 \"a\" Symbol 378 \"b\""},
      {"<apply><minus/><ci>a</ci><ci>b</ci><ci>c</ci><ci>d</ci></apply>",
       "\"a\" Symbol 291 \"b\" Symbol 291 \"c\"The content was not converted : minus: ci\n"},
      {"<apply><rem/><ci>a</ci><ci>b</ci></apply><apply><and/><ci>p</ci><ci>q</ci></apply>",
       "\"a\" \" mod \" \"b\" \"p\" Symbol 522 \"q\""},
      {"<apply><notin/><ci>a</ci><ci>S</ci></apply><apply><gt/><ci>a</ci><ci>b</ci></apply>",
       "\"a\" Symbol 603 \"S\" \"a\" Symbol 575 \"b\""},
      {"<apply><setdiff/><ci>A</ci><ci>B</ci></apply>",
       "\"A\" \"?\" \"B\"The Tag is not supported. Converted to '?' : setdiff\n"},
      {"<apply><foo/><ci>x</ci></apply>", "\"x\"The Tag is not supported. Ignored. : foo\n"},
      {"<apply><declare/><ci>x</ci></apply><ci>y</ci>", "\"y\"The content was not converted : declare: ci\n"},
      {"<apply> <!-- operator --> <plus/> <ci>a</ci> <ci>b</ci> </apply>", "\"a\" Symbol 378 \"b\""},
      {"<reln><leq/><ci>a</ci><ci>b</ci></reln>", "\"a\" Symbol 257 \"b\""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

TEST(MathMLImportContent, InfixOperatorsOnWindows) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<apply><notin/><ci>a</ci><ci>S</ci></apply><apply><gt/><ci>a</ci><ci>b</ci></apply>",
       "\"a\" \"?\" \"S\" \"a\" \">\" \"b\"The Tag is not supported. Converted to '?' : notin\n"},
  };
  // clang-format on
  ExpectMathMLShapes(cases, MathMLTarget(0, 960));
}

TEST(MathMLImportContent, CalculusAndBigOperators) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<apply><int/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><uplimit><cn>1</cn></uplimit>"
       "<ci>f</ci></apply>",
       "Integral t=32 I(0,1)([\"f\" \"d\" \"x\"] [\"1\"] [\"0\"])"},
      {"<apply><int/><bvar><ci>x</ci></bvar><interval><cn>0</cn><cn>1</cn></interval><ci>f</ci></apply>",
       "Integral t=32 I(0,1)([\"f\" \"d\" \"x\"] [\"1\"] [\"0\"])"},
      {"<apply><int/><ci>f</ci></apply>", "Integral t=30 I(0,1)([\"f\"] [] [])"},
      {"<apply><diff/><bvar><ci>x</ci></bvar><ci>f</ci></apply>",
       "Fraction t=6 shape=-1([\"d\" \"f\"] [\"d\" \"x\"])"},
      {"<apply><diff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><ci>f</ci></apply>",
       "Fraction t=6 shape=-1([MultiScript left=[] right=[17]([\"d\"] [] [\"2\"]) \"f\"] [\"d\" MultiScript left=[] right=[17]([\"x\"] [] [\"2\"])])"},
      {"<apply><diff/><ci>f</ci></apply>", "Accent t=-1 placement=1 code=5([\"f\"])"},
      {"<apply><diff/><apply><plus/><ci>f</ci><ci>g</ci></apply></apply>",
       "Script t=26([Fence t=0 left=3 right=4([\"f\" Symbol 378 \"g\"])] [] [\"'\"])"},
      {"<apply><partialdiff/><bvar><ci>x</ci><degree><cn>2</cn></degree></bvar><bvar><ci>y</ci><degree><cn>1</cn>"
       "</degree></bvar><ci>f</ci></apply>",
       "Fraction t=6 shape=-1([MultiScript left=[] right=[17]([Symbol 373] [] [\"3\"])] [Symbol 373 MultiScript left=[] right=[17]([\"x\"] [] [\"2\"]) Symbol 373 MultiScript left=[] right=[17]([\"y\"] [] [\"1\"])]) \"f\""},
      {"<apply><partialdiff/><bvar><ci>x</ci></bvar><bvar><ci>y</ci></bvar><degree><cn>3</cn></degree><ci>f</ci>"
       "</apply>",
       "Fraction t=6 shape=-1([MultiScript left=[] right=[17]([Symbol 373] [] [\"3\"])] [Symbol 373 \"x\" Symbol 373 \"y\"]) \"f\""},
      {"<apply><partialdiff/><list><cn>1</cn></list><ci>f</ci></apply>",
       "MultiScript left=[] right=[16]([\"D\"] [Fence t=0 left=5 right=6([\"1\"])] []) \"f\""},
      {"<apply><grad/><ci>f</ci></apply><apply><laplacian/><ci>g</ci></apply>",
       "Symbol 301 \"f\" MultiScript left=[] right=[17]([Symbol 301] [] [\"2\"]) \"g\""},
      {"<apply><sum/><bvar><ci>i</ci></bvar><lowlimit><cn>1</cn></lowlimit><uplimit><ci>n</ci></uplimit>"
       "<ci>a</ci></apply>",
       "Sum t=37 op=450([\"a\"] [\"n\"] [\"i\" Symbol 187 \"1\"])"},
      {"<apply><product/><bvar><ci>i</ci></bvar><condition><ci>P</ci></condition><ci>a</ci></apply>",
       "Sum t=36 op=389([\"a\"] [] [\"P\"])"},
      {"<apply><sum/><ci>a</ci></apply>", "Sum t=35 op=450([\"a\"] [] [])"},
      {"<apply><limit/><bvar><ci>x</ci></bvar><lowlimit><cn>0</cn></lowlimit><ci>f</ci></apply>",
       "Script t=28([\"lim\"] [\"x\" Symbol 401 \"0\"] []) \"f\""},
      {"<apply><tendsto type='above'/><ci>x</ci><cn>0</cn></apply>", "\"x\" Symbol 413 \"0\""},
      {"<apply><exp/><ci>x</ci></apply><apply><ln/><ci>y</ci></apply>",
       "MultiScript left=[] right=[17]([\"e\"] [] [\"x\"]) \"ln\" \"y\""},
      {"<apply><log/><logbase><cn>2</cn></logbase><ci>x</ci></apply><apply><log/><ci>y</ci></apply>",
       "Script t=25([\"log\"] [\"2\"] []) \"x\" \"log\" \"y\""},
      {"<apply><root/><degree><cn>3</cn></degree><ci>x</ci></apply><apply><root/><ci>y</ci></apply>",
       "Root t=12([\"x\"] [\"3\"]) Root t=11([\"y\"] [])"},
      {"<apply><sin/><ci>x</ci></apply><apply><cos/><ci>x</ci><ci>y</ci></apply><tan/>",
       "\"sin\" \"x\" \"cos\" Fence t=0 left=3 right=4([\"x\"]) \"tan\"The content was not converted : cos: ci\n"},
      {"<apply><mean/><ci>x</ci><ci>y</ci></apply><apply><variance/><ci>x</ci></apply>",
       "Fence t=0 left=9 right=10([\"x\" \",\" \"y\"]) Symbol 418 MultiScript left=[] right=[17]([Fence t=0 left=3 right=4([\"x\"])] [] [\"2\"])"},
      {"<apply><moment/><degree><cn>3</cn></degree><momentabout><ci>m</ci></momentabout><ci>x</ci><ci>y</ci>"
       "</apply>",
       "Fence t=0 left=9 right=10([MultiScript left=[] right=[17]([\"x\" \",\" \"y\"] [] [\"3\"])])The content was not converted : moment: momentabout\n"},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

TEST(MathMLImportContent, ContainersConstantsAndOtherOperators) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<interval closure='open-closed'><cn>0</cn><cn>1</cn></interval><interval type='open'><cn>2</cn><cn>3</cn>"
       "</interval>",
       "Fence t=0 left=3 right=6([\"0\" \",\" \"1\"]) Fence t=0 left=3 right=4([\"2\" \",\" \"3\"])"},
      {"<lambda><bvar><ci>x</ci></bvar><ci>f</ci></lambda>",
       "Symbol 240 Fence t=0 left=3 right=4([\"x\" \",\" \"f\"])"},
      {"<piecewise><piece><cn>1</cn><ci>p</ci></piece><piece><cn>2</cn><ci>q</ci></piece><otherwise><cn>0</cn>"
       "</otherwise></piecewise>",
       "Fence t=1 left=7 right=-1([Matrix rows=3 cols=2 params=0,0([\"1\"] [\"2\"] [\"0\"] [\"p\"] [\"q\"] [\"otherwise\"])])"},
      {"<set><ci>a</ci><ci>b</ci></set><list><ci>c</ci></list>",
       "Fence t=0 left=7 right=8([\"a\" \",\" \"b\"]) Fence t=0 left=5 right=6([\"c\"])"},
      {"<set><bvar><ci>x</ci></bvar><condition><ci>P</ci></condition></set>",
       "Fence t=0 left=7 right=8([\"x\" \"|\" \"P\"])"},
      {"<vector><ci>a</ci><ci>b</ci></vector><vector type='row'><ci>c</ci><ci>d</ci></vector>",
       "Fence t=0 left=3 right=4([Matrix rows=1 cols=2 params=1,0([\"a\"] [\"b\"])]) Fence t=0 left=3 right=4([Matrix rows=2 cols=1 params=1,0([\"c\"] [\"d\"])])"},
      {"<matrix><matrixrow><ci>a</ci><ci>b</ci><ci>c</ci></matrixrow><matrixrow><ci>d</ci><ci>e</ci></matrixrow>"
       "</matrix>",
       "Fence t=0 left=3 right=4([Matrix rows=2 cols=2 params=0,1([\"a\"] [\"d\"] [\"b\" \"c\"] [\"e\"])])"},
      {"<integers/><exponentiale/><pi/><infinity/><true/>", "Symbol 53 \"e\" Symbol 376 Symbol 227 \"true\""},
      {"<apply><union/><bvar><ci>x</ci></bvar><domainofapplication><ci>S</ci></domainofapplication><ci>A</ci>"
       "</apply>",
       "Script t=22([Symbol 147] [\"x\" Symbol 226 \"S\"] []) \"A\""},
      {"<apply><inverse/><ci>f</ci></apply><apply><quotient/><ci>a</ci><ci>b</ci></apply>",
       "MultiScript left=[] right=[17]([\"f\"] [] [Symbol 291 \"1\"]) Fence t=0 left=5 right=6([Fraction t=10 shape=-1([\"a\"] [\"b\"])])"},
      {"<apply><divide/><ci>a</ci><ci>b</ci></apply><apply><factorial/><ci>n</ci></apply>",
       "Fraction t=6 shape=-1([\"a\"] [\"b\"]) \"n\" \"!\""},
      {"<apply><abs/><ci>x</ci></apply><apply><card/><ci>S</ci></apply><apply><not/><ci>p</ci></apply>",
       "Fence t=0 left=22 right=22([\"x\"]) Fence t=0 left=22 right=22([\"S\"]) Symbol 306 \"p\""},
      {"<apply><max/><bvar><ci>x</ci></bvar><condition><ci>P</ci></condition><ci>f</ci></apply>"
       "<apply><min/><ci>a</ci><ci>b</ci></apply>",
       "\"max\" Fence t=0 left=7 right=8([\"f\" \"|\" \"P\"]) \"min\" Fence t=0 left=7 right=8([\"a\" \",\" \"b\"])"},
      {"<apply><exists/><bvar><ci>x</ci></bvar><ci>p</ci></apply>", "Symbol 192 \"x\" \":\" \"p\""},
      {"<apply><floor/><ci>x</ci></apply><apply><conjugate/><ci>z</ci></apply><apply><real/><ci>z</ci></apply>",
       "Fence t=0 left=11 right=12([\"x\"]) UnderOver t=46 shape=23([\"z\"]) Symbol 35 Fence t=0 left=3 right=4([\"z\"])"},
      {"<apply><factorof/><ci>a</ci><ci>b</ci></apply><apply><gcd/><ci>a</ci><ci>b</ci></apply>",
       "Mid shape=22([\"a\"] [\"b\"]) \"gcd\" Fence t=0 left=3 right=4([\"a\" \",\" \"b\"])"},
      {"<apply><selector/><ci>M</ci><cn>1</cn><cn>2</cn></apply><apply><transpose/><ci>M</ci></apply>",
       "MultiScript left=[] right=[16]([\"M\"] [\"1\" \",\" \"2\"] []) MultiScript left=[] right=[17]([\"M\"] [] [\"T\"])"},
      {"<apply><determinant/><ci>M</ci></apply><apply><domain/><ci>f</ci></apply>",
       "\"det\" \"M\" \"domain\" Fence t=0 left=3 right=4([\"f\"])"},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// Content the import refuses, with the function that records error 5.
TEST(MathMLImportContent, Refusals) {
  const struct {
    const char* content;
    const char* function;
  } cases[] = {
      {"<cn type='rational'>3<mi>x</mi>4</cn>", "CMlMathML::ReadCN"},
      {"<apply><int/><ci>f</ci><ci>g</ci></apply>", "CMlMathML::ReadInt"},
      {"<apply><sum/><ci>a</ci><ci>b</ci></apply>", "CMlMathML::ReadSum"},
      {"<apply><power/><ci>a</ci></apply>", "CMlMathML::ReadPower"},
      {"<apply><exp/></apply>", "CMlMathML::ReadExp"},
      {"<interval><cn>1</cn><cn>2</cn><cn>3</cn></interval>", "CMlMathML::ReadInterval"},
      {"<lambda><ci>x</ci><ci>y</ci></lambda>", "CMlMathML::ReadLambda"},
      {"<matrix><matrixrow/></matrix>", "CMlMathML::ReadMatrix"},
      {"<apply><inverse/><ci>f</ci><ci>g</ci></apply>", "CMlMathML::ReadInverse"},
      {"<apply><max/><ci>a</ci></apply>", "CMlMathML::ReadMaxMin"},
      {"<apply><forall/><ci>p</ci></apply>", "CMlMathML::ReadForall"},
      {"<apply><divide/><ci>a</ci></apply>", "CMlMathML::ReadChildNode"},
  };
  for (const auto& c : cases) {
    const MathMLReadResult r = ReadMathMLText(std::string("<math>") + c.content + "</math>");
    EXPECT_FALSE(r.ok) << c.content;
    EXPECT_EQ(r.error, 5) << c.content;
    EXPECT_EQ(r.errorFunction, c.function) << c.content;
  }
}
