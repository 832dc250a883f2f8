// Seeded random movements, Shift-extensions, clicks and attribute changes
// mixed into the random edits over every example equation: the caret and
// selection stay valid, hit tests leave the frames alone, and every
// attribute change undoes and redoes to the same text.
#include "editor/fuzz/RandomEdits.h"
#include "editor/tests/EditorTestSupport.h"
#include "editor/tests/RandomExampleRuns.h"
#include "platform/ui/Events.h"
#include "platform/ui/KeyCodes.h"

#include <filesystem>
#include <fstream>
#include <random>

namespace vorne::test {
namespace {

// Virtual key codes of the movement keys.
constexpr std::uint8_t kMovementKeys[] = {115, 116, 119, 121, 123, 124, 125, 126, 48};

std::vector<HRect> FramesOf(CEq* node) {
  std::vector<HRect> frames;
  for (; node; node = node->m_Next) {
    frames.push_back(node->m_Frame);
    const std::vector<HRect> inner = FramesOf(node->m_Child);
    frames.insert(frames.end(), inner.begin(), inner.end());
  }
  return frames;
}

// One navigation step; an empty text when the invariants held.
// The last navigation step, named in a failure.
std::string gLastNavigation;
std::string NavigationStep(CEqEdit& ed, random_edits::Bytes& in) {
  const int op = in.Next() % 4;
  gLastNavigation = "nav " + std::to_string(op);
  // clang-format off
  switch (op) {
    case 0: {  // a movement key, with or without Shift
      const std::uint8_t key = kMovementKeys[in.Next() % std::size(kMovementKeys)];
      const std::uint16_t modifiers = (in.Next() & 1) ? vorne::ui::kShiftKey : 0;
      vorne::ui::EventRecord event = vorne::ui::MakeKeyEvent(key, 0, modifiers);
      gLastNavigation += " key " + std::to_string(key) + " mods " + std::to_string(modifiers) + " blockOn " + std::to_string(ed.m_BlockOn);
      ed.ed_do_key(&event);
      break;
    }
    case 1: {  // a click somewhere over the equation
      HRect frame, bounds;
      ed.eq_get_all_frame(frame, bounds);
      const std::vector<HRect> before = FramesOf(ed.m_Root);
      const std::int32_t width = std::max(1, frame.right - frame.left + 40);
      const std::int32_t height = std::max(1, frame.bottom - frame.top + 40);
      ed.ed_do_click(HPoint{frame.left - 20 + in.Next() * width / 256, frame.top - 20 + in.Next() * height / 256});
      if (FramesOf(ed.m_Root) != before) return "a click moved a frame";
      if (in.Next() & 1) ed.ed_do_dbl_click();
      break;
    }
    case 2: {  // an attribute change of the selection, undone and redone
      if (!ed.m_BlockOn) ed.ESelect_All();
      const std::string before = random_edits::ContentOf(ed);
      unsigned char done = 0;
      switch (in.Next() % 5) {
        case 0: done = ed.EEq_Size(static_cast<EQSIZE>(in.Next() % 3)); break;
        case 1: done = ed.EEq_Color(in.Next() % 3); break;
        case 2: done = ed.EFont_Face(1, in.Next() & 1, false); break;
        case 3: done = ed.EFont_Size(static_cast<float>(in.Next() % 20) - 5, true); break;
        default: done = ed.EDefault_Style(); break;
      }
      if (!done) break;
      const std::string after = random_edits::ContentOf(ed);
      ed.m_ActionMgr.Undo();
      if (random_edits::ContentOf(ed) != before) return "undo of an attribute change left another text";
      ed.m_ActionMgr.Redo();
      if (random_edits::ContentOf(ed) != after) return "redo of an attribute change left another text";
      break;
    }
    default:  // Tab through the slots
      ed.ETab();
      break;
  }
  // clang-format on
  return random_edits::BrokenInvariant(ed);
}

class RandomNavigation : public EditorTest {};

TEST_F(RandomNavigation, EveryExampleKeepsItsInvariants) {
  const int examples =
      RunOverExamples(20261214, 4, 160,
                      [](const std::filesystem::path& path, const std::string& text, random_edits::Bytes& in, int run) {
                        auto* ed = new CEqEdit();
                        CEq* root = qxf::eq_load(*ed, text.c_str(), EQSIZE_FULL).root;
                        ASSERT_TRUE(root && ed->SetContent(root, 1)) << path.filename();
                        std::string error;
                        for (int step = 0; in.More() && step < 24 && error.empty(); ++step) {
                          if (step % 2 == 0) {
                            random_edits::Step(*ed, in, error);
                            if (!error.empty()) error += " (edit step)";
                          } else
                            error = NavigationStep(*ed, in);
                        }
                        EXPECT_EQ(error, "") << path.filename() << " run " << run << " " << gLastNavigation;
                        delete ed;
                      });
  EXPECT_GT(examples, 0);
}

}  // namespace
}  // namespace vorne::test
