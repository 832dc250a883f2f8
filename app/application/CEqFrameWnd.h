#pragma once
// The document window (class 'EQFW', window description 1000): one equation
// shown in its view pane 'EQVW'. It tells the application when it goes, so
// the window list and the Window menu stay true.
#include "app/application/EquationViewPane.h"
#include "platform/ui/Window.h"

#include <string>

namespace vorne {

inline constexpr ui::ClassIDT kClassFrameWindow = FourCharCodeFromText("EQFW");
inline constexpr ui::ClassIDT kClassEquationView = FourCharCodeFromText("EQVW");
inline constexpr ui::ResIDT kDocumentWindowID = 1000;

class CEqFrameWnd : public ui::LWindow {
 public:
  CEqFrameWnd(const ui::WindowDescription& description, ui::LCommander* super);
  ~CEqFrameWnd() override;

  EquationViewPane* View();
  // The file the window shows, empty for an untitled one.
  const std::string& FilePath() const { return m_FilePath; }
  void SetFilePath(const std::string& path) { m_FilePath = path; }

 private:
  std::string m_FilePath;
};

// Window description 1000.
ui::WindowDescription DocumentWindowDescription();

}  // namespace vorne
