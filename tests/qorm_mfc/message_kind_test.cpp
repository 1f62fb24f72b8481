/*
 * Pins how integer message kinds become a caption and a task icon, how button flags become an
 * ordered list of button ids, and which link targets count as openable. Kinds and links are tables
 * run through parameterised tests, where a row's name becomes part of the test name. The icon and
 * button rules outside those tables are checked by direct calls.
 */
#include "libQorm/mfc/dialogs/message_kind.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorm::mfc {
namespace {

struct KindCase {
  const char* name;
  int kind;
  const wchar_t* caption;
  TaskIcon icon;
};

// Names must be unique and hold only letters, digits and underscores, since GoogleTest builds test
// names from them. Kinds 5 and -1 share the caption of kind 0 but not its icon.
const KindCase kKinds[] = {
    {"confirmation", 0, L"確認", TaskIcon::kInformation},
    {"caution", 1, L"注意", TaskIcon::kWarning},
    {"warning", 2, L"警告", TaskIcon::kError},
    {"unknown_kind_5", 5, L"確認", TaskIcon::kNone},
    {"negative_kind", -1, L"確認", TaskIcon::kNone},
};

class MessageKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(MessageKind, CaptionAndIcon) {
  const KindCase& c = GetParam();
  EXPECT_EQ(MessageKindCaption(c.kind), c.caption);
  // The second argument is the icon to fall back on, so unknown kinds hand kNone straight back.
  EXPECT_EQ(TaskIconOfKind(c.kind, TaskIcon::kNone), c.icon);
}

INSTANTIATE_TEST_SUITE_P(Kinds, MessageKind, ::testing::ValuesIn(kKinds),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(MessageKindRules, UnknownIconKindKeepsTheCurrentIcon) {
  EXPECT_EQ(TaskIconOfKind(3, TaskIcon::kNone), TaskIcon::kShield);
  EXPECT_EQ(TaskIconOfKind(4, TaskIcon::kNone), TaskIcon::kCustom);
  EXPECT_EQ(TaskIconOfKind(9, TaskIcon::kError), TaskIcon::kError);
}

TEST(MessageKindRules, CommonButtonsInShownOrder) {
  // OR-ing flags loses the order they were written in, so the order of the ids comes from the
  // function alone.
  EXPECT_EQ(CommonButtonIds(TDCBF_NO_BUTTON | TDCBF_YES_BUTTON), (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(CommonButtonIds(TDCBF_CANCEL_BUTTON | TDCBF_OK_BUTTON),
            (std::vector<int>{IDOK, IDCANCEL}));
  // With no known button bit set, the list still holds OK rather than being empty.
  EXPECT_EQ(CommonButtonIds(0), std::vector<int>{IDOK});
  EXPECT_EQ(CommonButtonIds(0x1000), std::vector<int>{IDOK});
}

struct LinkCase {
  const char* name;
  const wchar_t* target;
  bool openable;
};

const LinkCase kLinks[] = {
    {"https", L"https://example.com/help", true},
    {"http_upper_case_scheme", L"HTTP://example.com", true},
    {"scheme_only", L"https://", false},
    {"file_uri", L"file:///bin/sh", false},
    {"absolute_path", L"/usr/bin/xterm", false},
    {"relative_program", L"calc.exe", false},
    {"javascript", L"javascript:alert(1)", false},
    {"leading_blank", L" https://example.com", false},
    {"empty", L"", false},
    {"blank_inside_is_refused", L"https://example.com/a b", false},
    {"no_host_is_refused", L"https:///etc/passwd", false},
};

class LinkTarget : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkTarget, OnlyWebAddressesOpen) {
  EXPECT_EQ(IsOpenableLink(GetParam().target), GetParam().openable);
}

INSTANTIATE_TEST_SUITE_P(Targets, LinkTarget, ::testing::ValuesIn(kLinks),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace qorm::mfc
