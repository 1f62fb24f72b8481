// The .vzq drawing (torveklib::cadcam::kvq): its header, its entities and the text format.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Lumivane/scene/kvq_entity.h"
#include "libQorm/math/point.h"

namespace torveklib::cadcam {

// The paper names of the paper codes 0-12.
inline constexpr const char* kPaperNames[] = {"A0", "A1", "A2", "A3", "A4", "A5",  "B0",
                                              "B1", "B2", "B3", "B4", "B5", "FREE"};
inline constexpr int kPaperFree = 12;

// The paper code of a text: the first of A0, A1, ... B5 that occurs anywhere in it decides;
// 12 (FREE) when none does.
int PaperCodeFromText(std::wstring_view text);

// A drawing: the header of a .vzq file and the entities in drawing order. The drawing owns
// its entities; a copy copies every entity.
class kvq : public std::vector<std::unique_ptr<kvq_entity>> {
 public:
  double version = 2.0;
  double scale = 1.0;
  // The drawing area; top is the larger y.
  qorm::math::Rect area;
  // Paper code 0-12 (see kPaperNames).
  int paper = 3;
  double yaL = 1.0;
  // YA_A in radians (degrees in the file).
  double yaA = 0;
  double ymR = 0.6;

  // An empty drawing with the header defaults.
  kvq();
  kvq(const kvq& other);
  kvq& operator=(const kvq& other);
  kvq(kvq&&) noexcept = default;
  kvq& operator=(kvq&&) noexcept = default;
  virtual ~kvq() = default;

  // Sets every header field to its default (version 2, scale 1, an A3 area of 420 × 297
  // centred on the origin, paper A3, YA_L 1, YA_A 15°, YM_R 0.6); the entities stay.
  void SetDefaults();

  // Reads a .vzq file: appends its entities and sets the header fields it names. Malformed
  // values read as 0 and unknown lines are skipped. Returns 0, or 1 (the drawing unchanged)
  // when the file cannot be opened or read.
  int Read(const std::filesystem::path& path);
  // The same over the file's bytes (text in the ANSI code page, lines ended by CR LF or LF).
  void ReadBytes(std::string_view bytes);

  // Writes the header and every entity as a .vzq file in the ANSI code page with CR LF,
  // replacing the file only when the whole text was written. Returns 0, or 1 (any previous
  // file untouched) when the file cannot be written.
  int Write(const std::filesystem::path& path) const;
  // The text that Write puts in the file. A line break inside a text is written as a blank,
  // since each text must stay on one line.
  std::string WriteBytes() const;

 private:
  void CopyEntities(const kvq& other);
};

}  // namespace torveklib::cadcam
