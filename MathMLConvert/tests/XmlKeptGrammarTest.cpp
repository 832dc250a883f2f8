// The bundled DTDs are read once per thread and kept: a document read with
// the kept grammar must come out exactly as one that reads the DTD itself,
// and nothing one document declares may reach the next.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>

#include "MathMLConvert/xml/MathMLDtdFolder.h"
#include "MathMLConvert/xml/XmlText.h"
#include "MathMLConvert/xml/parser/BoundedDOMParser.h"
#include "MathMLConvert/xml/parser/BundledGrammarPool.h"
#include "MathMLConvert/xml/parser/XmlLibrary.h"
#include "platform/tests/MissingTool.h"

namespace {

using vorne::xml::BoundedDOMParser;
using vorne::xml::ToUtf8;

// Everything a reader of the tree could see: names, namespaces, every
// attribute (defaults marked), text, and what an entity reference holds.
void DumpDomNode(const xercesc::DOMNode* node, std::string& out) {
  // Node types without a case of their own, such as comments and CDATA sections, leave only "?"
  // and their type number, so a change in their content would not show in a comparison.
  switch (node->getNodeType()) {
    case xercesc::DOMNode::ELEMENT_NODE: {
      out += "<" + ToUtf8(node->getNodeName()) + " {" + ToUtf8(node->getNamespaceURI()) + "}";
      const xercesc::DOMNamedNodeMap* attributes = node->getAttributes();
      for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const auto* attribute = static_cast<const xercesc::DOMAttr*>(attributes->item(i));
        // getSpecified() is false for an attribute the DTD supplied, so a default written "~="
        // differs from the same value typed in the document, written "=".
        out += " " + ToUtf8(attribute->getNodeName()) + (attribute->getSpecified() ? "=" : "~=") +
               ToUtf8(attribute->getNodeValue());
      }
      out += ">";
      break;
    }
    case xercesc::DOMNode::TEXT_NODE: out += "'" + ToUtf8(node->getNodeValue()) + "'"; break;
    case xercesc::DOMNode::ENTITY_REFERENCE_NODE: out += "&" + ToUtf8(node->getNodeName()) + "("; break;
    default: out += "?" + std::to_string(node->getNodeType()); break;
  }
  // The children of an entity reference are its expansion, so "&alpha;" comes out as "&alpha(",
  // then the text child "'α'", then the ")" added after the loop.
  for (const xercesc::DOMNode* child = node->getFirstChild(); child != nullptr; child = child->getNextSibling())
    DumpDomNode(child, out);
  if (node->getNodeType() == xercesc::DOMNode::ENTITY_REFERENCE_NODE) out += ")";
  if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE) out += "</>";
}

// The parse's outcome and tree, read with the grammars given (or none).
std::string DomOfParse(const std::string& text, xercesc::XMLGrammarPool* grammars) {
  // A new parser for each call, so the pool is the only thing two parses can share; with a null
  // pool the parser has to read the DTD itself.
  BoundedDOMParser parser(grammars);
  // The last argument leaves the bytes with the caller: the source only points into text, which
  // must outlive the parse.
  const xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), "memory_buffer",
                                          false);
  // A limit arrives as an exception, other failures through Failed(). Both become text, so
  // documents that do not parse can be compared as well, down to the message.
  try {
    parser.parse(source);
  } catch (const vorne::xml::XmlLimitExceeded& limit) {
    return std::string("over a limit: ") + limit.what();
  }
  // Asked before the tree is touched, since a failed parse may leave part of a document behind.
  if (parser.Failed()) return "failed: " + parser.FailureMessage();
  const xercesc::DOMDocument* document = parser.getDocument();
  if (document == nullptr || document->getDocumentElement() == nullptr) return "no element";
  std::string out;
  DumpDomNode(document->getDocumentElement(), out);
  return out;
}

// Used both as the start of a document and alone, as the doctype is all the pool lookup needs.
const char* const kMathML2PublicDoctype = "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\">";

class XmlKeptGrammar : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(vorne::xml::BundledMathMLDtdFolder() / "mathml2.dtd"))
      VORNE_SKIP_FOR_MISSING_TOOL("MathML 2 DTD not installed");
    // The library has to be ready before any of its objects is made. A failed assertion here also
    // keeps the test body from running.
    ASSERT_TRUE(vorne::xml::XmlLibraryReady());
    // With a null pool the comparisons below would set the parser's own reading against itself and
    // pass without testing anything.
    ASSERT_NE(vorne::xml::BundledGrammarPoolFor(kMathML2PublicDoctype), nullptr);
  }
};

// clang-format off
const std::string kDocumentsNamingDtds[] = {
    // By public id (other names of it: ATextGetsThePoolOfTheDtdItNames).
    std::string(kMathML2PublicDoctype) + "<math><mi>&alpha;</mi><mo>&Sum;</mo><mfrac><mn>1</mn><mn>2</mn></mfrac></math>",
    // The XHTML page with MathML that the export writes.
    "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1 plus MathML 2.0//EN\" "
        "\"http://www.w3.org/Math/DTD/mathml2/xhtml-math11-f.dtd\"><html xmlns='http://www.w3.org/1999/xhtml'>"
        "<body><math xmlns='http://www.w3.org/1998/Math/MathML'><mi>&beta;</mi></math></body></html>",
    // An internal subset beside the DTD: read afresh, its own declarations used.
    "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\" [<!ENTITY own \"OWN\">"
        "<!ATTLIST mi own CDATA 'default'>]><math><mi title='&own;'>&alpha;</mi></math>",
    // Undeclared names and elements, an unknown entity, a cut document.
    std::string(kMathML2PublicDoctype) + "<math><notmathml a='b'/><mi>&nosuchentity;</mi></math>",
    std::string(kMathML2PublicDoctype) + "<math><mi>&alpha;</m",
};
// clang-format on

TEST_F(XmlKeptGrammar, DocumentsReadAsWhenTheyReadTheDtdThemselves) {
  for (const std::string& text : kDocumentsNamingDtds) {
    // The reference result, read without a pool. For the cut document it is a failure text, which
    // the kept grammar must then reproduce.
    const std::string own = DomOfParse(text, nullptr);
    EXPECT_EQ(DomOfParse(text, vorne::xml::BundledGrammarPoolFor(text)), own) << text;
    // Twice: the first use of a grammar leaves nothing that changes the second.
    EXPECT_EQ(DomOfParse(text, vorne::xml::BundledGrammarPoolFor(text)), own) << text;
  }
  // The DTD's fixed namespace and its entities did arrive.
  const std::string first =
      DomOfParse(kDocumentsNamingDtds[0], vorne::xml::BundledGrammarPoolFor(kDocumentsNamingDtds[0]));
  // Equal results alone would also pass if both parses failed alike. The document writes no xmlns,
  // so this namespace can only have come from the DTD.
  EXPECT_NE(first.find("<math {http://www.w3.org/1998/Math/MathML}"), std::string::npos) << first;
  EXPECT_NE(first.find("&alpha('\xCE\xB1')"), std::string::npos) << first;
}

TEST_F(XmlKeptGrammar, ATextGetsThePoolOfTheDtdItNames) {
  using vorne::xml::BundledGrammarPoolFor;
  xercesc::XMLGrammarPool* const mathml = BundledGrammarPoolFor(kMathML2PublicDoctype);
  // clang-format off
  const std::string sameDtd[] = {
      "<!DOCTYPE math SYSTEM 'http://www.w3.org/Math/DTD/mathml2/mathml2.dtd'><math/>",
      "<?xml version='1.0'?>\n<!DOCTYPE math SYSTEM \"MATHML.DTD\" [<!ENTITY a 'b'>]><math/>",
      "<!DOCTYPE math PUBLIC '-//W3C//DTD MathML 2.0//EN' 'elsewhere.dtd'><math/>",
  };
  // No doctype, an unknown DTD, an internal subset alone, and a system id cut off before its
  // closing quote: each gives null, which DomOfParse takes as no pool.
  const std::string noBundledDtd[] = {
      "<math xmlns='http://www.w3.org/1998/Math/MathML'/>",
      "<!DOCTYPE math SYSTEM \"other.dtd\"><math/>",
      "<!DOCTYPE math [<!ENTITY a 'b'>]><math/>",
      "<!DOCTYPE math SYSTEM \"mathml2.dt",
  };
  // clang-format on
  for (const std::string& text : sameDtd) EXPECT_EQ(BundledGrammarPoolFor(text), mathml) << text;
  for (const std::string& text : noBundledDtd) EXPECT_EQ(BundledGrammarPoolFor(text), nullptr) << text;
  // Each DTD has its own pool, so a page naming the XHTML one must not be handed the MathML
  // grammar.
  xercesc::XMLGrammarPool* const xhtml = BundledGrammarPoolFor(kDocumentsNamingDtds[1]);
  EXPECT_NE(xhtml, nullptr);
  EXPECT_NE(xhtml, mathml);
}

TEST_F(XmlKeptGrammar, WhatADocumentDeclaresDoesNotReachTheNext) {
  // The internal subset is read before the external DTD and the first declaration of an entity
  // counts, so alpha means LEAKED within this document.
  const std::string declaring = std::string("<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\" [") +
                                "<!ENTITY leak \"LEAKED\"><!ATTLIST mi leak CDATA #FIXED 'LEAKED'>" +
                                "<!ENTITY alpha \"LEAKED\">]><math><mi title='&leak;'>&alpha;</mi></math>";
  const std::string naming = std::string(kMathML2PublicDoctype) + "<math><mi title='&leak;'>&alpha;</mi></math>";
  // Must run before the second document, on the same thread: it shows that the declarations took
  // effect while the kept pool was in use.
  ASSERT_NE(DomOfParse(declaring, vorne::xml::BundledGrammarPoolFor(declaring)).find("LEAKED"), std::string::npos);
  const std::string after = DomOfParse(naming, vorne::xml::BundledGrammarPoolFor(naming));
  // A leak could show in three places: the title, the fixed attribute on mi, or the text of alpha.
  // The comparison after it catches any other difference.
  EXPECT_EQ(after.find("LEAKED"), std::string::npos) << after;
  EXPECT_EQ(after, DomOfParse(naming, nullptr));
}

TEST_F(XmlKeptGrammar, EveryThreadReadsWithItsOwnGrammars) {
  const std::string expected = DomOfParse(kDocumentsNamingDtds[0], nullptr);
  constexpr int kThreads = 2;  // parsing at once, as a converter's workers do
  constexpr int kParsesPerThread = 2;
  // Sized before the threads start, so each parse writes a slot of its own without a lock: thread
  // 1's second parse goes to 1 * 2 + 1 = 3.
  std::vector<std::string> results(kThreads * kParsesPerThread);
  std::vector<xercesc::XMLGrammarPool*> pools(kThreads);
  std::vector<std::thread> threads;
  // t is captured by value, as the loop changes it while the threads already run.
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      pools[t] = vorne::xml::BundledGrammarPoolFor(kMathML2PublicDoctype);
      for (int i = 0; i < kParsesPerThread; ++i)
        results[t * kParsesPerThread + i] =
            DomOfParse(kDocumentsNamingDtds[0], vorne::xml::BundledGrammarPoolFor(kDocumentsNamingDtds[0]));
    });
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, expected);
  // The pools are compared by address only, never used, because the threads that obtained them
  // have ended.
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_NE(pools[t], nullptr);
    EXPECT_NE(pools[t], vorne::xml::BundledGrammarPoolFor(kMathML2PublicDoctype));
  }
}

}  // namespace
