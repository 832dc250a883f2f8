/*
 * Pins which editor constructs imported MathML turns into, by pairing small fragments with a
 * one-line description of the resulting tree. Tests hand their table to ExpectMathMLShapes; one
 * also passes a MathMLTarget, because the result depends on the target version. In a description,
 * quoted text is characters, Unicode carries a decimal code point (U+00E9 is 233), and a construct
 * lists its slots in parentheses, where [] is an empty slot. Warnings follow the tree with no
 * separator, so a case that drops content must spell out the warning and its line end too.
 */
#include <gtest/gtest.h>

#include "MathMLConvert/tests/MathMLImportTestSupport.h"

// Each content's tree below the root, then its warnings.
TEST(MathMLImportConstructs, TokensAndCharacters) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<mi>x</mi>", "\"x\""},
      {"<mi>sin</mi>", "\"sin\""},
      {"<mn>12</mn>", "\"12\""},
      {"<mn>-1</mn>", "Symbol 291 \"1\""},
      {"<mo>=</mo><mo>+</mo><mo>(</mo>", "Symbol 187 Symbol 378 \"(\""},
      {"<mi mathvariant='double-struck'>A</mi>", "\"A\""},
      {"<mi>&#x1D538;</mi><mi>&#x2102;</mi>", "\"A\" \"C\""},
      {"<mi>&#x1D400;</mi>", "\"A\""},
      {"<mo>&#x2A01;</mo>", "Sum t=35 op=88([] [] [])"},
      {"<mi>&#x3B1;</mi><mi>&#x393;</mi>", "Symbol 57 Symbol 14"},
      {"<mi>&#x3042;</mi>", "\"\x82\xA0\" word"},
      {"<mtext>caf&#xE9;</mtext>", "\"c\" \"a\" \"f\" Unicode 233"},
      {"<mspace width='0.17em'/><mspace width='thick'/><mspace width='0.170em'/>", "Space 2"},
      {"<ms>a</ms><ms lquote='&#xAB;' rquote='&#xBB;'>b</ms>", "\"\"\" \"a\" \"\"\" Unicode 171 \"b\" Unicode 187"},
      {"<mtext>   </mtext><mi>y</mi>", "\"   \" \"y\""},
      // No-break spaces in text are the blanks a reader would otherwise drop;
      // outside text they stay the character they are.
      {"<mtext>if&#xA0;</mtext><mi>x</mi>", "\"if \" \"x\""},
      {"<mtext>&#xA0;a&#xA0;&#xA0;b</mtext>", "\" a  b\""},
      {"<mtext>&#xA0;</mtext>", "\" \""},
      {"<mi>&#xA0;</mi>", "Unicode 160"},
      {"<mo>&#x222B;</mo><mrow><mi>f</mi></mrow><mi>z</mi>", "Integral t=30 I(0,1)([\"f\"] [] []) \"z\""},
      {"<mi>x</mi><mo>&#x2211;</mo>", "\"x\" Sum t=35 op=450([] [] [])"},
      {"<mo>&#x2062;</mo><mo>&#x2061;</mo>", ""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// Brackets pair from the inside: in "((a))" the inner pair becomes a Fence and the outer ones stay
// characters, as does a pair with nothing between. The two ends need not match, so "[a)" gives
// left=5 right=4. An unclosed bracket fences the rest of its row (t=1, right=-1) and an unopened
// one everything before it (t=2, left=-1). For mfrac, bevelled wins over linethickness, and "0"
// gives t=52 while "0px" stays an ordinary t=6. An unsupported element such as maction is dropped
// with a warning, and its sibling is still read.
TEST(MathMLImportConstructs, RowsFractionsRootsPhantomsAndSemantics) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<mrow><mi>x</mi><mo>+</mo><mn>1</mn></mrow>", "\"x\" Symbol 378 \"1\""},
      {"<mrow dir='rtl'><msqrt><mi>x</mi></msqrt></mrow>", "Root t=61([\"x\"] [])"},
      {"<mrow><mo>(</mo><mi>a</mi><mo>+</mo><mi>b</mi><mo>)</mo></mrow>", "Fence t=0 left=3 right=4([\"a\" Symbol 378 \"b\"])"},
      {"<mrow><mo>(</mo><mo>)</mo></mrow>", "\"(\" \")\""},
      {"<mrow><mo>[</mo><mi>a</mi><mo>)</mo></mrow>", "Fence t=0 left=5 right=4([\"a\"])"},
      {"<mrow><mi>f</mi><mo>(</mo><mi>x</mi></mrow>", "\"f\" Fence t=1 left=3 right=-1([\"x\"])"},
      {"<mrow><mi>a</mi><mo>)</mo></mrow>", "Fence t=2 left=-1 right=4([\"a\"])"},
      {"<mrow> <mo>(</mo> <mi>a</mi> <mo>)</mo> <mi>b</mi> </mrow>", "Fence t=0 left=3 right=4([\"a\"]) \"b\""},
      {"<mrow><mo>(</mo><mo>(</mo><mi>a</mi><mo>)</mo><mo>)</mo></mrow>", "\"(\" Fence t=0 left=3 right=4([\"a\"]) \")\""},
      {"<mfrac bevelled='true' linethickness='0'><mi>a</mi><mi>b</mi></mfrac>", "Fraction t=10 shape=-1([\"a\"] [\"b\"])"},
      {"<mfrac linethickness='0'><mi>a</mi><mi>b</mi></mfrac>", "Fraction t=52 shape=-1([\"a\"] [\"b\"])"},
      {"<mfrac linethickness='0px'><mi>a</mi><mi>b</mi></mfrac>", "Fraction t=6 shape=-1([\"a\"] [\"b\"])"},
      {"<mroot><mi>x</mi><mn>3</mn></mroot>", "Root t=12([\"x\"] [\"3\"])"},
      // Several children of msqrt form one inferred row, all under the sign
      // (MathJax writes \\sqrt{2gh} so), as those of mphantom, mpadded and mtd do.
      {"<msqrt><mi>x</mi><mi>y</mi></msqrt>", "Root t=11([\"x\" \"y\"] [])"},
      {"<msqrt><mn>2</mn><mi>g</mi><mi>h</mi></msqrt><mi>z</mi>", "Root t=11([\"2\" \"g\" \"h\"] []) \"z\""},
      {"<mphantom><mi>x</mi><mi>y</mi></mphantom>", "\"x\" \"y\""},
      {"<mpadded><mi>x</mi><mi>y</mi></mpadded>", "\"x\" \"y\""},
      {"<mphantom><mi>x</mi></mphantom>", "\"x\""},
      {"<semantics><apply/><annotation-xml encoding='MathML-Presentation'><mi>p</mi></annotation-xml></semantics>", "\"p\""},
      {"<semantics><mi>q</mi><annotation encoding='TeX'>q</annotation></semantics>", "\"q\""},
      {"<merror><mi>e</mi></merror><mpadded width='2em'><mi>p</mi></mpadded>", "\"e\" \"p\""},
      {"<maction><mi>x</mi></maction><mi>y</mi>", "\"y\"The Tag is not supported. Ignored. : maction\n"},
      {"<mstyle mathcolor='red'><mi>a</mi><mi>b</mi></mstyle>", "\"a\" \"b\""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// A row between fence operators is one fence, on one side or both; a bracket
// that says it does not stretch is a character of the row.
TEST(MathMLImportConstructs, FenceOperatorRows) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<mrow><mo fence='true' form='prefix' stretchy='true'>(</mo><mi>a</mi><mo>+</mo><mi>b</mi><mo fence='true' form='postfix' stretchy='true'>)</mo></mrow>",
       "Fence t=0 left=3 right=4([\"a\" Symbol 378 \"b\"])"},
      {"<mrow><mo fence='true' form='prefix'>|</mo><mi>x</mi><mo fence='true' form='postfix'>|</mo></mrow>",
       "Fence t=0 left=22 right=22([\"x\"])"},
      {"<mrow><mo fence='true'>&#x27E8;</mo><mi>u</mi><mo>,</mo><mi>v</mi><mo fence='true'>&#x27E9;</mo></mrow>",
       "Fence t=0 left=9 right=10([\"u\" \",\" \"v\"])"},
      {"<mrow><mo fence='true' form='prefix'>{</mo><mi>x</mi></mrow>", "Fence t=1 left=7 right=-1([\"x\"])"},
      {"<mrow><mi>x</mi><mo fence='true' form='postfix'>]</mo></mrow>", "Fence t=2 left=-1 right=6([\"x\"])"},
      // Plain brackets inside the fence still pair.
      {"<mrow><mo fence='true' form='prefix'>[</mo><mo>(</mo><mi>a</mi><mo>)</mo><mo fence='true' form='postfix'>]</mo></mrow>",
       "Fence t=0 left=5 right=6([Fence t=0 left=3 right=4([\"a\"])])"},
      // Two fences side by side in one row are not one fence around both.
      {"<mrow><mo fence='true'>(</mo><mi>a</mi><mo fence='true'>)</mo><mo fence='true'>(</mo><mi>b</mi><mo fence='true'>)</mo></mrow>",
       "Fence t=0 left=3 right=4([\"a\"]) Fence t=0 left=3 right=4([\"b\"])"},
      {"<mrow><mi>n</mi><mo stretchy='false'>(</mo><mi>n</mi><mo stretchy='false'>)</mo></mrow>", "\"n\" \"(\" \"n\" \")\""},
      {"<mrow><mo fence='true' form='prefix' stretchy='false'>(</mo><mi>a</mi><mo fence='true' form='postfix' stretchy='false'>)</mo></mrow>",
       "\"(\" \"a\" \")\""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// An integral or sum with limits takes the next element as its operand, leaving that slot empty at
// the end of a row; an mrow is unpacked into it. Slot order differs by construct: Integral and Sum
// list operand, upper, lower, so limits 0 and 1 read ["1"] ["0"], while Script and a MultiScript
// without left scripts list base, lower, upper. LongArrow lists what stands below the arrow first,
// then what stands above. The length of the base matters too: a prime on "x" is Accent t=-1, on
// "ab" t=50. On munder, accent='true' changes the arrow case but accentunder='true' does not.
TEST(MathMLImportConstructs, ScriptsUnderOverAndMultiscripts) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup><mi>x</mi>", "Integral t=32 I(0,1)([\"x\"] [\"1\"] [\"0\"])"},
      {"<mrow><msubsup><mo>&#x222B;</mo><mn>0</mn><mn>1</mn></msubsup></mrow>", "Integral t=32 I(0,1)([] [\"1\"] [\"0\"])"},
      {"<msub><mo>&#x2211;</mo><mi>i</mi></msub><mrow><mi>a</mi><mi>b</mi></mrow>", "Sum t=36 op=450([\"a\" \"b\"] [] [\"i\"])"},
      {"<msub><mo>&#x222B;</mo><mi>D</mi></msub><mo>=</mo>", "Integral t=31 I(0,1)([Symbol 187] [] [\"D\"])"},
      {"<msup><mo>&#x222B;</mo><mi>a</mi></msup>", "MultiScript left=[] right=[17]([Integral t=30 I(0,1)([] [] [])] [] [\"a\"])"},
      {"<msup><mi>x</mi><mo>&#x2032;</mo></msup>", "Accent t=-1 placement=1 code=5([\"x\"])"},
      {"<msup><mi>ab</mi><mo>&#x2032;</mo></msup>", "Accent t=50 placement=1 code=5([\"ab\"])"},
      {"<msubsup><mi>x</mi><mo>&#x2032;</mo><mn>2</mn></msubsup>",
       "Accent t=-1 placement=1 code=5([\"x\"])The content was not converted : msubsup: mn\n"},
      {"<msub><mi>sin</mi><mn>2</mn></msub>", "MultiScript left=[] right=[16]([\"sin\"] [\"2\"] [])"},
      {"<msub><mi>x</mi><mi>i</mi></msub><msup><mi>x</mi><mn>2</mn></msup><msubsup><mi>x</mi><mi>i</mi><mn>2</mn></msubsup>", "MultiScript left=[] right=[16]([\"x\"] [\"i\"] []) MultiScript left=[] right=[17]([\"x\"] [] [\"2\"]) MultiScript left=[] right=[15]([\"x\"] [\"i\"] [\"2\"])"},
      {"<mover><mi>x</mi><mo>&#x2192;</mo></mover><mover accent='true'><mi>x</mi><mo>&#x2192;</mo></mover>", "LongArrow t=41 shape=30([\"x\"] []) UnderOver t=44 shape=30([\"x\"])"},
      {"<munder><mi>x</mi><mo>&#x2192;</mo></munder><munder accent='true'><mi>x</mi><mo>&#x2192;</mo></munder>", "LongArrow t=42 shape=30([] [\"x\"]) UnderOver t=43 shape=30([\"x\"])"},
      {"<munder accentunder='true'><mi>x</mi><mo>&#x2192;</mo></munder>", "LongArrow t=42 shape=30([] [\"x\"])"},
      {"<munder><mo>&#x2192;</mo><mtext>text</mtext></munder>", "LongArrow t=41 shape=30([\"text\"] [])"},
      {"<mover><mi>abc</mi><mo>&#x23DE;</mo></mover>", "UnderOver t=46 shape=15([\"abc\"])"},
      {"<mover><mi>x</mi><mo>&#x2227;</mo></mover>", "Wide id=523([\"x\"])"},
      {"<mover><mi>x</mi><mo>^</mo></mover><mover><mi>x</mi><mo>&#x2D9;</mo></mover><mover><mi>xy</mi><mo>&#x2D9;</mo></mover>", "Script t=23([\"x\"] [] [\"^\"]) Accent t=-1 placement=2 code=8([\"x\"]) Accent t=49 placement=2 code=8([\"xy\"])"},
      // A mark of its own size is an accent; stretched, a line or arrow over the base.
      {"<mover accent='true'><mi>y</mi><mo stretchy='false'>&#xAF;</mo></mover><mover><mi>y</mi><mo>&#xAF;</mo></mover>", "Accent t=-1 placement=2 code=2([\"y\"]) UnderOver t=46 shape=23([\"y\"])"},
      {"<mover accent='true'><mi>x</mi><mo stretchy='false'>&#x2DC;</mo></mover>", "Accent t=-1 placement=2 code=4([\"x\"])"},
      {"<mover accent='true'><mi>xyz</mi><mo stretchy='true'>&#x21C4;</mo></mover><mover accent='true'><mi>xyz</mi><mo stretchy='true'>&#x21CC;</mo></mover>", "UnderOver t=46 shape=45([\"xyz\"]) UnderOver t=46 shape=48([\"xyz\"])"},
      {"<mover accent='true'><mi>xyz</mi><mo stretchy='true'>&#x21BD;</mo></mover><mover accent='true'><mi>xyz</mi><mo stretchy='true'>&#x21C1;</mo></mover>", "UnderOver t=46 shape=52([\"xyz\"]) UnderOver t=46 shape=54([\"xyz\"])"},
      {"<munderover><mo>=</mo><mi>a</mi><mi>b</mi></munderover>", "Fraction t=6 shape=25([\"b\"] [\"a\"])"},
      {"<munderover><mo>&#x2261;</mo><mi>a</mi><mi>b</mi></munderover>", "Fraction t=6 shape=58([\"b\"] [\"a\"])"},
      {"<munderover><mo>&#x2192;</mo><mi>a</mi><mi>b</mi></munderover>", "LongArrow t=40 shape=30([\"a\"] [\"b\"])"},
      {"<munderover><mo>&#x2211;</mo><mi>a</mi><mi>b</mi></munderover><mi>c</mi>", "Sum t=39 op=450([\"c\"] [\"b\"] [\"a\"])"},
      {"<munderover><mi>x</mi><mi>a</mi><mi>b</mi></munderover>", "Script t=21([\"x\"] [\"a\"] [\"b\"])"},
      {"<munder><mo>lim</mo><mi>n</mi></munder><munder><mi>x</mi><mo>_</mo></munder>", "Script t=22([\"lim\"] [\"n\"] []) UnderOver t=45 shape=23([\"x\"])"},
      {"<munder><mi>x</mi><mo>&#x23DF;</mo></munder>", "UnderOver t=45 shape=16([\"x\"])"},
      {"<mmultiscripts><mi>x</mi><mprescripts/><none/><mo>&#x2035;</mo></mmultiscripts>", "Accent t=-1 placement=0 code=16([\"x\"])"},
      {"<mmultiscripts><mi>x</mi><mi>a</mi><none/><mprescripts/><mi>b</mi><mi>c</mi></mmultiscripts>", "MultiScript left=[18] right=[16]([\"x\"] [\"b\"] [\"c\"] [\"a\"] [])"},
      {"<mmultiscripts><mi>x</mi><none/><mi>a</mi></mmultiscripts>", "MultiScript left=[] right=[17]([\"x\"] [] [\"a\"])"},
      {"<mmultiscripts><mi>x</mi><none/><none/></mmultiscripts>", "MultiScript left=[] right=[17]([\"x\"] [] [])The Tag is not supported. Ignored. : none\n"},
      {"<mmultiscripts><mi>x</mi><mi>a</mi></mmultiscripts>", "MultiScript left=[] right=[16]([\"x\"] [\"a\"] [])"},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// The editor's platform at an old version: long bases take operator scripts.
TEST(MathMLImportConstructs, ScriptsBeforeTheLayoutGate) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<msub><mi>sin</mi><mn>2</mn></msub>", "Script t=25([\"sin\"] [\"2\"] [])"},
      {"<msup><mi>ab</mi><mo>&#x2032;</mo></msup>", "Script t=26([\"ab\"] [] [Symbol 388])"},
  };
  // clang-format on
  ExpectMathMLShapes(cases, MathMLTarget(0, 400));
}

// Blanks in separators are skipped and the last separator repeats: ', ;' between four children
// gives a comma, then two semicolons. An empty separators value still yields commas, and an empty
// open leaves that side at -1. With both sides empty, a bar separator makes a Mid instead of a
// Fence. The spacing of a notation list matters: two blanks between the diagonal strikes leave
// plain content. For bordered rows, a radius of 50% gives frame 7 and 0.25em frame 10, two
// adjacent sides give frames 1 to 4, top with bottom gives 5, and a single side gives no box.
TEST(MathMLImportConstructs, FencesAndEnclosures) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<mfenced><mi>a</mi><mi>b</mi><mi>c</mi></mfenced>", "Fence t=0 left=3 right=4([\"a\" \",\" \"b\" \",\" \"c\"])"},
      {"<mfenced></mfenced>", "Fence t=0 left=3 right=4([])"},
      {"<mfenced separators=', ;'><mi>a</mi><mi>b</mi><mi>c</mi><mi>d</mi></mfenced>", "Fence t=0 left=3 right=4([\"a\" \",\" \"b\" \";\" \"c\" \";\" \"d\"])"},
      {"<mfenced separators=''><mi>a</mi><mi>b</mi></mfenced>", "Fence t=0 left=3 right=4([\"a\" \",\" \"b\"])"},
      {"<mfenced separators='&#xB7;'><mi>a</mi><mi>b</mi></mfenced>", "Fence t=0 left=3 right=4([\"a\" Symbol 131 \"b\"])"},
      {"<mfenced open='[' close=')'><mi>a</mi></mfenced>", "Fence t=0 left=5 right=4([\"a\"])"},
      {"<mfenced open=''><mi>a</mi></mfenced>", "Fence t=2 left=-1 right=4([\"a\"])"},
      {"<mfenced open='&#x230A;' close='&#x230B;'><mi>a</mi></mfenced>", "Fence t=0 left=11 right=12([\"a\"])"},
      {"<mfenced open='' close='' separators='|'><mi>a</mi><mi>b</mi></mfenced>", "Mid shape=22([\"a\"] [\"b\"])"},
      {"<mfenced open='' close='' separators='&#x2016;'><mi>a</mi><mi>b</mi></mfenced>", "Mid shape=24([\"a\"] [\"b\"])"},
      {"<menclose notation='circle'><mi>x</mi></menclose>", "TempBox frame=7([\"x\"])"},
      {"<menclose notation='box circle'><mi>x</mi></menclose>", "\"x\""},
      {"<menclose><mi>x</mi></menclose>", "\"x\""},
      {"<menclose notation='longdiv'><mi>x</mi></menclose>", "Fraction t=13 shape=-1([\"x\"])"},
      // A line under a sign of its own and the content is that division;
      // under anything else it is no construct the editor has.
      {"<menclose notation='bottom'><mrow><mi>)</mi><mn>34</mn></mrow></menclose>", "Fraction t=54 shape=-1([\"34\"])"},
      {"<menclose notation='bottom'><mi>/</mi><mn>5</mn><mi>x</mi></menclose>", "Fraction t=60 shape=-1([\"5\" \"x\"])"},
      {"<menclose notation='bottom'><mo>)</mo><mn>34</mn></menclose><menclose notation='bottom'><mi>x</mi></menclose>", "\")\" \"34\" \"x\""},
      {"<menclose notation='updiagonalstrike downdiagonalstrike'><mi>x</mi></menclose>", "Through strike=37 accent=-1([\"x\"])"},
      {"<menclose notation='updiagonalstrike  downdiagonalstrike'><mi>x</mi></menclose>", "\"x\""},
      {"<menclose notation='horizontalstrike'><mi>x</mi></menclose><menclose notation='top bottom'><mi>y</mi></menclose>", "Through strike=23 accent=-1([\"x\"]) TempBox frame=5([\"y\"])"},
      // A row framed by its style's borders is the framed box, whatever the
      // order of the declarations; any other style leaves a plain row.
      {"<mrow style='border:0.067em solid;padding:0.17em;'><mi>x</mi></mrow>", "TempBox frame=0([\"x\"])"},
      {"<mrow style='border: 1px solid ; border-radius:50%'><mi>x</mi></mrow>", "TempBox frame=7([\"x\"])"},
      {"<mrow style='border:1px solid;border-radius:0.25em;padding:2px'><mi>x</mi></mrow>", "TempBox frame=10([\"x\"])"},
      {"<mrow style='border-left:1px solid;border-top:1px solid;'><mi>x</mi></mrow>", "TempBox frame=1([\"x\"])"},
      {"<mrow style='border-top:1px solid;border-right:1px solid;'><mi>x</mi></mrow>", "TempBox frame=2([\"x\"])"},
      {"<mrow style='border-bottom:1px solid;border-left:1px solid;'><mi>x</mi></mrow>", "TempBox frame=3([\"x\"])"},
      {"<mrow style='border-right:1px solid;border-bottom:1px solid;'><mi>x</mi></mrow>", "TempBox frame=4([\"x\"])"},
      {"<mrow style='border-top:1px solid;border-bottom:1px solid;'><mi>x</mi></mrow>", "TempBox frame=5([\"x\"])"},
      {"<mrow style='border-left:1px solid;'><mi>x</mi></mrow>", "\"x\""},
      {"<mrow style='border:1px solid;color:red'><mi>x</mi></mrow>", "\"x\""},
      {"<mrow style='padding:1px'><mi>x</mi></mrow>", "\"x\""},
      {"<mrow style='border'><mi>x</mi></mrow>", "\"x\""},
      // A declaration without a colon is dropped, as a browser drops it;
      // line ends written as references are white space around the rest.
      {"<mrow style='border:1px solid;stray'><mi>x</mi></mrow>", "TempBox frame=0([\"x\"])"},
      {"<mrow style='&#10;border:1px solid;&#13;&#10;border-radius:50%&#10;'><mi>x</mi></mrow>", "TempBox frame=7([\"x\"])"},
      {"<mrow style=''><mi>x</mi></mrow>", "\"x\""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// Cells are listed column by column, so rows "a b c" and "d e f" read a d b e c f. The first row
// fixes the column count: a later row's extra cell is dropped with a warning, and a short row is
// filled with empty cells. A one-column table of two rows alone in an mrow becomes a MultiLine,
// but inside mfrac it stays a Matrix. One mlabeledtr makes the first cell of the other rows a
// label as well: labels go into a Matrix of their own, five spaces from the rest, in front with
// side='left' and behind without it.
TEST(MathMLImportConstructs, Tables) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      {"<mtable></mtable><mtable><mtr></mtr></mtable><mi>x</mi>", "\"x\""},
      {"<mtable rowalign='top'><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd><mtd><mi>c</mi></mtd></mtr>"
       "<mtr><mtd><mi>d</mi></mtd><mtd><mi>e</mi></mtd><mtd><mi>f</mi></mtd></mtr></mtable>",
       "Matrix rows=2 cols=3 params=1,1([\"a\"] [\"d\"] [\"b\"] [\"e\"] [\"c\"] [\"f\"])"},
      {"<mtable columnalign='left center right' rowlines='solid none' columnlines='none solid'>"
       "<mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr>"
       "<mtr><mtd/><mtd/><mtd/><mtd/></mtr><mtr><mtd/><mtd/><mtd/><mtd/></mtr></mtable>",
       // The lists' last words repeat between rows and columns, never past the last.
       "Matrix rows=3 cols=4 params=0,0 cell(0,0)=0,0H cell(0,1)=1,0HV cell(0,2)=2,0HV cell(0,3)=2,0H "
       "cell(1,1)=1,0V cell(1,2)=2,0V cell(1,3)=2,0 cell(2,1)=1,0V cell(2,2)=2,0V cell(2,3)=2,0"
       "([\"a\"] [] [] [\"b\"] [] [] [\"c\"] [] [] [\"d\"] [] [])"},
      {"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mtr>"
       "<mtr><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd><mtd><mi>e</mi></mtd></mtr></mtable>",
       "Matrix rows=2 cols=2 params=0,1([\"a\"] [\"c\"] [\"b\"] [\"d\"])The content was not converted : mtr: mtd\n"},
      {"<mtable rowalign='top'><mtr><mtd><mi>a</mi></mtd></mtr><mtr rowalign='bottom'><mtd><mi>b</mi></mtd></mtr>"
       "</mtable><mi>x</mi>",
       "Matrix rows=2 cols=1 params=1,1 cell(1,0)=1,2([\"a\"] [\"b\"]) \"x\""},
      {"<mtable><mtr><mtd><mi>a</mi></mtd><mtd><mi>z</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr>"
       "<mtr><mtd><mi>c</mi></mtd></mtr></mtable>",
       "Matrix rows=3 cols=2 params=0,1([\"a\"] [\"b\"] [\"c\"] [\"z\"] [] [])"},
      {"<mrow><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable></mrow>", "MultiLine h=1 v=0 lines=2([\"a\"] [\"b\"])"},
      {"<mtable><mtr><mtd><mi>a</mi></mtd></mtr></mtable>", "Matrix rows=1 cols=1 params=0,1([\"a\"])"},
      {"<mfrac><mtable><mtr><mtd><mi>a</mi></mtd></mtr><mtr><mtd><mi>b</mi></mtd></mtr></mtable><mn>2</mn></mfrac>", "Fraction t=6 shape=-1([Matrix rows=2 cols=1 params=0,1([\"a\"] [\"b\"])] [\"2\"])"},
      {"<mtable side='left'><mlabeledtr><mtd><mtext>1</mtext></mtd><mtd><mi>a</mi></mtd><mtd><mi>b</mi></mtd></mlabeledtr>"
       "<mtr><mtd><mtext>2</mtext></mtd><mtd><mi>c</mi></mtd><mtd><mi>d</mi></mtd></mtr></mtable>",
       "Matrix rows=2 cols=1 params=0,0([\"1\"] [\"2\"]) Space 4 Space 4 Space 4 Space 4 Space 4 "
       "Matrix rows=2 cols=2 params=0,1([\"a\"] [\"c\"] [\"b\"] [\"d\"])"},
      {"<mtable><mlabeledtr><mtd><mtext>1</mtext></mtd><mtd><mi>a</mi></mtd></mlabeledtr></mtable>", "Matrix rows=1 cols=1 params=0,1([\"a\"]) Space 4 Space 4 Space 4 Space 4 Space 4 Matrix rows=1 cols=1 params=0,0([\"1\"])"},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}

// A character struck through by U+0338 in one token is the negated character
// where Unicode composes one, else the character in the editor's slash
// through it; never a lone overlay read as a division.
TEST(MathMLImportConstructs, ACharacterWithTheOverlayIsNegated) {
  // clang-format off
  const MathMLShapeCase cases[] = {
      // Each as its precomposed character reads.
      {"<mo>=&#x338;</mo>", "Unicode 8800"},
      {"<mo>&#x2208;&#x338;</mo>", "Symbol 559"},
      {"<mo>&#x2261;&#x338;</mo>", "Symbol 564"},
      {"<mo>&#x2282;&#x338;</mo>", "Symbol 557"},
      {"<mi>x&#x338;</mi>", "Through strike=21 accent=0([\"x\"])"},
      {"<mi>&#x3B1;&#x338;</mi>", "Through strike=21 accent=0([Symbol 57])"},
      {"<mtext>a&#x338;b</mtext>", "Through strike=21 accent=0([\"a\"]) \"b\""},
  };
  // clang-format on
  ExpectMathMLShapes(cases);
}
