// Shared set-up of the view tests: equations read from text, laid out at a
// view rate, and drawn into a recording or an image port.
#pragma once

#include "app/render/EquationRender.h"
#include "app/view/CEqView.h"
#include "model/CEqPref.h"
#include "model/qxf/QxfReader.h"
#include "platform/gfx/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorne::test {

inline std::string EquationText(const std::string& content) {
  return "\\INFORMATION{\\CREATOR(Test)\\VERSION(7,2,3)}\\CONTENT{\\M(1,2){\\B{" + content + "}}}";
}

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { PrepareEquationTables(); }
  void TearDown() override {
    view_.reset();
    eqn_.reset();
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  // A view over `port` holding the equation of `content`, laid out at `rate`.
  CEqView& Load(const std::string& content, short rate, Canvas* port) {
    view_.reset();
    eqn_ = std::make_unique<CEqn>();
    CEqn* eqn = eqn_.get();
    eqn->m_ViewRate = rate;
    eqn->m_CalcViewRate = rate;
    CEq* root = qxf::eq_load(*eqn, EquationText(content).c_str(), EQSIZE_FULL).root;
    EXPECT_NE(root, nullptr) << content;
    eqn->SetContent(root, 1);
    view_ = std::make_unique<CEqView>(port, eqn);
    return *view_;
  }

  // The first node of `kind` (and sub-kind, when not negative) in the tree.
  static CEq* Find(CEq* node, std::int32_t kind, std::int32_t subKind = -1) {
    for (; node; node = node->m_Next) {
      if (node->m_Type == kind && (subKind < 0 || node->m_SubType == subKind)) return node;
      if (CEq* found = Find(node->m_Child, kind, subKind)) return found;
    }
    return nullptr;
  }

  // The equation outlives the view that draws it.
  std::unique_ptr<CEqn> eqn_;
  std::unique_ptr<CEqView> view_;
};

}  // namespace vorne::test

namespace vorne::test {

// A lone stretchy node with a rectangle, rule thickness (or sign count) and
// frame style, for drawing a shape without laying anything out.
// A laid-out stretchy shape: its frame and the rule thickness layout gave it.
inline std::unique_ptr<CEq> ShapeNode(std::int32_t kind, HRect frame, std::int32_t ruleThickness = 1,
                                      std::int32_t style = 0) {
  auto node = std::make_unique<CEq>();
  node->m_Type = EQ_VARIABLE;
  node->m_SubType = kind;
  node->m_Frame = frame;
  node->m_Bounds = HRect{0, 0, frame.right - frame.left, frame.bottom - frame.top};
  node->m_RuleThickness = ruleThickness;
  if (kind == 38) node->GetVariableInfo()->m_BoxStyle = style;
  return node;
}

inline std::vector<std::string> LinesOf(const RecordingCanvas& c, DrawOp::Kind kind) {
  std::vector<std::string> out;
  for (const DrawOp& op : c.Ops())
    if (op.kind == kind) out.push_back(RecordingCanvas::Describe(op));
  return out;
}

}  // namespace vorne::test
