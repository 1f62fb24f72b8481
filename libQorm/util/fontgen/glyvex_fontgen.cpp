// glyvex_fontgen: builds the stroke font file Glyvex.dat from Hershey glyphs (Latin letters,
// digits, punctuation, Greek) and outline fonts (kana, kanji and every other character; the
// first font that has the character gives it), keyed by the Shift-JIS (CP932) codes of the
// full-width characters.
//
//   glyvex_fontgen OUTPUT LATIN.jhf GREEK.jhf FONT FAMILY [FONT FAMILY ...]
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/util/fontgen/cell_glyph.h"
#include "libQorm/util/fontgen/hershey_font.h"
#include "libQorm/util/fontgen/outline_font.h"

namespace {

using qorm::fontgen::CellGlyph;

// Chord tolerance of flattened outline curves, in cell units.
constexpr double kCurveTolerance = 0.35;

// The Latin key of each Greek capital in the Hershey Greek font, in alphabetical order
// Alpha ... Omega; the small letters use the lower-case keys.
constexpr char kGreekKeys[] = "ABGDEZHQIKLMNXOPRSTUFCYW";
constexpr char32_t kGreekCapitals[] = {0x391, 0x392, 0x393, 0x394, 0x395, 0x396, 0x397, 0x398,
                                       0x399, 0x39A, 0x39B, 0x39C, 0x39D, 0x39E, 0x39F, 0x3A0,
                                       0x3A1, 0x3A3, 0x3A4, 0x3A5, 0x3A6, 0x3A7, 0x3A8, 0x3A9};

// The ASCII character whose Hershey glyph draws `c`, or 0 when `c` comes from elsewhere.
int LatinKey(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return static_cast<int>(c - 0xFF01 + 0x21);
  return 0;
}

int GreekKey(char32_t c) {
  for (int i = 0; i < 24; ++i) {
    if (c == kGreekCapitals[i]) return kGreekKeys[i];
    if (c == kGreekCapitals[i] + 0x20) return kGreekKeys[i] - 'A' + 'a';
  }
  return 0;
}

bool IsLeadByte(int b) {
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The one character that the two bytes stand for, when they are the code that CP932 gives
// that character (codes of duplicate characters never come out of a conversion).
bool DecodeCode(int code, char32_t& c) {
  const std::string bytes{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  const std::wstring wide = qorm::string::AnsiToWide(bytes);
  if (wide.size() != 1 || wide[0] == 0xFFFD) return false;
  if (qorm::string::WideToAnsi(wide) != bytes) return false;
  c = static_cast<char32_t>(wide[0]);
  return true;
}

std::string BuildFile(const std::map<int, std::string>& records) {
  std::string index, data;
  for (const auto& [code, bytes] : records) {
    index.push_back(static_cast<char>(code & 0xFF));
    index.push_back(static_cast<char>(code >> 8));
    index.push_back(static_cast<char>(bytes.size() / 3));
    data += bytes;
  }
  index.append(2, '\0');
  return index + data;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (argc - 4) % 2 != 0) {
    std::fprintf(stderr, "usage: %s OUTPUT LATIN.jhf GREEK.jhf FONT FAMILY [FONT FAMILY ...]\n",
                 argv[0]);
    return 2;
  }
  std::vector<CellGlyph> latin, greek;
  for (auto [file, glyphs] : {std::pair{argv[2], &latin}, std::pair{argv[3], &greek}}) {
    if (!qorm::fontgen::ReadHersheyFont(file, *glyphs) || glyphs->size() < 95) {
      std::fprintf(stderr, "glyvex_fontgen: cannot read the Hershey font %s\n", file);
      return 1;
    }
  }
  std::vector<std::unique_ptr<qorm::fontgen::OutlineFont>> outlines;
  std::string error;
  for (int i = 4; i + 1 < argc; i += 2) {
    outlines.push_back(std::make_unique<qorm::fontgen::OutlineFont>());
    if (!outlines.back()->Open(argv[i], argv[i + 1], error)) {
      std::fprintf(stderr, "glyvex_fontgen: %s\n", error.c_str());
      return 1;
    }
  }
  auto from_outlines = [&](char32_t c, CellGlyph& glyph) {
    for (const auto& outline : outlines) {
      if (outline->GetGlyph(c, kCurveTolerance, glyph)) return true;
    }
    return false;
  };
  if (!qorm::string::SetAnsiCodePage("CP932")) {
    std::fprintf(stderr, "glyvex_fontgen: iconv has no CP932\n");
    return 1;
  }

  std::map<int, std::string> records;
  int hershey_count = 0, outline_count = 0, missing = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsLeadByte(lead)) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (trail == 0x7F) continue;
      const int code = lead << 8 | trail;
      char32_t c = 0;
      if (!DecodeCode(code, c)) continue;
      CellGlyph glyph;
      if (c == 0x3000) {
        // The ideographic space: a glyph without ink.
      } else if (int key = LatinKey(c)) {
        glyph = latin[key - 32];
        ++hershey_count;
      } else if (int gkey = GreekKey(c)) {
        glyph = greek[gkey - 32];
        ++hershey_count;
      } else if (from_outlines(c, glyph)) {
        ++outline_count;
      } else {
        ++missing;
        continue;
      }
      records[code] = qorm::fontgen::EncodeGlyphRecords(glyph);
    }
  }

  const std::filesystem::path output = argv[1];
  std::error_code ec;
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
  if (!qorm::filesystem::WriteFileAtomic(output, BuildFile(records), &error)) {
    std::fprintf(stderr, "glyvex_fontgen: %s\n", error.c_str());
    return 1;
  }
  std::printf("glyvex_fontgen: %zu glyphs (%d Hershey, %d outline), %d codes without a glyph\n",
              records.size(), hershey_count, outline_count, missing);
  return 0;
}
