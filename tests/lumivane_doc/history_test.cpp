/*
 * Exercises the document's undo and redo histories through one path named P, whose name or point
 * count tells which state is current. An edit is a snapshot pushed onto the undo history followed
 * by a change, and that order matters because the snapshot has to hold the state before the
 * change. Undo and Redo then move states between the two histories and pass the selection record
 * to the point editor. The later tests compare object addresses and revisions, to show that a
 * snapshot shares objects and that an edit copies only what is shared.
 */
#include <gtest/gtest.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

using namespace lumivane::test;

class History : public ::testing::Test {
 protected:
  History() {
    doc_.SetEditorHost(&editor_);
    doc_.AppendPath(MakePath(L"P", 1));
  }
  // One editing step as the commands take it: a snapshot, then the change.
  void Edit(int n, std::vector<int> indices = {}) {
    doc_.PushUndoState({n, std::move(indices)});
    doc_.EditPath(L"P")->name = std::to_wstring(n);
  }
  std::wstring Name() const { return doc_.FindPathById(L"P")->name; }

  CLumivaneDoc doc_;
  FakeEditor editor_;
};

TEST_F(History, OnlyTheLastThirtyEditsCanBeUndone) {
  // Snapshot n holds the name from before edit n, so snapshot 1 holds "path P" and snapshot 2
  // holds "1". With snapshot 1 dropped, thirty undos end at "1".
  for (int n = 1; n <= 31; ++n) Edit(n);
  EXPECT_EQ(doc_.GetUndoHistory().size(), 30u);
  EXPECT_EQ(doc_.GetUndoHistory().front().selection.value, 2);  // the 31st push dropped #1
  for (int n = 0; n < 30; ++n) doc_.Undo();
  EXPECT_EQ(Name(), L"1");
  doc_.Undo();  // empty: nothing
  EXPECT_EQ(Name(), L"1");
  EXPECT_EQ(doc_.GetRedoHistory().size(), 30u);
  // One call more than the thirty stored states; the extra one finds redo empty and leaves the
  // name at "31".
  for (int n = 0; n < 31; ++n) doc_.Redo();
  EXPECT_EQ(Name(), L"31");
}

TEST_F(History, NewEditClearsRedoButRedoKeepsTheRest) {
  Edit(1);
  Edit(2);
  Edit(3);
  doc_.Undo();
  doc_.Undo();
  doc_.Undo();
  EXPECT_EQ(doc_.GetRedoHistory().size(), 3u);
  doc_.Redo();  // pushes onto undo with the clear-redo flag off
  // Three undos went back to "path P", so one redo gives the state after the first edit, not the
  // latest one.
  EXPECT_EQ(Name(), L"1");
  EXPECT_EQ(doc_.GetUndoHistory().size(), 1u);
  EXPECT_EQ(doc_.GetRedoHistory().size(), 2u);
  Edit(4);
  EXPECT_TRUE(doc_.GetRedoHistory().empty());
  doc_.Redo();  // empty: nothing
  EXPECT_EQ(Name(), L"4");
}

TEST_F(History, EmptyHistoriesChangeNothing) {
  doc_.Undo();
  doc_.Redo();
  // An undo or redo with nothing stored must return before it marks the document or calls the
  // editor.
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_TRUE(editor_.calls.empty());
  EXPECT_EQ(Name(), L"path P");
}

TEST_F(History, SelectionRecordReachesTheOpenVisibleEditor) {
  ASSERT_EQ(doc_.OpenPathPointEditor(L"P"), 1);
  Edit(5, {1, 2});
  EXPECT_TRUE(doc_.IsModified());
  // Cleared so that the next check proves Undo sets the flag by itself.
  doc_.SetModifiedFlag(false);
  doc_.Undo();
  EXPECT_TRUE(doc_.IsModified());
  ASSERT_EQ(doc_.GetRedoHistory().size(), 1u);
  EXPECT_EQ(doc_.GetRedoHistory().back().selection.value, 5);
  doc_.Redo();
  // One refresh comes from Undo and one from Redo, both with the indices given to the edit.
  EXPECT_EQ(editor_.refreshed, (std::vector<std::vector<int>>{{1, 2}, {1, 2}}));

  // Undo runs with the editor hidden and Redo with it closed; neither may add to the two
  // refreshes.
  editor_.visible = false;
  doc_.Undo();
  editor_.visible = true;
  editor_.open = false;
  doc_.Redo();
  EXPECT_EQ(editor_.refreshed.size(), 2u);
}

TEST_F(History, SnapshotsShareUntouchedObjectsAndUndoRestoresTheScene) {
  doc_.AppendModel(MakeModel(L"M", 1000));
  const ModelObject* model = doc_.FindModelById(L"M");
  const auto model_revision = doc_.GetRevision(L"M");
  std::vector<std::uint64_t> path_revisions;
  for (int n = 1; n <= 30; ++n) {
    path_revisions.push_back(doc_.GetRevision(L"P"));
    doc_.PushUndoState({n, {}});
    PathObject* path = doc_.EditPath(L"P");
    // Each step adds one point to the initial one, so snapshot n holds n points and the document
    // ends with 31.
    path->points.push_back(path->points.back());
    EXPECT_NE(doc_.GetRevision(L"P"), path_revisions.back());
  }
  // One model object for the document and all thirty snapshots.
  for (const Snapshot& s : doc_.GetUndoHistory()) {
    ASSERT_EQ(s.lists.models.size(), 1u);
    EXPECT_EQ(s.lists.models[0].object.get(), model);
  }
  EXPECT_EQ(doc_.FindModelById(L"M"), model);
  EXPECT_EQ(doc_.GetRevision(L"M"), model_revision);
  EXPECT_EQ(doc_.FindPathById(L"P")->points.size(), 31u);

  for (int n = 30; n >= 1; --n) {
    doc_.Undo();
    EXPECT_EQ(doc_.FindPathById(L"P")->points.size(), static_cast<std::size_t>(n));
    // Undo brings back the old revision together with the old object instead of issuing a new one.
    // The list counts from 0, so the state before step n is at n - 1.
    EXPECT_EQ(doc_.GetRevision(L"P"), path_revisions[n - 1]);
    EXPECT_EQ(doc_.FindModelById(L"M"), model);
  }
}

TEST_F(History, EditCopiesOnlyWhatASnapshotShares) {
  const PathObject* before = doc_.FindPathById(L"P");
  EXPECT_EQ(doc_.EditPath(L"P"), before);  // nobody shares it: changed in place
  // From here the snapshot shares the path object, so the next EditPath must hand out a copy. A
  // pointer from an earlier EditPath would still point at the snapshot's object.
  doc_.PushUndoState({});
  PathObject* copy = doc_.EditPath(L"P");
  EXPECT_NE(copy, before);
  copy->name = L"changed";
  EXPECT_EQ(doc_.GetUndoHistory().back().lists.paths[0].object->name, L"path P");
  EXPECT_EQ(doc_.EditPath(L"nobody"), nullptr);
  EXPECT_EQ(doc_.EditModel(L"P"), nullptr);
}

}  // namespace
}  // namespace lumivane
