/*
 * Cuts a separated text into fields at construction and sums their lengths on request, leaving the
 * separators out of the total.
 */
#include "libQorm/string/field_string.h"

#include "libQorm/string/string_helpers.h"

namespace qorm::string {

FieldString::FieldString(const std::wstring& text, const std::wstring& separator) {
  SplitString(text, separator, fields);
}

FieldString::~FieldString() = default;

int FieldString::GetTotalLength() const {
  size_t length = 0;
  for (const std::wstring& field : fields) length += field.size();
  return static_cast<int>(length);
}

}  // namespace qorm::string
