// The commands that end at the application: new and open documents, the
// Window menu's document windows and quit.
#include "app/application/CEqApp.h"
#include "app/application/CEqFrameWnd.h"
#include "app/application/MenuBarResource.h"
#include "app/application/StartupSteps.h"
#include "platform/core/Limits.h"
#include "platform/ui/Registrar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace vorne {

namespace {

// The file's name as the window's title.
std::string TitleOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Reads an equation file whole, refusing one larger than an equation text may be.
bool ReadEquationFile(const std::string& path, std::string& text, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return false;
  }
  text.clear();
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > limits::kMaxEquationTextBytes) {
      error = "the equation text is too large";
      return false;
    }
  }
  if (in.bad()) {
    error = "cannot be read";
    return false;
  }
  return true;
}

bool IsWindowCommand(ui::CommandT command, std::size_t windowCount) {
  return command > kWindowCommandBase && command <= kWindowCommandBase + static_cast<ui::CommandT>(windowCount);
}

}  // namespace

bool CEqApp::ObeyCommand(ui::CommandT command, void* param) {
  if (command == ui::kCmdNew) {
    MakeNewDocument();
    return true;
  }
  if (IsWindowCommand(command, m_WindowList.size())) {
    m_WindowList[static_cast<std::size_t>(command - kWindowCommandBase - 1)]->Select();
    return true;
  }
  return LApplication::ObeyCommand(command, param);
}

void CEqApp::FindCommandStatus(ui::CommandT command, ui::CommandStatus& status) {
  const bool modalInFront = ui::UDesktop::FetchTopModal() != nullptr;
  if (command == ui::kCmdNew || command == ui::kCmdQuit) {
    status.enabled = !modalInFront;
    return;
  }
  if (IsWindowCommand(command, m_WindowList.size())) {
    status.enabled = true;
    return;
  }
  // Everything else waits for the part of the program that carries it out.
  LApplication::FindCommandStatus(command, status);
  if (command == ui::kCmdQuit) status.enabled = !modalInFront;
}

CEqFrameWnd* CEqApp::MakeNewDocument() {
  auto* window = dynamic_cast<CEqFrameWnd*>(ui::UReanimator::CreateWindow(kDocumentWindowID, this));
  if (!window) return nullptr;
  AddWindow(window);
  window->Show();
  window->Select();
  RecordStartupStep(StartupStep::UntitledDocumentMade);
  return window;
}

CEqFrameWnd* CEqApp::OpenDocument(const std::string& path, std::string* error) {
  std::error_code ec;
  const std::string full = std::filesystem::weakly_canonical(path, ec).string();
  for (CEqFrameWnd* open : m_WindowList)
    if (!open->FilePath().empty() && open->FilePath() == full) {
      open->Select();
      return open;
    }
  std::string text, reason;
  if (!ReadEquationFile(path, text, reason)) {
    if (error) *error = reason;
    return nullptr;
  }
  auto* window = dynamic_cast<CEqFrameWnd*>(ui::UReanimator::CreateWindow(kDocumentWindowID, this));
  if (!window) {
    if (error) *error = "no window can be made";
    return nullptr;
  }
  EquationViewPane* view = window->View();
  if (!view || !view->SetEquationText(text, &reason)) {
    window->DoClose();
    if (error) *error = view ? reason : "the window has no equation view";
    return nullptr;
  }
  window->SetFilePath(ec ? path : full);
  window->SetDescriptor(TitleOf(path));
  AddWindow(window);
  window->Show();
  window->Select();
  RecordStartupStep(StartupStep::DocumentOpened);
  return window;
}

void CEqApp::AddWindow(CEqFrameWnd* window) {
  m_WindowList.push_back(window);
  RebuildWindowMenu();
}

void CEqApp::WindowGone(CEqFrameWnd* window) {
  const auto it = std::find(m_WindowList.begin(), m_WindowList.end(), window);
  if (it == m_WindowList.end()) return;
  m_WindowList.erase(it);
  RebuildWindowMenu();
}

void CEqApp::RebuildWindowMenu() {
  if (!m_WindowMenu) return;
  while (m_WindowMenu->CountItems() > kWindowMenuFixedItems) m_WindowMenu->RemoveItem(m_WindowMenu->CountItems());
  for (std::size_t k = 0; k < m_WindowList.size(); ++k) {
    ui::MenuItem item;
    item.text = m_WindowList[k]->GetDescriptor();
    item.command = kWindowCommandBase + 1 + static_cast<ui::CommandT>(k);
    m_WindowMenu->AppendCommand(item);
  }
  ui::TheMenuBar().Touch();
}

}  // namespace vorne
