/*
 * Reads and writes typed values in a Boost wide property tree by dotted path. The number getters
 * go through GetNumber and the number setters use the same Classic translator, so what one writes
 * the other can read under any user locale. The getters with a fallback only wrap the optional
 * ones.
 */
#include "libQorm/util/property_tree.h"

#include <locale>

namespace qorm::util {
namespace {

// Boost's stream translator for T, fixed to the classic locale.
template <typename T>
boost::property_tree::stream_translator<wchar_t, std::char_traits<wchar_t>, std::allocator<wchar_t>,
                                        T>
Classic() {
  return boost::property_tree::stream_translator<wchar_t, std::char_traits<wchar_t>,
                                                 std::allocator<wchar_t>, T>(
      std::locale::classic());
}

PropertyTree::Tree::path_type KeyPath(const std::wstring& key) {
  return PropertyTree::Tree::path_type(key, L'.');
}

// Failed conversions and missing keys look the same to the caller. The text "12.5" is empty as an
// int, since ".5" is left over, but 12.5 as a double.
template <typename T>
std::optional<T> GetNumber(const PropertyTree::Tree& tree, const std::wstring& key) {
  boost::optional<T> value = tree.get_optional<T>(KeyPath(key), Classic<T>());
  return value ? std::optional<T>(*value) : std::nullopt;
}

}  // namespace

std::optional<int> PropertyTree::GetOptionalInt(const std::wstring& key) const {
  return GetNumber<int>(tree_, key);
}

std::optional<double> PropertyTree::GetOptionalDouble(const std::wstring& key) const {
  return GetNumber<double>(tree_, key);
}

// No translator is needed, as the text is stored as it is. A node that exists with empty text
// still yields a value, so GetText returns that and not its fallback.
std::optional<std::wstring> PropertyTree::GetOptionalText(const std::wstring& key) const {
  boost::optional<std::wstring> value = tree_.get_optional<std::wstring>(KeyPath(key));
  return value ? std::optional<std::wstring>(*value) : std::nullopt;
}

int PropertyTree::GetInt(const std::wstring& key, int fallback) const {
  return GetOptionalInt(key).value_or(fallback);
}

double PropertyTree::GetDouble(const std::wstring& key, double fallback) const {
  return GetOptionalDouble(key).value_or(fallback);
}

std::wstring PropertyTree::GetText(const std::wstring& key, const std::wstring& fallback) const {
  return GetOptionalText(key).value_or(fallback);
}

// put replaces the value of an existing node and keeps its children, so repeated calls make no
// duplicate keys.
void PropertyTree::PutInt(const std::wstring& key, int value) {
  tree_.put(KeyPath(key), value, Classic<int>());
}

void PropertyTree::PutDouble(const std::wstring& key, double value) {
  tree_.put(KeyPath(key), value, Classic<double>());
}

void PropertyTree::PutText(const std::wstring& key, const std::wstring& value) {
  tree_.put(KeyPath(key), value);
}

}  // namespace qorm::util
