/*
 * Checks the frame's decision rules with plain values and lambdas in place of windows: which
 * status text shows, what a file drop does, whether a modified document may be replaced, how
 * labels look and which strings the viewer registers. The tests share no fixture and build their
 * own inputs. Only the string test depends on global state, and it registers the strings before it
 * loads them.
 */
#include "Lumivane/doc/frame_rules.h"

#include <gtest/gtest.h>

namespace lumivane {
namespace {

TEST(StatusTextStack, NewestShowsAndPopsFallBack) {
  StatusTextStack stack;
  EXPECT_EQ(stack.Push(L"A"), L"A");
  EXPECT_EQ(stack.Push(L"B"), L"B");
  EXPECT_EQ(stack.Pop(), L"A");
  EXPECT_EQ(stack.Pop(), L"");
  EXPECT_EQ(stack.Pop(), L"");  // popping an empty stack only clears
  EXPECT_EQ(stack.size(), 0u);
  // The return value of Push is not needed here; the text is there so that Clear has something to
  // drop, and the Pop after it finds nothing to fall back to.
  stack.Push(L"C");
  stack.Clear();
  EXPECT_EQ(stack.Pop(), L"");
}

TEST(DropPlan, AddsModelsUpToTheFirstOtherFileWhichOpens) {
  // The extension is matched whatever its case, so a.STL counts as a model. c.kqz ends the list,
  // and d.stl after it is neither added nor opened.
  const DropPlan plan = PlanDrop({"/d/a.STL", "/d/b.stl", "/d/c.kqz", "/d/d.stl"});
  EXPECT_EQ(plan.addModels, (std::vector<std::filesystem::path>{"/d/a.STL", "/d/b.stl"}));
  ASSERT_TRUE(plan.open);
  EXPECT_EQ(*plan.open, "/d/c.kqz");
  EXPECT_FALSE(PlanDrop({"/d/x.stl"}).open);
  // A file named just "stl" counts as another kind of file and ends the list at once, so y.stl
  // behind it is not added.
  EXPECT_EQ(PlanDrop({"/d/stl", "/d/y.stl"}).addModels.size(), 0u);  // no extension
}

// The file must lie directly in the catalogue folder, and that folder directly in the temporary
// one; a further subfolder is refused. An empty temporary folder matches nothing, even for a path
// that starts with the catalogue folder.
TEST(DropPlan, CatalogueDownloadsOnlyFromOurTemporaryFolder) {
  EXPECT_TRUE(IsCatalogueDownload("/tmp/qorm-1/TorvekCorbane/t.stl", "/tmp/qorm-1"));
  EXPECT_TRUE(IsCatalogueDownload("/tmp/qorm-1/torvekcorbane/t.kqz", "/tmp/qorm-1"));
  EXPECT_FALSE(IsCatalogueDownload("/home/u/TorvekCorbane/t.kqz", "/tmp/qorm-1"));
  EXPECT_FALSE(IsCatalogueDownload("/tmp/qorm-1/TorvekCorbane/sub/t.kqz", "/tmp/qorm-1"));
  EXPECT_FALSE(IsCatalogueDownload("/TorvekCorbane/t.kqz", ""));
}

TEST(SaveQuestion, ThreeAnswers) {
  struct Case {
    SaveAnswer answer;
    bool saveWorks;
    bool goOn;
    int saves;
  };
  // Yes goes on only if its one save succeeds. No and Cancel never save; saveWorks is true for
  // Cancel, so its refusal cannot come from a failed save.
  const Case cases[] = {{SaveAnswer::kYes, true, true, 1},
                        {SaveAnswer::kYes, false, false, 1},
                        {SaveAnswer::kNo, true, true, 0},
                        {SaveAnswer::kCancel, true, false, 0}};
  for (const Case& c : cases) {
    std::wstring asked;
    int saves = 0;
    const bool go_on = SaveModifiedBeforeReplacing(
        true, L"cell.kqz",
        [&](const std::wstring& text) {
          asked = text;
          return c.answer;
        },
        [&] {
          ++saves;
          return c.saveWorks;
        });
    EXPECT_EQ(go_on, c.goOn);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(asked, L"cell.kqz への変更を保存しますか？");
  }
  bool asked = false;
  // Both callbacks would block the replacement, one by answering Cancel and one by failing to
  // save, so true shows that neither decided the result.
  EXPECT_TRUE(SaveModifiedBeforeReplacing(
      false, L"x", [&](const std::wstring&) { asked = true; return SaveAnswer::kCancel; },
      [] { return false; }));
  EXPECT_FALSE(asked);
}

}  // namespace
}  // namespace lumivane

#include "Lumivane/doc/label_looks.h"

namespace lumivane {
namespace {

TEST(LabelLooks, FirstListingWinsAndLooksAreFixed) {
  // The four lists stand for heading, orange, red and link, in that order. 10 is listed twice but
  // assigned once, 11 stays a heading although the orange list has it too, and 12 stays orange
  // although the link list repeats it.
  const auto assigned = LabelAssignments({{{10, 11, 10}, {12, 11}, {13}, {14, 12}}});
  EXPECT_EQ(assigned, (std::vector<std::pair<int, LabelList>>{{10, kHeadingLabels},
                                                              {11, kHeadingLabels},
                                                              {12, kOrangeLabels},
                                                              {13, kRedLabels},
                                                              {14, kLinkLabels}}));
  // The first number goes in the lowest byte: 221, 231, 238 pack to 0xEEE7DD.
  EXPECT_EQ(*LookOf(kHeadingLabels).background, 221u | (231u << 8) | (238u << 16));
  EXPECT_EQ(*LookOf(kOrangeLabels).background, 249u | (162u << 8) | (38u << 16));
  EXPECT_EQ(*LookOf(kRedLabels).background, 196u | (75u << 8) | (68u << 16));
  EXPECT_EQ(*LookOf(kOrangeLabels).text, 0xFFFFFFu);
  // A link has no background at all, so the optional itself is tested and must not be
  // dereferenced.
  EXPECT_FALSE(LookOf(kLinkLabels).background);
  EXPECT_TRUE(LookOf(kLinkLabels).underline && LookOf(kLinkLabels).hand);
  EXPECT_TRUE(LookOf(kRedLabels).border && LookOf(kRedLabels).bold);
}

}  // namespace
}  // namespace lumivane

#include "Lumivane/doc/viewer_strings.h"
#include "libQorm/string/resource_string.h"

namespace lumivane {
namespace {

TEST(ViewerStrings, TemplateTitleAndContextMenus) {
  RegisterViewerStrings();
  EXPECT_EQ(qorm::string::LoadResourceString(57344), L"Lumivane");
  const std::wstring tmpl = qorm::string::LoadResourceString(128);
  // Searches for this part only, because the template string holds other fields around it. The
  // filter text and its extensions are separate fields, each ended by a line break.
  EXPECT_NE(tmpl.find(L"Torvek VELMORA Files (*.qVard;*.kqz)\n.qVard;.kqz\n"), std::wstring::npos);
  // Asserts rather than expects, so the test stops here before the index [1] below could run past
  // the end.
  ASSERT_EQ(ViewerContextMenus().size(), 4u);
  std::vector<std::wstring> names;
  for (const auto& menu : ViewerContextMenus()) {
    names.push_back(qorm::string::LoadResourceString(menu.nameId));
  }
  EXPECT_EQ(names, (std::vector<std::wstring>{L"編集", L"オブジェクト", L"パスポイント編集",
                                              L"工具ライブラリ"}));
  EXPECT_EQ(ViewerContextMenus()[1].menuId, 174u);
}

}  // namespace
}  // namespace lumivane
