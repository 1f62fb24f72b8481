#include <gtest/gtest.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

constexpr int kFirst = CLumivaneDoc::kFirstPickId;

class Picks : public ::testing::Test {
 protected:
  Picks() {
    doc_.AppendShape(MakeLayer(L"A", {Line({0, 0, 0}, {1, 0, 0}), Line({1, 0, 0}, {2, 0, 0})}));
    doc_.AppendShape(MakeLayer(L"empty", {}));
    doc_.AppendShape(MakeLayer(L"B", {Line({0, 5, 0}, {1, 5, 0}), Line({1, 5, 0}, {2, 5, 0}),
                                      Line({2, 5, 0}, {3, 5, 0})}));
    doc_.RenumberShapeEntities();
  }
  // The start x and layer uuID of the entity a number resolves to.
  std::pair<double, std::wstring> Resolve(int pick) const {
    const auto [layer, entity] = doc_.LookupPickId(pick);
    if (!layer || !entity) return {-1, L""};
    return {entity->GetStartPoint().x(), layer->uuID};
  }
  CLumivaneDoc doc_;
};

TEST_F(Picks, NumbersRunFrom50001InListOrder) {
  using R = std::pair<double, std::wstring>;
  EXPECT_EQ(Resolve(kFirst), (R{0, L"A"}));
  EXPECT_EQ(Resolve(kFirst + 1), (R{1, L"A"}));
  EXPECT_EQ(Resolve(kFirst + 2), (R{0, L"B"}));
  EXPECT_EQ(Resolve(kFirst + 4), (R{2, L"B"}));
  EXPECT_EQ(Resolve(kFirst + 5), (R{-1, L""}));
  EXPECT_EQ(Resolve(0), (R{-1, L""}));
  EXPECT_EQ(doc_.LookupPickId(kFirst - 1), PickResult(nullptr, nullptr));
}

TEST_F(Picks, DeletionLeavesNumbersAndLookupFindsMovedEntities) {
  EXPECT_EQ(doc_.DeleteShapeEntityByPickId(kFirst + 2), 0);
  EXPECT_EQ(doc_.FindShapeById(L"B")->entities.size(), 2u);
  // Not renumbered: the deleted number resolves to nothing, the others still resolve.
  EXPECT_EQ(Resolve(kFirst + 2).first, -1);
  EXPECT_EQ(Resolve(kFirst + 3), (std::pair<double, std::wstring>{1, L"B"}));
  EXPECT_EQ(Resolve(kFirst + 4), (std::pair<double, std::wstring>{2, L"B"}));
  EXPECT_EQ(doc_.DeleteShapeEntityByPickId(kFirst + 2), 1);
  doc_.RenumberShapeEntities();
  EXPECT_EQ(Resolve(kFirst + 2), (std::pair<double, std::wstring>{1, L"B"}));
  EXPECT_EQ(Resolve(kFirst + 4).first, -1);
}

TEST_F(Picks, ShapeGenerationRisesWhenNumbersMayNameOtherEntities) {
  std::uint64_t seen = doc_.ShapeGeneration();
  const auto rose = [&] {
    const bool up = doc_.ShapeGeneration() > seen;
    seen = doc_.ShapeGeneration();
    return up;
  };
  // Numbering that changes nothing and lookups keep the generation.
  doc_.RenumberShapeEntities();
  Resolve(kFirst);
  EXPECT_FALSE(rose());
  doc_.PushUndoState({});
  EXPECT_FALSE(rose());
  EXPECT_EQ(doc_.DeleteShapeEntityByPickId(kFirst + 2), 0);
  EXPECT_TRUE(rose());
  doc_.Undo();
  EXPECT_TRUE(rose());
  doc_.Redo();
  EXPECT_TRUE(rose());
  EXPECT_EQ(doc_.DeleteObjectById(L"A"), 0);
  EXPECT_TRUE(rose());
  doc_.DeleteContents();
  EXPECT_TRUE(rose());
}

TEST_F(Picks, RenumberingCopiesOnlyLayersWhoseNumbersChange) {
  doc_.PushUndoState({});
  const ShapeObject* a = doc_.FindShapeById(L"A");
  const ShapeObject* b = doc_.FindShapeById(L"B");
  doc_.RenumberShapeEntities();
  EXPECT_EQ(doc_.FindShapeById(L"A"), a);
  EXPECT_EQ(doc_.FindShapeById(L"B"), b);

  // A loses its first entity: A is copied for the deletion, B for its new numbers.
  ASSERT_EQ(doc_.DeleteShapeEntityByPickId(kFirst), 0);
  const ShapeObject* a_copy = doc_.FindShapeById(L"A");
  EXPECT_NE(a_copy, a);
  doc_.RenumberShapeEntities();
  EXPECT_NE(doc_.FindShapeById(L"B"), b);
  EXPECT_EQ(doc_.FindShapeById(L"A"), a_copy);  // no snapshot shares the copy: numbered in place
  EXPECT_EQ(doc_.FindShapeById(L"A")->entities.size(), 1u);
  // The snapshot keeps the old numbers.
  const auto& old_b = *doc_.GetUndoHistory().back().lists.shapes[2].object;
  EXPECT_EQ(ShapeHolder::GetShapeType(old_b.entities.front())->pickId, kFirst + 2);
  EXPECT_EQ(Resolve(kFirst + 1), (std::pair<double, std::wstring>{0, L"B"}));
}

// The holders keep a uuID and a pick number; both still resolve, to the right objects, after
// the lists were reallocated, an entity was deleted and an undo replaced the lists.
TEST_F(Picks, HeldUuidAndPickNumberSurviveAppendsDeletionAndUndo) {
  doc_.AppendPath(MakePath(L"held", 3));
  FakeEditor editor;
  doc_.SetEditorHost(&editor);
  ASSERT_EQ(doc_.OpenPathPointEditor(L"held"), 1);
  const std::wstring held_path = editor.pathId;
  const int held_pick = kFirst + 4;  // B's last line, from x 2

  doc_.PushUndoState({});
  for (int n = 0; n < 100; ++n) {
    doc_.AppendPath(MakePath(L"more" + std::to_wstring(n), 2));
    doc_.AppendShape(MakeLayer(L"layer" + std::to_wstring(n), {Line({0, 0, 9}, {1, 0, 9})}));
  }
  ASSERT_EQ(doc_.DeleteShapeEntityByPickId(kFirst + 2), 0);
  ASSERT_NE(doc_.FindPathById(held_path), nullptr);
  EXPECT_EQ(doc_.FindPathById(held_path)->points.size(), 3u);
  EXPECT_EQ(Resolve(held_pick), (std::pair<double, std::wstring>{2, L"B"}));

  doc_.Undo();
  EXPECT_EQ(doc_.GetPaths().size(), 1u);
  EXPECT_EQ(doc_.FindPathById(held_path)->points.back().position.x(), 2.0);
  EXPECT_EQ(Resolve(held_pick), (std::pair<double, std::wstring>{2, L"B"}));
  EXPECT_EQ(doc_.FindShapeById(L"B")->entities.size(), 3u);
}

}  // namespace
}  // namespace lumivane
