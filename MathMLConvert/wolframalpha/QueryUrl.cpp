// The query service's address for an equation: the query text, tidied and
// percent-encoded, after the service's query prefix.
#include <cstdio>
#include <utility>

#include "MathMLConvert/Convert.h"
#include "MathMLConvert/tree/CMlBase.h"
#include "MathMLConvert/wolframalpha/QueryUrl.h"

namespace {

// The service's query address; the query text follows the key.
constexpr const char* kQueryPrefix = "https://www.wolframalpha.com/input/?i=";

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
    text.replace(at, from.size(), to);
  return text;
}

bool IsPlain(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A blank becomes "+", the form-encoding of the query component; letters and
// digits stay; every other byte, control and non-ASCII bytes included, is
// percent-encoded so that nothing in the text can change the address.
std::string EncodeQuery(const std::string& text) {
  std::string encoded;
  for (unsigned char c : text) {
    if (c == ' ') {
      encoded += '+';
    } else if (IsPlain(c)) {
      encoded += static_cast<char>(c);
    } else {
      char escape[4];
      std::snprintf(escape, sizeof escape, "%%%02X", c);
      encoded += escape;
    }
  }
  return encoded;
}

}  // namespace

std::string WolframAlphaQueryUrl(std::string queryText) {
  queryText = CMlBase::TrimString(queryText);
  if (queryText.empty()) return "";
  // The export leaves single blanks only, so every parenthesis loses the
  // blank on its inner side.
  queryText = ReplaceAll(ReplaceAll(std::move(queryText), "( ", "("), " )", ")");
  return kQueryPrefix + EncodeQuery(queryText);
}

bool ExportToWolframAlphaUTL(const std::string& qxf, std::string& url, const st_export_param_asciimath& param) {
  std::string text;
  if (!ExportToWolframAlpha(qxf, text, param)) return false;
  std::string address = WolframAlphaQueryUrl(std::move(text));
  if (!address.empty()) url = std::move(address);
  return true;
}
