#pragma once
// Content bodies read in a text whose setting block has only the three sizes
// the reader needs and no style rows, so leaves carry no attribute and the
// dumps show the structure alone; with the checks the reader's case tables share.
#include <gtest/gtest.h>

#include <string>

#include "MathMLConvert/tests/QxfReaderTestText.h"
#include "MathMLConvert/tree/CMlCharacter.h"

inline constexpr const char* kSizesOnly = "\\SIZE(0,2,12)\\SIZE(1,1,50)\\SIZE(2,1,35)";

inline std::string Plain(const std::string& content, const std::string& creator = kMacCreator) {
  return QxfText(content, creator, kSizesOnly);
}

// The texts of every character under a node, in order.
inline std::string TextOf(const CMlBase* node) {
  if (!node) return "-";
  if (auto* character = dynamic_cast<const CMlCharacter*>(node)) return character->m_strText;
  std::string text;
  if (auto* container = dynamic_cast<const CMlTemplate*>(node))
    for (const CMlBase* child : container->Children()) text += TextOf(child);
  return text;
}

inline std::string FirstLine(const QxfReadOutcome& outcome) {
  const std::string dump = ContentDump(outcome);
  return dump.substr(0, dump.find('\n'));
}

struct Expected {
  const char* content;
  const char* dump;  // children of the root
};

// Each content reads with the LaTeX export's reader into its dump.
inline void ExpectDumps(const Expected* begin, const Expected* end) {
  for (const Expected* c = begin; c != end; ++c) {
    const QxfReadOutcome outcome = ReadWith<CMlQxfLtx>(Plain(c->content));
    EXPECT_TRUE(outcome.ok) << c->content << " " << outcome.function;
    EXPECT_EQ(ContentDump(outcome), c->dump) << c->content;
  }
}
