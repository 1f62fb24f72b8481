// The shared-mime-info package that holds the editor's extension types: one type per
// extension, recognised by its glob alone.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qorm::os {

// One type of the package: its name ("application/x-torvek-ext-ls") and the extension its
// glob "*.<ext>" matches.
struct MimeGlobType {
  std::string type;
  std::string ext;
};

// The package XML: every type a sub-class of text/plain, matched by "*.<ext>" with weight 60
// (above the default 50, so it wins for this extension only; globs ignore case). Types and
// extensions must be plain ASCII names (checked by the caller): they are written unescaped.
std::string FormatMimePackage(const std::vector<MimeGlobType>& types);

// The types of a package in the form FormatMimePackage writes, in order: each type element
// with its first "*.<ext>" glob. Types whose name does not start with `type_prefix` and
// extensions `accept` refuses are skipped, as is anything else in the text.
std::vector<MimeGlobType> ReadMimePackage(std::string_view xml, std::string_view type_prefix,
                                          bool (*accept)(std::string_view ext));

}  // namespace qorm::os
