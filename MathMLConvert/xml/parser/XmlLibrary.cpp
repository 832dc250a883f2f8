#include "MathMLConvert/xml/parser/XmlLibrary.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace vorne::xml {

bool XmlLibraryReady() {
  // A function-local static: set up once even when threads ask together.
  static const bool ready = [] {
    try {
      xercesc::XMLPlatformUtils::Initialize();
      return true;
    } catch (const xercesc::XMLException&) {
      return false;
    }
  }();
  return ready;
}

}  // namespace vorne::xml
