#pragma once
// A fresh resource file, open and current, for the duration of one test.
#include "platform/res/ResourceManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class ResourceFileFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("vorne-found-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".rsrc");
    std::filesystem::remove(path_);
    ASSERT_EQ(vorne::CreateResFile(path_.string()), vorne::noErr);
    ref_ = vorne::OpenResFile(path_.string());
    ASSERT_NE(ref_, vorne::kNoResFile);
  }
  void TearDown() override {
    if (ref_ != vorne::kNoResFile) vorne::CloseResFile(ref_);
    std::filesystem::remove(path_);
  }
  // Closes and opens the file again, so that reads come from the disk.
  void Reopen() {
    vorne::CloseResFile(ref_);
    ref_ = vorne::OpenResFile(path_.string());
    ASSERT_NE(ref_, vorne::kNoResFile);
  }

  std::filesystem::path path_;
  std::int16_t ref_ = vorne::kNoResFile;
};
