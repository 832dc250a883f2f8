// The key-value preference file: values of every kind written and read back,
// and a file that is cut, altered or not ours refused as a whole.
#include "platform/prefs/PreferenceDomain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace vorne {
namespace {

class PreferenceDomainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vorne-kv-XXXXXX";
    folder_ = ::mkdtemp(pattern);
    path_ = folder_ + "/sub/domain.prefs";
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
  std::string path_;
};

TEST_F(PreferenceDomainTest, ValuesOfEveryKindSurviveAWriteAndARead) {
  PreferenceDomain domain("test", path_);
  domain.SetBool("yes", true);
  domain.SetBool("no", false);
  domain.SetNumber("big", 70000);
  domain.SetNumber("negative", -5);
  domain.SetString("empty", "");
  domain.SetString("path", "/home/x/Style Sets/\xC3\xA9");
  domain.SetString("key with a final blank ", "x");
  std::string reason;
  ASSERT_TRUE(domain.Synchronize(&reason)) << reason;

  PreferenceDomain read("test", path_);
  ASSERT_EQ(read.Load(), PreferenceDomain::LoadResult::Loaded);
  EXPECT_EQ(read.GetBool("yes"), true);
  EXPECT_EQ(read.GetBool("no"), false);
  EXPECT_EQ(read.GetNumber("big"), 70000);
  EXPECT_EQ(read.GetNumber("negative"), -5);
  EXPECT_EQ(read.GetString("empty"), "");
  EXPECT_EQ(read.GetString("path"), "/home/x/Style Sets/\xC3\xA9");
  EXPECT_FALSE(read.Contains("key with a final blank"));
  EXPECT_EQ(read.GetBool("big"), std::nullopt) << "a value of another kind is not given";
  EXPECT_EQ(read.GetNumber("yes"), std::nullopt);
}

TEST_F(PreferenceDomainTest, EveryCutAndEveryAlteredByteIsRefused) {
  PreferenceValues values = {{"a", true}, {"number", std::int64_t{12}}, {"text", std::string("abc")}};
  const std::string whole = SerializePreferenceValues(values);
  ASSERT_TRUE(ParsePreferenceValues(whole));
  for (std::size_t n = 0; n < whole.size(); ++n) EXPECT_FALSE(ParsePreferenceValues(whole.substr(0, n))) << n;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    std::string altered = whole;
    altered[i] = static_cast<char>(altered[i] ^ 0x20);
    EXPECT_FALSE(ParsePreferenceValues(altered)) << i;
  }
  EXPECT_FALSE(ParsePreferenceValues(whole + "x"));
}

TEST_F(PreferenceDomainTest, ARefusedFileIsSetAsideAndLeavesNoValue) {
  std::filesystem::create_directories(folder_ + "/sub");
  std::ofstream(path_) << "<?xml version=\"1.0\"?><plist/>";
  PreferenceDomain domain("test", path_);
  std::string reason;
  EXPECT_EQ(domain.Load(&reason), PreferenceDomain::LoadResult::Refused);
  EXPECT_FALSE(reason.empty());
  EXPECT_TRUE(domain.Values().empty());
  EXPECT_TRUE(std::filesystem::exists(path_ + ".damaged"));
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_EQ(PreferenceDomain("test", folder_ + "/none").Load(), PreferenceDomain::LoadResult::Missing);
}

// A pipe or a folder at the file's name is the user's: it is left as it is,
// never waited on, and no value is written into or over it.
TEST_F(PreferenceDomainTest, APipeOrAFolderAtTheNameIsLeftAloneWithoutWaiting) {
  std::filesystem::create_directories(folder_ + "/sub");
  for (const bool pipe : {true, false}) {
    if (pipe)
      ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    else
      std::filesystem::create_directory(path_);
    PreferenceDomain domain("test", path_);
    std::string reason;
    EXPECT_EQ(domain.Load(&reason), PreferenceDomain::LoadResult::LeftAlone) << pipe;
    EXPECT_EQ(reason, "not a regular file");
    EXPECT_TRUE(domain.DamagedCopy().empty());
    domain.SetBool("kept", true);
    EXPECT_FALSE(domain.Synchronize(&reason));
    EXPECT_EQ(std::filesystem::is_fifo(path_), pipe);
    EXPECT_EQ(std::filesystem::is_directory(path_), !pipe);
    EXPECT_FALSE(std::filesystem::exists(path_ + ".damaged"));
    std::filesystem::remove(path_);
  }
}

TEST_F(PreferenceDomainTest, EveryDamagedCopyIsKeptUnderANameOfItsOwn) {
  std::filesystem::create_directories(folder_ + "/sub");
  const std::string copies[] = {path_ + ".damaged", path_ + ".damaged-2", path_ + ".damaged-3"};
  for (int i = 0; i < 3; ++i) {
    std::ofstream(path_) << "damage " << i;
    PreferenceDomain domain("test", path_);
    EXPECT_EQ(domain.Load(), PreferenceDomain::LoadResult::Refused);
    EXPECT_EQ(domain.DamagedCopy(), copies[i]);
  }
  for (int i = 0; i < 3; ++i) {
    std::ifstream in(copies[i]);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "damage " + std::to_string(i));
  }
}

}  // namespace
}  // namespace vorne
