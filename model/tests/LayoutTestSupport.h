// Shared set-up of the layout tests: an equation with the factory tables at
// a chosen view rate, laid out with the program's own fonts.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqBuild.h"
#include "model/EqCreate.h"
#include "model/EqServices.h"
#include "model/EqTree.h"

namespace vorne::test {

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    CEqn::eq_set_factory_defaults();
  }
  void TearDown() override {
    eqn_.reset();
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  // A new equation at the view rate, without content yet.
  CEqn& NewEquation(short rate) {
    eqn_ = std::make_unique<CEqn>();
    eqn_->m_ViewRate = rate;
    eqn_->m_CalcViewRate = rate;
    return *eqn_;
  }

  // Sets the root and lays it out completely.
  CEq* Lay(CEq* root) {
    eqn_->SetContent(root, 1);
    return root;
  }

  std::unique_ptr<CEqn> eqn_;
};

inline CEq* Char(char c) {
  return eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(static_cast<unsigned char>(c)));
}

// A row of single-byte characters with their first automatic styles.
inline CEq* Row(const std::string& text) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  CEq* prev = nullptr;
  for (char c : text) {
    CEq* ch = Char(c);
    ch->m_Style = eq_first_char_style(EQCHAR_SINGLE, static_cast<unsigned char>(c));
    if (prev != nullptr)
      eq_set_append(prev, ch);
    else
      eq_set_leaf(box, ch);
    prev = ch;
  }
  return box;
}

inline std::string Describe(const CEq* n) {
  return "frame(" + std::to_string(n->m_Frame.left) + "," + std::to_string(n->m_Frame.top) + "," +
         std::to_string(n->m_Frame.right) + "," + std::to_string(n->m_Frame.bottom) + ") bounds(" +
         std::to_string(n->m_Bounds.left) + "," + std::to_string(n->m_Bounds.top) + "," +
         std::to_string(n->m_Bounds.right) + "," + std::to_string(n->m_Bounds.bottom) + ") base " +
         std::to_string(n->m_Baseline);
}

}  // namespace vorne::test
