/*
 * Reads a stroke font file whose directory of character codes and record counts comes before the
 * point records. StrokeFont::Load reads only the directory and stores an offset per glyph;
 * GetGlyph fetches the points from the file when a glyph is first asked for, and gives a box for
 * unknown codes. Load therefore has to come first, and the file must stay in place afterwards.
 */
#include "libQorm/util/stroke_font.h"

#include <cstdlib>
#include <fstream>

#include "libQorm/filesystem/path.h"
#include "libQorm/util/data_file.h"

namespace qorm::util {
namespace {

constexpr std::uint16_t kLowLine = 0x8151;     // ＿
constexpr std::uint16_t kSlash = 0x815E;       // ／
constexpr std::uint16_t kApostrophe = 0xFA56;  // ＇
constexpr std::uint16_t kAcute = 0x814C;       // ´
constexpr std::uint16_t kQuotation = 0xFA57;   // ＂
constexpr std::uint16_t kVoicedMark = 0x814A;  // ゛

// Bits of a record's first byte; the last point of a glyph can carry both, giving 3.
constexpr unsigned char kLastRecord = 1;
constexpr unsigned char kStrokeEnd = 2;

bool ReadBytes(std::istream& in, unsigned char* bytes, std::streamsize count) {
  return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes), count));
}

bool ReadCode(std::istream& in, std::uint16_t& code) {
  unsigned char b[2];
  if (!ReadBytes(in, b, 2)) return false;
  // Codes are stored low byte first: the bytes 51 81 give 0x8151.
  code = static_cast<std::uint16_t>(b[0] | b[1] << 8);
  return true;
}

}  // namespace

int StrokeChar::Load(const std::filesystem::path& path, int size) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 1;
  in.seekg(static_cast<std::streamoff>(offset));
  unsigned char record[3];
  while (ReadBytes(in, record, 3)) {
    // A record is flags, x and y; dividing by size brings the coordinates to the unit square when
    // they run from 0 to size. With a size of 100, a byte of 25 becomes 0.25.
    emplace_back(record[0], static_cast<double>(record[1]) / size,
                 static_cast<double>(record[2]) / size);
    if (record[0] & kLastRecord) break;
  }
  return 0;
}

StrokeFont::StrokeFont() {
  // A square just inside the cell, drawn as one stroke that returns to its start.
  fallback_.emplace_back(0, 0.01, 0.01);
  fallback_.emplace_back(0, 0.99, 0.01);
  fallback_.emplace_back(0, 0.99, 0.99);
  fallback_.emplace_back(0, 0.01, 0.99);
  fallback_.emplace_back(kStrokeEnd | kLastRecord, 0.01, 0.01);
}

int StrokeFont::Load(const std::filesystem::path& path, int size) {
  path_ = path;
  size_ = size;
  glyphs_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return 1;

  std::uint64_t relative = 0;
  std::uint64_t position = 0;  // just after the last code read
  std::uint16_t code = 0;
  if (ReadCode(in, code)) {
    position = 2;
    while (code != 0) {
      StrokeChar glyph;
      glyph.offset = relative;
      // The first of duplicate codes wins, but relative still moves on below, as the records of
      // the later one take up space too.
      glyphs_.try_emplace(code, std::move(glyph));
      unsigned char count = 0;
      if (!ReadBytes(in, &count, 1) || !ReadCode(in, code)) break;
      position += 3;
      relative += 3u * count;
    }
  }
  in.close();
  // Offsets so far count from the first record, which follows the directory. Two glyphs of 4 and 6
  // records have a directory of 2 + 3 + 3 = 8 bytes, so their offsets 0 and 12 become 8 and 20.
  for (auto& [glyph_code, glyph] : glyphs_) glyph.offset += position;

  // Fix-ups of four characters whose glyphs fonts of this format get wrong or lack.
  if (glyphs_.contains(kLowLine)) {
    GetGlyph(kLowLine);
    StrokeChar& glyph = glyphs_[kLowLine];
    // Once it holds points the glyph is no longer empty, so GetGlyph will not read the file's
    // version over it.
    glyph.assign({StrokePoint(0, 0.1, 0.05), StrokePoint(kStrokeEnd, 0.9, 0.05)});
  }
  if (glyphs_.contains(kSlash)) {
    GetGlyph(kSlash);
    StrokeChar& glyph = glyphs_[kSlash];
    glyph.assign({StrokePoint(0, 0.15, 0.1), StrokePoint(kStrokeEnd, 0.8, 0.85)});
  }
  if (!glyphs_.contains(kApostrophe)) {
    // Copied so that the source glyph stays in place under its own code. If the font lacks that
    // one as well, the copy is the fallback box.
    StrokeChar copy = GetGlyph(kAcute);
    glyphs_.emplace(kApostrophe, std::move(copy));
  }
  if (!glyphs_.contains(kQuotation)) {
    StrokeChar copy = GetGlyph(kVoicedMark);
    glyphs_.emplace(kQuotation, std::move(copy));
  }
  return 0;
}

const StrokeChar& StrokeFont::GetGlyph(std::uint16_t code) {
  auto it = glyphs_.find(code);
  if (it == glyphs_.end()) return fallback_;
  // An empty glyph means not loaded yet. The reference returned for a font glyph lasts until the
  // next Load, which clears the table.
  if (it->second.empty()) it->second.Load(path_, size_);
  return it->second;
}

StrokeFont& StrokeFontHelper::GetFont() {
  // Created on the first call and shared by all callers. It has no glyphs until Load is called on
  // it, so GetGlyph returns the box until then.
  static StrokeFont font;
  return font;
}

std::filesystem::path StrokeFontHelper::GetFontFile() {
  return FindDataFile("Glyvex.dat");
}

}  // namespace qorm::util
