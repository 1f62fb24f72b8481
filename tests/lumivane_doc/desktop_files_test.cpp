/*
 * Checks that the desktop entry and the MIME description are written under a data folder only when
 * their text differs, and that the program path survives quoting in the Exec line, using returned
 * counts, file contents and inodes.
 */
#include "Lumivane/doc/desktop_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

// Tells a replaced file from one left alone, which equal contents would hide; 0 when stat fails.
ino_t Inode(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(DesktopFiles, WrittenOnceAndAgainOnlyWhenChanged) {
  qorm::test::TempDir dir;
  const auto desktop = dir / "data/applications/Torvek.Lumivane.desktop";
  const auto mime = dir / "data/mime/packages/Torvek.Lumivane.xml";
  std::string error;
  ASSERT_EQ(WriteDesktopFiles(dir / "data", "/opt/pack/Lumivane", &error), 2) << error;
  EXPECT_NE(qorm::test::ReadBytes(desktop).find("Exec=\"/opt/pack/Lumivane\" %f\n"),
            std::string::npos);
  EXPECT_NE(qorm::test::ReadBytes(mime).find("application/x-torvek-qvard"), std::string::npos);
  const ino_t desktop_inode = Inode(desktop);
  const ino_t mime_inode = Inode(mime);

  EXPECT_EQ(WriteDesktopFiles(dir / "data", "/opt/pack/Lumivane", &error), 0);
  EXPECT_EQ(Inode(desktop), desktop_inode);  // untouched at the second start
  EXPECT_EQ(Inode(mime), mime_inode);

  // Only the desktop entry holds the program path, so a moved program rewrites one file of the
  // two.
  EXPECT_EQ(WriteDesktopFiles(dir / "data", "/opt/new/Lumivane", &error), 1);
  EXPECT_EQ(Inode(mime), mime_inode);
}

TEST(DesktopFiles, ProgramPathIsQuotedAsOneArgument) {
  // Two layers of escaping add up: a dollar sign gets two backslashes, one backslash becomes four,
  // and a percent sign is doubled against field codes.
  EXPECT_NE(DesktopEntryText("/home/u/my $dir/100%/a\"b\\c/Lumivane")
                .find("Exec=\"/home/u/my \\\\$dir/100%%/a\\\\\"b\\\\\\\\c/Lumivane\" %f\n"),
            std::string::npos);
  EXPECT_EQ(DesktopEntryText("/home/u/line\nbreak/Lumivane"), "");
  qorm::test::TempDir dir;
  std::string error;
  // The refused path gives -1 with a message, before any folder is created.
  EXPECT_EQ(WriteDesktopFiles(dir.path(), "/a\nb", &error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(dir / "applications"));
}

}  // namespace
}  // namespace lumivane
