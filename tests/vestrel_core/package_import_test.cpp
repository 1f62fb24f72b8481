/*
 * Builds small ZIP packages, imports them into a fresh catalogue database and checks the rows,
 * thumbnails and files that result. Package writes an archive and a property text of the same name
 * into the database's folder; CatalogDB_importPackages takes those names without extension and
 * returns the ones that failed; Rows reads the table back. The PackageReader tests at the end
 * leave the database out and call the archive functions directly.
 */
#include "TorvekVestrel/core/package_import.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TorvekVestrel/core/package_reader.h"
#include "libQorm/string/code_page.h"
#include "tests/support/case_table.h"
#include "tests/support/temp_dir.h"
#include "tests/vestrel_core/package_fixture.h"

namespace {

using namespace vestrel;
using vestrel::test::Metadata;
using vestrel::test::WriteZip;
using vestrel::test::ZipEntry;

// Columns 0 to 49 and 250 to 299 are red, the rest green. The centred square of a 300 x 200
// picture starts at column (300 - 200) / 2 = 50 and is 200 wide, so it holds green alone.
const std::string kGreenPreview = vestrel::test::MakePng(
    300, 200, [](int x, int) { return x < 50 || x >= 250 ? 0xFFFF0000u : 0xFF00FF00u; });

class ImportTest : public ::testing::Test {
 protected:
  // Has to come before Package: WriteZip puts the archive straight into Folder(), and libzip
  // creates no directories, so opening the database must have made the folder by then.
  void SetUp() override { ASSERT_EQ(CatalogDB_open(db_, Folder().wstring()), 0); }
  std::filesystem::path Folder() const { return temp_.path() / "dl"; }
  // A failed ASSERT in here ends this helper, not the test that called it.
  void Package(const std::string& name, std::vector<ZipEntry> entries,
               const std::string& properties = "[common]\n概要=テスト\n") {
    ASSERT_TRUE(WriteZip(Folder() / (name + ".qwk"), entries));
    temp_.Write("dl/" + name + ".txt", properties);
  }
  // Uses EXPECT because ASSERT needs a function returning void; on a failed select the caller
  // still gets whatever rows were read.
  std::vector<ComponentRecord> Rows() {
    std::vector<ComponentRecord> rows;
    EXPECT_EQ(CatalogDB_select(db_, SelectAllComponents(), rows), 0);
    return rows;
  }
  qorm::test::TempDir temp_;
  CCatalogDB db_;
};

TEST_F(ImportTest, RowThumbnailAndPropertyText) {
  // The text packs several reading rules together: a UTF-8 byte order mark before the first
  // section, CRLF line ends, a value cut at the semicolon, and blanks trimmed round "40 N" while
  // the one inside stays.
  const std::string properties =
      "\xEF\xBB\xBF[common]\r\n掲載日=20240105\r\n工具種別=Gripper\r\n"
      "URL=http://x/a;cut\r\n[gripper]\r\n把持力= 40 N \r\n";
  Package("G1",
          {{"metadata.xml", Metadata("G-1", "schunk", "tool")},
           {"Preview.png", kGreenPreview},
           {"extra/data.bin", std::string(100 * 1024, 'x')}},
          properties);
  // MISSING has neither archive nor text, and the empty result shows that such a name is passed
  // over rather than returned as failed.
  EXPECT_TRUE(CatalogDB_importPackages(db_, Folder().wstring(), {L"G1", L"MISSING"}).empty());
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  const ComponentRecord& r = rows[0];
  EXPECT_EQ(r[kColID], L"G-1");
  EXPECT_EQ(r[kColName], L"Lib G-1");
  EXPECT_EQ(r[kColFilename], L"G1");
  // The metadata says just "tool", so the finer type here has to come from the property text.
  EXPECT_EQ(r[kColType], L"グリッパー");
  EXPECT_EQ(r[kColTypeOrg], L"gripper");
  EXPECT_EQ(r[kColManufacturer], L"SCHUNK");
  // Metadata writes "unknown" as the positioner type, and the row holds it as empty text.
  EXPECT_EQ(r[kColPositionerType], L"");
  EXPECT_EQ(r[kColRobotReach], L"1200");
  EXPECT_EQ(r[kColDateUpload], L"20240105");
  EXPECT_EQ(r[kColURL], L"http://x/a");
  EXPECT_EQ(r[kColGripperGrippingForce], L"40 N");
  EXPECT_EQ(r[kColDate].size(), 14u);
  // A successful import uses up the property text but keeps the archive.
  EXPECT_FALSE(std::filesystem::exists(Folder() / "G1.txt"));
  EXPECT_TRUE(std::filesystem::exists(Folder() / "G1.qwk"));

  // The thumbnail: the centred square (the green middle), 350 x 350, all green.
  qorm::util::CxBitmap thumb;
  ASSERT_EQ(thumb.LoadImageFile(Folder() / "G1.bmp"), 0);
  ASSERT_EQ(thumb.GetWidth(), 350);
  ASSERT_EQ(thumb.GetHeight(), 350);
  // Samples each seventh pixel, 50 x 50 points from 0 to 343, with alpha masked off. Had the whole
  // width been squeezed in instead of cropped, about the first 58 columns (350 * 50 / 300) would
  // be red and the first sample would fail.
  for (int y = 0; y < 350; y += 7) {
    for (int x = 0; x < 350; x += 7) ASSERT_EQ(thumb.GetPixel(x, y) & 0xFFFFFF, 0x00FF00u);
  }
}

TEST_F(ImportTest, NameFallsBackToThePackageAndUtf16PropertiesRead) {
  // The capitals in METADATA.XML show that the entry is found whatever its case. The metadata has
  // no libraryName and no type, so the name comes from the package and the type becomes その他. The
  // property text starts with the UTF-16 little-endian byte order mark.
  Package("R1",
          {{"METADATA.XML", "<metadata><id>R-1</id><brand>Acme</brand></metadata>"},
           {"preview.PNG", vestrel::test::MakePng(1, 1, [](int, int) { return 0xFF0000FFu; })}},
          "\xFF\xFE" + qorm::string::WideToUtf16Le(L"[robot]\r\n種別=垂直多関節\r\n"));
  EXPECT_TRUE(CatalogDB_importPackages(db_, Folder().wstring(), {L"R1"}).empty());
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kColName], L"R1");
  EXPECT_EQ(rows[0][kColRobotType], L"垂直多関節");
  EXPECT_EQ(rows[0][kColType], L"その他");
  EXPECT_EQ(rows[0][kColTypeOrg], L"Unknown");
  EXPECT_FALSE(std::filesystem::exists(Folder() / "R1.bmp")) << "a 1 x 1 preview has no square";
}

struct HostileCase {
  const char* name;
  std::vector<ZipEntry> entries;
};

// In each case the archive's root offers no metadata.xml that can become a row, each time for a
// different reason. The size case is one byte over 1 MiB: (1 << 20) + 1 = 1048577.
const HostileCase kHostile[] = {
    {"climbing_name", {{"../../evil", "x"}, {"../metadata.xml", Metadata("X", "abb", "robot")}}},
    {"absolute_name", {{"/tmp/evil-catalogue-test", "x"}}},
    {"link_named_metadata", {{"metadata.xml", "/etc/passwd", true}}},
    {"metadata_over_the_cap", {{"metadata.xml", std::string((1u << 20) + 1, ' ')}}},
    {"metadata_only_in_a_folder", {{"sub/metadata.xml", Metadata("X", "abb", "robot")}}},
    {"malformed_xml", {{"metadata.xml", "<metadata><id>X</metadata>"}}},
    {"nesting_1000_deep",
     {{"metadata.xml",
       [] {
         // The tags balance, so the text is well-formed and its depth is what sets it apart from
         // the malformed case.
         std::string xml;
         for (int i = 0; i < 1000; ++i) xml += "<a>";
         for (int i = 0; i < 1000; ++i) xml += "</a>";
         return xml;
       }()}}},
};

// Joins the parameter to ImportTest, so GetParam() can be used beside Package, Rows and the open
// database.
class HostilePackage : public ImportTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePackage, IsNamedAndTheNextPackageImports) {
  // An older row of the hostile package stays.
  ComponentRecord old;
  old[kColID] = L"OLD";
  old[kColName] = L"old";
  // The same file name as the package below: an import that deleted the package's earlier rows
  // before reading the archive would lose this one.
  old[kColFilename] = L"BAD";
  ASSERT_EQ(CatalogDB_execute(db_, InsertComponent(old)), 0);
  Package("BAD", GetParam().entries);
  Package("GOOD", {{"metadata.xml", Metadata("G", "abb", "robot")}});
  // BAD goes first on purpose; if a failure stopped the run, GOOD would have no row.
  EXPECT_EQ(CatalogDB_importPackages(db_, Folder().wstring(), {L"BAD", L"GOOD"}),
            std::vector<std::wstring>{L"BAD"});
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][kColID], L"OLD");
  EXPECT_EQ(rows[1][kColID], L"G");
  EXPECT_FALSE(std::filesystem::exists(temp_.path() / "evil"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/evil-catalogue-test"));
}

INSTANTIATE_TEST_SUITE_P(Import, HostilePackage, ::testing::ValuesIn(kHostile),
                         CaseName<HostileCase>);

TEST_F(ImportTest, BrokenArchivesAreNamed) {
  temp_.Write("dl/NOTZIP.qwk", "this is not a zip archive");
  Package("TRUNC", {{"metadata.xml", Metadata("T", "abb", "robot")}});
  const std::string whole = qorm::test::ReadBytes(Folder() / "TRUNC.qwk");
  // A ZIP keeps its central directory at the end, so the first half still begins like an archive
  // but has lost its index.
  temp_.Write("dl/TRUNC.qwk", whole.substr(0, whole.size() / 2));
  EXPECT_EQ(CatalogDB_importPackages(db_, Folder().wstring(), {L"NOTZIP", L"TRUNC"}),
            (std::vector<std::wstring>{L"NOTZIP", L"TRUNC"}));
  EXPECT_TRUE(Rows().empty());
}

TEST_F(ImportTest, DuplicateIdKeepsTheOlderRow) {
  Package("A", {{"metadata.xml", Metadata("SAME", "abb", "robot")}});
  Package("B", {{"metadata.xml", Metadata("SAME", "kuka", "robot")}});
  // The order of the names decides: A is inserted first, then B meets the ID already taken and is
  // returned as failed.
  EXPECT_EQ(CatalogDB_importPackages(db_, Folder().wstring(), {L"A", L"B"}),
            std::vector<std::wstring>{L"B"});
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kColFilename], L"A");
}

// A package whose name is not ASCII, in a folder whose name is not ASCII, imports under the
// "C" C++ locale every program keeps (the conversion of such a path used to throw).
TEST(ImportJapanese, PackageNameAndFolderOutsideAsciiImport) {
  qorm::test::TempDir temp;
  const std::string folder = "日本語/dl";
  const std::string name = "ロボット１号";
  // Written before the archive because this call creates the nested folders, which WriteZip needs
  // and the database, opened later, has not made yet.
  temp.Write(folder + "/" + name + ".txt", "[common]\n概要=テスト\n");
  ASSERT_TRUE(WriteZip(
      temp.path() / folder / (name + ".qwk"),
      {{"metadata.xml", Metadata("J-1", "abb", "robot")}, {"Preview.png", kGreenPreview}}));
  // Converts the path's own bytes as UTF-8, which does not depend on the C++ locale.
  const std::wstring wide_folder = qorm::string::Utf8ToWide((temp.path() / folder).native());
  CCatalogDB db;
  ASSERT_EQ(CatalogDB_open(db, wide_folder), 0);
  const std::wstring wide_name = L"ロボット１号";
  EXPECT_TRUE(CatalogDB_importPackages(db, wide_folder, {wide_name}).empty());
  std::vector<ComponentRecord> rows;
  ASSERT_EQ(CatalogDB_select(db, SelectAllComponents(), rows), 0);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][kColFilename], wide_name);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / folder / (name + ".txt")));
  EXPECT_TRUE(std::filesystem::exists(temp.path() / folder / (name + ".bmp")));
}

TEST(PackageReader, EntryStatedSmallerThanItIsIsRefused) {
  qorm::test::TempDir temp;
  const auto zip = temp / "p.qwk";
  ASSERT_TRUE(WriteZip(zip, {{"metadata.xml", std::string(5000, 'a')}}));
  // Patch the stated uncompressed size (local header and central directory) down to 10.
  std::string bytes = qorm::test::ReadBytes(zip);
  // Visits each "PK" in the file. The uncompressed size lies 22 bytes into a local header and 24
  // into a central directory entry; other matches, such as the end record, give npos and are left
  // alone.
  for (size_t at = 0; (at = bytes.find("PK", at)) != std::string::npos; ++at) {
    const std::string sig = bytes.substr(at, 4);
    const size_t field = sig == std::string("PK\x03\x04", 4)   ? at + 22
                         : sig == std::string("PK\x01\x02", 4) ? at + 24
                                                               : std::string::npos;
    // Four bytes replace four, so later offsets stay valid. The size is little-endian: 5000 is 88
    // 13 00 00 and becomes 0a 00 00 00, which is 10. The explicit length keeps the NUL bytes in
    // the string.
    if (field != std::string::npos) bytes.replace(field, 4, std::string("\x0a\0\0\0", 4));
  }
  temp.Write("p.qwk", bytes);
  PackageEntries entries;
  // The archive as a whole still reads with 0; the mismatch costs just the entry, which is
  // reported as absent.
  ASSERT_EQ(ReadPackageEntries(zip.wstring(), entries), 0);
  EXPECT_FALSE(entries.has_metadata);
  EXPECT_LE(entries.metadata.size(), 10u);
}

TEST(PackageReader, ExtractRefusesClimbingAbsoluteAndLinkEntries) {
  qorm::test::TempDir temp;
  const auto zip = temp / "p.zip";
  // Ordinary entries stand first and last, so an extractor that wrote while it checked would leave
  // ok/a.txt behind, and one that skipped the bad names would leave b.txt.
  ASSERT_TRUE(WriteZip(zip, {{"ok/a.txt", "a"},
                             {"../escape.txt", "x"},
                             {"/tmp/evil-catalogue-extract", "x"},
                             {"link", "/etc/passwd", true},
                             {"b.txt", "b"}}));
  EXPECT_EQ(ExtractZipToFolder(zip.wstring(), (temp / "out").wstring()), 1);
  // A refused entry refuses the archive: nothing of it is written.
  EXPECT_FALSE(std::filesystem::exists(temp / "out/ok/a.txt"));
  EXPECT_FALSE(std::filesystem::exists(temp / "out/b.txt"));
  EXPECT_FALSE(std::filesystem::exists(temp / "escape.txt"));
  EXPECT_FALSE(std::filesystem::exists(temp / "out/link"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/evil-catalogue-extract"));
  // The counterpart: an archive with a plain name extracts with 0, so the 1 above comes from the
  // entries and not from the call failing in general.
  ASSERT_TRUE(WriteZip(temp / "clean.zip", {{"a.txt", "a"}}));
  EXPECT_EQ(ExtractZipToFolder((temp / "clean.zip").wstring(), (temp / "c").wstring()), 0);
}

}  // namespace
