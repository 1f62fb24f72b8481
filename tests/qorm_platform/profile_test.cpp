/*
 * Checks the INI-style profile store at three levels: the text format, the file that carries it,
 * and the helpers that keep doubles as text. The file tests write through one FileProfile and
 * mostly read through another object or the raw bytes, so a value held only in memory cannot pass.
 * Several of them bring in a second writer, as another object, a child process or a held lock, to
 * show that updates are neither lost nor half written. The double tests instead install a
 * MemoryProfile as the application profile, which has to be cleared before that object dies.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "libQorm/platform/named_lock.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"
#include "libQorm/platform/profile_values.h"
#include "tests/support/child_process.h"
#include "tests/support/locale_guard.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using qorm::platform::FileProfile;
using qorm::platform::MemoryProfile;
using qorm::platform::ProfileSections;
using qorm::test::ReadBytes;
using qorm::test::TempDir;

namespace {

class ProfileFileTest : public ::testing::Test {
 protected:
  // Must stay declared before file_, whose initializer uses it; members are built in declaration
  // order.
  TempDir dir_;
  fs::path file_ = dir_ / "Torvek" / "Lumivane1.ini";
};

// The input mixes root and section values and names System before DialogData, so the expected
// bytes show that the order comes from the writer. Root values, those with an empty section name,
// carry no header and must precede the first one, or they would read back as part of a section.
TEST_F(ProfileFileTest, LayoutRootFirstThenSectionsSorted) {
  FileProfile profile(file_);
  const qorm::platform::ProfileValue values[] = {
      {L"System", L"Skin", L"3"},
      {L"", L"LastPath", L"/opt/pack/Lumivane"},
      {L"DialogData", L"Dialog:381:CloseApp", L"0"},
      {L"", L"LastVersion", L"1.0.0.0"},
  };
  ASSERT_TRUE(profile.WriteStrings(values)) << profile.last_error();
  EXPECT_EQ(ReadBytes(file_),
            "LastPath=/opt/pack/Lumivane\nLastVersion=1.0.0.0\n\n"
            "[DialogData]\nDialog:381:CloseApp=0\n\n"
            "[System]\nSkin=3\n");
}

TEST(ProfileText, ReadsHandEditedText) {
  const ProfileSections sections = qorm::platform::ParseProfileText(
      "; settings\r\nLastPath=/a\r\n\r\n[System]\r\nSkin=3\r\nSkin=4\r\nno value line\r\n"
      "# note\r\n[UserDefault]\r\nTolerance2DArc=0.010000\r\nEmpty=\r\n");
  EXPECT_EQ(sections.at(L"").at(L"LastPath"), L"/a");
  EXPECT_EQ(sections.at(L"System").at(L"Skin"), L"3") << "the first of duplicates counts";
  // One entry covers two rules: the second Skin adds nothing, and the line without an equals sign
  // is dropped instead of becoming an entry with empty text.
  EXPECT_EQ(sections.at(L"System").size(), 1u);
  EXPECT_EQ(sections.at(L"UserDefault").at(L"Tolerance2DArc"), L"0.010000");
  // at() throws for a missing key, so this tells an entry with empty text from an absent one.
  EXPECT_EQ(sections.at(L"UserDefault").at(L"Empty"), L"");
}

struct RoundTripCase {
  // Becomes part of the test's name, so it has to be unique and hold just letters, digits and
  // underscores.
  const char* name;
  std::wstring section;
  std::wstring entry;
  std::wstring text;
};

// The rows use characters that mean something to the file format in places where they are plain
// data. In the backslash row the stored text is \x41\\n, which must not come back as the letter A
// or with a line break in it.
const RoundTripCase kRoundTrips[] = {
    {"plain", L"System", L"Skin", L"3"},
    {"root_value", L"", L"LastPath", L"/home/user/bin/Lumivane"},
    {"equals_in_entry_and_text", L"DialogData", L"Property:a=b", L"x=y"},
    {"line_breaks_and_tab", L"UserDefault", L"Multi", L"line1\r\nline2\tend"},
    {"leading_bracket_and_comment_marks", L"WindowPlacement", L"[;#key", L";[x]"},
    {"bracket_in_section", L"Sec]tion[", L"k", L"v"},
    {"backslashes_and_escape_lookalike", L"S", L"C:\\x41\\", L"\\x41\\\\n"},
    {"blanks_at_ends", L"S", L" k ", L"  v  "},
    {"japanese", L"\u30c0\u30a4\u30a2\u30ed\u30b0", L"\u540d\u524d", L"\u78ba\u8a8d"},
    {"empty_text", L"S", L"k", L""},
};

class ProfileRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(ProfileRoundTrip, ValueReadsBackFromFile) {
  const RoundTripCase& c = GetParam();
  TempDir dir;
  FileProfile writer(dir / "p.ini");
  ASSERT_TRUE(writer.WriteString(c.section, c.entry, c.text)) << writer.last_error();
  // A second write to the same file makes the first value survive a rewrite, and shows that its
  // text did not spill over into the entries that follow.
  ASSERT_TRUE(writer.WriteString(L"Other", L"After", L"kept"));
  FileProfile reader(dir / "p.ini");
  // The default differs from the texts in the table, so the empty_text row passes only if the
  // entry was really stored.
  EXPECT_EQ(reader.GetString(c.section, c.entry, L"missing"), c.text);
  EXPECT_EQ(reader.GetString(L"Other", L"After", L"missing"), L"kept");
}

INSTANTIATE_TEST_SUITE_P(Platform, ProfileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& i) { return std::string(i.param.name); });

// Lookup ignores case, and a write under another spelling replaces the value while the file keeps
// the spelling first used. A second section or entry in the bytes would mean that the write had
// missed the existing one.
TEST_F(ProfileFileTest, NamesMatchWithoutCase) {
  FileProfile profile(file_);
  ASSERT_TRUE(profile.WriteString(L"UserDefault", L"Tolerance2DArc", L"0.010000"));
  EXPECT_EQ(profile.GetString(L"userdefault", L"TOLERANCE2DARC", L""), L"0.010000");
  ASSERT_TRUE(profile.WriteString(L"USERDEFAULT", L"tolerance2darc", L"0.020000"));
  EXPECT_EQ(ReadBytes(file_), "[UserDefault]\nTolerance2DArc=0.020000\n");
}

TEST(ProfileInt, WholeIntegersOnly) {
  MemoryProfile p;
  // The default 99 is expected wherever the text is not wholly an integer: 12x does not give 12,
  // nor does 1.5 give 1.
  const std::pair<const wchar_t*, int> cases[] = {{L"12", 12}, {L"-5", -5},  {L"12x", 99},
                                                  {L"", 99},   {L"abc", 99}, {L"1.5", 99}};
  for (const auto& [text, expected] : cases) {
    p.WriteString(L"S", L"k", text);
    EXPECT_EQ(p.GetInt(L"S", L"k", 99), expected) << std::wstring(text).size();
  }
  EXPECT_EQ(p.GetInt(L"S", L"missing", 7), 7);
  // The smallest int is written as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  ASSERT_TRUE(p.WriteInt(L"S", L"k", -2147483647 - 1));
  EXPECT_EQ(p.GetString(L"S", L"k", L""), L"-2147483648");
  EXPECT_EQ(p.GetInt(L"S", L"k", 0), -2147483647 - 1);
}

TEST_F(ProfileFileTest, TwoProfileObjectsWritingDifferentKeysBothSurvive) {
  FileProfile first(file_);
  FileProfile second(file_);
  EXPECT_EQ(second.GetString(L"System", L"A", L"none"), L"none");  // second has read the file
  ASSERT_TRUE(first.WriteString(L"System", L"A", L"1"));
  // At this point second last read the file before A was in it. Writing from that old view would
  // drop A, so a write has to merge into what the file holds now.
  ASSERT_TRUE(second.WriteString(L"System", L"B", L"2"));
  ASSERT_TRUE(first.WriteString(L"UserDefault", L"C", L"3"));
  EXPECT_EQ(first.GetString(L"System", L"B", L""), L"2") << "another writer's value is seen";
  FileProfile fresh(file_);
  EXPECT_EQ(fresh.GetString(L"System", L"A", L""), L"1");
  EXPECT_EQ(fresh.GetString(L"System", L"B", L""), L"2");
  EXPECT_EQ(fresh.GetString(L"UserDefault", L"C", L""), L"3");
}

TEST_F(ProfileFileTest, ConcurrentProgramsLoseNoValue) {
  constexpr int kEach = 40;
  std::vector<pid_t> children;
  // The children are all started before the first is waited for, so that their writes can overlap
  // in the one file.
  for (const char* prefix : {"a", "b", "c"}) {
    children.push_back(qorm::platform::SpawnProcess(
        qorm::test::ChildArgs({"profile-keys", file_.string(), prefix, std::to_string(kEach)})));
    ASSERT_GT(children.back(), 0);
  }
  for (pid_t child : children) {
    int code = -1;
    ASSERT_EQ(qorm::platform::WaitForProcess(child, 60s, &code),
              qorm::platform::WaitStatus::kExited);
    EXPECT_EQ(code, 0);
  }
  FileProfile profile(file_);
  int missing = 0;
  for (const wchar_t* prefix : {L"a", L"b", L"c"}) {
    for (int i = 0; i < kEach; ++i) {
      // The expected value equals the entry's own name, for example a0 under a0, so a lost value
      // and a mixed-up one both count as missing. In all 3 x 40 = 120 entries are looked up.
      const std::wstring entry = prefix + std::to_wstring(i);
      if (profile.GetString(L"System", entry, L"") != entry) ++missing;
    }
  }
  EXPECT_EQ(missing, 0);
}

TEST_F(ProfileFileTest, WriterKilledMidWriteLeavesAWholeProfile) {
  FileProfile profile(file_);
  // Written before the child starts, so each of its rewrites has to carry this value along.
  ASSERT_TRUE(profile.WriteString(L"System", L"Skin", L"3"));
  const fs::path ready = dir_ / "ready";
  const pid_t child = qorm::platform::SpawnProcess(
      qorm::test::ChildArgs({"profile-rewrite", file_.string(), ready.string()}));
  ASSERT_GT(child, 0);
  ASSERT_TRUE(qorm::test::WaitForFile(ready, 30s));
  // Lets the writer get into its rewriting loop; wherever the kill strikes, the file must hold.
  std::this_thread::sleep_for(30ms);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  ASSERT_EQ(qorm::platform::WaitForProcess(child, 10s), qorm::platform::WaitStatus::kExited);

  // The file holds one complete value and the older ones; the dead writer's lock is gone.
  const std::wstring big = profile.GetString(L"UserDefault", L"Big", L"");
  // A full 1,048,576 characters are expected, so a shortened value fails here. The check also
  // guards the big[0] below against an empty string.
  ASSERT_EQ(big.size(), 1u << 20);
  // The value must be one character repeated; a different one would show that two rewrites had
  // been mixed.
  EXPECT_EQ(big.find_first_not_of(big[0]), std::wstring::npos);
  EXPECT_EQ(profile.GetString(L"System", L"Skin", L""), L"3");
  // A lock left by the dead writer would make this write fail after the lock time-out.
  ASSERT_TRUE(profile.WriteString(L"System", L"Skin", L"4")) << profile.last_error();
}

TEST_F(ProfileFileTest, StrayTemporaryOfDeadWriterIsIgnoredThenRemoved) {
  FileProfile profile(file_);
  ASSERT_TRUE(profile.WriteString(L"System", L"Skin", L"3"));
  const std::string before = ReadBytes(file_);
  // The content is cut off in mid-line and holds another Skin, so reading it by mistake would give
  // 9 instead of 3.
  const fs::path stray = dir_.Write("Torvek/.Lumivane1.ini.Ab12Cd", "[System]\nSkin=9\nBro");
  FileProfile reader(file_);
  EXPECT_EQ(reader.GetString(L"System", L"Skin", L""), L"3");
  EXPECT_EQ(ReadBytes(file_), before);
  // Removal is expected of the next write; the read before it is only required to ignore the
  // stray.
  ASSERT_TRUE(reader.WriteString(L"System", L"Other", L"1"));
  EXPECT_FALSE(fs::exists(stray));
  EXPECT_EQ(reader.GetString(L"System", L"Skin", L""), L"3");
}

TEST_F(ProfileFileTest, WriteFailsUnchangedWhileAnotherWriterHoldsTheLock) {
  // The short lock time-out keeps the expected failure below from holding up the test.
  FileProfile profile(file_, 100ms);
  ASSERT_TRUE(profile.WriteString(L"System", L"Skin", L"3"));
  const std::string before = ReadBytes(file_);
  qorm::platform::LockFile other;
  // The lock is held by this same process, so it has to keep out other objects here as well as
  // other programs.
  ASSERT_EQ(other.Acquire(FileProfile::LockPathFor(file_), 0ms),
            qorm::platform::LockStatus::kAcquired);
  EXPECT_FALSE(profile.WriteString(L"System", L"Skin", L"4"));
  EXPECT_FALSE(profile.last_error().empty());
  EXPECT_EQ(ReadBytes(file_), before);
  other.Release();
  EXPECT_TRUE(profile.WriteString(L"System", L"Skin", L"4"));
}

TEST(ProfilePath, UnderSettingsFolderPerMaker) {
  TempDir dir;
  qorm::test::ScopedEnv env("QORM_FOLDER_APPDATA", dir.path().c_str());
  EXPECT_EQ(FileProfile::PathFor(L"Torvek", L"Lumivane1"), dir / "Torvek" / "Lumivane1.ini");
  // A name with a parent step must stay inside the maker's folder; joined as it stands, its parent
  // path would end in "..".
  EXPECT_EQ(FileProfile::PathFor(L"Torvek", L"../x").parent_path(), dir / "Torvek");
}

class ProfileDoubles : public ::testing::Test {
 protected:
  void SetUp() override { qorm::platform::SetApplicationProfile(&profile_); }
  // The application profile points at this fixture's member, so it is cleared before the member is
  // destroyed.
  void TearDown() override { qorm::platform::SetApplicationProfile(nullptr); }
  MemoryProfile profile_;
};

TEST_F(ProfileDoubles, SixDecimalTextWhateverTheLocale) {
  // German writes a decimal comma, so formatting that followed the locale would store 0,123457,
  // and reading by the locale would go wrong at the point.
  qorm::test::LocaleGuard german("de_DE.UTF-8");
  ASSERT_TRUE(qorm::mfc::WriteProfileDouble(L"UserDefault", L"Tolerance2DArc", 0.1234567));
  EXPECT_EQ(profile_.GetString(L"UserDefault", L"Tolerance2DArc", L""), L"0.123457");
  EXPECT_DOUBLE_EQ(qorm::mfc::GetProfileDouble(L"UserDefault", L"Tolerance2DArc", 5), 0.123457);
  ASSERT_TRUE(qorm::mfc::WriteProfileDouble(L"UserDefault", L"Negative", -2.5));
  EXPECT_EQ(profile_.GetString(L"UserDefault", L"Negative", L""), L"-2.500000");
}

TEST_F(ProfileDoubles, MissingGivesDefaultThroughSixDecimalText) {
  EXPECT_DOUBLE_EQ(qorm::mfc::GetProfileDouble(L"UserDefault", L"ModelingToleranceArc", 0.02),
                   0.02);
  // The default takes the same way as a stored value: 1e-7 becomes 0.000000 as text and reads back
  // as 0. The 0.02 above survives because six decimals hold it.
  EXPECT_DOUBLE_EQ(qorm::mfc::GetProfileDouble(L"UserDefault", L"Tiny", 1e-7), 0.0);
}

TEST_F(ProfileDoubles, TextThatIsNoNumberReadsZero) {
  profile_.WriteString(L"UserDefault", L"Bad", L"abc");
  profile_.WriteString(L"UserDefault", L"Comma", L"12,5");
  EXPECT_EQ(qorm::mfc::GetProfileDouble(L"UserDefault", L"Bad", 7), 0.0);
  // Reading stops at the comma and keeps the 12 before it. Text with no leading number gives 0,
  // not the default 7, which is for missing entries.
  EXPECT_EQ(qorm::mfc::GetProfileDouble(L"UserDefault", L"Comma", 7), 12.0);
}

TEST_F(ProfileDoubles, WriteFailureIsPassedOnAndWithoutProfileNothingIsWritten) {
  profile_.set_fail_writes(true);
  EXPECT_FALSE(qorm::mfc::WriteProfileDouble(L"S", L"k", 1));
  // Replaces the fixture's profile in mid-test; TearDown setting null once more does no harm.
  qorm::platform::SetApplicationProfile(nullptr);
  EXPECT_FALSE(qorm::mfc::WriteProfileDouble(L"S", L"k", 1));
  EXPECT_DOUBLE_EQ(qorm::mfc::GetProfileDouble(L"S", L"k", 1.5), 1.5);
}

TEST(DialogDataKeys, FormedFromPlacementKeyAndName) {
  EXPECT_EQ(qorm::mfc::DialogPlacementKey(356u), L"Dialog:356");
  EXPECT_EQ(qorm::mfc::DialogPlacementKey(L"IDD_IMPORT"), L"Dialog:IDD_IMPORT");
  EXPECT_EQ(qorm::mfc::PropertySheetPlacementKey(L"Settings"), L"Property:Settings");
  // The entry is the placement key, a colon and the value's name, so the same name in two dialogs
  // gives two entries.
  EXPECT_EQ(qorm::mfc::DialogDataEntry(qorm::mfc::DialogPlacementKey(381u), L"CloseApp"),
            L"Dialog:381:CloseApp");
}

}  // namespace
