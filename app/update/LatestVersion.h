#pragma once
// Asking the update server for the newest version: the version file is a
// small XML document listing products, each with its os and name as
// attributes and its version (times 100), build and release date (MMDDYYYY)
// as child elements. Only the numbers of the entry are ever used; nothing
// else the server sends is shown or opened.
#include "MathMLConvert/xml/CMlXMLNode.h"
#include "platform/net/HttpsGet.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorne {

// The version file on our server.
inline constexpr const char kVersionFileAddress[] = "https://vorne.example.org/verschk/versionlinux.xml";
// What this program asks the file for.
inline constexpr const char kUpdateOs[] = "linux";
inline constexpr const char kUpdateProduct[] = "Quorvitex Vorne Edition";

// One product entry; -1 = not found.
struct VersionRecord {
  std::int32_t version = -1;  // times 100: 961 is 9.61
  std::int32_t build = -1;
  std::int32_t year = -1;
  std::int32_t month = -1;
  std::int32_t day = -1;
};

// The results of GetUpdate.
enum UpdateResult : int { kUpdateNoAnswer = 0, kUpdateNoEntry = 1, kUpdateEntryFound = 2 };

// The leading decimal digits of a text as a number; no digits give 0, and a
// number that does not fit 32 bits gives nullopt (the entry is then unusable).
std::optional<std::int32_t> ReadLeadingNumber(std::string_view text);

class CLatestVersion {
 public:
  // Fetches the version file and reads the entry of `os` and `product`.
  int GetUpdate(const std::string& os, const std::string& product, VersionRecord& record);
  // The same for a reply that has come.
  static int ReadReply(const net::HttpsReply& reply, const std::string& os, const std::string& product,
                       VersionRecord& record);
  // Reads a reply: true when a matching, complete entry was read.
  static bool GetLatestVersion(const std::string& reply, const std::string& os, const std::string& product,
                               VersionRecord& record);
  // Reads one product element: true when all five values were read.
  static bool ReadVersionNode(const CMlXMLNode& product, VersionRecord& record);

  // The address asked; tests point it at their local server.
  static std::string Address();
  static void SetAddressForTests(std::string address);  // empty restores ours
};

}  // namespace vorne
