// Safe extraction of ZIP archives and the archive writer, with archives made in the test.
#include "libQorm/filesystem/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"
#include "tests/support/zip_fixture.h"

namespace qorm::filesystem {
namespace {

namespace fs = std::filesystem;
using qorm::test::ZipItem;

// Every file, folder and link below `root`, as relative paths in sorted order.
std::vector<std::string> Tree(const fs::path& root) {
  // Lists what is on disk after an extraction, so one comparison checks both what was written and
  // that nothing else was.
  std::vector<std::string> out;
  std::error_code ec;
  // A root that does not exist gives an empty list rather than an error.
  if (!fs::exists(root, ec)) return out;
  // The iterator does not descend into linked folders, so what lies behind a link is not listed
  // under `root`. With `ec` a failed step ends the walk instead of throwing.
  for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    out.push_back(fs::relative(it->path(), root).string());
  }
  // Directory order is unspecified, hence the sort. It compares bytes: "VELMORA.PATH" comes before
  // "sub", and names starting with a UTF-8 lead byte come last.
  std::sort(out.begin(), out.end());
  return out;
}

TEST(ZipEntryName, DecodesSplitsAndRefuses) {
  struct Case {
    const char* name;
    // A std::string rather than a char pointer, because the "zero" case holds a NUL in the middle.
    // Its length of 3 is passed explicitly; a plain literal would end at "a" and be an acceptable
    // name.
    std::string raw;
    std::vector<std::wstring> parts;  // empty: refused
  };
  // Both slashes separate, and "." and empty parts are dropped. A name is refused when it climbs
  // above its start, is absolute, names a drive, holds a NUL or has no part left. The UTF-8 bytes
  // E8 A1 A8 and the CP932 bytes 95 5C must give the same character, although 5C alone is a
  // backslash.
  const Case cases[] = {
      {"plain", "PATHS/a.path", {L"PATHS", L"a.path"}},
      {"backslash", "PATHS\\a.path", {L"PATHS", L"a.path"}},
      {"dots and empties", "./PATHS//./a.path", {L"PATHS", L"a.path"}},
      {"folder entry", "MODELS/", {L"MODELS"}},
      {"utf8", "\xE8\xA1\xA8.pdf", {L"\u8868.pdf"}},
      // CP932 "表" is 0x95 0x5C: its trail byte is no separator.
      {"cp932 trail byte", "\x95\x5C.pdf", {L"\u8868.pdf"}},
      {"climbs", "../../x", {}},
      {"absolute", "/abs/x", {}},
      {"absolute backslash", "\\abs\\x", {}},
      {"drive", "C:\\x", {}},
      {"climbs through backslashes", "a\\..\\..\\x", {}},
      {"climbs from a folder", "PATHS/../../x", {}},
      {"only dots", "./", {}},
      {"zero", std::string("a\0b", 3), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parts = SplitZipEntryName(c.raw);
    if (c.parts.empty()) {
      EXPECT_FALSE(parts.has_value());
    } else {
      // Stops here on an empty result, since the next line dereferences it.
      ASSERT_TRUE(parts.has_value());
      EXPECT_EQ(*parts, c.parts);
    }
  }
}

// Refused archives write nothing anywhere: neither in the destination nor beside it.
TEST(ZipReader, RefusedArchivesWriteNothing) {
  struct Case {
    const char* name;
    std::vector<ZipItem> items;
    ZipLimits limits;
  };
  // This harmless entry stands first in each archive. Its absence afterwards shows that the whole
  // archive is checked before the first byte is written.
  const ZipItem good{"PATHS/a.path", "path"};
  ZipLimits few;
  // The "too many" archive has three entries, one over this limit.
  few.maxEntries = 2;
  ZipLimits small;
  // "path" and "1234" are 4 bytes each. Either fits alone, but their sum of 8 exceeds 7, so the
  // limit has to count the whole archive.
  small.maxTotalBytes = 7;
  ZipLimits noRoom;
  // 2^63 - 1 bytes, a reserve that no real disk can leave free. Halving the maximum leaves
  // headroom for adding entry sizes without wrapping round to a small number.
  noRoom.freeSpaceReserve = ~std::uint64_t{0} / 2;
  const Case cases[] = {
      {"climbs", {good, {"../../x", "evil"}}, {}},
      {"absolute", {good, {"/abs/x", "evil"}}, {}},
      {"drive", {good, {"C:\\x", "evil"}}, {}},
      {"backslash climb", {good, {"a\\..\\..\\x", "evil"}}, {}},
      {"folder climb", {good, {"PATHS/../../x", "evil"}}, {}},
      {"link entry", {good, {"link", "/etc/passwd", S_IFLNK | 0777}}, {}},
      {"fifo entry", {good, {"pipe", "", S_IFIFO | 0644}}, {}},
      {"too many", {good, {"b", "1"}, {"c", "2"}}, few},
      {"too large", {good, {"b", "1234"}}, small},
      {"no room", {good}, noRoom},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qorm::test::TempDir dir;
    ASSERT_TRUE(qorm::test::WriteZipItems(dir / "a.zip", c.items));
    // The destination lies three folders down so that climbing names would land where the test can
    // see them: "../../x" from here is deep/x, still inside the temporary folder that Tree()
    // lists.
    fs::create_directories(dir / "deep/deeper/out");
    ZipReader reader;
    // Opening succeeds even for these archives; it is the extraction that refuses them.
    ASSERT_TRUE(reader.Open(dir / "a.zip"));
    EXPECT_EQ(reader.ExtractAll(dir / "deep/deeper/out", {}, c.limits), ZipExtract::kRefused);
    // ExtractItem is called without ExtractAll's verdict, so it has to refuse the link by its own
    // check.
    if (std::string(c.name) == "link entry") {
      EXPECT_EQ(reader.ExtractItem(dir / "deep/deeper/out", L"link"), ZipExtract::kRefused);
    }
    // Only the archive and the folders made above remain.
    EXPECT_EQ(Tree(dir.path()), (std::vector<std::string>{"a.zip", "deep", "deep/deeper",
                                                          "deep/deeper/out"}));
  }
}

TEST(ZipReader, ExtractsNamesFoldersAndReplacesEarlierEntries) {
  qorm::test::TempDir dir;
  // "velmora.path" and "./velmora.path" reduce to the same path, so the later one replaces the
  // earlier. "VELMORA.PATH" differs in case and stays a file of its own.
  ASSERT_TRUE(qorm::test::WriteZipItems(
      dir / "a.zip", {{"Paths/", ""},
                      {"Paths/One.path", "first"},
                      {"velmora.path", "old"},
                      {"VELMORA.PATH", "upper"},
                      {"./velmora.path", "new"},
                      {"\x95\x5C.pdf", "pdf"},
                      {"sub\\deep\\file.txt", "deep"}}));
  ZipReader reader;
  ASSERT_TRUE(reader.Open(dir / "a.zip"));
  const fs::path out = dir / "out";
  // The destination does not exist yet; extraction creates it.
  EXPECT_EQ(reader.ExtractAll(out), ZipExtract::kOk);
  // "sub" and "sub/deep" have no entries of their own: they are made as parents of file.txt.
  EXPECT_EQ(Tree(out), (std::vector<std::string>{"Paths", "Paths/One.path", "VELMORA.PATH",
                                                 "sub", "sub/deep", "sub/deep/file.txt",
                                                 "velmora.path", "\xE8\xA1\xA8.pdf"}));
  EXPECT_EQ(qorm::test::ReadBytes(out / "velmora.path"), "new");

  // One entry: an exact name first, else one in another case.
  const fs::path one = dir / "one";
  // The entry "velmora.path" comes earlier in the archive and matches when case is ignored. The
  // content "upper" checked below proves that the exact name won.
  EXPECT_EQ(reader.ExtractItem(one, L"VELMORA.PATH"), ZipExtract::kOk);
  // No entry has this exact spelling, so the match ignores case. The file is written under the
  // archive's spelling, Paths/One.path, not the one asked for.
  EXPECT_EQ(reader.ExtractItem(one, L"paths/one.PATH"), ZipExtract::kOk);
  EXPECT_EQ(reader.ExtractItem(one, L"part.stl"), ZipExtract::kNotFound);
  EXPECT_EQ(Tree(one), (std::vector<std::string>{"Paths", "Paths/One.path", "VELMORA.PATH"}));
  EXPECT_EQ(qorm::test::ReadBytes(one / "VELMORA.PATH"), "upper");
}

// Links planted in an existing destination are neither followed nor written through.
TEST(ZipReader, PlantedLinksAreNotFollowed) {
  qorm::test::TempDir dir;
  const fs::path outside = dir / "outside";
  fs::create_directories(outside);
  dir.Write("outside/victim.txt", "keep");
  const fs::path out = dir / "out";
  fs::create_directories(out);
  // If this link were followed, PATHS/a.path would be written as outside/a.path.
  fs::create_directory_symlink(outside, out / "PATHS");
  // If this one were written through, victim.txt would be overwritten with "new".
  fs::create_symlink(outside / "victim.txt", out / "note.txt");
  ASSERT_TRUE(qorm::test::WriteZipItems(
      dir / "a.zip", {{"PATHS/a.path", "evil"}, {"note.txt", "new"}, {"b.txt", "b"}}));
  ZipReader reader;
  ASSERT_TRUE(reader.Open(dir / "a.zip"));
  EXPECT_EQ(reader.ExtractAll(out), ZipExtract::kIoError);  // the linked folder fails
  // The failed folder does not stop the later entries: note.txt and b.txt are still extracted, and
  // the error shows only in the overall result.
  EXPECT_EQ(Tree(outside), std::vector<std::string>{"victim.txt"});
  EXPECT_EQ(qorm::test::ReadBytes(outside / "victim.txt"), "keep");
  // The link itself is replaced by a regular file, which is why its target keeps its content.
  EXPECT_FALSE(fs::is_symlink(out / "note.txt"));
  EXPECT_EQ(qorm::test::ReadBytes(out / "note.txt"), "new");
  EXPECT_EQ(qorm::test::ReadBytes(out / "b.txt"), "b");
}

// An entry that yields more bytes than it declares fails and leaves no file; the others go on.
TEST(ZipReader, EntryLongerThanDeclaredFails) {
  qorm::test::TempDir dir;
  ASSERT_TRUE(qorm::test::WriteZipItems(dir / "a.zip",
                                        {{"long.bin", "0123456789"}, {"ok.txt", "fine"}}));
  // The entry now declares 4 bytes but yields 10.
  qorm::test::DeclareZipEntrySize(dir / "a.zip", "long.bin", 4);
  ZipReader reader;
  ASSERT_TRUE(reader.Open(dir / "a.zip"));
  EXPECT_EQ(reader.ExtractAll(dir / "out"), ZipExtract::kIoError);
  // Not even the first 4 bytes of long.bin are left behind.
  EXPECT_EQ(Tree(dir / "out"), std::vector<std::string>{"ok.txt"});
}

// A small archive whose entry declares gigabytes once filled the destination with them.
TEST(ZipReader, EntryDeclaringFarMoreThanItsCompressedBytesIsRefused) {
  qorm::test::TempDir dir;
  ASSERT_TRUE(qorm::test::WriteZipItems(dir / "a.zip", {{"big.path", std::string(2000, 'x')},
                                                        {"ok.txt", "fine"}}));
  ZipLimits limits;
  // With 2,000 compressed bytes the largest size that passes is 2,000 × 1000 = 2,000,000.
  limits.maxRatio = 1000;
  // 2,000 stored bytes declared as 2 GiB - 1: over 1000:1.
  ASSERT_TRUE(qorm::test::DeclareZipEntrySize(dir / "a.zip", "big.path", 0x7FFFFFFF));
  {
    // The inner block ends the reader's life before the archive is patched again below.
    ZipReader reader;
    ASSERT_TRUE(reader.Open(dir / "a.zip"));
    EXPECT_EQ(reader.ExtractAll(dir / "out", {}, limits), ZipExtract::kRefused);
    EXPECT_EQ(reader.ExtractItem(dir / "out", L"big.path", {}, limits), ZipExtract::kRefused);
    // The refusal comes before the destination folder is created.
    EXPECT_FALSE(fs::exists(dir / "out"));
  }
  // At 1000:1 exactly, and below the floor whatever the ratio, the entry is extracted (here
  // it then fails, since it holds fewer bytes than it declares).
  for (std::uint32_t declared : {2000000u, 1u << 20}) {
    ASSERT_TRUE(qorm::test::DeclareZipEntrySize(dir / "a.zip", "big.path", declared));
    ZipReader reader;
    ASSERT_TRUE(reader.Open(dir / "a.zip"));
    // kIoError instead of kRefused shows that the ratio check let the entry through: 2,000,000 /
    // 2,000 is 1000, which is not above the limit, and 1,048,576 / 2,000 is about 524.
    EXPECT_EQ(reader.ExtractAll(dir / "out", {}, limits), ZipExtract::kIoError) << declared;
  }
}

TEST(ZipReader, CancelAndNoArchive) {
  qorm::test::TempDir dir;
  ASSERT_TRUE(qorm::test::WriteZipItems(dir / "a.zip", {{"a", "1"}, {"b", "2"}}));
  ZipReader reader;
  // Extracting before a successful Open reports kNotFound.
  EXPECT_EQ(reader.ExtractAll(dir / "out"), ZipExtract::kNotFound);
  EXPECT_FALSE(reader.Open(dir / "missing.zip"));
  dir.Write("not.zip", "plain text, no archive");
  EXPECT_FALSE(reader.Open(dir / "not.zip"));
  // The same reader opens a good archive after two failed attempts.
  ASSERT_TRUE(reader.Open(dir / "a.zip"));
  int calls = 0;
  // The first call raises `calls` to 1, and 1 < 1 is false, so the callback cancels at once. A
  // count of 1 afterwards shows that it is not called again.
  EXPECT_EQ(reader.ExtractAll(dir / "out", [&](std::uint64_t, std::uint64_t) { return ++calls < 1; }),
            ZipExtract::kCancelled);
  EXPECT_EQ(calls, 1);
}

TEST(ZipWriter, WritesFoldersAndFilesInOrder) {
  qorm::test::TempDir dir;
  dir.Write("src/a.txt", std::string(100000, 'a'));
  ZipWriter writer;
  ASSERT_TRUE(writer.Create(dir / "out.zip", 1));
  // The first argument is the name inside the archive, the second the file on disk, so one source
  // can be added under two names.
  ASSERT_TRUE(writer.AddFile("a.txt", dir / "src/a.txt"));
  ASSERT_TRUE(writer.AddDirectory("PATHS/"));
  ASSERT_TRUE(writer.AddFile("PATHS/b.txt", dir / "src/a.txt"));
  std::uint64_t last = 0;
  // The comma expression stores the progress and then yields true, which lets the writing go on.
  ASSERT_TRUE(writer.Close([&](std::uint64_t done, std::uint64_t) { return (last = done), true; }));
  EXPECT_EQ(qorm::test::ZipNames(dir / "out.zip"),
            (std::vector<std::string>{"a.txt", "PATHS/", "PATHS/b.txt"}));
  EXPECT_EQ(qorm::test::ZipEntryBytes(dir / "out.zip", "PATHS/b.txt"), std::string(100000, 'a'));

  // A cancelled archive is not written.
  ZipWriter cancelled;
  ASSERT_TRUE(cancelled.Create(dir / "no.zip", 1));
  ASSERT_TRUE(cancelled.AddFile("a.txt", dir / "src/a.txt"));
  // AddFile succeeds before this; the cancellation surfaces as Close returning false.
  EXPECT_FALSE(cancelled.Close([](std::uint64_t, std::uint64_t) { return false; }));
  EXPECT_FALSE(fs::exists(dir / "no.zip"));
}

}  // namespace
}  // namespace qorm::filesystem
