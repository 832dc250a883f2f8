#pragma once
// The plug-in's one question-and-command interface on the host's current
// selection. Callers hold the abstract suite, which hands each call to the
// concrete suites of the kinds of selection present: one for selected page
// items (present while a document is open and no text selection stands
// alone) and one for a caret or range of text. The default concrete suite answers no to every question and fails
// every command; each concrete suite overrides what its kind can answer.
#include "QX_Mac/ThreadManager.h"
#include "platform/pagehost/PageHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorne::qxplugin {

struct PluginContext;

class IQXSuite {
 public:
  virtual ~IQXSuite() = default;
  virtual bool CanEditEquation() = 0;
  virtual bool CanInlineEquation() = 0;
  // 0 success, 1 failure.
  virtual std::int32_t EditEquation() = 0;
  virtual std::int32_t InlineEquation(const std::string& path, EquationInfo& info) = 0;
  virtual bool GetSelectedEquationRef(pagehost::ItemRef& item) = 0;
  virtual std::int32_t GetSelectionCount() = 0;
  virtual bool IsSelectedInlineEquation() = 0;
  virtual bool GetSelectedFrame(pagehost::ItemRef& item) = 0;
  virtual bool IsEquationSelected() = 0;
  virtual bool IsTextBlockSelected() = 0;
  virtual bool IsGraphicFrameSelected() = 0;
  virtual bool IsCursorInTextBox() = 0;
  // The selected characters without anchor characters; `range` receives
  // the document, story and range.
  virtual bool GetSelectedText(std::u32string& text, pagehost::TextRange& range) = 0;
  virtual bool GetSelectedGraphicFrame(pagehost::ItemRef& item) = 0;
  virtual bool IsEquationUnderPoint(const pagehost::PagePoint& point) = 0;
  virtual std::int32_t FixBaseLine() = 0;
  virtual std::int32_t FixInlinePaste() = 0;
};

// The default answers.
class QXSuiteCSB : public IQXSuite {
 public:
  explicit QXSuiteCSB(PluginContext& context) : m_Context(context) {}
  bool CanEditEquation() override { return false; }
  bool CanInlineEquation() override { return false; }
  std::int32_t EditEquation() override { return 1; }
  std::int32_t InlineEquation(const std::string&, EquationInfo&) override { return 1; }
  bool GetSelectedEquationRef(pagehost::ItemRef&) override { return false; }
  std::int32_t GetSelectionCount() override { return 0; }
  bool IsSelectedInlineEquation() override { return false; }
  bool GetSelectedFrame(pagehost::ItemRef&) override { return false; }
  bool IsEquationSelected() override { return false; }
  bool IsTextBlockSelected() override { return false; }
  bool IsGraphicFrameSelected() override { return false; }
  bool IsCursorInTextBox() override { return false; }
  bool GetSelectedText(std::u32string&, pagehost::TextRange&) override { return false; }
  bool GetSelectedGraphicFrame(pagehost::ItemRef&) override { return false; }
  bool IsEquationUnderPoint(const pagehost::PagePoint&) override { return false; }
  std::int32_t FixBaseLine() override { return 1; }
  std::int32_t FixInlinePaste() override { return 1; }

 protected:
  PluginContext& m_Context;
};

// Selected page items.
class QXSuiteLayoutCSB : public QXSuiteCSB {
 public:
  using QXSuiteCSB::QXSuiteCSB;
  bool CanEditEquation() override;
  std::int32_t EditEquation() override;
  bool GetSelectedEquationRef(pagehost::ItemRef& item) override;
  std::int32_t GetSelectionCount() override;
  bool IsSelectedInlineEquation() override;
  bool GetSelectedFrame(pagehost::ItemRef& item) override;
  bool IsEquationSelected() override;
  bool IsGraphicFrameSelected() override;
  bool GetSelectedGraphicFrame(pagehost::ItemRef& item) override;
  bool IsEquationUnderPoint(const pagehost::PagePoint& point) override;
  std::int32_t FixBaseLine() override;
  std::vector<pagehost::ItemRef> GetTarget() const;
};

// A caret or range of text.
class QXSuiteTextCSB : public QXSuiteCSB {
 public:
  using QXSuiteCSB::QXSuiteCSB;
  bool CanInlineEquation() override;
  std::int32_t InlineEquation(const std::string& path, EquationInfo& info) override;
  bool GetSelectedEquationRef(pagehost::ItemRef& item) override;
  bool IsEquationSelected() override;
  bool IsTextBlockSelected() override;
  bool IsCursorInTextBox() override;
  bool GetSelectedText(std::u32string& text, pagehost::TextRange& range) override;
  std::int32_t FixInlinePaste() override;

 private:
  // The text focus: the selected range of an existing story.
  std::optional<pagehost::TextRange> Focus() const;
  // The equations anchored at the focus's first character.
  std::vector<pagehost::ItemRef> EquationsAtStart(const pagehost::TextRange& focus) const;
};

// What callers obtain: walks the concrete suites of the current selection
// from the last to the first.
class QXSuiteASB : public IQXSuite {
 public:
  explicit QXSuiteASB(PluginContext& context) : m_Context(context) {}
  bool CanEditEquation() override;
  bool CanInlineEquation() override;
  std::int32_t EditEquation() override;
  std::int32_t InlineEquation(const std::string& path, EquationInfo& info) override;
  bool GetSelectedEquationRef(pagehost::ItemRef& item) override;
  std::int32_t GetSelectionCount() override;
  bool IsSelectedInlineEquation() override;
  bool GetSelectedFrame(pagehost::ItemRef& item) override;
  bool IsEquationSelected() override;
  bool IsTextBlockSelected() override;
  bool IsGraphicFrameSelected() override;
  bool IsCursorInTextBox() override;
  bool GetSelectedText(std::u32string& text, pagehost::TextRange& range) override;
  bool GetSelectedGraphicFrame(pagehost::ItemRef& item) override;
  bool IsEquationUnderPoint(const pagehost::PagePoint& point) override;
  std::int32_t FixBaseLine() override;
  std::int32_t FixInlinePaste() override;

  // False when nothing of a document is selectable (no suite stands behind
  // this one): no document is open and no text is selected.
  bool IsPresent() const { return !ConcreteSuites().empty(); }

  // The result of the last command the walk made, as the host's global
  // error code keeps it.
  std::int32_t GlobalErrorCode() const { return m_GlobalError; }

 private:
  using Call = std::function<std::int32_t(IQXSuite&)>;
  std::vector<std::unique_ptr<QXSuiteCSB>> ConcreteSuites() const;
  // The first non-zero answer, last suite first; 0 when none gives one.
  std::int32_t AnyCSBSupports(const Call& call) const;
  // Calls the suites, last first, while the result is 0, inside one
  // command sequence.
  std::int32_t Process(const Call& call);

  PluginContext& m_Context;
  std::int32_t m_GlobalError = 0;
};

class QXHelper {
 public:
  // True when any item of the list is an equation item.
  static bool HasQXEPS(const pagehost::PageHost& host, const std::vector<pagehost::ItemRef>& items);
};

// How far an anchored item's top stands above its text's baseline, as a
// negative y: the item sits on the baseline.
double InlineTop(const pagehost::PageHost& host, const pagehost::ItemRef& item);

}  // namespace vorne::qxplugin
