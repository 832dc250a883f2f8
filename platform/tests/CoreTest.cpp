/*
 * Checks the base services one by one: resizable memory blocks, byte order, length-prefixed
 * strings, exceptions that carry a code, and alerts, beeps and keys without a desktop. The beep
 * count and the key state are shared by the process, so the last test resets the count before it
 * beeps and releases the keys when it is done.
 */
#include "platform/core/ByteOrder.h"
#include "platform/core/FrameworkException.h"
#include "platform/core/Memory.h"
#include "platform/core/PString.h"
#include "platform/ui/Alerts.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyState.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vorne {
namespace {

TEST(Memory, HandlesResizeKeepingContents) {
  Handle h = NewHandleClear(4);
  ASSERT_NE(h, nullptr);
  std::memcpy(*h, "abcd", 4);
  ASSERT_TRUE(SetHandleSize(h, 8));
  EXPECT_EQ(std::memcmp(*h, "abcd\0\0\0\0", 8), 0);
  ASSERT_TRUE(SetHandleSize(h, 2));
  EXPECT_EQ(GetHandleSize(h), 2);
  HLock(h);
  EXPECT_TRUE(HIsLocked(h));
  HUnlock(h);
  EXPECT_FALSE(HIsLocked(h));
  EXPECT_EQ(NewHandle(-5), nullptr);
  // Read straight after the failed call, since it reports on the latest memory operation.
  EXPECT_EQ(MemError(), memFullErr);
  DisposeHandle(h);
  Ptr p = NewPtrClear(3);
  EXPECT_EQ(GetPtrSize(p), 3);
  DisposePtr(p);
}

TEST(ByteOrder, ReadsAndWritesBothOrders) {
  std::uint8_t b[4];
  WriteBE32(b, 0x01020304u);
  EXPECT_EQ(ReadLE32(b), 0x04030201u);
  EXPECT_EQ(ReadBE16(b + 2), 0x0304);
  SwapInPlace32(b);
  EXPECT_EQ(ReadBE32(b), 0x04030201u);
  WriteLE16(b, 0xA1B2);
  EXPECT_EQ(ReadBE16(b), 0xB2A1);
  EXPECT_EQ(SwapBytes16(0x1234), 0x3412);
}

TEST(PString, BridgesStandardStrings) {
  Str255 p;
  EXPECT_TRUE(PStringFromText("abc", p));
  EXPECT_EQ(PStringView(p), "abc");
  // The length has one byte, so 300 characters are cut to 255 and the result says that not all
  // fitted.
  EXPECT_FALSE(PStringFromText(std::string(300, 'y'), p));
  EXPECT_EQ(p[0], 255);
  EXPECT_EQ(PStringView(nullptr), "");
}

TEST(FrameworkException, CarriesItsCode) {
  try {
    ThrowIfNil(nullptr);
    FAIL();
  } catch (const FrameworkException& e) {
    EXPECT_EQ(e.code(), kErrNilPointer);
    EXPECT_STREQ(e.what(), "framework exception 'nilP'");
  }
  EXPECT_THROW(ThrowIfNot(false), FrameworkException);
}

TEST(Ui, HeadlessServicesRecordAndAnswer) {
  ScopedHeadlessAlerts alerts;
  alerts->ScriptAnswers({2});
  ParamText("one");
  EXPECT_EQ(ShowAlert(AlertKind::Caution, 130), 2);
  // The script held one answer, used up by the alert before; without one the answer is 1.
  EXPECT_EQ(ShowAlert(AlertKind::Note, 129), 1);
  ASSERT_EQ(alerts->Shown().size(), 2u);
  EXPECT_EQ(alerts->Shown()[0].params[0], "one");
  EXPECT_EQ(alerts->Shown()[0].alertId, 130);

  ResetBeepCount();
  SysBeep();
  EXPECT_EQ(BeepCount(), 1);

  SetKeyDown(55, true);
  KeyMap keys;
  GetKeys(keys);
  // Key 55 is bit 7 of byte 6, as 55 = 6 * 8 + 7, hence 0x80.
  EXPECT_EQ(keys[6], 0x80);
  ReleaseAllKeys();
  GetKeys(keys);
  EXPECT_EQ(keys[6], 0);
}

}  // namespace
}  // namespace vorne
