// Walks an equation tree and verifies its links: every sibling list is doubly
// linked, every child points back to its parent and the parent to its first
// child, accents sit in exactly one position list and in the chain of all
// accents, and no node is reached twice. Optionally the child index of each
// node must list exactly its children in order.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "model/CEq.h"

namespace vorne::test {

// Each check is one recursive descent that stops at its first error. Check resets the shared
// state, then CheckNode marks a node as seen and hands its children to CheckChildren, which calls
// CheckNode again for each child. Accents are compared separately by CheckAccents. Once m_Error is
// set, the loops end and deeper calls return at once, so a broken link is reported instead of
// being followed forever.
struct TreeCheckOptions {
  bool checkChildIndex = false;  // m_Array must hold the children in link order
};

class TreeChecker {
 public:
  explicit TreeChecker(TreeCheckOptions options = {}) : m_Options(options) {}

  ::testing::AssertionResult Check(const CEq* root) {
    // Clearing both members lets one checker be used for several trees in turn.
    m_Seen.clear();
    m_Error.clear();
    if (!root) return ::testing::AssertionSuccess();
    if (root->m_Prev) Fail(root, "root has a previous sibling");
    CheckNode(root);
    if (m_Error.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << m_Error;
  }

 private:
  void Fail(const CEq* node, const std::string& what) {
    // The first error wins. Later ones are often consequences of it, and callers may go on after a
    // failure without overwriting the text.
    if (!m_Error.empty()) return;
    std::ostringstream text;
    text << "node " << static_cast<const void*>(node) << " (kind " << (node ? node->m_Type : -1) << ", sub-kind "
         << (node ? node->m_SubType : -1) << "): " << what;
    m_Error = text.str();
  }

  bool Visit(const CEq* node) {
    // insert reports false for a node already in the set, which is what ends the recursion on a
    // cycle.
    if (!m_Seen.insert(node).second) {
      Fail(node, "reached twice (shared or circular links)");
      return false;
    }
    return true;
  }

  void CheckNode(const CEq* node) {
    if (!Visit(node) || !m_Error.empty()) return;
    CheckChildren(node);
    if (node->m_Type == EQ_CHAR) CheckAccents(node);
    // Phantom content and matrix rules hang outside the child list, so they go straight to
    // CheckNode. Their parent and sibling links are therefore not compared here, only what lies
    // below them.
    if ((node->m_Type == EQ_VPHANTOM || node->m_Type == EQ_HPHANTOM) && node->m_Content) CheckNode(node->m_Content);
    if (node->m_Type == EQ_TEMPLATE && node->m_SubType == EQTEMP_matrix) {
      auto* matrix = const_cast<CEq*>(node)->GetMatrixInfo();
      for (const EQ_MATRIX_LINE& line : matrix->m_HLines)
        if (line.m_Line) CheckNode(line.m_Line);
      for (const EQ_MATRIX_LINE& line : matrix->m_VLines)
        if (line.m_Line) CheckNode(line.m_Line);
    }
  }

  void CheckChildren(const CEq* node) {
    const CEq* child = node->m_Child;
    if (child && child->m_Prev) Fail(child, "first child has a previous sibling");
    const CEq* previous = nullptr;
    uint32_t position = 0;
    // position counts the linked children and previous trails one step behind. A sibling ring ends
    // too, because the repeated node fails a check and sets m_Error.
    for (; child && m_Error.empty(); previous = child, child = child->m_Next, ++position) {
      if (child->m_Parent != node) Fail(child, "parent link does not point to its parent");
      if (child->m_Prev != previous) Fail(child, "previous link does not point to its previous sibling");
      if (m_Options.checkChildIndex) {
        if (node->GetIndexedChild(position) != child)
          Fail(child, "child index does not list the child at its position");
      }
      CheckNode(child);
    }
    // Catches index entries past the last linked child. With two children and an index of three,
    // both positions match in the loop, but the count 3 differs from position 2.
    if (m_Error.empty() && m_Options.checkChildIndex && node->GetIndexedChildCount() != position)
      Fail(node, "child index holds a different number of children");
  }

  void CheckAccents(const CEq* ch) {
    const EQ_ACCENT_INFO* info = ch->GetAccentInfo();
    // A record may exist only while at least one accent is attached.
    if (ch->HasAccentRecord() && info->is_empty()) Fail(ch, "character keeps a record of empty accent lists");
    const CEq* heads[] = {info->m_LeftAccent, info->m_RightAccent, info->m_UpperAccent, info->m_LowerAccent,
                          info->m_ThroughAccent};
    // Shared by the five position lists, so an accent found in two of them fails on the second
    // insert.
    std::set<const CEq*> inLists;
    for (const CEq* head : heads) {
      if (head && head->m_Prev) Fail(head, "accent list head has a previous sibling");
      const CEq* previous = nullptr;
      for (const CEq* accent = head; accent && m_Error.empty(); previous = accent, accent = accent->m_Next) {
        if (accent->m_Type != EQ_ACCENT) Fail(accent, "accent list holds a node that is no accent");
        if (accent->m_Parent != ch) Fail(accent, "accent's parent is not its character");
        if (accent->m_Prev != previous) Fail(accent, "accent's previous link is wrong");
        if (!inLists.insert(accent).second) Fail(accent, "accent in two lists");
      }
    }
    std::set<const CEq*> inChain;
    for (const CEq* accent = info->m_AllAccents; accent && m_Error.empty(); accent = accent->m_NextAccent) {
      if (!inChain.insert(accent).second) Fail(accent, "accent chain is circular");
      if (!inLists.count(accent)) Fail(accent, "accent in the chain but in no position list");
    }
    // Each chain member is already known to be in a list, so equal sizes mean equal sets. Lists
    // holding two accents and a chain holding one give 1 against 2.
    if (m_Error.empty() && inChain.size() != inLists.size()) Fail(ch, "accent lists and accent chain differ");
    // Accents enter m_Seen here without passing through CheckNode, so one that is also linked
    // elsewhere in the tree is still noticed.
    for (const CEq* accent : inChain)
      if (!m_Seen.insert(accent).second) Fail(accent, "accent reached twice");
  }

  TreeCheckOptions m_Options;
  std::set<const CEq*> m_Seen;
  std::string m_Error;
};

inline ::testing::AssertionResult TreeIsConsistent(const CEq* root, TreeCheckOptions options = {}) {
  // A fresh checker for each call, whose result carries the error text into EXPECT_TRUE.
  return TreeChecker(options).Check(root);
}

}  // namespace vorne::test
