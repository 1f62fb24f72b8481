// A stand-in for the result dialog's side of the search.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Corvelle/online/brevnik_search.h"

namespace corvelle::test {

// Records what the search asks of the dialog and answers as the test says.
class RecordingUi : public BrevnikLib::BrevnikSearchUi {
 public:
  void OpenWait() override { ++waits_opened; open = true; }
  void CloseWait() override { open = false; }
  void SetWaitText(const std::wstring& text) override { last_text = text; }
  void SetWaitRange(int r) override { range = r; }
  void SetWaitPosition(int p) override { position = p; }
  bool WaitCancelled() override { return cancel_after_pages >= 0 && pages >= cancel_after_pages; }
  void Pump() override {}
  void Warn(int id) override { warnings.push_back(id); }
  void Caution(const std::wstring& text) override { cautions.push_back(text); }
  void Confirm(const std::wstring& text) override { confirmations.push_back(text); }
  bool Ask(const std::wstring& text) override {
    questions.push_back(text);
    return answer_yes;
  }
  void RowsCleared() override { rows = 0; }
  void RowsAppended(std::size_t, std::size_t count) override {
    rows += count;
    ++pages;
    if (after_page) after_page(pages);
  }

  bool open = false;
  int waits_opened = 0;
  std::wstring last_text;
  int range = -1;
  int position = -1;
  int cancel_after_pages = -1;
  bool answer_yes = true;
  std::size_t rows = 0;
  int pages = 0;
  std::vector<int> warnings;
  std::vector<std::wstring> cautions;
  std::vector<std::wstring> confirmations;
  std::vector<std::wstring> questions;
  std::function<void(int)> after_page;
  // The password prompt: how often it showed, and the text typed (none: Cancel).
  int password_prompts = 0;
  std::optional<std::wstring> typed_password;

  bool AskPassword(const BrevnikLib::ConnectionSettings&, std::wstring& password) override {
    ++password_prompts;
    if (!typed_password) return false;
    password = *typed_password;
    return true;
  }
};

}  // namespace corvelle::test
