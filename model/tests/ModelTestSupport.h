// Shared set-up for the model's tests: the preference values and process
// tables put back before and after every test, and a font service whose
// fonts the test names.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqCreate.h"
#include "model/EqServices.h"
#include "model/EqTree.h"
#include "model/tests/TreeChecker.h"

namespace vorne::test {

inline std::string PName(const unsigned char* name) {
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

inline void SetPName(unsigned char* slot, const std::string& text) {
  slot[0] = static_cast<unsigned char>(text.size());
  std::memcpy(slot + 1, text.data(), text.size());
  slot[text.size() + 1] = 0;
}

// A font service that knows the families it is told about.
class FakeFontService : public EqFontService {
 public:
  std::set<std::string> families;
  std::set<std::string> openType;
  std::map<char, int32_t> inkWidths;  // ink width of a letter at any size
  int32_t advance = 0;
  float lastMeasuredSize = 0;  // the size of the last glyph measured

  bool family_exists(const unsigned char* name) override { return families.count(PName(name)) != 0; }
  bool is_opentype(const unsigned char* name) override { return openType.count(PName(name)) != 0; }
  bool expand_full_name(const unsigned char* name, int16_t face, unsigned char* fullName, int16_t& fullFace) override {
    static const char* const kSuffix[] = {"", " Bold", " Italic", " Bold Italic"};
    if (!openType.count(PName(name)) || face < 0 || face > 3) return false;
    SetPName(fullName, PName(name) + kSuffix[face]);
    fullFace = 0;
    return true;
  }
  bool measure_glyph(const unsigned char*, int16_t, float size, uint16_t code, int32_t& advanceOut,
                     HRect& box) override {
    lastMeasuredSize = size;
    advanceOut = advance;
    box = HRect{};
    auto found = inkWidths.find(static_cast<char>(code));
    if (found == inkWidths.end()) return false;
    box.right = found->second;
    return true;
  }
};

class ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
    eq_set_font_service(&fonts);
  }
  void TearDown() override {
    eq_set_font_service(nullptr);
    CEqPref::ResetModelDefaults();
    CEqn::eq_reset_process_tables();
  }

  FakeFontService fonts;
};

// A box holding one single-byte character per letter of the text.
inline CEq* MakeRow(const std::string& text, int32_t size = EQSIZE_FULL) {
  CEq* box = eq_create_node(EQBOX_NORMAL);
  box->m_Size = size;
  CEq* previous = nullptr;
  for (char c : text) {
    CEq* ch = eq_create_node(EQCHAR_SINGLE, static_cast<unsigned short>(static_cast<unsigned char>(c)));
    ch->m_Size = size;
    if (previous)
      eq_set_append(previous, ch);
    else
      eq_set_leaf(box, ch);
    previous = ch;
  }
  return box;
}

inline CEq* ChildAt(CEq* node, int index) {
  CEq* child = node->m_Child;
  while (child && index-- > 0) child = child->m_Next;
  return child;
}

}  // namespace vorne::test
