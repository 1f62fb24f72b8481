// The questions and warnings of the document's file import as the UI-free code asks them.
#pragma once

#include <optional>
#include <string>

#include "libQorm/math/point3.h"

namespace lumivane {

// The angle-fix dialog's answer: the repair mode and whether repaired points keep a mark.
struct AngleFixChoice {
  int fixType = 2;
  int keepFixedMark = 1;
};

// The dialogs and warning boxes of the import (the main window's, or a recording fake).
class UiSink {
 public:
  virtual ~UiSink() = default;
  // A warning box ("警告") with `text`.
  virtual void Warning(const std::wstring& text) = 0;
  // The file-type dialog for `fileName` (no folder) over the ';'-separated `typeList`: the
  // chosen index, or nothing on Cancel.
  virtual std::optional<int> ChooseFileType(const std::wstring& fileName,
                                            const std::wstring& typeList) = 0;
  // The start point of a G-code import; nothing on Cancel.
  virtual std::optional<qorm::math::Point3> AskNcStartPoint() = 0;
  // The angle-fix dialog for a path with unusable orientations; nothing on Cancel.
  virtual std::optional<AngleFixChoice> AskAngleFix() = 0;
};

}  // namespace lumivane
