/*
 * Turns the update server's reply into a VersionRecord and a result code. GetUpdate fetches the
 * reply, while ReadReply takes one that has already come; both lead to GetLatestVersion, which
 * finds the start of the XML, parses it and hands the first matching product element to
 * ReadVersionNode. A field left at -1 means not found, and the test at the end of ReadVersionNode
 * rests on that.
 */
#include "app/update/LatestVersion.h"

#include "MathMLConvert/xml/CMlXMLDocument.h"

#include <limits>

namespace vorne {
namespace {

constexpr std::string_view kXmlStart = "<?xml";
// A release date is MMDDYYYY.
constexpr std::size_t kReleaseDateLength = 8;

std::string& AddressOverride() {
  static std::string address;
  return address;
}

// The first text child's value; nullopt when there is none.
std::optional<std::string> FirstText(const CMlXMLNode& element) {
  const CMlXMLNodeList children = element.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() == kXmlNodeText) return child.GetNodeValue();
  }
  return std::nullopt;
}

// A number read into `out`; false when the element has no text or the
// number is out of range.
bool ReadNumber(const CMlXMLNode& element, std::int32_t& out) {
  const std::optional<std::string> text = FirstText(element);
  if (!text) return true;  // stays -1: not found
  const std::optional<std::int32_t> value = ReadLeadingNumber(*text);
  if (!value) return false;
  out = *value;
  return true;
}

}  // namespace

// Reading stops at the first character that is no digit, so "961b" gives 961 and "abc" gives 0.
std::optional<std::int32_t> ReadLeadingNumber(std::string_view text) {
  std::int64_t value = 0;
  std::size_t at = 0;
  // Leading blanks and one sign, as the C library's reading of a number takes them.
  while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is. The
    // extra 1 lets "-2147483648" through, while "2147483648" gives nullopt.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0)) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::string CLatestVersion::Address() {
  return AddressOverride().empty() ? std::string(kVersionFileAddress) : AddressOverride();
}

void CLatestVersion::SetAddressForTests(std::string address) { AddressOverride() = std::move(address); }

int CLatestVersion::GetUpdate(const std::string& os, const std::string& product, VersionRecord& record) {
  return ReadReply(net::HttpsGet(Address()), os, product, record);
}

int CLatestVersion::ReadReply(const net::HttpsReply& reply, const std::string& os, const std::string& product,
                              VersionRecord& record) {
  if (!reply.Succeeded()) return kUpdateNoAnswer;
  return GetLatestVersion(reply.body, os, product, record) ? kUpdateEntryFound : kUpdateNoEntry;
}

bool CLatestVersion::GetLatestVersion(const std::string& reply, const std::string& os, const std::string& product,
                                      VersionRecord& record) {
  // Whatever stands before the XML declaration is skipped; a reply without a declaration is
  // refused.
  const std::size_t start = reply.find(kXmlStart);
  if (start == std::string::npos) return false;
  CMlXMLDocument document;
  // Element names are read as they stand, whatever an import left set.
  CMlXMLNode::SetPrefix("");
  if (!document.CreateByXML(reply.substr(start))) return false;
  const CMlXMLElement root = document.GetRootElement();
  const CMlXMLNodeList children = root.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() != kXmlNodeElement || child.GetNodeName() != "product") continue;
    // The first match decides: when it is incomplete, a later entry with the same os and name is
    // not tried.
    if (child.GetAttrValue("os") == os && child.GetAttrValue("name") == product) return ReadVersionNode(child, record);
  }
  return false;
}

bool CLatestVersion::ReadVersionNode(const CMlXMLNode& product, VersionRecord& record) {
  // Clears what the caller's record held, since an old value would pass for a found one in the
  // last test.
  record = VersionRecord{};
  const CMlXMLNodeList children = product.GetNodeList();
  for (int i = 0; i < children.GetLength(); ++i) {
    const CMlXMLNode child = children.GetItem(i);
    if (child.GetNodeType() != kXmlNodeElement) continue;
    const std::string name = child.GetNodeName();
    // Elements with other names are passed over, and a repeated element overwrites the earlier
    // value.
    if (name == "version") {
      if (!ReadNumber(child, record.version)) return false;
    } else if (name == "build") {
      if (!ReadNumber(child, record.build)) return false;
    } else if (name == "releasedate") {
      const std::optional<std::string> date = FirstText(child);
      if (!date) continue;
      // "12272019" gives month 12, day 27 and year 2019; text after the eighth character is
      // ignored. The length test also keeps substr from starting past the end, which would throw.
      if (date->size() < kReleaseDateLength) return false;
      // Two-digit and four-digit fields cannot leave 32 bits.
      record.month = *ReadLeadingNumber(date->substr(0, 2));
      record.day = *ReadLeadingNumber(date->substr(2, 2));
      record.year = *ReadLeadingNumber(date->substr(4, 4));
    }
  }
  // One missing element refuses the whole entry, which ReadReply then reports as kUpdateNoEntry.
  return record.version != -1 && record.build != -1 && record.year != -1 && record.month != -1 && record.day != -1;
}

}  // namespace vorne
