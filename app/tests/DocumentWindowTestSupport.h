// A document window made from its description without a desktop: its
// equation view, its command table and its command status, driven directly.
#pragma once

#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "app/render/EquationRender.h"
#include "model/CEqPref.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Registrar.h"

#include <gtest/gtest.h>

#include <string>

namespace vorne::test {

class DocumentWindowTest : public ::testing::Test {
 public:
  // The order is fixed: pane and window classes are registered first, then the window description,
  // because CreateWindow builds the document window from both. The dynamic_cast gives null when
  // the created window is of another class, and the assertion then leaves SetUp before Show is
  // reached.
  void SetUp() override {
    PrepareEquationTables();
    ui::URegistrar::RegisterStandardClasses();
    ui::URegistrar::RegisterClass(kClassFrameWindow, ui::WindowCreatorFor<CEqFrameWnd>());
    ui::URegistrar::RegisterClass(kClassEquationView, ui::PaneCreatorFor<EquationViewPane>());
    ui::URegistrar::RegisterClass(widgets::kClassActiveScroller, ui::PaneCreatorFor<widgets::CActiveScroller>());
    ui::UReanimator::RegisterWindowDescription(DocumentWindowDescription());
    LoadMenuBar(ui::TheMenuBar());
    window_ = dynamic_cast<CEqFrameWnd*>(ui::UReanimator::CreateWindow(kDocumentWindowID, nullptr));
    ASSERT_NE(window_, nullptr);
    window_->Show();
    window_->Select();
  }
  // GoogleTest calls this even when the assertion in SetUp failed. Windows go first, while the
  // registered classes and descriptions still exist; the rest is process-wide state that would
  // otherwise carry over into the next test: command target, held keys, model defaults and
  // equation tables.
  void TearDown() override {
    ui::UDesktop::DestroyAll();
    ui::URegistrar::Reset();
    ui::UReanimator::ResetWindowDescriptions();
    ui::LCommander::SwitchTarget(nullptr);
    ReleaseAllKeys();
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  CEqFrameWnd& Window() { return *window_; }
  EquationViewPane& View() { return *window_->View(); }
  CEqEdit& Edit() { return *View().Edit(); }

  // Types characters as keys into the window.
  void Type(const std::string& text) {
    for (char c : text) {
      ui::KeyPress key;
      key.character = c;
      key.keyCode = ui::KeyCodeForCharacter(c);
      window_->HandleKeyPress(key);
    }
  }
  // The assertion returns from this helper alone; the calling test goes on after a failure.
  void Open(const std::string& content) {
    ASSERT_TRUE(View().SetEquationText("\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}"));
  }
  ui::CommandStatus Status(ui::CommandT command) {
    ui::CommandStatus status;
    window_->FindCommandStatus(command, status);
    return status;
  }
  // Cuts off what precedes \CONTENT, so comparisons do not depend on the information block that
  // Open puts in front. Without that marker the whole text is returned.
  std::string Content() {
    const std::string all = View().EquationText();
    const std::size_t at = all.find("\\CONTENT");
    return at == std::string::npos ? all : all.substr(at);
  }

  // Not deleted through this pointer: the desktop destroys the window in TearDown, so it is valid
  // from SetUp until then.
  CEqFrameWnd* window_ = nullptr;
};

}  // namespace vorne::test
