/*
 * Keeps one skin state for the library: the skin value, the skinned mark and a table of colours.
 * SetVisualSkin writes it, and the other functions answer from it. The colours lie in the state at
 * the same positions as their ids in the constant dark table, so the two arrays must keep the same
 * order.
 */
#include "libQord/skin.h"

#include <array>

namespace qord {
namespace {

using qorm::mfc::ColorRef;

struct SkinColor {
  int id;
  ColorRef value;
};

// The dark table in storage order.
constexpr std::array<SkinColor, 27> kDarkTable = {{
    {101, 0xAAAAAA}, {102, 0x5F5F5F}, {201, 0x484A4C}, {202, 0x353535}, {203, 0x262525},
    {301, 0x353535}, {302, 0xC0C0C0}, {303, 0x535557}, {304, 0xC0C0C0}, {901, 0x353535},
    {311, 0xAAAAAA}, {312, 0x484A4C}, {313, 0x5F5F5F}, {314, 0xAAAAAA}, {321, 0xAAAAAA},
    {322, 0x484A4C}, {323, 0x5F5F5F}, {324, 0xAAAAAA}, {331, 0xFFFFFF}, {332, 0xE1E1E1},
    {333, 0x101010}, {334, 0xC0C0C0}, {341, 0xF97C00}, {342, 0xFF8E1E}, {343, 0x5000A0},
    {371, 100},      {381, 100},
}};

struct SkinState {
  int skin = 0;
  bool skinned_mark = true;
  std::array<ColorRef, kDarkTable.size()> table{};
};

// A local static is built at the first call, so the state is ready even for callers that run
// during start-up.
SkinState& State() {
  static SkinState state;
  return state;
}

}  // namespace

void SetVisualSkin(qorm::VISUALSKIN skin) {
  SkinState& state = State();
  state.skin = skin;
  state.skinned_mark = true;
  if (skin != qorm::VISUALSKIN_WINDOWS10DARK) return;
  for (std::size_t i = 0; i < kDarkTable.size(); ++i) state.table[i] = kDarkTable[i].value;
}

int GetVisualSkin() {
  return State().skin;
}

bool GetSkinnedMark() {
  return State().skinned_mark;
}

ColorRef GetSkinColor(int id) {
  // The lookup knows no entry for these two, although the table stores them.
  if (id == 302 || id == 334) return 0;
  for (std::size_t i = 0; i < kDarkTable.size(); ++i) {
    // The id is looked up in the constant table, the colour read from the state. Id 201 is at
    // index 2 and gives 0x484A4C once the dark skin was set.
    if (kDarkTable[i].id == id) return State().table[i];
  }
  return 0;
}

bool UseDarkSkin(bool skinned) {
  return skinned && State().skin == qorm::VISUALSKIN_WINDOWS10DARK;
}

}  // namespace qord
