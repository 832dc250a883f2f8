// A header read again and again: an import builds every equation of a run
// under the header its settings write, which is nearly always the same text,
// and the texts a run of conversions loads whole nearly always begin with
// the same header too.
// What reading it leaves in the reader is a function of the text, the
// defaults it starts from, the font answers its style rows are checked
// against and the alert switches; while these are as they were, the reader
// takes that read's staged settings and cursor, and the colours it put
// into the equation's table are put into this equation's table in the same
// order, as reading them would. The staged settings are shared with the
// reader rather than copied into it: a kept record is never changed, only
// replaced, and each reader holds the one it was given. A window place is
// moved onto the screens, so a header with one is taken again only while the
// screens are those it was read with. A read that drew an alert or named
// document fonts is not kept: it is read again each time. Of a whole text,
// what is kept is its leading part up to the byte the header's reading
// stopped on: a text that begins with those bytes reads its header alike.
#include "model/CColorTable.h"
#include "model/EqServices.h"
#include "model/qxf/QxfReader.h"
#include "platform/core/Limits.h"
#include "platform/ui/Screens.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qxf {
namespace {

// The switches of the environment the information block's alerts follow.
struct AlertSwitches {
  bool alertDifferentFormat = false;
  bool showNewer = false;
  bool showOlder = false;
  bool fromClipsWindow = false;

  static AlertSwitches Current() {
    const QxfEnvironment& env = CurrentEnvironment();
    return {env.alertDifferentFormat, env.showNewerFormatAlert, env.showOlderFormatAlert, env.fromClipsWindow};
  }
  bool operator==(const AlertSwitches&) const = default;
};

// Whether two runs of bytes are alike; no bytes are always alike (and an
// empty run may have no address).
bool SameBytes(const void* a, const void* b, std::size_t bytes) { return bytes == 0 || std::memcmp(a, b, bytes) == 0; }

// The colours a table holds where they lie.
std::span<const COLOR_UNIT> StoredColours(const CColorTable& table) {
  char** block = table.m_Colors.Block();
  if (!block || !*block) return {};
  return {reinterpret_cast<const COLOR_UNIT*>(*block), table.m_Colors.Count()};
}

// Everything a colour table holds (its colours, next UID and transfers), as
// bytes: a table is in the state only when its bytes are those taken.
struct ColourTableState {
  std::int32_t nextUID = 0;
  std::int32_t reserved = 0;
  std::vector<COLOR_UNIT> colours;
  std::vector<std::int32_t> transferOld;
  std::vector<std::int32_t> transferNew;

  static ColourTableState Of(const CColorTable& table) {
    ColourTableState state;
    state.nextUID = table.m_NextUID;
    state.reserved = table.m_Reserved;
    const std::span<const COLOR_UNIT> colours = StoredColours(table);
    state.colours.assign(colours.begin(), colours.end());
    state.transferOld.assign(table.m_TransferOld, table.m_TransferOld + table.m_TransferCount);
    state.transferNew.assign(table.m_TransferNew, table.m_TransferNew + table.m_TransferCount);
    return state;
  }

  bool HeldBy(const CColorTable& table) const {
    const std::span<const COLOR_UNIT> held = StoredColours(table);
    const auto transfers = static_cast<std::size_t>(table.m_TransferCount);
    return table.m_NextUID == nextUID && table.m_Reserved == reserved && held.size() == colours.size() &&
           SameBytes(held.data(), colours.data(), held.size_bytes()) && transfers == transferOld.size() &&
           SameBytes(table.m_TransferOld, transferOld.data(), transfers * sizeof(std::int32_t)) &&
           SameBytes(table.m_TransferNew, transferNew.data(), transfers * sizeof(std::int32_t));
  }

  // Whether these colours begin with all of `held`'s, and add to them.
  bool AddsColoursTo(const ColourTableState& held) const {
    return colours.size() > held.colours.size() &&
           SameBytes(colours.data(), held.colours.data(), held.colours.size() * sizeof(COLOR_UNIT));
  }

  // Puts this state into a table that holds `held`'s. Colours it holds
  // already stay where they are when only more are to follow them and the
  // block has room for those; the table's bytes are the same either way.
  void PutOver(CColorTable& table, const ColourTableState& held, bool addsColours) const {
    table.m_NextUID = nextUID;
    table.m_Reserved = reserved;
    const std::size_t heldCount = held.colours.size();
    if (addsColours && colours.size() <= table.m_Colors.Capacity()) {
      table.m_Colors.Append(const_cast<COLOR_UNIT*>(colours.data() + heldCount),
                            static_cast<std::uint32_t>(colours.size() - heldCount));
    } else {
      table.m_Colors.Delete(0, table.m_Colors.Count());
      table.m_Colors.Append(const_cast<COLOR_UNIT*>(colours.data()), static_cast<std::uint32_t>(colours.size()));
    }
    table.m_TransferCount = static_cast<std::int32_t>(transferOld.size());
    std::copy(transferOld.begin(), transferOld.end(), table.m_TransferOld);
    std::copy(transferNew.begin(), transferNew.end(), table.m_TransferNew);
  }
};

struct KeptHeaderRead {
  bool valid = false;
  // Whether `text` is the leading part of a whole text rather than a
  // header text of its own.
  bool leadsWholeText = false;
  std::string text;
  AlertSwitches switches;
  std::uint32_t fontAnswers = kFontAnswersNotKept;
  StagingDefaults defaults;
  // The number of the defaults the read was last found to hold for; 0 for none.
  std::uint64_t steady = 0;
  // The screens a window place was moved onto; empty without a place.
  bool placed = false;
  std::vector<vorne::Rect> screens;
  // What the read left.
  std::shared_ptr<const QxfStaging> staged;
  std::uint32_t cursor = 0;
  bool settingBlockRead = false;
  std::vector<COLOR_UNIT> colours;
  // The last colour table those colours were put into, as it was found and
  // as they left it: each new equation's table starts alike, and is then
  // put in the state they left rather than given them one at a time.
  bool colourChangeKept = false;
  ColourTableState coloursFound;
  ColourTableState coloursLeft;
  // Whether the colours left begin with those found and add to them.
  bool coloursAdded = false;
};

// A few headers are kept: a formula with colours of its own writes another
// header, and the run's usual header comes back right after it.
constexpr std::size_t kKeptHeaderCount = 4;

struct KeptHeaderReads {
  std::array<KeptHeaderRead, kKeptHeaderCount> reads;
  // When each was last asked for, by a count of the asks; the one asked for
  // longest ago gives way to a header not kept.
  std::array<std::uint64_t, kKeptHeaderCount> lastAsked{};
  std::uint64_t asks = 0;
};

// Whether a kept read is that of `text`: of a header text, its whole text;
// of a whole text, its leading part.
bool IsReadOf(const KeptHeaderRead& read, std::string_view text, bool wholeText) {
  if (!read.valid || read.leadsWholeText != wholeText) return false;
  return wholeText ? text.starts_with(read.text) : text == read.text;
}

// The record kept for `text`, or the one to give way to it; `found` says
// which, so that the text is compared with the kept one only once.
KeptHeaderRead& KeptReadFor(std::string_view text, bool wholeText, bool& found) {
  thread_local KeptHeaderReads kept;
  std::size_t chosen = 0;
  found = false;
  for (std::size_t i = 0; i < kKeptHeaderCount; ++i) {
    if (IsReadOf(kept.reads[i], text, wholeText)) {
      chosen = i;
      found = true;
      break;
    }
    if (kept.lastAsked[i] < kept.lastAsked[chosen]) chosen = i;
  }
  kept.lastAsked[chosen] = ++kept.asks;
  return kept.reads[chosen];
}

}  // namespace

bool QxfReader::eq_load_repeated_header(const std::string& text) { return LoadHeaderAsKept(text, false); }

bool QxfReader::eq_load_header_of_text(const char* text) {
  if (!text) return false;
  const std::string_view whole(text);
  // A text too long is refused as a fresh read refuses it.
  if (whole.size() > vorne::limits::kMaxEquationTextBytes) return eq_load_header(text);
  return LoadHeaderAsKept(whole, true);
}

// `text` ends in a NUL, as a fresh read of it needs.
bool QxfReader::LoadHeaderAsKept(std::string_view text, bool wholeText) {
  bool textKept = false;
  KeptHeaderRead& kept = KeptReadFor(text, wholeText, textKept);
  const std::uint32_t fontAnswers = eq_font_answers_key();
  const AlertSwitches switches = AlertSwitches::Current();
  const std::uint64_t steady = SteadyDefaults::Number();
  if (textKept && fontAnswers != kFontAnswersNotKept && kept.fontAnswers == fontAnswers && kept.switches == switches &&
      SteadyDefaults::StillHold(kept.steady, [&] { return kept.defaults.Unchanged(); }) &&
      (!kept.placed || vorne::ScreenRectsAre(kept.screens))) {
    kept.steady = steady;
    m_Fonts.rb_init(kSearchByNumber);
    m_Lexer.Start(text.data(), static_cast<std::uint32_t>(text.size()));
    m_Lexer.__pos = kept.cursor;
    m_KeptSettings = kept.staged;
    m_Settings = m_KeptSettings.get();
    m_Depth = 0;
    m_DepthReported = false;
    if (kept.settingBlockRead && m_Eqn.m_ColorTable) {
      CColorTable& table = *m_Eqn.m_ColorTable;
      if (kept.colourChangeKept && kept.coloursFound.HeldBy(table)) {
        kept.coloursLeft.PutOver(table, kept.coloursFound, kept.coloursAdded);
        return true;
      }
      kept.colourChangeKept = false;
      kept.coloursFound = ColourTableState::Of(table);
      table.resetTransferedIndexCount();
      for (const COLOR_UNIT& colour : kept.colours) AddColor(colour);
      if (table.getUsedCount() == 0 && !Staging().__isLoadHeaderOnly) table.setDefaultDocumentColor();
      kept.coloursLeft = ColourTableState::Of(table);
      kept.coloursAdded = kept.coloursLeft.AddsColoursTo(kept.coloursFound);
      kept.colourChangeKept = true;
    }
    return true;
  }
  kept.valid = false;
  std::vector<COLOR_UNIT> colours;
  bool started = false, informationRead = false, settingBlockRead = false;
  {
    // Unset again however the read ends: the list lives only for this read.
    struct Recording {
      std::vector<COLOR_UNIT>*& list;
      ~Recording() { list = nullptr; }
    } recording{m_ColoursTaken = &colours};
    started = Start(text.data());
    settingBlockRead = started && ReadHeaderBlocks(informationRead);
  }
  if (!started) return false;
  if (fontAnswers == kFontAnswersNotKept || !m_Report.Empty() || !m_Fonts.Empty()) return true;
  std::string_view keptText = text;
  if (wholeText) {
    // The reading looks past its blocks only where a block or a word it
    // seeks is missing; and it looked at the byte it stopped on, so that
    // byte is kept too.
    if (!informationRead || !settingBlockRead || m_Lexer.__pos >= text.size()) return true;
    keptText = text.substr(0, m_Lexer.__pos + 1);
  }
  kept.placed = keptText.find("\\WINLOC") != std::string_view::npos;
  kept.screens = kept.placed ? vorne::ScreenRects() : std::vector<vorne::Rect>{};
  kept.leadsWholeText = wholeText;
  kept.text = keptText;
  kept.switches = switches;
  kept.fontAnswers = fontAnswers;
  kept.defaults.Take();
  kept.steady = steady;
  auto staged = std::make_shared<QxfStaging>();
  staged->CopyFrom(Staged());
  kept.staged = std::move(staged);
  kept.cursor = m_Lexer.__pos;
  kept.settingBlockRead = settingBlockRead;
  kept.colours = std::move(colours);
  kept.colourChangeKept = false;
  kept.valid = true;
  return true;
}

}  // namespace qxf
