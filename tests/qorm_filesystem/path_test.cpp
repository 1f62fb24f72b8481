/*
 * Pins down the text rules of Path on a platform where only '/' separates: how a path splits,
 * joins, trims, and changes or compares its extension. Most rules stand as rows of a table that a
 * parameterized test runs through one by one, and several tests also go the other way, so that
 * joining and splitting, or replacing and restoring, must agree. The last test covers the passage
 * between file system bytes and wide text, which must lose nothing even for names that are not
 * valid UTF-8.
 */
#include "libQorm/filesystem/path.h"

#include <gtest/gtest.h>

#include <string>

#include "libQorm/filesystem/path_text.h"

using qorm::filesystem::CompareNamesNoCase;
using qorm::filesystem::Path;
using qorm::filesystem::PathToWide;
using qorm::filesystem::WideToPath;

namespace {

// The result becomes part of the test's name, so a case name may hold only letters, digits and
// underscores and must be unique within its table.
std::string CaseName(const char* name) {
  return name;
}

// ---- splitting -------------------------------------------------------------------------

struct SplitCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* parent;
  const wchar_t* file_name;
  const wchar_t* stem;
  const wchar_t* extension;
};

// The stem ends before the last point, unless that point is the first character of the name. The
// extension follows the last point even then, so "/a/.settings" gives the stem ".settings" and
// also the extension "settings", and joining the two does not rebuild the name. A trailing
// separator means an empty file name: "/a/b/" has the parent "/a/b". The root has neither parent
// nor name.
const SplitCase kSplit[] = {
    {"folder_and_file", L"/work/part.stl", L"/work", L"part.stl", L"part", L"stl"},
    {"bare_name", L"part", L"", L"part", L"part", L""},
    {"two_points", L"/a/archive.tar.gz", L"/a", L"archive.tar.gz", L"archive.tar", L"gz"},
    {"only_leading_point", L"/a/.settings", L"/a", L".settings", L".settings", L"settings"},
    {"trailing_point", L"a/b.", L"a", L"b.", L"b", L""},
    {"point_in_folder_only", L"/a.d/make", L"/a.d", L"make", L"make", L""},
    {"file_below_root", L"/part.stl", L"/", L"part.stl", L"part", L"stl"},
    {"root_has_no_parent", L"/", L"", L"", L"", L""},
    {"backslash_is_ordinary", L"C:\\work\\part.stl", L"", L"C:\\work\\part.stl", L"C:\\work\\part",
     L"stl"},
    {"backslash_inside_name", L"/a/b\\c.txt", L"/a", L"b\\c.txt", L"b\\c", L"txt"},
    {"trailing_separator", L"/a/b/", L"/a/b", L"", L"", L""},
    {"empty_is_no_path", L"", L"", L"", L"", L""},
};

class PathSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PathSplit, PartsOfThePath) {
  const SplitCase& c = GetParam();
  Path path(c.path);
  EXPECT_EQ(path.GetParentPath().GetText(), c.parent);
  EXPECT_EQ(path.GetFileName(), c.file_name);
  EXPECT_EQ(path.GetStem(), c.stem);
  EXPECT_EQ(path.GetExtension(), c.extension);
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PathSplit, ::testing::ValuesIn(kSplit),
                         [](const auto& i) { return CaseName(i.param.name); });

// ---- joining ---------------------------------------------------------------------------

struct JoinCase {
  const char* name;
  const wchar_t* base;
  const wchar_t* added;
  const wchar_t* joined;
};

// Separators at the end of the base collapse before one is put in, so "/a///" and "b" give "/a/b",
// while "///" counts as the root and gives "/b". An empty base means no path, and adding a name to
// it leaves it empty rather than making a relative path.
const JoinCase kJoin[] = {
    {"plain", L"/a", L"b", L"/a/b"},
    {"several_trailing_separators", L"/a///", L"b", L"/a/b"},
    {"onto_root", L"/", L"b", L"/b"},
    {"onto_root_with_repeats", L"///", L"b", L"/b"},
    {"relative", L"a", L"b.txt", L"a/b.txt"},
    {"backslash_kept", L"a\\", L"b", L"a\\/b"},
    {"no_path_stays_no_path", L"", L"b", L""},
};

class PathJoin : public ::testing::TestWithParam<JoinCase> {};

TEST_P(PathJoin, AppendAndCombineAgreeAndSplitBack) {
  const JoinCase& c = GetParam();
  Path base(c.base);
  Path combined = base.Combine(c.added);
  EXPECT_EQ(combined.GetText(), c.joined);
  EXPECT_EQ(base.GetText(), c.base) << "Combine must leave the receiver unchanged";

  // Append changes the receiver and also returns the result, whereas Combine above returned a new
  // path. Combine therefore has to be checked first, while base still holds its original text.
  Path appended = base.Append(c.added);
  EXPECT_EQ(base.GetText(), c.joined);
  EXPECT_EQ(appended, base);

  // The other way: splitting the joined path gives back the (trimmed) base and the name.
  if (!combined.IsEmpty()) {
    // The base is built anew from the table because Append has already changed the variable. For
    // "///" and "b" the joined path is "/b", whose parent "/" equals the trimmed base.
    EXPECT_EQ(combined.GetParentPath(), Path(c.base).TrimTrailingSeparator());
    EXPECT_EQ(combined.GetFileName(), c.added);
  }
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PathJoin, ::testing::ValuesIn(kJoin),
                         [](const auto& i) { return CaseName(i.param.name); });

struct TrimCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* trimmed;
};

// Trimming stops at the last separator of a root, so "///" becomes "/" and not the empty text,
// which would mean no path.
const TrimCase kTrim[] = {
    {"root_kept", L"/", L"/"},       {"repeated_root_becomes_root", L"///", L"/"},
    {"folder", L"/a/b//", L"/a/b"},  {"backslash_not_a_separator", L"a\\", L"a\\"},
    {"empty_stays_empty", L"", L""},
};

class PathTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(PathTrim, TrailingSeparatorsGo) {
  Path path(GetParam().path);
  EXPECT_EQ(path.TrimTrailingSeparator().GetText(), GetParam().trimmed);
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PathTrim, ::testing::ValuesIn(kTrim),
                         [](const auto& i) { return CaseName(i.param.name); });

// ---- extensions ------------------------------------------------------------------------

struct ReplaceCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* extension;
  const wchar_t* result;
};

// The new extension may come with or without its point. An empty one still leaves the point, so
// "/a/b.dat" becomes "/a/b.". A name whose only point leads it counts as having no extension here,
// so "bak" is added to ".settings" instead of replacing "settings".
const ReplaceCase kReplace[] = {
    {"without_point", L"/a/b.dat", L"txt", L"/a/b.txt"},
    {"with_point", L"/a/b.dat", L".txt", L"/a/b.txt"},
    {"no_extension_yet", L"/a/b", L"txt", L"/a/b.txt"},
    {"empty_leaves_lone_point", L"/a/b.dat", L"", L"/a/b."},
    {"last_extension_only", L"/a/x.tar.gz", L"zip", L"/a/x.tar.zip"},
    {"leading_point_name", L"/a/.settings", L"bak", L"/a/.settings.bak"},
    {"bare_name_stays_relative", L"b.dat", L"txt", L"b.txt"},
    {"below_root", L"/b.dat", L"txt", L"/b.txt"},
};

class PathReplaceExtension : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(PathReplaceExtension, NewExtensionOnTheSameFolder) {
  const ReplaceCase& c = GetParam();
  Path path(c.path);
  EXPECT_EQ(path.ReplaceExtension(c.extension).GetText(), c.result);
  // Back again: the original extension restores the original path.
  Path original(c.path);
  // Stem and name are equal where there was no extension to replace, and such a path can't be
  // restored this way: for "/a/b" the empty extension would give "/a/b.", and for ".settings.bak"
  // the extension "settings" would give ".settings.settings".
  if (original.GetStem() != original.GetFileName()) {
    EXPECT_EQ(path.ReplaceExtension(original.GetExtension()), original);
  }
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PathReplaceExtension, ::testing::ValuesIn(kReplace),
                         [](const auto& i) { return CaseName(i.param.name); });

struct HasExtensionCase {
  const char* name;
  const wchar_t* path;
  const wchar_t* extension;
  bool expected;
};

// The whole last extension has to match, with or without a point in the one asked for. The final
// row uses full-width letters, which a comparison folding only ASCII would find different.
const HasExtensionCase kHasExtension[] = {
    {"upper_case_file", L"/a/B.STL", L"stl", true},
    {"with_point", L"/a/b.stl", L".STL", true},
    {"mixed_case", L"/a/b.Src", L"SRC", true},
    {"prefix_is_not_enough", L"/a/b.stl", L"st", false},
    {"longer_is_not_equal", L"/a/b.st", L"stl", false},
    {"last_extension_counts", L"/a/b.stl.bak", L"stl", false},
    {"full_width_letters_fold", L"/a/b.\uFF33\uFF34\uFF2C", L"\uFF53\uFF54\uFF4C", true},
};

class PathHasExtension : public ::testing::TestWithParam<HasExtensionCase> {};

TEST_P(PathHasExtension, IgnoresCase) {
  const HasExtensionCase& c = GetParam();
  EXPECT_EQ(Path(c.path).HasExtension(c.extension), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Filesystem, PathHasExtension, ::testing::ValuesIn(kHasExtension),
                         [](const auto& i) { return CaseName(i.param.name); });

TEST(PathText, AppendTextChangesReceiverAndConcatDoesNot) {
  Path path(L"/a/b.dat");
  Path concatenated = path.Concat(L".bak");
  EXPECT_EQ(concatenated.GetText(), L"/a/b.dat.bak");
  EXPECT_EQ(path.GetText(), L"/a/b.dat");
  // AppendText adds the text to the receiver itself and returns the result, so path and returned
  // must both equal what Concat built on the side.
  Path returned = path.AppendText(L".bak");
  EXPECT_EQ(path, concatenated);
  EXPECT_EQ(returned, concatenated);
  EXPECT_EQ(path.Assign(L"/x").GetText(), L"/x");
}

TEST(PathText, CompareNamesNoCaseOrdersLikeUpperCase) {
  EXPECT_EQ(CompareNamesNoCase(L"Prog.SRC", L"prog.src"), 0);
  EXPECT_EQ(CompareNamesNoCase(L"\u00C4bc", L"\u00E4BC"), 0);
  // '_' sorts after the letters once they are upper case.
  EXPECT_LT(CompareNamesNoCase(L"a", L"_"), 0);
  // '_' is 0x5F, between 'A' at 0x41 and 'a' at 0x61, so folding to lower case would turn this
  // result round.
  EXPECT_GT(CompareNamesNoCase(L"_", L"a"), 0);
  // Where one name is the beginning of the other, the shorter comes first, whatever its case.
  EXPECT_LT(CompareNamesNoCase(L"ab", L"ABC"), 0);
  EXPECT_GT(CompareNamesNoCase(L"ABC", L"ab"), 0);
}

TEST(PathConversion, FileSystemBytesSurviveTheRoundTrip) {
  // UTF-8 names decode to their characters; bytes that are not UTF-8 (a Shift_JIS name,
  // a lone continuation byte, an overlong form) still name the same file afterwards.
  const std::string names[] = {
      "/data/\xC3\xA4rger.stl",      // ärger.stl
      "/data/\x82\xA0\x82\xA2.src",  // Shift_JIS
      "/data/a\x80z",                // stray continuation byte
      "/data/\xC0\xAF",              // overlong '/'
      "/data/\xED\xA0\x80",          // encoded surrogate
      "/data/\xF0\x9F\x98\x80.txt",  // outside the BMP
      "/data/cut\xE3\x81",           // sequence cut off at the end
  };
  for (const std::string& bytes : names) {
    // The braces matter: with parentheses this line would declare a function taking a parameter
    // called bytes.
    Path path{std::filesystem::path(bytes)};
    EXPECT_EQ(path.ToFsPath().native(), bytes);
    // A lax decoder would turn the overlong C0 AF into a '/' and so add a separator that the file
    // system doesn't see.
    EXPECT_EQ(path.GetParentPath().GetText(), L"/data") << "an escaped byte is never a '/'";
    // The free conversions agree with Path's and never throw, whatever the global locale.
    EXPECT_EQ(PathToWide(std::filesystem::path(bytes)), path.GetText());
    EXPECT_EQ(WideToPath(path.GetText()).native(), bytes);
  }
  EXPECT_EQ(PathToWide(std::filesystem::path("/日本語/a.dxf")), L"/日本語/a.dxf");
  EXPECT_EQ(WideToPath(L"ロボット１号.qwk").native(), "ロボット１号.qwk");
  EXPECT_EQ(Path(std::filesystem::path(names[0])).GetFileName(), L"\u00E4rger.stl");
  // The indexes 0 and 5 depend on the order of the names above, so new entries belong at the end.
  EXPECT_EQ(Path(std::filesystem::path(names[5])).GetStem(), L"\U0001F600");
  EXPECT_EQ(Path(L"/x/\u00E4").ToFsPath().native(), "/x/\xC3\xA4");
}

}  // namespace
