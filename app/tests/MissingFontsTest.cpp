// Installing the program's fonts for the desktop, in a private home whose
// fontconfig configuration lists only the user's fonts folder: what is
// offered, what the install leaves on disk and in the Trash, how every
// failure keeps what was there, and that no link is followed.
#include "app/fonts/MissingFonts.h"
#include "fonts/ProgramFontPaths.h"
#include "foundation/TextIds.h"
#include "model/CEqPref.h"
#include "model/CEqn.h"
#include "model/EqServices.h"
#include "platform/fonts/DesktopFonts.h"
#include "platform/fonts/FontFolderInstall.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ProgramTextsPath.h"
#include "platform/tests/ScopedHome.h"
#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne {
namespace {

namespace fs = std::filesystem;

// The error code overload turns a missing or unreadable folder into an empty set instead of an
// exception. Subfolders are listed as well, which is how the tests notice a temporary folder left
// beside the installed one.
std::set<std::string> FilesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

// Families of the program's default font table from slot 3 on: what the check asks for.
std::set<std::string> ProgramFamilies() {
  // The table is static and another test here overwrites its slots, so the defaults are put back
  // before they are read.
  CEqn::eq_set_factory_defaults();
  std::set<std::string> families;
  for (int slot = 3; slot < kFontSlotCount; ++slot) {
    // A slot holds a length byte and then the text without a terminator. Length 0 marks an empty
    // slot, and the set drops a family that fills several slots.
    const unsigned char* name = CEqn::m_DefaultEqFontTbl[slot];
    if (name[0]) families.insert(std::string(reinterpret_cast<const char*>(name + 1), name[0]));
  }
  return families;
}

// Gives each test its own home, fonts folder and fontconfig file through the environment, and
// undoes that together with the static state the tests change: the folder places, the hooks and
// the texts.
class MissingFontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadProgramTexts(kBuildProgramTextsFile));
    fontsFolder = fs::path(home.Path()) / ".local/share/fonts";
    target = fontsFolder / kInstalledFontsFolderName;
    // The desktop as other programs see it: the user's fonts folder only.
    const std::string config = home.Path() + "/fonts.conf";
    // The cache folder lies in the private home too, so fontconfig neither reads nor writes a
    // cache outside it.
    test::WriteBytes(config, "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + fontsFolder.string() + "</dir><cachedir>" +
                                 home.Path() + "/fc-cache</cachedir></fontconfig>\n");
    // Values are copied into strings because a later setenv may invalidate the pointer getenv
    // returned. A variable that was not set leaves no entry, so TearDown leaves it unset.
    for (const char* name : {"FONTCONFIG_FILE", "HOME", "XDG_DATA_HOME"})
      if (const char* value = std::getenv(name)) saved.emplace_back(name, value);
    ::setenv("FONTCONFIG_FILE", config.c_str(), 1);
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home.Path() + "/.local/share").c_str(), 1);
    // A static setting outlives a test, so it starts at 1 each time, whatever answer an earlier
    // test gave.
    CEqPref::sCheckMissingFonts = 1;
  }
  void TearDown() override {
    // All three are removed first, then those with a saved value come back. Restoring alone would
    // leave the test's value in a variable that had none before.
    for (const char* name : {"FONTCONFIG_FILE", "HOME", "XDG_DATA_HOME"}) ::unsetenv(name);
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    MissingFonts::SetFontsFolderPlacesForTests(std::nullopt);
    eq_app_hooks() = EqAppHooks{};
    UnloadProgramTexts();
  }

  // A small source folder: two font files, and what else a test puts in it.
  fs::path SmallSource() {
    // Call it once per test: copy_file without options throws when the file is already there.
    const fs::path source = fs::path(home.Path()) / "source";
    fs::create_directories(source);
    for (const char* name : {"QXaGreek.otf", "QXaArrow.otf"})
      fs::copy_file(fs::path(kProgramFontDir) / name, source / name);
    return source;
  }

  test::ScopedHome home;
  ScopedHeadlessAlerts alerts;
  fs::path fontsFolder;
  fs::path target;
  std::vector<std::pair<std::string, std::string>> saved;
};

// Runs the whole way from the check through the hook and the alert to the copied files, then asks
// fontconfig again and repeats the check, which now has nothing to offer.
TEST_F(MissingFontsTest, BeforeInstallingEveryFamilyIsOfferedAfterwardsNone) {
  eq_app_hooks().installMissingFonts = InstallMissingFonts;
  const std::set<std::string> families = ProgramFamilies();
  const std::set<std::string> before = DesktopFontFamilies();
  for (const std::string& family : families) EXPECT_EQ(before.count(family), 0u) << family;

  // The answer has to be queued before the check, which shows the alert during the call.
  alerts->ScriptAnswers({kInstallFontsItem});
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 1);
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].alertId, texts::kInstallFontsAlertId);
  const std::string& message = alerts->Shown()[0].params[0];
  // rfind from position 0 matches only at the start, so this tests a prefix: the opening quote,
  // then the names in the order they are listed.
  EXPECT_EQ(message.rfind("\"QXa Century, QXa Greek, ", 0), 0u) << message;
  // 120 characters of names, then "...", in quotes.
  EXPECT_EQ(message.find("...\" are not installed for other programs."), 1u + 120u) << message;

  // Exactly the program's font files, byte for byte.
  EXPECT_EQ(FilesIn(target), FilesIn(kProgramFontDir));
  // The names were found equal above, so going through one folder's list covers both.
  for (const std::string& name : FilesIn(kProgramFontDir))
    EXPECT_EQ(test::ReadBytes((target / name).string()), test::ReadBytes((fs::path(kProgramFontDir) / name).string()))
        << name;
  EXPECT_EQ(FilesIn(fontsFolder), std::set<std::string>{kInstalledFontsFolderName}) << "no temporary folder is left";

  // Asked anew in the same process: the answer must show the files just installed, not the list
  // taken before.
  const std::set<std::string> after = DesktopFontFamilies();
  for (const std::string& family : families) EXPECT_EQ(after.count(family), 1u) << family;
  alerts->Clear();
  // Again 1, but this time without an alert, so the result alone does not tell whether anything
  // was installed.
  EXPECT_EQ(CEqn::check_quorvitex_fonts(), 1);
  EXPECT_TRUE(alerts->Shown().empty());
}

// A font service where this program has every family and the desktop none.
class DesktopLacksAll : public EqFontService {
 public:
  // This answer and the next are set apart on purpose: the program can draw with each family while
  // other programs cannot, so a declined offer leaves nothing more to warn about.
  bool family_exists(const unsigned char*) override { return true; }
  bool family_on_desktop(const unsigned char*) override { return false; }
  bool is_opentype(const unsigned char*) override { return true; }
  bool expand_full_name(const unsigned char*, int16_t, unsigned char*, int16_t&) override { return false; }
  bool measure_glyph(const unsigned char*, int16_t, float, uint16_t, int32_t&, HRect&) override { return false; }
};

// Fills the font table with chosen names, lets the check build its list, and compares the text the
// hook receives and the alert shows. The first case looks like markup and must arrive unchanged.
TEST_F(MissingFontsTest, LongListsAreCutAndNamesShowAsTheyAre) {
  DesktopLacksAll service;
  EqFontService* previous = eq_set_font_service(&service);
  struct Case {
    std::vector<std::string> names;  // slots 3, 4, ...
    std::string offered;
  };
  const std::string fifty(50, 'a');
  const std::string sixty(60, 'b');
  const std::string otherSixty(60, 'c');
  // A cut list keeps 119 characters, then the last character of the name that ran over, then the
  // dots. 50 + 2 + 60 + 2 + 8 = 122 is too long, so the text stops after "cdefg" and ends in
  // "j...". In the fifth case the second name already runs over (60 + 2 + 60 = 122), so the "d"
  // after it leaves no trace.
  const Case cases[] = {
      {{"<b>x</b>"}, "<b>x</b>"},
      {{fifty, sixty}, fifty + ", " + sixty},                                                       // 112: not cut
      {{fifty, sixty, "c"}, fifty + ", " + sixty + ", c"},                                          // 115
      {{fifty, sixty, "cdefghij"}, (fifty + ", " + sixty + ", cdefghij").substr(0, 119) + "j..."},  // 122
      {{sixty, otherSixty, "d"}, (sixty + ", " + otherSixty).substr(0, 119) + "c..."},
      {{sixty, sixty, "d"}, sixty + ", d"},  // a name is listed once
  };
  eq_app_hooks().installMissingFonts = [](const char*) { return false; };
  for (const Case& c : cases) {
    CEqn::eq_set_factory_defaults();
    // Length 0 empties every slot the check looks at, so only this case's names are left to be
    // found missing.
    for (int slot = 3; slot < kFontSlotCount; ++slot) CEqn::m_DefaultEqFontTbl[slot][0] = 0;
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      unsigned char* slot = CEqn::m_DefaultEqFontTbl[3 + i];
      // The length byte alone ends the name, since no terminator is written. The longest name here
      // has 60 bytes, well within one byte's range.
      slot[0] = static_cast<unsigned char>(c.names[i].size());
      std::memcpy(slot + 1, c.names[i].data(), c.names[i].size());
    }
    // Static, so that the lambda below can write to it without a capture.
    static std::string offered;
    eq_app_hooks().installMissingFonts = [](const char* names) {
      offered = names;
      // Shows the alert only. The list is tested here, not the copying.
      return MissingFonts(names).ShowAlert();
    };
    alerts->Clear();
    alerts->ScriptAnswers({kNotNowItem});
    EXPECT_EQ(CEqn::check_quorvitex_fonts(), 0);
    EXPECT_EQ(offered, c.offered);
    // Declined, and only the desktop lacks them: no second alert.
    ASSERT_EQ(alerts->Shown().size(), 1u) << c.offered;
    EXPECT_EQ(alerts->Shown()[0].params[0].rfind("\"" + c.offered + "\" ", 0), 0u);
  }
  // The service is a local object, so the earlier one must be back in place before this function
  // returns.
  eq_set_font_service(previous);
  CEqn::eq_set_factory_defaults();
}

// Covers the ways out that install nothing: no source folder, Not Now, and the choice of this
// program only.
TEST_F(MissingFontsTest, TheOtherAnswersCopyNothing) {
  // Without a fonts folder there is a notification and nothing else.
  MissingFonts::SetFontsFolderPlacesForTests(std::vector<std::string>{home.Path() + "/nowhere"});
  // An answer to the offer is queued although the offer must not appear: the single alert shown is
  // the notification.
  alerts->ScriptAnswers({kInstallFontsItem});
  EXPECT_FALSE(InstallMissingFonts("QXa Greek"));
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].alertId, texts::kSayNotifyId);
  EXPECT_NE(alerts->Shown()[0].params[0].find("fonts folder was not found"), std::string::npos);

  // From here on a source folder exists, so the offer itself comes up.
  const fs::path source = SmallSource();
  MissingFonts::SetFontsFolderPlacesForTests(std::vector<std::string>{source.string()});
  struct Case {
    short item;
    bool result;
  };
  // Not Now asks again (at the next start: the check runs once a run); the
  // choice of this program only is kept, and the offer does not come back.
  for (const Case& c : {Case{kNotNowItem, false}, Case{kNotNowItem, false}, Case{kOnlyHereItem, true}}) {
    alerts->Clear();
    alerts->ScriptAnswers({c.item});
    // True here does not mean installed: the choice of this program only also gives true, while
    // Not Now gives false.
    EXPECT_EQ(InstallMissingFonts("QXa Greek"), c.result) << c.item;
    EXPECT_FALSE(fs::exists(target)) << c.item;
    EXPECT_EQ(alerts->Shown().size(), 1u) << c.item;
  }
  alerts->Clear();
  // No answer is queued, and none is needed: the kept choice gives true without an alert.
  EXPECT_TRUE(InstallMissingFonts("QXa Greek"));
  EXPECT_TRUE(alerts->Shown().empty());
  EXPECT_FALSE(fs::exists(target));
}

// Calls the folder install directly, without an alert, on a target that already holds a copy.
TEST_F(MissingFontsTest, AnOldCopyGoesToTheTrashOnceTheNewOneIsIn) {
  const fs::path source = SmallSource();
  test::WriteBytes((target / "Old.otf").string(), "old");
  // The Trash holds an earlier copy under the same name already.
  test::WriteBytes(home.Path() + "/.local/share/Trash/files/Quorvitex Vorne Fonts/Older.otf", "older");
  // The result carries a flag and a reason, and the reason is printed if the install fails.
  const FontFolderInstall install = InstallFontFolder(source.string());
  ASSERT_TRUE(install.installed) << install.reason;
  // The new folder replaces the old one and is not merged into it, so Old.otf must be gone from
  // here.
  EXPECT_EQ(FilesIn(target), FilesIn(source));
  EXPECT_EQ(FilesIn(fontsFolder), std::set<std::string>{kInstalledFontsFolderName});
  // The plain name is taken in the Trash, so this copy gets " 2", and its info file must carry the
  // same numbered name for a desktop to restore it.
  const fs::path trashed = fs::path(home.Path()) / ".local/share/Trash/files/Quorvitex Vorne Fonts 2";
  EXPECT_EQ(test::ReadBytes((trashed / "Old.otf").string()), "old");
  EXPECT_TRUE(fs::exists(fs::path(home.Path()) / ".local/share/Trash/info/Quorvitex Vorne Fonts 2.trashinfo"));
}

// Each case breaks the disk in its own way with before() and mends it with after(). In between,
// the install must fail, keep the old copy and report it in a second alert.
TEST_F(MissingFontsTest, AFailedCopyKeepsTheOldFolderAndSaysSo) {
  const fs::path source = SmallSource();
  MissingFonts::SetFontsFolderPlacesForTests(std::vector<std::string>{source.string()});
  test::WriteBytes((target / "Old.otf").string(), "old");
  struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> after;
  };
  // Declared outside the lambdas because they hold it by reference and use it later in the loop.
  rlimit savedLimit{};
  ::getrlimit(RLIMIT_FSIZE, &savedLimit);
  const Case cases[] = {
      {"full disk",
       [&] {
         // By default this signal ends the process when a write passes the limit. Ignored, the
         // write fails with an error that the copy can handle.
         std::signal(SIGXFSZ, SIG_IGN);
         rlimit small = savedLimit;
         // Only the soft limit goes down. The hard one stays, so the old value can be restored
         // without special rights.
         small.rlim_cur = 4096;  // smaller than any font file
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] { ::setrlimit(RLIMIT_FSIZE, &savedLimit); }},
      {"read-only fonts folder", [&] { fs::permissions(fontsFolder, fs::perms::owner_read | fs::perms::owner_exec); },
       [&] { fs::permissions(fontsFolder, fs::perms::owner_all); }},
  };
  for (const Case& c : cases) {
    if (std::string(c.name) == "read-only fonts folder" && ::geteuid() == 0) continue;  // the superuser writes anyway
    alerts->Clear();
    alerts->ScriptAnswers({kInstallFontsItem});
    c.before();
    const bool result = InstallMissingFonts("QXa Greek");
    // Mended before anything is checked: the limit applies to every file the process writes, and a
    // failed ASSERT leaves the function at once.
    c.after();
    EXPECT_FALSE(result) << c.name;
    EXPECT_EQ(FilesIn(target), std::set<std::string>{"Old.otf"}) << c.name;
    EXPECT_EQ(FilesIn(fontsFolder), std::set<std::string>{kInstalledFontsFolderName}) << c.name;
    // The first alert is the offer, the second the report of the failure.
    ASSERT_EQ(alerts->Shown().size(), 2u) << c.name;
    EXPECT_NE(alerts->Shown()[1].params[0].find("could not be installed"), std::string::npos) << c.name;
  }
}

// Tests links on both sides: first among the source files, then in place of the target or of the
// fonts folder above it.
TEST_F(MissingFontsTest, NoLinkIsFollowed) {
  const fs::path source = SmallSource();
  const fs::path elsewhere = fs::path(home.Path()) / "elsewhere";
  fs::create_directories(elsewhere);
  // In the source: a link to a font, a pipe and a text file are not copied.
  fs::create_symlink(source / "QXaGreek.otf", source / "Linked.otf");
  // The pipe and the link both end in .otf, so the extension alone cannot rule them out. Opening a
  // pipe that has no writer would also block the copy.
  ASSERT_EQ(::mkfifo((source / "Pipe.otf").c_str(), 0600), 0);
  test::WriteBytes((source / "ReadMe.txt").string(), "text");
  const FontFolderInstall copied = InstallFontFolder(source.string());
  ASSERT_TRUE(copied.installed) << copied.reason;
  EXPECT_EQ(FilesIn(target), (std::set<std::string>{"QXaArrow.otf", "QXaGreek.otf"}));
  // Clears away the successful install, so the cases below start without a target.
  fs::remove_all(target);

  struct Case {
    const char* name;
    fs::path link;
  };
  for (const Case& c : {Case{"target", target}, Case{"fonts folder", fontsFolder}}) {
    // Removes whatever the last round left. remove_all deletes a link itself and never what it
    // points to.
    fs::remove_all(fontsFolder);
    // For the first case this makes a real fonts folder to hold the link, for the second only the
    // folder above it.
    fs::create_directories(c.link.parent_path());
    fs::create_directory_symlink(elsewhere, c.link);
    const FontFolderInstall install = InstallFontFolder(source.string());
    EXPECT_FALSE(install.installed) << c.name;
    EXPECT_NE(install.reason.find("is a link"), std::string::npos) << c.name << ": " << install.reason;
    // Still empty, so nothing was written through the link.
    EXPECT_TRUE(FilesIn(elsewhere).empty()) << c.name;
    EXPECT_TRUE(fs::is_symlink(c.link)) << c.name << ": the link stays, untrashed";
    fs::remove(c.link);
  }
}

}  // namespace
}  // namespace vorne
