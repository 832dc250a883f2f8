// The abstract suite: forwarding to the concrete suites of the selection.
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/QXSuite.h"

namespace vorne::qxplugin {

namespace {

// Both walks stop at the first non-zero answer, so yes must be 1.
std::int32_t Yes(bool answer) { return answer ? 1 : 0; }

}  // namespace

// Builds new suites on each call, so the answers follow the selection of that moment. The order
// matters: layout goes in before text, and the walks run backwards, so text is asked first. A
// caret with no selected items gives the text suite alone; selected items together with a text
// selection give both.
std::vector<std::unique_ptr<QXSuiteCSB>> QXSuiteASB::ConcreteSuites() const {
  std::vector<std::unique_ptr<QXSuiteCSB>> suites;
  const pagehost::PageHost& host = m_Context.host;
  // The layout suite stands for the layout view: there while a document is
  // open, unless a text selection alone has taken its place.
  if (host.FrontDocument() != pagehost::kNoDocument && (!host.LayoutSelection().empty() || !host.TextSelection()))
    suites.push_back(std::make_unique<QXSuiteLayoutCSB>(m_Context));
  if (host.TextSelection()) suites.push_back(std::make_unique<QXSuiteTextCSB>(m_Context));
  return suites;
}

// For questions: it opens no command sequence and leaves m_GlobalError as it was.
std::int32_t QXSuiteASB::AnyCSBSupports(const Call& call) const {
  const auto suites = ConcreteSuites();
  for (auto it = suites.rbegin(); it != suites.rend(); ++it)
    if (const std::int32_t answer = call(**it)) return answer;
  return 0;
}

// For calls that may change the document. A command answers 0 for success, so the walk goes on
// after a success and ends at the first failure. With no suite it also returns 0 and leaves
// m_GlobalError alone, so callers that must tell this from success ask IsPresent first.
std::int32_t QXSuiteASB::Process(const Call& call) {
  const auto suites = ConcreteSuites();
  if (suites.empty()) return 0;
  pagehost::PageHost& host = m_Context.host;
  const std::optional<pagehost::TextRange> text = host.TextSelection();
  // The text suite can be there without a front document, so the text selection's own document
  // comes first.
  const pagehost::DocumentId document = text ? text->document : host.FrontDocument();
  const bool open = host.BeginCommandSequence(document, {});
  std::int32_t result = 0;
  for (auto it = suites.rbegin(); it != suites.rend() && result == 0; ++it) {
    result = call(**it);
    m_GlobalError = result;
  }
  // Ends only a sequence that this call opened.
  if (open) host.EndCommandSequence();
  return result;
}

bool QXSuiteASB::CanEditEquation() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.CanEditEquation()); }) != 0;
}
bool QXSuiteASB::CanInlineEquation() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.CanInlineEquation()); }) != 0;
}
std::int32_t QXSuiteASB::EditEquation() {
  return Process([](IQXSuite& s) { return s.EditEquation(); });
}
std::int32_t QXSuiteASB::InlineEquation(const std::string& path, EquationInfo& info) {
  return Process([&](IQXSuite& s) { return s.InlineEquation(path, info); });
}
// Goes through Process, where 1 means found and ends the walk; GlobalErrorCode then gives 1 for a
// found item, not for a failure.
bool QXSuiteASB::GetSelectedEquationRef(pagehost::ItemRef& item) {
  return Process([&](IQXSuite& s) { return Yes(s.GetSelectedEquationRef(item)); }) != 0;
}
// The first non-zero count, not a sum. The text suite keeps the default 0, so with text and three
// selected items the walk passes it and returns the layout suite's count.
std::int32_t QXSuiteASB::GetSelectionCount() {
  return AnyCSBSupports([](IQXSuite& s) { return s.GetSelectionCount(); });
}
bool QXSuiteASB::IsSelectedInlineEquation() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.IsSelectedInlineEquation()); }) != 0;
}
bool QXSuiteASB::GetSelectedFrame(pagehost::ItemRef& item) {
  return Process([&](IQXSuite& s) { return Yes(s.GetSelectedFrame(item)); }) != 0;
}
bool QXSuiteASB::IsEquationSelected() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.IsEquationSelected()); }) != 0;
}
bool QXSuiteASB::IsTextBlockSelected() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.IsTextBlockSelected()); }) != 0;
}
bool QXSuiteASB::IsGraphicFrameSelected() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.IsGraphicFrameSelected()); }) != 0;
}
bool QXSuiteASB::IsCursorInTextBox() {
  return AnyCSBSupports([](IQXSuite& s) { return Yes(s.IsCursorInTextBox()); }) != 0;
}
bool QXSuiteASB::GetSelectedText(std::u32string& text, pagehost::TextRange& range) {
  return AnyCSBSupports([&](IQXSuite& s) { return Yes(s.GetSelectedText(text, range)); }) != 0;
}
bool QXSuiteASB::GetSelectedGraphicFrame(pagehost::ItemRef& item) {
  return AnyCSBSupports([&](IQXSuite& s) { return Yes(s.GetSelectedGraphicFrame(item)); }) != 0;
}
bool QXSuiteASB::IsEquationUnderPoint(const pagehost::PagePoint& point) {
  return AnyCSBSupports([&](IQXSuite& s) { return Yes(s.IsEquationUnderPoint(point)); }) != 0;
}
std::int32_t QXSuiteASB::FixBaseLine() {
  return Process([](IQXSuite& s) { return s.FixBaseLine(); });
}
std::int32_t QXSuiteASB::FixInlinePaste() {
  return Process([](IQXSuite& s) { return s.FixInlinePaste(); });
}

}  // namespace vorne::qxplugin
