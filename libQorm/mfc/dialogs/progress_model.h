// The window-free rules of the progress window: percentage, the percentage line, the
// remaining-time estimate and the wait dialog's scale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qorm::mfc {

// The percentage of `pos` in lower..upper: (pos - lower) * 100 / (upper - lower) + 0.5,
// truncated, at most 100; 0 for an empty range (upper not above lower). Computed without
// overflow for any 64-bit values.
int ProgressPercent(std::int64_t lower, std::int64_t upper, std::int64_t pos);

// The remaining-time text for `percent` done after `elapsed_seconds`, e.g.
// "   (残り時間: 約 4分 30秒)"; "   (残り時間: 計算中)" at 0 %.
std::wstring RemainingTimeText(int percent, std::int64_t elapsed_seconds);

// The wait dialog's display scale for a range of `count` steps: 100 up to 100 steps, 10 up to
// 1,000, else `current`.
std::int64_t WaitDialogScale(std::int64_t count, std::int64_t current);

// The state behind the percentage line: range, position, display scale, update gating.
class ProgressModel {
 public:
  // What SetPos asks the window to show.
  struct Update {
    std::wstring line;  // the percentage line
    int percent = 0;
  };

  void SetRange(std::int64_t lower, std::int64_t upper);
  std::int64_t lower() const { return lower_; }
  std::int64_t upper() const { return upper_; }
  std::int64_t pos() const { return pos_; }
  void set_scale(std::int64_t scale) { scale_ = scale > 0 ? scale : 1; }
  std::int64_t scale() const { return scale_; }
  void set_update_step(int step) { update_step_ = step; }
  void set_last_percent(int percent) { last_percent_ = percent; }
  int last_percent() const { return last_percent_; }
  void set_show_remaining(bool on) { show_remaining_ = on; }
  bool show_remaining() const { return show_remaining_; }
  void set_suffix(std::wstring suffix) { suffix_ = std::move(suffix); }
  // Stores the position without updating the display.
  void StorePos(std::int64_t pos) { pos_ = pos; }

  // Moves to `pos` (at 100 % the position becomes the upper bound). Returns the new line
  // "%d%%    %s/%s%s" (position and upper bound divided by the scale, with thousands
  // separators, then the suffix, then the remaining time when it is shown and more than 5 s
  // have passed) when the percentage grew by at least the update step since the last line;
  // nothing otherwise.
  std::optional<Update> SetPos(std::int64_t pos, std::int64_t elapsed_seconds);

 private:
  std::int64_t lower_ = 0;
  std::int64_t upper_ = 100;
  std::int64_t pos_ = 0;
  std::int64_t scale_ = 1;
  int update_step_ = 1;
  int last_percent_ = 0;
  bool show_remaining_ = false;
  std::wstring suffix_;
};

}  // namespace qorm::mfc
