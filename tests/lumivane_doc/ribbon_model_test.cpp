/*
 * Builds the viewer ribbon from a list of plug-in names and a 0 or 1 argument, then checks the
 * resulting tree of categories, panels and items. Commands are looked up by id, and drop-down
 * entries are reached through the subItems of the item found. One test varies the two inputs to
 * see what they add, the other checks the fixed tabs, drop-downs and quick access entries.
 */
#include "Lumivane/doc/ribbon_model.h"

#include <gtest/gtest.h>

#include <set>

namespace lumivane {
namespace {

std::vector<std::wstring> PanelLabels(const RibbonCategory& category) {
  std::vector<std::wstring> labels;
  for (const auto& panel : category.panels) labels.push_back(panel.label);
  return labels;
}

TEST(RibbonModel, PluginSubItemsAndVelmoraPanel) {
  const RibbonModel with = BuildViewerRibbon({L"one", L"two", L"three"}, 1);
  const RibbonItem* plugins = with.Find(33032);
  ASSERT_NE(plugins, nullptr);
  ASSERT_EQ(plugins->subItems.size(), 3u);
  // Plug-in entries are numbered from 201 in list order, so "three" gets 203.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(plugins->subItems[i].id, 201 + i);
    EXPECT_EQ(plugins->subItems[i].image, 50);
  }
  EXPECT_EQ(plugins->subItems[2].label, L"three");
  EXPECT_EQ(PanelLabels(with.categories[0]),
            (std::vector<std::wstring>{L"ファイル", L"編集", L"表示", L"シミュレーション",
                                       L"ツール", L"VELMORA"}));
  EXPECT_NE(with.Find(33013), nullptr);

  // With no plug-ins the drop-down item itself remains, only empty; the 0 removes the sixth panel
  // and command 33013.
  const RibbonModel without = BuildViewerRibbon({}, 0);
  EXPECT_EQ(without.categories[0].panels.size(), 5u);
  EXPECT_EQ(without.Find(33013), nullptr);
  EXPECT_TRUE(without.Find(33032)->subItems.empty());
}

TEST(RibbonModel, TabsDropDownsAndQuickAccess) {
  const RibbonModel model = BuildViewerRibbon({}, 1);
  ASSERT_EQ(model.categories.size(), 4u);
  EXPECT_EQ(model.categories[1].label, L"モデリング");
  EXPECT_EQ(model.categories[2].label, L"ウィンドウ");
  EXPECT_TRUE(model.categories[3].quickAccessOnly);
  EXPECT_EQ(model.categories[3].panels[0].items.size(), 21u);
  EXPECT_EQ(model.Find(33006)->label, L"押出し");
  EXPECT_EQ(model.Find(33051)->label, L"2Dブーリアン 切取り");

  // The drop-downs of menu 430.
  EXPECT_EQ(model.Find(33884)->subItems.size(), 5u);
  EXPECT_EQ(model.Find(33090)->subItems.front().id, 33091);
  EXPECT_EQ(model.Find(33110)->subItems.size(), 8u);
  EXPECT_EQ(model.Find(33110)->subItems[5].kind, RibbonItem::Kind::kSeparator);
  EXPECT_EQ(model.Find(33111)->subItems.back().id, 33114);
  EXPECT_EQ(model.Find(33089)->label, L"100％");

  EXPECT_TRUE(model.Find(32889)->iconOnly);
  EXPECT_EQ(model.Find(32804), nullptr);  // a placeholder, not a command
  EXPECT_EQ(model.quickAccess.size(), 6u);
  EXPECT_TRUE(model.quickAccess[2].hidden);
  EXPECT_EQ(model.quickAccess[2].id, 57603);
  EXPECT_EQ(model.applicationMenu.back().id, 57665);

  // Ids are unique among the tab commands.
  std::set<int> ids;
  std::size_t count = 0;
  // A lambda cannot name itself, so it is handed itself as self to descend into nested drop-downs.
  const auto collect = [&](const auto& self, const std::vector<RibbonItem>& items) -> void {
    for (const auto& item : items) {
      if (item.kind == RibbonItem::Kind::kButton) {
        ids.insert(item.id);
        ++count;
      }
      self(self, item.subItems);
    }
  };
  // The fourth category is quickAccessOnly, so its 21 items stay out of the count.
  for (std::size_t c = 0; c < 3; ++c) {
    for (const auto& panel : model.categories[c].panels) collect(collect, panel.items);
  }
  // A repeated id raises count but not the set's size.
  EXPECT_EQ(ids.size(), count);
}

}  // namespace
}  // namespace lumivane
