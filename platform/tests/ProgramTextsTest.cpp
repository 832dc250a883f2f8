// The texts table: how its rows become string lists and alert templates,
// what it refuses, how the texts file is read, and what an alert shows.
#include "platform/res/AlertTemplate.h"
#include "platform/res/ProgramTexts.h"
#include "platform/res/ResourceFork.h"
#include "platform/res/StringLists.h"
#include "platform/res/TextTable.h"
#include "platform/ui/AlertTexts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace vorne {
namespace {

std::string Item(std::int16_t list, std::int16_t index) {
  unsigned char text[256];
  GetIndString(text, list, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

class ProgramTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("vorne-texts-" + std::to_string(::getpid()) + "-" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    UnloadProgramTexts();
    std::filesystem::remove_all(dir_);
  }
  // Writes the table as a texts file and loads it.
  void Load(const std::string& table) {
    std::string error;
    auto contents = ParseTextTable(table, &error);
    ASSERT_TRUE(contents) << error;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(SerializeResourceFork(*contents, bytes, &error)) << error;
    const std::string path = Write("texts.rsrc", std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(LoadProgramTexts(path, &error)) << error;
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(ProgramTextsTest, ListRowsBecomeStringListsWithEmptyGaps) {
  Load(
      "# a comment\n"
      "list\t201\t3\tThird\r\n"
      "\n"
      "list\t201\t1\tFirst \xE2\x80\x9Cquoted\xE2\x80\x9D\n"
      "list\t203\t2\tOne\\nTwo\n");
  EXPECT_EQ(Item(201, 1), "First \xD2quoted\xD3");  // Mac OS Roman curly quotes
  EXPECT_EQ(Item(201, 2), "");
  EXPECT_EQ(Item(201, 3), "Third");
  EXPECT_EQ(Item(201, 4), "");
  EXPECT_EQ(Item(203, 2), "One\rTwo");
  EXPECT_EQ(Item(204, 1), "");
}

TEST_F(ProgramTextsTest, TheTableRefusesRowsItCannotStore) {
  const struct {
    const char* row;
    const char* reason;
  } cases[] = {
      {"lst\t201\t1\tx", "begins with"},
      {"list\t201\t0\tx", "index from 1"},
      {"list\t201\tone\tx", "index from 1"},
      {"list\t70000\t1\tx", "list id"},
      {"list\t201\t1", "list row"},
      {"list\t201\t1\t", "empty"},
      {"list\t201\t1\t\xE2\x86\x92", "Mac OS Roman"},  // an arrow
      {"alert\t128\tOK\t2\t0\tx", "default and cancel"},
      {"alert\t128\tOK|Cancel\t1\t3\tx", "default and cancel"},
      {"alert\t128\tA|B|C|D|E\t1\t0\tx", "1 to 4 buttons"},
      {"alert\t128\tOK||Cancel\t1\t0\tx", "no text"},
      {"alert\t128\tOK\t1\tx", "alert row"},
      {"resource\tarr\t301\th\t1", "resource row"},
      {"resource\tarrL\t301\th", "resource row"},
      {"resource\tarrL\t301\thx\t1 2", "layout letter"},
      {"resource\tarrL\t301\thh\t1", "more numbers than the values"},
      {"resource\tarrL\t301\th\t1 2", "more numbers than the layout"},
      {"resource\tarrL\t301\th\t40000", "fits its layout letter"},
      {"resource\tarrL\t301\tl\t1.5", "fits its layout letter"},
      {"resource\tarrL\t301\t \t", "layout is empty"},
      {"resource\tSTR#\t201\th\t1", "rows of their own"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseTextTable(std::string("list\t1\t1\tfine\n") + c.row + "\n", &error)) << c.row;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.row << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(ParseTextTable("list\t1\t1\t" + std::string(256, 'x'), &error));
  EXPECT_NE(error.find("255"), std::string::npos);
  EXPECT_FALSE(ParseTextTable("list\t1\t1\ta\nlist\t1\t1\tb\n", &error));
  EXPECT_NE(error.find("twice"), std::string::npos);
  EXPECT_FALSE(ParseTextTable("alert\t9\tOK\t1\t0\ta\nalert\t9\tOK\t1\t0\tb\n", &error));
  EXPECT_NE(error.find("twice"), std::string::npos);
  EXPECT_TRUE(ParseTextTable("list\t1\t1\t" + std::string(255, 'x')));
  EXPECT_FALSE(ParseTextTable("resource\tarrL\t1\th\t1\nresource\tarrL\t1\th\t2\n", &error));
  EXPECT_NE(error.find("twice"), std::string::npos);
}

TEST_F(ProgramTextsTest, AResourceRowStoresItsNumbersBigEndianAndIsFoundByTypeAndId) {
  Load("resource\tarrL\t301\th hl\t5  -2 -3\nresource\tarrR\t301\tl\t70000\n");
  std::vector<std::uint8_t> bytes;
  ASSERT_TRUE(ProgramTextResource(FourCharCodeFromText("arrL"), 301, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 5, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFD}));
  ASSERT_TRUE(ProgramTextResource(FourCharCodeFromText("arrR"), 301, bytes));
  EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0, 1, 0x11, 0x70}));
  EXPECT_FALSE(ProgramTextResource(FourCharCodeFromText("arrR"), 302, bytes));
}

TEST_F(ProgramTextsTest, AnAlertShowsItsTemplateWithTheParametersPutIn) {
  Load("alert\t132\tSave|Cancel|Don\xE2\x80\x99t Save\t1\t2\tSave \xE2\x80\x9C^0\xE2\x80\x9D?\\n^1 ^2^3 ^x 100^\n");
  AlertRecord record;
  record.alertId = 132;
  record.params[0] = "<b>x</b> ^1";  // a parameter is put in as it is
  record.params[1] = "caf\x8E";      // Mac OS Roman e acute
  record.params[3] = "!";
  const AlertTexts texts = AlertTextsFor(record);
  EXPECT_TRUE(texts.fromTemplate);
  EXPECT_EQ(texts.message, "Save \xE2\x80\x9C<b>x</b> ^1\xE2\x80\x9D?\ncaf\xC3\xA9 ! ^x 100^");
  EXPECT_EQ(texts.buttons, (std::vector<std::string>{"Save", "Cancel", "Don\xE2\x80\x99t Save"}));
  EXPECT_EQ(texts.defaultItem, 1);
  EXPECT_EQ(texts.cancelItem, 2);
}

TEST_F(ProgramTextsTest, AnAlertWithoutTemplateIsAPlainAlertWithOK) {
  Load("alert\t129\tOK\t1\t0\t^0\n");
  AlertRecord record;
  record.alertId = 4242;
  record.params[0] = "First";
  record.params[2] = "Third";
  AlertTexts texts = AlertTextsFor(record);
  EXPECT_FALSE(texts.fromTemplate);
  EXPECT_EQ(texts.message, "First\nThird");
  EXPECT_EQ(texts.buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(texts.defaultItem, 1);
  EXPECT_EQ(texts.cancelItem, 0);
  // Without any texts loaded, the same.
  UnloadProgramTexts();
  record.alertId = 129;
  texts = AlertTextsFor(record);
  EXPECT_FALSE(texts.fromTemplate);
  EXPECT_EQ(texts.buttons, std::vector<std::string>{"OK"});
}

TEST_F(ProgramTextsTest, DamagedTemplatesAreRefused) {
  AlertTemplate good;
  good.buttons = {"OK", "Cancel"};
  good.message = "m";
  good.cancelItem = 2;
  const std::vector<std::uint8_t> bytes = EncodeAlertTemplate(good);
  ASSERT_TRUE(DecodeAlertTemplate(bytes.data(), bytes.size()));
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(DecodeAlertTemplate(bytes.data(), cut)) << cut;
  std::vector<std::uint8_t> noButtons = bytes;
  noButtons[4] = 0;
  EXPECT_FALSE(DecodeAlertTemplate(noButtons.data(), noButtons.size()));
  std::vector<std::uint8_t> badDefault = bytes;
  badDefault[1] = 3;
  EXPECT_FALSE(DecodeAlertTemplate(badDefault.data(), badDefault.size()));
}

TEST_F(ProgramTextsTest, AFileThatCannotBeReadKeepsTheTextsHeld) {
  Load("list\t201\t1\tKept\n");
  std::string error;
  EXPECT_FALSE(LoadProgramTexts(Write("bad.rsrc", std::string(40, '\xFF')), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(LoadProgramTexts((dir_ / "missing.rsrc").string(), &error));
  EXPECT_FALSE(LoadProgramTexts(dir_.string(), &error));  // a folder
  EXPECT_TRUE(ProgramTextsLoaded());
  EXPECT_EQ(Item(201, 1), "Kept");
}

}  // namespace
}  // namespace vorne
