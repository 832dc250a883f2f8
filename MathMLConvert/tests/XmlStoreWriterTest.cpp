// A document built in memory is written by our own serialiser; the same tree
// built in the XML library's DOM (a parsed document takes the same calls) and
// written by the library's serialiser must give the same text, compact and
// pretty-printed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"

namespace {

using Build = std::function<void(CMlXMLDocument&, CMlXMLElement&)>;

struct Case {
  const char* name;
  Build build;
};

void Mixed(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLElement a = d.CreateElement("a");
  root.AppendChild(a);
  a.SetAttribute("t", "q\"'<>&\t\n\r x");
  a.SetAttribute("b", "2");
  CMlXMLText text = d.CreateTextNode("q\"'<>&\t\n\r x \xC3\xA9\xE2\x81\xA2\xF0\x9D\x91\x8E \xFF");
  a.AppendChild(text);
  CMlXMLElement b = d.CreateElement("b");
  a.AppendChild(b);
  CMlXMLElement c = d.CreateElement("c");
  root.AppendChild(c);
  CMlXMLComment note = d.CreateComment("com <&> x");
  c.AppendChild(note);
  CMlXMLElement e = d.CreateElement("e");
  c.AppendChild(e);
  CMlXMLComment lone = d.CreateComment("lone");
  e.AppendChild(lone);
  CMlXMLEntityReference plus = d.CreateEntityReference("plus");
  e.AppendChild(plus);
  CMlXMLText blank = d.CreateTextNode("  \n   ");
  c.AppendChild(blank);
  CMlXMLElement f = d.CreateElement("f");
  c.AppendChild(f);
  CMlXMLText indent = d.CreateTextNode("\n      ");
  f.AppendChild(indent);
  CMlXMLElement g = d.CreateElement("g");
  f.AppendChild(g);
  CMlXMLText empty = d.CreateTextNode("");
  g.AppendChild(empty);
  CMlXMLElement h = d.CreateElement("h");
  root.AppendChild(h);
  CMlXMLText x = d.CreateTextNode("x");
  h.AppendChild(x);
  CMlXMLElement h2 = d.CreateElement("h2");
  h.AppendChild(h2);
  CMlXMLText y = d.CreateTextNode("y\n");
  h.AppendChild(y);
  CMlXMLElement h3 = d.CreateElement("h3");
  h.AppendChild(h3);
  // moves: a node appended again leaves its old place
  root.InsertFirst(h3);
  CMlXMLComment top = d.CreateComment("top");
  root.InsertFirst(top);
  a.AppendChild(b);
}

void Prefixed(CMlXMLDocument& d, CMlXMLElement& root) {
  d.SetPrefix("m");
  CMlXMLElement math = d.CreateElement("math");
  root.AppendChild(math);
  math.SetAttribute("xmlns:m", "http://www.w3.org/1998/Math/MathML");
  CMlXMLElement mi = d.CreateElement("mi");
  math.AppendChild(mi);
  mi.SetAttribute("mathvariant", "bold");
  mi.SetAttribute("mathvariant", "italic");
  mi.SetAttribute("a b", "refused");
  CMlXMLText x = d.CreateTextNode("x");
  mi.AppendChild(x);
}

void Imported(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLDocument other;
  ASSERT_TRUE(
      other.CreateByXML("<q xmlns='urn:x' xmlns:p='urn:p' z='1' a='2'><p:r p:b='2'>t&amp;<s/>"
                        "<![CDATA[c]]></p:r><!--c--><?pi data?></q>"));
  CMlXMLElement foreign = other.GetRootElement();
  CMlXMLNode deep = d.ImportNode(foreign, true);
  root.AppendChild(deep);
  CMlXMLNode shallow = d.ImportNode(foreign, false);
  root.AppendChild(shallow);
  CMlXMLElement plain = d.CreateElement("plain");
  CMlXMLNode inside = deep;
  inside.AppendChild(plain);
}

// Texts longer than a word, malformed bytes after and between plain runs,
// and a sequence cut short at the end.
void LongTexts(CMlXMLDocument& d, CMlXMLElement& root) {
  for (const char* value : {"abcdefghijklmnopqrstuvwxyz <&> 0123456789", "abcdefghijklmnop\xFFqrstuvwxyz\x80",
                            "abcdefgh\xC3\xA9ijklmnopqrstuvw\xE2\x81", "\xF0\x9D\x91\x8E\xF0\x9D\x91"}) {
    CMlXMLElement element = d.CreateElement("t");
    root.AppendChild(element);
    element.SetAttribute("v", value);
    CMlXMLText text = d.CreateTextNode(value);
    element.AppendChild(text);
    const std::string kept(value);  // taken by reference, not given up
    CMlXMLText copied = d.CreateTextNode(kept);
    element.AppendChild(copied);
  }
}

void Invalid(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLText text = d.CreateTextNode("a\x01z");
  root.AppendChild(text);
}

void NonCharacter(CMlXMLDocument& d, CMlXMLElement& root) { root.SetAttribute("v", "a\xEF\xBF\xBEz"); }

// Escapes and allowed three-byte characters (U+FFFD, U+FEFF) before a refused one.
void LateNonCharacter(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLText text = d.CreateTextNode("&<\xEF\xBF\xBD\xEF\xBB\xBF>\r\xEF\xBF\xBF");
  root.AppendChild(text);
}

void LateControlInAttribute(CMlXMLDocument& d, CMlXMLElement& root) {
  root.SetAttribute("v", "&\"\t\n\r\xEF\xBF\xBD\x1F");
}

// Elements made and appended in one step: under an element, under a text
// (refused, the element stays outside), and with a name that is refused.
void AppendedInOneStep(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLElement row = d.AppendElement(root, "row");
  CMlXMLElement leaf = d.AppendElement(row, "leaf");
  leaf.SetAttribute("v", "1");
  CMlXMLText text = d.CreateTextNode("t");
  row.AppendChild(text);
  CMlXMLElement underText = d.AppendElement(text, "under");
  row.AppendChild(underText);
  CMlXMLElement refused = d.AppendElement(row, "a b");
  EXPECT_TRUE(refused.IsEmpty());
  CMlXMLElement empty;
  CMlXMLElement orphan = d.AppendElement(empty, "orphan");
  root.AppendChild(orphan);
}

// A deep copy of a node of the same document, made after one of its
// attributes was replaced: the copy's names, texts and attributes are its own.
void CopiedWithin(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLElement a = d.AppendElement(root, "a");
  a.SetAttribute("z", "1");
  a.SetAttribute("b", "2");
  a.SetAttribute("z", "3 \xC3\xA9");
  CMlXMLElement b = d.AppendElement(a, "b");
  CMlXMLText text = d.CreateTextNode("t<");
  b.AppendChild(text);
  CMlXMLNode copy = d.ImportNode(a, true);
  root.AppendChild(copy);
  b.SetAttribute("c", "only in the first");
}

// The writers' own steps, which take the names as XML names and the texts
// as ASCII without looking: the same text as the checked steps give, the
// attributes in the order of their names, a replaced one in its place.
void MadeByNameAndAsAscii(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLElement row = d.AppendNamedElement(root, "mrow");
  CMlXMLElement token = d.AppendNamedElement(row, "mi");
  token.SetNamedAttribute("mathvariant", "normal");
  token.SetNamedAttribute("style", "a&\"<");
  token.SetNamedAttribute("lspace", "0");
  token.SetNamedAttribute("mathvariant", "bold \xC3\xA9");
  d.AppendAsciiText(token, "x&<>");
  d.AppendAsciiText(row, "");
  d.AppendNamedElement(row, "mspace").SetNamedAttribute("width", "1em");
  CMlXMLElement empty;
  CMlXMLElement orphan = d.AppendNamedElement(empty, "orphan");
  root.AppendChild(orphan);
}

// Tokens made with their text in one step, their attributes set after the
// text: in the store's inline step and apart from it (long names and texts,
// a parent outside the tree, a token under a token, the store's room for
// nodes running out after one node or after two, a prefix).
void TokensWithTheirText(CMlXMLDocument& d, CMlXMLElement& root) {
  CMlXMLElement row = d.AppendNamedElement(root, "mrow");
  d.AppendTextElement(row, "mi", "x");
  d.AppendTextElement(row, "mo", "&#x2061;").SetNamedAttribute("stretchy", "false");
  CMlXMLElement first = d.AppendNamedElement(root, "mrow");
  d.AppendTextElement(first, "mtext", "a text longer than sixteen bytes");
  d.AppendTextElement(first, "a-name-longer-than-sixteen-bytes", "1");
  d.AppendTextElement(d.AppendTextElement(first, "mi", "y"), "mn", "2");
  CMlXMLElement empty;
  CMlXMLElement orphan = d.AppendTextElement(empty, "mn", "3");
  root.AppendChild(orphan);
  constexpr int kTokensPastTheFirstRoom = 100;
  constexpr int kLoneElementEvery = 7;  // makes the count of nodes odd, then even again
  for (int i = 0; i < kTokensPastTheFirstRoom; ++i) {
    if (i % kLoneElementEvery == 0) d.AppendNamedElement(row, "mspace");
    d.AppendTextElement(row, "mn", std::to_string(i)).SetNamedAttribute("id", std::to_string(i));
  }
  d.SetPrefix("m");
  d.AppendTextElement(root, "mi", "z").SetNamedAttribute("mathvariant", "normal");
}

const std::vector<Case>& Cases() {
  // clang-format off
    static const std::vector<Case> cases = {
        {"mixed content, escapes and whitespace texts", Mixed},
        {"element prefix and replaced attributes", Prefixed},
        {"long texts with malformed bytes", LongTexts},
        {"nodes imported from a parsed document", Imported},
        {"a control character", Invalid},
        {"a non-character", NonCharacter},
        {"a non-character after escapes", LateNonCharacter},
        {"a control character after attribute escapes", LateControlInAttribute},
        {"elements appended in one step", AppendedInOneStep},
        {"a node copied within its document", CopiedWithin},
        {"elements, attributes and texts the writers make by name", MadeByNameAndAsAscii},
        {"tokens made with their text in one step", TokensWithTheirText},
    };
  // clang-format on
  return cases;
}

TEST(XmlStoreWriter, WritesWhatTheLibrarySerialiserWrites) {
  for (const Case& c : Cases()) {
    CMlXMLDocument built;
    ASSERT_TRUE(built.CreateByRoot("root", ""));
    ASSERT_EQ(built.GetDOMDocument(), nullptr);
    CMlXMLElement builtRoot = built.GetRootElement();
    c.build(built, builtRoot);

    CMlXMLDocument parsed;
    ASSERT_TRUE(parsed.CreateByXML("<root/>"));
    ASSERT_NE(parsed.GetDOMDocument(), nullptr);
    CMlXMLElement parsedRoot = parsed.GetRootElement();
    c.build(parsed, parsedRoot);

    for (int option : {kXmlOutputCompact, kXmlOutputPrettyPrint}) {
      CMlError::GetInstance()->ResetError();
      EXPECT_EQ(built.GetXML(option), parsed.GetXML(option)) << c.name << ", option " << option;
      EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorNone) << c.name;
    }
  }
}

TEST(XmlStoreWriter, DocumentElementInANamespaceDeclaresIt) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("m:math", "http://www.w3.org/1998/Math/MathML"));
  CMlXMLElement root = document.GetRootElement();
  CMlXMLElement child = document.CreateElement("mi");
  root.AppendChild(child);
  EXPECT_EQ(document.GetXML(kXmlOutputCompact),
            "<m:math xmlns:m=\"http://www.w3.org/1998/Math/MathML\"><mi/></m:math>");
  CMlXMLDocument unbound;
  EXPECT_FALSE(unbound.CreateByRoot("m:math", ""));
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);
}

TEST(XmlStoreWriter, TreeRulesOfTheDom) {
  CMlXMLDocument document;
  ASSERT_TRUE(document.CreateByRoot("root", ""));
  CMlXMLElement root = document.GetRootElement();
  CMlXMLElement a = document.CreateElement("a");
  root.AppendChild(a);
  CMlXMLText text = document.CreateTextNode("t");
  CMlXMLElement b = document.CreateElement("b");
  EXPECT_TRUE(a.AppendChild(root).IsEmpty()) << "a node never goes under itself";
  EXPECT_TRUE(text.AppendChild(b).IsEmpty()) << "a text takes no children";
  EXPECT_TRUE(root.GetParentNode().AppendChild(b).IsEmpty()) << "one document element";
  EXPECT_EQ(root.GetParentNode().GetNodeType(), kXmlNodeDocument);
  CMlXMLDocument other;
  ASSERT_TRUE(other.CreateByRoot("other", ""));
  CMlXMLElement otherRoot = other.GetRootElement();
  EXPECT_TRUE(otherRoot.AppendChild(a).IsEmpty()) << "nodes of two documents never meet";
  CMlXMLElement lone = document.CreateElement("lone");
  EXPECT_TRUE(lone.AppendChild(lone).IsEmpty()) << "a new leaf never goes under itself either";
  EXPECT_TRUE(document.CreateElement("a b").IsEmpty());
  EXPECT_TRUE(document.CreateEntityReference("#x302").IsEmpty());
  EXPECT_EQ(root.GetNodeList().GetLength(), 1);
  EXPECT_TRUE(root.GetNodeList().GetItem(0).IsSameNode(a));
  EXPECT_TRUE(root.GetNodeList().GetItem(1).IsEmpty());
}

// A thread's stores take over the nodes of its earlier ones: a node taken
// over keeps no name, text, attribute, namespace or place of its old use.
TEST(XmlStoreWriter, NodesOfAnEarlierDocumentLeaveNothingBehind) {
  {
    CMlXMLDocument earlier;
    ASSERT_TRUE(earlier.CreateByRoot("m:math", "http://www.w3.org/1998/Math/MathML"));
    CMlXMLElement root = earlier.GetRootElement();
    CMlXMLElement a = earlier.AppendElement(root, "annotation");
    a.SetAttribute("encoding", "TeX");
    a.SetAttribute("style", "font-weight:bold");
    CMlXMLText longText = earlier.CreateTextNode(std::string(100, 'x'));
    a.AppendChild(longText);
    CMlXMLElement b = earlier.AppendElement(a, "mi");
    CMlXMLComment note = earlier.CreateComment("note");
    b.AppendChild(note);
    ASSERT_FALSE(earlier.GetXML(kXmlOutputCompact).empty());
  }
  CMlXMLDocument later;
  ASSERT_TRUE(later.CreateByRoot("root", ""));
  CMlXMLElement root = later.GetRootElement();
  CMlXMLElement mi = later.AppendElement(root, "mi");
  CMlXMLElement mo = later.AppendElement(root, "mo");
  CMlXMLText text = later.CreateTextNode("t");
  mo.AppendChild(text);
  later.AppendElement(root, "mn");
  later.AppendElement(mi, "mtext");
  EXPECT_EQ(later.GetXML(kXmlOutputCompact), "<root><mi><mtext/></mi><mo>t</mo><mn/></root>");
}

}  // namespace
