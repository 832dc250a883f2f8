// The application's side of the page-layout link: it serves the requests
// while it runs, and makes the documents they ask for.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/document/CEqDocument.h"
#include "app/document/DocumentList.h"
#include "app/link/EditorTestDriver.h"
#include "app/link/LoopbackService.h"
#include "app/link/PluginLink.h"
#include "app/link/PluginTextToEquation.h"
#include "editor/CEqEdit.h"
#include "editor/CStyleSetManager.h"
#include "editor/StyleSetHost.h"
#include "app/files/EquationFromFile.h"
#include "model/CPref.h"
#include "platform/link/LinkProtocol.h"
#include "platform/link/LoopbackPeerOwner.h"
#include "platform/link/NotificationCenter.h"

#include <unistd.h>

namespace vorne {

namespace {

using pluginlink::ConversionMode;

// The style sets act on the request's own equation, not on the front window's.
class RequestEquationHost : public StyleSetHost {
 public:
  explicit RequestEquationHost(CEqEdit* equation) : m_Equation(equation) {}
  CEqEdit* FrontEquation() override { return m_Equation; }

 private:
  CEqEdit* m_Equation;
};

bool ApplyStyleSet(CEqEdit& equation, const pluginlink::StyleSetRequest& styleSet) {
  RequestEquationHost host(&equation);
  CStyleSetManager manager(&host);
  manager.Initialize();
  if (styleSet.force && equation.m_Root) {
    equation.ed_select_all();
    equation.ed_set_default_style_in(equation.m_Root);
  }
  if (styleSet.name == link::kDefaultStyleSetName) return manager.setDefaultStyleSet();
  if (styleSet.name == link::kFactoryStyleSetName) return manager.setFactoryStyleSet();
  return manager.setStyleSetWithName(styleSet.name.c_str());
}

// The kind an export request writes.
doc::FourCharCode ExportKind(ConversionMode mode) {
  switch (mode) {
    case ConversionMode::kQxf: return doc::kKindQxf;
    case ConversionMode::kPlainTex: return doc::kKindPlainTex;
    case ConversionMode::kLatex: return doc::kKindLatex;
    case ConversionMode::kMathML: return doc::kKindMathML;
    case ConversionMode::kSpeech: return doc::kKindSpokenMath;
    case ConversionMode::kAsciiMath: return doc::kKindAsciiMath;
    case ConversionMode::kQueryText: return doc::kKindQueryText;
    default: return doc::kKindQxfWeb;
  }
}

// Text results shorter than this are no result.
constexpr std::size_t kShortestTextResult = 11;

// A document that lives only for one request: made hidden, answered and closed.
CEqDocument* MakeRequestDocument(CEqApp* app, int entry) {
  CEqDocument* document = MakeDocument(app);
  document->setMadeFromOutside(true);
  document->setContentsIndex(entry);
  return document;
}

}  // namespace

bool CEqApp::InstallQXNotificationObservers(link::NotificationCenter& center) {
  m_LinkCenter = &center;
  const bool owned = center.OwnName(link::kEditorBusName, [this] {
    if (!m_WindowList.empty()) m_WindowList.back()->Select();
  });
  m_PluginLink = std::make_unique<pluginlink::PluginLink>(center, *this);
  pluginlink::InstallPluginLink(m_PluginLink.get());
#ifdef VORNE_TEST_DRIVER
  InstallEditorTestDriver(*this, center);
#endif
  return owned;
}

bool CEqApp::StartLoopbackServer(link::LoopbackServer& server) {
  if (!m_PluginLink || !CPref::GetDefault().m_ServePluginsOverLoopback) return false;
  m_LoopbackService = std::make_unique<pluginlink::LoopbackService>(*m_PluginLink);
  link::LoopbackOptions options;
  options.ownUser = static_cast<std::uint32_t>(::getuid());
  options.ownerOf = link::LoopbackPeerOwner;
  if (m_LoopbackService->Start(server, options)) return true;
  m_LoopbackService.reset();
  return false;
}

void CEqApp::EndPluginLink() {
  // The loopback sessions hold entries of the link's table: they go first.
  m_LoopbackService.reset();
  if (!m_PluginLink) return;
  pluginlink::InstallPluginLink(nullptr);
  m_PluginLink.reset();
  m_LinkCenter->ReleaseName(link::kEditorBusName);
  // Answers posted while quitting must reach the plug-ins before the process ends.
  m_LinkCenter->Flush();
  m_LinkCenter = nullptr;
}

bool CEqApp::MakeNewDocumentFromOutside(int entry, const std::optional<std::string>& qxf) {
  CEqDocument* document = MakeDocument(this);
  if (!document) return false;
  document->setMadeFromOutside(true);
  document->setContentsIndex(entry);
  // An equation that cannot be read leaves the document empty, as a new one.
  if (qxf) document->SetContents(*qxf);
  document->setWindowTitleFromOutside();
  // The user asked in the page-layout program: the window comes in front of it.
  if (ui::LWindow* window = document->Window()) {
    window->Show();
    window->Present();
  }
  if (m_PluginDocumentObserver) m_PluginDocumentObserver(*document);
  return true;
}

void CEqApp::MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string& qxf,
                                                        const pluginlink::StyleSetRequest& styleSet) {
  CEqDocument* document = MakeRequestDocument(this, entry);
  bool changed = false;
  if (document->SetContents(qxf) && document->Equation()) {
    const std::string before = document->EquationText();
    ApplyStyleSet(*document->Equation(), styleSet);
    changed = document->EquationText() != before;
  }
  document->AnswerPluginRequest(changed);
  DisposeDocument(document);
}

void CEqApp::MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, ConversionMode mode) {
  CEqDocument* document = MakeRequestDocument(this, entry);
  if (mode == ConversionMode::kText || mode == ConversionMode::kGraphic) {
    std::optional<std::string> qxf;
    if (mode == ConversionMode::kText) {
      qxf = pluginlink::PluginTextToEquation(data, CPref::GetDefault());
    } else {
      qxf = files::ReadEquationFromGraphic(data).text;
    }
    document->AnswerPluginRequest(qxf && document->SetContents(*qxf));
  } else {
    std::optional<std::string> result;
    if (document->SetContents(data)) result = document->ExportForRequest(ExportKind(mode));
    pluginlink::PluginLink* link = pluginlink::InstalledPluginLink();
    const int index = document->getContentsIndex();
    document->setContentsIndex(-1);
    if (link) {
      if (!result)
        link->sendErrorToClients(index, vorne::link::kAnswerInvalidData);
      else if (result->size() >= kShortestTextResult)
        link->sendContentsToClients(index, std::move(*result), std::nullopt);
      else
        link->sendContentsToClients(index, std::nullopt, std::nullopt);
    }
  }
  DisposeDocument(document);
}

}  // namespace vorne
