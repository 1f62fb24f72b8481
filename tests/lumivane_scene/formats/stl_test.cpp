#include "Lumivane/scene/formats/stl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "libQorm/filesystem/regular_file.h"
#include "tests/lumivane_scene/scene_test_util.h"
#include "tests/support/temp_dir.h"

namespace {

using lumivane::MeshFacet;
using lumivane::ModelObject;

// A small mesh with non-trivial coordinates (negative, fractional).
ModelObject TwoFacetModel() {
  ModelObject m;
  MeshFacet a;
  a.vertex = {{{0, 0, 0}, {10.5F, 0, 0}, {0, -20.25F, 3}}};
  a.CalcNormal();
  MeshFacet b;
  b.vertex = {{{-1, -2, -3}, {4, 5, 6}, {7, -8, 9.125F}}};
  b.CalcNormal();
  m.facets = {a, b};
  return m;
}

void ExpectSameFacets(const ModelObject& read, const ModelObject& written, double tolerance) {
  ASSERT_EQ(read.facets.size(), written.facets.size());
  for (std::size_t i = 0; i < read.facets.size(); ++i) {
    for (int v = 0; v < 3; ++v) {
      for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(read.facets[i].vertex[v][c], written.facets[i].vertex[v][c], tolerance);
      }
    }
    for (int c = 0; c < 3; ++c) {
      EXPECT_NEAR(read.facets[i].normal[c], written.facets[i].normal[c], 1e-5);
    }
  }
}

struct DetectCase {
  const char* name;
  const char* fixture;
  int result;          // what ReadSTL returns
  std::size_t facets;  // facets read
  float firstX;        // x of the first facet's second vertex
};

const DetectCase kDetect[] = {
    // Keywords in any case, '+' signs, and a facet after "endsolid" that is never read.
    {"upper_case_keywords_plus_signs_stop_at_endsolid", "stl/upper_case_plus_signs.stl", 0, 2,
     1.0F},
    {"negative_zero", "stl/negative_zero.stl", 0, 1, 2.0F},
    {"loop_of_four_vertices_dropped", "stl/four_vertex_loop.stl", 0, 1, 1.0F},
    // A zero byte in the first 1024 bytes makes it binary; too short for its count: failure.
    {"ascii_with_nul_read_as_binary", "stl/ascii_with_nul.stl", 1, 0, 0.0F},
    {"binary_header_starting_with_solid", "stl/binary_solid_header.stl", 0, 2, 1.0F},
};

class StlDetection : public ::testing::TestWithParam<DetectCase> {};

TEST_P(StlDetection, ReadsTheRightForm) {
  const DetectCase& c = GetParam();
  ModelObject m;
  const auto file = qorm::test::DataFile(c.fixture);
  ASSERT_EQ(m.ReadSTL(file, false), c.result);
  ASSERT_EQ(m.facets.size(), c.facets);
  if (c.facets == 0) return;
  EXPECT_EQ(m.facets[0].vertex[1][0], c.firstX);
  EXPECT_EQ(m.name, file.filename().wstring());  // never the name after "solid"
  EXPECT_FALSE(m.uuID.empty());
  EXPECT_EQ(m.vertices().size(), c.facets * 9);
  // The same bytes from memory give the same facets.
  ModelObject fromBytes;
  ASSERT_EQ(fromBytes.ReadSTLBytes(qorm::test::ReadBytes(file), file, false), 0);
  ExpectSameFacets(fromBytes, m, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Stl, StlDetection, ::testing::ValuesIn(kDetect), CaseName<DetectCase>);

TEST(StlDetection, SizeOfTheBinaryFormulaWithoutZeroByteIsBinary) {
  std::string head(84, 's');
  std::memcpy(head.data(), "solid", 5);
  const std::uint32_t count = 0x01010101;
  std::memcpy(head.data() + 80, &count, 4);
  EXPECT_TRUE(lumivane::stl::IsBinary(head, 84 + 50ULL * count));
  EXPECT_FALSE(lumivane::stl::IsBinary(head, 84 + 50ULL * count + 1));
  EXPECT_FALSE(lumivane::stl::IsBinary("solid\nendsolid\n", 15));
}

TEST(StlBinary, DeclaredCountBeyondTheFileIsRefusedBeforeAllocating) {
  qorm::test::TempDir dir;
  std::string bytes;
  TwoFacetModel().AppendSTLBinary(bytes);
  // 0xFFFFFFFF facets declared in a file of two: would be 200 GiB if trusted.
  std::string huge = bytes;
  const std::uint32_t count = 0xFFFFFFFF;
  std::memcpy(huge.data() + 80, &count, 4);
  ModelObject m;
  EXPECT_EQ(m.ReadSTL(dir.Write("huge.stl", huge), false), 1);
  EXPECT_EQ(m.ReadSTLBytes(huge, "huge.stl", false), 1);
  EXPECT_TRUE(m.facets.empty());
  // One byte short of the second facet fails; trailing bytes after the last facet are read.
  EXPECT_EQ(m.ReadSTL(dir.Write("short.stl", bytes.substr(0, bytes.size() - 1)), false), 1);
  EXPECT_EQ(m.ReadSTL(dir.Write("trailing.stl", bytes + "extra"), false), 0);
  EXPECT_EQ(m.facets.size(), 2U);
}

constexpr std::size_t kMixedCount = 101;

// kMixedCount binary records with non-finite vertices (dropped) and normals (recomputed) at
// the ends of the file and among the rest.
std::string MixedRecords() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::string records;
  for (std::size_t i = 0; i < kMixedCount; ++i) {
    float r[12];
    for (int k = 0; k < 12; ++k) r[k] = static_cast<float>((i * 37 + k * 11) % 97) - 40.5F;
    if (i == 0 || i == 33 || i == 34 || i == 50 || i == kMixedCount - 1) r[3 + i % 9] = nan;
    if (i % 10 == 5) r[0] = nan;
    records.append(reinterpret_cast<const char*>(r), 48);
    records.append(2, '\0');
  }
  return records;
}

std::string BinaryStlFile(const std::string& records, std::size_t count) {
  std::string file(80, '\0');
  const auto declared = static_cast<std::uint32_t>(count);
  file.append(reinterpret_cast<const char*>(&declared), 4);
  return file + records;
}

// Dropped and recomputed records at the ends of the file, of the threads' parts and of the
// read blocks: every split gives the facets, drawing arrays and box of the one-block
// decoding and of arrays built from the facets.
TEST(StlBinary, ThreadedDecodingGivesWhatOneThreadGives) {
  constexpr std::size_t kCount = kMixedCount;
  const std::string records = MixedRecords();
  qorm::test::TempDir dir;
  const std::string file = BinaryStlFile(records, kCount);
  const qorm::filesystem::RegularFile opened =
      qorm::filesystem::OpenRegularFile(dir.Write("m.stl", file));
  ASSERT_TRUE(opened.IsOpen());
  for (const bool recalc : {false, true}) {
    std::vector<MeshFacet> expected;
    expected.reserve(kCount);
    lumivane::stl::FacetBounds expectedBounds;
    lumivane::stl::DecodeBinaryFacets(records.data(), kCount, recalc, expected, expectedBounds);
    ModelObject arrays;
    arrays.facets = expected;
    ASSERT_EQ(expected.size(), kCount - 5);
    for (const unsigned threads : {1U, 2U, 3U, 7U, 16U, 200U, 0U}) {
      std::vector<MeshFacet> facets;
      std::vector<float> vertices, normals;
      lumivane::stl::FacetBounds bounds;
      lumivane::stl::DecodeBinaryMesh(records.data(), kCount, recalc, threads, facets, vertices,
                                      normals, bounds);
      ASSERT_EQ(facets.size(), expected.size()) << threads;
      EXPECT_EQ(std::memcmp(facets.data(), expected.data(), facets.size() * sizeof(MeshFacet)), 0)
          << threads;
      EXPECT_EQ(vertices, arrays.vertices()) << threads;
      EXPECT_EQ(normals, arrays.normals()) << threads;
      EXPECT_EQ(bounds.Box().min, expectedBounds.Box().min) << threads;
      EXPECT_EQ(bounds.Box().max, expectedBounds.Box().max) << threads;
      for (const std::size_t block : {std::size_t{1}, std::size_t{7}, std::size_t{20000}}) {
        std::vector<MeshFacet> read;
        std::vector<float> readVertices, readNormals;
        lumivane::stl::FacetBounds readBounds;
        ASSERT_TRUE(lumivane::stl::ReadBinaryMesh(opened.Descriptor(), kCount, recalc, threads,
                                                  read, readVertices, readNormals, readBounds,
                                                  block));
        ASSERT_EQ(read.size(), expected.size()) << threads << " " << block;
        EXPECT_EQ(std::memcmp(read.data(), expected.data(), read.size() * sizeof(MeshFacet)), 0)
            << threads << " " << block;
        EXPECT_EQ(readVertices, vertices) << threads << " " << block;
        EXPECT_EQ(readNormals, normals) << threads << " " << block;
        EXPECT_EQ(readBounds.Box().min, expectedBounds.Box().min) << threads << " " << block;
        EXPECT_EQ(readBounds.Box().max, expectedBounds.Box().max) << threads << " " << block;
      }
    }
  }
  // The file read gives what the read from bytes gives.
  ModelObject fromFile, fromBytes;
  ASSERT_EQ(fromFile.ReadSTL(dir.path() / "m.stl", false), 0);
  ASSERT_EQ(fromBytes.ReadSTLBytes(file, "m.stl", false), 0);
  ASSERT_EQ(fromFile.facets.size(), fromBytes.facets.size());
  EXPECT_EQ(std::memcmp(fromFile.facets.data(), fromBytes.facets.data(),
                        fromFile.facets.size() * sizeof(MeshFacet)),
            0);
  EXPECT_EQ(fromFile.vertices(), fromBytes.vertices());
  EXPECT_EQ(fromFile.normals(), fromBytes.normals());
  EXPECT_EQ(fromFile.bounds.min, fromBytes.bounds.min);
  EXPECT_EQ(fromFile.bounds.max, fromBytes.bounds.max);
}

// Another program cuts the file after its size was taken: every thread count and block size
// ends in the read error with nothing kept, never in a crash on the missing bytes.
TEST(StlBinary, FileShrunkWhileReadGivesTheReadError) {
  const std::string file = BinaryStlFile(MixedRecords(), kMixedCount);
  for (const std::size_t cut :
       {std::size_t{0}, std::size_t{84}, std::size_t{84 + 50 * 40 + 17}, file.size() - 1}) {
    qorm::test::TempDir dir;
    const std::filesystem::path path = dir.Write("m.stl", file);
    const qorm::filesystem::RegularFile opened = qorm::filesystem::OpenRegularFile(path);
    ASSERT_TRUE(opened.IsOpen());
    std::filesystem::resize_file(path, cut);
    for (const unsigned threads : {1U, 3U, 0U}) {
      for (const std::size_t block : {std::size_t{7}, std::size_t{20000}}) {
        std::vector<MeshFacet> facets;
        std::vector<float> vertices, normals;
        lumivane::stl::FacetBounds bounds;
        EXPECT_FALSE(lumivane::stl::ReadBinaryMesh(opened.Descriptor(), kMixedCount, false, threads,
                                                   facets, vertices, normals, bounds, block))
            << cut << " " << threads << " " << block;
        EXPECT_TRUE(facets.empty() && vertices.empty() && normals.empty()) << cut;
      }
    }
  }
}

TEST(StlRoundTrip, BinaryKeepsEveryFloatAndAsciiSixDecimals) {
  qorm::test::TempDir dir;
  const ModelObject written = TwoFacetModel();
  for (const bool binary : {true, false}) {
    const auto file = dir / (binary ? "b.stl" : "a.stl");
    ASSERT_EQ(written.WriteSTL(file, binary), 0);
    ModelObject read;
    ASSERT_EQ(read.ReadSTL(file, false), 0);
    ExpectSameFacets(read, written, binary ? 0.0 : 1e-6);
    EXPECT_EQ(read.bounds.min.y(), -20.25);
    EXPECT_EQ(read.bounds.max.z(), 9.125);
  }
}

TEST(StlAscii, WritesTheExactText) {
  ModelObject m;
  MeshFacet f;
  f.normal = {0, 0, 1};
  f.vertex = {{{0, 0, 0}, {1.5F, 0, 0}, {0, -2, 0}}};
  m.facets = {f};
  std::string text;
  m.AppendSTLAscii(text);
  EXPECT_EQ(text,
            "solid\r\nfacet normal 0.000000 0.000000 1.000000\r\n outer loop\r\n"
            "  vertex 0.000000 0.000000 0.000000\r\n  vertex 1.500000 0.000000 0.000000\r\n"
            "  vertex 0.000000 -2.000000 0.000000\r\n endloop\r\nendfacet\r\nendsolid\r\n");
}

TEST(StlRead, MissingFileAndEmptySolidFail) {
  qorm::test::TempDir dir;
  ModelObject m;
  EXPECT_EQ(m.ReadSTL(dir / "missing.stl", false), 1);
  EXPECT_EQ(m.ReadSTL(dir.Write("empty.stl", "solid x\nendsolid x\n"), false), 1);
}

}  // namespace
