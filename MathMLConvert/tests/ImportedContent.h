// What a reader test compares: the content of the QXF text a reader gave,
// and the error it recorded when it failed.
#pragma once

#include <string>

#include "MathMLConvert/core/CMlError.h"

// The recorded error as "code function".
inline std::string LastMlError() {
  const CMlError& error = *CMlSingleton<CMlError>::GetInstance();
  return std::to_string(error.GetErrorCode()) + " " + error.GetFunctionName();
}

// The content of the QXF text inside the block's own braces, line ends
// dropped; the whole text marked when it has no content.
inline std::string ContentBody(const std::string& qxf) {
  const std::string marker = "\\CONTENT";
  const std::size_t content = qxf.find(marker);
  if (content == std::string::npos) return "NO CONTENT: " + qxf;
  std::string body;
  for (char c : qxf.substr(content + marker.size()))
    if (c != '\r' && c != '\n') body += c;
  return body.size() >= 2 ? body.substr(1, body.size() - 2) : body;
}
