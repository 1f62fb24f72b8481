// printf-style formatting into std::wstring / std::string through {fmt}, checked at compile time.
#pragma once

#include <fmt/printf.h>
#include <fmt/xchar.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

namespace qorm::string {

namespace format_detail {

// What a printf conversion can accept, by argument type.
enum class ArgKind { kInteger, kBool, kCharacter, kFloat, kText, kWideText, kPointer, kOther };

template <class T>
constexpr ArgKind KindOf() {
  using U = std::remove_cvref_t<std::decay_t<T>>;
  if constexpr (std::is_same_v<U, bool>) {
    return ArgKind::kBool;
  } else if constexpr (std::is_same_v<U, char> || std::is_same_v<U, wchar_t>) {
    return ArgKind::kCharacter;
  } else if constexpr (std::is_integral_v<U>) {
    return ArgKind::kInteger;
  } else if constexpr (std::is_floating_point_v<U>) {
    return ArgKind::kFloat;
  } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*> ||
                       std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
    return ArgKind::kText;
  } else if constexpr (std::is_same_v<U, const wchar_t*> || std::is_same_v<U, wchar_t*> ||
                       std::is_same_v<U, std::wstring> || std::is_same_v<U, std::wstring_view>) {
    return ArgKind::kWideText;
  } else if constexpr (std::is_pointer_v<U> || std::is_null_pointer_v<U>) {
    return ArgKind::kPointer;
  } else {
    return ArgKind::kOther;
  }
}

// Whether an argument of `kind` fits the conversion character `conv` of a format whose own
// strings are wide (`wide`) or narrow.
constexpr bool Accepts(char conv, ArgKind kind, bool wide) {
  switch (conv) {
    case 'd':
    case 'i':
      return kind == ArgKind::kInteger || kind == ArgKind::kBool || kind == ArgKind::kCharacter;
    case 'o':
    case 'u':
    case 'x':
    case 'X':
    case 'c':
      return kind == ArgKind::kInteger || kind == ArgKind::kCharacter;
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'a':
    case 'A':
      return kind == ArgKind::kFloat;
    case 's':
      return kind == (wide ? ArgKind::kWideText : ArgKind::kText);
    case 'p':
      return kind == ArgKind::kPointer;
    default:
      return false;
  }
}

// Walks a printf format: flags, width (digits or '*'), precision, length modifiers and one
// conversion per '%'. Returns false on anything {fmt} would refuse at run time: an unknown
// conversion, positional arguments, an argument of the wrong kind, or too few or too many
// arguments.
template <class Char>
constexpr bool CheckPrintf(const Char* format, const ArgKind* kinds, std::size_t count, bool wide) {
  std::size_t next = 0;
  auto take = [&](char conv) {
    if (next >= count || !Accepts(conv, kinds[next], wide)) return false;
    ++next;
    return true;
  };
  for (const Char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0') ++p;
    if (*p == '*') {
      if (!take('d')) return false;
      ++p;
    } else {
      while (*p >= '0' && *p <= '9') ++p;
      if (*p == '$') return false;
    }
    if (*p == '.') {
      ++p;
      if (*p == '*') {
        if (!take('d')) return false;
        ++p;
      } else {
        while (*p >= '0' && *p <= '9') ++p;
      }
    }
    while (*p == 'h' || *p == 'l' || *p == 'L' || *p == 'z' || *p == 'j' || *p == 't') ++p;
    if (*p == 0 || *p > 0x7f || !take(static_cast<char>(*p))) return false;
  }
  return next == count;
}

}  // namespace format_detail

// A format text that is checked only when it is used (formats built at run time).
template <class Char>
struct RuntimeFormatText {
  std::basic_string_view<Char> text;
};

inline RuntimeFormatText<wchar_t> RuntimeFormat(std::wstring_view text) {
  return {text};
}
inline RuntimeFormatText<char> RuntimeFormat(std::string_view text) {
  return {text};
}

// A printf format checked against the argument types at compile time. A literal that does
// not fit its arguments does not compile; RuntimeFormat() skips the check.
template <class Char, class... Args>
class CheckedFormat {
 public:
  consteval CheckedFormat(const Char* text) : text_(text) {
    constexpr format_detail::ArgKind kinds[] = {format_detail::KindOf<Args>()...,
                                                format_detail::ArgKind::kOther};
    if (!format_detail::CheckPrintf(text, kinds, sizeof...(Args), std::is_same_v<Char, wchar_t>)) {
      throw "the printf format does not fit its arguments";
    }
  }
  CheckedFormat(RuntimeFormatText<Char> runtime) : text_(runtime.text) {}

  std::basic_string_view<Char> get() const { return text_; }

 private:
  std::basic_string_view<Char> text_;
};

template <class... Args>
using WideFormat = CheckedFormat<wchar_t, std::type_identity_t<Args>...>;
template <class... Args>
using NarrowFormat = CheckedFormat<char, std::type_identity_t<Args>...>;

// printf-style formatting with the C conventions ("%d", "%.3f", "%s" of wide texts...);
// numbers always use '.' whatever the locale. A format that does not fit its arguments
// (possible only with RuntimeFormat) gives an empty text instead of throwing.
template <class... Args>
std::wstring FormatText(WideFormat<Args...> format, const Args&... args) noexcept {
  try {
    return fmt::sprintf(format.get(), args...);
  } catch (const std::exception&) {
    return {};
  }
}

// The same for narrow texts (bytes, e.g. UTF-8 or ASCII file contents).
template <class... Args>
std::string FormatText(NarrowFormat<Args...> format, const Args&... args) noexcept {
  try {
    return fmt::sprintf(format.get(), args...);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace qorm::string
