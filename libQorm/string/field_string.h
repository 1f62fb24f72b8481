// Fields of a separated text, as the list control keeps its displayed columns.
#pragma once

#include <string>
#include <vector>

namespace qorm::string {

class FieldString {
 public:
  // The fields of text cut at every occurrence of separator: empty fields count, a trailing
  // separator gives an empty last field, an empty text gives no fields.
  FieldString(const std::wstring& text, const std::wstring& separator);
  FieldString(const FieldString&) = default;
  FieldString& operator=(const FieldString&) = default;
  virtual ~FieldString();

  // The sum of the lengths of all fields.
  int GetTotalLength() const;

  std::vector<std::wstring> fields;
};

}  // namespace qorm::string
