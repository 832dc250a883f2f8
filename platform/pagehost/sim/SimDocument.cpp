/*
 * Saves a simulated document as lines of blank-separated words and reads such text back.
 * WriteSimDocument and ReadSimDocument mirror each other: each line starts with a tag, and the
 * reader checks the tag together with the number of words, so a change to one needs the same
 * change in the other. Text values pass through Escape and Unescape to stay single words. An item
 * or story line must come before the lines that add to it. References between items may point
 * forward, so IsConsistent judges them only after the last line.
 */
#include "platform/pagehost/sim/SimDocument.h"
#include "platform/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

namespace vorne::pagehost::sim {

namespace {

// The reader wants exactly this as the first line, so changing it makes texts saved earlier
// unreadable.
constexpr std::string_view kSimDocumentMagic = "vorne-page-document 1";
// Largest document text the simulated host reads: far above any test's.
constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;

std::string SimNumber(double value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Blanks, controls and '%' become %XX so that a value is one word of a line.
std::string Escape(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    // The loop variable is unsigned so that UTF-8 bytes from 0x80 up pass unchanged instead of
    // comparing as negative. "a b%" becomes "a%20b%25"; since a real percent sign is written as
    // %25, the lone "%" stays free for the empty value.
    if (c <= 0x20 || c == '%' || c == 0x7F) {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out.empty() ? std::string("%") : out;  // a lone "%" is the empty value
}

std::optional<std::string> Unescape(std::string_view word) {
  if (word == "%") return std::string();
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] != '%') {
      out.push_back(word[i]);
      continue;
    }
    // Both digits must be there: in "a%4" the sign is at 1 and the size is 3, so the word is
    // refused.
    if (i + 2 >= word.size()) return std::nullopt;
    unsigned value = 0;
    const auto r = std::from_chars(word.data() + i + 1, word.data() + i + 3, value, 16);
    // from_chars stops at the first character that is no hex digit, so the end pointer shows
    // whether both were used: "%4G" fails here.
    if (r.ec != std::errc() || r.ptr != word.data() + i + 3) return std::nullopt;
    out.push_back(static_cast<char>(value));
    i += 2;
  }
  return out;
}

std::string Utf8(const std::u32string& text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

std::optional<std::u32string> FromUtf8(std::string_view bytes) {
  std::u32string out;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return std::nullopt;
    // The mask drops the length bits of the lead byte. For C3 A9, extra is 1 and the mask 0x1F,
    // leaving 3; the next byte adds its low six bits, 3 * 64 + 41 = 233, which is U+00E9.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      if (i + static_cast<std::size_t>(k) >= bytes.size()) return std::nullopt;
      const auto n = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

// The result has at least one word, as an empty line gives one empty word, so the reader may use
// w[0] unchecked. Two blanks in a row give an empty word between them. The words are views into
// the line and hold only while it is unchanged.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t blank = line.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    words.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The whole word must be the number: "12x" and an empty word are both refused.
template <typename T>
bool ParseSimNumber(std::string_view word, T& value) {
  const auto r = std::from_chars(word.data(), word.data() + word.size(), value);
  return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

bool ParseKind(std::string_view word, ItemKind& kind) {
  if (word == "frame")
    kind = ItemKind::kFrame;
  else if (word == "text")
    kind = ItemKind::kTextFrame;
  else if (word == "graphic")
    kind = ItemKind::kGraphic;
  else
    return false;
  return true;
}

// The words must be those ParseKind accepts, or a written document will not read back.
const char* KindWord(ItemKind kind) {
  switch (kind) {
    case ItemKind::kFrame: return "frame";
    case ItemKind::kTextFrame: return "text";
    case ItemKind::kGraphic: return "graphic";
  }
  return "frame";
}

const char* StateWord(LinkState state) {
  switch (state) {
    case LinkState::kLinked: return "linked";
    case LinkState::kEmbedded: return "embedded";
    case LinkState::kMissing: return "missing";
  }
  return "linked";
}

bool ParseState(std::string_view word, LinkState& state) {
  if (word == "linked")
    state = LinkState::kLinked;
  else if (word == "embedded")
    state = LinkState::kEmbedded;
  else if (word == "missing")
    state = LinkState::kMissing;
  else
    return false;
  return true;
}

// Appends to ids, and may have added some before it fails; the reader then drops the whole
// document.
bool ParseSimIds(const std::vector<std::string_view>& words, std::size_t from, std::vector<ItemId>& ids) {
  for (std::size_t i = from; i < words.size(); ++i) {
    ItemId id = 0;
    if (!ParseSimNumber(words[i], id) || id <= 0) return false;
    ids.push_back(id);
  }
  return true;
}

// Every reference names an item of the document, every item is in exactly
// one place, and every anchor character has its item.
bool IsConsistent(const SimDocumentState& s) {
  std::set<ItemId> placed;
  // One set serves the page, the children and the anchors, so an id listed a second time anywhere
  // fails. It also proves that the item exists, which the at() calls after it rely on.
  auto place = [&](ItemId id) { return s.items.count(id) && placed.insert(id).second; };
  for (ItemId id : s.pageItems)
    if (!place(id) || s.items.at(id).parent != kInvalidItemId) return false;
  for (const auto& [id, item] : s.items) {
    // The next number must lie above every id in use, so that it is still free.
    if (id <= 0 || id >= s.nextItem) return false;
    for (ItemId child : item.children)
      if (!place(child) || s.items.at(child).parent != id) return false;
    if (item.story != kNoStory && !s.stories.count(item.story)) return false;
  }
  for (const auto& [id, story] : s.stories) {
    if (id <= 0 || id >= s.nextStory) return false;
    const auto count = std::count(story.text.begin(), story.text.end(), kAnchorCharacter);
    if (static_cast<std::size_t>(count) != story.anchors.size()) return false;
    for (ItemId a : story.anchors)
      if (!place(a) || s.items.at(a).parent != kInvalidItemId) return false;
    // Marks count characters of the decoded text, not bytes. In a story of 5 characters 0 to 5
    // passes, while 5 to 5 is empty and 3 to 6 runs over.
    for (const SimTextMark& m : story.marks)
      if (m.start < 0 || m.end <= m.start || static_cast<std::size_t>(m.end) > story.text.size()) return false;
  }
  return true;
}

}  // namespace

std::string WriteSimDocument(const SimDocumentState& s) {
  std::ostringstream out;
  out << kSimDocumentMagic << '\n' << "next " << s.nextItem << ' ' << s.nextStory << '\n';
  for (const auto& [id, item] : s.items) {
    out << "item " << id << ' ' << KindWord(item.kind) << ' ' << item.parent << ' ' << SimNumber(item.bounds.left)
        << ' ' << SimNumber(item.bounds.top) << ' ' << SimNumber(item.bounds.right) << ' '
        << SimNumber(item.bounds.bottom) << ' ' << item.story << ' ' << SimNumber(item.baselineShift) << '\n';
    // An item without children gets no line, because the reader wants at least one id after the
    // item's own. The page and anchors lines are written even when empty, and the reader takes
    // them so.
    if (!item.children.empty()) {
      out << "children " << id;
      for (ItemId c : item.children) out << ' ' << c;
      out << '\n';
    }
    if (item.link)
      out << "link " << id << ' ' << StateWord(item.link->state) << ' ' << Escape(item.link->path) << ' '
          << Escape(item.link->shortName) << '\n';
  }
  out << "page";
  for (ItemId id : s.pageItems) out << ' ' << id;
  out << '\n';
  for (const auto& [id, story] : s.stories) {
    // Escaping covers line breaks too, so a story of several paragraphs still fills one line.
    out << "story " << id << ' ' << Escape(Utf8(story.text)) << '\n';
    out << "anchors " << id;
    for (ItemId a : story.anchors) out << ' ' << a;
    out << '\n';
    if (!story.marks.empty()) {
      out << "marks " << id;
      for (const SimTextMark& m : story.marks) out << ' ' << m.start << ' ' << m.end << ' ' << m.value;
      out << '\n';
    }
  }
  // Shows the reader that the text was not cut short.
  out << "end\n";
  return out.str();
}

std::optional<SimDocumentState> ReadSimDocument(const std::string& text) {
  if (text.size() > kMaxDocumentBytes) return std::nullopt;
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kSimDocumentMagic) return std::nullopt;
  SimDocumentState s;
  bool ended = false;
  while (std::getline(in, line)) {
    // Even a blank line after the end line is refused.
    if (ended) return std::nullopt;
    const auto w = Words(line);
    const std::string_view tag = w[0];
    if (tag == "end" && w.size() == 1) {
      ended = true;
    } else if (tag == "next" && w.size() == 3) {
      if (!ParseSimNumber(w[1], s.nextItem) || !ParseSimNumber(w[2], s.nextStory)) return std::nullopt;
    } else if (tag == "item" && w.size() == 10) {
      ItemId id = 0;
      SimItem item;
      // The insertion comes last, so only an item whose words all parsed is stored, and a repeated
      // id fails the line.
      if (!ParseSimNumber(w[1], id) || !ParseKind(w[2], item.kind) || !ParseSimNumber(w[3], item.parent) ||
          !ParseSimNumber(w[4], item.bounds.left) || !ParseSimNumber(w[5], item.bounds.top) ||
          !ParseSimNumber(w[6], item.bounds.right) || !ParseSimNumber(w[7], item.bounds.bottom) ||
          !ParseSimNumber(w[8], item.story) || !ParseSimNumber(w[9], item.baselineShift) ||
          !s.items.emplace(id, item).second)
        return std::nullopt;
    } else if (tag == "children" && w.size() >= 3) {
      ItemId id = 0;
      // The id is looked up before the square brackets, which would otherwise create an empty item
      // for an unknown one.
      if (!ParseSimNumber(w[1], id) || !s.items.count(id) || !ParseSimIds(w, 2, s.items[id].children))
        return std::nullopt;
    } else if (tag == "link" && w.size() == 5) {
      ItemId id = 0;
      LinkInfo link;
      const auto path = Unescape(w[3]);
      const auto name = Unescape(w[4]);
      if (!ParseSimNumber(w[1], id) || !s.items.count(id) || !ParseState(w[2], link.state) || !path || !name)
        return std::nullopt;
      link.path = *path;
      link.shortName = *name;
      s.items[id].link = link;
    } else if (tag == "page") {
      if (!ParseSimIds(w, 1, s.pageItems)) return std::nullopt;
    } else if (tag == "story" && w.size() == 3) {
      StoryId id = 0;
      const auto bytes = Unescape(w[2]);
      const auto decoded = bytes ? FromUtf8(*bytes) : std::nullopt;
      if (!ParseSimNumber(w[1], id) || !decoded || !s.stories.emplace(id, SimStory{*decoded, {}, {}}).second)
        return std::nullopt;
    } else if (tag == "anchors" && w.size() >= 2) {
      StoryId id = 0;
      if (!ParseSimNumber(w[1], id) || !s.stories.count(id) || !ParseSimIds(w, 2, s.stories[id].anchors))
        return std::nullopt;
    } else if (tag == "marks" && w.size() >= 5 && (w.size() - 2) % 3 == 0) {
      StoryId id = 0;
      if (!ParseSimNumber(w[1], id) || !s.stories.count(id)) return std::nullopt;
      for (std::size_t i = 2; i < w.size(); i += 3) {
        SimTextMark m;
        if (!ParseSimNumber(w[i], m.start) || !ParseSimNumber(w[i + 1], m.end) || !ParseSimNumber(w[i + 2], m.value))
          return std::nullopt;
        s.stories[id].marks.push_back(m);
      }
    } else {
      return std::nullopt;
    }
  }
  if (!ended || !IsConsistent(s)) return std::nullopt;
  return s;
}

}  // namespace vorne::pagehost::sim
