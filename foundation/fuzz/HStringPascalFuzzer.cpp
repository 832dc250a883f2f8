// Feeds arbitrary length-prefixed strings to HString's conversions and checks
// each result against a plain byte string: the length byte may claim more
// than the bytes that follow only up to the buffer the caller holds, so
// every string is read from a full 256-byte buffer.
#include "foundation/HString.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr std::size_t kPascalBuffer = 256;

// The next length-prefixed string of the input, in a buffer of its own.
struct PascalText {
  unsigned char bytes[kPascalBuffer] = {};
  std::string text() const { return std::string(reinterpret_cast<const char*>(bytes + 1), bytes[0]); }
};

PascalText Take(const std::uint8_t*& data, std::size_t& size) {
  PascalText p;
  if (size == 0) return p;
  std::size_t n = size - 1 < 255 ? size - 1 : 255;
  p.bytes[0] = data[0];  // the claimed length may exceed the bytes given: the rest stays zero
  std::memcpy(p.bytes + 1, data + 1, n);
  std::size_t used = 1 + (data[0] < n ? data[0] : n);
  data += used;
  size -= used;
  return p;
}

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void CheckSame(const HString& s, const std::string& model) {
  Check(s.length() == static_cast<long>(model.size()));
  if (model.empty()) return;
  Check(std::memcmp(s.text(), model.data(), model.size()) == 0 && s.text()[model.size()] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PascalText first = Take(data, size);
  PascalText second = Take(data, size);
  std::string model = first.text();

  HString s(first.bytes);
  CheckSame(s, model);

  s.cat(second.bytes);
  model += second.text();
  CheckSame(s, model);

  unsigned char back[kPascalBuffer];
  Check(s.to_pascal(back) == (model.size() < 256));
  Check(std::string(reinterpret_cast<const char*>(back + 1), back[0]) == model.substr(0, 255));

  std::string c(model.size() + 1, '\x7f');
  s.to_c(c.data());
  Check(c.back() == 0 && std::memcmp(c.data(), model.data(), model.size()) == 0);

  for (long i = -1; i <= static_cast<long>(model.size()); ++i)
    Check(s.characterAtIndex(i) == (i >= 0 && i < static_cast<long>(model.size()) ? model[i] : 0));

  if (size >= 2) {
    long from = data[0] % (model.size() + 2);
    long to = data[1] % (model.size() + 2);
    if (s.del(from, to)) model.erase(from, to - from);
    CheckSame(s, model);
  }

  // Its own bytes as the source: the block may move while it grows or shrinks.
  if (size >= 4 && !model.empty()) {
    long from = data[2] % model.size();
    long n = data[3] % (model.size() - from + 1);
    std::string piece = model.substr(from, n);
    s.ncat(s.text() + from, n);
    model += piece;
    CheckSame(s, model);
    s.ncopy(s.text() + from, n);
    model = piece;
    CheckSame(s, model);
  }

  HString other(second.bytes);
  other = s;
  CheckSame(other, model);
  other.copy(first.bytes);
  if (first.bytes[0]) CheckSame(other, first.text());
  const std::string before(other.text() ? other.text() : "", other.length());
  other.cat(other);
  CheckSame(other, before + before);
  other.copy(other);
  CheckSame(other, before + before);
  return 0;
}
