/*
 * Writes a shared-mime-info package with one glob per type and reads such types back. The reader
 * is a plain text search, not an XML parser: it expects the attribute spelling and double quotes
 * that FormatMimePackage writes.
 */
#include "libQorm/os/mime_package.h"

namespace qorm::os {

std::string FormatMimePackage(const std::vector<MimeGlobType>& types) {
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const MimeGlobType& t : types) {
    // Type and extension go in without XML escaping, so callers must pass text free of markup
    // characters and quotes.
    xml += "  <mime-type type=\"" + t.type + "\">\n";
    xml += "    <sub-class-of type=\"text/plain\"/>\n";
    xml += "    <glob pattern=\"*." + t.ext + "\" weight=\"60\"/>\n";
    xml += "  </mime-type>\n";
  }
  xml += "</mime-info>\n";
  return xml;
}

namespace {

// The value of attribute `name` ("type=\"") found at or after `from` and before `end`;
// npos-safe: empty when absent.
std::string_view AttributeValue(std::string_view xml, size_t from, size_t end,
                                std::string_view name) {
  // The name includes the opening quote, so the value runs from its end to the next quote.
  const size_t at = xml.find(name, from);
  if (at == std::string_view::npos || at >= end) return {};
  const size_t start = at + name.size();
  const size_t close = xml.find('"', start);
  if (close == std::string_view::npos || close > end) return {};
  return xml.substr(start, close - start);
}

}  // namespace

std::vector<MimeGlobType> ReadMimePackage(std::string_view xml, std::string_view type_prefix,
                                          bool (*accept)(std::string_view ext)) {
  std::vector<MimeGlobType> types;
  constexpr std::string_view kOpen = "<mime-type ";
  constexpr std::string_view kClose = "</mime-type>";
  size_t pos = 0;
  while ((pos = xml.find(kOpen, pos)) != std::string_view::npos) {
    size_t end = xml.find(kClose, pos);
    // An element without its closing tag ends the reading; types found before it are kept.
    if (end == std::string_view::npos) break;
    const size_t tag_end = xml.find('>', pos);
    const std::string_view type = AttributeValue(xml, pos, tag_end, "type=\"");
    // The searched text includes "*.", so the pattern "*.ls" yields "ls".
    const std::string_view glob = AttributeValue(xml, tag_end, end, "<glob pattern=\"*.");
    // A type equal to the bare prefix is skipped, and accept is not called with an empty
    // extension.
    if (type.size() > type_prefix.size() && type.substr(0, type_prefix.size()) == type_prefix &&
        !glob.empty() && accept(glob)) {
      types.push_back({std::string(type), std::string(glob)});
    }
    pos = end + kClose.size();
  }
  return types;
}

}  // namespace qorm::os
