#include "platform/core/FileReplace.h"
#include "platform/fs/RegularFile.h"
#include "platform/fs/UserFolders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vorne {
namespace {

namespace fs = std::filesystem;

class FileReplace : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vorne-replace-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void Write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
  // Only the named files are in the folder: no temporary is left behind.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  fs::path dir_;
};

TEST_F(FileReplace, WritesNewAndReplacesOldFilesKeepingTheirPermissions) {
  const fs::path target = dir_ / "out.txt";
  const mode_t mask = ::umask(022);
  EXPECT_EQ(ReplaceFileContents(target.string(), "first"), "");
  ::umask(mask);
  EXPECT_EQ(Read(target), "first");
  // A new file gets what a newly made file gets: all may read, less the mask.
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0644));
  ::chmod(target.c_str(), 0640);
  EXPECT_EQ(ReplaceFileContents(target.string(), std::string(100000, 'x')), "");
  EXPECT_EQ(Read(target), std::string(100000, 'x'));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0640));
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileReplace, AFailureKeepsTheOldFileAndLeavesNothing) {
  const fs::path target = dir_ / "out.txt";
  Write(target, "old contents");
  // A full disk: the file size limit makes writes fail as a full disk does.
  struct rlimit saved;
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string full = ReplaceFileContents(target.string(), std::string(100000, 'x'));
  // A new file that cannot be written whole is not named at all.
  const std::string fullNew = ReplaceFileContents((dir_ / "new.txt").string(), std::string(100000, 'x'));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_NE(full, "");
  EXPECT_NE(fullNew, "");
  EXPECT_EQ(Read(target), "old contents");
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});

  const struct { fs::path path; } unwritable[] = {{dir_ / "missing-folder" / "out.txt"}, {dir_}, {fs::path()}};
  for (const auto& c : unwritable) EXPECT_NE(ReplaceFileContents(c.path.string(), "x"), "") << c.path;
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileReplace, ALinkAtTheNameIsReplacedNeverWrittenThrough) {
  // Another user's link planted under an output's name, aimed at a private
  // file, at a missing one, or at itself: the output takes the link's place.
  Write(dir_ / "private.txt", "private");
  const struct {
    const char* link;
    fs::path aim;
  } planted[] = {
      {"to-file.txt", dir_ / "private.txt"}, {"dangling.txt", dir_ / "made-by-link.txt"}, {"loop.txt", "loop.txt"}};
  for (const auto& p : planted) {
    fs::create_symlink(p.aim, dir_ / p.link);
    EXPECT_EQ(ReplaceFileContents((dir_ / p.link).string(), "output"), "") << p.link;
    EXPECT_FALSE(fs::is_symlink(dir_ / p.link)) << p.link;
    EXPECT_EQ(Read(dir_ / p.link), "output") << p.link;
  }
  EXPECT_EQ(Read(dir_ / "private.txt"), "private");
  EXPECT_FALSE(fs::exists(dir_ / "made-by-link.txt"));
}

TEST_F(FileReplace, AReadOnlyFileIsRefusedAndKept) {
  const fs::path target = dir_ / "out.txt";
  for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0)}) {
    Write(target, "kept");
    fs::permissions(target, mode);
    EXPECT_EQ(ReplaceFileContents(target.string(), "new"), "the file is read-only") << int(mode);
    fs::permissions(target, fs::perms(0600));
    EXPECT_EQ(Read(target), "kept");
    EXPECT_EQ(fs::status(target).type(), fs::file_type::regular);
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileReplace, SpecialFilesAreWrittenInPlace) {
  // A pipe nobody reads is refused at once, never waited on.
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReplaceFileContents(fifo.string(), "nobody reads"), std::strerror(ENXIO));
  // A pipe keeps being a pipe, and its reader gets the bytes (fewer than
  // the pipe holds, so they wait there for the read after the write).
  const int readEnd = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(readEnd, 0);
  EXPECT_EQ(ReplaceFileContents(fifo.string(), "through the pipe"), "");
  std::string received;
  char buffer[64];
  for (ssize_t got; (got = ::read(readEnd, buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(got));
  ::close(readEnd);
  EXPECT_EQ(received, "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));

  // Device nodes (a null device, and one that is always full) stay devices.
  const struct {
    const char* name;
    unsigned minor;
    bool fails;
  } devices[] = {{"null", 3, false}, {"full", 7, true}};
  for (const auto& d : devices) {
    const fs::path node = dir_ / d.name;
    if (::mknod(node.c_str(), S_IFCHR | 0666, ::makedev(1, d.minor)) != 0) continue;  // no right to make nodes
    EXPECT_EQ(ReplaceFileContents(node.string(), "bytes").empty(), !d.fails) << d.name;
    EXPECT_TRUE(fs::is_character_file(node)) << d.name;
  }
}

TEST_F(FileReplace, TheProgramsOwnFilesAreOnlyRegularFilesAndNothingElseIsWaitedOn) {
  const fs::path fifo = dir_ / "pipe", folder = dir_ / "folder", file = dir_ / "file", link = dir_ / "link";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directory(folder);
  // Neither written through nor replaced: a pipe nobody reads would hold the program for ever.
  for (const fs::path& special : {fifo, folder}) {
    EXPECT_EQ(ReplaceOwnFileContents(special.string(), "settings"), "not a regular file") << special;
    EXPECT_EQ(fs::symlink_status(special).type(), special == fifo ? fs::file_type::fifo : fs::file_type::directory);
  }
  EXPECT_EQ(ReplaceOwnFileContents(file.string(), "settings"), "");
  fs::create_symlink(dir_ / "elsewhere", link);
  EXPECT_EQ(ReplaceOwnFileContents(link.string(), "settings"), "");
  EXPECT_EQ(Read(link), "settings");
  EXPECT_FALSE(fs::exists(dir_ / "elsewhere")) << "the link is replaced, not followed";

  // Reading one never waits either: a pipe, a folder and a device are told apart from a file.
  EXPECT_EQ(ReadRegularFile(fifo.string(), 100).status, FileReadStatus::kNotRegular);
  EXPECT_EQ(ReadRegularFile(folder.string(), 100).status, FileReadStatus::kNotRegular);
  EXPECT_EQ(ReadRegularFile("/dev/zero", 100).status, FileReadStatus::kNotRegular);
  EXPECT_EQ(ReadRegularFile(file.string(), 100).bytes, "settings");
  // Nor does reading the beginning of one, whatever its size.
  for (const fs::path& special : {fifo, folder, fs::path("/dev/zero")})
    EXPECT_EQ(ReadRegularFileHead(special.string(), 4).status, FileReadStatus::kNotRegular) << special;
  EXPECT_EQ(ReadRegularFileHead(file.string(), 3).bytes, "set");
  EXPECT_EQ(ReadRegularFileHead(file.string(), 100).bytes, "settings");
  EXPECT_EQ(ReadRegularFileHead((dir_ / "missing").string(), 4).status, FileReadStatus::kMissing);
}

TEST_F(FileReplace, APipeAtTheUserFoldersFileLeavesTheDocumentsFolderAsItIsWithoutOne) {
  ::setenv("QX_HOME", dir_.c_str(), 1);
  const std::string plain = DocumentsFolder();
  fs::create_directories(dir_ / ".config");
  ASSERT_EQ(::mkfifo((dir_ / ".config" / "user-dirs.dirs").c_str(), 0600), 0);
  EXPECT_EQ(DocumentsFolder(), plain);
  ::unsetenv("QX_HOME");
}

TEST_F(FileReplace, AReplacedFileKeepsItsGroupWhereTheUserMayGiveIt) {
  // A group other than the process's own that this user may give a file.
  gid_t other = 0;
  if (::geteuid() == 0) {
    other = 65534;
  } else {
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(::getgroups(0, nullptr), 0)));
    if (!groups.empty())
      groups.resize(static_cast<std::size_t>(std::max(::getgroups(groups.size(), groups.data()), 0)));
    for (gid_t g : groups)
      if (g != ::getegid()) other = g;
    if (other == 0) GTEST_SKIP() << "the user is in no second group";
  }
  const fs::path target = dir_ / "shared.txt";
  Write(target, "old");
  ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), other), 0);
  ::chmod(target.c_str(), 0660);
  EXPECT_EQ(ReplaceFileContents(target.string(), "new"), "");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_gid, other);
  EXPECT_EQ(info.st_mode & 07777, 0660u);
  EXPECT_EQ(Read(target), "new");
}

TEST_F(FileReplace, ConcurrentWritersLeaveOneWholeFile) {
  const fs::path target = dir_ / "out.txt";
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  std::vector<std::string> errors(kWriters);
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] {
      for (int round = 0; round < 20 && errors[i].empty(); ++round)
        errors[i] = ReplaceFileContents(target.string(), std::string(50000 + i, static_cast<char>('a' + i)));
    });
  for (auto& w : writers) w.join();
  for (const std::string& e : errors) EXPECT_EQ(e, "");
  const std::string result = Read(target);
  ASSERT_FALSE(result.empty());
  const int writer = result[0] - 'a';
  EXPECT_EQ(result, std::string(50000 + writer, result[0]));
  EXPECT_EQ(Names(), std::vector<std::string>{"out.txt"});
}

TEST_F(FileReplace, ARunLeavesTheFlushToItsEndAndReplacesExistingFilesOnlyAfterIt) {
  Write(dir_ / "old.txt", "old contents");
  fs::create_directories(dir_ / "sub");
  RunDurability run;
  // New files, in two folders and from several threads: their flush waits.
  std::vector<std::thread> writers;
  std::vector<std::string> errors(4);
  for (int i = 0; i < 4; ++i)
    writers.emplace_back([&, i] {
      const fs::path folder = i % 2 ? dir_ / "sub" : dir_;
      errors[i] = ReplaceFileContents((folder / ("new-" + std::to_string(i) + ".txt")).string(), "new", &run);
    });
  for (auto& w : writers) w.join();
  for (const std::string& e : errors) EXPECT_EQ(e, "");
  EXPECT_EQ(run.PendingFiles(), 4u);
  // An existing file keeps its old contents until the run's flush has
  // written the new ones; a link at a name is flushed and replaced at once.
  fs::create_symlink(dir_ / "old.txt", dir_ / "link.txt");
  EXPECT_EQ(ReplaceFileContents((dir_ / "old.txt").string(), "replaced", &run), "");
  EXPECT_EQ(ReplaceFileContents((dir_ / "link.txt").string(), "unlinked", &run), "");
  EXPECT_EQ(run.PendingFiles(), 5u);
  EXPECT_EQ(Read(dir_ / "old.txt"), "old contents");
  EXPECT_EQ(Read(dir_ / "link.txt"), "unlinked");
  // A refused write is refused the same way within a run, and a name taken
  // by a folder or a dangling link is treated as outside one.
  EXPECT_NE(ReplaceFileContents((dir_ / "missing" / "x.txt").string(), "x", &run), "");
  fs::create_directory(dir_ / "folder.txt");
  EXPECT_EQ(ReplaceFileContents((dir_ / "folder.txt").string(), "x", &run), std::strerror(EISDIR));
  fs::create_symlink(dir_ / "aimed.txt", dir_ / "dangling.txt");
  EXPECT_EQ(ReplaceFileContents((dir_ / "dangling.txt").string(), "not through", &run), "");
  EXPECT_FALSE(fs::exists(dir_ / "aimed.txt"));
  EXPECT_EQ(Read(dir_ / "dangling.txt"), "not through");
  EXPECT_EQ(run.Finish(), "");
  EXPECT_EQ(run.PendingFiles(), 0u);
  EXPECT_EQ(Read(dir_ / "old.txt"), "replaced");
  EXPECT_EQ(Read(dir_ / "link.txt"), "unlinked");
  EXPECT_EQ(Read(dir_ / "sub" / "new-1.txt"), "new");
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling.txt", "folder.txt", "link.txt", "new-0.txt", "new-2.txt",
                                               "old.txt", "sub"}));
  // A folder removed before the end leaves nothing to flush and no error.
  EXPECT_EQ(ReplaceFileContents((dir_ / "sub" / "late.txt").string(), "late", &run), "");
  fs::remove_all(dir_ / "sub");
  EXPECT_EQ(run.Finish(), "");
}

TEST_F(FileReplace, ALongRunFlushesWhileItGoesOnAndCanBeRunAgain) {
  RunDurability run;
  // Enough new files, from several threads, to set the run's own flushing
  // going more than once; then a second run through the same object.
  constexpr int kFilesPerWriter = 200;
  constexpr int kWriters = 4;
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::thread> writers;
    std::vector<std::string> errors(kWriters);
    for (int i = 0; i < kWriters; ++i)
      writers.emplace_back([&, i] {
        for (int file = 0; file < kFilesPerWriter && errors[i].empty(); ++file) {
          const std::string name = std::to_string(pass) + "-" + std::to_string(i) + "-" + std::to_string(file) + ".txt";
          errors[i] = ReplaceFileContents((dir_ / name).string(), name, &run);
        }
      });
    for (auto& w : writers) w.join();
    for (const std::string& e : errors) EXPECT_EQ(e, "");
    EXPECT_EQ(run.PendingFiles(), static_cast<std::size_t>(kWriters * kFilesPerWriter));
    EXPECT_EQ(run.Finish(), "");
    EXPECT_EQ(run.PendingFiles(), 0u);
  }
  EXPECT_EQ(Names().size(), static_cast<std::size_t>(2 * kWriters * kFilesPerWriter));
  EXPECT_EQ(Read(dir_ / "1-3-199.txt"), "1-3-199.txt");
}

TEST_F(FileReplace, ALongRunReplacesEveryExistingFileWholeKeepingItsMode) {
  // More files than one early flush takes, each replaced from several
  // threads; some written twice in the run take the later contents.
  constexpr int kFiles = 600;
  constexpr int kWriters = 4;
  for (int file = 0; file < kFiles; ++file) Write(dir_ / (std::to_string(file) + ".txt"), "old");
  ASSERT_EQ(::chmod((dir_ / "7.txt").c_str(), 0640), 0);
  RunDurability run;
  std::vector<std::thread> writers;
  std::vector<std::string> errors(kWriters);
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] {
      for (int file = i; file < kFiles && errors[i].empty(); file += kWriters)
        errors[i] =
            ReplaceFileContents((dir_ / (std::to_string(file) + ".txt")).string(), "new " + std::to_string(file), &run);
    });
  for (auto& w : writers) w.join();
  for (const std::string& e : errors) EXPECT_EQ(e, "");
  EXPECT_EQ(ReplaceFileContents((dir_ / "3.txt").string(), "again", &run), "");
  EXPECT_EQ(run.Finish(), "");
  std::vector<std::string> expected;
  for (int file = 0; file < kFiles; ++file) {
    const std::string name = std::to_string(file) + ".txt";
    expected.push_back(name);
    EXPECT_EQ(Read(dir_ / name), file == 3 ? "again" : "new " + std::to_string(file)) << name;
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  struct stat info;
  ASSERT_EQ(::stat((dir_ / "7.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileReplace, AReplacementThatCannotBeMadeFailsTheRunAndAnAbandonedOneKeepsTheOldFile) {
  Write(dir_ / "kept.txt", "old");
  Write(dir_ / "gone.txt", "old");
  {
    RunDurability run;
    EXPECT_EQ(ReplaceFileContents((dir_ / "gone.txt").string(), "new", &run), "");
    // The target became a folder before the run's end: the rename is refused.
    fs::remove(dir_ / "gone.txt");
    fs::create_directories(dir_ / "gone.txt" / "inside");
    const std::string failure = run.Finish();
    EXPECT_NE(failure.find("gone.txt"), std::string::npos) << failure;
    EXPECT_EQ(Names(), (std::vector<std::string>{"gone.txt", "kept.txt"}));
  }
  {
    // A process ending early removes what was to replace the old file.
    RunDurability run;
    EXPECT_EQ(ReplaceFileContents((dir_ / "kept.txt").string(), "new", &run), "");
    RunDurability::AbandonPendingReplacements();
    EXPECT_EQ(ReplaceFileContents((dir_ / "kept.txt").string(), "newer", &run), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"gone.txt", "kept.txt"}));
    EXPECT_NE(run.Finish(), "");
    EXPECT_EQ(Read(dir_ / "kept.txt"), "old");
    EXPECT_EQ(Names(), (std::vector<std::string>{"gone.txt", "kept.txt"}));
  }
}

// A file that waits to replace its target has a hidden name of the
// program's own, whatever the target's name: one a killed run leaves is no
// file among the user's outputs.
TEST_F(FileReplace, AWaitingReplacementHasAHiddenNameOfTheProgramsOwn) {
  const std::string longName = std::string(250, 'n') + ".mml";  // room for no ending of its own
  Write(dir_ / longName, "old");
  RunDurability run;
  EXPECT_EQ(ReplaceFileContents((dir_ / longName).string(), "new", &run), "");
  const std::vector<std::string> names = Names();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].rfind(std::string(kTemporaryStem) + "write.", 0), 0u) << names[0];
  EXPECT_EQ(run.Finish(), "");
  EXPECT_EQ(Names(), std::vector<std::string>{longName});
  EXPECT_EQ(Read(dir_ / longName), "new");
}

// Only the program's temporary files and folders that a process of this user
// left when it ended go; a running process's, the user's own and links stay.
TEST_F(FileReplace, StaleTemporariesOfEndedRunsAreRemovedAndNothingElse) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(ended, &status, 0), ended);
  const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  const Case cases[] = {
      {".vorne-write." + gone + "-0-12345.tmp", true},
      {".vorne-batch." + gone + "-17-4294967295.tmp", true},
      {".vorne-write." + running + "-0-12345.tmp", false},  // this process still writes it
      {".vorne-write.1-0-12345.tmp", false},                // a process that runs (or is not ours to ask)
      {"out.mml." + gone + "-0-12345.tmp", false},          // not hidden: not the program's name
      {".vorne-write." + gone + "-0.tmp", false},
      {".vorne-write." + gone + "-0-12345.tmp.kept", false},
      {".vorne-write.x" + gone + "-0-12345.tmp", false},
      {".vorne-new-abc123", false},
      {"out.mml", false},
  };
  for (const Case& c : cases) Write(dir_ / c.name, "partial");
  // A scratch folder goes with what it holds; a link to a folder stays, and
  // what it names is not touched.
  const fs::path scratch = dir_ / (".vorne-word." + gone + "-1-1.tmp"), kept = dir_ / "kept";
  fs::create_directories(scratch / "inner");
  Write(scratch / "inner" / "a.qxf", "partial");
  fs::create_directory(kept);
  Write(kept / "b.qxf", "the user's");
  fs::create_directory_symlink(kept, scratch / "link");
  fs::create_directory_symlink(kept, dir_ / (".vorne-word." + gone + "-2-1.tmp"));
  std::size_t expected = 1;
  for (const Case& c : cases) expected += c.removed ? 1 : 0;
  EXPECT_EQ(RemoveStaleTemporaries(dir_.string()), expected);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir_ / c.name), !c.removed) << c.name;
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_TRUE(fs::is_symlink(dir_ / (".vorne-word." + gone + "-2-1.tmp")));
  EXPECT_EQ(Read(kept / "b.qxf"), "the user's");
  EXPECT_EQ(RemoveStaleTemporaries((dir_ / "missing").string()), 0u);
}

}  // namespace
}  // namespace vorne
