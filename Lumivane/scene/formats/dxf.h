// The DXF converter: ASCII DXF drawings of any version into .vzq drawings (kvq).
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/formats/vzq.h"

namespace torveklib::cadcam {

// The converter's parameter record. Its layout is fixed (callers hand it over by reference
// across a library boundary): little-endian, 36 bytes. Only `charWidthRatio` is read: a
// text's character width is charWidthRatio × its height × its DXF width factor. The other
// fields are kept for callers that fill them and are not read.
struct DXF_PARAMETA {
  std::int32_t mode = 0;
  std::uint8_t reserved4[4] = {};
  double charWidthRatio = 0.7;
  double lineSpacing = 1.2;
  std::int32_t precision = 3;
  std::uint8_t reserved28[4] = {};
  std::int32_t version = 1006;
};
static_assert(offsetof(DXF_PARAMETA, mode) == 0);
static_assert(offsetof(DXF_PARAMETA, charWidthRatio) == 8);
static_assert(offsetof(DXF_PARAMETA, lineSpacing) == 16);
static_assert(offsetof(DXF_PARAMETA, precision) == 24);
static_assert(offsetof(DXF_PARAMETA, version) == 32);
static_assert(sizeof(DXF_PARAMETA) >= 36);

// What a conversion met besides the drawing: its layers and what it left out.
struct DxfReport {
  // Why the conversion failed; empty on success.
  std::string error;
  // The DXF layer names in the order of their numbers' first use, each with its number.
  std::vector<std::pair<std::string, int>> layers;
  // Entities of kinds the drawing cannot hold, counted by DXF type name.
  std::map<std::string, int> skipped;
};

// Converts the bytes of an ASCII DXF file into drawing entities appended to `drawing`
// (model space only; block references expanded). Returns 0, or 1 with `drawing`
// unchanged and `report->error` set when the bytes are no readable ASCII DXF (binary DXF,
// a bad group code or number, no "0 EOF", a section cut off) or hold more than 10^7 entities
// after expansion, or when the drawing would get more than 10^7 records.
int ReadDxfDrawing(std::string_view bytes, const DXF_PARAMETA& param, kvq& drawing,
                   DxfReport* report = nullptr);

// Reads the DXF file `dxf_path` and writes it as a .vzq drawing at `vzq_path` (paths as
// native bytes). Returns 0 when the drawing was written, 1 when the DXF cannot be read or
// converted or the drawing cannot be written (then nothing is left at `vzq_path` by this call).
int ConvertDXF2VZQ(const char* dxf_path, const char* vzq_path, const DXF_PARAMETA& param);

}  // namespace torveklib::cadcam
