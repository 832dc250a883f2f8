/*
 * Checks the XML document wrapper from both sides: building a document node by node and writing it
 * out, and parsing a text and reading names, values and attributes from it. Failures are expected
 * to show as empty nodes, empty strings or false, with the cause recorded in the CMlError
 * singleton. That singleton and the static prefix of CMlXMLNode are shared by all documents, so
 * the fixture puts them back around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "MathMLConvert/xml/parser/MathMLEntityResolver.h"
#include "platform/tests/MissingTool.h"

namespace {

const char* const kMathMLNamespace = "http://www.w3.org/1998/Math/MathML";

// Blanks and line breaks go, but tabs stay. The blanks inside tags go as well, which does no harm
// as long as both sides of a comparison pass through here.
std::string WithoutWhitespace(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\r'; }),
             text.end());
  return text;
}

class XmlDocument : public ::testing::Test {
 protected:
  // Both are global state: an error or a prefix left by an earlier test would otherwise change
  // what this one sees.
  void SetUp() override {
    CMlError::GetInstance()->ResetError();
    CMlXMLNode::SetPrefix("");
  }
  // Runs even when an ASSERT ends the test early, so a prefix set in the test does not outlive it.
  void TearDown() override { CMlXMLNode::SetPrefix(""); }
};

TEST_F(XmlDocument, BuildsAndSerialisesWithTheElementPrefix) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("m:math", kMathMLNamespace));
  // The root was named "m:math" in full, while elements created from here on get the prefix added,
  // "mi" becoming "m:mi". The prefix is given without its colon here, unlike in
  // CMlXMLNode::SetPrefix.
  document.SetPrefix("m");
  CMlXMLElement root = document.GetRootElement();
  CMlXMLElement mi = document.CreateElement("mi");
  EXPECT_EQ(mi.GetNodeName(), "m:mi");
  CMlXMLText x = document.CreateTextNode("x");
  mi.AppendChild(x);
  root.AppendChild(mi);
  CMlXMLElement mo = document.CreateElement("mo");
  mo.SetAttribute("stretchy", "false");
  // The reference is written back as "&plus;", not as the character it stands for.
  CMlXMLEntityReference plus = document.CreateEntityReference("plus");
  mo.AppendChild(plus);
  // Although created after "mi", this element must come out first in the text.
  root.InsertFirst(mo);
  CMlXMLComment note = document.CreateComment("note");
  root.AppendChild(note);

  const std::string compact = document.GetXML(kXmlOutputCompact);
  EXPECT_EQ(compact,
            "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><m:mo stretchy=\"false\">&plus;</m:mo>"
            "<m:mi>x</m:mi><!--note--></m:math>");
  EXPECT_EQ(compact.find("<?xml"), std::string::npos);
  const std::string pretty = document.GetXML(kXmlOutputPrettyPrint);
  EXPECT_NE(pretty, compact);
  // The pretty form may add only blanks and line breaks to the compact one.
  EXPECT_EQ(WithoutWhitespace(pretty), WithoutWhitespace(compact));
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorNone);
}

TEST_F(XmlDocument, WritesOneElementAsItStandsInTheCompactDocument) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("root", ""));
  document.SetPrefix("m");
  CMlXMLElement root = document.GetRootElement();
  CMlXMLElement math = document.AppendElement(root, "math");
  // The prefix is declared by hand as an ordinary attribute, on the inner element, because the
  // root was created without a namespace. The element's text therefore carries its own
  // declaration.
  math.SetAttribute("xmlns:m", kMathMLNamespace);
  CMlXMLElement mi = document.AppendElement(math, "mi");
  document.AppendTextNode(mi, "a&b<c");
  CMlXMLElement empty = document.AppendElement(math, "mspace");

  const std::string whole = document.GetXML(kXmlOutputCompact);
  const std::string alone = document.GetElementXML(math);
  // Putting the root's tags around the element's text must give the whole document, which also
  // covers the escaping of "a&b<c".
  EXPECT_EQ("<root>" + alone + "</root>", whole);
  EXPECT_EQ(document.GetElementXML(empty), "<m:mspace/>");
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorNone);

  // A node that is no element of this built document gives nothing.
  CMlXMLDocument other;
  // This document has a root of its own, so the refusal comes from the node belonging elsewhere,
  // not from the document being empty.
  ASSERT_TRUE(other.CreateByRoot("root", ""));
  EXPECT_EQ(other.GetElementXML(math), "");
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);
  // Cleared so that the second parse error below is known to come from the parsed document.
  CMlError::GetInstance()->ResetError();
  CMlXMLDocument parsed;
  ASSERT_TRUE(parsed.CreateByXML("<a><b/></a>"));
  // The element does belong to this document, but the document was parsed and not built, and that
  // is refused too.
  EXPECT_EQ(parsed.GetElementXML(parsed.GetRootElement()), "");
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);
}

// A thread's documents reuse the nodes of the one before: the names each
// node held then never show through.
TEST_F(XmlDocument, NodesReusedFromTheLastDocumentTakeOnlyTheirNewNames) {
  {
    // The inner block destroys this document before the next is created, which lets its nodes be
    // used again. The new nodes then differ from the old in name, length and kind, so any remnant
    // would show.
    CMlXMLDocument earlier;
    ASSERT_TRUE(earlier.CreateByRoot("root", ""));
    CMlXMLElement root = earlier.GetRootElement();
    for (const char* name : {"mi", "mrow", "mo", "semantics", "mn"}) earlier.AppendElement(root, name);
  }
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("r", ""));
  CMlXMLElement root = document.GetRootElement();
  CMlXMLElement mo = document.AppendElement(root, "mo");
  document.AppendTextNode(mo, "+");
  document.AppendElement(root, "mtext");
  document.AppendElement(root, "m");
  // Text directly under the root takes a place where an element stood before; it must report
  // "#text" and not an old element name.
  document.AppendTextNode(root, "t");
  EXPECT_EQ(document.GetXML(kXmlOutputCompact), "<r><mo>+</mo><mtext/><m/>t</r>");
  const CMlXMLNodeList children = root.GetNodeList();
  ASSERT_EQ(children.GetLength(), 4);
  EXPECT_EQ(children.GetItem(0).GetNodeName(), "mo");
  EXPECT_EQ(children.GetItem(1).GetNodeName(), "mtext");
  EXPECT_EQ(children.GetItem(2).GetNodeName(), "m");
  EXPECT_EQ(children.GetItem(3).GetNodeType(), kXmlNodeText);
  EXPECT_EQ(children.GetItem(3).GetNodeName(), "#text");
  EXPECT_EQ(mo.GetNodeList().GetItem(0).GetNodeName(), "#text");
}

TEST_F(XmlDocument, ReadsNamesWithoutTheNodePrefix) {
  CMlXMLDocument document;
  ASSERT_TRUE(
      document.CreateByXML("<mml:math xmlns:mml='http://www.w3.org/1998/Math/MathML'>"
                           "<mml:mfrac/><mfrac/></mml:math>"));
  // Set after parsing and still effective, since the prefix is taken off when a name is read. It
  // includes the colon, and a name without it, like the second "mfrac", comes back unchanged.
  CMlXMLNode::SetPrefix("mml:");
  CMlXMLNodeList children = document.GetRootElement().GetNodeList();
  ASSERT_EQ(children.GetLength(), 2);
  EXPECT_EQ(children.GetItem(0).GetNodeName(), "mfrac");
  EXPECT_EQ(children.GetItem(1).GetNodeName(), "mfrac");
  EXPECT_EQ(document.GetRootElement().GetNodeName(), "math");
  // The index 2 equals the length; like a negative index it gives an empty node, so callers can
  // step past the end and test IsEmpty.
  EXPECT_TRUE(children.GetItem(2).IsEmpty());
  EXPECT_TRUE(children.GetItem(-1).IsEmpty());
  EXPECT_EQ(children.GetItem(0).GetParentNode().GetNodeType(), kXmlNodeElement);
}

TEST_F(XmlDocument, InvisibleTimesReadsAsEmpty) {
  CMlXMLDocument document;
  ASSERT_TRUE(
      document.CreateByXML("<math><mo>\xE2\x81\xA2</mo><mo>\xE2\x81\xA2x</mo><mo>x\xE2\x81\xA2</mo>"
                           "<mi a='\xE2\x81\xA2'>\xCE\xB1</mi></math>"));
  CMlXMLNodeList items = document.GetRootElement().GetNodeList();
  ASSERT_EQ(items.GetLength(), 4);
  EXPECT_EQ(items.GetItem(0).GetNodeList().GetItem(0).GetNodeValue(), "");
  // A value that begins with the character reads as empty even when more follows, so the "x" is
  // lost here; at the end of a value, as in the next item, it is kept.
  EXPECT_EQ(items.GetItem(1).GetNodeList().GetItem(0).GetNodeValue(), "");
  EXPECT_EQ(items.GetItem(2).GetNodeList().GetItem(0).GetNodeValue(), "x\xE2\x81\xA2");
  EXPECT_EQ(items.GetItem(3).GetAttrValue("a"), "");
  CMlXMLNode alpha = items.GetItem(3).GetNodeList().GetItem(0);
  EXPECT_EQ(alpha.GetNodeValue(), "\xCE\xB1");
  EXPECT_TRUE(alpha.IsMultiByte());
  EXPECT_FALSE(items.GetItem(2).IsMultiByte());  // an element has no value
}

TEST_F(XmlDocument, AttributesAndStepping) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByXML("<mi mathvariant='bold'> a b\t</mi>"));
  CMlXMLElement mi = document.GetRootElement();
  EXPECT_TRUE(mi.IsAttrValue("mathvariant"));
  EXPECT_FALSE(mi.IsAttrValue("missing"));
  EXPECT_EQ(mi.GetAttrValue("mathvariant"), "bold");
  // The code is that of the value's first character, 'b' of "bold", and 0 for a missing attribute.
  EXPECT_EQ(mi.GetAttrValueCode("mathvariant"), 'b');
  EXPECT_EQ(mi.GetAttrValue("missing"), "");
  EXPECT_EQ(mi.GetAttrValueCode("missing"), 0);

  CMlXMLNode text = mi.GetNodeList().GetItem(0);
  // Starts as true so that the later check proves the call wrote it.
  bool multiByte = true;
  unsigned short code = 0;
  std::string character;
  unsigned long position = 0;
  // GetMultiByte returns false while it delivers a character and true once the text is finished.
  // The position carries over from call to call and must start at 0; the leading blank is passed
  // over, so "a" comes first.
  ASSERT_FALSE(text.GetMultiByte(multiByte, code, character, position));
  EXPECT_EQ(character, "a");
  EXPECT_EQ(code, 'a');
  EXPECT_FALSE(multiByte);
  ASSERT_FALSE(text.GetMultiByte(multiByte, code, character, position));
  EXPECT_EQ(character, "b");
  // Only the tab is left, and white space alone counts as finished.
  EXPECT_TRUE(text.GetMultiByte(multiByte, code, character, position));
  position = 1000;  // past the end is finished, not a read out of bounds
  EXPECT_TRUE(text.GetMultiByte(multiByte, code, character, position));
}

TEST_F(XmlDocument, MathML2DocumentKeepsEntityReferences) {
  // Without the DTD's files the test cannot find the entity definitions, so it is skipped rather
  // than failed.
  if (!std::filesystem::exists(vorne::xml::BundledMathMLDtdFolder() / "mathml2.dtd"))
    VORNE_SKIP_FOR_MISSING_TOOL("MathML 2 DTD not installed");
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByXML(
      "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" "
      "\"http://www.w3.org/Math/DTD/mathml2/mathml2.dtd\">"
      "<math xmlns='http://www.w3.org/1998/Math/MathML'><mi>&alpha;</mi><mo>&InvisibleTimes;</mo></math>"));
  CMlXMLNodeList items = document.GetRootElement().GetNodeList();
  ASSERT_EQ(items.GetLength(), 2);
  CMlXMLNode reference = items.GetItem(0).GetNodeList().GetItem(0);
  // The reference stays in the tree as a node of its own, named after the entity, with its
  // replacement text as a child. Code that looks only for text nodes directly under "mi" would
  // miss the alpha.
  ASSERT_EQ(reference.GetNodeType(), kXmlNodeEntityReference);
  EXPECT_EQ(reference.GetNodeName(), "alpha");
  EXPECT_EQ(reference.GetNodeList().GetItem(0).GetNodeValue(), "\xCE\xB1");
}

TEST_F(XmlDocument, FailuresAreRecordedNotThrown) {
  struct Case {
    const char* text;
    const char* function;
  };
  // clang-format off
    const Case cases[] = {
        {"<math><mi>x</math>", "CMlXMLDocument::CreateByXML XML Exception"},
        {"", "CMlXMLDocument::CreateByXML XML Exception"},
        {"\xFF\xFE\x00<", "CMlXMLDocument::CreateByXML XML Exception"},
        {"<math>&undefined;</math>", "CMlXMLDocument::CreateByXML XML Exception"},
        {"<?xml version='1.0'?><!-- only a comment -->", "CMlXMLDocument::CreateByXML XML Exception"},
    };
  // clang-format on
  for (const Case& c : cases) {
    // Reset for each case, so that the code and function name checked below were recorded by this
    // parse and not the last one.
    CMlError::GetInstance()->ResetError();
    CMlXMLDocument document;
    EXPECT_FALSE(document.CreateByXML(c.text)) << c.text;
    EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse) << c.text;
    EXPECT_EQ(CMlError::GetInstance()->GetFunctionName(), c.function) << c.text;
    EXPECT_EQ(CMlError::GetInstance()->GetErrorMessage(), "Parse error");
  }

  CMlError::GetInstance()->ResetError();
  CMlXMLDocument empty;
  // A document that was never created gives an empty root and records the call that asked for it.
  // Each later failure replaces the function name, which is why it is checked right after each
  // call.
  EXPECT_TRUE(empty.GetRootElement().IsEmpty());
  EXPECT_EQ(CMlError::GetInstance()->GetFunctionName(), "CMlXMLDocument::GetRootElement");
  EXPECT_EQ(empty.GetXML(0), "");
  EXPECT_EQ(CMlError::GetInstance()->GetFunctionName(), "CMlXMLDocument::GetXML");
  EXPECT_TRUE(empty.CreateElement("mi").IsEmpty());

  CMlXMLDocument bad;
  // An XML name cannot begin with a digit.
  EXPECT_FALSE(bad.CreateByRoot("1math", kMathMLNamespace));
  EXPECT_EQ(CMlError::GetInstance()->GetFunctionName(), "CMlXMLDocument::CreateByRoot");
}

TEST_F(XmlDocument, AppendsElementsAndTextsUnderParentsOfItsOwnOnly) {
  CMlXMLDocument first;
  CMlXMLDocument second;
  ASSERT_TRUE(first.CreateByRoot("math", kMathMLNamespace));
  ASSERT_TRUE(second.CreateByRoot("math", kMathMLNamespace));
  CMlXMLElement root = first.GetRootElement();
  CMlXMLElement mi = first.AppendElement(root, "mi");
  EXPECT_TRUE(mi.GetParentNode().IsSameNode(root));
  EXPECT_TRUE(first.AppendTextNode(mi, "x").GetParentNode().IsSameNode(mi));
  // A blank is not allowed in an XML name, so no element is made and the caller gets an empty
  // node.
  EXPECT_TRUE(first.AppendElement(root, "no good").IsEmpty());

  // A parent of another document takes nothing: the new nodes stay outside.
  CMlXMLElement foreign = second.GetRootElement();
  // The element is created but not attached. The caller gets a usable node without a parent, so
  // success has to be tested by the parent and not by IsEmpty alone.
  CMlXMLElement stray = first.AppendElement(foreign, "mo");
  ASSERT_FALSE(stray.IsEmpty());
  EXPECT_TRUE(stray.GetParentNode().IsEmpty());
  CMlXMLText strayText = first.AppendTextNode(foreign, "y");
  ASSERT_FALSE(strayText.IsEmpty());
  EXPECT_TRUE(strayText.GetParentNode().IsEmpty());

  // An element made by name only stands in no namespace, as the DOM has it.
  EXPECT_EQ(first.GetXML(kXmlOutputCompact),
            "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi xmlns=\"\">x</mi></math>");
  // The second document is still just its root, so nothing was attached to the foreign parent.
  EXPECT_EQ(second.GetXML(kXmlOutputCompact), "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"/>");
}

TEST_F(XmlDocument, BadNamesAndForeignNodesDoNotThrow) {
  CMlXMLDocument first;
  CMlXMLDocument second;
  ASSERT_TRUE(first.CreateByRoot("math", kMathMLNamespace));
  ASSERT_TRUE(second.CreateByRoot("math", kMathMLNamespace));
  EXPECT_TRUE(first.CreateElement("no good").IsEmpty());
  EXPECT_TRUE(first.CreateEntityReference("a b").IsEmpty());
  CMlXMLElement root = first.GetRootElement();
  // SetAttribute reports nothing here; that the name was refused shows only in the attribute being
  // absent.
  root.SetAttribute("bad name", "x");
  EXPECT_FALSE(root.IsAttrValue("bad name"));

  CMlXMLElement foreign = second.CreateElement("mi");
  // A node belongs to the document that created it, so appending it elsewhere gives an empty node.
  // ImportNode makes a counterpart owned by this document, and that one can be appended.
  EXPECT_TRUE(root.AppendChild(foreign).IsEmpty());
  CMlXMLNode imported = first.ImportNode(foreign, true);
  ASSERT_FALSE(imported.IsEmpty());
  EXPECT_FALSE(root.AppendChild(imported).IsEmpty());
  // A default-constructed node holds nothing: appending it is refused, and its type, value and
  // list of children read as none, empty and zero.
  CMlXMLNode nothing;
  EXPECT_TRUE(root.AppendChild(nothing).IsEmpty());
  EXPECT_EQ(nothing.GetNodeType(), kXmlNodeNone);
  EXPECT_EQ(nothing.GetNodeValue(), "");
  EXPECT_EQ(nothing.GetNodeList().GetLength(), 0);
}

}  // namespace
