// Folders and names of returned equations, on the simulated host's clock
// and in a private folder.
#include "QX_Mac/ResultFolders.h"
#include "QX_Mac/ResultNames.h"
#include "PluginTestSupport.h"
#include "platform/fs/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vorne::qxplugin::test {
namespace {

class ResultNamesTest : public PluginTest {
 protected:
  void SetUp() override {
    folder = home.Path() + "/results";
    std::filesystem::create_directories(folder);
    context.pref.timestampNames = 0;
  }
  // A saved front document named `name` (its file in the home folder).
  pagehost::DocumentId SavedDocument(const std::string& name) {
    const pagehost::DocumentId doc = host.NewDocument();
    EXPECT_TRUE(host.SaveDocumentAs(doc, home.Path() + "/" + name));
    return doc;
  }
  void Touch(const std::string& name) { WriteBytes(JoinPath(folder, name), ""); }
  std::optional<std::string> Name() { return MakeEPSFileName(context, folder); }

  std::string folder;
};

TEST_F(ResultNamesTest, NameFormatCasesGiveTheirNames) {
  struct Case {
    const char* what;
    const char* documentName;  // null: no document
    std::string format;
    std::int16_t counter;
    std::string expected;
    std::int16_t counterAfter;
  };
  const Case cases[] = {
      {"the default format", "Report.vpage", kDefaultNameFormat, 7, "Report-0512-0007.eps", 8},
      {"no document keeps {DOCNAME}", nullptr, "{DOCNAME}-{#2}", 3, "{DOCNAME}-03.eps", 4},
      {"a per cent sign stays", "50% off.vpage", "{DOCNAME} 100%", 1, "50% off 100%.eps", 1},
      {"every date and time token", nullptr, "{Y}{Y2}{M}{M2}{D}{D2}{H}{H2}{m}{m2}{S}{S2}", 1,
       "2026265051212101010101010.eps", 1},
      {"{#} counts as {#1}", nullptr, "N{#}", 12, "N12.eps", 13},
      {"{#x} is text", nullptr, "N{#x}", 5, "N{#x}.eps", 5},
      {"{#0} is text", nullptr, "N{#0}", 5, "N{#0}.eps", 5},
      {"the counter restarts at 30000", nullptr, "N{#3}", 30000, "N001.eps", 2},
      {"a short format is a timestamp name", nullptr, "ab", 1, "EQ-0512-101010.eps", 1},
      {"an extension is not doubled", nullptr, "Plain.eps", 1, "Plain.eps", 1},
      {"a name holding a separator", "a/b", "{DOCNAME}", 1, "a_b.eps", 1},
      {"a name climbing out", "../x", "{DOCNAME}", 1, "___x.eps", 1},
      {"a name holding its own token", "{DOCNAME}{Y}", "{DOCNAME}", 1, "{DOCNAME}{Y}.eps", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (pagehost::DocumentId doc : host.Documents()) host.CloseDocument(doc);
    if (c.documentName) host.SetDocumentName(host.NewDocument(), c.documentName);
    context.pref.nameFormat = c.format;
    context.pref.counter = c.counter;
    EXPECT_EQ(Name(), c.expected);
    EXPECT_EQ(context.pref.counter, c.counterAfter);
  }
}

TEST_F(ResultNamesTest, TakenNamesMoveOnToTheNextFreeOne) {
  SavedDocument("Report.vpage");
  context.pref.counter = 7;
  Touch("Report-0512-0007.eps");
  EXPECT_EQ(Name(), "Report-0512-0008.eps");
  EXPECT_EQ(context.pref.counter, 9);

  context.pref.nameFormat = "Plain";
  Touch("Plain.eps");
  EXPECT_EQ(Name(), "Plain1.eps");
  Touch("Plain1.eps");
  EXPECT_EQ(Name(), "Plain2.eps");
}

TEST_F(ResultNamesTest, TimestampNamesInOneSecondAreOneSecondApart) {
  context.pref.timestampNames = 1;
  const std::optional<std::string> first = Name();
  ASSERT_EQ(first, "EQ-0512-101010.eps");
  Touch(*first);
  EXPECT_EQ(Name(), "EQ-0512-101011.eps");
}

TEST_F(ResultNamesTest, AFolderWhereEveryCounterNameIsTakenIsReported) {
  context.pref.nameFormat = "{#1}";
  for (int n = 1; n < kCounterWrap; ++n) {
    const int fd = ::open(JoinPath(folder, std::to_string(n) + ".eps").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
  }
  EXPECT_EQ(Name(), std::nullopt);

  // The same through the result path of a saved document whose EPS folder it is.
  SavedDocument("Report.vpage");
  context.pref.resultsBesideDocument = 0;
  context.pref.epsFolder = folder;
  EXPECT_EQ(MakeResultFilePath(context), std::nullopt);
  EXPECT_EQ(AlertTexts(), std::vector<std::string>{Text(kKeyNoResultFile)});
}

TEST_F(ResultNamesTest, ADanglingLinkCountsAsATakenName) {
  context.pref.nameFormat = "Plain";
  std::filesystem::create_symlink(home.Path() + "/outside.eps", folder + "/Plain.eps");
  EXPECT_EQ(Name(), "Plain1.eps");
}

TEST_F(ResultNamesTest, ALongDocumentNameIsCutBetweenCharacters) {
  const std::string e = "\xC3\xA9";  // two bytes
  struct Case {
    std::string name;
    std::size_t bytes;
  };
  const Case cases[] = {
      {std::string(253, 'a') + e, 255}, {std::string(254, 'a') + e, 254}, {std::string(300, 'a'), 255}};
  for (const Case& c : cases) {
    host.SetDocumentName(host.NewDocument(), c.name);
    EXPECT_EQ(FrontDocumentName(context)->size(), c.bytes);
  }
}

TEST_F(ResultNamesTest, ANameBeyondTheSystemsLimitIsReported) {
  context.pref.nameFormat = std::string(300, 'n');
  EXPECT_EQ(Name(), std::nullopt);
}

TEST_F(ResultNamesTest, FolderFormatsExpandOneFolderTokenAndTheDates) {
  struct Case {
    const char* what;
    bool saved;
    std::string format;
    std::string expected;
  };
  const std::string docs = home.Path() + "/Documents";
  const Case cases[] = {
      {"documents and dates", false, "{DOCUMENTS}/Eq-{Y}-{M2}", docs + "/Eq-2026-05"},
      {"only the first occurrence", false, "{ROOT}a{ROOT}", "/a{ROOT}"},
      {"one folder token, by the list's order", false, "{ROOT}x{DESKTOP}", "{ROOT}x" + home.Path() + "/Desktop"},
      {"the first in the list wins", false, "{ROOT}{USERHOME}", "{ROOT}" + home.Path()},
      {"document folder", true, "{DOCDIR}/eq", home.Path() + "/eq"},
      {"its parent", true, "{DOCPARENTDIR}/eq", std::filesystem::path(home.Path()).parent_path().string() + "/eq"},
      {"no document folder unsaved", false, "{DOCDIR}/eq", "{DOCDIR}/eq"},
      {"time tokens are for names", false, "{H}{m}{S}", "{H}{m}{S}"},
      {"document name", true, "/tmp/{DOCNAME}", "/tmp/Report"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (pagehost::DocumentId doc : host.Documents()) host.CloseDocument(doc);
    if (c.saved) SavedDocument("Report.vpage");
    EXPECT_EQ(MakeEPSFolderPath(context, c.format), c.expected);
  }
}

TEST_F(ResultNamesTest, ResultFoldersFollowTheDocumentAndThePreferences) {
  EXPECT_EQ(DocumentResultFolder("/a/Report.vpage", ".vpage"), "/a/Report.eqdb");
  EXPECT_EQ(DocumentResultFolder("/a/Report.vpage.bak", ".vpage"), "/a/Report.vpage.bak.eqdb");
  EXPECT_EQ(DocumentResultFolder("/a/x.vpage/Report", ".vpage"), "/a/x.vpage/Report.eqdb");

  std::string result;
  ASSERT_TRUE(GetEqdbDir(context, result, true));  // no document: the temporary folder
  EXPECT_EQ(result, home.Path() + "/.cache/Quorvitex/EQ-temp.eqdb");
  struct stat info {};
  ASSERT_EQ(::lstat(result.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  SavedDocument("Report.vpage");
  ASSERT_TRUE(GetEqdbDir(context, result, true));
  EXPECT_EQ(result, home.Path() + "/Report.eqdb");
  EXPECT_TRUE(FolderExists(result));
  context.pref.resultsBesideDocument = 0;
  context.pref.epsFolder = "{USERHOME}/eq/{Y}";
  ASSERT_TRUE(GetEqdbDir(context, result, false));
  EXPECT_EQ(result, home.Path() + "/eq/2026");
  context.pref.epsFolder.clear();  // an empty EPS folder means beside the document
  ASSERT_TRUE(GetEqdbDir(context, result, false));
  EXPECT_EQ(result, home.Path() + "/Report.eqdb");
}

TEST_F(ResultNamesTest, ATemporaryFolderThatIsALinkIsRefused) {
  const std::string cache = home.Path() + "/.cache/Quorvitex";
  std::filesystem::create_directories(cache);
  std::filesystem::create_directories(home.Path() + "/elsewhere");
  std::filesystem::create_directory_symlink(home.Path() + "/elsewhere", cache + "/EQ-temp.eqdb");
  std::string result;
  EXPECT_FALSE(GetQuorvitexDataDirectoryPathName(result));
  EXPECT_FALSE(GetEqdbDir(context, result, true));
}

}  // namespace
}  // namespace vorne::qxplugin::test
