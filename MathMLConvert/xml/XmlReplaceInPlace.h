#pragma once
// Replacing every match of a marker in a serialised document by a shorter
// text, in place and in one pass: the writers' last step over the whole text.
#include <cstddef>
#include <string>
#include <string_view>

namespace vorne::xml {

// Each match of from that starts before bound, replaced by to, in one pass.
// The search goes on step characters after where the replacement starts, as
// a replacement made in place and searched again from there would: with
// to one character long and step two, the character right after a match
// never starts the next one ("&amp;&amp;amp;" -> "&&amp;amp;").
// `replaced` counts the matches replaced. The replacement is no longer than
// the match, so the kept text is gathered at the front of the text itself:
// it never reaches the part still searched.
void ReplaceBefore(std::string& text, std::string_view from, std::string_view to, std::size_t bound, std::size_t step,
                   std::size_t& replaced);

}  // namespace vorne::xml
