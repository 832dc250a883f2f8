// Where a batch run writes: the destination folder and the target file name,
// both built from macro patterns, and the extension of each output kind.
#include "app/batch/BatchConvert.h"

#include "model/CPref.h"
#include "platform/fs/UserFolders.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>

namespace batch {

namespace {

namespace fs = std::filesystem;
using vorne::FourCharCodeFromText;

// {Y2} counts the years after this one; earlier years give 0.
constexpr int kYear2Base = 2000;
constexpr int kTmYearBase = 1900;  // std::tm counts years from 1900 and months from 0

std::string Formatted(const char* format, long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The source's name without its extension. A name of dots alone would walk
// out of the folder it is put into, so each of its dots becomes "_".
std::string DocumentName(const std::string& source) {
  std::string name = fs::path(source).stem().string();
  if (name.find_first_not_of('.') == std::string::npos) name.assign(name.size(), '_');
  return name;
}

// The text a date, time or name macro stands for; nothing when `macro` is none of them.
std::optional<std::string> DateOrNameMacro(std::string_view macro, const std::string& source, const std::tm& now,
                                           bool withTime) {
  const long year = now.tm_year + kTmYearBase;
  if (macro == "{DOCNAME}") return DocumentName(source);
  if (macro == "{Y}") return Formatted("%ld", year);
  if (macro == "{Y2}") return Formatted("%02ld", year > kYear2Base ? year - kYear2Base : 0);
  if (macro == "{M}") return Formatted("%ld", now.tm_mon + 1);
  if (macro == "{M2}") return Formatted("%02ld", now.tm_mon + 1);
  if (macro == "{D}") return Formatted("%ld", now.tm_mday);
  if (macro == "{D2}") return Formatted("%02ld", now.tm_mday);
  if (!withTime) return std::nullopt;
  if (macro == "{H}") return Formatted("%ld", now.tm_hour);
  if (macro == "{H2}") return Formatted("%02ld", now.tm_hour);
  if (macro == "{m}") return Formatted("%ld", now.tm_min);
  if (macro == "{m2}") return Formatted("%02ld", now.tm_min);
  if (macro == "{S}") return Formatted("%ld", now.tm_sec);
  if (macro == "{S2}") return Formatted("%02ld", now.tm_sec);
  return std::nullopt;
}

// The pattern with its date, time and name macros replaced in one pass from
// the left; inserted text is never read again, so a source named after a
// macro stays as it is named and the expansion always ends. With a counter,
// {#} and {#n} (n one digit) become the counter padded to n digits; the first
// "{#" of any other form ends the counter's replacement, as it does in the
// editor's naming.
std::string Expand(const std::string& pattern, const std::string& source, const std::tm& now, bool withTime,
                   const std::optional<long>& counter) {
  std::string result;
  bool counterOpen = counter.has_value();
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t close = pattern[at] == '{' ? pattern.find('}', at) : std::string::npos;
    if (close == std::string::npos) {
      result += pattern[at++];
      continue;
    }
    const std::string_view macro(pattern.data() + at, close - at + 1);
    if (std::optional<std::string> text = DateOrNameMacro(macro, source, now, withTime)) {
      result += *text;
      at = close + 1;
      continue;
    }
    if (counterOpen && macro.substr(0, 2) == "{#") {
      const bool plain = macro == "{#}";
      const bool padded = macro.size() == 4 && macro[2] >= '0' && macro[2] <= '9';
      if (plain || padded) {
        const int digits = plain ? 1 : macro[2] - '0';
        char text[32];
        std::snprintf(text, sizeof text, "%0*ld", digits, *counter);
        result += text;
        at = close + 1;
        continue;
      }
      counterOpen = false;
    }
    result += pattern[at++];
  }
  return result;
}

// The folder a location macro names for this source; nothing when it cannot be had.
std::optional<std::string> LocationFolder(std::string_view macro, const std::string& source) {
  std::error_code error;
  auto parentOf = [&](const fs::path& path) -> std::optional<std::string> {
    const fs::path parent = path.parent_path();
    if (parent.empty()) return std::nullopt;
    return parent.string();
  };
  const fs::path absolute = fs::absolute(source, error);
  if (macro == "{DOCDIR}") return error ? std::nullopt : parentOf(absolute);
  if (macro == "{DOCPARENTDIR}") {
    if (error) return std::nullopt;
    const std::optional<std::string> folder = parentOf(absolute);
    return folder ? parentOf(*folder) : std::nullopt;
  }
  std::string folder;
  if (macro == "{DESKTOP}")
    folder = vorne::DesktopFolder();
  else if (macro == "{ROOT}")
    folder = "/";
  else if (macro == "{USERHOME}")
    folder = vorne::HomeFolder();
  else
    folder = vorne::DocumentsFolder();  // {DOCUMENTS} and {DOCUMENT}
  if (folder.empty()) return std::nullopt;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

}  // namespace

std::optional<std::string> BatchConvert::GetDestFolder(const std::string& source, const std::string& pattern,
                                                       const std::tm& now) {
  // Only the first location macro found, in this order, is replaced. It is
  // replaced before the name and date macros, so that text a source's name
  // brings in is never read as a location.
  std::string path = pattern;
  constexpr std::array<std::string_view, 7> kLocations = {"{DOCDIR}",   "{DOCPARENTDIR}", "{DESKTOP}", "{ROOT}",
                                                          "{USERHOME}", "{DOCUMENTS}",    "{DOCUMENT}"};
  for (std::string_view macro : kLocations) {
    const std::size_t at = path.find(macro);
    if (at == std::string::npos) continue;
    if (std::optional<std::string> folder = LocationFolder(macro, source)) path.replace(at, macro.size(), *folder);
    break;
  }
  path = Expand(path, source, now, false, std::nullopt);
  constexpr std::size_t kMostPathBytes = 1024;  // the longest path the file system calls take
  if (path.empty() || path.size() >= kMostPathBytes) return std::nullopt;
  if (!vorne::MakeFolders(path)) return std::nullopt;
  return path;
}

std::string BatchConvert::GetDestFileName(const std::string& source, const std::optional<std::string>& pattern,
                                          long counter, vorne::FourCharCode saveType, const std::tm& now) {
  std::string name = pattern ? Expand(*pattern, source, now, true, counter) : fs::path(source).stem().string();
  if (saveType != 0) return name + FileTypeToExtName(saveType);
  return name + fs::path(source).extension().string();
}

std::string BatchConvert::FileTypeToExtName(vorne::FourCharCode type) {
  struct Row {
    const char* type;
    const char* extension;
  };
  // clang-format off
  static constexpr Row kExtensions[] = {
      {"QXFF", ".qxf"}, {"PICT", ".pict"}, {"EPSF", ".eps"}, {"PDF ", ".pdf"}, {"svg ", ".svg"},
      {"PNGf", ".png"}, {"JPEG", ".jpg"},  {"GIFf", ".gif"}, {"TIFF", ".tiff"}, {"AMTX", ".tex"},
      {"LTeX", ".tex"}, {"TEXT", ".tex"},  {"WIKI", ".tex"}, {"AMAT", ".txt"}, {"SPCH", ".mathtxt"},
      {"W8BN", ".doc"}, {"WXBN", ".docx"},
  };
  // clang-format on
  if (type == FourCharCodeFromText("MML ")) return CPref::GetDefault().m_MathMLHTMLHeader ? ".html" : ".xml";
  for (const Row& row : kExtensions)
    if (type == FourCharCodeFromText(row.type)) return row.extension;
  return {};
}

}  // namespace batch
