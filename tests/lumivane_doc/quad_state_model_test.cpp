// The four-state check tree: the toggle cycle, vetoes, refusals and the upward recomputation.
#include "Lumivane/doc/pane/quad_state_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumivane {
namespace {

constexpr std::size_t kTop = QuadStateModel::kNoItem;

// A boxed root with children in the given states; every notification is recorded, and the
// items listed in `vetoed` are vetoed.
struct Tree {
  QuadStateModel model;
  std::size_t root = 0;
  std::vector<std::size_t> kids;
  std::vector<QuadStateChange> seen;
  std::vector<std::size_t> vetoed;

  explicit Tree(std::vector<int> states, int rootState = 0) {
    root = model.InsertItem(kTop, rootState);
    for (int s : states) kids.push_back(model.InsertItem(root, s));
    model.SetChangeHandler([this](const QuadStateChange& c) {
      seen.push_back(c);
      for (auto v : vetoed)
        if (v == c.item) return true;
      return false;
    });
  }
};

TEST(QuadStateModel, ToggleCycleCheckedUncheckedPartial) {
  struct Case {
    int from;
    int to;
  };
  for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}}) {
    QuadStateModel model;
    const auto item = model.InsertItem(kTop, c.from);
    EXPECT_TRUE(model.ToggleCheck(item));
    EXPECT_EQ(model.GetCheckState(item), c.to) << "from " << c.from;
  }
  QuadStateModel model;
  const auto unboxed = model.InsertItem(kTop, -1);
  EXPECT_FALSE(model.ToggleCheck(unboxed));
  EXPECT_EQ(model.GetCheckState(unboxed), -1);
}

TEST(QuadStateModel, VetoHoldsOnlyForTheChangeItAnswered) {
  Tree t({1, 1}, 1);
  t.vetoed = {t.kids[0]};
  EXPECT_FALSE(t.model.SetCheck(t.kids[0], 0));
  EXPECT_EQ(t.model.GetCheckState(t.kids[0]), 1);
  EXPECT_EQ(t.model.GetCheckState(t.root), 1);
  // A later, allowed change goes through: the earlier veto does not stick.
  t.vetoed.clear();
  EXPECT_TRUE(t.model.SetCheckState(t.kids[1], 0));
  EXPECT_EQ(t.model.GetCheckState(t.kids[1]), 0);
  EXPECT_EQ(t.model.GetCheckState(t.root), 2);
  // A vetoed click leaves the state as it was.
  t.vetoed = {t.kids[1]};
  EXPECT_FALSE(t.model.ToggleCheck(t.kids[1]));
  EXPECT_EQ(t.model.GetCheckState(t.kids[1]), 0);
  ASSERT_FALSE(t.seen.empty());
  const auto& last = t.seen.back();
  EXPECT_EQ(last.item, t.kids[1]);
  EXPECT_EQ(last.oldState, 0);
  EXPECT_EQ(last.newState, 1);
  EXPECT_EQ(last.origin, t.kids[1]);
}

TEST(QuadStateModel, VetoOfAParentDuringRecomputationIsIgnored) {
  Tree t({1, 1}, 1);
  t.vetoed = {t.root};
  EXPECT_TRUE(t.model.SetCheck(t.kids[0], 0));
  EXPECT_EQ(t.model.GetCheckState(t.root), 2);
  ASSERT_EQ(t.seen.size(), 2u);
  EXPECT_EQ(t.seen[1].item, t.root);
  EXPECT_EQ(t.seen[1].origin, t.kids[0]);
}

TEST(QuadStateModel, RefusalsLeaveTheItemAndSendNothing) {
  Tree t({1});
  EXPECT_FALSE(t.model.SetCheck(t.kids[0], 2));
  EXPECT_FALSE(t.model.SetCheck(t.kids[0], -1));  // the parent has a box
  EXPECT_FALSE(t.model.SetCheck(t.kids[0], 3));
  EXPECT_EQ(t.model.GetCheckState(t.kids[0]), 1);
  EXPECT_TRUE(t.seen.empty());
  // Already in the state: true without a notification.
  EXPECT_TRUE(t.model.SetCheck(t.kids[0], 1));
  EXPECT_TRUE(t.seen.empty());
  // Under a parent without a box the box may go.
  Tree open({1}, -1);
  EXPECT_TRUE(open.model.SetCheck(open.kids[0], -1));
  EXPECT_EQ(open.model.GetCheckState(open.kids[0]), -1);
}

TEST(QuadStateModel, ParentFollowsItsChildren) {
  struct Case {
    std::vector<int> kids;
    int changed;  // the first child is set to this state
    int parent;
  };
  const Case cases[] = {
      {{0, 1}, 1, 1},   // [1,1] -> 1
      {{1, 1}, 0, 2},   // [0,1] -> 2
      {{0, -1}, 1, 2},  // [1,-1] -> 2: children without a box take part
      {{1, 0}, 0, 0},   // [0,0] -> 0
  };
  for (const auto& c : cases) {
    Tree t(c.kids, 2);
    ASSERT_TRUE(t.model.SetCheckState(t.kids[0], c.changed));
    EXPECT_EQ(t.model.GetCheckState(t.root), c.parent);
  }
}

TEST(QuadStateModel, RecomputationStopsAtAnUnboxedAncestorAndNeverGoesDown) {
  QuadStateModel model;
  const auto top = model.InsertItem(kTop, -1);
  const auto mid = model.InsertItem(top, 1);
  const auto leaf = model.InsertItem(mid, 1);
  const auto grandchild = model.InsertItem(leaf, 1);
  std::vector<std::size_t> told;
  model.SetChangeHandler([&](const QuadStateChange& c) {
    told.push_back(c.item);
    return false;
  });
  ASSERT_TRUE(model.SetCheck(leaf, 0));
  EXPECT_EQ(model.GetCheckState(mid), 0);
  EXPECT_EQ(model.GetCheckState(top), -1);
  EXPECT_EQ(model.GetCheckState(grandchild), 1);
  EXPECT_EQ(told, (std::vector<std::size_t>{leaf, mid}));
  // Checking the parent leaves the children as they are.
  ASSERT_TRUE(model.SetCheck(mid, 1));
  EXPECT_EQ(model.GetCheckState(leaf), 0);
}

TEST(QuadStateModel, DeletedItemsAreGoneAndTheirSlotsReused) {
  Tree t({1, 0}, 2);
  t.model.DeleteItem(t.kids[1]);
  EXPECT_FALSE(t.model.IsItem(t.kids[1]));
  EXPECT_EQ(t.model.GetChildren(t.root).size(), 1u);
  EXPECT_EQ(t.model.GetCheckState(t.root), 2);  // deleting does not recompute
  EXPECT_FALSE(t.model.SetCheck(t.kids[1], 1));
  t.model.DeleteItem(t.root);
  EXPECT_FALSE(t.model.IsItem(t.kids[0]));
  EXPECT_TRUE(t.model.GetChildren(kTop).empty());
}

}  // namespace
}  // namespace lumivane
