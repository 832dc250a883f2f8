#include "app/dialogs/BatchConvertSettings.h"

#include "platform/fs/UserFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace vorne::dialogs {

namespace {

using batch::BatchConvert;

struct ReadRow {
  std::int32_t item;
  BatchConvert::FormatFilter filter;
};
// Items 3, 6 and 11 are the pop-up's separators.
constexpr ReadRow kReadRows[] = {
    {1, BatchConvert::kAllKinds},  {2, BatchConvert::kQxfDocument}, {4, BatchConvert::kPicture},
    {5, BatchConvert::kEpsOrPdf},  {7, BatchConvert::kMathmlOrSvg}, {8, BatchConvert::kTex},
    {9, BatchConvert::kAsciiMath}, {10, BatchConvert::kSpeechText}, {12, BatchConvert::kWordDocument},
};

struct SaveRow {
  std::int32_t item;
  const char* type;
};
// Items 1 and 4-7 are handled apart; 3, 10 and 15 are separators.
constexpr SaveRow kSaveRows[] = {
    {2, "QXFF"},  {8, "PDF "},  {9, "svg "},  {11, "PNGf"}, {12, "JPEG"}, {13, "GIFf"}, {14, "TIFF"},
    {16, "MML "}, {17, "AMTX"}, {18, "LTeX"}, {19, "TEXT"}, {20, "WIKI"}, {21, "AMAT"}, {22, "SPCH"},
};

// A log the size of several runs is fine; a log path longer than a path may
// be is refused before it reaches the system.
constexpr std::size_t kLongestPath = 4096;

std::string Joined(const std::string& folder, const char* name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Opens for appending without following a link in the last step, and only
// when what is there (or is made) is a regular file.
std::FILE* OpenRegularForAppend(const std::string& path, std::string& why) {
  if (path.size() > kLongestPath) {
    why = "the path is too long";
    return nullptr;
  }
  // Non-blocking, so a pipe left in the log's place cannot hang the open.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = errno == ELOOP ? "it is a link" : std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "it is not a regular file";
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    why = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

}  // namespace

BatchConvert::FormatFilter ReadFormatOfItem(std::int32_t item) {
  for (const ReadRow& row : kReadRows)
    if (row.item == item) return row.filter;
  return BatchConvert::kAllKinds;
}

std::int32_t ReadItemOfFormat(BatchConvert::FormatFilter filter) {
  for (const ReadRow& row : kReadRows)
    if (row.filter == filter) return row.item;
  return 1;
}

SaveFormat SaveFormatOfItem(std::int32_t item, bool& colour) {
  SaveFormat format;
  switch (item) {
    case 1: format.sameFormat = true; return format;
    case 4:
    case 5:
      format.saveType = FourCharCodeFromText("PICT");
      colour = item == 4;
      return format;
    case 6:
    case 7:
      format.saveType = FourCharCodeFromText("EPSF");
      colour = item == 7;
      return format;
    default: break;
  }
  for (const SaveRow& row : kSaveRows)
    if (row.item == item) format.saveType = FourCharCodeFromText(row.type);
  return format;
}

std::int32_t CounterOfText(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  constexpr long long kLargest = std::numeric_limits<std::int32_t>::max();
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    if (value > kLargest) value = kLargest;  // a run of digits past the range stays at its end
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string NamePatternProblem(const std::string& pattern) {
  if (pattern.empty()) return "The name pattern is empty.";
  if (pattern.find('/') != std::string::npos)
    return "The name pattern cannot hold \"/\": each file must stay in its destination folder.";
  if (pattern.find("..") != std::string::npos)
    return "The name pattern cannot hold \"..\": each file must stay in its destination folder.";
  for (unsigned char c : pattern)
    if (c < 0x20 || c == 0x7F) return "The name pattern cannot hold control characters.";
  return {};
}

std::FILE* OpenBatchLog(const std::string& locationFolder, std::string& path, std::string& why) {
  if (!locationFolder.empty()) {
    path = Joined(locationFolder, kBatchLogName);
    if (std::FILE* file = OpenRegularForAppend(path, why)) return file;
  }
  const std::string userData = UserDataFolder();
  if (userData.empty()) {
    why = "there is no home folder";
    return nullptr;
  }
  MakeFolders(userData);
  path = Joined(userData, kBatchLogName);
  return OpenRegularForAppend(path, why);
}

}  // namespace vorne::dialogs
