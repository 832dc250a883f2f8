#pragma once
// Counts how deep a recursive reading is for as long as the scope lives, so
// that the nesting count stays right whichever way a read ends.
namespace vorne {

class DepthScope {
 public:
  explicit DepthScope(int& depth) : m_depth(depth) { ++m_depth; }
  ~DepthScope() { --m_depth; }
  DepthScope(const DepthScope&) = delete;
  DepthScope& operator=(const DepthScope&) = delete;

 private:
  int& m_depth;
};

}  // namespace vorne
