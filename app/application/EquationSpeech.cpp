/*
 * Reads an equation aloud or sends it to a web service as a query. Both commands take the equation
 * text from EquationSourceText, convert it to words or an address, and hand that to the
 * synthesiser or the URL opener. Failures to start are reported at once, by an alert or a beep.
 * Later ones surface in SpeechIdle, which has to be called repeatedly to stop, collect and report
 * what was started.
 */
#include "app/application/EquationSpeech.h"

#include "MathMLConvert/Convert.h"
#include "editor/CEqEdit.h"
#include "editor/CopyAsParameters.h"
#include "editor/SelectionText.h"
#include "foundation/UtilAlerts.h"
#include "foundation/UtilEvents.h"
#include "model/CPref.h"
#include "model/qxf/QxfWriter.h"
#include "platform/speech/Speech.h"
#include "platform/text/MacRoman.h"
#include "platform/ui/Beep.h"
#include "platform/ui/KeyCodes.h"
#include "platform/url/UrlOpener.h"

namespace vorne {

namespace {

// The speech services of the options.
enum SpeechService : std::int16_t { kSystemSynthesizer = 0, kWebService = 1, kCustomLink = 2 };

// The custom link is taken as a C string of at most this many bytes.
constexpr std::size_t kMaxCustomLinkBytes = 256;

// The beep covers both an address that could not be built and an opener that failed at once; a
// browser start that fails later is told by SpeechIdle.
void OpenWebAddress(const std::optional<std::string>& address) {
  if (!address || OpenUrl(*address) != noErr) SysBeep(1);
}

void SpeakWithSynthesizer(const std::string& spoken) {
  // A synthesiser that cannot start (espeak-ng missing) is tried again at the next command.
  if (speech::CurrentSynthesizer().Speak(MarkLoneLetterA(spoken)) != noErr)
    say_alert(
        "The equation cannot be read aloud: the speech program espeak-ng could not be started. Install it, "
        "or choose a web service for speech in the options.");
}

}  // namespace

std::optional<std::string> EquationSourceText(CEqEdit& edit) {
  // A selection that cannot be written gives nothing; it does not fall back to the whole equation.
  if (edit.m_BlockOn) return ed_selection_text(edit);
  HString whole;
  if (!qxf::eq_save_all(edit, whole)) return std::nullopt;
  return std::string(whole.text(), static_cast<std::size_t>(whole.length()));
}

std::string MarkLoneLetterA(std::string_view spoken) {
  // One pass: a stop after an "a" never makes or breaks a blank-a-blank
  // around another "a", so each is decided by its own neighbours.
  std::string marked;
  marked.reserve(spoken.size() + spoken.size() / 8);
  for (std::size_t i = 0; i < spoken.size(); ++i) {
    marked += spoken[i];
    // Neighbours are read from the input, not from `marked`, so added stops do not count. "x a b"
    // becomes "x a. b"; an "a" at either end of the text is left alone.
    if (spoken[i] == 'a' && i > 0 && spoken[i - 1] == ' ' && i + 1 < spoken.size() && spoken[i + 1] == ' ')
      marked += '.';
  }
  return marked;
}

std::string SpokenTextUtf8(std::string_view spoken) { return MacRomanToUtf8(spoken); }

std::optional<std::string> SpeechServiceAddress(std::string_view prefix, std::string_view spoken) {
  if (prefix.empty()) return std::nullopt;
  std::string address(prefix);
  address += PercentEncode(SpokenTextUtf8(spoken));
  // The finished address is tested, not the prefix alone, since the spoken text adds to its
  // length.
  if (!IsWebAddress(address)) return std::nullopt;
  return address;
}

std::string CustomSpeechLink(std::string_view link) { return std::string(Utf8Prefix(link, kMaxCustomLinkBytes)); }

void SpeakEquation(CEqEdit& edit, const CPref& options) {
  const std::optional<std::string> text = EquationSourceText(edit);
  // Nothing to read ends silently here, whereas AskKnowledgeEngine beeps for an empty text.
  if (!text || text->empty()) return;
  std::string spoken;
  if (!ExportToMathSpeech(*text, spoken, SpeechExportParameters(options)) || spoken.empty()) return;
  switch (options.m_SpeechService) {
    case kSystemSynthesizer: SpeakWithSynthesizer(SpokenTextUtf8(spoken)); break;
    // `spoken` goes in unconverted because SpeechServiceAddress makes the UTF-8 itself; converting
    // here as well would garble letters outside ASCII.
    case kWebService: OpenWebAddress(SpeechServiceAddress(kSpeechServiceAddress, spoken)); break;
    case kCustomLink: {
      const std::string link = CustomSpeechLink(options.m_SpeechCustomLink);
      // An unset link is passed over in silence; going on would give no address and a beep.
      if (link.empty()) return;
      OpenWebAddress(SpeechServiceAddress(link, spoken));
      break;
    }
    default: break;
  }
}

void AskKnowledgeEngine(CEqEdit& edit, const CPref& options) {
  const std::optional<std::string> text = EquationSourceText(edit);
  if (!text) return;
  std::string address;
  // The tests run left to right, so `address` is looked at only after the export has succeeded.
  if (text->empty() || !ExportToWolframAlphaUTL(*text, address, AsciiMathExportParameters(options)) ||
      address.empty() || !IsWebAddress(address)) {
    SysBeep(1);
    return;
  }
  OpenWebAddress(address);
}

void SpeechIdle() {
  speech::Synthesizer& synthesizer = speech::CurrentSynthesizer();
  const bool stopKeys =
      is_pressed(ui::kKeyCodeEscape) || (is_pressed(ui::kKeyCodeCommand) && is_pressed(ui::kKeyCodePeriod));
  // The keys are polled, not taken from events, so they work only if held during an idle pass.
  // They do nothing when no reading is under way.
  if (stopKeys && synthesizer.IsSpeaking()) synthesizer.Stop();
  // Collecting comes before asking for a failure, so a reading that has just ended can be reported
  // in the same pass.
  synthesizer.Reap();
  // A reading that played nothing (no sound device) is told, not left silent.
  if (const std::string failure = synthesizer.TakeFailure(); !failure.empty()) TellReadingFailed(failure);
  CurrentUrlOpener().Reap();
  for (const std::string& address : CurrentUrlOpener().TakeFailedAddresses()) TellAddressNotOpened(address);
}

void TellAddressNotOpened(const std::string& address) {
  say_alert("No web browser could open the address. Copy it into one:\r\r%s", address.c_str());
}

void TellReadingFailed(const std::string& failure) {
  say_alert(
      "The equation could not be read aloud: no sound was played. Is a sound device connected and free?"
      "\r\respeak-ng: %s",
      failure.c_str());
}

void EndSpeech() { speech::CurrentSynthesizer().Stop(); }

}  // namespace vorne
