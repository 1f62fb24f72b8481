// The document's questions and warnings for command-line drivers: warnings go to stderr, the
// file-type question and every file dialog are cancelled, the others take their defaults.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "Lumivane/doc/ui_sink.h"

namespace qorm::bench {

struct StderrUi : lumivane::UiSink {
  void Warning(const std::wstring& text) override {
    std::fprintf(stderr, "warning: %ls\n", text.c_str());
  }
  std::optional<int> ChooseFileType(const std::wstring&, const std::wstring&) override {
    return std::nullopt;
  }
  std::optional<qorm::math::Point3> AskNcStartPoint() override {
    return qorm::math::Point3(0.0, 0.0, 500.0);
  }
  std::optional<lumivane::AngleFixChoice> AskAngleFix() override {
    return lumivane::AngleFixChoice{};
  }
};

}  // namespace qorm::bench
