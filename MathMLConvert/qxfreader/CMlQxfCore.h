#pragma once
// The QXF reader shared by the four export readers (CMlQxf, CMlQxfLtx,
// CMlQxfAsciiMath, CMlQxfMathSpeech, in CMlQxf.h). ReadQxf turns one QXF
// text into the intermediate tree under m_pTopEquation; the output writer of
// the export then walks that tree. The readers differ only in a few rules,
// chosen by the flavour given at construction: the MathML reader ignores the
// nudge offsets and a template's own attribute list, keeps templates 60 to
// 62 as written, keeps the bar shape of a vertical fraction and may leave
// comment nodes; the three others apply the upright-face rules to letters
// and Greek symbols.
//
// Every reading member returns false after recording an error (code 3
// "Illegal Qxf format", 7 "The qxf version is not supported", or 1), with
// the class name, "::" and the member as its function text. Commands and
// templates that are not converted only leave a warning.
#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MathMLConvert/core/CMlInformation.h"
#include "MathMLConvert/core/CMlPreference.h"
#include "MathMLConvert/qxfreader/QxfScanner.h"
#include "MathMLConvert/tree/CMlAttribute.h"
#include "MathMLConvert/tree/CMlTopEquation.h"
#include "foundation/QxfFormatNumbers.h"

class CEq;
class CEqn;
class HString;
struct EditorStyleAttributes;
namespace qxf {
class QxfWriter;
}

// One matrix rule read from a "\HL" or "\VL" command.
struct st_matrixline {
  std::int32_t index = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
};

enum class CMlQxfFlavour { kMathML, kLatex, kAsciiMath, kMathSpeech };

class CMlQxfCore {
 public:
  virtual ~CMlQxfCore();
  CMlQxfCore(const CMlQxfCore&) = delete;
  CMlQxfCore& operator=(const CMlQxfCore&) = delete;

  // Reads the whole text; the tree, settings and creator stay in the object.
  bool ReadQxf(std::string qxf);
  // Reads the editor's equation as ReadQxf reads the text the editor saves
  // of it, taking the nodes themselves where it can.
  bool ReadEditorEquation(CEqn& eqn);
  // How many items of the last ReadEditorEquation went through the writer.
  int WrittenItemCount() const { return m_iWrittenItems; }

  CMlTopEquation* GetTopEquation() const { return m_pTopEquation.get(); }
  CMlPreference* GetPreference() const { return m_pPreference.get(); }
  const CMlInformation* GetInformation() const { return &m_information; }
  const CMlAttribute& GetStyleAttribute(int index) const { return (*m_pStyleAttributes)[index]; }
  int GetPlatform() const { return m_iPlatform; }
  int GetVersion() const { return m_iVersion; }

  // Scanner members (the error of GetCommandInfo names this class).
  bool GetCommandInfo(QxfTextView command, QxfCommandParts& parts);

  // Attribute lists.
  bool GetAttribute(QxfTextView list, CMlAttribute& attribute);
  bool GetAttributeIfExist(QxfTextView templateAttributes, QxfTextView symbolCommand, CMlAttribute& attribute);

  // Content.
  bool ReadContent(QxfTextView text, CMlTemplate* container);
  bool ReadBox(QxfTextView body, CMlTemplate* container);
  bool ReadAlign(CMlTemplate* container, bool flushRightBefore);

  // Leaves.
  bool ReadCharacter(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container);
  bool ReadWord(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container);
  bool ReadSymbol(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container);
  bool ReadUnicode(QxfTextView attributes, QxfTextView parameters, int strutMode, CMlTemplate* container);
  // The nodes of the leaves once their commands are read.
  void AddCharacters(const CMlAttribute& own, const std::string& characters, int strutMode, CMlTemplate* container);
  void AddSymbols(const CMlAttribute& own, const std::vector<int>& ids, int strutMode, CMlTemplate* container);
  void AddUnicodes(const CMlAttribute& own, const std::vector<int>& numbers, int strutMode, CMlTemplate* container);

  // Accents, spaces and multi-line boxes.
  bool ReadAccent(QxfTextView attributes, QxfTextView parameters, QxfTextView body, CMlTemplate* container);
  static void KeepFirstCharacterUnder(CMlTemplate* content, CMlTemplate* container);
  bool ReadSpace(QxfTextView parameters, CMlTemplate* container);
  bool ReadMultiBox(QxfTextView parameters, QxfTextView body, CMlTemplate* container);

  // Templates. The template attribute list is ignored by the MathML reader.
  bool ReadTemplate(QxfTextView parameters, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadSlot(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadScript(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadMultiScript(QxfTextView base, QxfTextView attributes, const QxfTextList& leftScripts,
                       const QxfTextList& rightScripts, CMlTemplate* parent);
  bool ReadRoot(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadFence(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadMid(QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadFraction(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadIntegral(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadSum(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadLongArrow(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadUnderOver(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadUpperLowerHorizontal(int number, QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadMatrix(QxfTextView attributes, QxfTextView body, CMlTemplate* parent, int columns, int rows,
                  int verticalAlignment, int horizontalAlignment);
  // kind: EQVAR_hline for a "\HL" rule below a row, EQVAR_vline for a "\VL"
  // rule right of a column.
  bool SetMatrixLine(int kind, QxfTextView parameters);
  void ResetMatrixLine();
  bool ReadAccent2(QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadWide(QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadNegate(QxfTextView attributes, QxfTextView body, CMlTemplate* parent);
  bool ReadTempBox(QxfTextView attributes, QxfTextView body, CMlTemplate* parent);

  // The matrix rules of the matrix being read.
  std::list<st_matrixline> m_lstMatrixHL;
  std::list<st_matrixline> m_lstMatrixVL;

 protected:
  CMlQxfCore(CMlQxfFlavour flavour, const char* className, std::int16_t warningComments);

  bool IsMathML() const { return m_flavour == CMlQxfFlavour::kMathML; }
  // "CMlQxfLtx::ReadRoot" and the like.
  std::string Fn(const char* member) const;
  bool Fail(int code, const char* member) const;
  // Records a warning unless this read has recorded too many already.
  bool Warn(const std::string& message, const std::string& detail);

 private:
  // The start of every read: the text without line ends, a fresh tree, the
  // creator and the setting block.
  bool StartRead(std::string qxf);
  // Before the content is read: the style attributes (taken as built
  // before when the kept header has them). After it: the sizes of the
  // script levels.
  bool StartEquation();
  bool FinishEquation();
  // Gives the MathML tree the sizes of the first and the second script level.
  void ApplyScriptSizes(double size1, const std::string& unit1, double size2, const std::string& unit2);
  bool ReadCreator();
  bool ReadSettingRows(QxfTextView settings);
  bool ReadColorRows(QxfTextView settings);
  bool BuildStyleAttributes();
  bool ReadFontSizeChecked(int index, double& value, std::string& unit);
  // Steps of ReadContent. Each reads what starts at `next` and moves it past
  // what was read.
  bool ReadContentItem(const QxfTextList& commands, std::size_t& next, int& strutMode, CMlTemplate* container);
  // The parts of a command and its template number (-1 for other commands);
  // false (error recorded) when the command is malformed.
  bool ReadCommandHead(QxfTextView command, QxfCommandParts& parts, int& templateNumber);
  bool ReadLeftScripts(const QxfTextList& commands, std::size_t& next, CMlTemplate* container);
  // The right-script templates from `following` on; leaves `following` after them.
  bool CollectRightScripts(const QxfTextList& commands, std::size_t& following, QxfTextList& rightScripts);
  bool ReadCommand(const QxfCommandParts& parts, int& strutMode, CMlTemplate* container);
  // True when the command is a strut mark ("\MS", "\MSA", "\MSD", "\MSH").
  bool ReadStrutMark(const QxfCommandParts& parts, int& strutMode);
  // Gives the node the attribute of a construct: from the body's last
  // sub-command, with the template's own nudge offsets laid over it.
  void SetConstructAttribute(CMlBase* node, QxfTextView attributes, const QxfTextList& subCommands);
  bool ReadShapeNumber(QxfTextView command, const char* member, int& shape);
  // The parameters of the symbol command after a decorated body; it must be
  // `name` with at least `needed` of them. False when there are none to use,
  // with the error of `member` set when the body or the command is malformed.
  bool DecorationParameters(const QxfTextList& slots, std::string_view name, std::size_t needed, const char* member,
                            QxfTextList& items);
  // Places a one-box construct (a decoration, fence or under-over) with the
  // construct's attribute and reads the first sub-command into its box.
  bool AttachDecorated(CMlTemplate* node, CMlTemplate* box, QxfTextView attributes, const QxfTextList& slots,
                       CMlTemplate* parent);
  bool ReadOneTemplateScript(QxfTextView command, bool left, int index, class CMlMultiScript* node);
  bool CheckMatrixRows(const QxfTextList& rows, std::size_t firstRow, int columns, int rowCount);

  // The editor's tree. A row from `first` to `last` (to its end when null),
  // as ReadContent reads the commands the writer makes of it.
  bool ReadEditorRow(CEq* first, CEq* last, CMlTemplate* container);
  // The nodes from `first` to `last` as written and read.
  bool ReadEditorWritten(CEq* first, CEq* last, int& strutMode, CMlTemplate* container);
  // One command's nodes taken as they are; false when they go the written
  // way, else `read` says whether they were read.
  bool ReadEditorNode(CEq* node, CEq* spanLast, int& strutMode, CMlTemplate* container, bool& read);
  bool ReadEditorLines(CEq* multibox, CMlTemplate* container, bool& read);
  bool ReadEditorRun(CEq* first, CEq* last, int& strutMode, CMlTemplate* container);
  // The common run read without the general steps: printable characters
  // or symbols, not accented, with no right script after it in the row
  // that ends at `rowLast`. Its last character, or null with nothing read
  // for any other run.
  CEq* ReadEditorPlainRun(CEq* first, CEq* rowLast, int& strutMode, CMlTemplate* container);
  // A run of symbols, or of characters (false, with nothing read, when one
  // is not printable ASCII), from `first` to `last`.
  bool AddEditorRun(CEq* first, CEq* last, int& strutMode, CMlTemplate* container);
  // Adds the run whose characters or symbol numbers m_editorRun holds.
  void AddGatheredRun(CEq* first, bool symbols, int& strutMode, CMlTemplate* container);
  bool ReadEditorUnicodes(CEq* first, CEq* last, int& strutMode, CMlTemplate* container);
  // A template of the families read from nodes; false when it goes the written way.
  bool ReadEditorTemplate(CEq* node, CMlTemplate* parent, bool& read);
  bool ReadEditorMatrix(CEq* node, CMlTemplate* parent, bool& read);
  // The template number the target knows for `number`.
  int TemplateNumberForTarget(int number) const;
  // The command from `base` to `baseLast` (a right script itself when the
  // row gives it no base) with the right scripts after it up to `last`.
  bool ReadEditorScripts(CEq* base, CEq* baseLast, CEq* last, CMlTemplate* parent, bool& read);
  // As SetConstructAttribute: the last command's formatting, the template's nudge.
  void EditorConstructAttribute(CMlBase* node, const CEq* templateNode, const CEq* lastCommand);
  // The attribute group the writer writes of a node under `mask`, as GetAttribute reads it.
  void EditorAttribute(const CEq* node, std::uint32_t mask, CMlAttribute& attribute);
  // The same of a run's first character, in m_editorRun's record or (no
  // group written) a shared unset record; valid until the next run.
  const CMlAttribute& EditorRunAttribute(const CEq* first, std::uint32_t mask);
  static std::string WithoutLineEnds(const HString& text);
  // The writer of the equation being read, made at the first call.
  qxf::QxfWriter& EditorWriter();

  CMlQxfFlavour m_flavour;
  // "CMlQxf" and the like: only an error or a warning spells it out, so
  // the reader, made for every conversion, keeps no text of its own.
  const char* m_className;
  std::int16_t m_sWarningComments;

  // Held in place, not on the heap: every read of an equation sets it.
  CMlInformation m_information;
  // Shared with this thread's kept setting lists when the MathML export read them.
  std::shared_ptr<CMlPreference> m_pPreference;
  std::unique_ptr<CMlTopEquation> m_pTopEquation;
  std::string m_strQxf;
  using StyleAttributes = std::array<CMlAttribute, kOrdinaryStyleCount>;
  // The reader's own style attributes, made by the first read that builds
  // them: most reads of the editor's equations take a kept header's, and a
  // dozen records made and released unused cost every conversion.
  std::unique_ptr<StyleAttributes> m_pOwnStyleAttributes;
  // The style attributes this read gives its nodes: its own, those a kept
  // header built before (shared, not copied: a dozen records with their
  // texts for every equation), or unset records before any read.
  const StyleAttributes* m_pStyleAttributes;
  std::shared_ptr<const EditorStyleAttributes> m_pStyleAttributesOwner;
  // Colour 0 of the lists as the equation's own attribute took it when the
  // equation started: the colour of most attribute groups.
  std::uint32_t m_uiNormalColour = 0;
  std::int16_t m_iPlatform = 0;
  std::int16_t m_iVersion = 0;
  int m_iDepth = 0;     // nesting of ReadContent calls
  int m_iWarnings = 0;  // warnings recorded by this read
  // While an editor's equation is read: the equation, and its writer once
  // something is written (EditorWriter makes it).
  CEqn* m_pEditorEqn = nullptr;
  std::optional<qxf::QxfWriter>* m_pEditorWriter = nullptr;
  // The style attributes of the kept header this read uses, while an
  // editor's equation is read with one.
  std::shared_ptr<EditorStyleAttributes> m_pHeaderStyles;
  int m_iWrittenItems = 0;
  // The run being read from the editor's nodes: its characters or numbers
  // and its attribute, kept from run to run so that a run makes no records
  // of its own.
  struct EditorRunParts {
    std::string characters;
    std::vector<int> numbers;
    CMlAttribute attribute;
  };
  EditorRunParts m_editorRun;
  // The cells of the matrices being read from the editor's nodes, a nested
  // matrix's after those of the matrix around it.
  std::vector<CEq*> m_editorMatrixCells;
};
