/*
 * Tidies a typed formula and passes it to the base calculator, filling in missing zeros before
 * symbols become letters. The object's own map serves as the variable map from construction to
 * destruction.
 */
#include "libQorm/string/string_calculator.h"

namespace qorm::string {

StringCalculator::StringCalculator() {
  variables_ = &variables_map_;
}

StringCalculator::~StringCalculator() {
  // Members are destroyed before the base class, so the base destructor would otherwise see a
  // pointer to a dead map.
  variables_ = nullptr;
}

int StringCalculator::SetExpression(const std::wstring& text) {
  return math::Calculator::SetExpression(PrepareText(text)) == -1 ? 0 : 1;
}

std::wstring StringCalculator::PrepareText(std::wstring text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'.') continue;
    if (i == 0 || text[i - 1] < L'0' || text[i - 1] > L'9') {
      // In "1+.5" the zero goes in at index 2 and pushes the point to 3, where the extra increment
      // lands.
      text.insert(i, 1, L'0');
      ++i;
    }
  }
  return EscapeCalculatorSymbols(std::move(text));
}

std::wstring EscapeCalculatorSymbols(std::wstring text) {
  static constexpr struct {
    wchar_t symbol;
    wchar_t letter;
  } kEscapes[] = {{L'_', L'u'}, {L'@', L'o'}, {L'#', L's'}, {L'$', L'd'},
                  {L'&', L'a'}, {L'!', L'b'}, {L'%', L'p'}};
  for (wchar_t& c : text) {
    for (const auto& escape : kEscapes) {
      if (c == escape.symbol) c = escape.letter;
    }
  }
  return text;
}

}  // namespace qorm::string
