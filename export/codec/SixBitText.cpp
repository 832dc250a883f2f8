/*
 * Turns bytes into six-bit printable text and back, and joins this with compression to carry
 * equation text. The raw converters write into buffers the caller has sized; the string and handle
 * functions size a buffer, call them and return a result of fitting length. Encoding picks one of
 * two constant alphabets that differ in four characters. Decoding first reduces either form to
 * plain characters, then builds bytes from neighbouring pairs. The decoder does not check its
 * characters, so the handle functions run IsSixBitEncoderOutput before it.
 */
#include "export/codec/SixBitText.h"

#include "foundation/CompressedBlock.h"
#include "foundation/HMemory.h"

#include <array>
#include <cstring>

namespace {

constexpr int kValuesPerGroup = 4;
constexpr int kBytesPerGroup = 3;

struct MarkupSubstitute {
  char markup;
  char substitute;
};

// The plain form's four mark-up characters and what the web form writes for
// them; the substitutes lie outside the alphabet so the swap is reversible.
constexpr MarkupSubstitute kMarkupSubstitutes[] = {{'<', '('}, {'>', ')'}, {'@', '*'}, {'\\', '|'}};

// Reads the table forwards, as MarkupFor reads it backwards, so one list keeps both directions in
// step. Other characters pass unchanged.
constexpr char WebSubstitute(char c) {
  for (const auto& pair : kMarkupSubstitutes) {
    if (pair.markup == c) return pair.substitute;
  }
  return c;
}

// The character of each six-bit value, in the plain form and in the web form.
using SixBitAlphabet = std::array<char, 64>;

// Value v stands for the character '0' + v. '<' is value 12, for example, so entry 12 is '<' in
// the plain alphabet and '(' in the web one.
constexpr SixBitAlphabet MakeAlphabet(bool web) {
  SixBitAlphabet alphabet{};
  for (std::size_t value = 0; value < alphabet.size(); ++value) {
    const auto c = static_cast<char>(kSixBitFirstCharacter + value);
    alphabet[value] = web ? WebSubstitute(c) : c;
  }
  return alphabet;
}

constexpr SixBitAlphabet kPlainAlphabet = MakeAlphabet(false);
constexpr SixBitAlphabet kWebAlphabet = MakeAlphabet(true);

// Writes the characters of `count` bytes (at least 1) in the alphabet;
// returns how many.
long EncodeSixBit(const unsigned char* source, char* destination, long count, const SixBitAlphabet& alphabet) {
  long written = 0;
  long i = 0;
  for (; i + kBytesPerGroup <= count; i += kBytesPerGroup) {
    const unsigned b0 = source[i], b1 = source[i + 1], b2 = source[i + 2];
    destination[written++] = alphabet[b0 >> 2];
    destination[written++] = alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
    destination[written++] = alphabet[((b1 & 0x0F) << 2) | (b2 >> 6)];
    destination[written++] = alphabet[b2 & 0x3F];
  }
  // One byte left over makes two characters and two bytes make three, with the unused low bits
  // zero. A lone 0x41 gives the values 16 and 16: @@ in the plain form, ** in the web form.
  const long left = count - i;
  if (left == 1) {
    const unsigned b0 = source[i];
    destination[written++] = alphabet[b0 >> 2];
    destination[written++] = alphabet[(b0 & 0x03) << 4];
  } else if (left == 2) {
    const unsigned b0 = source[i], b1 = source[i + 1];
    destination[written++] = alphabet[b0 >> 2];
    destination[written++] = alphabet[((b0 & 0x03) << 4) | (b1 >> 4)];
    destination[written++] = alphabet[(b1 & 0x0F) << 2];
  }
  return written;
}

char MarkupFor(char c) {
  for (const auto& pair : kMarkupSubstitutes) {
    if (pair.substitute == c) return pair.markup;
  }
  return c;
}

bool StartsWithWebPrefix(const char* text, long count) {
  // The length is compared first, so memcmp does not read past the end of a short text.
  return count >= static_cast<long>(kSixBitWebPrefix.size()) &&
         std::memcmp(text, kSixBitWebPrefix.data(), kSixBitWebPrefix.size()) == 0;
}

// Characters the web form may be broken or marked with when it sits in
// comment lines.
bool IsWebFiller(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '%'; }

// The characters of either form with the web form's wrapping, breaks and
// substitutes undone.
std::string PlainCharacters(const char* text, long count) {
  // Plain text is returned untouched, so a line break in it stays and later fails the alphabet
  // check. The two forms cannot be confused, because '.' comes before '0' and the encoder does not
  // produce it in plain text.
  if (!StartsWithWebPrefix(text, count)) return std::string(text, static_cast<size_t>(count));
  std::string plain;
  plain.reserve(static_cast<size_t>(count));
  for (long i = static_cast<long>(kSixBitWebPrefix.size()); i < count; ++i) {
    if (!IsWebFiller(text[i])) plain.push_back(MarkupFor(text[i]));
  }
  // The end marker, undone: its '.' and the letters are left as written.
  if (plain.size() >= kSixBitWebSuffix.size() &&
      std::string_view(plain).substr(plain.size() - kSixBitWebSuffix.size()) == kSixBitWebSuffix) {
    // The fillers are gone by now, so a marker broken over two lines still matches. Web text
    // without the marker is kept whole.
    plain.resize(plain.size() - kSixBitWebSuffix.size());
  }
  return plain;
}

// Each character is combined with the next, and its place in the group of four sets the shift; the
// fourth starts no byte, since its bits were used with the third. For C F 5 ^ the pairs 19 and 22,
// 22 and 5, 5 and 46 give 4D, 61 and 6E. The casts drop the bits that belong to the byte before.
long DecodeValues(const std::string& plain, unsigned char* destination) {
  long written = 0;
  // Written as i + 1 < size so that empty text does not wrap the unsigned size around; a single
  // character gives no bytes either.
  for (size_t i = 0; i + 1 < plain.size(); ++i) {
    const auto x = static_cast<unsigned char>(plain[i] - kSixBitFirstCharacter);
    const auto y = static_cast<unsigned char>(plain[i + 1] - kSixBitFirstCharacter);
    // clang-format off
    switch (i % kValuesPerGroup) {
      case 0: destination[written++] = static_cast<unsigned char>((x << 2) | ((y >> 4) & 0x03)); break;
      case 1: destination[written++] = static_cast<unsigned char>((x << 4) | ((y >> 2) & 0x0F)); break;
      case 2: destination[written++] = static_cast<unsigned char>((x << 6) | (y & 0x3F)); break;
      default: break;
    }
    // clang-format on
  }
  destination[written] = 0;
  return written;
}

}  // namespace

long SixBitPlainLength(long byteCount) {
  if (byteCount <= 0) return 0;
  // Adding 2 before dividing by 3 rounds up: 1 byte takes 2 characters, 2 take 3 and 3 take 4.
  return (byteCount * kValuesPerGroup + kBytesPerGroup - 1) / kBytesPerGroup;
}

// Writes no closing NUL, unlike the web form, so the caller must go by the returned length.
long make6BitData(const unsigned char* source, char* destination, long count) {
  if (!source || !destination || count < 1) return 0;
  return EncodeSixBit(source, destination, count, kPlainAlphabet);
}

long make6BitWebData(const unsigned char* source, char* destination, long count) {
  if (!source || !destination) return 0;
  long written = 0;
  for (char c : kSixBitWebPrefix) destination[written++] = c;
  // With a count of 0 or less the result is the prefix and suffix alone, 8 characters.
  if (count > 0) written += EncodeSixBit(source, destination + written, count, kWebAlphabet);
  for (char c : kSixBitWebSuffix) destination[written++] = c;
  destination[written] = 0;
  return written;
}

long make8BitData(const char* text, unsigned char* destination, long count) {
  if (!text || !destination) return 0;
  // A negative count is treated as 0: the destination still gets its NUL and the result is 0.
  return DecodeValues(PlainCharacters(text, count < 0 ? 0 : count), destination);
}

bool IsSixBitEncoderOutput(const char* text, long count) {
  if (!text || count < 0) return false;
  const std::string plain = PlainCharacters(text, count);
  // One character over a multiple of four carries six bits, too few for a byte, and the encoder
  // leaves just 0, 2 or 3 over. Empty text passes.
  if (plain.size() % kValuesPerGroup == 1) return false;
  for (char c : plain) {
    // Bytes from 0x80 up fail on either kind of char: negative if it is signed, above 'o' if it is
    // not.
    if (c < kSixBitFirstCharacter || c > kSixBitLastCharacter) return false;
  }
  return true;
}

std::string SixBitPlainText(std::string_view bytes) {
  std::string text(static_cast<size_t>(SixBitPlainLength(static_cast<long>(bytes.size()))), '\0');
  make6BitData(reinterpret_cast<const unsigned char*>(bytes.data()), text.data(), static_cast<long>(bytes.size()));
  return text;
}

std::string SixBitWebText(std::string_view bytes) {
  const auto count = static_cast<long>(bytes.size());
  std::string text(
      kSixBitWebPrefix.size() + static_cast<std::size_t>(SixBitPlainLength(count)) + kSixBitWebSuffix.size(), '\0');
  // The closing NUL lands on the string's own terminator.
  make6BitWebData(reinterpret_cast<const unsigned char*>(bytes.data()), text.data(), count);
  return text;
}

char** Encode8bitTo6bit(const void* bytes, long count) {
  if (!bytes || count < 2) return nullptr;
  try {
    const std::string web =
        SixBitWebText(std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(count)));
    // The handle has exactly the text's length and no closing NUL, so its size is the only mark of
    // where the text ends. The caller owns it.
    char** handle = new_handle(static_cast<long>(web.size()));
    std::memcpy(*handle, web.data(), web.size());
    return handle;
  } catch (...) {
    // An exception, such as refused memory, becomes null here, so callers have one failure result
    // to test.
    return nullptr;
  }
}

char** Decode6bitTo8bit(const char* text, long count) {
  if (!text || count < 2 || !IsSixBitEncoderOutput(text, count)) return nullptr;
  try {
    // Decoding yields at most three bytes for four characters, so count + 1 leaves room for the
    // closing NUL as well.
    std::string bytes(static_cast<size_t>(count) + 1, '\0');
    const long decoded = make8BitData(text, reinterpret_cast<unsigned char*>(bytes.data()), count);
    char** handle = new_handle(decoded);
    // A web form with nothing between prefix and suffix decodes to 0 bytes and gives an empty
    // handle, not null.
    if (decoded > 0) std::memcpy(*handle, bytes.data(), static_cast<size_t>(decoded));
    return handle;
  } catch (...) {
    return nullptr;
  }
}

char** MakeQXFWebData(const HString& equationText, BlockCompression compression) {
  try {
    // The holder frees the compressed block on each way out, also when the encoding returns null.
    HStHandle compressed(zip(equationText.text(), equationText.length(), compression));
    if (!compressed.Get()) return nullptr;
    return Encode8bitTo6bit(*compressed.Get(), get_handle_size(compressed.Get()));
  } catch (...) {
    return nullptr;
  }
}

char** Convert6bitWeb2QXFData(const char* text, long count) {
  if (!text || count <= 0 || !IsSixBitEncoderOutput(text, count)) return nullptr;
  try {
    std::string bytes(static_cast<size_t>(count) + 1, '\0');
    const long decoded = make8BitData(text, reinterpret_cast<unsigned char*>(bytes.data()), count);
    // Undoes MakeQXFWebData, decoding first and expanding second. The length passed on is the
    // decoded one, without the NUL, and the local buffer is gone on return, so the handle from
    // unzip is the whole result.
    return unzip(bytes.data(), decoded);
  } catch (...) {
    return nullptr;
  }
}
