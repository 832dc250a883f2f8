#pragma once
// What a document window asked of parts of the program that show their own
// windows (dialogs still to come, the preferences, palettes and tool windows, the
// speech and the web query): each request is kept, in order, with the
// command that made it, until those parts answer it themselves.
#include "platform/ui/UiTypes.h"

#include <vector>

namespace vorne {

// clang-format off
enum class WindowRequestKind {
  ElementDialog,      // a dialog of the window still to come (positions, colours, formats, fence types, ...)
  PreferencesDialog,  // the preferences on one of their tabs
  MatrixDialog,       // changing a matrix
  MathClips,          // adding the selection to the math clips
  Speech,             // speaking the equation
  KnowledgeQuery,     // the computational-knowledge query
};
// clang-format on

struct WindowRequest {
  WindowRequestKind kind;
  ui::CommandT command;
  bool operator==(const WindowRequest&) const = default;
};

class WindowRequests {
 public:
  void Record(WindowRequestKind kind, ui::CommandT command) { m_Requests.push_back({kind, command}); }
  const std::vector<WindowRequest>& All() const { return m_Requests; }
  void Clear() { m_Requests.clear(); }

 private:
  std::vector<WindowRequest> m_Requests;
};

}  // namespace vorne
