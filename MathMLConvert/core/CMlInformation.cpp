#include "MathMLConvert/core/CMlInformation.h"

#include <array>
#include <ctime>

#include "MathMLConvert/qxf/CMlLineString.h"
#include "foundation/QxfFormatNumbers.h"

namespace {

struct VersionRow {
  std::int16_t version;
  std::int16_t maxSymbolId;
};

// Versions of the editor and the highest symbol id each knows. A version takes
// the last row not above it.
constexpr std::array<VersionRow, 8> _astWinVersion = {{
    {200, 530},
    {360, 538},
    {370, 538},
    {372, 672},
    {450, 672},
    {500, 675},
    {710, 715},
    {750, 715},
}};

constexpr std::array<VersionRow, 24> _astMacVersion = {{
    {440, 544}, {450, 642}, {500, 656}, {503, 666}, {543, 670}, {551, 672}, {570, 672}, {585, 672},
    {600, 672}, {610, 672}, {640, 672}, {650, 675}, {670, 675}, {700, 675}, {751, 675}, {800, 715},
    {810, 715}, {820, 715}, {860, 715}, {900, 715}, {910, 715}, {930, 715}, {932, 715}, {940, 715},
}};

template <std::size_t kRows>
constexpr bool RisingByVersion(const std::array<VersionRow, kRows>& table) {
  for (std::size_t i = 1; i < kRows; ++i)
    if (table[i - 1].version > table[i].version) return false;
  return true;
}
static_assert(RisingByVersion(_astWinVersion) && RisingByVersion(_astMacVersion), "looked up from the end");

std::string TwoDigits(int value) { return std::string(1, char('0' + value / 10)) + char('0' + value % 10); }

}  // namespace

int CMlInformation::VersionNumberOfText(const std::string& versionText) {
  std::string digits;
  for (char c : versionText) {
    if (c >= '0' && c <= '9') digits += c;
    if (digits.size() == 3) break;
  }
  if (digits.empty()) return 0;
  while (digits.size() < 3) digits += '0';
  return std::stoi(digits);
}

int CMlInformation::MaxSymbolIdOf(int platform, int versionNumber) {
  // The rows rise by version, so the last row not above it is the first one
  // met from the end: a current version, as most conversions ask for, is
  // found at the last row.
  auto walk = [&](const auto& table) {
    for (auto row = table.rbegin(); row != table.rend(); ++row)
      if (row->version <= versionNumber) return int{row->maxSymbolId};
    return -1;
  };
  return platform == 0 ? walk(_astWinVersion) : walk(_astMacVersion);
}

bool CMlInformation::SetVersion(int platform, const std::string& versionText) {
  m_sPlatform = static_cast<std::int16_t>(platform);
  m_strVersion = versionText;
  m_sVersionNumber = static_cast<std::int16_t>(VersionNumberOfText(versionText));
  return CheckVersion();
}

bool CMlInformation::SetVersionNumber(int platform, int versionNumber) {
  m_sPlatform = static_cast<std::int16_t>(platform);
  m_sVersionNumber = static_cast<std::int16_t>(versionNumber);
  if (m_sVersionNumber < 100 || m_sVersionNumber > 999) {
    m_strVersion = std::to_string(m_sVersionNumber);  // not a version any table knows; kept readable
    return CheckVersion();
  }
  // Every conversion sets its version: the text is written in place, digit
  // by digit, without a text of the digits made first.
  const char hundreds = static_cast<char>('0' + m_sVersionNumber / 100);
  const char tens = static_cast<char>('0' + m_sVersionNumber / 10 % 10);
  const char units = static_cast<char>('0' + m_sVersionNumber % 10);
  if (platform == 0 && m_sVersionNumber < qxf::kWindowsThreePartTextBelow) {
    const char text[] = {hundreds, '.', tens, '.', units};
    m_strVersion.assign(text, sizeof text);
  } else {
    const char text[] = {hundreds, '.', tens, units};
    m_strVersion.assign(text, sizeof text);
  }
  return CheckVersion();
}

bool CMlInformation::CheckVersion() {
  m_sMaxSymbolId = static_cast<std::int16_t>(MaxSymbolIdOf(m_sPlatform, m_sVersionNumber));
  return m_sMaxSymbolId != -1;
}

namespace {

// The block written last on this thread and what it was written from: the
// equations converted within one second get the same block.
struct KeptInformationText {
  bool valid = false;
  std::time_t second = 0;
  std::int16_t platform = 0;
  std::string version;
  std::string text;
};

}  // namespace

std::string CMlInformation::GenerateQxf(const st_import_param&) const {
  thread_local KeptInformationText kept;
  const std::time_t now = std::time(nullptr);
  if (kept.valid && kept.second == now && kept.platform == m_sPlatform && kept.version == m_strVersion)
    return kept.text;
  std::string text = InformationText(now);
  kept.valid = false;
  kept.second = now;
  kept.platform = m_sPlatform;
  kept.version = m_strVersion;
  kept.text = text;
  kept.valid = true;
  return text;
}

std::string CMlInformation::InformationText(std::time_t now) const {
  CMlLineString lines(kQxfLineEnd);
  lines.AddLine("\\INFORMATION");
  lines.AddLine("{");
  lines.AddItemLine("\\CREATOR",
                    std::string("Quorvitex QXF converter ") + (m_sPlatform == 0 ? "Win" : "Mac") + " v" + m_strVersion);
  std::tm local{};
  localtime_r(&now, &local);
  lines.AddItemLine("\\DATE", std::to_string(local.tm_mon + 1) + ", " + std::to_string(local.tm_mday) + ", " +
                                  std::to_string(local.tm_year + 1900) + ", " + TwoDigits(local.tm_hour) + ":" +
                                  TwoDigits(local.tm_min) + ":" + TwoDigits(local.tm_sec));
  if (m_sPlatform == 1) lines.AddItemLine("\\WINLOC", "100,100,600,800");
  lines.AddItemLine("\\EXPLAIN", "");
  lines.AddLine("}");
  return lines.GetString();
}
