// Documents from outside must not make the parser read files or reach the
// network, expand without bound, or nest deeply enough to hurt.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "MathMLConvert/core/CMlError.h"
#include "MathMLConvert/xml/CMlXMLDocument.h"
#include "MathMLConvert/xml/parser/MathMLEntityResolver.h"
#include "platform/core/Limits.h"
#include "platform/tests/MissingTool.h"

namespace fs = std::filesystem;

namespace {

const char* const kSecret = "TOP-SECRET-CONTENT";

// A folder with a DTD and a text file that no parse may read: the DTD is
// malformed, so reading it would make the parse fail.
class SecretFiles {
 public:
  SecretFiles() {
    m_folder = fs::temp_directory_path() / ("vorne-xml-" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
    std::ofstream(m_folder / "evil.dtd") << "<!ENTITY secret \"" << kSecret << "\"> <!THIS IS NOT A DTD";
    std::ofstream(m_folder / "secret.txt") << kSecret;
  }
  ~SecretFiles() { fs::remove_all(m_folder); }
  std::string Path(const char* name) const { return (m_folder / name).string(); }

 private:
  fs::path m_folder;
};

// Accepts and counts connections on a loopback port until stopped, so that a
// parser trying to fetch from it neither hangs nor goes unnoticed.
class ConnectionCounter {
 public:
  ConnectionCounter() {
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_socket, 8);
    socklen_t length = sizeof address;
    ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
  }
  ~ConnectionCounter() {
    m_stop = true;
    m_thread.join();
    ::close(m_socket);
  }
  int Port() const { return m_port; }
  int Connections() const { return m_connections; }

 private:
  void Serve() {
    while (!m_stop) {
      pollfd waiting{m_socket, POLLIN, 0};
      if (::poll(&waiting, 1, 20) > 0) {
        const int client = ::accept(m_socket, nullptr, nullptr);
        if (client >= 0) {
          ++m_connections;
          ::close(client);
        }
      }
    }
  }

  int m_socket = -1;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  std::atomic<int> m_connections{0};
  std::thread m_thread;
};

class XmlHostile : public ::testing::Test {
 protected:
  void SetUp() override { CMlError::GetInstance()->ResetError(); }

  // Parses and, when the parse succeeds, returns the serialised document.
  static bool Parse(const std::string& text, std::string* serialised = nullptr) {
    CMlXMLDocument document;
    const bool parsed = document.CreateByXML(text);
    if (parsed && serialised != nullptr) *serialised = document.GetXML(kXmlOutputCompact);
    return parsed;
  }
};

TEST_F(XmlHostile, DoctypeNamingALocalFileIsNotRead) {
  SecretFiles files;
  const std::string dtd = files.Path("evil.dtd");
  std::string out;
  // Were the malformed DTD read, these would fail.
  EXPECT_TRUE(Parse("<!DOCTYPE math SYSTEM \"" + dtd + "\"><math>x</math>", &out));
  EXPECT_TRUE(Parse("<!DOCTYPE math SYSTEM \"file://" + dtd + "\"><math>x</math>", &out));
  EXPECT_TRUE(Parse("<!DOCTYPE math PUBLIC \"-//X//Y\" \"file://" + dtd + "\"><math>x</math>", &out));
  // An entity only that file declares stays without content.
  if (Parse("<!DOCTYPE math SYSTEM \"" + dtd + "\"><math>&secret;</math>", &out)) {
    EXPECT_EQ(out.find(kSecret), std::string::npos);
  }
}

TEST_F(XmlHostile, ExternalEntitiesAreReadAsEmpty) {
  SecretFiles files;
  const std::string secret = files.Path("secret.txt");
  // clang-format off
    const std::string cases[] = {
        "<!DOCTYPE math [<!ENTITY x SYSTEM \"" + secret + "\">]><math>&x;</math>",
        "<!DOCTYPE math [<!ENTITY x SYSTEM \"file://" + secret + "\">]><math>&x;</math>",
        "<!DOCTYPE math [<!ENTITY % p SYSTEM \"file://" + secret + "\"> %p;]><math>y</math>",
        "<math xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='" + secret +
            "'>y</math>",
        "<?xml version='1.0'?><?xml-stylesheet href='" + secret + "'?><math>y</math>",
        "<x:math xmlns:x='http://www.w3.org/1998/Math/MathML' "
        "xmlns:xi='http://www.w3.org/2001/XInclude'><xi:include href='" +
            secret + "' parse='text'/></x:math>",
    };
  // clang-format on
  for (const std::string& text : cases) {
    std::string out;
    if (Parse(text, &out)) {
      EXPECT_EQ(out.find(kSecret), std::string::npos) << text;
    }
  }
}

TEST_F(XmlHostile, NothingIsFetchedFromTheNetwork) {
  ConnectionCounter server;
  const std::string url = "http://127.0.0.1:" + std::to_string(server.Port());
  // clang-format off
    const std::string cases[] = {
        "<!DOCTYPE math SYSTEM \"" + url + "/evil.dtd\"><math>x</math>",
        "<!DOCTYPE math PUBLIC \"-//Evil//DTD//EN\" \"" + url + "/evil.dtd\"><math>x</math>",
        "<!DOCTYPE math [<!ENTITY x SYSTEM \"" + url + "/x\">]><math>&x;</math>",
        "<!DOCTYPE math [<!ENTITY % p SYSTEM \"" + url + "/p\"> %p;]><math>x</math>",
        "<math xmlns='http://www.w3.org/1998/Math/MathML' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
        "xsi:schemaLocation='http://www.w3.org/1998/Math/MathML " +
            url + "/mathml.xsd'>x</math>",
    };
  // clang-format on
  for (const std::string& text : cases) Parse(text);
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(XmlHostile, TheBundledMathMLDtdStandsInForAnyLocationOfIt) {
  if (!fs::exists(vorne::xml::BundledMathMLDtdFolder() / "mathml2.dtd"))
    VORNE_SKIP_FOR_MISSING_TOOL("MathML 2 DTD not installed");
  ConnectionCounter server;
  const std::string remote = "http://127.0.0.1:" + std::to_string(server.Port()) + "/Math/DTD/mathml2/mathml2.dtd";
  std::string out;
  EXPECT_TRUE(Parse("<!DOCTYPE math SYSTEM \"" + remote + "\"><math><mi>&alpha;&Sum;</mi></math>", &out));
  // The DTD supplies the MathML namespace as a fixed attribute.
  EXPECT_EQ(out, "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>&alpha;&Sum;</mi></math>");
  EXPECT_EQ(server.Connections(), 0);
}

TEST_F(XmlHostile, ResolverServesOnlyFilesOfTheBundledFolder) {
  const fs::path folder = vorne::xml::BundledMathMLDtdFolder();
  if (!fs::exists(folder / "mathml2.dtd")) VORNE_SKIP_FOR_MISSING_TOOL("MathML 2 DTD not installed");
  vorne::xml::MathMLEntityResolver resolver(folder);
  const std::string base = (folder / "mathml2.dtd").string();
  EXPECT_EQ(resolver.BundledFileFor("-//W3C//DTD MathML 2.0//EN", "", "memory_buffer"), folder / "mathml2.dtd");
  EXPECT_EQ(resolver.BundledFileFor("", "iso8879/isonum.ent", base), folder / "iso8879/isonum.ent");
  EXPECT_EQ(resolver.BundledFileFor("", "MATHML.DTD", "memory_buffer"), folder / "mathml2.dtd");
  EXPECT_EQ(resolver.BundledFileFor("", "../../../../etc/passwd", base), fs::path());
  EXPECT_EQ(resolver.BundledFileFor("", "/etc/passwd", base), fs::path());
  EXPECT_EQ(resolver.BundledFileFor("", "file:///etc/passwd", base), fs::path());
  EXPECT_EQ(resolver.BundledFileFor("", "/etc/passwd", "memory_buffer"), fs::path());
  EXPECT_EQ(resolver.BundledFileFor("", "isonum.ent", "/etc/mathml2.dtd"), fs::path());
}

// Each entity reference the parser expands costs a reader of its own (a large
// allocation, mapped and unmapped anew under the address sanitizer), so the
// cases reach each limit with few more expansions than the limit itself.
TEST_F(XmlHostile, EntityBombsAreStopped) {
  // Nested expansion: stopped by the number of expansions.
  std::string laughs = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
  for (int level = 1; level <= 9; ++level) {
    laughs += "<!ENTITY lol" + std::to_string(level) + " \"";
    for (int i = 0; i < 10; ++i) laughs += level == 1 ? "&lol;" : "&lol" + std::to_string(level - 1) + ";";
    laughs += "\">";
  }
  EXPECT_FALSE(Parse(laughs + "]><lolz>&lol9;</lolz>"));
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);

  // Quadratic growth: one large entity used many times.
  const std::string big(vorne::limits::kMaxXmlInternalEntityChars + 1, 'a');
  EXPECT_FALSE(Parse("<!DOCTYPE m [<!ENTITY a \"" + big + "\">]><m>&a;</m>"));
  const std::string allowed(vorne::limits::kMaxXmlInternalEntityChars, 'a');
  const std::string declared = "<!DOCTYPE m [<!ENTITY a \"" + allowed + "\">]>";
  // The text an entity expands to counts towards the document's text: text
  // that stops a few expansions short of the limit, and then one too many.
  constexpr std::size_t kExpansionsToLimit = 4;
  const std::string text(vorne::limits::kMaxXmlTextChars - kExpansionsToLimit * allowed.size(), 'x');
  std::string references;
  for (std::size_t i = 0; i < kExpansionsToLimit; ++i) references += "&a;";
  EXPECT_TRUE(Parse(declared + "<m>" + text + references + "</m>"));
  EXPECT_FALSE(Parse(declared + "<m>" + text + references + "&a;</m>"));
  // An attribute value holds no document text: the number of expansions
  // stops it.
  std::string attribute = declared + "<m v=\"";
  for (size_t i = 0; i < vorne::limits::kMaxXmlEntityExpansions + 1; ++i) attribute += "&a;";
  EXPECT_FALSE(Parse(attribute + "\"/>"));
}

TEST_F(XmlHostile, DeepNestingIsRefused) {
  std::string deep;
  for (int i = 0; i < 10000; ++i) deep += "<mrow>";
  for (int i = 0; i < 10000; ++i) deep += "</mrow>";
  EXPECT_FALSE(Parse(deep));
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);

  // The innermost empty element stands at the deepest level allowed.
  std::string allowed;
  for (int i = 1; i < vorne::limits::kMaxXmlNestingDepth; ++i) allowed += "<mrow><mi/>";
  for (int i = 1; i < vorne::limits::kMaxXmlNestingDepth; ++i) allowed += "</mrow>";
  EXPECT_TRUE(Parse(allowed));
}

TEST_F(XmlHostile, OversizedInputIsRefusedBeforeParsing) {
  std::string huge = "<m>";
  huge.append(vorne::limits::kMaxXmlInputBytes, 'x');
  huge += "</m>";
  EXPECT_FALSE(Parse(huge));
  EXPECT_EQ(CMlError::GetInstance()->GetErrorCode(), kMlErrorParse);
}

TEST_F(XmlHostile, TruncatedAndBinaryInputFailsCleanly) {
  const std::string valid =
      "<!DOCTYPE math PUBLIC \"-//W3C//DTD MathML 2.0//EN\" \"mathml2.dtd\">"
      "<math xmlns='http://www.w3.org/1998/Math/MathML'><mfrac><mi>&alpha;</mi><mn>2</mn></mfrac></math>";
  for (size_t cut = 0; cut < valid.size(); cut += 7) EXPECT_FALSE(Parse(valid.substr(0, cut))) << cut;
  std::string binary;
  for (int i = 0; i < 512; ++i) binary.push_back(static_cast<char>((i * 37) & 0xFF));
  EXPECT_FALSE(Parse(binary));
  EXPECT_FALSE(Parse(std::string("<m>\0</m>", 8)));
}

}  // namespace
