#include "libQorm/string/field_string.h"

#include "libQorm/cnc/record_support.h"

namespace qorm::string {

FieldString::FieldString(const std::wstring& text, const std::wstring& separator)
    : fields(cnc::SplitFields(text, separator)) {}

FieldString::~FieldString() = default;

int FieldString::GetTotalLength() const {
  size_t length = 0;
  for (const std::wstring& field : fields) length += field.size();
  return static_cast<int>(length);
}

}  // namespace qorm::string
