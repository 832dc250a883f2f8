#include "model/qxf/QxfEditorText.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>
#include <string>

#include "foundation/HString.h"
#include "model/CEqn.h"
#include "model/EqTree.h"
#include "model/NodeBudget.h"
#include "model/layout/WrittenValues.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/core/Limits.h"

namespace qxf {

namespace {

std::size_t MalformedOrSkipped(const QxfReport& report) {
  return report.Count(QxfAlertKind::MalformedText) + report.Count(QxfAlertKind::SkippedItem);
}

// The styles and sizes a style-set text gives, read over the process
// defaults they were read against. A run of conversions opens every equation
// into one style set, so each thread keeps the last set it read.
struct StyleSetTables {
  std::string text;
  // The number of the defaults the tables were last found read over; 0 for none.
  std::uint64_t steady = 0;
  STYLE_TABLE defaultStyles[kStyleCount] = {};
  HUnit defaultSizes[kSizeCount];
  STYLE_TABLE styles[kStyleCount] = {};
  HUnit sizes[kSizeCount];
};

// Whether the tables were read from this text over the defaults as they are now.
bool ReadFrom(const StyleSetTables& tables, const std::string& styleSet) {
  return tables.text == styleSet && SteadyDefaults::StillHold(tables.steady, [&] {
           return std::memcmp(tables.defaultStyles, CEqn::m_DefaultEqDefineStyleTbl, sizeof tables.defaultStyles) ==
                      0 &&
                  std::memcmp(tables.defaultSizes, CEqn::m_DefaultEqDefineSizeTbl, sizeof tables.defaultSizes) == 0;
         });
}

// The styles and sizes of a style-set text, as a document of that set gives them.
bool ApplyStyleSet(CEqn& eqn, const std::string& styleSet) {
  thread_local std::unique_ptr<StyleSetTables> kept;
  const std::uint64_t steady = SteadyDefaults::Number();
  if (!kept || !ReadFrom(*kept, styleSet)) {
    kept.reset();
    auto read = std::make_unique<StyleSetTables>();
    QxfReader reader(eqn);
    if (!reader.eq_load_header_only(styleSet.c_str())) return false;
    const QxfStaging& staged = reader.Staging();
    read->text = styleSet;
    read->steady = steady;
    std::memcpy(read->defaultStyles, CEqn::m_DefaultEqDefineStyleTbl, sizeof read->defaultStyles);
    std::memcpy(read->defaultSizes, CEqn::m_DefaultEqDefineSizeTbl, sizeof read->defaultSizes);
    std::copy(std::begin(staged.__style_tbl), std::end(staged.__style_tbl), read->styles);
    std::copy(std::begin(staged.__size_tbl), std::end(staged.__size_tbl), read->sizes);
    kept = std::move(read);
  } else {
    kept->steady = steady;
  }
  std::copy(std::begin(kept->styles), std::end(kept->styles), eqn.m_EqDefineStyleTbl);
  std::copy(std::begin(kept->sizes), std::end(kept->sizes), eqn.m_EqDefineSizeTbl);
  return true;
}

// What a load left: the root, the staged header, and how many malformed or
// refused items the content raised.
struct Loaded {
  CEq* root = nullptr;
  // The settings the header staged, held by the load (a large record: not copied).
  const QxfStaging* staged = nullptr;
  bool newerFormat = false;
  std::size_t contentAlerts = 0;
  bool nestedTooDeeply = false;  // among the content's alerts: items deeper than the reader goes
};

// The equation's tree made its content, laid out as far as `layout` asks.
void SetLaidOutContent(CEqn& eqn, CEq* root, OpenLayout layout) {
  if (layout != OpenLayout::kTextExport) {
    eqn.SetContent(root, 1);
    return;
  }
  vorne::layout::SetContentForText(eqn, root);
}

// The editor's open of a loaded equation: content it could not read wholly
// refused, the header's values and the style set taken in, laid out.
std::string Finish(std::unique_ptr<CEqn>& eqn, Loaded& loaded, std::unique_ptr<CEqn>& opened,
                   const std::string& styleSet, OpenLayout layout) {
  CEq* root = loaded.root;
  if (!root) return loaded.newerFormat ? "the equation text is of a newer format" : "not a valid equation text";
  // The editor shows a caution and goes on without content it could not
  // read; a conversion must not pass off the rest as the whole equation.
  // (A header it cannot read only leaves the defaults in place.)
  if (loaded.contentAlerts != 0) {
    eq_dispose_all(root);
    if (loaded.nestedTooDeeply) return "the equation is nested too deeply for the editor to open it whole";
    return "the equation text is malformed: the editor's reader leaves part of it out";
  }
  // A style set's styles and sizes replace the header's whole.
  eq_load_style_copy(*eqn, *loaded.staged, styleSet.empty());
  if (!styleSet.empty() && !ApplyStyleSet(*eqn, styleSet)) {
    eq_dispose_all(root);
    return "the style set cannot be read";
  }
  SetLaidOutContent(*eqn, root, layout);
  opened = std::move(eqn);
  return {};
}

std::string TooManyNodes() {
  return "the equation has more than " + std::to_string(vorne::limits::kMaxEquationNodes) + " nodes";
}

std::string Open(const std::string& text, std::unique_ptr<CEqn>& opened, const std::string& styleSet,
                 OpenLayout layout) {
  auto eqn = std::make_unique<CEqn>(CEqn::ContentToFollow{});
  // The reader is held here, so that its staged header is read in place
  // rather than copied out of it.
  QxfReader reader(*eqn);
  Loaded loaded;
  {
    // Counted while the tree grows, so that a huge text stops early.
    NodeBudgetScope budget(vorne::limits::kMaxEquationNodes);
    loaded.root = reader.eq_load(text.c_str(), EQSIZE_FULL);
    loaded.staged = &reader.Staging();
    if (budget.Exceeded()) {
      if (loaded.root) eq_dispose_all(loaded.root);
      return TooManyNodes();
    }
  }
  const QxfReport& report = reader.Report();
  loaded.newerFormat = report.Count(QxfAlertKind::NewerFormatVersion) != 0;
  if (loaded.root) loaded.contentAlerts = ContentAlerts(*eqn, text, report);
  loaded.nestedTooDeeply = reader.NestedTooDeeply();
  return Finish(eqn, loaded, opened, styleSet, layout);
}

std::string OpenBuilt(const std::string& header, const ContentBuilder& content, std::unique_ptr<CEqn>& opened,
                      const std::string& styleSet, OpenLayout layout) {
  // The equation, its header and its style set are each made from what the
  // thread kept against the defaults: those are compared once for all three.
  SteadyDefaults steady;
  auto eqn = std::make_unique<CEqn>(CEqn::ContentToFollow{});
  QxfReader reader(*eqn);
  Loaded loaded;
  {
    NodeBudgetScope budget(vorne::limits::kMaxEquationNodes);
    std::size_t ofHeader = 0;
    try {
      if (reader.eq_load_repeated_header(header)) {
        ofHeader = MalformedOrSkipped(reader.Report());
        loaded.root = reader.eq_accept_content_root(content(reader, EQSIZE_FULL));
      }
    } catch (unsigned int) {  // the reader's refusals, as a whole load takes them
      loaded.root = nullptr;
    } catch (const std::bad_alloc&) {
      loaded.root = nullptr;
    }
    reader.EndBuild();
    loaded.staged = &reader.Staging();
    if (budget.Exceeded()) {
      if (loaded.root) eq_dispose_all(loaded.root);
      return TooManyNodes();
    }
    loaded.contentAlerts = MalformedOrSkipped(reader.Report()) - ofHeader;
    loaded.nestedTooDeeply = reader.NestedTooDeeply();
  }
  loaded.newerFormat = reader.Report().Count(QxfAlertKind::NewerFormatVersion) != 0;
  return Finish(eqn, loaded, opened, styleSet, layout);
}

std::string Save(const std::string& text, std::string& saved, const std::string& styleSet) {
  std::unique_ptr<CEqn> eqn;
  if (std::string reason = Open(text, eqn, styleSet, OpenLayout::kFull); !reason.empty()) return reason;
  HString out;
  if (!QxfWriter(*eqn).eq_save_all(out) || !out.text()) return "the equation cannot be written";
  // `text` may be `saved` itself: it is replaced only now.
  saved.assign(out.text(), static_cast<std::size_t>(out.length()));
  return {};
}

}  // namespace

// The alerts of a whole load that the content raised: those of the load
// less those of reading the header alone.
std::size_t ContentAlerts(CEqn& eqn, const std::string& text, const QxfReport& whole) {
  // None in the whole load: none in the content either, without reading the header again.
  if (MalformedOrSkipped(whole) == 0) return 0;
  QxfReport header;
  eq_load_header_only(eqn, text.c_str(), &header);
  const std::size_t all = MalformedOrSkipped(whole), ofHeader = MalformedOrSkipped(header);
  return all > ofHeader ? all - ofHeader : 0;
}

namespace {

template <class Step>
std::string Guarded(const std::string& text, Step&& step) {
  if (text.size() > vorne::limits::kMaxEquationTextBytes) return "the equation text is too large";
  constexpr const char* kOutOfMemory = "not enough memory for the equation";
  try {
    return step();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  } catch (unsigned int) {  // the foundation's refusal
    return kOutOfMemory;
  }
}

}  // namespace

std::string EditorSavedText(const std::string& text, std::string& saved, const std::string& styleSet) {
  return Guarded(text, [&] { return Save(text, saved, styleSet); });
}

std::string EditorOpenedEquation(const std::string& text, std::unique_ptr<CEqn>& opened, const std::string& styleSet,
                                 OpenLayout layout) {
  return Guarded(text, [&] { return Open(text, opened, styleSet, layout); });
}

std::string EditorOpenedEquation(const std::string& header, const ContentBuilder& content,
                                 std::unique_ptr<CEqn>& opened, const std::string& styleSet, OpenLayout layout) {
  return Guarded(header, [&] { return OpenBuilt(header, content, opened, styleSet, layout); });
}

}  // namespace qxf
