/*
 * Builds the complete export in memory, one line per point in path order, and only then passes it
 * to a file or a stream, so both outputs get the same bytes.
 */
#include "Lumivane/scene/formats/csv.h"

#include <ostream>
#include <string>

#include "Lumivane/scene/formats/scene_text.h"

namespace lumivane {
namespace {

// The comment as a CSV field: in double quotes, a quote inside doubled.
void AppendQuotedComment(std::string& out, std::wstring_view comment) {
  out += '"';
  if (comment.find(L'"') == std::wstring_view::npos) {
    scene_text::AppendAnsi(out, comment);
  } else {
    std::wstring doubled;
    doubled.reserve(comment.size() + 4);
    for (wchar_t c : comment) {
      // Writes the extra quote before the original one: a"b becomes a""b, and the field reads
      // "a""b".
      if (c == L'"') doubled += L'"';
      doubled += c;
    }
    scene_text::AppendAnsi(out, doubled);
  }
  out += '"';
}

std::string CsvBytes(const PathObject& path) {
  std::string out;
  // The 96 bytes per point are only an estimate; longer lines make the string grow.
  out.reserve(path.points.size() * 96);
  for (const PathPoint& p : path.points) {
    scene_text::AppendAnsi(out, PathPoint::TypeText(p.type));
    const double numbers[7] = {p.position.x(), p.position.y(), p.position.z(), p.angles.x(),
                               p.angles.y(),   p.angles.z(),   p.feed};
    for (double number : numbers) {
      out += ',';
      scene_text::AppendFixed(out, number);
    }
    out += ',';
    AppendQuotedComment(out, p.comment());
    // Without a variable the line ends after nine fields, with no trailing comma.
    if (!p.variable().empty()) {
      out += ",{";
      scene_text::AppendAnsi(out, p.variable());
      out += '}';
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

int PathObject::WriteCsvFile(const std::filesystem::path& file) const {
  // A path without points still passes on an empty string.
  return scene_text::ReplaceFile(file, CsvBytes(*this));
}

int PathObject::WriteCsvFile(std::ostream& out) const {
  return scene_text::WriteToStream(out, CsvBytes(*this));
}

}  // namespace lumivane
