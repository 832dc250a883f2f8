#pragma once
// Speaking the equation (or its selection) and asking the
// computational-knowledge service about it: the equation as text, turned
// into spoken words for the synthesiser or a text-to-speech web service,
// or into the service's query address, opened in the browser.
#include <optional>
#include <string>
#include <string_view>

class CEqEdit;
class CPref;

namespace vorne {

// The equation text both commands start from: the selection when one is
// shown, else the whole equation. Nothing when a selection cannot be
// written (a template's part, one empty box) or writing fails.
std::optional<std::string> EquationSourceText(CEqEdit& edit);

// Every letter "a" standing alone between blanks gets a full stop after it,
// so that the synthesiser reads it as a letter and not as an article.
std::string MarkLoneLetterA(std::string_view spoken);

// The spoken text as it goes out of the program: UTF-8.
std::string SpokenTextUtf8(std::string_view spoken);

// The address a web speech service is opened at: `prefix` followed by the
// spoken text, percent-encoded as UTF-8. Nothing for a prefix that is
// empty or no http(s) address, or an address too long to open.
std::optional<std::string> SpeechServiceAddress(std::string_view prefix, std::string_view spoken);
// The custom link of the options, cut to 256 bytes at a character boundary.
std::string CustomSpeechLink(std::string_view link);

// Command 10139: speaks `edit`'s equation or selection with the service the options name.
void SpeakEquation(CEqEdit& edit, const CPref& options);
// Command 10140: opens the query of `edit`'s equation or selection.
void AskKnowledgeEngine(CEqEdit& edit, const CPref& options);

// The idle pass: a reading stops while Escape, or Ctrl and period, are held;
// a finished reading and finished browser starts are collected, and one
// that played nothing is told.
void SpeechIdle();
// No browser took the address (xdg-open failed): the user is told, with the
// address to copy.
void TellAddressNotOpened(const std::string& address);
// A reading ended without sound: the user is told, with the synthesiser's words.
void TellReadingFailed(const std::string& failure);
// The program is quitting: the reading ends.
void EndSpeech();

}  // namespace vorne
