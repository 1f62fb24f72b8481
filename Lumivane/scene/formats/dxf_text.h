// Texts and colours of DXF entities: code pages, escape and format codes, ACI colours.
#pragma once

#include <iconv.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace torveklib::cadcam::dxf {

// Decodes the text values of one DXF file: UTF-8 from AC1021 on, before that the code page
// that $DWGCODEPAGE names (the legacy code page when it names none that iconv knows).
class TextDecoder {
 public:
  TextDecoder() = default;
  TextDecoder(const TextDecoder&) = delete;
  TextDecoder& operator=(const TextDecoder&) = delete;
  ~TextDecoder();

  // `acad_version` is the $ACADVER value ("AC1015" ...), `dwg_code_page` the $DWGCODEPAGE
  // value ("ANSI_932" ...); either may be empty.
  void Configure(std::string_view acad_version, std::string_view dwg_code_page);

  // A TEXT or ATTRIB value: \U+XXXX, \M+nXXXX, caret and %% codes decoded, control
  // characters as blanks.
  std::wstring SingleLine(std::string_view raw);
  // An MTEXT value: its lines (split at \P) with the format codes removed and the same
  // decoding as SingleLine.
  std::vector<std::wstring> MultiLine(std::string_view raw);

 private:
  std::wstring ToWide(std::string_view raw);
  // The character of "\M+nXXXX": the two bytes in the code page of n (1 CP932, 2 CP950,
  // 3 CP949, 4 JOHAB, 5 CP936); U+FFFD when they do not decode.
  wchar_t MultiByteCode(int n, unsigned value);
  // Decodes \U+, \M+, caret and %% codes at text[i] into `out`; returns the characters
  // used, 0 when there is no such code at i.
  std::size_t Escape(std::wstring_view text, std::size_t i, std::wstring& out);

  bool utf8_ = false;
  std::string code_page_;
  iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
};

// The iconv name of a $DWGCODEPAGE value ("ANSI_1252" -> "CP1252", "DOS850" -> "CP850",
// "ISO8859-1" -> "ISO-8859-1"); empty when it names none.
std::string CodePageName(std::string_view dwg_code_page);

// The RGB (0xRRGGBB) of an AutoCAD colour index 1-255; index 7 (and any other) as white.
std::uint32_t AciToRgb(int aci);

// The viewer colour 0-14 nearest to an RGB value (squared RGB distance; ties to the lower
// index).
int NearestViewerColour(std::uint32_t rgb);

// The viewer line type of a DXF line type name, compared without case: DASHED, HIDDEN 2;
// DOT 3; CENTER, DASHDOT 4; PHANTOM, DIVIDE 5; any other 1.
int ViewerLineType(std::string_view name);

}  // namespace torveklib::cadcam::dxf
