// A Word package of many equation objects, made from one object of a real
// document: the tests of extraction with many objects and the benchmark of
// its speed build their packages with it. No test framework here.
#pragma once

#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace vorne::test {

// The first equation object part ("word/embeddings/...bin") of a package;
// empty when there is none or the package cannot be read.
inline std::string FirstEmbeddedObject(const std::filesystem::path& package) {
  std::string bytes;
  unzFile archive = unzOpen64(package.string().c_str());
  if (!archive) return bytes;
  for (int status = unzGoToFirstFile(archive); status == UNZ_OK && bytes.empty(); status = unzGoToNextFile(archive)) {
    char name[300] = {};
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK) break;
    const std::string entry = name;
    if (entry.rfind("word/embeddings/", 0) != 0 || entry.size() < 4 || entry.substr(entry.size() - 4) != ".bin")
      continue;
    bytes.assign(info.uncompressed_size, '\0');
    if (unzOpenCurrentFile(archive) != UNZ_OK ||
        unzReadCurrentFile(archive, bytes.data(), static_cast<unsigned>(bytes.size())) !=
            static_cast<int>(bytes.size()))
      bytes.clear();
    unzCloseCurrentFile(archive);
  }
  unzClose(archive);
  return bytes;
}

// What goes into one made package.
struct ManyObjectPackage {
  int objects = 0;               // equation objects, one paragraph each
  int unusedRelations = 0;       // relationships nothing refers to
  std::vector<int> junkObjects;  // object numbers (from 1) whose part is junk bytes
};

// Writes the package to `path`: `objects` equation objects, each its own
// part holding `object` (or junk), and the relationships. False when the
// package cannot be written.
inline bool WriteManyObjectDocx(const std::filesystem::path& path, const std::string& object,
                                const ManyObjectPackage& shape) {
  std::string document =
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
      "xmlns:v=\"urn:schemas-microsoft-com:vml\" xmlns:o=\"urn:schemas-microsoft-com:office:office\"><w:body>";
  std::string relations = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (int i = 0; i < shape.unusedRelations; ++i)
    relations += "<Relationship Id=\"unused" + std::to_string(i) + "\" Target=\"media/none.png\"/>";
  std::vector<std::pair<std::string, std::string>> parts;
  for (int i = 1; i <= shape.objects; ++i) {
    const std::string id = "o" + std::to_string(i), part = "embeddings/object" + std::to_string(i) + ".bin";
    document +=
        "<w:p><w:object><v:shape/><o:OLEObject ProgID=\"Equation.DSMT4\" r:id=\"" + id + "\"/></w:object></w:p>";
    relations += "<Relationship Id=\"" + id + "\" Target=\"" + part + "\"/>";
    bool junk = false;
    for (int number : shape.junkObjects) junk = junk || number == i;
    parts.emplace_back("word/" + part, junk ? std::string("junk, no compound file") : object);
  }
  parts.emplace_back("word/document.xml", document + "</w:body></w:document>");
  parts.emplace_back("word/_rels/document.xml.rels", relations + "</Relationships>");
  zipFile archive = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
  if (!archive) return false;
  bool ok = true;
  for (const auto& [name, bytes] : parts) {
    zip_fileinfo info{};
    ok = ok &&
         zipOpenNewFileInZip64(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                               Z_DEFAULT_COMPRESSION, 1) == ZIP_OK &&
         zipWriteInFileInZip(archive, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK &&
         zipCloseFileInZip(archive) == ZIP_OK;
  }
  return zipClose(archive, nullptr) == ZIP_OK && ok;
}

}  // namespace vorne::test
