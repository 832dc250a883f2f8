// Typing through the UTF-8 boundary, and an equation typed in the editor
// drawn exactly as the same equation read from its text.
#include "editor/EditorHooks.h"
#include "editor/InsertionActions.h"
#include "editor/TypedText.h"
#include "editor/tests/EditorTestSupport.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyState.h"
#include "model/UnicodeCharacter.h"
#include "model/layout/StretchyRows.h"

namespace vorne::test {
namespace {

class TypedEquation : public EditorTest {};

// The literal holds five bytes but three characters, and the returned count is in characters. The
// escape ends at 'y' because that is no hex digit; a letter from a to f there would be read as
// part of the escape.
TEST_F(TypedEquation, JapaneseArrivesAsOneTwoByteCharacterInTheRun) {
  CEqEdit& ed = Open("");
  EXPECT_EQ(ed_type_text(ed, "x\xE6\x97\xA5y"), 3);  // x, the character for "day", y
  CEq* x = ed.m_Root->m_Child;
  ASSERT_NE(x, nullptr);
  CEq* day = x->m_Next;
  ASSERT_NE(day, nullptr);
  EXPECT_EQ(day->m_SubType, EQCHAR_DOUBLE);
  // One node holds both bytes, the lead byte 0x93 in the high half and 0xFA in the low half.
  EXPECT_EQ(day->m_Code, 0x93FA);  // its Mac Japanese code
  EXPECT_EQ(day->m_Style, EQSTYLE_TEXT);
  ASSERT_NE(day->m_Next, nullptr);
  // The waiting lead byte is a global, so one left over here would outlive this edit. It must be 0
  // once the second byte has been joined to it.
  EXPECT_EQ(g_pending_lead_byte, 0);
  // The whole string is one undo step, so the single Undo below must remove all three characters
  // and leave the root empty.
  EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1);
  ed.m_ActionMgr.Undo();
  EXPECT_EQ(ed.m_Root->m_Child, nullptr);
  EXPECT_EQ(ed_keyboard_script(), kScriptRoman);
}

TEST_F(TypedEquation, KeysTypeTheirStylesSymbolsAndSpaces) {
  struct Case {
    std::string what;
    unsigned char key;
    std::uint16_t modifier;  // held virtual key, 0 for none
    // For spaces, subKind is taken from the preferences instead of a fixed number, and style is a
    // placeholder that the loop does not compare.
    std::int32_t kind, subKind, style;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"a letter", 'x', 0, EQ_CHAR, EQCHAR_SINGLE, EQSTYLE_VARIABLE},
      {"a digit", '7', 0, EQ_CHAR, EQCHAR_SINGLE, EQSTYLE_NUMBER},
      {"less than", '<', 0, EQ_CHAR, EQCHAR_SINGLE, EQSTYLE_OPERATOR},
      {"plus", '+', 0, EQ_CHAR, EQCHAR_SYMBOL, EQSTYLE_OPERATOR},
      {"equals", '=', 0, EQ_CHAR, EQCHAR_SYMBOL, EQSTYLE_OPERATOR},
      {"hyphen", '-', 0, EQ_CHAR, EQCHAR_SYMBOL, EQSTYLE_OPERATOR},
      {"space", ' ', 0, EQ_SPACE, CEqPref::sKindOfSpace, 0},
      {"shift space", ' ', 56, EQ_SPACE, CEqPref::sKindOfSpace_Shift, 0},
      {"control space", ' ', 62, EQ_SPACE, CEqPref::sKindOfSpace_Ctrl, 0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CEqEdit& ed = Open("");
    // The held key has to be down before EChar runs, since the character passed in is the same ' '
    // for all three kinds of space. It is released straight after, so that the next case starts
    // with no key held.
    if (c.modifier) SetKeyDown(c.modifier, true);
    ASSERT_TRUE(ed.EChar(c.key));
    ReleaseAllKeys();
    CEq* node = ed.m_Root->m_Child;
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Type, c.kind);
    EXPECT_EQ(node->m_SubType, c.subKind);
    if (c.kind == EQ_CHAR) {
      EXPECT_EQ(node->m_Style, c.style);
    }
    // The caret's node must be the one just typed, so that a further key would continue after it.
    EXPECT_EQ(ed.m_CurNode, node);
  }
  // The preference is static and so applies to any editor. With it off, the same '7' that got the
  // number style above must get the default style.
  CEqPref::sAutoApplyStyle = 0;
  CEqEdit& plain = Open("");
  plain.EChar('7');
  EXPECT_EQ(plain.m_Root->m_Child->m_Style, EQSTYLE_DEFAULT);
}

TEST_F(TypedEquation, ATypedEquationDrawsAsTheSameTextRead) {
  CEqEdit& ed = Open("");
  ed.EChar('x');
  ed.ETemplate([](CEqEdit* e, do_info_t* i) { return e->ed_make_temp_superscript(i); });
  ed.EChar('2');
  // Typing the 2 left the caret inside the superscript. Position 2 of the root line lies after the
  // x and the template, so "+1" lands on the base line and not in the exponent.
  PlaceCaret({}, 2);
  ed_type_text(ed, "+1");
  const std::string typed = WholeText(ed);
  const std::string read = "\\INFORMATION{\\VERSION(7,2,3)}\\CONTENT{\\B{\\C(x)\\T(17){\\B{\\C(2)}}\\S(378)\\C(1)}}";
  for (short rate : {100, 400}) {
    RenderedEquation fromEditor = RenderEquationText(typed, rate);
    RenderedEquation fromText = RenderEquationText(read, rate);
    ASSERT_TRUE(fromEditor.image) << fromEditor.error;
    ASSERT_TRUE(fromText.image) << fromText.error;
    // The pixel loop takes its bounds from one image and reads both, so unequal sizes have to end
    // the test before it starts.
    ASSERT_EQ(fromEditor.image->Width(), fromText.image->Width());
    ASSERT_EQ(fromEditor.image->Height(), fromText.image->Height());
    long differences = 0, ink = 0;
    for (int y = 0; y < fromText.image->Height(); ++y)
      for (int x = 0; x < fromText.image->Width(); ++x) {
        // The comparison has no tolerance: a single pixel that differs adds 1 and fails the test.
        differences += !(fromEditor.image->GetPixel(x, y) == fromText.image->GetPixel(x, y));
        ink += !(fromText.image->GetPixel(x, y) == kWhiteColor);
      }
    EXPECT_EQ(differences, 0) << "at rate " << rate;
    // Two blank images would also show no differences, so some pixels must be other than white.
    EXPECT_GT(ink, 20);
  }
}

}  // namespace
}  // namespace vorne::test

namespace vorne::test {
namespace {

class TypedCharacter : public EditorTest {};

TEST_F(TypedCharacter, ACharacterOfTheKeyboardBecomesItsSymbolItsByteOrItsCodePoint) {
  struct Case {
    char32_t character;
    bool typed;
    // A subType of -1 means that the node's subtype is not compared, just its code.
    std::int32_t subType;  // of the node made
    int code;              // its code: the symbol's row or the character's byte(s)
  };
  // clang-format off
  const Case cases[] = {
      // The row of the symbol named for the character (the table is ordered
      // by name, the characters by symbol number).
      {U'≤', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\leq"))},
      {U'→', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\rightarrow"))},
      {U'±', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\pm"))},
      {U'α', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\alpha"))},
      {U'×', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\times"))},
      {U'∞', true, EQCHAR_SYMBOL, static_cast<int>(layout::SymbolRowNamed("\\infty"))},
      {U'é', true, -1, 0x8E},         // Mac OS Roman, in the current style
      {U'日', true, EQCHAR_DOUBLE, 0x93FA},  // Mac Japanese
      {U'\U0001F600', true, EQCHAR_UNICODE, 0x1F600},  // in none of them: kept by its code point
      {U'\x203E', true, EQCHAR_UNICODE, 0x203E},
      {U'\0', false, 0, 0},           // never a NUL
  };
  // clang-format on
  for (const Case& c : cases) {
    CEqEdit& ed = Open("");
    // The beep count carries over from case to case; after the reset, the 0 or 1 expected below
    // belongs to this character alone.
    ResetBeepCount();
    EXPECT_EQ(ed_type_character(ed, c.character), c.typed) << static_cast<std::uint32_t>(c.character);
    CEq* node = ed.m_Root->m_Child;
    // A refused character returns false, adds no node and sounds exactly one beep.
    if (!c.typed) {
      EXPECT_EQ(node, nullptr);
      EXPECT_EQ(BeepCount(), 1);
      continue;
    }
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(BeepCount(), 0);
    if (c.subType >= 0) {
      EXPECT_EQ(node->m_SubType, c.subType) << static_cast<std::uint32_t>(c.character);
    }
    EXPECT_EQ(node->m_Code, c.code) << static_cast<std::uint32_t>(c.character);
    EXPECT_EQ(ed.m_ActionMgr.m_UndoCount, 1) << "one undoable step";
  }
  // Row 0 is a valid row, so -1 is what marks a character without a symbol. That is the answer for
  // é, which is typed as a byte instead.
  EXPECT_GE(ed_symbol_row_of(U'≤'), 0);
  EXPECT_EQ(ed_symbol_row_of(U'é'), -1);
}

}  // namespace
}  // namespace vorne::test
