#pragma once
// The XML library is set up once per process, the first time a document is
// parsed, and stays set up until the process ends: setting it up costs far
// more than a conversion, and documents built in memory never need it.

namespace vorne::xml {

// False when the library could not be set up.
bool XmlLibraryReady();

}  // namespace vorne::xml
