# Writes OUTPUT, a C++ source that holds every SVG file of the folder PICTURES as text, looked
# up by its base name (qorm::mfc::FindOwnPicture). Run with cmake -P at build time.
file(GLOB svgs RELATIVE "${PICTURES}" "${PICTURES}/*.svg")
# Sorted by name, not by file name: "a-b.svg" sorts before "a.svg", "a" before "a-b".
set(names "")
foreach(svg IN LISTS svgs)
  string(REGEX REPLACE "\\.svg$" "" name "${svg}")
  list(APPEND names "${name}")
endforeach()
list(SORT names)
set(rows "")
foreach(name IN LISTS names)
  file(READ "${PICTURES}/${name}.svg" text)
  string(APPEND rows "    {\"${name}\", R\"qormsvg(${text})qormsvg\"},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "// Generated from the SVG files of libQorm/mfc/icons/; do not edit.
#include \"libQorm/mfc/skin/own_pictures.h\"

#include <algorithm>
#include <iterator>
#include <utility>

namespace qorm::mfc {

namespace {

// Sorted by name.
const std::pair<std::string_view, std::string_view> kPictures[] = {
${rows}    {\"\", \"\"}};

}  // namespace

const std::string_view* FindOwnPicture(std::string_view icon) {
  const auto end = std::end(kPictures) - 1;
  const auto at = std::lower_bound(std::begin(kPictures), end, icon,
                                   [](const auto& row, std::string_view n) { return row.first < n; });
  return at != end && at->first == icon ? &at->second : nullptr;
}

}  // namespace qorm::mfc
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
