/*
 * Imports packages one at a time: the archive's metadata and the property text beside it fill one
 * record, which is normalised, stored in the database and followed by its thumbnail. Both readers
 * must run before NormalizeComponent, since it needs the type from the metadata and the tool kind
 * from the property text. A package that fails is noted by name and the loop goes on. The rows
 * share one outer transaction, so the final COMMIT decides whether the batch is kept.
 */
#include "TorvekVestrel/core/package_import.h"

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>

#include "TorvekVestrel/core/keyword_tables.h"
#include "TorvekVestrel/core/package_reader.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/ini_file.h"
#include "libQorm/filesystem/regular_file.h"
#include "libQorm/filesystem/text_file.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/string_helpers.h"
#include "libQorm/util/bitmap.h"

namespace vestrel {

namespace {

using Clock = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time does not distort the timings.
double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Bounds the nesting before parsing, because the XML parser recurses into nested elements and a
// very deep document could exhaust the stack.
constexpr int kMaxXmlDepth = 64;
constexpr std::uint64_t kMaxPropertyBytes = 1u << 20;
constexpr int kThumbnailSide = 350;

// Decoded by the text probe; false for codes 0, 7 and 8.
bool DecodeByProbe(std::string_view bytes, std::wstring& text) {
  const auto mode =
      qorm::filesystem::TextModeForEncoding(qorm::filesystem::TextEncodingProbe().Detect(bytes));
  // On failure `text` keeps its old content, so callers must not rely on it being cleared.
  if (!mode) return false;
  text = qorm::filesystem::DecodeText(bytes, *mode);
  return true;
}

// The deepest element nesting of an XML text, counted over its tags; comments, processing
// instructions and declarations do not count. Stops counting past `limit`.
int XmlDepth(std::string_view xml, int limit) {
  int depth = 0;
  int deepest = 0;
  // For "<a><b/><c></c></a>" the depth goes 1 at a, is unchanged by b, 2 at c, then back to 1 and
  // 0; the result is 2.
  for (size_t at = xml.find('<'); at != std::string_view::npos; at = xml.find('<', at + 1)) {
    const char next = at + 1 < xml.size() ? xml[at + 1] : '\0';
    if (next == '/') {
      --depth;
      continue;
    }
    if (next == '?' || next == '!') continue;
    const size_t close = xml.find('>', at);
    // A self-closing element has no end tag to bring the depth down again, so it must not raise
    // it.
    if (close != std::string_view::npos && close > at && xml[close - 1] == '/') continue;
    deepest = std::max(deepest, ++depth);
    // Leaves with limit + 1, for example 65 for a limit of 64, which is enough for the caller's
    // comparison.
    if (deepest > limit) break;
  }
  return deepest;
}

struct PropertyColumn {
  const wchar_t* section;
  const wchar_t* key;
  int column;
};

// The section is part of the lookup because keys repeat: 種別 occurs under robot, positioner, torch,
// spindle and gripper, each with its own column.
const PropertyColumn kPropertyColumns[] = {
    {L"common", L"掲載日", kColDateUpload},
    {L"common", L"概要", kColDescription},
    {L"common", L"URL", kColURL},
    {L"common", L"備考", kColComment},
    {L"robot", L"種別", kColRobotType},
    {L"robot", L"用途", kColRobotPurpose},
    {L"robot", L"可搬重量", kColRobotMaxPayload},
    {L"robot", L"繰り返し精度", kColRobotAccuracy},
    {L"positioner", L"種別", kColPositioner_Type},
    {L"positioner", L"可搬重量", kColPositionerMaxPayload},
    {L"positioner", L"動作範囲1軸目", kColPositionerRange1},
    {L"positioner", L"動作範囲2軸目", kColPositionerRange2},
    {L"positioner", L"全長", kColPositionerLength},
    {L"positioner", L"ストローク", kColPositionerStroke},
    {L"torch", L"種別", kColTorchType},
    {L"torch", L"適用", kColTorchApplication},
    {L"torch", L"シールド", kColTorchShield},
    {L"torch", L"トーチ角度", kColTorchTorchAngle},
    {L"torch", L"ロボット対応", kColTorchCompatibleRobot},
    {L"spindle", L"種別", kColSpindleType},
    {L"spindle", L"用途", kColSpindlePurpose},
    {L"spindle", L"工具装着種", kColSpindleToolAttachment},
    {L"spindle", L"最高回転数", kColSpindleMaxSpindle},
    {L"spindle", L"冷却方式", kColSpindleCoolingType},
    {L"spindle", L"出力", kColSpindleOutputPower},
    {L"spindle", L"軸振れ", kColSpindleShaftRunout},
    {L"gripper", L"種別", kColGripperType},
    {L"gripper", L"使用空気圧", kColGripperAirPressure},
    {L"gripper", L"ストローク", kColGripperStroke},
    {L"gripper", L"把持力", kColGripperGrippingForce},
    {L"gripper", L"繰り返し精度", kColGripperAccuracy},
};

// Gives fourteen digits from year to second, each part padded with zeros, so comparing the texts
// orders them by local time.
std::wstring LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
  return qorm::string::Utf8ToWide(text);
}

// The centre square of the preview scaled to the thumbnail size, written as a 24-bit BMP.
void WriteThumbnail(const std::string& png, const std::filesystem::path& target) {
  qorm::util::CxBitmap picture;
  if (png.empty() || picture.LoadImageData(png) != 0) return;
  const int w = picture.GetWidth();
  const int h = picture.GetHeight();
  // A 640 x 480 preview gives half = 240 and the rectangle (80, 0) to (560, 480), so the sides are
  // cropped and the picture is not distorted.
  const int half = std::min(w, h) / 2;
  qorm::util::CxBitmap square;
  if (qorm::util::CopyBitmapRect(picture, square,
                                 {w / 2 - half, h / 2 - half, w / 2 + half, h / 2 + half}) != 0 ||
      square.Scale({kThumbnailSide, kThumbnailSide}) != 0) {
    return;
  }
  square.SaveImageFile(target);
}

}  // namespace

bool ReadPackageMetadata(std::string_view bytes, ComponentRecord& record) {
  std::wstring text;
  if (!DecodeByProbe(bytes, text)) return false;
  // A leading byte order mark is dropped so that the parser's text begins with the markup.
  if (!text.empty() && text.front() == 0xFEFF) text.erase(0, 1);
  // The parser gets UTF-8 whatever the package's encoding was, which is why the values below are
  // converted back with Utf8ToWide.
  const std::string xml = qorm::string::WideToUtf8(text);
  if (XmlDepth(xml, kMaxXmlDepth) > kMaxXmlDepth) return false;
  boost::property_tree::ptree tree;
  try {
    std::istringstream in(xml);
    boost::property_tree::read_xml(in, tree);
  } catch (const boost::property_tree::ptree_error&) {
    return false;
  }
  const std::pair<const char*, int> paths[] = {
      {"metadata.id", kColID},
      {"metadata.libraryName", kColName},
      {"metadata.brand", kColManufacturer},
      {"metadata.type", kColType},
      {"metadata.positionerType", kColPositionerType},
      {"metadata.reach", kColRobotReach},
      {"metadata.revision", kColRevision},
  };
  // Reached only after a successful parse, which keeps the record unchanged on failure. A missing
  // element writes an empty text over the old value.
  for (const auto& [path, column] : paths) {
    record[column] = qorm::string::Utf8ToWide(tree.get<std::string>(path, ""));
  }
  return true;
}

std::wstring ReadPackageProperties(std::string_view bytes, ComponentRecord& record) {
  std::wstring text;
  // The size is tested first, so an oversized text is not decoded at all. The columns are still
  // assigned from the empty text, leaving no older values behind.
  if (bytes.size() > kMaxPropertyBytes || !DecodeByProbe(bytes, text)) text.clear();
  qorm::filesystem::IniFile ini;
  ini.Parse(text);
  for (const PropertyColumn& p : kPropertyColumns)
    record[p.column] = ini.GetValue(p.section, p.key);
  record[kColExtended].clear();
  // The tool kind has no column here; it is returned in lower case because NormalizeComponent
  // compares it exactly.
  return qorm::string::ToLower(ini.GetValue(L"common", L"工具種別"));
}

std::vector<std::wstring> CatalogDB_importPackages(CCatalogDB& db,
                                                   const qorm::filesystem::Path& folder,
                                                   const std::vector<std::wstring>& names,
                                                   const CatalogUi& ui, CatalogTimings* timings) {
  std::vector<std::wstring> failed;
  if (names.empty()) return failed;
  ui.OpenWait(L"ローカルデータベース構築中...", static_cast<int>(names.size()), 0, false);
  CatalogTimings unused;
  // Lets the loop add up its times without testing for null when the caller wants none.
  CatalogTimings& time = timings != nullptr ? *timings : unused;
  // One commit for the whole import (a flush per package costs more than the rest of it);
  // each package's replace is a savepoint inside it.
  const bool batched = db.Connection().Execute(L"BEGIN") == 0;
  for (const std::wstring& name : names) {
    ui.StepWait(name);
    qorm::filesystem::Path base = folder;
    base.Append(name);
    // The extension is appended to the text, not replaced, so a name with a dot such as "arm.v2"
    // gives "arm.v2.qwk" and not "arm.qwk".
    const std::filesystem::path qwk = qorm::filesystem::Path(base.GetText() + L".qwk").ToFsPath();
    const std::filesystem::path txt = qorm::filesystem::Path(base.GetText() + L".txt").ToFsPath();
    const std::filesystem::path bmp = qorm::filesystem::Path(base.GetText() + L".bmp").ToFsPath();
    std::error_code ec;
    // Skipped before anything is read or removed, so the package's .txt stays and its name is not
    // reported here.
    if (!std::filesystem::is_regular_file(qwk, ec)) continue;

    PackageEntries entries;
    ComponentRecord record;
    auto start = Clock::now();
    // A failure here does not end the pass: the property text is still read and removed before the
    // package is counted as failed.
    const bool metadata = ReadPackageEntries(qwk, entries) == 0 && entries.has_metadata &&
                          ReadPackageMetadata(entries.metadata, record);
    time.unzip_ms += MsSince(start);
    if (record[kColName].empty()) record[kColName] = name;
    record[kColFilename] = name;
    // Set before NormalizeComponent, which replaces it only when the package states a type.
    record[kColTypeOrg] = L"Unknown";
    record[kColAuthor].clear();
    record[kColTags].clear();

    std::string properties;
    // One byte above the limit is allowed so that a text that is too long can be told from one of
    // exactly 1 MiB.
    qorm::filesystem::ReadRegularFile(txt, properties, kMaxPropertyBytes + 1);
    const std::wstring tool_kind = ReadPackageProperties(properties, record);
    qorm::filesystem::RemovePath(txt);

    NormalizeComponent(record, tool_kind);
    record[kColDate] = LocalTimeText();
    start = Clock::now();
    // The metadata test comes first, so an unreadable package does not touch the rows already
    // stored for that name.
    const bool stored = metadata && CatalogDB_replacePackage(db, name, record) == 0;
    time.database_ms += MsSince(start);
    // Leaving before the thumbnail step keeps the old picture together with the old rows.
    if (!stored) {
      failed.push_back(name);
      continue;
    }
    start = Clock::now();
    WriteThumbnail(entries.preview, bmp);
    time.thumbnail_ms += MsSince(start);
  }
  // When BEGIN failed, for instance inside a transaction that was already open, there is no
  // transaction of this function's own to commit.
  if (batched) {
    const auto start = Clock::now();
    if (db.Connection().Execute(L"COMMIT") != 0) {
      // Nothing was stored: every package of the batch counts as not imported.
      db.Connection().Execute(L"ROLLBACK");
      failed = names;
    }
    time.database_ms += MsSince(start);
  }
  ui.CloseWait();
  return failed;
}

}  // namespace vestrel
