// Our keys in the group "[Default Applications]" of a mimeapps.list, every other byte kept.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qorm::os {

// {key, value}: a type and the desktop ids that open it ("a.desktop;b.desktop;").
using MimeAppsEntry = std::pair<std::string, std::string>;

// Every key of the "[Default Applications]" groups that starts with `prefix`, in order, with
// its value (blanks around key and value trimmed).
std::vector<MimeAppsEntry> ReadDefaultApplications(std::string_view list,
                                                   std::string_view prefix);

// The list with every key starting with `prefix` removed from the "[Default Applications]"
// groups and `entries` written as "key=value" lines after the last key of the first such
// group (a group is added at the end when there is none and `entries` is not empty). Every
// other line is kept byte for byte, and the new lines end as the list's first line does
// (CR LF or LF).
std::string ReplaceDefaultApplications(std::string_view list, std::string_view prefix,
                                       const std::vector<MimeAppsEntry>& entries);

}  // namespace qorm::os
