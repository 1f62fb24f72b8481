// A file system path as wide text and back, through UTF-8 whatever the locale says.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace qorm::filesystem {

// The same conversion as Path's: an undecodable byte of a name is kept as U+DC80..U+DCFF and
// comes back unchanged; neither ever throws. Use these, never std::filesystem::path::wstring()
// or a path built from wide text: those convert through the C++ global locale ("C" in our
// programs) and throw on the first character that is not ASCII.
std::wstring PathToWide(const std::filesystem::path& path);
std::filesystem::path WideToPath(std::wstring_view text);

}  // namespace qorm::filesystem
