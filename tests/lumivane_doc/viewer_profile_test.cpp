/*
 * These tests check how the viewer's settings travel between the record in memory and the profile:
 * what is written, what a missing or odd entry loads as, and in which order the sections go. Load
 * and Save work on the process-wide application profile, so a test installs its own profile first
 * and removes it afterwards. Stored values are kept raw in the fields, and limits are applied only
 * when a value is read through an accessor. The later tests check those limits directly, without a
 * profile.
 */
#include "Lumivane/doc/viewer_profile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "libQorm/platform/profile.h"
#include "libQorm/platform/profile_file.h"
#include "tests/support/locale_guard.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace lumivane {
namespace {

using qorm::platform::FileProfile;
using qorm::test::ReadBytes;
using qorm::test::ScopedEnv;
using qorm::test::TempDir;

// The viewer's profile as a real file in a temporary settings folder, with the documents
// folder redirected there too.
class ViewerProfileFile : public ::testing::Test {
 protected:
  // Both environment variables have to be redirected before PathFor runs and before a settings
  // record is built, since the default folders in a record come from the documents folder.
  // Declaration order of the members ensures the first.
  ViewerProfileFile()
      : config_("QORM_FOLDER_APPDATA", (dir_.path() / "config").c_str()),
        documents_("QORM_FOLDER_PERSONAL", (dir_.path() / "Documents").c_str()),
        file_(FileProfile::PathFor(kViewerProfileMaker, ViewerProfileName())),
        profile_(file_) {
    qorm::platform::SetApplicationProfile(&profile_);
  }
  // Clears the process-wide pointer while profile_ still exists, so that nothing is left pointing
  // at a destroyed object.
  ~ViewerProfileFile() override { qorm::platform::SetApplicationProfile(nullptr); }

  std::string Documents() const { return (dir_.path() / "Documents").string(); }

  TempDir dir_;
  ScopedEnv config_;
  ScopedEnv documents_;
  std::filesystem::path file_;
  FileProfile profile_;
};

// The profile a record never loaded writes: every built-in default, "TransparentTool" 50.
std::string BuiltInProfileText(const std::string& documents) {
  // Each @ is a placeholder for the documents folder. Keys are listed alphabetically without
  // regard to case, so pathDefault stands between ModelingToleranceArc and SimulateSpeed, and
  // fractions carry six decimals. The comparison is byte for byte, so a new setting or a changed
  // default has to be entered here as well.
  std::string text =
      "[System]\n"
      "AnimationThreshold=10\n"
      "DisableAnimThreshold1=300000\n"
      "DisableAnimThreshold2=150000\n"
      "EnableVLVCMenu=0\n"
      "MRUList=10\n"
      "RightButtonDragTolerance=10\n"
      "ShapeArrowAngle=15.000000\n"
      "ShapeArrowLength=2.500000\n"
      "VisualStyle=2\n"
      "WheelDeltaX=6\n"
      "WheelDeltaZ=0.100000\n"
      "\n"
      "[UserDefault]\n"
      "ColorArcPath=65535\n"
      "ColorBack1b=2105376\n"
      "ColorBack2b=8421504\n"
      "ColorChain=16711935\n"
      "ColorCurrentMarker=12632256\n"
      "ColorModel=12615680\n"
      "ColorPath=65280\n"
      "ColorRapidPath=12632256\n"
      "ColorSelect=16711935\n"
      "ColorVectorMarker=96\n"
      "ColorVectorMarkerErr=65535\n"
      "CurrentMarkerSize=2\n"
      "DefaultToolLength=50.000000\n"
      "EnableAnimation=1\n"
      "EnableBAKFile=1\n"
      "EnableCulling=0\n"
      "EnableSyncDoneWindow=1\n"
      "ImportToolDir=0\n"
      "ModelingToleranceArc=0.020000\n"
      "pathDefault=@\n"
      "pathPath=@\n"
      "pathShape=@\n"
      "pathSTL=@\n"
      "pathTool=@\n"
      "SimulateSpeed=5\n"
      "Tolerance2DArc=0.010000\n"
      "TransparentModel=100\n"
      "TransparentTool=50\n"
      "VectorMarkerSize=1\n"
      "ViewAxis=1\n"
      "ViewLargeAxis=0\n"
      "ViewModel=1\n"
      "ViewPath=1\n"
      "ViewRapid=1\n"
      "ViewSTLSolid=1\n"
      "ViewVector=1\n";
  // The search goes on behind the inserted text. Without that step, a folder name containing @
  // would be found again and replaced without end.
  for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    text.replace(at, 1, documents);
    at += documents.size();
  }
  return text;
}

TEST_F(ViewerProfileFile, NamedAfterMakerAndMajorVersion) {
  EXPECT_EQ(file_.parent_path().filename(), "Torvek");
  EXPECT_EQ(file_.filename().string().rfind("Lumivane", 0), 0u);
  EXPECT_EQ(file_.extension(), ".ini");
}

// A start with Shift held: the records keep their built-ins, and exit writes them, in any
// locale.
TEST_F(ViewerProfileFile, NeverLoadedRecordWritesBuiltInDefaults) {
  // The German locale writes a decimal comma, while the file must hold a point in either locale,
  // as in 2.500000.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    qorm::test::LocaleGuard guard(locale);
    // A locale that cannot be set, for example because it is not installed, is skipped and does
    // not fail the test.
    if (!guard.ok()) continue;
    // Starting without a file makes sure that the compared bytes come from this round's Save and
    // not from the previous locale's.
    std::filesystem::remove(file_);
    // Load is deliberately not called, so TransparentTool is written as 50 and not as the 75 that
    // loading a missing key would give.
    const ViewerProfile never_loaded;
    ASSERT_TRUE(never_loaded.Save());
    EXPECT_EQ(ReadBytes(file_), BuiltInProfileText(Documents()));
  }
}

TEST_F(ViewerProfileFile, EmptyProfileLoadsMissingKeyDefaults) {
  ASSERT_TRUE(profile_.WriteString(L"Other", L"x", L"1"));  // the file exists, the keys do not
  ViewerProfile loaded;
  loaded.system.AnimationThreshold = 77;  // "System" keeps the record's value when missing
  loaded.user.ViewModel = 0;              // "UserDefault" takes the missing-key column
  loaded.Load();
  EXPECT_EQ(loaded.system.AnimationThreshold, 77);
  EXPECT_EQ(loaded.user.ViewModel, 1);
  EXPECT_EQ(loaded.user.TransparentTool, 75);
  // Apart from TransparentTool, the missing-key values equal the built-in ones, so a fresh record
  // with that one field changed serves as the expectation. The comparison covers the folders too.
  UserDefaultSettings expected;
  expected.TransparentTool = 75;
  EXPECT_EQ(loaded.user, expected);
  EXPECT_EQ(loaded.user.pathShape, (dir_.path() / "Documents").wstring());
}

TEST_F(ViewerProfileFile, EveryKeyRoundTripsUnderEitherLocale) {
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    qorm::test::LocaleGuard guard(locale);
    if (!guard.ok()) continue;
    ViewerProfile written;
    // A value for every field that differs from both of its defaults.
    int n = 1000;
    // Counting up from 1000 gives each field its own number, so two keys that were swapped in
    // loading or saving would show up as a difference. A field added to the settings must be added
    // to this list to be covered.
    for (int* field :
         {&written.system.VisualStyle, &written.system.MRUList,
          &written.system.RightButtonDragTolerance, &written.system.AnimationThreshold,
          &written.system.DisableAnimThreshold1, &written.system.DisableAnimThreshold2,
          &written.system.WheelDeltaX, &written.system.EnableVLVCMenu, &written.user.EnableBAKFile,
          &written.user.EnableSyncDoneWindow, &written.user.EnableCulling,
          &written.user.EnableAnimation, &written.user.ViewModel, &written.user.ViewSTLSolid,
          &written.user.ViewPath, &written.user.ViewRapid, &written.user.ViewVector,
          &written.user.ViewAxis, &written.user.ViewLargeAxis, &written.user.SimulateSpeed,
          &written.user.ImportToolDir, &written.user.TransparentTool,
          &written.user.TransparentModel, &written.user.CurrentMarkerSize,
          &written.user.VectorMarkerSize, &written.user.ColorPath, &written.user.ColorRapidPath,
          &written.user.ColorArcPath, &written.user.ColorModel, &written.user.ColorBack1b,
          &written.user.ColorBack2b, &written.user.ColorSelect, &written.user.ColorChain,
          &written.user.ColorCurrentMarker, &written.user.ColorVectorMarker,
          &written.user.ColorVectorMarkerErr}) {
      *field = n++;
    }
    // The fractions fit into the six decimals of the file, so reading them back gives exactly the
    // same double and the records can be compared for equality. A value such as 0.0000001 would
    // not survive.
    written.system.WheelDeltaZ = 0.25;
    written.system.ShapeArrowLength = -3.5;
    written.system.ShapeArrowAngle = 22.125;
    written.user.Tolerance2DArc = 0.005;
    written.user.ModelingToleranceArc = 0.125;
    written.user.DefaultToolLength = 1234.5;
    // The folders cover what a text file could damage: blanks, umlauts, Japanese characters and an
    // equals sign. For the last one, a line must be split at its first equals sign only, or the
    // value would lose its end.
    written.user.pathDefault = L"/data/Zeichnungen";
    written.user.pathPath = L"/data/pfade mit blank";
    written.user.pathSTL = L"/data/modelle/äöü";
    written.user.pathTool = L"/data/tools=eq";
    written.user.pathShape = L"/data/図形";
    ASSERT_TRUE(written.Save());

    ViewerProfile read;
    read.Load();
    EXPECT_EQ(read.system, written.system);
    EXPECT_EQ(read.user, written.user);
    const std::string text = ReadBytes(file_);
    // Checks the text itself, because a comma written and read under the same locale would pass
    // the round trip unnoticed.
    EXPECT_NE(text.find("WheelDeltaZ=0.250000\n"), std::string::npos);
    EXPECT_NE(text.find("DefaultToolLength=1234.500000\n"), std::string::npos);
  }
}

// What is stored is kept and written back as read; users read through the clamped accessors.
TEST_F(ViewerProfileFile, OddValuesAreKeptAndWrittenBack) {
  // The entries are written as text, past the record, because they are values that the accessors
  // would not give out. Text that is no number, such as abc, loads as 0.0.
  ASSERT_TRUE(profile_.WriteString(L"System", L"VisualStyle", L"9"));
  ASSERT_TRUE(profile_.WriteString(L"System", L"WheelDeltaZ", L"abc"));
  ASSERT_TRUE(profile_.WriteString(L"System", L"AnimationThreshold", L"0"));
  ASSERT_TRUE(profile_.WriteString(L"System", L"WheelDeltaX", L"10"));
  ASSERT_TRUE(profile_.WriteString(L"UserDefault", L"Tolerance2DArc", L"abc"));
  ViewerProfile loaded;
  loaded.Load();
  EXPECT_EQ(loaded.system.VisualStyle, 9);
  EXPECT_EQ(loaded.system.WheelDeltaZ, 0.0);
  EXPECT_EQ(loaded.system.AnimationThreshold, 0);
  // The accessor raises the stored 0 to 5, while the field itself stays 0. The next lines show the
  // same split: 10 reads as 9, and a wheel step of 0.0 reads as 0.01.
  EXPECT_EQ(loaded.system.GetAnimationThreshold(), 5);
  EXPECT_EQ(loaded.system.GetWheelDeltaX(), 9);
  EXPECT_EQ(loaded.system.GetWheelDeltaZ(), 0.01);
  EXPECT_EQ(loaded.user.Tolerance2DArc, 0.0);
  // The scene gets its settings through the limits as well, so it sees 0.001 although the field
  // holds 0.0.
  EXPECT_EQ(loaded.user.SceneSettings().Tolerance2DArc, 0.001);
  // Save writes the raw fields. Were it to use the accessors, AnimationThreshold would be written
  // as 5 and the stored 0 would be lost.
  ASSERT_TRUE(loaded.Save());
  const std::string text = ReadBytes(file_);
  EXPECT_NE(text.find("VisualStyle=9\n"), std::string::npos);
  EXPECT_NE(text.find("WheelDeltaZ=0.000000\n"), std::string::npos);
  EXPECT_NE(text.find("AnimationThreshold=0\n"), std::string::npos);
  EXPECT_NE(text.find("WheelDeltaX=10\n"), std::string::npos);
}

// Records the sections in the order they are read and written.
class OrderProfile : public qorm::platform::MemoryProfile {
 public:
  // Notes the section and then lets the memory profile answer, so recording does not change what
  // is loaded.
  std::wstring GetString(std::wstring_view section, std::wstring_view entry,
                         std::wstring_view fallback) override {
    Note(reads, section);
    return MemoryProfile::GetString(section, entry, fallback);
  }
  bool WriteStrings(std::span<const qorm::platform::ProfileValue> values) override {
    // Save hands over its values as a batch, and their order inside the batch is what counts as
    // the order of writing.
    for (const auto& v : values) Note(writes, v.section);
    return MemoryProfile::WriteStrings(values);
  }
  std::vector<std::wstring> reads, writes;

 private:
  // Adds a section only when it differs from the one before, so a run of keys from one section
  // leaves a single entry. If loading went back to an earlier section, that section would appear a
  // second time and the comparison would fail.
  static void Note(std::vector<std::wstring>& order, std::wstring_view section) {
    if (order.empty() || order.back() != section) order.emplace_back(section);
  }
};

TEST(ViewerProfileOrder, LoadSystemFirstSaveUserDefaultFirst) {
  OrderProfile profile;
  // The profile is a local object, so the pointer has to be cleared again before the test ends.
  qorm::platform::SetApplicationProfile(&profile);
  ViewerProfile record;
  record.Load();
  EXPECT_TRUE(record.Save());
  qorm::platform::SetApplicationProfile(nullptr);
  // The two orders are opposite: loading starts with System, and saving ends with it.
  EXPECT_EQ(profile.reads, (std::vector<std::wstring>{L"System", L"UserDefault"}));
  EXPECT_EQ(profile.writes, (std::vector<std::wstring>{L"UserDefault", L"System"}));
}

TEST(ViewerProfileOrder, FailedWriteIsReported) {
  qorm::platform::MemoryProfile profile;
  profile.set_fail_writes(true);
  qorm::platform::SetApplicationProfile(&profile);
  const ViewerProfile record;
  // Save passes the profile's failure on as false, which is how a caller learns that the settings
  // were not stored.
  EXPECT_FALSE(record.Save());
  qorm::platform::SetApplicationProfile(nullptr);
}

// One row of the table test: read puts raw into a fresh record and returns what the accessor makes
// of it. The name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
struct ClampCase {
  const char* name;
  int raw;
  int (*read)(int raw);
  int expected;
};

// Each of these helpers sets one field and reads it back through its accessor. Being plain
// functions with the same signature, they all fit the function pointer in ClampCase.
int AnimationThreshold(int v) { SystemSettings s; s.AnimationThreshold = v; return s.GetAnimationThreshold(); }
int WheelDeltaX(int v) { SystemSettings s; s.WheelDeltaX = v; return s.GetWheelDeltaX(); }
int MRUList(int v) { SystemSettings s; s.MRUList = v; return s.GetMRUList(); }
int SimulateSpeed(int v) { UserDefaultSettings s; s.SimulateSpeed = v; return s.GetSimulateSpeed(); }
int CurrentMarker(int v) { UserDefaultSettings s; s.CurrentMarkerSize = v; return s.GetCurrentMarkerSize(); }
int VectorMarker(int v) { UserDefaultSettings s; s.VectorMarkerSize = v; return s.GetVectorMarkerSize(); }

// Two rules are mixed here. Thresholds, wheel steps, list length and speed go to the nearest
// limit, so 99 recent files read as 20. Marker sizes outside their range fall back to the default,
// so a current marker of 7 reads as 2 and not as 6.
const ClampCase kClamps[] = {
    {"animation_0_reads_5", 0, AnimationThreshold, 5},
    {"animation_30_kept", 30, AnimationThreshold, 30},
    {"animation_1000_reads_100", 1000, AnimationThreshold, 100},
    {"wheel_10_reads_9", 10, WheelDeltaX, 9},
    {"wheel_0_reads_1", 0, WheelDeltaX, 1},
    {"wheel_6_kept", 6, WheelDeltaX, 6},
    {"mru_negative_reads_0", -4, MRUList, 0},
    {"mru_99_reads_20", 99, MRUList, 20},
    {"speed_0_reads_1", 0, SimulateSpeed, 1},
    {"speed_11_reads_10", 11, SimulateSpeed, 10},
    {"current_marker_6_kept", 6, CurrentMarker, 6},
    {"current_marker_7_reads_2", 7, CurrentMarker, 2},
    {"current_marker_negative_reads_2", -1, CurrentMarker, 2},
    {"vector_marker_0_kept", 0, VectorMarker, 0},
    {"vector_marker_3_reads_1", 3, VectorMarker, 1},
};

class SettingsClamp : public ::testing::TestWithParam<ClampCase> {};

TEST_P(SettingsClamp, ReadsWithinThePagesRange) {
  EXPECT_EQ(GetParam().read(GetParam().raw), GetParam().expected);
}

// Uses each row's name as the suffix, so that a failure names the case and not just its index.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsClamp, ::testing::ValuesIn(kClamps),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SettingsClampTolerance, WheelDeltaZWithinTheEditorsRange) {
  SystemSettings s;
  // NaN compares false with every limit, so a clamp built on comparisons alone could let it
  // through. The accessor returns the default 0.1 here, whereas 7.0 goes to the upper limit 1.0.
  s.WheelDeltaZ = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s.GetWheelDeltaZ(), 0.1);
  s.WheelDeltaZ = 7.0;
  EXPECT_EQ(s.GetWheelDeltaZ(), 1.0);
  s.WheelDeltaZ = 0.25;
  EXPECT_EQ(s.GetWheelDeltaZ(), 0.25);
}

// Both tolerances have a lower limit, 0.001 and 0.01, and NaN is treated like a value below it.
// Larger values such as 0.05 and 0.5 pass unchanged, also on their way into the scene settings.
TEST(SettingsClampTolerance, FloorsAlsoForNaN) {
  UserDefaultSettings s;
  s.Tolerance2DArc = 0.0005;
  s.ModelingToleranceArc = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(s.GetTolerance2DArc(), 0.001);
  EXPECT_EQ(s.GetModelingToleranceArc(), 0.01);
  s.Tolerance2DArc = 0.05;
  s.ModelingToleranceArc = 0.5;
  s.ImportToolDir = 1;
  const ViewerSettings scene = s.SceneSettings();
  EXPECT_EQ(scene.Tolerance2DArc, 0.05);
  EXPECT_EQ(scene.ModelingToleranceArc, 0.5);
  EXPECT_EQ(scene.ImportToolDir, 1);
}

TEST(SettingsFolders, SetterStoresEachFolder) {
  UserDefaultSettings s;
  using F = UserDefaultSettings::Folder;
  // Five different folders are stored before any is checked, so a setter that wrote to the wrong
  // field would be noticed.
  s.SetFolder(F::kPath, L"/p");
  s.SetFolder(F::kSTL, L"/s");
  s.SetFolder(F::kTool, L"/t");
  s.SetFolder(F::kShape, L"/h");
  s.SetFolder(F::kDefault, L"/d");
  EXPECT_EQ(s.pathPath, L"/p");
  EXPECT_EQ(s.pathSTL, L"/s");
  EXPECT_EQ(s.pathTool, L"/t");
  EXPECT_EQ(s.pathShape, L"/h");
  EXPECT_EQ(s.pathDefault, L"/d");
  EXPECT_EQ(s.GetFolder(F::kShape), L"/h");
}

}  // namespace
}  // namespace lumivane
