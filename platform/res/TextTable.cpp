/*
 * Turns the text table into resource contents in memory. ParseTextTable cuts the table into lines
 * and passes each row to a TableReader, which checks it, converts its text or numbers and files
 * the result under its ID. The first bad row ends the run with its line number, so Contents is
 * reached only when every row was accepted. It then encodes what was collected, in key order and
 * not in the order of the rows.
 */
#include "platform/res/TextTable.h"

#include "platform/core/ByteOrder.h"
#include "platform/res/AlertTemplate.h"
#include "platform/res/StringLists.h"
#include "platform/text/MacRoman.h"

#include <charconv>
#include <map>
#include <vector>

namespace vorne {
namespace {

// A length byte holds this many characters.
constexpr std::size_t kLongestText = 255;
constexpr char kButtonSeparator = '|';

// Keeps empty fields, so "a||b" gives "a", "" and "b", and a line without a separator gives one
// field. The result is never empty, which lets Row read fields[0] unchecked. The views point into
// the caller's text.
std::vector<std::string_view> SplitTableLine(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t end = line.find(separator);
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

// The whole text has to be a number within 16 signed bits: "-5" and "32767" pass, while "32768",
// "+5", "12x" and an empty text fail.
bool ParseTableNumber(std::string_view text, std::int16_t& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end;
}

// The table writes a line break as \n; the program's texts end lines with CR.
std::string WithLineBreaks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before any other character, or at the end, is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\r';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The text in Mac OS Roman, or a reason why it cannot be stored.
bool ToStoredText(std::string_view utf8, std::string& out, std::string& why) {
  constexpr char kNoByte = '\0';
  // Line breaks are replaced first, so each counts as one byte against the limit. A NUL in the
  // result marks a character that could not be converted.
  out = Utf8ToMacRoman(WithLineBreaks(utf8), kNoByte);
  if (out.find(kNoByte) != std::string::npos) {
    why = "a character has no Mac OS Roman byte";
    return false;
  }
  // Measured after conversion: an accented letter that takes two bytes in UTF-8 counts as one
  // here.
  if (out.size() > kLongestText) {
    why = "the text is longer than 255 bytes";
    return false;
  }
  return true;
}

// Collects rows until Contents is called. After a row was refused the reader is not meant to be
// used further; ParseTextTable drops it at that point.
class TableReader {
 public:
  bool Row(std::string_view line, std::string& why) {
    const std::vector<std::string_view> fields = SplitTableLine(line, '\t');
    if (fields[0] == "list") return ListRow(fields, why);
    if (fields[0] == "alert") return AlertRow(fields, why);
    if (fields[0] == "resource") return ResourceRow(fields, why);
    why = "a row begins with \"list\", \"alert\" or \"resource\"";
    return false;
  }

  // The maps are sorted, so the same rows in another order give the same contents. No entry gets a
  // name or attributes.
  ResourceForkContents Contents() const {
    ResourceForkContents contents;
    for (const auto& [id, items] : m_Lists) contents.entries.push_back({kStringListType, id, 0, {}, ListBytes(items)});
    for (const auto& [id, alert] : m_Alerts)
      contents.entries.push_back({kAlertTemplateType, id, 0, {}, EncodeAlertTemplate(alert)});
    for (const auto& [key, bytes] : m_Resources) contents.entries.push_back({key.first, key.second, 0, {}, bytes});
    return contents;
  }

 private:
  bool ListRow(const std::vector<std::string_view>& fields, std::string& why) {
    std::int16_t list = 0, index = 0;
    // Exactly four fields, so a tab inside the text makes the row malformed.
    if (fields.size() != 4 || !ParseTableNumber(fields[1], list) || !ParseTableNumber(fields[2], index) || index < 1) {
      why = "a list row is: list, list id, index from 1, text";
      return false;
    }
    std::string text;
    // Refused because ListBytes writes an empty string for a missing index, and the two could not
    // be told apart.
    if (fields[3].empty()) {
      why = "the text is empty";
      return false;
    }
    if (!ToStoredText(fields[3], text, why)) return false;
    // The inner map is made only once the row has passed its other checks, so a list in m_Lists
    // has at least one item. ListBytes relies on that.
    if (!m_Lists[list].emplace(index, std::move(text)).second) {
      why = "the item is given twice";
      return false;
    }
    return true;
  }

  bool AlertRow(const std::vector<std::string_view>& fields, std::string& why) {
    AlertTemplate alert;
    std::int16_t id = 0;
    if (fields.size() != 6 || !ParseTableNumber(fields[1], id) || !ParseTableNumber(fields[3], alert.defaultItem) ||
        !ParseTableNumber(fields[4], alert.cancelItem)) {
      why = "an alert row is: alert, alert id, buttons, default item, cancel item, message";
      return false;
    }
    // An empty piece counts as a button without text, so "OK|" is refused, not read as one button.
    for (std::string_view button : SplitTableLine(fields[2], kButtonSeparator)) {
      alert.buttons.emplace_back();
      if (button.empty() || !ToStoredText(button, alert.buttons.back(), why)) {
        if (button.empty()) why = "a button has no text";
        return false;
      }
    }
    if (!ToStoredText(fields[5], alert.message, why)) return false;
    const std::vector<std::uint8_t> bytes = EncodeAlertTemplate(alert);
    // The encoded alert is decoded again as the check on button count and item numbers, which
    // keeps those rules in the decoder alone.
    if (!DecodeAlertTemplate(bytes.data(), bytes.size())) {
      why = "an alert has 1 to 4 buttons, and its default and cancel items name one of them";
      return false;
    }
    if (!m_Alerts.emplace(id, std::move(alert)).second) {
      why = "the alert is given twice";
      return false;
    }
    return true;
  }

  bool ResourceRow(const std::vector<std::string_view>& fields, std::string& why) {
    std::int16_t id = 0;
    if (fields.size() != 5 || fields[1].size() != 4 || !ParseTableNumber(fields[2], id)) {
      why = "a resource row is: resource, four-character type, id, layout, values";
      return false;
    }
    const FourCharCode type = FourCharCodeFromText(fields[1]);
    // Taking these here would go round the checks in ListRow and AlertRow, and could give the same
    // type and ID a second entry.
    if (type == kStringListType || type == kAlertTemplateType) {
      why = "string lists and alerts have rows of their own";
      return false;
    }
    std::vector<std::string_view> values;
    // Empty pieces are dropped, so any run of blanks separates two values.
    for (std::string_view value : SplitTableLine(fields[4], ' '))
      if (!value.empty()) values.push_back(value);
    std::vector<std::uint8_t> bytes;
    std::size_t next = 0;
    // Each letter uses up one value. Layout "hh l" with values "1 -2 70000" gives 00 01, FF FE and
    // 00 01 11 70, eight bytes in all.
    for (char letter : fields[3]) {
      if (letter == ' ') continue;
      if (letter != 'h' && letter != 'l') {
        why = "a layout letter is h (16 bits) or l (32 bits)";
        return false;
      }
      if (next == values.size()) {
        why = "the layout has more numbers than the values";
        return false;
      }
      if (!AppendNumber(values[next++], letter == 'l', bytes)) {
        why = "a value is not a whole number that fits its layout letter";
        return false;
      }
    }
    // Values left over are an error too, so a layout that is too short cannot silently cut data
    // off.
    if (bytes.empty() || next != values.size()) {
      why = bytes.empty() ? "the layout is empty" : "the values have more numbers than the layout";
      return false;
    }
    if (!m_Resources.emplace(std::make_pair(type, id), std::move(bytes)).second) {
      why = "the resource is given twice";
      return false;
    }
    return true;
  }

  // Both widths are read as signed: 16 bits take -32768 to 32767, so 65535 is refused and has to
  // be written as -1.
  static bool AppendNumber(std::string_view text, bool wide, std::vector<std::uint8_t>& bytes) {
    const char* end = text.data() + text.size();
    if (wide) {
      std::int32_t value = 0;
      auto [at, ec] = std::from_chars(text.data(), end, value);
      if (ec != std::errc() || at != end) return false;
      bytes.resize(bytes.size() + 4);
      WriteBE32(bytes.data() + bytes.size() - 4, static_cast<std::uint32_t>(value));
    } else {
      std::int16_t value = 0;
      if (!ParseTableNumber(text, value)) return false;
      bytes.resize(bytes.size() + 2);
      WriteBE16(bytes.data() + bytes.size() - 2, static_cast<std::uint16_t>(value));
    }
    return true;
  }

  // Needs at least one item, as the count is the highest index present. Items 1 "A" and 3 "BC"
  // give 00 03, 01 41, 00, 02 42 43. The length fits its byte because ToStoredText refused longer
  // texts.
  static std::vector<std::uint8_t> ListBytes(const std::map<std::int16_t, std::string>& items) {
    const std::int16_t count = items.rbegin()->first;
    std::vector<std::uint8_t> bytes(2);
    WriteBE16(bytes.data(), static_cast<std::uint16_t>(count));
    for (std::int16_t index = 1; index <= count; ++index) {
      auto it = items.find(index);
      const std::string text = it == items.end() ? std::string() : it->second;
      bytes.push_back(static_cast<std::uint8_t>(text.size()));
      bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
  }

  // List ID to index to text, already in Mac OS Roman.
  std::map<std::int16_t, std::map<std::int16_t, std::string>> m_Lists;
  std::map<std::int16_t, AlertTemplate> m_Alerts;
  std::map<std::pair<FourCharCode, std::int16_t>, std::vector<std::uint8_t>> m_Resources;
};

}  // namespace

std::optional<ResourceForkContents> ParseTextTable(std::string_view table, std::string* error) {
  TableReader reader;
  int lineNumber = 0;
  for (std::string_view line : SplitTableLine(table, '\n')) {
    // Comments and blank lines are counted too, so the number matches what an editor shows.
    ++lineNumber;
    // Accepts tables with CR LF line ends; the CR would otherwise become part of the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string why;
    if (!reader.Row(line, why)) {
      if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
      return std::nullopt;
    }
  }
  return reader.Contents();
}

}  // namespace vorne
