#include "foundation/HString.h"

#include "foundation/HMemory.h"

#include "platform/ui/Alerts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

std::string Text(const HString& s) { return s.text() ? std::string(s.text(), s.length()) : std::string(); }

// An assignment hands back the string itself: a change made through it is
// the string's own, whichever kind of text was assigned.
TEST(HString, AssignmentGivesTheStringItself) {
  HString s;
  (s = "ab").ncat("c", 1);
  EXPECT_EQ(Text(s), "abc");
  HString t;
  (t = s).ncat("d", 1);
  EXPECT_EQ(Text(t), "abcd");
  EXPECT_EQ(Text(s), "abc");
  HString p;
  (p = reinterpret_cast<const unsigned char*>("\2xy")).ncat("z", 1);
  EXPECT_EQ(Text(p), "xyz");
  HString& self = s;
  s = self;
  EXPECT_EQ(Text(s), "abc");
}

// Taking a string about to be dropped gives what assigning it gives, its
// block handed over only where that block is just its text: a block with
// room past the text would otherwise read as a longer string.
TEST(HString, TakeGivesWhatAssignmentGives) {
  HString exact;
  exact.ncopy("Times", 5);
  HString into;
  into.take(std::move(exact));
  EXPECT_EQ(Text(into), "Times");

  HString roomy;
  roomy.ncopy("Courier", 7);
  roomy.del(3, 6);  // "Cour", in the block "Courier" had
  HString fromRoomy;
  fromRoomy.take(std::move(roomy));
  EXPECT_EQ(Text(fromRoomy), "Cour");
  EXPECT_EQ(fromRoomy.length(), 4);

  HString held;
  held.ncopy("kept", 4);
  HString other;
  other.ncopy("new", 3);
  held.take(std::move(other));
  EXPECT_EQ(Text(held), "new");

  HString emptied;
  emptied.ncopy("x", 1);
  held.take(std::move(emptied));
  EXPECT_EQ(Text(held), "x");
}

TEST(HString, FormattedAndLiteralAppend) {
  HString s("a");
  EXPECT_EQ(s.cat("%d,", 5), 1);
  EXPECT_EQ(Text(s), "a5,");
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(s.text()[3], 0);

  // A text given to the constructor is copied as it is, never formatted.
  HString literal("100%s %n %%");
  EXPECT_EQ(Text(literal), "100%s %n %%");
  HString assigned;
  assigned = "50%d";
  EXPECT_EQ(Text(assigned), "50%d");

  HString p(reinterpret_cast<const unsigned char*>("\3xyz"));
  EXPECT_EQ(Text(p), "xyz");
  EXPECT_EQ(p.cat(reinterpret_cast<const unsigned char*>("\1!")), 1);
  EXPECT_EQ(p.copy(reinterpret_cast<const unsigned char*>("\0")), 0);
  EXPECT_EQ(Text(p), "xyz!");
  EXPECT_EQ(p.ncat("12345", 2), 1);
  EXPECT_EQ(p.ncat(nullptr, 2), 0);
  EXPECT_EQ(Text(p), "xyz!12");
  p.copy('q');
  p.cat('r');
  EXPECT_EQ(Text(p), "qr");
}

TEST(HString, EdgeCases) {
  HString eight("abcdefgh");
  struct DelCase {
    long first, end;
    int result;
    const char* after;
  };
  // clang-format off
  const DelCase dels[] = {
      {1, 3, 1, "adefgh"},
      {2, 8, 0, "adefgh"},  // end equal to the length is refused
      {3, 2, 0, "adefgh"},
      {-1, 2, 0, "adefgh"},
      {0, 0, 1, "adefgh"},
  };
  // clang-format on
  for (const auto& c : dels) {
    EXPECT_EQ(eight.del(c.first, c.end), c.result) << c.first << "," << c.end;
    EXPECT_EQ(Text(eight), c.after);
    EXPECT_EQ(std::strlen(eight.text()), eight.length());
  }

  HString empty, text("abc");
  EXPECT_EQ(empty.compare("zzz"), 0);
  EXPECT_EQ(text.compare(static_cast<const char*>(nullptr)), 0);
  EXPECT_GT(text.compare(""), 0);
  EXPECT_LT(text.compare("abd"), 0);
  EXPECT_TRUE(empty == text);
  EXPECT_TRUE(text == "abc");
  EXPECT_TRUE(HString("b") > HString("a"));

  HString longText;
  longText.copy("%0300d", 7);
  unsigned char pascal[256];
  EXPECT_FALSE(longText.to_pascal(pascal));
  EXPECT_EQ(pascal[0], 255);
  EXPECT_TRUE(text.to_pascal(pascal));
  EXPECT_EQ(std::memcmp(pascal, "\3abc", 4), 0);

  HString a, b;
  EXPECT_EQ(a.copy(b), 0);
  EXPECT_EQ(a.cat(b), 0);
  HString kept("keep");
  EXPECT_EQ(kept.copy(b), 1);
  EXPECT_EQ(Text(kept), "keep");
  kept.copy(kept);
  EXPECT_EQ(Text(kept), "keep");
  kept.cat(kept);
  EXPECT_EQ(Text(kept), "keepkeep");

  // Its own bytes as the source, while the block grows or shrinks under them.
  struct SelfCase {
    bool append;
    long from, n;
    const char* after;
  };
  for (const SelfCase& c : {SelfCase{true, 0, 6, "abcdefabcdef"}, SelfCase{true, 1, 3, "abcdefbcd"},
                            SelfCase{false, 2, 3, "cde"}, SelfCase{false, 0, 6, "abcdef"}}) {
    HString self("abcdef");
    if (c.append)
      self.ncat(self.text() + c.from, c.n);
    else
      self.ncopy(self.text() + c.from, c.n);
    EXPECT_EQ(Text(self), c.after) << c.from << "," << c.n;
  }
  HString grown("xy");
  for (int i = 0; i < 12; ++i) grown.ncat(grown.text(), grown.length());
  EXPECT_EQ(grown.length(), 2 << 12);

  char** block = new_handle_clear(6);
  std::memcpy(*block, "hello", 6);
  HString attached;
  EXPECT_EQ(attached.attach(block), 1);
  EXPECT_EQ(attached.length(), 5);
  EXPECT_EQ(attached.attach(nullptr), 0);
  char** out = attached.detach();
  EXPECT_TRUE(attached.is_empty());
  dispose_handle(out);

  EXPECT_EQ(text.characterAtIndex(2), 'c');
  EXPECT_EQ(text.characterAtIndex(3), 0);
  EXPECT_EQ(text.get_ptr(), nullptr);
  text.lock();
  EXPECT_NE(text.get_ptr(), nullptr);
  text.unlock();
  char c[8];
  EXPECT_EQ(text.to_c(c), 1);
  EXPECT_STREQ(c, "abc");
  EXPECT_EQ(text.to_c(nullptr), 0);
  HString copyOf(text);
  EXPECT_EQ(Text(copyOf), "abc");
}

TEST(HString, ScratchBufferGrowsAndRefusesBeyondItsLimit) {
  vorne::ScopedHeadlessAlerts alerts;
  HString big;
  std::string filler(100000, 'x');
  EXPECT_EQ(big.copy("%s", filler.c_str()), 1);
  EXPECT_EQ(big.length(), 100000);
  EXPECT_EQ(big.cat("%s", "y"), 1);
  EXPECT_EQ(big.length(), 100001);
  EXPECT_TRUE(alerts->Shown().empty());

  // Text that does not fit a thread's first buffer is formatted again whole,
  // every argument in place, at and around the buffer's size.
  for (const std::size_t n : {std::size_t{32759}, std::size_t{32760}, std::size_t{32761}, std::size_t{70000}}) {
    std::thread([n] {
      const std::string filler(n, 'x');
      HString formatted;
      EXPECT_EQ(formatted.copy("%s-%d-%s", filler.c_str(), 42, "end"), 1);
      EXPECT_EQ(Text(formatted), filler + "-42-end") << n;
    }).join();
  }

  HString refused("unchanged");
  EXPECT_EQ(refused.copy("%*d", 100 << 20, 1), 0);
  EXPECT_EQ(Text(refused), "unchanged");
  ASSERT_EQ(alerts->Shown().size(), 1u);
  EXPECT_EQ(alerts->Shown()[0].params[0], "Buffer overflow.");
}

}  // namespace
