// Switches the C and C++ global locales for one test and restores them afterwards.
#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace qorm::test {

class LocaleGuard {
 public:
  // Tries to make `name` the process locale; ok() tells whether it exists on this machine.
  explicit LocaleGuard(const char* name) : saved_c_(std::setlocale(LC_ALL, nullptr)) {
    saved_cpp_ = std::locale();
    if (std::setlocale(LC_ALL, name) == nullptr) return;
    try {
      std::locale::global(std::locale(name));
      ok_ = true;
    } catch (const std::exception&) {
      std::setlocale(LC_ALL, saved_c_.c_str());
    }
  }
  ~LocaleGuard() {
    std::locale::global(saved_cpp_);
    std::setlocale(LC_ALL, saved_c_.c_str());
  }
  LocaleGuard(const LocaleGuard&) = delete;
  LocaleGuard& operator=(const LocaleGuard&) = delete;

  bool ok() const { return ok_; }

 private:
  std::string saved_c_;
  std::locale saved_cpp_;
  bool ok_ = false;
};

}  // namespace qorm::test
