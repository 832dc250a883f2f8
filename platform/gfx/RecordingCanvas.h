#pragma once
// A port that keeps every drawing call as it was made, exactly, for tests:
// the ops themselves and a one-line text form of each.
#include "platform/gfx/Canvas.h"

#include <string>
#include <vector>

namespace vorne {

class RecordingCanvas : public Canvas {
 public:
  RecordingCanvas(int width = 4096, int height = 4096) : Canvas(width, height) {}

  const std::vector<DrawOp>& Ops() const { return ops_; }
  // One line per op, e.g. "LineTo 40,47 -> 60,47 pen 1x1 mode 8".
  std::vector<std::string> Lines() const;
  void Clear() {
    ops_.clear();
    copies_.clear();
  }
  const std::vector<std::string>& Copies() const { return copies_; }

  static std::string Describe(const DrawOp& op);

 protected:
  void Render(const DrawOp& op) override { ops_.push_back(op); }
  void RenderCopy(Canvas& src, const Rect& srcRect, const Rect& dstRect, short mode) override;

 private:
  std::vector<DrawOp> ops_;
  std::vector<std::string> copies_;
};

}  // namespace vorne
