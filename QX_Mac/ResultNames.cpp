#include "QX_Mac/ResultNames.h"

#include "QX_Mac/DocFile.h"
#include "QX_Mac/PluginContext.h"
#include "QX_Mac/PluginStrings.h"
#include "QX_Mac/ResultFolders.h"
#include "platform/fs/UserFolders.h"
#include "platform/pagehost/HostFiles.h"

#include <climits>
#include <cstdio>
#include <vector>

namespace vorne::qxplugin {

namespace {

// The front document's name is cut to this many bytes.
constexpr std::size_t kMaxDocumentNameBytes = 255;
// Longest file name the file system takes.
constexpr std::size_t kMaxFileNameBytes = NAME_MAX;
constexpr std::string_view kEpsExtension = ".eps";
constexpr std::string_view kDocNameToken = "{DOCNAME}";

struct Token {
  std::string_view name;
  std::string value;
};

std::string Padded(long value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*ld", width, value);
  return buffer;
}

std::vector<Token> DateTokens(const pagehost::LocalDateTime& t, bool withTime) {
  std::vector<Token> tokens = {
      {"{Y}", Padded(t.year, 4)},       {"{Y2}", Padded(t.year > 2000 ? t.year - 2000 : 0, 2)},
      {"{M}", std::to_string(t.month)}, {"{M2}", Padded(t.month, 2)},
      {"{D}", std::to_string(t.day)},   {"{D2}", Padded(t.day, 2)},
  };
  if (withTime) {
    tokens.push_back({"{H}", std::to_string(t.hour)});
    tokens.push_back({"{H2}", Padded(t.hour, 2)});
    tokens.push_back({"{m}", std::to_string(t.minute)});
    tokens.push_back({"{m2}", Padded(t.minute, 2)});
    tokens.push_back({"{S}", std::to_string(t.second)});
    tokens.push_back({"{S2}", Padded(t.second, 2)});
  }
  return tokens;
}

// One pass from left to right: every occurrence of a token of `tokens` and
// the first occurrence of `once` become their values. A value is never
// scanned again, so a document name holding a token cannot make the
// expansion grow without end.
std::string Expand(std::string_view text, const std::vector<Token>& tokens, const Token* once) {
  std::string out;
  bool onceDone = false;
  for (std::size_t i = 0; i < text.size();) {
    const Token* hit = nullptr;
    if (text[i] == '{') {
      for (const Token& token : tokens)
        if (text.substr(i, token.name.size()) == token.name) {
          hit = &token;
          break;
        }
      if (!hit && once && !onceDone && text.substr(i, once->name.size()) == once->name) {
        hit = once;
        onceDone = true;
      }
    }
    if (hit) {
      out += hit->value;
      i += hit->name.size();
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

std::string ParentFolder(const std::string& folder) {
  const std::size_t slash = folder.rfind('/');
  if (slash == std::string::npos) return folder;
  return slash == 0 ? std::string("/") : folder.substr(0, slash);
}

// The one folder token a folder format gets: the document's own folders
// when it is saved, else the first user folder named.
std::optional<Token> FolderToken(const PluginContext& context, std::string_view format) {
  const DocFile doc(context.host);
  std::string folder;
  if (doc.isSaved() && doc.getFrontDocLocatedFolder(&folder)) {
    if (format.find("{DOCDIR}") != std::string_view::npos) return Token{"{DOCDIR}", folder};
    if (format.find("{DOCPARENTDIR}") != std::string_view::npos) return Token{"{DOCPARENTDIR}", ParentFolder(folder)};
  }
  const Token candidates[] = {{"{DESKTOP}", DesktopFolder()},
                              {"{USERHOME}", HomeFolder()},
                              {"{DOCUMENTS}", DocumentsFolder()},
                              {"{DOCUMENT}", DocumentsFolder()},
                              {"{ROOT}", "/"}};
  for (const Token& candidate : candidates)
    if (format.find(candidate.name) != std::string_view::npos) {
      if (candidate.value.empty()) return std::nullopt;  // a folder not found keeps its token
      return candidate;
    }
  return std::nullopt;
}

std::vector<Token> NameTokens(const PluginContext& context, const pagehost::LocalDateTime& when, bool withTime) {
  std::vector<Token> tokens;
  if (std::optional<std::string> name = FrontDocumentName(context))
    tokens.push_back({kDocNameToken, PathComponent(*name)});
  for (Token& t : DateTokens(when, withTime)) tokens.push_back(std::move(t));
  return tokens;
}

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// A name that is one file of the folder, within the system's limits.
bool IsFileNameOfFolder(const std::string& folder, const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos && name.size() <= kMaxFileNameBytes &&
         JoinPath(folder, name).size() < PATH_MAX;
}

bool Taken(const std::string& folder, const std::string& name) { return pagehost::EntryExists(JoinPath(folder, name)); }

struct CounterToken {
  std::size_t at = std::string::npos;
  int digits = 0;
};

// "{#" with a digit 1 to 9 and "}"; anything else in the braces is text.
CounterToken FindCounter(const std::string& text) {
  for (std::size_t at = text.find("{#"); at != std::string::npos; at = text.find("{#", at + 1))
    if (at + 3 < text.size() && text[at + 2] >= '1' && text[at + 2] <= '9' && text[at + 3] == '}')
      return {at, text[at + 2] - '0'};
  return {};
}

// The first `bytes` bytes, less a character the cut would split.
std::string CutUtf8(const std::string& text, std::size_t bytes) {
  std::size_t lead = bytes;
  while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
  if (lead == 0) return text.substr(0, bytes);
  const auto first = static_cast<unsigned char>(text[lead - 1]);
  const std::size_t length = first < 0x80 ? 1 : first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
  return text.substr(0, lead - 1 + length <= bytes ? bytes : lead - 1);
}

}  // namespace

std::string TimestampName(const pagehost::LocalDateTime& when, int retry) {
  return "EQ-" + Padded(when.month, 2) + Padded(when.day, 2) + "-" + Padded(when.hour, 2) + Padded(when.minute, 2) +
         Padded(static_cast<long>(when.second) + retry, 2) + std::string(kEpsExtension);
}

std::string PathComponent(std::string_view value) {
  std::string out(value);
  for (char& c : out)
    if (c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '_';
  for (char& c : out) {
    if (c != '.') break;
    c = '_';
  }
  return out.empty() ? std::string("_") : out;
}

std::optional<std::string> FrontDocumentName(const PluginContext& context) {
  const pagehost::DocumentId front = context.host.FrontDocument();
  if (front == pagehost::kNoDocument) return std::nullopt;
  std::string name = context.host.DocumentName(front);
  if (name.size() > kMaxDocumentNameBytes) name = CutUtf8(name, kMaxDocumentNameBytes);
  const std::string extension = context.host.DocumentExtension();
  if (!extension.empty() && EndsWith(name, extension) && name.size() > extension.size())
    name.resize(name.size() - extension.size());
  return name;
}

std::string MakeEPSFolderPath(const PluginContext& context, const std::string& format) {
  const pagehost::LocalDateTime now = context.host.Clock().Now();
  const std::optional<Token> folder = FolderToken(context, format);
  return Expand(format, NameTokens(context, now, false), folder ? &*folder : nullptr);
}

std::optional<std::string> MakeEPSFileName(PluginContext& context, const std::string& folder) {
  Preferences& pref = context.pref;
  pagehost::LocalDateTime when = context.host.Clock().Now();
  std::string timestamp = TimestampName(when, 0);
  if (pref.timestampNames) {
    for (int retry = 0; retry < kMaxTimestampRetries; ++retry) {
      when = context.host.Clock().Now();
      timestamp = TimestampName(when, retry);
      if (!Taken(folder, timestamp))
        return IsFileNameOfFolder(folder, timestamp) ? std::optional(timestamp) : std::nullopt;
    }
  }

  std::string work = pref.nameFormat.size() >= 3 ? pref.nameFormat : timestamp;
  if (!EndsWith(work, kEpsExtension)) work += kEpsExtension;
  work = Expand(work, NameTokens(context, when, true), nullptr);
  for (std::size_t at = work.find("{#}"); at != std::string::npos; at = work.find("{#}", at + 4))
    work.replace(at, 3, "{#1}");

  if (const CounterToken counter = FindCounter(work); counter.at != std::string::npos) {
    for (int attempt = 0; attempt < kMaxCounterAttempts; ++attempt) {
      std::int32_t c = pref.counter;
      if (c >= kCounterWrap || c < 1) c = 1;
      std::string name = work;
      name.replace(counter.at, 4, Padded(c, counter.digits));
      pref.counter = static_cast<std::int16_t>(c + 1);
      if (!IsFileNameOfFolder(folder, name)) return std::nullopt;
      if (!Taken(folder, name)) return name;
    }
    return std::nullopt;
  }

  if (!IsFileNameOfFolder(folder, work)) return std::nullopt;
  if (!Taken(folder, work)) return work;
  const std::string stem = work.substr(0, work.size() - kEpsExtension.size());
  for (int n = 1; n <= kMaxNumberedNames; ++n) {
    const std::string name = stem + std::to_string(n) + std::string(kEpsExtension);
    if (!IsFileNameOfFolder(folder, name)) return std::nullopt;
    if (!Taken(folder, name)) return name;
  }
  return std::nullopt;
}

namespace {

std::optional<std::string> ResultFilePathIn(PluginContext& context, bool haveFolder, const std::string& folder) {
  std::optional<std::string> name;
  if (haveFolder) name = MakeEPSFileName(context, folder);
  if (!name) {
    showMessage(context.host, kKeyNoResultFile);
    return std::nullopt;
  }
  return JoinPath(folder, *name);
}

}  // namespace

std::optional<std::string> MakeResultFilePath(PluginContext& context) {
  std::string folder;
  const bool haveFolder = GetEqdbDir(context, folder, true);
  return ResultFilePathIn(context, haveFolder, folder);
}

std::optional<std::string> MakeTempResultFilePath(PluginContext& context) {
  std::string folder;
  const bool haveFolder = GetQuorvitexDataDirectoryPathName(folder);
  return ResultFilePathIn(context, haveFolder, folder);
}

}  // namespace vorne::qxplugin
