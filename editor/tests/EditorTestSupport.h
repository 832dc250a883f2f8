// Shared set-up of the editor tests: editors loaded from equation text,
// their content as text, caret and selection placed by position, and the
// checks that every edit keeps: incremental layout equals a full layout, and
// the view's incremental redraw equals a full redraw.
#pragma once

#include "app/render/EquationRender.h"
#include "app/view/CEqView.h"
#include "editor/CEqEdit.h"
#include "model/CEqPref.h"
#include "model/EqCreate.h"
#include "model/EqTree.h"
#include "model/qxf/QxfEnvironment.h"
#include "model/qxf/QxfReader.h"
#include "model/qxf/QxfWriter.h"
#include "platform/gfx/CairoCanvas.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vorne::test {

inline qxf::QxfEnvironment EditorEnvironment() {
  qxf::QxfEnvironment env;
  env.clock = [] { return qxf::QxfDateTime{2026, 12, 13, 8, 30, 5}; };
  return env;
}

// The content block without its frame and line ends: what an edit changes.
inline std::string ContentText(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_content(out);
  std::string text = out.is_empty() ? std::string() : std::string(out.text(), out.length());
  std::string compact;
  for (char c : text)
    if (c != '\r' && c != '\n') compact += c;
  const std::string head = "\\CONTENT{";
  if (compact.rfind(head, 0) == 0 && !compact.empty() && compact.back() == '}')
    compact = compact.substr(head.size(), compact.size() - head.size() - 1);
  return compact;
}

// The whole equation text.
inline std::string WholeText(CEqn& eqn) {
  HString out;
  qxf::QxfWriter(eqn).eq_save_all(out);
  return out.is_empty() ? std::string() : std::string(out.text(), out.length());
}

// A node reached from the root by child positions.
inline CEq* NodeAt(CEq* root, const std::vector<int>& path) {
  CEq* node = root;
  for (int index : path) {
    node = node ? node->m_Child : nullptr;
    for (int i = 0; node && i < index; ++i) node = node->m_Next;
  }
  return node;
}

// The node after which a caret `count` nodes into `box` stands (null = start).
inline CEq* AfterCount(CEq* box, int count) {
  CEq* node = nullptr;
  for (int i = 0; i < count; ++i) node = node ? node->m_Next : box->m_Child;
  return node;
}

class EditorTest : public ::testing::Test {
 public:
  void SetUp() override {
    PrepareEquationTables();
    CEqn::eq_set_factory_defaults();
    CEqPref::sMinBoxHeight = 0;
  }
  void TearDown() override {
    view_.reset();
    editor_.reset();
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  // An editor shown by a view over an image, holding the equation of `content`.
  CEqEdit& Open(const std::string& content, short rate = 100) {
    view_.reset();
    editor_ = std::make_unique<CEqEdit>();
    CEqEdit* editor = editor_.get();
    editor->m_ViewRate = rate;
    editor->m_CalcViewRate = rate;
    const std::string text = "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{" + content + "}";
    // No content: the empty box a new equation starts with.
    CEq* root = content.empty() ? eq_create_node(EQBOX_NORMAL) : qxf::eq_load(*editor, text.c_str(), EQSIZE_FULL).root;
    EXPECT_NE(root, nullptr) << content;
    editor->SetContent(root, 1);
    pane_ = std::make_unique<CairoCanvas>(kPaneWidth, kPaneHeight);
    view_ = std::make_unique<CEqView>(pane_.get(), editor);
    view_->eq_set_work_rect(kPaneWidth, kPaneHeight);
    editor->ed_hide_caret();
    view_->eq_draw_equation(1);
    editor->ed_show_caret();
    return *editor;
  }
  CEqEdit& Editor() { return *editor_; }

  // Caret `count` nodes into the box at `path`.
  void PlaceCaret(const std::vector<int>& path, int count) {
    CEqEdit& ed = Editor();
    ed.ed_hide_caret();
    ed.m_BlockOn = 0;
    ed.m_CurBox = NodeAt(ed.m_Root, path);
    ed.m_CurNode = AfterCount(ed.m_CurBox, count);
    ed.ed_refresh_after_change();
    ed.ed_show_caret();
  }
  // Selection from a position in one box to a position in another (or the same).
  void Select(const std::vector<int>& fromBox, int from, const std::vector<int>& toBox, int to) {
    CEqEdit& ed = Editor();
    ed.ed_hide_caret();
    ed.m_BlockBox1 = NodeAt(ed.m_Root, fromBox);
    ed.m_BlockBox2 = NodeAt(ed.m_Root, toBox);
    ed.m_BlockNode1 = AfterCount(ed.m_BlockBox1, from);
    ed.m_BlockNode2 = AfterCount(ed.m_BlockBox2, to);
    ed.m_CurBox = ed.m_BlockBox2->m_Type == EQ_BOX ? ed.m_BlockBox2 : ed.m_CurBox;
    ed.m_CurNode = nullptr;
    ed.m_BlockOn = 1;
    ed.ed_refresh_after_change();
    ed.ed_show_caret();
  }

  // Incremental layout gave what a full layout of the same tree gives. The
  // tree's layout and drawing flags are put back afterwards, so that the next
  // edit still starts from what the incremental passes left.
  ::testing::AssertionResult LayoutIsFull() {
    CEqEdit& ed = Editor();
    std::vector<Geometry> incremental;
    Collect(ed.m_Root, incremental);
    CEqn::eq_set_all_flag(ed.m_Root, EQF_NEW, 1);
    CEqn::eq_set_all_flag(ed.m_Root, EQF_CALCED | EQF_DRAWN, 0);
    ed.eq_calc_all(ed.m_Root);
    std::vector<Geometry> full;
    Collect(ed.m_Root, full);
    RestoreFlags(ed.m_Root, incremental);
    if (incremental.size() != full.size()) return ::testing::AssertionFailure() << "tree changed";
    for (size_t i = 0; i < full.size(); ++i) {
      const Geometry& a = incremental[i];
      const Geometry& b = full[i];
      if (!(a.frame == b.frame) || !(a.bounds == b.bounds) || a.baseline != b.baseline)
        return ::testing::AssertionFailure()
               << "node " << i << " (kind " << a.node->m_Type << "): frame " << a.frame.left << "," << a.frame.top
               << "," << a.frame.right << "," << a.frame.bottom << " vs " << b.frame.left << "," << b.frame.top << ","
               << b.frame.right << "," << b.frame.bottom << ", baseline " << a.baseline << " vs " << b.baseline;
    }
    return ::testing::AssertionSuccess();
  }

  // The view's incremental redraw gave the pixels of a full redraw.
  ::testing::AssertionResult RedrawIsFull() {
    CEqEdit& ed = Editor();
    ed.ed_hide_caret();
    view_->eq_draw_equation(1);
    CairoCanvas full(kPaneWidth, kPaneHeight);
    CEqView direct(&full, nullptr);
    direct.m_Eqn = &ed;
    direct.eq_set_work_rect(kPaneWidth, kPaneHeight);
    direct.m_DirectDraw = true;
    direct.eq_draw_equation(1);
    ed.m_Draw = view_.get();
    long differences = 0;
    std::ostringstream where;
    for (int y = 0; y < kPaneHeight; ++y)
      for (int x = 0; x < kPaneWidth; ++x)
        if (!(pane_->GetPixel(x, y) == full.GetPixel(x, y))) {
          if (differences++ < 2)
            where << " (" << x << "," << y << ": " << pane_->GetPixel(x, y).red << " vs " << full.GetPixel(x, y).red
                  << ")";
        }
    ed.ed_show_caret();
    if (differences != 0 && std::getenv("VORNE_EDITOR_DUMP")) {
      pane_->WritePng("/tmp/edit_incremental.png");
      full.WritePng("/tmp/edit_full.png");
    }
    if (differences == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differences << " pixels differ, at" << where.str();
  }

  static constexpr int kPaneWidth = 360;
  static constexpr int kPaneHeight = 160;
  std::unique_ptr<CairoCanvas> pane_;
  // The editor outlives the view that draws it.
  std::unique_ptr<CEqEdit> editor_;
  std::unique_ptr<CEqView> view_;
  qxf::ScopedEnvironment env_{EditorEnvironment()};
  vorne::ScopedHeadlessAlerts alerts_;

 private:
  struct Geometry {
    CEq* node;
    HRect frame, bounds;
    std::int32_t baseline;
    std::uint32_t flags;
  };
  static void Collect(CEq* node, std::vector<Geometry>& out) {
    for (; node; node = node->m_Next) {
      out.push_back(Geometry{node, node->m_Frame, node->m_Bounds, node->m_Baseline, node->m_Flags});
      Collect(node->m_Child, out);
    }
  }
  static void RestoreFlags(CEq* root, const std::vector<Geometry>& saved) {
    for (const Geometry& g : saved) g.node->m_Flags = g.flags;
  }
};

}  // namespace vorne::test
