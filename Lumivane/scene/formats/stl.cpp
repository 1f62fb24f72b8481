#include "Lumivane/scene/formats/stl.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "Lumivane/scene/formats/scene_text.h"
#include "Lumivane/scene/path_object.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/os/run_parts.h"
#include "libQorm/platform/guid_text.h"

static_assert(std::endian::native == std::endian::little,
              "binary STL records are copied as little-endian floats");
static_assert(sizeof(lumivane::MeshFacet) == 48, "a facet is 12 floats without padding");

namespace lumivane::stl {

namespace {

// Bytes per block read of an ASCII file.
constexpr std::size_t kAsciiBlock = 4 << 20;
// The fewest bytes an ASCII facet takes with one-digit numbers and single blanks and line
// ends ("facet normal 0 0 0", "outer loop", three "vertex 0 0 0", "endloop", "endfacet").
constexpr std::uint64_t kMinAsciiFacetBytes = 90;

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

// For a number that from_chars found out of the float range: true when it is too large,
// false when too small (which reads as 0). Its decimal magnitude is the place of its first
// non-zero digit plus its exponent.
bool TooLarge(std::string_view token) {
  std::size_t i = 0;
  if (i < token.size() && token[i] == '-') ++i;
  long long place = 0;  // digits before the point from the first non-zero one, or minus the
                        // zeros after the point before it
  bool nonZero = false;
  bool afterPoint = false;
  for (; i < token.size(); ++i) {
    const char c = token[i];
    if (c == '.' && !afterPoint) {
      afterPoint = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    if (!nonZero && c == '0') {
      if (afterPoint) --place;
      continue;
    }
    nonZero = true;
    if (!afterPoint) ++place;
  }
  long long exponent = 0;
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    const bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
      if (exponent < 1000000000) exponent = exponent * 10 + (token[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return place + exponent > 0;
}

// The number of a token: an optional '+' or '-', then what from_chars takes; 0 otherwise.
// `finite` turns false for a NaN, an infinity or a number past the float range.
float TokenNumber(std::string_view token, bool& finite) {
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  float value = 0.0F;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), value);
  if (result.ec == std::errc()) {
    if (!std::isfinite(value)) finite = false;
    return value;
  }
  if (result.ec == std::errc::result_out_of_range && TooLarge(token)) finite = false;
  return 0.0F;
}

// Reads three numbers; false when one of them is not finite.
bool ReadTriple(std::string_view line, std::size_t& pos, std::array<float, 3>& out) {
  bool finite = true;
  for (float& v : out) v = TokenNumber(NextToken(line, pos), finite);
  return finite;
}

bool IsFinite(const std::array<float, 3>& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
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

qorm::math::BoundsBox FacetBounds::Box() const {
  qorm::math::BoundsBox box;
  if (lo_[0] > hi_[0]) return box;
  box.AddPoint(qorm::math::Point3(lo_[0], lo_[1], lo_[2]));
  box.AddPoint(qorm::math::Point3(hi_[0], hi_[1], hi_[2]));
  return box;
}

void DecodeBinaryFacets(const char* records, std::size_t count, bool recalcNormals,
                        std::vector<MeshFacet>& out, FacetBounds& bounds) {
  for (std::size_t i = 0; i < count; ++i) {
    MeshFacet& facet = out.emplace_back();
    std::memcpy(&facet, records + i * kBinaryFacetSize, sizeof(MeshFacet));
    // A facet with a NaN or infinite vertex is dropped; such a normal is recomputed.
    if (!IsFinite(facet.vertex[0]) || !IsFinite(facet.vertex[1]) || !IsFinite(facet.vertex[2])) {
      out.pop_back();
      continue;
    }
    if (recalcNormals || !IsFinite(facet.normal)) {
      facet.CalcNormal();
    } else {
      facet.NormalizeNormal();
    }
    bounds.Add(facet);
  }
}

namespace {

// Fewer records than this per thread are decoded on fewer threads.
constexpr std::size_t kMinFacetsPerThread = 1 << 16;

bool HasFiniteVertices(const MeshFacet& facet) {
  return IsFinite(facet.vertex[0]) && IsFinite(facet.vertex[1]) && IsFinite(facet.vertex[2]);
}

// Moves `count` items of `values` from `from` down to `to`.
template <typename T>
void MoveDown(std::vector<T>& values, std::size_t from, std::size_t to, std::size_t count) {
  if (from != to && count > 0) {
    std::memmove(values.data() + to, values.data() + from, count * sizeof(T));
  }
}

}  // namespace

namespace {

// Gives the bytes of `count` records from record `first` on: a pointer into memory that holds
// them or into `buffer` (room for the block's records) after reading them there; nullptr when
// they cannot be read.
using RecordFetch = std::function<const char*(std::size_t first, std::size_t count, char* buffer)>;

// Decodes the records fetched block by block over the threads; false when a fetch failed.
bool DecodeFetchedMesh(const RecordFetch& fetch, std::size_t blockFacets, std::size_t count,
                       bool recalcNormals, unsigned threads, std::vector<MeshFacet>& out,
                       std::vector<float>& vertices, std::vector<float>& normals,
                       FacetBounds& bounds) {
  out.clear();
  vertices.clear();
  normals.clear();
  blockFacets = std::max<std::size_t>(blockFacets, 1);
  // Room for every record; huge pages spare most page faults.
  out.reserve(count);
  vertices.reserve(count * 9);
  normals.reserve(count * 9);
  qorm::os::AdviseHugePages(out.data(), out.capacity() * sizeof(MeshFacet));
  qorm::os::AdviseHugePages(vertices.data(), vertices.capacity() * sizeof(float));
  qorm::os::AdviseHugePages(normals.data(), normals.capacity() * sizeof(float));

  // One part per processor unless the parts would be small; a thread count asked for is
  // kept (at most one part per record).
  unsigned parts = threads;
  if (parts == 0) {
    parts = std::max(1U, std::thread::hardware_concurrency());
    parts = static_cast<unsigned>(std::min<std::size_t>(parts, count / kMinFacetsPerThread + 1));
  }
  parts = static_cast<unsigned>(std::clamp<std::size_t>(count, 1, parts));
  // Part t decodes records [first(t), first(t + 1)) into the slots from first(t) on; a
  // dropped record leaves its slot to the next kept one.
  const auto first = [count, parts](unsigned t) {
    return count / parts * t + std::min<std::size_t>(t, count % parts);
  };
  // The clearing of fresh pages is most of the cost of filling the arrays: each part's pages
  // are made ready on its own thread before the arrays take their size, and the three arrays
  // take it side by side (each fill then writes memory that is already there).
  qorm::os::RunParts(parts, [&](unsigned t) {
    const std::size_t from = first(t), n = first(t + 1) - first(t);
    qorm::os::PopulateForWrite(out.data() + from, n * sizeof(MeshFacet));
    qorm::os::PopulateForWrite(vertices.data() + from * 9, n * 9 * sizeof(float));
    qorm::os::PopulateForWrite(normals.data() + from * 9, n * 9 * sizeof(float));
  });
  qorm::os::RunParts(parts > 1 ? 3 : 1, [&](unsigned t) {
    if (t == 0 || parts == 1) out.resize(count);
    if (t == 1 || parts == 1) vertices.resize(count * 9);
    if (t == 2 || parts == 1) normals.resize(count * 9);
  });

  std::vector<std::size_t> kept(parts, 0);
  std::vector<FacetBounds> partBounds(parts);
  std::atomic<bool> failed{false};
  const auto decode = [&](unsigned t) {
    const std::size_t end = first(t + 1);
    std::size_t slot = first(t);
    FacetBounds local;
    std::unique_ptr<char[]> buffer;
    for (std::size_t block = first(t); block < end && !failed.load(std::memory_order_relaxed);
         block += blockFacets) {
      const std::size_t n = std::min(blockFacets, end - block);
      if (!buffer) buffer = std::make_unique_for_overwrite<char[]>(blockFacets * kBinaryFacetSize);
      const char* records = fetch(block, n, buffer.get());
      if (records == nullptr) {
        failed = true;
        break;
      }
      for (std::size_t i = 0; i < n; ++i) {
        MeshFacet& facet = out[slot];
        std::memcpy(&facet, records + i * kBinaryFacetSize, sizeof(MeshFacet));
        // A facet with a NaN or infinite vertex is dropped; such a normal is recomputed.
        if (!HasFiniteVertices(facet)) continue;
        if (recalcNormals || !IsFinite(facet.normal)) {
          facet.CalcNormal();
        } else {
          facet.NormalizeNormal();
        }
        local.Add(facet);
        float* v = vertices.data() + slot * 9;
        float* nv = normals.data() + slot * 9;
        for (int k = 0; k < 3; ++k) {
          for (int c = 0; c < 3; ++c) {
            v[k * 3 + c] = facet.vertex[k][c];
            nv[k * 3 + c] = facet.normal[c];
          }
        }
        ++slot;
      }
    }
    kept[t] = slot - first(t);
    partBounds[t] = local;
  };
  qorm::os::RunParts(parts, decode);
  if (failed) {
    out.clear();
    vertices.clear();
    normals.clear();
    return false;
  }

  // The parts' kept facets close up in record order.
  std::size_t total = 0;
  for (unsigned t = 0; t < parts; ++t) {
    MoveDown(out, first(t), total, kept[t]);
    MoveDown(vertices, first(t) * 9, total * 9, kept[t] * 9);
    MoveDown(normals, first(t) * 9, total * 9, kept[t] * 9);
    total += kept[t];
    bounds.Merge(partBounds[t]);
  }
  out.resize(total);
  vertices.resize(total * 9);
  normals.resize(total * 9);
  return true;
}

}  // namespace

void DecodeBinaryMesh(const char* records, std::size_t count, bool recalcNormals, unsigned threads,
                      std::vector<MeshFacet>& out, std::vector<float>& vertices,
                      std::vector<float>& normals, FacetBounds& bounds) {
  const auto inMemory = [records](std::size_t first, std::size_t, char*) {
    return records + first * kBinaryFacetSize;
  };
  DecodeFetchedMesh(inMemory, kBinaryBlockFacets, count, recalcNormals, threads, out, vertices,
                    normals, bounds);
}

bool ReadBinaryMesh(int descriptor, std::size_t count, bool recalcNormals, unsigned threads,
                    std::vector<MeshFacet>& out, std::vector<float>& vertices,
                    std::vector<float>& normals, FacetBounds& bounds, std::size_t blockFacets) {
  const auto fromFile = [descriptor](std::size_t first, std::size_t n,
                                     char* buffer) -> const char* {
    std::size_t done = 0;
    const std::size_t bytes = n * kBinaryFacetSize;
    const std::uint64_t at = kBinaryHeaderSize + first * kBinaryFacetSize;
    while (done < bytes) {
      const ssize_t got =
          ::pread(descriptor, buffer + done, bytes - done, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return nullptr;
      done += static_cast<std::size_t>(got);
    }
    return buffer;
  };
  return DecodeFetchedMesh(fromFile, blockFacets, count, recalcNormals, threads, out, vertices,
                           normals, bounds);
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
    if (vertexCount_ < 3 && !ReadTriple(line, pos, facet_.vertex[vertexCount_])) {
      badVertex_ = true;
    }
    // Counted beyond three, so a loop of four vertices is dropped at its "endloop".
    if (vertexCount_ < 4) ++vertexCount_;
  } else if (EqualsLower(keyword, "facet")) {
    vertexCount_ = 0;
    badVertex_ = false;
    NextToken(line, pos);  // "normal"
    badNormal_ = !ReadTriple(line, pos, facet_.normal);
    facet_.NormalizeNormal();
  } else if (EqualsLower(keyword, "endloop")) {
    // A facet with a NaN, infinite or overflowing vertex is dropped; such a normal is
    // recomputed from the vertices.
    if (vertexCount_ == 3 && !badVertex_) {
      if (recalc_ || badNormal_) facet_.CalcNormal();
      out_.push_back(facet_);
      bounds_.Add(facet_);
    }
    vertexCount_ = 0;
    badVertex_ = false;
  } else if (EqualsLower(keyword, "endsolid")) {
    ended_ = true;
  }
}

void AppendAsciiFacets(std::span<const MeshFacet> facets, std::string& out) {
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
}

void AppendAscii(const std::vector<MeshFacet>& facets, std::string& out) {
  out.reserve(out.size() + facets.size() * 260 + 32);
  out.append(kAsciiSolidStart);
  AppendAsciiFacets(facets, out);
  out.append(kAsciiSolidEnd);
}

bool WriteAsciiSolid(std::span<const std::vector<MeshFacet>* const> meshes,
                     const std::function<bool(std::string_view)>& sink,
                     const std::function<bool()>& keepGoing) {
  constexpr std::size_t kFacetsPerPiece = 4096;
  std::string buffer;
  buffer.reserve(kFacetsPerPiece * 260 + 32);
  buffer.append(kAsciiSolidStart);
  for (const std::vector<MeshFacet>* mesh : meshes) {
    for (std::size_t at = 0; at < mesh->size(); at += kFacetsPerPiece) {
      const std::size_t n = std::min(kFacetsPerPiece, mesh->size() - at);
      AppendAsciiFacets(std::span<const MeshFacet>(mesh->data() + at, n), buffer);
      if (!sink(buffer)) return false;
      buffer.clear();
      if (keepGoing && !keepGoing()) return false;
    }
  }
  buffer.append(kAsciiSolidEnd);
  return sink(buffer);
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

// Reads exactly `count` bytes; false on an error or an early end.
bool ReadExactly(qorm::filesystem::RegularFile& in, char* buffer, std::size_t count) {
  while (count > 0) {
    const std::ptrdiff_t n = in.Read(buffer, count);
    if (n <= 0) return false;
    buffer += n;
    count -= static_cast<std::size_t>(n);
  }
  return true;
}

// The drawing arrays a reader built along with the facets.
struct BuiltArrays {
  std::vector<float> vertices;
  std::vector<float> normals;
  bool built = false;
};

// Reads an STL file in the given form into `facets`; false when it does not open (or is no
// regular file) or (binary) is shorter than its declared facets need or cannot be read whole.
// A binary file is read straight into the facets and the drawing arrays (`arrays`).
bool ReadStlFile(const std::filesystem::path& file, StlForm form, bool recalcNormals,
                 std::vector<MeshFacet>& facets, stl::FacetBounds& bounds, BuiltArrays& arrays) {
  qorm::filesystem::RegularFile in = qorm::filesystem::OpenRegularFile(file);
  if (!in.IsOpen()) return false;
  const std::uint64_t size = in.Size();
  std::string head(static_cast<std::size_t>(std::min<std::uint64_t>(size, stl::kProbeSize)), '\0');
  if (!ReadExactly(in, head.data(), head.size())) return false;
  if (form == StlForm::kDetect) {
    form = stl::IsBinary(head, size) ? StlForm::kBinary : StlForm::kAscii;
  }

  if (form == StlForm::kBinary) {
    if (!stl::HoldsDeclaredFacets(head, size)) return false;
    const std::uint64_t count = stl::DeclaredFacetCount(head);
    if (!stl::ReadBinaryMesh(in.Descriptor(), static_cast<std::size_t>(count), recalcNormals, 0,
                             facets, arrays.vertices, arrays.normals, bounds)) {
      return false;
    }
    arrays.built = true;
    return true;
  }

  // Room for the facets of the smallest plausible text per facet; room never reached is
  // never touched.
  facets.reserve(static_cast<std::size_t>(size / stl::kMinAsciiFacetBytes));
  qorm::os::AdviseHugePages(facets.data(), facets.capacity() * sizeof(MeshFacet));
  stl::AsciiParser parser(recalcNormals, facets);
  if (::lseek(in.Descriptor(), 0, SEEK_SET) < 0) return false;
  // One buffer for the whole file, not zeroed: unparsed bytes of a line cut by a block end
  // move to its front, and it grows only for a line longer than a block.
  std::size_t capacity = stl::kAsciiBlock * 2;
  std::unique_ptr<char[]> block = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t kept = 0;  // unparsed bytes at the front of `block`
  while (!parser.Ended()) {
    if (kept + stl::kAsciiBlock > capacity) {
      capacity = kept + stl::kAsciiBlock * 2;
      std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
      std::memcpy(grown.get(), block.get(), kept);
      block = std::move(grown);
    }
    std::size_t got = 0;
    while (got < stl::kAsciiBlock) {
      const std::ptrdiff_t n = in.Read(block.get() + kept + got, stl::kAsciiBlock - got);
      if (n < 0) return false;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    const std::string_view text(block.get(), kept + got);
    const bool last = got < stl::kAsciiBlock;
    const std::size_t used = parser.Feed(text, last);
    if (last) break;
    kept = text.size() - used;
    std::memmove(block.get(), block.get() + used, kept);
  }
  bounds = parser.Bounds();
  return true;
}

}  // namespace

void ModelObject::FinishStlRead(const std::filesystem::path& file,
                                const qorm::math::BoundsBox* knownBounds) {
  filePath = file;
  name = FileNameText(file);
  uuID = qorm::mfc::NewGuidText();
  if (knownBounds) {
    bounds = *knownBounds;
  } else {
    CalcBoundsBox();
  }
  BuildVertexArrays();
}

namespace {

// Reads the facets and their box; the caller finishes the read with that box.
int ReadInto(ModelObject& model, const std::filesystem::path& file, StlForm form,
             bool recalcNormals, qorm::math::BoundsBox& box, BuiltArrays& arrays) {
  model.name.clear();
  model.ClearMesh();
  stl::FacetBounds bounds;
  if (!ReadStlFile(file, form, recalcNormals, model.facets, bounds, arrays) ||
      model.facets.empty()) {
    model.ClearMesh();
    arrays = BuiltArrays();
    return 1;
  }
  box = bounds.Box();
  return 0;
}

}  // namespace

int ModelObject::ReadSTL(const std::filesystem::path& file, bool recalcNormals) {
  qorm::math::BoundsBox box;
  BuiltArrays arrays;
  if (ReadInto(*this, file, StlForm::kDetect, recalcNormals, box, arrays) != 0) return 1;
  FinishStlRead(file, &box);
  if (arrays.built) AdoptVertexArrays(std::move(arrays.vertices), std::move(arrays.normals));
  return 0;
}

int ModelObject::ReadSTLAscii(const std::filesystem::path& file, bool recalcNormals) {
  qorm::math::BoundsBox box;
  BuiltArrays arrays;
  if (ReadInto(*this, file, StlForm::kAscii, recalcNormals, box, arrays) != 0) return 1;
  FinishStlRead(file, &box);
  if (arrays.built) AdoptVertexArrays(std::move(arrays.vertices), std::move(arrays.normals));
  return 0;
}

int ModelObject::ReadSTLBinary(const std::filesystem::path& file, bool recalcNormals) {
  qorm::math::BoundsBox box;
  BuiltArrays arrays;
  if (ReadInto(*this, file, StlForm::kBinary, recalcNormals, box, arrays) != 0) return 1;
  FinishStlRead(file, &box);
  if (arrays.built) AdoptVertexArrays(std::move(arrays.vertices), std::move(arrays.normals));
  return 0;
}

int ModelObject::ReadSTLBytes(std::string_view bytes, const std::filesystem::path& file,
                              bool recalcNormals) {
  name.clear();
  ClearMesh();
  stl::FacetBounds bounds;
  if (stl::IsBinary(bytes, bytes.size())) {
    if (!stl::HoldsDeclaredFacets(bytes, bytes.size())) return 1;
    const std::uint64_t count = stl::DeclaredFacetCount(bytes);
    facets.reserve(static_cast<std::size_t>(count));
    qorm::os::AdviseHugePages(facets.data(), facets.capacity() * sizeof(MeshFacet));
    stl::DecodeBinaryFacets(bytes.data() + stl::kBinaryHeaderSize, static_cast<std::size_t>(count),
                            recalcNormals, facets, bounds);
  } else {
    stl::AsciiParser parser(recalcNormals, facets);
    parser.Feed(bytes, true);
    bounds = parser.Bounds();
  }
  if (facets.empty()) return 1;
  const qorm::math::BoundsBox box = bounds.Box();
  FinishStlRead(file, &box);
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
