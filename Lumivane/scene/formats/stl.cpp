#include "Lumivane/scene/formats/stl.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <fstream>

#include "Lumivane/scene/path_object.h"
#include "Lumivane/scene/formats/scene_text.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/platform/guid_text.h"

static_assert(std::endian::native == std::endian::little,
              "binary STL records are copied as little-endian floats");
static_assert(sizeof(lumivane::MeshFacet) == 48, "a facet is 12 floats without padding");

namespace lumivane::stl {

namespace {

// Records decoded per block read of a binary file (about 1 MiB).
constexpr std::size_t kBlockFacets = 20000;
// Bytes per block read of an ASCII file.
constexpr std::size_t kAsciiBlock = 4 << 20;

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The next blank-separated token of `line` from `pos`; empty at the end.
std::string_view NextToken(std::string_view line, std::size_t& pos) {
  while (pos < line.size() && IsBlank(line[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < line.size() && !IsBlank(line[pos])) ++pos;
  return line.substr(start, pos - start);
}

bool EqualsLower(std::string_view token, std::string_view lower) {
  if (token.size() != lower.size()) return false;
  for (std::size_t i = 0; i < token.size(); ++i) {
    char c = token[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// The number of a token: an optional '+' or '-', then what from_chars takes; 0 otherwise.
float TokenNumber(std::string_view token) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  float value = 0.0F;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  return result.ec == std::errc() ? value : 0.0F;
}

void ReadTriple(std::string_view line, std::size_t& pos, std::array<float, 3>& out) {
  for (float& v : out) v = TokenNumber(NextToken(line, pos));
}

void AppendTriple(std::string& out, const std::array<float, 3>& v) {
  for (int i = 0; i < 3; ++i) {
    out.push_back(' ');
    scene_text::AppendFixed(out, v[i]);
  }
  out.append("\r\n");
}

}  // namespace

std::uint32_t DeclaredFacetCount(std::string_view head) {
  if (head.size() < kBinaryHeaderSize) return 0;
  std::uint32_t count = 0;
  std::memcpy(&count, head.data() + 80, sizeof(count));
  return count;
}

bool HoldsDeclaredFacets(std::string_view head, std::uint64_t fileSize) {
  return fileSize >= kBinaryHeaderSize &&
         fileSize - kBinaryHeaderSize >= kBinaryFacetSize * DeclaredFacetCount(head);
}

bool IsBinary(std::string_view head, std::uint64_t fileSize) {
  if (head.substr(0, kProbeSize).find('\0') != std::string_view::npos) return true;
  if (fileSize < kBinaryHeaderSize) return false;
  return fileSize == kBinaryHeaderSize + kBinaryFacetSize * DeclaredFacetCount(head);
}

void DecodeBinaryFacets(const char* records, std::size_t count, bool recalcNormals,
                        std::vector<MeshFacet>& out) {
  for (std::size_t i = 0; i < count; ++i) {
    MeshFacet& facet = out.emplace_back();
    std::memcpy(&facet, records + i * kBinaryFacetSize, sizeof(MeshFacet));
    if (recalcNormals) {
      facet.CalcNormal();
    } else {
      facet.NormalizeNormal();
    }
  }
}

std::size_t AsciiParser::Feed(std::string_view text, bool last) {
  std::size_t pos = 0;
  while (pos < text.size() && !ended_) {
    const std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) {
      if (!last) return pos;
      Line(text.substr(pos));
      return text.size();
    }
    Line(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return ended_ ? text.size() : pos;
}

void AsciiParser::Line(std::string_view line) {
  std::size_t pos = 0;
  const std::string_view keyword = NextToken(line, pos);
  if (keyword.empty()) return;
  if (EqualsLower(keyword, "vertex")) {
    if (vertexCount_ < 3) ReadTriple(line, pos, facet_.vertex[vertexCount_]);
    // Counted beyond three, so a loop of four vertices is dropped at its "endloop".
    if (vertexCount_ < 4) ++vertexCount_;
  } else if (EqualsLower(keyword, "facet")) {
    vertexCount_ = 0;
    NextToken(line, pos);  // "normal"
    ReadTriple(line, pos, facet_.normal);
    facet_.NormalizeNormal();
  } else if (EqualsLower(keyword, "endloop")) {
    if (vertexCount_ == 3) {
      if (recalc_) facet_.CalcNormal();
      out_.push_back(facet_);
    }
    vertexCount_ = 0;
  } else if (EqualsLower(keyword, "endsolid")) {
    ended_ = true;
  }
}

void AppendAscii(const std::vector<MeshFacet>& facets, std::string& out) {
  out.reserve(out.size() + facets.size() * 260 + 32);
  out.append("solid\r\n");
  for (const MeshFacet& facet : facets) {
    out.append("facet normal");
    AppendTriple(out, facet.normal);
    out.append(" outer loop\r\n");
    for (const auto& v : facet.vertex) {
      out.append("  vertex");
      AppendTriple(out, v);
    }
    out.append(" endloop\r\nendfacet\r\n");
  }
  out.append("endsolid\r\n");
}

void AppendBinary(const std::vector<MeshFacet>& facets, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + kBinaryHeaderSize + kBinaryFacetSize * facets.size(), '\0');
  char* p = out.data() + start;
  const auto count = static_cast<std::uint32_t>(facets.size());
  std::memcpy(p + 80, &count, sizeof(count));
  p += kBinaryHeaderSize;
  for (const MeshFacet& facet : facets) {
    std::memcpy(p, &facet, sizeof(MeshFacet));  // the attribute stays 0
    p += kBinaryFacetSize;
  }
}

}  // namespace lumivane::stl

namespace lumivane {

namespace {

enum class StlForm { kDetect, kAscii, kBinary };

// Reads an STL file in the given form into `facets`; false when it does not open or
// (binary) is shorter than its declared facets need.
bool ReadStlFile(const std::filesystem::path& file, StlForm form, bool recalcNormals,
                 std::vector<MeshFacet>& facets) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  if (end < 0) return false;
  const auto size = static_cast<std::uint64_t>(end);
  in.seekg(0);
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, stl::kProbeSize)), '\0');
  if (!in.read(head.data(), static_cast<std::streamsize>(head.size()))) return false;
  if (form == StlForm::kDetect) {
    form = stl::IsBinary(head, size) ? StlForm::kBinary : StlForm::kAscii;
  }

  if (form == StlForm::kBinary) {
    if (!stl::HoldsDeclaredFacets(head, size)) return false;
    const std::uint64_t count = stl::DeclaredFacetCount(head);
    facets.reserve(static_cast<std::size_t>(count));
    in.seekg(static_cast<std::streamoff>(stl::kBinaryHeaderSize));
    std::string block(stl::kBlockFacets * stl::kBinaryFacetSize, '\0');
    for (std::uint64_t done = 0; done < count;) {
      const auto n =
          static_cast<std::size_t>(std::min<std::uint64_t>(count - done, stl::kBlockFacets));
      if (!in.read(block.data(), static_cast<std::streamsize>(n * stl::kBinaryFacetSize))) {
        return false;
      }
      stl::DecodeBinaryFacets(block.data(), n, recalcNormals, facets);
      done += n;
    }
    return true;
  }

  stl::AsciiParser parser(recalcNormals, facets);
  in.seekg(0);
  std::string block;
  std::size_t kept = 0;  // unparsed bytes at the front of `block`
  while (!parser.Ended()) {
    block.resize(kept + stl::kAsciiBlock);
    in.read(block.data() + kept, static_cast<std::streamsize>(stl::kAsciiBlock));
    const auto got = static_cast<std::size_t>(in.gcount());
    block.resize(kept + got);
    const bool last = got == 0 || in.eof();
    const std::size_t used = parser.Feed(block, last);
    if (last) break;
    block.erase(0, used);
    kept = block.size();
  }
  return !in.bad();
}

}  // namespace

void ModelObject::FinishStlRead(const std::filesystem::path& file) {
  filePath = file;
  name = FileNameText(file);
  uuID = qorm::mfc::NewGuidText();
  CalcBoundsBox();
  BuildVertexArrays();
}

namespace {

int ReadInto(ModelObject& model, const std::filesystem::path& file, StlForm form,
             bool recalcNormals) {
  model.name.clear();
  model.ClearMesh();
  if (!ReadStlFile(file, form, recalcNormals, model.facets) || model.facets.empty()) {
    model.ClearMesh();
    return 1;
  }
  return 0;
}

}  // namespace

int ModelObject::ReadSTL(const std::filesystem::path& file, bool recalcNormals) {
  if (ReadInto(*this, file, StlForm::kDetect, recalcNormals) != 0) return 1;
  FinishStlRead(file);
  return 0;
}

int ModelObject::ReadSTLAscii(const std::filesystem::path& file, bool recalcNormals) {
  if (ReadInto(*this, file, StlForm::kAscii, recalcNormals) != 0) return 1;
  FinishStlRead(file);
  return 0;
}

int ModelObject::ReadSTLBinary(const std::filesystem::path& file, bool recalcNormals) {
  if (ReadInto(*this, file, StlForm::kBinary, recalcNormals) != 0) return 1;
  FinishStlRead(file);
  return 0;
}

int ModelObject::ReadSTLBytes(std::string_view bytes, const std::filesystem::path& file,
                              bool recalcNormals) {
  name.clear();
  ClearMesh();
  if (stl::IsBinary(bytes, bytes.size())) {
    if (!stl::HoldsDeclaredFacets(bytes, bytes.size())) return 1;
    const std::uint64_t count = stl::DeclaredFacetCount(bytes);
    facets.reserve(static_cast<std::size_t>(count));
    stl::DecodeBinaryFacets(bytes.data() + stl::kBinaryHeaderSize, static_cast<std::size_t>(count),
                            recalcNormals, facets);
  } else {
    stl::AsciiParser(recalcNormals, facets).Feed(bytes, true);
  }
  if (facets.empty()) return 1;
  FinishStlRead(file);
  return 0;
}

void ModelObject::AppendSTLAscii(std::string& out) const {
  stl::AppendAscii(facets, out);
}

void ModelObject::AppendSTLBinary(std::string& out) const {
  stl::AppendBinary(facets, out);
}

int ModelObject::WriteSTL(const std::filesystem::path& file, bool binary) const {
  return binary ? WriteSTLBinary(file) : WriteSTLAscii(file);
}

int ModelObject::WriteSTLAscii(const std::filesystem::path& file) const {
  std::string out;
  AppendSTLAscii(out);
  return qorm::filesystem::WriteFileAtomic(file, out) ? 0 : 1;
}

int ModelObject::WriteSTLBinary(const std::filesystem::path& file) const {
  std::string out;
  AppendSTLBinary(out);
  return qorm::filesystem::WriteFileAtomic(file, out) ? 0 : 1;
}

}  // namespace lumivane
