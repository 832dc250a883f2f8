/*
 * Checks the intermediate tree on small trees built by hand: the unset values and comparison of
 * attributes, the ownership of nodes, and the calls that spread colour, face or script size. Nodes
 * made with new are handed to a container, which frees what it still holds when it is deleted.
 * Where a call changes several nodes, the result is compared as DumpTree text, so an unwanted
 * change elsewhere in the tree fails too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "MathMLConvert/tests/TreeDump.h"
#include "MathMLConvert/tests/TreeTestHelpers.h"
#include "MathMLConvert/tree/CMlFraction.h"
#include "MathMLConvert/tree/CMlPhantom.h"
#include "MathMLConvert/tree/CMlSymbol.h"
#include "MathMLConvert/tree/CMlTopEquation.h"

// DumpAttribute compares with these same values to decide which fields to leave out, so a changed
// default would alter the dumps as well.
TEST(MlTree, FreshAttributeHoldsItsUnsetValues) {
  CMlAttribute a;
  EXPECT_FALSE(a.m_bExist);
  EXPECT_EQ(a.m_iNudgeX, 0);
  EXPECT_EQ(a.m_iNudgeY, 0);
  EXPECT_EQ(a.m_uiColor, 0u);
  EXPECT_EQ(a.m_iColorIndex, 0);
  EXPECT_EQ(a.m_dSize, -1);
  EXPECT_EQ(a.m_iFace, -1);
  EXPECT_EQ(a.m_iFontIndex, -1);
  EXPECT_EQ(a.m_iStyle, -1);
  EXPECT_TRUE(a.m_strSizeUnit.empty());
  EXPECT_TRUE(a.m_strFontName.empty());
}

TEST(MlTree, RemovedNodesSurviveTheirFormerContainer) {
  // The unique_ptr owns this box while the tree only borrows it. It has to be taken out of the
  // root before the root is destroyed, or it would be deleted twice.
  auto kept = std::make_unique<CMlBox>();
  CMlSymbol* last = nullptr;
  {
    CMlTopEquation root;
    root.AddChild(kept.get());
    last = new CMlSymbol(3, 0);
    root.AddChild(last);
    EXPECT_EQ(last->GetParent(), &root);
    EXPECT_EQ(root.GetChild(2), nullptr);  // index equal to the count
    // Takes out the symbol, the last child; the next call then takes out the box. Neither call
    // deletes what it removes.
    root.RemoveLastChild();
    root.RemoveAllChildren();
    root.RemoveLastChild();  // nothing left: no effect
    EXPECT_EQ(root.GetNumOfChildren(), 0u);
  }
  EXPECT_EQ(last->m_iSymbolId, 3);  // still alive: the caller owns it
  delete last;
}

TEST(MlTree, DeletingTheRootFreesNamedBoxesAndTheirContent) {
  // Leak checking under the sanitizer build catches a box left behind.
  auto* root = new CMlTopEquation;
  // The fraction brings its own numerator and denominator boxes, which are filled before it joins
  // the tree. The single delete of the root must reach the fraction, both boxes and both
  // characters.
  auto* fraction = new CMlFraction(6, -1);
  AddText(fraction->GetNumeBox(), "a");
  AddText(fraction->GetDenoBox(), "b");
  root->AddChild(fraction);
  EXPECT_EQ(fraction->GetNumeBox()->GetParent(), fraction);
  delete root;
}

TEST(MlTree, AttributeSearchAndChangeAgainstContext) {
  CMlTopEquation root;
  CMlAttribute rootAttribute = PresentAttribute();
  rootAttribute.m_dSize = 12;
  rootAttribute.m_iFace = 0;
  root.SetAttribute(rootAttribute);
  auto* box = new CMlBox;
  root.AddChild(box);
  auto* symbol = new CMlSymbol(1, 0);
  box->AddChild(symbol);
  // The box between has no present attribute, so the search climbs past it to the root. Comparing
  // addresses shows that the root's own object is returned, not a copy.
  EXPECT_EQ(symbol->GetExistAttribute(), &root.GetAttribute());

  bool colour, size, face;
  // The last argument says whether a differing style counts as a change of face; it is false here
  // and true in the last call.
  symbol->CheckAttributeChange(colour, size, face, false);
  EXPECT_FALSE(colour || size || face);  // no attribute of its own

  // Starting from the root's attribute keeps the face at 0, so only the fields set below can count
  // as changes.
  CMlAttribute own = rootAttribute;
  own.m_uiColor = 0xFF0000;
  own.m_dSize = 12;
  own.m_strSizeUnit = "pt";  // same size, other unit
  own.m_iStyle = 2;
  symbol->SetAttribute(own);
  symbol->CheckAttributeChange(colour, size, face, false);
  EXPECT_TRUE(colour);
  EXPECT_TRUE(size);
  EXPECT_FALSE(face);
  symbol->CheckAttributeChange(colour, size, face, true);
  EXPECT_TRUE(face);  // the style differs
  // The symbol is the box's only child, so the node itself counts in this search.
  EXPECT_TRUE(symbol->HasSiblingType(kMlTypeSymbol));
  EXPECT_FALSE(symbol->HasSiblingType(kMlTypeFraction));
}

TEST(MlTree, AttributeTexts) {
  CMlSymbol node(1, 0);
  CMlAttribute a = PresentAttribute();
  a.m_uiColor = 0x00ff10;
  a.m_dSize = 12;
  node.SetAttribute(a);
  EXPECT_EQ(node.GetColor(), "#00ff10");
  // An unset unit is written as "pt", and the size has one decimal: 12 gives "12.0" and, further
  // down, 1.26 gives "1.3".
  EXPECT_EQ(node.GetFontSize(), "12.0pt");
  a.m_strSizeUnit = "em";
  a.m_dSize = 1.26;
  node.SetAttribute(a);
  EXPECT_EQ(node.GetFontSize(), "1.3em");

  struct Case {
    int face;
    const char* text;
  };
  // The results fit a reading by bits, 2 for bold and 4 for italic: 6 holds both, and so does -1,
  // whose bits are all set.
  for (const Case& c : {Case{0, ""}, Case{1, ""}, Case{2, "bold"}, Case{4, "italic"}, Case{6, "bold-italic"},
                        Case{-1, "bold-italic"}}) {
    a.m_iFace = c.face;
    node.SetAttribute(a);
    EXPECT_EQ(node.GetFontFace(), c.text) << c.face;
  }
}

// The left operand's -1 matches any size or face, but a -1 on the right is compared as a value, so
// swapping the operands changes the answer.
TEST(MlTree, EqualSizeFaceColourTreatsOnlyOwnUnsetValuesAsWildcards) {
  CMlAttribute loose = PresentAttribute();  // size -1, face -1
  CMlAttribute firm = PresentAttribute();
  firm.m_dSize = 12;
  firm.m_iFace = 2;
  EXPECT_TRUE(loose.IsEqualSizeFaceColor(firm));
  EXPECT_FALSE(firm.IsEqualSizeFaceColor(loose));
  // These three styles on the left operand make the comparison fail although size, face and colour
  // would match; 36 does not.
  for (int style : {33, 34, 35}) {
    loose.m_iStyle = style;
    EXPECT_FALSE(loose.IsEqualSizeFaceColor(firm)) << style;
  }
  loose.m_iStyle = 36;
  EXPECT_TRUE(loose.IsEqualSizeFaceColor(firm));
  // The colour 0 of the left operand is no wildcard: 0 against 1 is unequal.
  firm.m_uiColor = 1;
  EXPECT_FALSE(loose.IsEqualSizeFaceColor(firm));
}

// Face 4 in "Times" on the left equals face 0 in "Times Italic" on the right. This operator== is
// not symmetric, so the order of operands matters to callers.
TEST(MlTree, ItalicFamilyEqualsItsItalicNamedPlainFamilyOneWayOnly) {
  CMlAttribute italic = PresentAttribute();
  italic.m_iFace = 4;
  italic.m_strFontName = "Times";
  italic.m_iFontIndex = 2;
  CMlAttribute plainItalicFamily = italic;
  plainItalicFamily.m_iFace = 0;
  plainItalicFamily.m_strFontName = "Times Italic";
  EXPECT_TRUE(italic == plainItalicFamily);
  EXPECT_FALSE(plainItalicFamily == italic);
  // Only the family's own name with " Italic" after it is its italic family.
  for (const char* other : {"Times", "Times Italic ", "Time Italic", "Times Bold Italic", "TimesItalic", "Times italic",
                            "Timex Italic", " Italic"}) {
    CMlAttribute otherFamily = plainItalicFamily;
    otherFamily.m_strFontName = other;
    EXPECT_FALSE(italic == otherFamily) << other;
  }

  // A face of -1 on the left matches face 4, yet the font index and the size must still agree.
  CMlAttribute anyFace = italic;
  anyFace.m_iFace = -1;
  EXPECT_TRUE(anyFace == italic);
  anyFace.m_iFontIndex = 3;
  EXPECT_FALSE(anyFace == italic);
  CMlAttribute otherSize = italic;
  otherSize.m_dSize = 10;
  EXPECT_FALSE(otherSize == italic);
}

TEST(MlTree, UnitRatios) {
  struct Case {
    const char* unit;
    double ratio;
  };
  // The empty unit gives 1.0, the same as "px".
  for (const Case& c : {Case{"em", 220}, Case{"ex", 140}, Case{"pt", 50}, Case{"in", 0.7}, Case{"mm", 0.028},
                        Case{"cm", 0.0028}, Case{"pc", 4.17}, Case{"px", 1.0}, Case{"", 1.0}})
    EXPECT_DOUBLE_EQ(CMlAttribute::GetUnitRatio(c.unit), c.ratio) << c.unit;
}

TEST(MlTree, PhantomColourReachesOnlyPhantomContent) {
  CMlTopEquation root;
  root.SetAttribute(PresentAttribute());
  auto* box = new CMlBox;
  root.AddChild(box);
  AddText(box, "x");
  auto* phantom = new CMlPhantom;
  box->AddChild(phantom);
  AddText(phantom, "y");
  // A construct under the phantom takes the colour with its content, so
  // that its own ink is unseen too; the phantom keeps its own.
  auto* inner = new CMlBox;
  phantom->AddChild(inner);
  AddText(inner, "z");

  // The character "y", the inner box and "z" start without an attribute; their braces in the dump
  // show that the call also makes one present.
  root.SetPhantomColor(0xFFFFFF, 5, false);
  EXPECT_EQ(DumpTree(&root),
            "TopEquation {}\n"
            "  Box\n"
            "    Character \"x\"\n"
            "    Phantom\n"
            "      Character \"y\" {color=ffffff ci=5}\n"
            "      Box {color=ffffff ci=5}\n"
            "        Character \"z\" {color=ffffff ci=5}\n");
}

// The root and the box have present attributes with no face and still show "{}" afterwards. The
// first symbol goes from -1 to 0, while the bold one keeps its 2.
TEST(MlTree, FaceDefaultReachesEveryLeafButNoContainer) {
  CMlTopEquation root;
  root.SetAttribute(PresentAttribute());
  auto* box = new CMlBox;
  box->SetAttribute(PresentAttribute());
  root.AddChild(box);
  auto* leaf = new CMlSymbol(2, 0);
  leaf->SetAttribute(PresentAttribute());
  box->AddChild(leaf);
  auto* bold = new CMlSymbol(3, 0);
  CMlAttribute boldAttribute = PresentAttribute();
  boldAttribute.m_iFace = 2;
  bold->SetAttribute(boldAttribute);
  box->AddChild(bold);
  root.SetFontFaceDefaultToNone();
  EXPECT_EQ(DumpTree(&root),
            "TopEquation {}\n"
            "  Box {}\n"
            "    Symbol 2 {face=0}\n"
            "    Symbol 3 {face=2}\n");
}

TEST(MlTree, ScriptSizesFillOnlyUnsetSizesBelowTheFirstLevel) {
  CMlSymbol node(1, 0);
  node.SetAttribute(PresentAttribute());
  int level = 1;
  node.SetMathMLScriptFontSize(level, 7, "pt", 5, "pt");
  EXPECT_EQ(node.GetAttribute().m_dSize, -1);
  level = 3;
  // At level 3 the second pair is taken. Its unit differs from the first pair's, which shows that
  // size and unit come from the same pair.
  node.SetMathMLScriptFontSize(level, 7, "pt", 5, "px");
  EXPECT_EQ(node.GetAttribute().m_dSize, 5);
  EXPECT_EQ(node.GetAttribute().m_strSizeUnit, "px");
  level = 2;
  node.SetMathMLScriptFontSize(level, 7, "pt", 5, "pt");
  EXPECT_EQ(node.GetAttribute().m_dSize, 5);  // already set
}
