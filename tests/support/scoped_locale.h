// Switches the C and C++ global locales for one test scope and restores them afterwards.
#pragma once

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

namespace qorm::test {

class ScopedLocale {
 public:
  // Tries to switch to the named locale; ok() tells whether it exists on this machine.
  explicit ScopedLocale(const char* name) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    old_c_ = old ? old : "C";
    if (!std::setlocale(LC_ALL, name)) return;
    try {
      old_cpp_ = std::locale::global(std::locale(name));
      ok_ = true;
    } catch (const std::runtime_error&) {
      std::setlocale(LC_ALL, old_c_.c_str());
    }
  }
  ~ScopedLocale() {
    if (!ok_) return;
    std::locale::global(old_cpp_);
    std::setlocale(LC_ALL, old_c_.c_str());
  }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

  bool ok() const { return ok_; }

 private:
  std::string old_c_;
  std::locale old_cpp_;
  bool ok_ = false;
};

// The locale with a decimal comma that number handling must be immune to.
inline constexpr const char* kGermanLocale = "de_DE.UTF-8";

}  // namespace qorm::test
