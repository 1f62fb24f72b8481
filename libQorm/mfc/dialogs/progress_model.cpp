/*
 * Turns a position in a range into a percentage, a text line and a time estimate, and decides when
 * a new line is worth showing. SetPos ties the helpers together and remembers the last percentage
 * it reported.
 */
#include "libQorm/mfc/dialogs/progress_model.h"

#include "libQorm/string/format.h"
#include "libQorm/string/string_helpers.h"

namespace qorm::mfc {
namespace {

std::wstring Grouped(std::int64_t value) {
  std::wstring text = std::to_wstring(value);
  return string::InsertThousandsSeparators(text);
}

}  // namespace

int ProgressPercent(std::int64_t lower, std::int64_t upper, std::int64_t pos) {
  if (upper <= lower) return 0;
  // Each bound is converted before subtracting, since the difference of two 64-bit values may not
  // fit in 64 bits.
  const long double done = static_cast<long double>(pos) - static_cast<long double>(lower);
  const long double span = static_cast<long double>(upper) - static_cast<long double>(lower);
  // Adding one half rounds to the nearest percent: in 0..200, position 1 gives 1 and position 199
  // already gives 100.
  const long double percent = done * 100.0L / span + 0.5L;
  if (percent >= 100.0L) return 100;
  return static_cast<int>(percent);
}

std::wstring RemainingTimeText(int percent, std::int64_t elapsed_seconds) {
  if (percent <= 0) return L"   (残り時間: 計算中)";
  // Assumes the rest goes at the average pace so far: 25 % after 90 s gives 75 * 90 / 25 = 270 s,
  // shown as 4 minutes 30 seconds. The early return for 0 % also keeps this from dividing by zero.
  const std::int64_t r = (100 - percent) * elapsed_seconds / percent;
  if (r <= 9) return L"   (残り時間: 約 10秒以内)";
  if (r <= 60) return string::FormatText(L"   (残り時間: 約 %ld秒)", static_cast<long>(r));
  if (r >= 3600) {
    return string::FormatText(L"   (残り時間: 約 %d時間 %d分)", static_cast<int>(r / 3600),
                              static_cast<int>(r % 3600 / 60));
  }
  return string::FormatText(L"   (残り時間: 約 %d分 %d秒)", static_cast<int>(r / 60),
                            static_cast<int>(r % 60));
}

std::int64_t WaitDialogScale(std::int64_t count, std::int64_t current) {
  if (count <= 100) return 100;
  if (count <= 1000) return 10;
  return current;
}

void ProgressModel::SetRange(std::int64_t lower, std::int64_t upper) {
  lower_ = lower;
  upper_ = upper;
}

std::optional<ProgressModel::Update> ProgressModel::SetPos(std::int64_t pos,
                                                           std::int64_t elapsed_seconds) {
  const int percent = ProgressPercent(lower_, upper_, pos);
  // Rounding reaches 100 % early, so the position is moved up to match: at 199 of 200 the line
  // reads 200/200.
  if (percent == 100 && upper_ > lower_) pos = upper_;
  std::optional<Update> update;
  // The last percentage changes only when a line is produced, so small moves add up: with a step
  // of 5, going from 0 to 3 gives nothing and reaching 5 gives a line. After a move backwards
  // nothing is shown until the old percentage is passed by a step.
  if (percent - last_percent_ >= update_step_) {
    update.emplace();
    update->percent = percent;
    update->line = string::FormatText(L"%d%%    %s/%s%s", percent, Grouped(pos / scale_),
                                      Grouped(upper_ / scale_), suffix_);
    if (show_remaining_ && elapsed_seconds > 5) {
      update->line += RemainingTimeText(percent, elapsed_seconds);
    }
    last_percent_ = percent;
  }
  pos_ = pos;
  return update;
}

}  // namespace qorm::mfc
