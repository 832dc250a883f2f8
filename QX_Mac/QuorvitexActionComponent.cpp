/*
 * Decides whether each of the plug-in's actions is offered, and under which label, and carries it
 * out. RegisterPluginActions gives the host a run and a state callback for each row of one table;
 * both make a fresh component, which holds nothing but the context, and most of the work starts by
 * asking a suite about the current selection. The convert actions are tied together by their
 * label: the state callback chooses it from the selection and the preferences, and
 * ConvertToEquation later reads it back to learn which conversion to run. A label changed in one
 * place must therefore be changed in the other.
 */
#include "QX_Mac/QuorvitexActionComponent.h"

#include "QX_Mac/AboutDialog.h"
#include "QX_Mac/ConversionPrefDialog.h"
#include "QX_Mac/EquationExport.h"
#include "QX_Mac/NewEquationAction.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/PreferencesDialog.h"
#include "QX_Mac/QXActionIds.h"
#include "QX_Mac/QXSuite.h"
#include "QX_Mac/RequestStarters.h"
#include "QX_Mac/ShiftBaselineDialog.h"
#include "QX_Mac/StyleSets.h"
#include "platform/text/Utf8.h"

#include <memory>

namespace vorne::qxplugin {

namespace {

// What the suite says of the selection, asked in the host's order.
struct SelectionFacts {
  std::int32_t count = 0;
  bool canEdit = false;
  bool inlineEquation = false;
  bool equationSelected = false;
  bool textRange = false;
  bool graphicFrame = false;
  bool caretInText = false;
};

// Puts all the questions to the suite once, so that the entries of one update are judged by the
// same answers.
SelectionFacts AskSuite(IQXSuite& suite) {
  SelectionFacts facts;
  facts.count = suite.GetSelectionCount();
  facts.canEdit = suite.CanEditEquation();
  facts.inlineEquation = suite.IsSelectedInlineEquation();
  facts.equationSelected = suite.IsEquationSelected();
  facts.textRange = suite.IsTextBlockSelected();
  facts.graphicFrame = suite.IsGraphicFrameSelected();
  facts.caretInText = suite.IsCursorInTextBox();
  return facts;
}

// The convert actions' rule: first match wins.
ActionStateEntry ConversionState(const SelectionFacts& facts, const EqConversionPref& pref, pagehost::ActionId id) {
  // A graphic frame with an inline equation in the selection falls through to the next rule. If
  // `equationToText` is off as well and no caret is in text, the last line disables the action
  // under its neutral label.
  if (facts.textRange || (facts.graphicFrame && !facts.inlineEquation)) return {id, true, kKeyConvertSelToEq};
  if (pref.equationToText && facts.graphicFrame && facts.inlineEquation) return {id, true, kKeyConvertEqToText};
  if (facts.caretInText && pref.textToEquation) return {id, true, kKeyConvertTextToEq};
  return {id, false, kKeyConvertToEq};
}

std::string Utf8Of(const std::u32string& text) {
  std::string bytes;
  for (char32_t c : text) AppendUtf8(bytes, c);
  return bytes;
}

// A row of the action table. The key is the action's name until a state update supplies another,
// and rows outside the main menu are registered all the same, so the host can still run them by
// id.
struct MenuAction {
  pagehost::ActionId id;
  const char* nameKey;
  bool inMainMenu;
};
// Every action of the plug-in, in the order of its menu.
constexpr MenuAction kActions[] = {
    {kActionNewEquation, kKeyNewEquationItem, true},
    {kActionEditEquation, kKeyEditEquationItem, true},
    {kActionConvert, kKeyConvertToEq, true},
    {kActionExportEquations, kKeyExportItem, true},
    {kActionShiftBaselineDialog, kKeyShiftBaselineItem, true},
    {kActionConversionPrefDialog, kKeyConversionPrefItem, true},
    {kActionPreferences, kKeyPreferencesItem, true},
    {kActionAbout, kKeyAboutItem, true},
    {kActionInertMenuItem, "", false},
    {kActionContextNewEquation, kKeyNewEquationItem, false},
    {kActionContextEditEquation, kKeyEditEquationItem, false},
    {kActionRemovedContextItem, "", false},
    {kActionContextSeparator, "-", false},
    {kActionInertDisabledItem, "", false},
    {kActionRemovedContextItem2, "", false},
    {kActionShiftBaselineDialog2, kKeyShiftBaselineItem, false},
    {kActionContextConvert, kKeyConvertToEq, false},
};

}  // namespace

bool QuorvitexActionComponent::DefaultActionEnabled(PluginContext& context) {
  QXSuiteASB suite(context);
  return suite.IsPresent() && suite.IsEquationSelected();
}

// Works on the entries in place: a case that does not set a field leaves what the caller put
// there. Without a suite, the two new-equation actions are switched on and the rest keep their
// incoming state.
void QuorvitexActionComponent::UpdateActionStates(std::vector<ActionStateEntry>& list) {
  QXSuiteASB suite(m_Context);
  if (!suite.IsPresent()) {
    for (ActionStateEntry& entry : list)
      if (entry.id == kActionNewEquation || entry.id == kActionContextNewEquation) entry.enabled = true;
    return;
  }
  const SelectionFacts facts = AskSuite(suite);
  for (ActionStateEntry& entry : list) {
    switch (entry.id) {
      case kNoAction: break;
      case kActionNewEquation:
      // A new equation is offered only with nothing selected. The text range is tested as well as
      // the count, so a range rules it out even if the suite counts no items.
      case kActionContextNewEquation: entry.enabled = facts.count == 0 && !facts.textRange; break;
      case kActionEditEquation: entry.enabled = facts.canEdit; break;
      case kActionInertMenuItem:
      case kActionInertDisabledItem: entry.enabled = false; break;
      case kActionConvert:
      // The whole entry is replaced, so this case also sets a name. The others leave the name
      // empty, which keeps the label shown before.
      case kActionContextConvert: entry = ConversionState(facts, m_Context.eqPref, entry.id); break;
      // The same rule as DefaultActionEnabled, answered from the facts already gathered.
      default: entry.enabled = facts.equationSelected; break;
    }
  }
}

// The ids without work of their own are listed so that they do not reach the default case, which
// would take their name for that of a style set.
void QuorvitexActionComponent::DoAction(pagehost::ActionId id) {
  switch (id) {
    case kNoAction:
    case kActionInertMenuItem:
    case kActionInertDisabledItem:
    case kActionRemovedContextItem:
    case kActionRemovedContextItem2:
    case kActionContextSeparator: break;
    case kActionNewEquation:
    case kActionContextNewEquation: DoNewEquation(); break;
    case kActionEditEquation:
    case kActionContextEditEquation: DoEditEquation(); break;
    case kActionPreferences: PreferencesAction::OpenDialog(m_Context); break;
    case kActionAbout: AboutBoxAction::OpenDialog(m_Context); break;
    case kActionShiftBaselineDialog:
    case kActionShiftBaselineDialog2: RunShiftBaselineDialog(m_Context); break;
    case kActionExportEquations: DoExport(); break;
    case kActionConversionPrefDialog: RunConversionPrefDialog(m_Context); break;
    case kActionConvert:
    case kActionContextConvert: ConvertToEquation(id); break;
    default: DoHandleDynamic(id); break;
  }
}

void QuorvitexActionComponent::DoNewEquation() { NewEquationAction(m_Context).addNewEquation(); }

void QuorvitexActionComponent::DoEditEquation() {
  QXSuiteASB suite(m_Context);
  // The selection is asked again, since it may have changed after the action's state was last
  // computed.
  if (suite.IsPresent() && suite.CanEditEquation()) suite.EditEquation();
}

void QuorvitexActionComponent::DoExport() { ExportAllEquations(m_Context); }

// A usable user start of two characters gives the order user, plain TeX, LaTeX, MathML, fourth.
// With one character, or no usable start, the first two change places. The size counts code
// points, not bytes.
DelimiterPairs QuorvitexActionComponent::ConversionDelimiterPairs(const EqConversionPref& pref) {
  const auto pairOf = [&](int index) { return std::make_pair(pref.pairs[index].start, pref.pairs[index].end); };
  const std::optional<std::u32string> userStart = IntelliSearch::UsableDelimiter(pref.pairs[kPairUser].start);
  DelimiterPairs pairs;
  if (userStart && userStart->size() > 1) {
    pairs = {pairOf(kPairUser), pairOf(kPairPlainTeX)};
  } else {
    pairs = {pairOf(kPairPlainTeX), pairOf(kPairUser)};
  }
  pairs.push_back(pairOf(kPairLaTeX));
  pairs.push_back(pairOf(kPairMathML));
  pairs.push_back(pairOf(kPairFourth));
  return pairs;
}

// Runs the conversion named by the action's current label, so a label that is none of the three,
// such as the neutral one, does nothing. The branches check the selection again where they need
// it, because it can differ from the one that chose the label.
void QuorvitexActionComponent::ConvertToEquation(pagehost::ActionId id) {
  QXSuiteASB suite(m_Context);
  if (!suite.IsPresent()) return;
  const std::string name = m_Context.host.CurrentActionName(id);
  if (name == kKeyConvertSelToEq) {
    pagehost::ItemRef frame;
    // A text range goes before a graphic frame, in the same order as in ConversionState.
    if (suite.IsTextBlockSelected()) {
      GetSelectedTextEquation(suite);
    } else if (suite.IsGraphicFrameSelected() && !suite.IsSelectedInlineEquation() &&
               suite.GetSelectedGraphicFrame(frame)) {
      ConvertSelectedGraphicObjToEq(m_Context, frame);
    }
  } else if (name == kKeyConvertTextToEq) {
    // Kept before the search runs, because the search may select the text it finds. If the
    // conversion fails, this is the position the user gets back.
    const std::optional<pagehost::TextRange> caret = m_Context.host.TextSelection();
    if (!caret) return;
    // The end delimiter the search may add, the text taken away and the
    // placeholder are one step for the user; a conversion that does not
    // start leaves the text as it was.
    pagehost::PageHost& host = m_Context.host;
    if (!host.BeginCommandSequence(caret->document, kConvertTextStep)) return;
    IntelliSearch(m_Context).ConvertTextToEquation(ConversionDelimiterPairs(m_Context.eqPref));
    // GetSelectedTextEquation opens its own sequence inside this one. When it fails it has dealt
    // with the inner one at most, so the outer one must be aborted here to take back an added end
    // delimiter.
    if (GetSelectedTextEquation(suite)) {
      host.EndCommandSequence();
    } else {
      host.AbortCommandSequence();
      host.SelectText(*caret);
    }
  } else if (name == kKeyConvertEqToText) {
    pagehost::ItemRef item;
    // A failed lookup passes on a default item, and the stream check in ConvertEqToText then
    // decides whether anything starts.
    if (!suite.GetSelectedEquationRef(item)) item = {};
    ConvertEqToText(m_Context, item);
  }
}

// Reads the selected text before the document is changed, since the placeholder and the deletion
// both alter the story. It answers true only if a request has started and the command sequence has
// ended well.
bool QuorvitexActionComponent::GetSelectedTextEquation(IQXSuite& suite) {
  std::u32string text;
  pagehost::TextRange range;
  if (!suite.GetSelectedText(text, range) || text.empty()) return false;
  pagehost::PageHost& host = m_Context.host;
  // The range is used for a deletion below, so its story must still belong to the document.
  const std::vector<pagehost::StoryId> stories = host.Stories(range.document);
  if (std::find(stories.begin(), stories.end(), range.story) == stories.end()) return false;
  // The placeholder goes in first; only then is the text taken away, and
  // both are one step, so a failure anywhere leaves the text where it was.
  if (!host.BeginCommandSequence(range.document, kConvertTextStep)) return false;
  // With a range from 10 to 15, the placeholder's anchor takes position 10 and the text moves to
  // 11 through 16, so five characters are deleted from 11. The callback runs before the request
  // starts, and a false from it prevents the request.
  const std::int16_t started = ConvertSelectedTextToEquation(m_Context, Utf8Of(text), [&](const EquationInfo&) {
    // The placeholder stands before the range, which moved on by its anchor.
    return DeleteText(range, range.start + 1, range.end - range.start);
  });
  if (started != 1) {
    host.AbortCommandSequence();
    return false;
  }
  return host.EndCommandSequence();
}

// Only the document and story of the range are used here, not its start and end. The length is
// read afresh, so an anchor just inserted counts: with all five characters of a story selected,
// the story has six by now, and deleting five from 1 passes the test that forbids emptying it.
bool QuorvitexActionComponent::DeleteText(const pagehost::TextRange& story, std::int32_t start, std::int32_t length) {
  const auto storyLength = static_cast<std::int32_t>(m_Context.host.StoryText(story.document, story.story).size());
  if (start < 0 || start >= storyLength || length <= 0 || length >= storyLength) return false;
  return m_Context.host.DeleteText({story.document, story.story, start, start + length});
}

void QuorvitexActionComponent::DoHandleDynamic(pagehost::ActionId id) {
  EditorLink& link = m_Context.link;
  link.batch.total = 0;  // a single request shows no batch summary
  pagehost::ItemRef item;
  QXSuiteASB suite(m_Context);
  if (!suite.IsPresent() || !suite.GetSelectedEquationRef(item)) return;
  // The action's current name identifies the style set. It must be in the link before
  // ApplyStyleToEquation runs, as the request takes the name from there.
  link.styleName = StyleSetNameToSend(m_Context.host, m_Context.host.CurrentActionName(id));
  link.forceApplyStyleSet = false;
  ApplyStyleToEquation(m_Context, item);
}

void AboutBoxAction::OpenDialog(PluginContext& context) { RunAboutDialog(context); }

bool PreferencesAction::OpenDialog(PluginContext& context) {
  RunPreferencesDialog(context);
  return true;
}

// Called once per context, it leaves the host with callbacks that refer to that context, which
// must therefore outlive the registered actions. They share one map through a shared pointer,
// which keeps it alive after this function returns.
void RegisterPluginActions(PluginContext& context) {
  pagehost::PageHost& host = context.host;
  // What each action showed last: an action the component leaves alone
  // keeps it.
  auto shown = std::make_shared<std::map<pagehost::ActionId, pagehost::ActionState>>();
  const std::string menu = std::string("Main:Plugin_Menu:") + kKeyPluginMenu;
  for (const MenuAction& action : kActions) {
    const pagehost::ActionId id = action.id;
    pagehost::ActionSpec spec;
    spec.id = id;
    spec.name = action.nameKey;
    spec.run = [&context, id] { QuorvitexActionComponent(context).DoAction(id); };
    spec.state = [&context, id, shown] {
      // The update starts from the state last shown. An id asked about for the first time gets a
      // default entry from the map.
      std::vector<ActionStateEntry> list{{id, (*shown)[id].enabled, {}}};
      QuorvitexActionComponent(context).UpdateActionStates(list);
      pagehost::ActionState& state = (*shown)[id];
      state.enabled = list[0].enabled;
      if (!list[0].name.empty()) state.label = list[0].name;
      return state;
    };
    host.RegisterAction(std::move(spec));
    if (action.inMainMenu) host.AddMenuItem(menu, id);
  }
}

}  // namespace vorne::qxplugin
