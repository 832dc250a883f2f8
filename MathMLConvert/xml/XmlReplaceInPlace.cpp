/*
 * Slides each kept run left into the space freed by earlier replacements, then shortens the string
 * once at the end.
 */
#include "MathMLConvert/xml/XmlReplaceInPlace.h"

#include <cstring>

namespace vorne::xml {

void ReplaceBefore(std::string& text, std::string_view from, std::string_view to, std::size_t bound, std::size_t step,
                   std::size_t& replaced) {
  replaced = 0;
  std::size_t at = text.find(from);
  if (at == std::string::npos || at >= bound) return;
  char* const data = text.data();
  std::size_t kept = at;    // end of the text kept so far
  std::size_t copied = at;  // where the text not yet kept starts
  // Nothing from copied onwards has moved yet, so at and bound are positions in the original text.
  while (at != std::string::npos && at < bound) {
    std::memmove(data + kept, data + copied, at - copied);
    kept += at - copied;
    std::memcpy(data + kept, to.data(), to.size());
    kept += to.size();
    ++replaced;
    copied = at + from.size();
    // With from five long, to one and step two, a match at 0 resumes the search at 6.
    at = text.find(from, copied + (step - to.size()));
  }
  std::memmove(data + kept, data + copied, text.size() - copied);
  text.resize(kept + text.size() - copied);
}

}  // namespace vorne::xml
