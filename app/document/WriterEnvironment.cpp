#include "app/document/WriterEnvironment.h"

#include "app/application/CEqFrameWnd.h"
#include "model/CEqPref.h"
#include "model/CPref.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Window.h"

namespace vorne {

namespace {

void TakePreferences(qxf::QxfEnvironment& env) {
  env.shortKeywords = CPref::GetDefault().m_UseCompactQXF != 0;
  env.alertDifferentFormat = CEqPref::sAlertDifferentFormat != 0;
  env.showNewerFormatAlert = CEqPref::sShowNewerFormatAlert != 0;
  env.showOlderFormatAlert = CEqPref::sShowOlderFormatAlert != 0;
}

void TakeWindow(qxf::QxfEnvironment& env, const ui::LWindow* window, const std::string& title) {
  // A window nobody sees (a document opened only to be converted) is no
  // window the text came from.
  if (window && !window->IsVisible()) window = nullptr;
  env.hasFrontWindow = window != nullptr;
  env.frontWindowTitle = window ? Utf8ToMacRoman(title.empty() ? window->GetDescriptor() : title) : std::string();
  env.frontWindowBounds = window ? window->GlobalBounds() : Rect{};
}

const ui::LWindow* FrontDocumentWindowOf() { return dynamic_cast<const CEqFrameWnd*>(ui::UDesktop::FetchTopRegular()); }

}  // namespace

qxf::QxfEnvironment EnvironmentForWindow(const ui::LWindow* window, const std::string& title) {
  qxf::QxfEnvironment env = qxf::CurrentEnvironment();
  TakeWindow(env, window, title);
  return env;
}

qxf::QxfEnvironment EnvironmentWithPreferences() {
  qxf::QxfEnvironment env = qxf::CurrentEnvironment();
  TakePreferences(env);
  return env;
}

void ShareProgramStateWithWriter(const std::string& styleSetName) {
  qxf::QxfEnvironment& env = qxf::CurrentEnvironment();
  TakePreferences(env);
  TakeWindow(env, FrontDocumentWindowOf(), {});
  env.styleSetName = styleSetName;
}

}  // namespace vorne
