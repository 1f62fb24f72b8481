#include "Lumivane/doc/doc_manager.h"

#include <gtest/gtest.h>

#include "Lumivane/doc/lumivane_doc.h"
#include "tests/lumivane_doc/doc_test_util.h"

namespace lumivane {
namespace {

// A modified document with one path, and a controller whose question, save and reader are
// recorded.
class DocManagerTest : public ::testing::Test {
 protected:
  DocManagerTest() {
    doc_.AppendPath(test::MakePath(L"P1"));
    doc_.SetPathName("/work/cell.kqz");
    doc_.SetModifiedFlag();
    hooks_.ask = [this](const std::wstring& question) {
      asked_.push_back(question);
      return answer_;
    };
    hooks_.doSave = [this] {
      ++saves_;
      return saveWorks_;
    };
    hooks_.readDocument = [this](const std::filesystem::path& file) {
      reads_.push_back(file.string());
      doc_.DeleteContents();
      doc_.AppendPath(test::MakePath(L"read"));  // a reader that fails part way
      doc_.SetModifiedFlag();
      return readWorks_;
    };
    hooks_.addToRecentFiles = [this](const std::filesystem::path& f) {
      recent_.push_back(f.string());
    };
  }
  CLumivaneDocManager Manager() { return CLumivaneDocManager(doc_, hooks_, "/tmp/u"); }

  CLumivaneDoc doc_;
  DocManagerHooks hooks_;
  SaveAnswer answer_ = SaveAnswer::kNo;
  bool saveWorks_ = false;  // the writer is not there yet: every save fails
  bool readWorks_ = true;
  int saves_ = 0;
  std::vector<std::wstring> asked_;
  std::vector<std::string> reads_;
  std::vector<std::string> recent_;
};

// New and open ask first; Cancel and a failed Yes keep the document as it was.
TEST_F(DocManagerTest, QuestionGuardsNewAndOpen) {
  struct Case {
    SaveAnswer answer;
    bool saveWorks;
    bool replaced;
  };
  const Case cases[] = {{SaveAnswer::kYes, false, false},
                        {SaveAnswer::kYes, true, true},
                        {SaveAnswer::kNo, false, true},
                        {SaveAnswer::kCancel, true, false}};
  for (bool open : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(open) + " " + std::to_string(static_cast<int>(c.answer)));
      doc_.OnNewDocument();
      doc_.AppendPath(test::MakePath(L"P1"));
      doc_.SetPathName("/work/cell.kqz");
      doc_.SetModifiedFlag();
      answer_ = c.answer;
      saveWorks_ = c.saveWorks;
      asked_.clear();
      CLumivaneDocManager manager = Manager();
      const bool done = open ? manager.OpenDocumentFile("/work/other.kqz") : manager.OnFileNew();
      EXPECT_EQ(done, c.replaced);
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_EQ(asked_[0], L"cell.kqz への変更を保存しますか？");
      EXPECT_EQ(doc_.GetPathName(),
                c.replaced ? (open ? "/work/other.kqz" : "") : "/work/cell.kqz");
      EXPECT_EQ(doc_.IsModified(), !c.replaced);
    }
  }
  // An unmodified document is replaced without a question.
  doc_.SetModifiedFlag(false);
  asked_.clear();
  EXPECT_TRUE(Manager().OnFileNew());
  EXPECT_TRUE(asked_.empty());
  EXPECT_EQ(DocumentTitle(doc_), L"無題");
}

// A document with a Japanese file name is asked about under that name (the title was once
// converted through the C++ library's locale, which threw on such names).
TEST_F(DocManagerTest, JapaneseFileNameIsAskedAboutUnderItsTitle) {
  doc_.SetPathName(std::filesystem::path(u8"/作業/溶接セル.kqz"));
  doc_.SetModifiedFlag();
  answer_ = SaveAnswer::kCancel;
  asked_.clear();
  EXPECT_FALSE(Manager().OnFileNew());
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], L"溶接セル.kqz への変更を保存しますか？");
}

// A failed read names nothing and adds no recent file; what stays is the reader's decision.
TEST_F(DocManagerTest, FailedReadKeepsTheNameFromTheFile) {
  readWorks_ = false;
  EXPECT_FALSE(Manager().OpenDocumentFile("/work/broken.kqz"));
  EXPECT_EQ(reads_, std::vector<std::string>{"/work/broken.kqz"});
  EXPECT_EQ(doc_.GetPathName(), "/work/cell.kqz");
  EXPECT_TRUE(recent_.empty());
}

TEST_F(DocManagerTest, OpenedFilesGoToRecentFilesExceptCatalogueDownloads) {
  doc_.SetModifiedFlag(false);
  EXPECT_TRUE(Manager().OpenDocumentFile("/work/a.kqz"));
  EXPECT_EQ(doc_.GetPathName(), "/work/a.kqz");
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(doc_.GetPaths().size(), 1u);  // only what the reader read
  EXPECT_TRUE(Manager().OpenDocumentFile("/tmp/u/torvekcorbane/b.kqz"));
  EXPECT_EQ(doc_.GetPathName(), "b.kqz");
  EXPECT_EQ(recent_, std::vector<std::string>{"/work/a.kqz"});
}

}  // namespace
}  // namespace lumivane
