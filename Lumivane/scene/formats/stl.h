// STL meshes, ASCII and binary: form detection, block-wise parsing and formatting of facets.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/model_object.h"

namespace lumivane::stl {

inline constexpr std::uint64_t kBinaryHeaderSize = 84;
inline constexpr std::uint64_t kBinaryFacetSize = 50;
// Records read at a time from a binary file (about 1 MiB).
inline constexpr std::size_t kBinaryBlockFacets = 20000;
// How many bytes of the start of a file the form detection looks at.
inline constexpr std::size_t kProbeSize = 1024;

// True when a file whose first bytes are `head` (at least the first min(size, 1024) bytes)
// and whose total size is `fileSize` is binary STL: a zero byte among the first 1024 bytes,
// or a size of exactly 84 + 50 n for the count n declared at offset 80 (so a binary file
// whose header starts with "solid" is binary). Everything else is ASCII.
bool IsBinary(std::string_view head, std::uint64_t fileSize);

// The facet count declared at offset 80 of a binary file; 0 for fewer than 84 bytes.
std::uint32_t DeclaredFacetCount(std::string_view head);

// True when a binary file of `fileSize` bytes holds the 84 + 50 n bytes of the n facets it
// declares (trailing bytes allowed). Readers check this before taking memory for n.
bool HoldsDeclaredFacets(std::string_view head, std::uint64_t fileSize);

// The box of the facet vertices, gathered while the facets are read so that the mesh is
// not walked a second time; the same box as ModelObject::CalcBoundsBox.
class FacetBounds {
 public:
  void Add(const MeshFacet& facet) {
    for (const auto& v : facet.vertex) {
      for (int i = 0; i < 3; ++i) {
        lo_[i] = std::min(lo_[i], v[i]);
        hi_[i] = std::max(hi_[i], v[i]);
      }
    }
  }
  // Adds the facets another gatherer saw.
  void Merge(const FacetBounds& other) {
    for (int i = 0; i < 3; ++i) {
      lo_[i] = std::min(lo_[i], other.lo_[i]);
      hi_[i] = std::max(hi_[i], other.hi_[i]);
    }
  }
  // The box as a model holds it; the empty box when no facet was added.
  qorm::math::BoundsBox Box() const;

 private:
  std::array<float, 3> lo_{kFar, kFar, kFar};
  std::array<float, 3> hi_{-kFar, -kFar, -kFar};
  static constexpr float kFar = std::numeric_limits<float>::infinity();
};

// Decodes `count` binary facet records of 50 bytes from `records` and appends them to `out`
// (which the caller has reserved), adding each to `bounds`. A record with a NaN or infinite
// vertex is dropped. The normal is scaled to unit length, or recomputed from the vertices
// with recalcNormals or when it is not finite. Never fails; `records` must hold count × 50
// bytes.
void DecodeBinaryFacets(const char* records, std::size_t count, bool recalcNormals,
                        std::vector<MeshFacet>& out, FacetBounds& bounds);

// The same decoding of all `count` records into `out` (emptied first) and at once into the
// drawing arrays `vertices` and `normals` as ModelObject builds them (x, y, z of each facet
// vertex, and the facet's normal once per vertex), with the records split over `threads`
// threads (0: one per processor). The result does not depend on the thread count.
void DecodeBinaryMesh(const char* records, std::size_t count, bool recalcNormals, unsigned threads,
                      std::vector<MeshFacet>& out, std::vector<float>& vertices,
                      std::vector<float>& normals, FacetBounds& bounds);

// The same decoding of the `count` records that follow the header of the binary STL file open
// on `descriptor`, read with pread by each thread in blocks of `blockFacets` records into a
// buffer of its own. False, with `out`, `vertices` and `normals` emptied, when a read fails or
// ends early (the file shrank after its size was taken).
bool ReadBinaryMesh(int descriptor, std::size_t count, bool recalcNormals, unsigned threads,
                    std::vector<MeshFacet>& out, std::vector<float>& vertices,
                    std::vector<float>& normals, FacetBounds& bounds,
                    std::size_t blockFacets = kBinaryBlockFacets);

// Reads ASCII STL lines handed over in pieces, keeping the state of the facet it is in.
// Keywords are compared without regard to case; numbers are read with a leading '+' or '-'
// and a missing or malformed number reads as 0. A loop with other than three vertices is
// dropped. Reading stops at "endsolid".
class AsciiParser {
 public:
  AsciiParser(bool recalcNormals, std::vector<MeshFacet>& out)
      : recalc_(recalcNormals), out_(out) {}
  // Parses the complete lines of `text` (up to its last LF, or all of it when `last` is
  // set) and returns how many bytes were used; the rest belongs to the next piece.
  std::size_t Feed(std::string_view text, bool last);
  // True once "endsolid" was read.
  bool Ended() const { return ended_; }
  // The box of the facets added so far.
  const FacetBounds& Bounds() const { return bounds_; }

 private:
  void Line(std::string_view line);

  bool recalc_;
  std::vector<MeshFacet>& out_;
  MeshFacet facet_{};
  FacetBounds bounds_;
  int vertexCount_ = 0;
  bool badVertex_ = false;  // a vertex of the current loop was not finite
  bool badNormal_ = false;  // the current facet's normal was not finite
  bool ended_ = false;
};

// The first and last line of the ASCII STL text the writers give.
inline constexpr std::string_view kAsciiSolidStart = "solid\r\n";
inline constexpr std::string_view kAsciiSolidEnd = "endsolid\r\n";

// Appends the ASCII STL text of the facets ("solid" ... "endsolid", six decimals, CR LF).
void AppendAscii(const std::vector<MeshFacet>& facets, std::string& out);
// Appends the facet blocks alone (no "solid" lines).
void AppendAsciiFacets(std::span<const MeshFacet> facets, std::string& out);
// The ASCII STL text of the facets of every mesh in order, as one solid, byte for byte what
// AppendAscii gives for their concatenation; handed to `sink` piece by piece through one
// reused buffer of a few thousand facets. `keepGoing` (optional) is asked after each piece;
// false from it or from the sink stops the text and returns false.
bool WriteAsciiSolid(std::span<const std::vector<MeshFacet>* const> meshes,
                     const std::function<bool(std::string_view)>& sink,
                     const std::function<bool()>& keepGoing = {});
// Appends the binary STL bytes (zero header, count, records with attribute 0).
void AppendBinary(const std::vector<MeshFacet>& facets, std::string& out);

}  // namespace lumivane::stl
