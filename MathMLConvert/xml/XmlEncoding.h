#pragma once
// XML text from outside in the encoding the readers work in. The readers
// look at the text as bytes before the XML library sees it (a document type
// put in front, instructions taken out), which only holds for text whose
// markup is ASCII bytes: UTF-8 and the 8-bit encodings. UTF-16 text is made
// UTF-8 first, its declaration saying so; UTF-32 is not read.
#include <string>
#include <string_view>

namespace vorne::xml {

enum class XmlEncodingOutcome {
  kAsIs,         // already ASCII-based: read as it stands
  kConverted,    // UTF-16 made UTF-8
  kUnsupported,  // an encoding that is not read (UTF-32)
  kMalformed,    // UTF-16 with an odd byte or a lone surrogate
};

// Sets `utf8` to the text as UTF-8 when it is UTF-16 (told by its
// byte-order mark or by its first character '<'), and `refusal` to words
// for the user when it cannot be read.
XmlEncodingOutcome XmlTextAsUtf8(std::string_view text, std::string& utf8, std::string& refusal);

}  // namespace vorne::xml
