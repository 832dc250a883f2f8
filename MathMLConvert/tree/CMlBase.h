#pragma once
// The node of the intermediate tree through which every conversion passes.
// Readers of a source format build the tree; writers of a target format walk
// it. The tree lives only for one call of a conversion function.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "MathMLConvert/ConvertParams.h"
#include "MathMLConvert/core/CMlNodeBudget.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "foundation/RecycledBlocks.h"

class CMlMatrix;
class CMlPreference;
class CMlTemplate;
class CMlXMLDocument;
class CMlXMLElement;

// Type codes: the readers and writers test these instead of the dynamic class.
// clang-format off
enum CMlNodeType : std::int32_t {
  kMlTypeOther = 0,
  kMlTypeTopEquation = 1,
  kMlTypeMultiLine = 2,
  kMlTypeBox = 3,
  kMlTypeSymbol = 4,
  kMlTypeSpace = 5,
  kMlTypeFence = 6,
  kMlTypeAccent = 7,
  kMlTypeUnderOver = 8,
  kMlTypeCharacter = 9,
  kMlTypeScript = 10,
  kMlTypeMultiScript = 11,
  kMlTypeFraction = 12,
};
// clang-format on
// How many type codes there are: the size of a table indexed by them.
constexpr std::size_t kMlNodeTypeCount = kMlTypeFraction + 1;

// Forms of the QXF attribute text.
// clang-format off
enum CMlQxfAttributeMode : std::int32_t {
  kMlAttrModeLeaf = 0,      // characters, symbols, Unicode characters
  kMlAttrModeConstruct = 1, // stretchy items and operators of the constructs
  kMlAttrModeTemplate = 2,  // the attribute of a template command (Mac targets)
};
// clang-format on

class CMlBase {
 public:
  // Counts the node against the budget of the import in progress, if any
  // (see CMlNodeBudgetScope): throws when the budget is spent. Inline, so
  // that each node class's constructor sets its fields and counts the node
  // in one go: every node of every tree is made through it.
  CMlBase() { CMlNodeBudgetScope::TakeNode(); }
  CMlBase(const CMlBase&) = delete;
  CMlBase& operator=(const CMlBase&) = delete;
  virtual ~CMlBase() = default;

  // A conversion makes and frees its whole tree node by node: the nodes'
  // memory is recycled (foundation/RecycledBlocks.h), by size class. Inline,
  // so that the size class of each node class is chosen where it is compiled,
  // not asked again for every node made and freed.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* memory, std::size_t bytes) noexcept;

  // Writers of each format. The base writes nothing.
  // MathML: appends the node's elements to the parent. content: the node
  // stands inside content markup; argument: the node is one argument of a
  // construct, so a row of several nodes must be gathered into one element.
  // False only on failure, which stops the export.
  virtual bool GenerateMathML(CMlXMLDocument& document, CMlXMLElement& parent, bool content, bool argument,
                              const st_export_param& param);
  // QXF: appends the node's text to `out`. A construct appends its members'
  // texts to the same string, so that no text is made apart and copied into
  // its parent's: nested constructs would copy their text once per level.
  virtual void AppendQxf(std::string& out, const st_import_param& param);
  // The node's QXF text alone.
  std::string GenerateQxf(const st_import_param& param);
  virtual void SetMathMLScriptFontSize(int& level, const double& size2, const std::string& unit2, const double& size3,
                                       const std::string& unit3);
  virtual std::string GenerateLatex(const st_export_param_ltx& param);
  virtual std::string GenerateAsciiMath(const st_export_param_asciimath& param);
  virtual std::string GenerateWolframAlpha(const st_export_param_asciimath& param);
  virtual std::string GenerateMathSpeech(const st_export_param_mathspeech& param);
  // Colours the content of phantoms; a leaf takes the colour only when forced.
  virtual void SetPhantomColor(unsigned int colour, int colourIndex, bool force);
  // Turns an unset face (-1) into the plain face 0 on every leaf.
  virtual void SetFontFaceDefaultToNone();

  int GetType() const { return m_iType; }
  // The node as a container of children, or as a table; null for other
  // nodes. The walks over a whole tree ask this of every node, where the
  // dynamic class would cost a search of the class hierarchy each time.
  virtual const CMlTemplate* AsTemplate() const { return nullptr; }
  CMlTemplate* AsTemplate() { return const_cast<CMlTemplate*>(std::as_const(*this).AsTemplate()); }
  virtual const CMlMatrix* AsMatrix() const { return nullptr; }
  CMlBase* GetParent() const { return m_pParent; }
  const CMlAttribute& GetAttribute() const { return m_Attribute; }
  CMlAttribute& GetAttribute() { return m_Attribute; }

  // Copies every field of the record into the node's attribute.
  void SetAttribute(const CMlAttribute& attribute) { m_Attribute = attribute; }
  void SetAttribute(CMlAttribute&& attribute) { m_Attribute = std::move(attribute); }
  // The attribute of the nearest ancestor (from the parent up) that carries
  // one; null when there is none. Inline: every leaf a writer writes asks.
  CMlAttribute* GetExistAttribute() const {
    for (CMlBase* node = m_pParent; node; node = node->m_pParent)
      if (node->m_Attribute.m_bExist) return &node->m_Attribute;
    return nullptr;
  }
  void CheckAttributeChange(bool& colourChanged, bool& sizeChanged, bool& faceChanged, bool compareStyle) const;
  // As above for the MathML writers, which write a size only where it differs
  // from the size the node is drawn at anyway: the nearest ancestor that
  // states one (a box that states none passes its surroundings' size on).
  void CheckMathMLAttributeChange(bool& colourChanged, bool& sizeChanged, bool& faceChanged) const;
  // Whether the node is phantom content: drawn in the phantom colour, which
  // its surroundings do not have. The editor holds a phantom's content so;
  // every writer keeps it unseen or leaves it out.
  bool IsPhantomContent() const;
  // The same, from the colour change a writer has already found with
  // CheckAttributeChange or CheckMathMLAttributeChange.
  bool IsPhantomColourChange(bool colourChanged) const {
    return colourChanged && m_Attribute.m_uiColor == kMlPhantomColour;
  }
  // Whether the node's size is the size of its drawn parts (a fence's
  // delimiters, a big operator's sign, a stretched mark), never of what it
  // holds: its MathML states it for nothing inside.
  virtual bool SizeBelongsToDrawnParts() const { return false; }
  // Whether a MathML reader draws that part of the node (one of its boxes)
  // at the node's own size: a big operator's body, a script's base.
  virtual bool DrawsPartAtOwnSize(const CMlBase*) const { return false; }
  // The attribute whose size a MathML reader draws the node at: the nearest
  // ancestor whose size the written markup states (the root always does);
  // null when none states one.
  const CMlAttribute* MathMLSizeContext() const;
  // The node's size as its MathML states it: relative to that context
  // ("141.7%"), so the equation's parts keep their proportions on any page.
  // `fillsArgument`: the node starts a run that fills its box, written as
  // the one element of a script or other shrunk position, which states the
  // size in place of that position's shrinking.
  std::string GetMathMLFontSize(bool fillsArgument = false) const;
  std::string GetColor() const;     // "#rrggbb"
  std::string GetFontSize() const;  // "12.0pt", "1.5em"
  std::string GetFontFace() const;  // "bold", "italic", "bold-italic" or ""
  // Whether the parent holds a child of that type (the node itself counts);
  // false for a node without a parent.
  bool HasSiblingType(int type) const;

  // QXF attribute text of the node's own attribute, or of a given record.
  std::string GenerateQxfAttribute(const st_import_param& param, int mode, bool withSize) const;
  std::string GenerateQxfAttribute(const st_import_param& param, const CMlAttribute& attribute, int mode,
                                   bool withSize) const;
  // The attribute of a template command: mode 2 on a Mac target, else empty.
  std::string GenerateQxfTemplateAttribute(const st_import_param& param) const;

  // Shared steps of the MathML writers. The element a node writes its
  // presentation markup into: the parent itself, or inside content markup an
  // annotation-xml of a new semantics wrapper.
  CMlXMLElement MakePresentationSementics(bool content, CMlXMLDocument& document, CMlXMLElement& parent);
  // As above, with an mstyle for the node's own colour or size when they
  // differ from its surroundings. The last flag is not consulted.
  CMlXMLElement MakePresentationSementicsStyle(bool content, CMlXMLDocument& document, CMlXMLElement& parent,
                                               bool contentMarkup);
  // As above with an mstyle for the node's own colour only: the size of a
  // fence, frame, root, big operator or stretched symbol belongs to its drawn
  // parts (the template carries it from them), never to what it holds.
  CMlXMLElement MakePresentationSementicsColour(bool content, CMlXMLDocument& document, CMlXMLElement& parent);
  // A name, "#x..." numeric text or "?" from the entity look-ups.
  static void AppendEntityReference(std::string_view text, CMlXMLDocument& document, CMlXMLElement& element);
  static void AppendWarningComment(const std::string& message, int number, CMlXMLDocument& document,
                                   CMlXMLElement& element);
  static void AppendWarningComment(const std::string& message, const std::string& subject, CMlXMLDocument& document,
                                   CMlXMLElement& element);

  // Shared steps of the LaTeX writers. The text wrapped in the commands for
  // the node's own colour, face or style, size and offsets; a text that sets
  // its face itself (text mode's own commands) is given no math face.
  std::string GenarateLatexAttribute(const std::string& text, const st_export_param_ltx& param,
                                     bool faceWritten = false) const;
  // "  Please use " and the names of the packages of the mask; empty for 0.
  static std::string GetAvailablePackageComment(const unsigned long& mask);
  // One comment line: "%" + title + ":" + message + line end.
  static std::string AppendLatexWarningComment(std::string title, std::string message, std::string lineEnd);
  // The text in braces (kind 1) or brackets (kind 2); empty for other kinds.
  static std::string PutLatexParenthesis(const std::string& text, int kind);
  // Text steps shared by the AsciiMath and query-text writers. An operand of
  // two bytes or more goes in parentheses; trimming drops blanks (0x20) only.
  static std::string PutAsciiMathParenthesis(const std::string& text);
  static std::string RemoveParenthesisAndTrim(const std::string& text);
  static std::string TrimString(const std::string& text);
  // Fixed spoken-math phrases: blanks become dashes when the options ask;
  // mode 1 puts a blank before, 2 after, 3 on both sides.
  static std::string AddDash(std::string phrase, const st_export_param_mathspeech& param, int mode);
  static std::string GetDash(const st_export_param_mathspeech& param);

  // Values of the conversion in progress on this thread (set by the readers).
  static thread_local CMlPreference* m_pPreference;
  // Puts this thread's values of every node class back to their defaults.
  static void ResetConversionStatics();
  // A reader that dies clears the preference pointer when it is its own.
  static void ReleasePreference(const CMlPreference* preference);

 protected:
  std::int32_t m_iType = kMlTypeOther;
  CMlBase* m_pParent = nullptr;
  CMlAttribute m_Attribute;
  // Set while the MathML is written, once the markup states this node's size
  // for all it holds: by its own mstyle, or by the one around a run of
  // siblings of that size. Nodes whose size belongs to their drawn parts
  // (fences, big operators, stretched marks) never set it.
  bool m_bMathMLSizeStated = false;

  friend class CMlTemplate;  // sets the parent link when adopting a child

 private:
  // The size classes of the nodes: the small leaves, the common templates and
  // the larger constructs; a node larger still goes to the heap.
  static constexpr std::size_t kSmallNodeBytes = 192;
  static constexpr std::size_t kMiddleNodeBytes = 256;
  static constexpr std::size_t kLargeNodeBytes = 384;
  using SmallNodes = vorne::RecycledBlocks<kSmallNodeBytes>;
  using MiddleNodes = vorne::RecycledBlocks<kMiddleNodeBytes>;
  using LargeNodes = vorne::RecycledBlocks<kLargeNodeBytes>;
};

inline void* CMlBase::operator new(std::size_t bytes) {
  if (bytes <= kSmallNodeBytes) return SmallNodes::Take(bytes);
  if (bytes <= kMiddleNodeBytes) return MiddleNodes::Take(bytes);
  if (bytes <= kLargeNodeBytes) return LargeNodes::Take(bytes);
  return ::operator new(bytes);
}

inline void CMlBase::operator delete(void* memory, std::size_t bytes) noexcept {
  if (bytes <= kSmallNodeBytes)
    SmallNodes::Give(memory, bytes);
  else if (bytes <= kMiddleNodeBytes)
    MiddleNodes::Give(memory, bytes);
  else if (bytes <= kLargeNodeBytes)
    LargeNodes::Give(memory, bytes);
  else
    ::operator delete(memory);
}
