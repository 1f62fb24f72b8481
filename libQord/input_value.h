// The input box without its window: how its value text reads as numbers, the numbers' texts,
// when OK is accepted, and the icon and sound of each icon kind.
#pragma once

#include <string>

namespace qord {

// The value text evaluated as an arithmetic expression ("2*3+0.5" gives 6.5); when the text
// does not parse or its evaluation fails, the number at its start as atof reads it ("3abc"
// gives 3, "1/0" gives 1, "" gives 0).
double InputTextToDouble(const std::wstring& text);

// The integer at the start of the text as atoi reads it ("12x" gives 12; 0 without one).
int InputTextToInt(const std::wstring& text);

// The value with `decimals` decimals, rounded ("%.3f" of 2.5 is "2.500").
std::wstring InputTextOfDouble(double value, int decimals);

// True when OK may end the box: empty input is allowed or the text is not empty.
bool InputAccepted(bool empty_input_allowed, const std::wstring& text);

// The icons the library draws: grey, blue, red and orange letter i.
inline constexpr unsigned kIconNeutral = 1001;
inline constexpr unsigned kIconInformation = 1005;
inline constexpr unsigned kIconError = 1006;
inline constexpr unsigned kIconWarning = 1010;

// The sound an icon kind plays when the box opens.
enum class InputBeep { kNone, kWarning, kError };

// What an icon kind shows: kinds 0 (information), 1 (warning) and 2 (error) give their own
// icon; kind 3 gives `custom_id`. A kind outside 0..3 gives no icon (the current one stays).
struct InputIconChoice {
  bool valid = false;
  unsigned icon_id = 0;
  InputBeep beep = InputBeep::kNone;
};
InputIconChoice InputIconOfKind(int kind, unsigned custom_id);

}  // namespace qord
