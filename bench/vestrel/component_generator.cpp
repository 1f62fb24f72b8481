/*
 * Fills a folder with a synthetic component catalogue: a database of records and, on request, one
 * bitmap per record. WriteGeneratedCatalogue opens the database and passes one random generator
 * through each MakeComponent call, so every record depends on the draws made before it. Thumbnails
 * are computed from the record number alone, so switching them on or off leaves the records
 * unchanged. A bitmap belongs to its record through the file name column.
 */
#include "bench/vestrel/component_generator.h"

#include <string>

#include "libQorm/filesystem/path_text.h"
#include "libQorm/util/bitmap.h"

namespace vestrel::bench {

namespace {

// One row supplies the type, type_org, name prefix and synonyms together, so these four always
// agree within a record.
struct Kind {
  const wchar_t* type;
  const wchar_t* type_org;
  const wchar_t* prefix;
  const wchar_t* synonyms;
};

const Kind kKinds[] = {
    {L"ロボット", L"robot", L"R", L"ロボット robot マニピュレータ"},
    {L"ポジショナ", L"pos_rotational", L"P", L"ポジショナ positioner 回転"},
    {L"レール", L"pos_translational", L"T", L"レール rail 走行軸"},
    {L"スピンドル", L"spindle", L"S", L"スピンドル spindle 主軸"},
    {L"トーチ", L"torch", L"W", L"トーチ torch 溶接"},
    {L"グリッパー", L"gripper", L"G", L"グリッパー gripper ハンド"},
    {L"その他", L"Unknown", L"X", L""},
};

const wchar_t* const kMakers[] = {L"ファナック", L"安川電機",         L"川崎重工業", L"不二越",
                                  L"ダイヘン",   L"デンソー",         L"ABB",        L"KUKA",
                                  L"Staubli",    L"Universal Robots", L"Comau",      L"Acme"};

const wchar_t* const kWords[] = {
    L"高速", L"高精度",   L"溶接",       L"搬送",         L"パレタイジング", L"組立",
    L"塗装", L"研削",     L"バリ取り",   L"ハンドリング", L"compact",        L"heavy duty",
    L"arc",  L"spot",     L"high speed", L"long reach",   L"cleanroom",      L"food grade",
    L"中空", L"防塵防滴", L"省スペース", L"可搬",         L"軽量",           L"大型"};

}  // namespace

// Names like "R-2000iC/165F", descriptions of two or three phrases, specification texts with
// units.
ComponentRecord MakeComponent(int n, std::mt19937& random) {
  // Takes the list by reference so std::size sees the array length. Adding an entry needs no other
  // change, but it alters the modulus and therefore the generated records.
  auto pick = [&random](auto& list) { return list[random() % std::size(list)]; };
  const Kind& kind = kKinds[random() % std::size(kKinds)];
  ComponentRecord r;
  // The number keeps names distinct: n = 7 with prefix R can give "R-1007iC/165". The letter runs
  // from A to F, the last figure from 5 to 404.
  const std::wstring model = std::wstring(kind.prefix) + L"-" + std::to_wstring(1000 + n) + L"i" +
                             static_cast<wchar_t>(L'A' + random() % 6) + L"/" +
                             std::to_wstring(5 + random() % 400);
  r[kColID] = L"ID-" + std::to_wstring(n);
  r[kColName] = model;
  r[kColFilename] = L"PKG_" + std::to_wstring(n);
  // The std::wstring wrapper is needed because two plain wide pointers cannot be joined with +.
  r[kColDescription] = std::wstring(pick(kWords)) + L" " + pick(kWords) + L"用 " + kind.type +
                       L"、" + pick(kWords) + L" model";
  r[kColManufacturer] = pick(kMakers);
  r[kColManufacturerSynonym] = r[kColManufacturer] + L" maker";
  r[kColType] = kind.type;
  r[kColTypeOrg] = kind.type_org;
  r[kColTypeSynonym] = kind.synonyms;
  // The literal 0 before a month of 1 to 9 keeps the text at 14 digits, as in 20240315120000. The
  // upload date draws months 10 to 12, so it needs no padding.
  r[kColDate] = L"20240" + std::to_wstring(1 + random() % 9) + L"1512" + L"0000";
  r[kColDateUpload] = L"2023" + std::to_wstring(10 + random() % 3) + L"01";
  r[kColRevision] = std::to_wstring(1 + random() % 9);
  r[kColURL] = L"https://example.com/" + model;
  // The doubled backslash stores a backslash and the letter n, not a line break.
  r[kColComment] = L"詳細は製品情報を参照してください。\\n" + std::wstring(pick(kWords));
  // Payload and reach are drawn for every record, even where the chosen case uses neither.
  const std::wstring payload = std::to_wstring(3 + random() % 500) + L"kg";
  const std::wstring reach = std::to_wstring(500 + random() % 3000) + L"mm";
  // This draw is separate from the one for the kind. About one record in six reaches the default
  // and has no specification columns.
  switch (random() % 6) {
    case 0:
      r[kColRobotType] = L"垂直多関節";
      r[kColRobotPurpose] = pick(kWords);
      r[kColRobotMaxPayload] = payload;
      r[kColRobotReach] = reach;
      r[kColRobotAccuracy] = L"±0.0" + std::to_wstring(2 + random() % 7) + L"mm";
      break;
    case 1:
      r[kColPositioner_Type] = L"2軸";
      r[kColPositionerMaxPayload] = payload;
      r[kColPositionerRange1] = L"±180°";
      r[kColPositionerRange2] = L"±135°";
      break;
    case 2:
      r[kColSpindleType] = L"高周波";
      r[kColSpindlePurpose] = pick(kWords);
      r[kColSpindleToolAttachment] = L"HSK-A63";
      r[kColSpindleMaxSpindle] = L"24000rpm";
      r[kColSpindleCoolingType] = L"水冷";
      r[kColSpindleOutputPower] = L"11kW";
      break;
    case 3:
      r[kColTorchType] = L"空冷";
      r[kColTorchApplication] = L"MAG";
      r[kColTorchShield] = L"CO2";
      r[kColTorchTorchAngle] = L"45°";
      break;
    case 4:
      r[kColGripperType] = L"平行";
      r[kColGripperAirPressure] = L"0.5MPa";
      r[kColGripperStroke] = L"20mm";
      r[kColGripperGrippingForce] = L"300N";
      break;
    default:
      break;
  }
  return r;
}

namespace {

// A thumbnail: a coloured part on black (the transparent colour) with a shade per maker.
bool WriteThumbnail(const std::filesystem::path& file, int n) {
  constexpr int kSide = 350;
  qorm::util::CxBitmap bitmap(kSide, kSide);
  // Each remainder is taken before its offset is added, so the channels stay within 60-239, 80-239
  // and 100-249 and cannot spill into their neighbours. For n = 7 they are 139, 131 and 147.
  const std::uint32_t colour = 0xff000000u | (static_cast<std::uint32_t>(60 + n * 37 % 180) << 16) |
                               (static_cast<std::uint32_t>(80 + n * 53 % 160) << 8) |
                               static_cast<std::uint32_t>(100 + n * 71 % 150);
  const int inset = 40 + n % 60;
  for (int y = inset; y < kSide - inset; ++y) {
    // The left edge moves right one pixel every three rows, giving a slanted side. Even at the
    // largest inset, 99, the last row starts at 149 and ends before 251, so no row is empty.
    for (int x = inset + (y - inset) / 3; x < kSide - inset; ++x) bitmap.SetPixel(x, y, colour);
  }
  return bitmap.SaveImageFile(file) == 0;
}

}  // namespace

bool WriteGeneratedCatalogue(const std::filesystem::path& folder, int count, bool thumbnails) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Drops the rows of an earlier run in the same folder; its bitmaps stay unless overwritten.
  std::filesystem::remove(folder / "_catalog.db", error);
  CCatalogDB db;
  if (CatalogDB_open(db, qorm::filesystem::PathToWide(folder)) != 0) return false;
  // With a fixed seed, the same build repeats its records, and a smaller count yields the first
  // records of a larger one.
  std::mt19937 random(59);
  // One transaction spans all inserts, sparing a commit per record. A failed insert or bitmap
  // returns before COMMIT.
  db.Connection().Execute(L"BEGIN");
  for (int n = 0; n < count; ++n) {
    const ComponentRecord record = MakeComponent(n, random);
    if (CatalogDB_execute(db, InsertComponent(record)) != 0) return false;
    if (thumbnails && !WriteThumbnail(folder / (record[kColFilename] + L".bmp"), n)) {
      return false;
    }
  }
  db.Connection().Execute(L"COMMIT");
  return true;
}

}  // namespace vestrel::bench
