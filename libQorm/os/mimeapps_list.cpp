#include "libQorm/os/mimeapps_list.h"

namespace qorm::os {
namespace {

constexpr std::string_view kGroup = "[Default Applications]";

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// One line of the list: its bytes with the line end, and what it holds.
struct Line {
  std::string_view bytes;  // with its line end, if any
  bool header = false;     // a group header "[...]"
  bool in_group = false;   // inside a "[Default Applications]" group (header excluded)
  std::string_view key;    // for a key line: the trimmed key
  std::string_view value;  // and the trimmed value
};

std::vector<Line> SplitLines(std::string_view list) {
  std::vector<Line> lines;
  bool in_group = false;
  size_t pos = 0;
  while (pos < list.size()) {
    size_t end = list.find('\n', pos);
    end = end == std::string_view::npos ? list.size() : end + 1;
    Line line;
    line.bytes = list.substr(pos, end - pos);
    pos = end;
    std::string_view text = line.bytes;
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '[') {
      line.header = true;
      in_group = text == kGroup;
    } else if (in_group && !text.empty() && text.front() != '#') {
      line.in_group = true;
      const size_t eq = text.find('=');
      if (eq != std::string_view::npos) {
        line.key = TrimBlanks(text.substr(0, eq));
        line.value = TrimBlanks(text.substr(eq + 1));
      }
    } else {
      line.in_group = in_group;
    }
    lines.push_back(line);
  }
  return lines;
}

bool IsOurs(const Line& line, std::string_view prefix) {
  return line.in_group && line.key.size() >= prefix.size() &&
         line.key.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::vector<MimeAppsEntry> ReadDefaultApplications(std::string_view list,
                                                   std::string_view prefix) {
  std::vector<MimeAppsEntry> entries;
  for (const Line& line : SplitLines(list)) {
    if (IsOurs(line, prefix)) entries.emplace_back(std::string(line.key), std::string(line.value));
  }
  return entries;
}

std::string ReplaceDefaultApplications(std::string_view list, std::string_view prefix,
                                       const std::vector<MimeAppsEntry>& entries) {
  const std::vector<Line> lines = SplitLines(list);
  const std::string_view eol =
      !lines.empty() && lines.front().bytes.ends_with("\r\n") ? "\r\n" : "\n";
  std::string added;
  for (const MimeAppsEntry& entry : entries) {
    added += entry.first + "=" + entry.second;
    added += eol;
  }

  // Where the new lines go: after the last key line of the first group (or its header).
  size_t insert_after = lines.size();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].header || TrimBlanks(lines[i].bytes.substr(0, lines[i].bytes.find('\n'))) != kGroup) {
      continue;
    }
    insert_after = i;
    for (size_t k = i + 1; k < lines.size() && !lines[k].header; ++k) {
      if (!lines[k].key.empty() && !IsOurs(lines[k], prefix)) insert_after = k;
    }
    break;
  }

  std::string out;
  out.reserve(list.size() + added.size());
  auto put_line = [&](std::string_view bytes) {
    out += bytes;
    if (!bytes.ends_with('\n')) out += eol;  // the last line had no line end
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!IsOurs(lines[i], prefix)) {
      if (i == insert_after && !added.empty()) {
        put_line(lines[i].bytes);
        out += added;
      } else {
        out += lines[i].bytes;
      }
    }
  }
  if (insert_after == lines.size() && !added.empty()) {
    if (!out.empty() && !out.ends_with('\n')) out += eol;
    if (!out.empty()) out += eol;  // a blank line before the new group
    out += kGroup;
    out += eol;
    out += added;
  }
  return out;
}

}  // namespace qorm::os
