#pragma once
// What the plug-in link asks of the application: documents made for a
// request. The application makes them (CEqApp); tests give a stand-in.
#include <optional>
#include <string>

namespace vorne::pluginlink {

// What a conversion request makes of its data.
// clang-format off
enum class ConversionMode : int {
  kQxf = 1,        // the equation text
  kQxfWeb = 2,     // the web form of the compressed equation text
  kPlainTex = 3,
  kLatex = 4,
  kMathML = 5,
  kSpeech = 6,     // spoken-math text
  kAsciiMath = 7,
  kQueryText = 8,  // the computational-knowledge service's query
  kText = 20,      // any text: an equation made from it
  kGraphic = 21,   // the bytes of a picture: the equation data it carries
};
// clang-format on

// A style-set request: which set, and whether the equation is reset to the
// default style first.
struct StyleSetRequest {
  std::string name;
  bool force = false;
};

class PluginDocuments {
 public:
  virtual ~PluginDocuments() = default;
  // A visible document bound to request `entry`, with the equation text or
  // empty; it answers the request when it is saved or closed. False when no
  // document could be made (the caller then answers).
  virtual bool MakeNewDocumentFromOutside(int entry, const std::optional<std::string>& qxf) = 0;
  // Applies the style set to the equation and answers the request at once.
  virtual void MakeNewDocumentFromOutsideAndApplyStyleSet(int entry, const std::string& qxf,
                                                          const StyleSetRequest& styleSet) = 0;
  // Converts the data and answers the request at once.
  virtual void MakeNewDocumentFromOutsideAndConvert(int entry, std::string data, ConversionMode mode) = 0;
};

}  // namespace vorne::pluginlink
