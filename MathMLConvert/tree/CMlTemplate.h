#pragma once
// A node holding child nodes in document order. A container owns its
// children: deleting the root frees the whole tree.
#include <array>
#include <cstdint>

#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlChildList.h"

class CMlBox;

class CMlTemplate : public CMlBase {
 public:
  CMlTemplate() = default;
  ~CMlTemplate() override;
  const CMlTemplate* AsTemplate() const override { return this; }

  void AppendQxf(std::string& out, const st_import_param& param) override;
  bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                      const st_export_param& param) override;
  std::string GenerateLatex(const st_export_param_ltx& param) override;
  std::string GenerateAsciiMath(const st_export_param_asciimath& param) override;
  std::string GenerateWolframAlpha(const st_export_param_asciimath& param) override;
  std::string GenerateMathSpeech(const st_export_param_mathspeech& param) override;
  void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                               const std::string& unit3) override;
  void SetPhantomColor(unsigned int colour, int colourIndex, bool force) override;
  void SetFontFaceDefaultToNone() override;

  // Appends the child and becomes its parent and owner. Should appending
  // fail, the child is deleted, so ownership always passes. Inline: every
  // node of every tree is appended so.
  void AddChild(CMlBase* child) {
    if (!child) return;
    if (m_children.size() == m_children.capacity()) MakeRoomForChild(child);
    m_children.AppendWithinRoom(child);
    child->m_pParent = this;
    CountChild(*child, true);
  }
  // A new empty box appended as the last child (a slot of the construct).
  CMlBox* AddNewBox();
  unsigned long GetNumOfChildren() const { return m_children.size(); }
  // Null when i is not below the number of children.
  CMlBase* GetChild(unsigned long i) const { return i < m_children.size() ? m_children[i] : nullptr; }
  bool HasChildrenType(int type) const;
  // These only shorten the list: the caller becomes the owner of the nodes.
  void RemoveLastChild();
  void RemoveAllChildren();
  const CMlChildList& Children() const { return m_children; }

  // Set by the readers on a box that received an alignment mark.
  bool m_bHasAlignMark = false;
  // Set while the MathML is written, on a box that a construct draws
  // smaller (a script, a limit, a fraction's part in text): the size its
  // element states for what it holds (the size of its row), to which the
  // rest is written relative; in content markup, which shrinks nothing, the
  // size around the construct. Null for any other box.
  const CMlAttribute* m_pMathMLPartSize = nullptr;

  // Children [begin, end) of the container.
  struct ChildRange {
    std::size_t begin;
    std::size_t end;
  };
  // Writes the children of the range one after the other into `target`, as
  // the row writer writes all of them (a table cell holds a part of a line).
  bool GenerateChildrenMathML(CMlXMLDocument& document, CMlXMLElement& target, bool content, bool argument,
                              const st_export_param& param, ChildRange range, bool styleIsArgument = false);
  // The AsciiMath of the children of the range, written one after the other.
  std::string GenerateChildrenAsciiMath(const st_export_param_asciimath& param, ChildRange range);

 protected:
  // The container rule of QXF text: the children's texts wrapped as a box,
  // unless the only child is a box already.
  void AppendQxfChildren(std::string& out, const st_import_param& param);

  CMlChildList m_children;

 private:
  // Children of each type code, kept with the list, so that asking whether a
  // type is among them costs the same for a row of ten thousand characters as
  // for one: every character of a row asks it while it is written.
  std::array<std::uint32_t, kMlNodeTypeCount> m_childrenOfType{};
  void CountChild(const CMlBase& child, bool added) {
    const auto type = static_cast<std::size_t>(child.GetType());
    if (type >= m_childrenOfType.size()) return;
    if (added)
      ++m_childrenOfType[type];
    else
      --m_childrenOfType[type];
  }
  // Room for one more child in a full list; should none be had, the child
  // is deleted, as its ownership has passed. Apart from the append, so that
  // the common append (room left) is not set up for the failure.
  [[gnu::noinline]] void MakeRoomForChild(CMlBase* child);
};
