// The math clips and the user toolbar's buttons reach their files when they
// change, not only at the end of a normal run: a crash loses neither.
#include "app/application/KeptUserStores.h"
#include "app/application/UserDataFolder.h"
#include "app/toolwindows/UserItemStore.h"
#include "editor/CEqEdit.h"
#include "platform/tests/ScopedHome.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace vorne;
namespace fs = std::filesystem;

TEST(KeptUserStores, AClipAndAButtonAreWrittenWhenTheyChange) {
  test::ScopedHome home;
  PrepareUserDataFolder({}, true);
  CEqEdit::m_EqMacroHotKey.Clear();
  CEqEdit::m_EqButtonHotKey.Clear();
  const std::string clips = g_qxUserDataPath + std::string(clipfile::kClipFolder);
  const std::string buttons = toolwindows::UserItemFilePath();
  ASSERT_FALSE(buttons.empty());
  KeptUserStores stores(clips);
  stores.ReadAll();
  auto clipFiles = [&] {
    std::size_t count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(clips, ec), end; !ec && it != end; it.increment(ec)) ++count;
    return count;
  };
  stores.SpendTime();
  EXPECT_EQ(clipFiles(), 0u) << "nothing changed, nothing written";
  EXPECT_FALSE(fs::exists(buttons));

  CEqEdit::m_EqMacroHotKey.Append(MacroEntry{HOTKEY{}, "\\INFORMATION{}\\CONTENT{\\B{\\C(x)}}", "", "kept"});
  stores.SpendTime();
  EXPECT_EQ(clipFiles(), 1u);
  UserItemEntry button;
  button.group = 0;
  button.item = 1;
  CEqEdit::m_EqButtonHotKey.Append(button);
  stores.SpendTime();
  ASSERT_TRUE(fs::exists(buttons));
  EXPECT_GT(fs::file_size(buttons), 0u);

  // A removed clip leaves the folder at once as well.
  CEqEdit::m_EqMacroHotKey.Remove(0);
  stores.SpendTime();
  EXPECT_EQ(clipFiles(), 0u);
  CEqEdit::m_EqMacroHotKey.Clear();
  CEqEdit::m_EqButtonHotKey.Clear();
}
