#pragma once
// A mouse that walks through scripted positions, one per poll, then lets go;
// installed for its lifetime in place of the mouse the editor had.
#include "editor/EditorMouse.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace vorne::test {

class ScriptedMouse : public EditorMouse {
 public:
  explicit ScriptedMouse(std::vector<HPoint> path) : m_Path(std::move(path)) { m_Previous = ed_set_mouse(this); }
  ~ScriptedMouse() override { ed_set_mouse(m_Previous); }
  bool StillDown() override {
    if (m_Next >= m_Path.size()) return false;
    m_Where = m_Path[m_Next++];
    return true;
  }
  HPoint WhereInView() override { return m_Where; }

 private:
  std::vector<HPoint> m_Path;
  std::size_t m_Next = 0;
  HPoint m_Where;
  EditorMouse* m_Previous;
};

}  // namespace vorne::test
