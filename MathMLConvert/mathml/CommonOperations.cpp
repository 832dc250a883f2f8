// The openings every node writer shares: the content-markup wrapper, the
// mstyle for a node's own colour and size, references and warning comments.
#include <cstring>
#include <string_view>

#include "MathMLConvert/mathml/MathMLLength.h"
#include "MathMLConvert/mathml/MathMLWriting.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/tree/CMlCharacter.h"
#include "MathMLConvert/tree/CMlTemplate.h"

using vorne::mathml::AppendElement;

CMlXMLElement CMlBase::MakePresentationSementics(bool content, CMlXMLDocument& document, CMlXMLElement& parent) {
  if (!content) return parent;
  CMlXMLElement semantics = AppendElement(document, parent, "semantics");
  AppendElement(document, semantics, "apply");
  CMlXMLElement annotation = AppendElement(document, semantics, "annotation-xml");
  annotation.SetNamedAttribute("encoding", "MathML-Presentation");
  return annotation;
}

void CMlBase::CheckMathMLAttributeChange(bool& colourChanged, bool& sizeChanged, bool& faceChanged) const {
  // Colour and face change as CheckAttributeChange tells them; its size
  // change (a comparison of units) is not asked for, as the size is told
  // below by what the markup states.
  colourChanged = sizeChanged = faceChanged = false;
  if (!m_Attribute.m_bExist) return;
  if (const CMlAttribute* context = GetExistAttribute()) {
    colourChanged = m_Attribute.m_uiColor != context->m_uiColor;
    faceChanged = m_Attribute.m_iFace != context->m_iFace;
  }
  if (m_Attribute.m_dSize == -1 || m_bMathMLSizeStated) return;
  const CMlAttribute* around = MathMLSizeContext();
  if (around == nullptr) return;
  // No unit is points.
  const auto unit = [](const std::string& text) {
    return text.empty() ? std::string_view("pt") : std::string_view(text);
  };
  sizeChanged =
      m_Attribute.m_dSize != around->m_dSize || unit(m_Attribute.m_strSizeUnit) != unit(around->m_strSizeUnit);
}

namespace {

// The size the markup states for what the node holds: a shrunk box states
// the size of one node inside it; any other node its own attribute's.
const CMlAttribute* StatedSizeOf(const CMlBase& node) {
  if (node.GetType() == kMlTypeBox) {
    if (const CMlAttribute* part = static_cast<const CMlTemplate&>(node).m_pMathMLPartSize) return part;
  }
  return &node.GetAttribute();
}

}  // namespace

const CMlAttribute* CMlBase::MathMLSizeContext() const {
  for (const CMlBase* node = m_pParent; node; node = node->GetParent()) {
    if (node->GetType() == kMlTypeBox) {
      if (const CMlAttribute* part = static_cast<const CMlTemplate*>(node)->m_pMathMLPartSize) return part;
    }
    const CMlAttribute& around = node->GetAttribute();
    if (!around.m_bExist || around.m_dSize == -1) continue;
    // A size no markup states is not the size a reader draws at.
    if (node->GetParent() != nullptr && !node->m_bMathMLSizeStated) continue;
    return &around;
  }
  return nullptr;
}

namespace {

// Nodes whose parts a reader draws at their own size: rows, fences, lines.
bool KeepsPartsSize(const CMlBase& node) {
  const int type = node.GetType();
  return type == kMlTypeBox || type == kMlTypeTopEquation || type == kMlTypeMultiLine || type == kMlTypeFence;
}

// Whether a reader draws the node's surroundings at the size of its context:
// nothing between them shrinks what it holds (a script, a limit, a fraction
// in text). The construct whose part the node alone is does not count: the
// node's own size replaces that part's shrinking.
bool DrawnAtContextSize(const CMlBase& node, const CMlAttribute* around, bool fillsArgument) {
  const CMlBase* at = node.GetParent();
  // The boxes that hold the node alone are written as the node itself, when
  // it writes one element (a run of several tokens is a row of them); so is
  // a box that one run of a size of its own fills, and the boxes that hold
  // that box alone.
  bool alone = false;
  if (fillsArgument && at != nullptr && at->GetType() == kMlTypeBox && StatedSizeOf(*at) != around) {
    alone = true;
    at = at->GetParent();
  }
  const bool oneElement =
      node.GetType() != kMlTypeCharacter || static_cast<const CMlCharacter&>(node).WritesOneMathMLToken();
  while ((oneElement || alone) && at != nullptr && at->GetType() == kMlTypeBox &&
         at->AsTemplate()->Children().size() == 1 && StatedSizeOf(*at) != around) {
    alone = true;
    at = at->GetParent();
  }
  if (alone && at != nullptr && !KeepsPartsSize(*at)) {
    if (StatedSizeOf(*at) == around) return true;
    at = at->GetParent();
  }
  const CMlBase* part = nullptr;
  for (; at != nullptr; part = at, at = at->GetParent()) {
    if (!KeepsPartsSize(*at) && !at->DrawsPartAtOwnSize(part)) return false;
    if (StatedSizeOf(*at) == around) return true;
  }
  return true;
}

}  // namespace

bool vorne::mathml::ShrinksPart(const CMlBase& construct, const CMlBase& part) {
  return !KeepsPartsSize(construct) && !construct.DrawsPartAtOwnSize(&part);
}

std::string vorne::mathml::SizeRelativeTo(const CMlAttribute& size, const CMlAttribute* around) {
  return around == nullptr ? RelativeSizeText(size.m_dSize, size.m_strSizeUnit, 0, {})
                           : RelativeSizeText(size.m_dSize, size.m_strSizeUnit, around->m_dSize, around->m_strSizeUnit);
}

std::string CMlBase::GetMathMLFontSize(bool fillsArgument) const {
  const CMlAttribute* around = MathMLSizeContext();
  // Every shrunk part that holds a size of its own states the size it is
  // drawn at, so a node is drawn at its context's size unless a construct
  // draws it smaller by a reckoning of the reader's own, which no
  // percentage can follow: the size is then stated as it is.
  if (!DrawnAtContextSize(*this, around, fillsArgument)) return GetFontSize();
  return vorne::mathml::SizeRelativeTo(m_Attribute, around);
}

CMlXMLElement CMlBase::MakePresentationSementicsStyle(bool content, CMlXMLDocument& document, CMlXMLElement& parent,
                                                      bool) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckMathMLAttributeChange(colourChanged, sizeChanged, faceChanged);
  const bool sizeWritten = sizeChanged && m_Attribute.m_dSize > 0 && m_Attribute.m_strSizeUnit != "%";
  // Unchanged, the size is the one around: stated either way.
  m_bMathMLSizeStated = !sizeChanged || sizeWritten;
  if (IsPhantomColourChange(colourChanged)) {
    // A construct the equation holds as a phantom takes its room unseen on
    // any background, as mphantom draws it.
    target = AppendElement(document, target, "mphantom");
    colourChanged = false;
  }
  if (!colourChanged && !sizeChanged) return target;  // a face of its own opens no mstyle
  CMlXMLElement style = AppendElement(document, target, "mstyle");
  if (colourChanged && m_Attribute.m_uiColor != 0) style.SetNamedAttribute("mathcolor", GetColor());
  if (sizeWritten) style.SetNamedAttribute("mathsize", GetMathMLFontSize());
  // A face is written by the leaves themselves (their styled characters):
  // readers draw no mathvariant on a style.
  return style;
}

CMlXMLElement CMlBase::MakePresentationSementicsColour(bool content, CMlXMLDocument& document, CMlXMLElement& parent) {
  CMlXMLElement target = MakePresentationSementics(content, document, parent);
  bool colourChanged = false, sizeChanged = false, faceChanged = false;
  CheckAttributeChange(colourChanged, sizeChanged, faceChanged, false);
  if (IsPhantomColourChange(colourChanged)) return AppendElement(document, target, "mphantom");
  if (!colourChanged || m_Attribute.m_uiColor == 0) return target;
  CMlXMLElement style = AppendElement(document, target, "mstyle");
  style.SetNamedAttribute("mathcolor", GetColor());
  return style;
}

void CMlBase::AppendEntityReference(std::string_view text, CMlXMLDocument& document, CMlXMLElement& element) {
  if (text == "?" || text.empty()) {
    vorne::mathml::AppendText(document, element, "?");
  } else if (text.compare(0, 2, "#x") != 0) {
    CMlXMLEntityReference reference = document.CreateEntityReference(std::string(text));
    element.AppendChild(reference);
  } else {
    // Escaped by the serialiser; the export's first text pass makes it a
    // character reference again. A reference (up to "#x10FFFF") is put
    // together on the stack.
    char reference[16];
    if (text.size() + 2 > sizeof reference) {
      vorne::mathml::AppendText(document, element, std::string("&").append(text).append(";"));
      return;
    }
    reference[0] = '&';
    std::memcpy(reference + 1, text.data(), text.size());
    reference[text.size() + 1] = ';';
    vorne::mathml::AppendText(document, element, std::string_view(reference, text.size() + 2));
  }
}

void CMlBase::AppendWarningComment(const std::string& message, int number, CMlXMLDocument& document,
                                   CMlXMLElement& element) {
  AppendWarningComment(message, std::to_string(number), document, element);
}

void CMlBase::AppendWarningComment(const std::string& message, const std::string& subject, CMlXMLDocument& document,
                                   CMlXMLElement& element) {
  CMlXMLComment comment = document.CreateComment(vorne::mathml::CommentText(message + " : " + subject));
  element.AppendChild(comment);
}
