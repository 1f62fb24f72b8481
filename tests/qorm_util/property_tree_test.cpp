/*
 * Checks that numbers stored in the tree are written and parsed the same way whatever the process
 * locale is. Each test runs once under the classic locale and once under a German one, where a
 * comma is the decimal sign. The fixture switches both locales before the test body and puts them
 * back after it, so the tests only store values, look at the raw text in the underlying tree and
 * read them back through the typed getters.
 */
#include "libQorm/util/property_tree.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <stdexcept>
#include <string>

using qorm::util::PropertyTree;

namespace {

// Runs each test under the named locale, set both for C (setlocale) and C++
// (std::locale::global), and restores the previous ones afterwards.
class PropertyTreeInLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // Copied at once, and before the C++ locale changes: a later setlocale call may overwrite the
    // returned buffer, and std::locale::global with a named locale sets the C locale too.
    saved_c_ = std::setlocale(LC_ALL, nullptr);
    try {
      // The std::locale constructor throws for an unknown name before anything is changed.
      // TearDown still runs after a skip, and active_ is then false, so it restores nothing.
      saved_cpp_ = std::locale::global(std::locale(GetParam()));
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "locale " << GetParam() << " is not installed (scripts/setup makes it)";
    }
    std::setlocale(LC_ALL, GetParam());
    active_ = true;
  }
  void TearDown() override {
    if (!active_) return;
    // The C++ locale goes back first because this call can change the C locale as well; the
    // setlocale after it has the last word.
    std::locale::global(saved_cpp_);
    std::setlocale(LC_ALL, saved_c_.c_str());
  }

 private:
  std::string saved_c_;
  std::locale saved_cpp_;
  bool active_ = false;
};

TEST_P(PropertyTreeInLocale, NumbersUseThePointAndNoGrouping) {
  PropertyTree tree;
  tree.PutInt(L"Display.Count", 1234567);
  tree.PutDouble(L"Display.Tolerance", 0.25);
  tree.PutDouble(L"Display.Big", -12345.5);
  EXPECT_EQ(tree.GetTree().get<std::wstring>(L"Display.Count"), L"1234567");
  EXPECT_EQ(tree.GetTree().get<std::wstring>(L"Display.Tolerance"), L"0.25");
  EXPECT_EQ(tree.GetTree().get<std::wstring>(L"Display.Big"), L"-12345.5");
  // '.' separates the key's parts: one child "Display" holds the three values.
  EXPECT_EQ(tree.GetTree().size(), 1u);
  EXPECT_EQ(tree.GetTree().get_child(L"Display").size(), 3u);

  EXPECT_EQ(tree.GetInt(L"Display.Count", -1), 1234567);
  EXPECT_DOUBLE_EQ(tree.GetDouble(L"Display.Tolerance", -1), 0.25);
  EXPECT_DOUBLE_EQ(tree.GetDouble(L"Display.Big", -1), -12345.5);
}

TEST_P(PropertyTreeInLocale, DoublesReadBackExactly) {
  PropertyTree tree;
  // Compared without a tolerance, so the text needs enough digits to identify the double; 0.1 and
  // 1/3 have no exact binary form and would show a shortened text.
  for (double value : {0.1, 1.0 / 3.0, 1e-7, 123456789.123}) {
    tree.PutDouble(L"v", value);
    EXPECT_EQ(tree.GetDouble(L"v", -1), value);
  }
}

struct ReadCase {
  const char* name;
  const wchar_t* text;  // null: key missing
  int as_int;           // with fallback -1
  double as_double;     // with fallback -1
};

// An integer read takes the whole text or nothing: "1.5" gives the fallback, not 1. "1.234" stays
// a fraction even where the point groups digits.
const ReadCase kReads[] = {
    {"int_text", L"3", 3, 3.0},
    {"blanks_around", L" 3 ", 3, 3.0},
    {"decimal_point", L"1.5", -1, 1.5},
    {"decimal_comma_is_not_a_number", L"1,5", -1, -1},
    {"letters", L"abc", -1, -1},
    {"trailing_letters", L"3abc", -1, -1},
    {"grouped_digits", L"1.234", -1, 1.234},
    {"negative", L"-7", -7, -7.0},
    {"empty_value", L"", -1, -1},
    {"missing", nullptr, -1, -1},
};

TEST_P(PropertyTreeInLocale, TypedReadsFallBackToTheDefault) {
  for (const ReadCase& c : kReads) {
    SCOPED_TRACE(c.name);
    PropertyTree tree;
    if (c.text) tree.PutText(L"Settings.VisualStyle", c.text);
    EXPECT_EQ(tree.GetInt(L"Settings.VisualStyle", -1), c.as_int);
    EXPECT_DOUBLE_EQ(tree.GetDouble(L"Settings.VisualStyle", -1), c.as_double);
    // The fallback doubles as the mark for "no integer", so no row may hold a real -1.
    EXPECT_EQ(tree.GetOptionalInt(L"Settings.VisualStyle").has_value(), c.as_int != -1);
    // Text falls back only when the key is missing; an empty value comes back empty.
    EXPECT_EQ(tree.GetText(L"Settings.VisualStyle", L"none"), c.text ? c.text : L"none");
  }
}

INSTANTIATE_TEST_SUITE_P(Util, PropertyTreeInLocale, ::testing::Values("C", "de_DE.UTF-8"),
                         [](const auto& i) {
                           return std::string(i.param[0] == 'C' ? "classic" : "german");
                         });

}  // namespace
