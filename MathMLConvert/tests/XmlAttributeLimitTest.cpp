// The attributes of one element and the namespace declarations in force are
// read up to a bound, and past it refused with words that name the bound.
#include <gtest/gtest.h>

#include <string>

#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "platform/core/Limits.h"

namespace {

using vorne::limits::kMaxXmlAttributesPerElement;
using vorne::limits::kMaxXmlNamespacesInScope;

// Each attribute brings its leading blank, so the text can follow a tag name directly. The names
// are numbered because an element may not repeat one: a count of 2 gives a0 and a1.
std::string Attributes(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += " a" + std::to_string(i) + "=\"1\"";
  return text;
}

// The start number keeps prefixes apart between calls: a count of 2 from 4 declares p4 and p5.
std::string Declarations(std::size_t count, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < from + count; ++i)
    text += " xmlns:p" + std::to_string(i) + "=\"urn:n" + std::to_string(i) + "\"";
  return text;
}

// Elements nested `levels` deep, each declaring `each` namespaces of its own.
std::string NestedDeclarations(std::size_t levels, std::size_t each) {
  // Numbering goes on from level to level, so with 4 on each, the second level declares p4 to p7
  // and all eight are in force there.
  std::string text;
  for (std::size_t level = 0; level < levels; ++level) text += "<m" + Declarations(each, level * each) + ">";
  for (std::size_t level = 0; level < levels; ++level) text += "</m>";
  return text;
}

// Sibling elements that each declare the same namespaces again.
std::string SiblingDeclarations(std::size_t siblings, std::size_t each) {
  // Each sibling closes before the next opens, so its declarations do not add up with theirs.
  std::string text = "<math>";
  for (std::size_t i = 0; i < siblings; ++i) text += "<m" + Declarations(each) + "/>";
  return text + "</math>";
}

std::string DefaultOnEverySibling(std::size_t siblings) {
  std::string text = "<math xmlns='urn:a'>";
  for (std::size_t i = 0; i < siblings; ++i) text += "<m xmlns='urn:a'/>";
  return text + "</math>";
}

// These texts must match the document's wording exactly; the bounds are filled in from the shared
// constants, so changing a bound needs no change here.
const std::string kTooManyAttributes =
    "an element has more than " + std::to_string(kMaxXmlAttributesPerElement) + " attributes";
const std::string kTooManyNamespaces =
    "more than " + std::to_string(kMaxXmlNamespacesInScope) + " namespace declarations are in force at one element";

struct LimitCase {
  const char* name;
  std::string text;
  std::string refusal;  // empty: read
};

TEST(XmlAttributeLimit, AttributesAndDeclarationsAreReadUpToTheirBound) {
  // The nested case uses bound / 4 + 1 levels of 4 declarations, which passes the bound whatever
  // the division drops: a bound of 10 would give 3 levels and 12 declarations. The siblings
  // declare 25 times the bound in total, but at most half of it at once.
  const LimitCase cases[] = {
      {"attributes at the bound", "<mi" + Attributes(kMaxXmlAttributesPerElement) + ">x</mi>", ""},
      {"one attribute more", "<mi" + Attributes(kMaxXmlAttributesPerElement + 1) + ">x</mi>", kTooManyAttributes},
      {"a hundred thousand attributes", "<mi" + Attributes(100000) + "/>", kTooManyAttributes},
      {"declarations at the bound", "<m" + Declarations(kMaxXmlNamespacesInScope) + "/>", ""},
      {"one declaration more", "<m" + Declarations(kMaxXmlNamespacesInScope + 1) + "/>", kTooManyNamespaces},
      {"declarations over nested elements", NestedDeclarations(kMaxXmlNamespacesInScope / 4 + 1, 4),
       kTooManyNamespaces},
      {"declarations in force only inside their element", SiblingDeclarations(50, kMaxXmlNamespacesInScope / 2), ""},
      {"the default namespace declared on every sibling", DefaultOnEverySibling(4 * kMaxXmlNamespacesInScope), ""},
  };
  for (const LimitCase& c : cases) {
    CMlXMLDocument document;
    // An empty refusal doubles as the expected success, and LimitExceeded must then be empty too.
    EXPECT_EQ(document.CreateByXML(c.text), c.refusal.empty()) << c.name;
    EXPECT_EQ(document.LimitExceeded(), c.refusal) << c.name;
  }
}

}  // namespace
