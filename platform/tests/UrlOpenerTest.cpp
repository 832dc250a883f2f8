// Web addresses the program builds: percent-encoding of appended text,
// the schemes and lengths it opens, cutting at character boundaries, and
// xdg-open started without waiting for it.
#include "platform/tests/StandInPrograms.h"
#include "platform/url/UrlOpener.h"

#include <cerrno>
#include <string>

#include <sys/wait.h>

namespace vorne {
namespace {

TEST(UrlAddress, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
  struct Case {
    std::string text, encoded;
  };
  const Case cases[] = {
      {"x squared", "x%20squared"},
      {"a&b=c#d%e+f", "a%26b%3Dc%23d%25e%2Bf"},
      {"Az09-._~", "Az09-._~"},
      {"caf\xC3\xA9", "caf%C3%A9"},
      {"tab\tnew\nline", "tab%09new%0Aline"},
      {"/?:@", "%2F%3F%3A%40"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentEncode(c.text), c.encoded) << c.text;
    std::string decoded;
    ASSERT_TRUE(PercentDecode(c.encoded, decoded)) << c.encoded;
    EXPECT_EQ(decoded, c.text);
  }
  std::string decoded;
  for (const char* bad : {"%", "%4", "%G0", "ab%2"}) EXPECT_FALSE(PercentDecode(bad, decoded)) << bad;
}

TEST(UrlAddress, OnlyWebAddressesOfABoundedLengthAreWebAddresses) {
  struct Case {
    std::string url;
    bool web;
  };
  const std::string base = "https://example.org/?q=";
  const Case cases[] = {
      {"https://example.org/?q=1", true},
      {"HTTP://example.org", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"smb://host/share", false},
      {"/usr/share/applications/x.desktop", false},
      {"httpsx://example.org", false},
      {"https://a\nb", false},
      {base + std::string(kMaxWebAddressBytes - base.size(), 'x'), true},
      {base + std::string(kMaxWebAddressBytes - base.size() + 1, 'x'), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.web) << c.url.substr(0, 40);
}

TEST(UrlAddress, AUtf8PrefixNeverEndsInsideACharacter) {
  struct Case {
    std::string text;
    std::size_t max;
    std::string prefix;
  };
  const Case cases[] = {
      {"abc", 5, "abc"},
      {"abc", 2, "ab"},
      {"a\xC3\xA9", 2, "a"},
      {"a\xC3\xA9", 3, "a\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC"},
      {"\xF0\x9F\x98\x80x", 3, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Prefix(c.text, c.max), c.prefix) << c.text << " " << c.max;
}

TEST(UrlAddress, XdgOpenIsNotWaitedForAndIsCollectedLater) {
  test::StandInPrograms programs;
  programs.Add("xdg-open", 30, false);
  XdgOpenUrlOpener opener;
  // A handler that runs the browser in the foreground does not hold the caller.
  ASSERT_EQ(opener.Open("https://example.org/?q=a%20b"), noErr);
  const pid_t handler = programs.WaitForRun("xdg-open", 0);
  ASSERT_GT(handler, 0);
  EXPECT_EQ(programs.Arguments("xdg-open", 0), "https://example.org/?q=a%20b\n");
  EXPECT_EQ(opener.Running(), 1u);
  kill(handler, SIGKILL);
  while (opener.Running() > 0) opener.Reap();
  EXPECT_TRUE(waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD) << "nothing left to collect";
}

}  // namespace
}  // namespace vorne
