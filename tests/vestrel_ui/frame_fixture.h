// The catalogue's main window over six components in a temporary download folder, shared by
// the window's cases and its command census.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TorvekVestrel/core/catalog_app.h"
#include "TorvekVestrel/ui/catalog_list_view.h"
#include "TorvekVestrel/ui/catalog_tree_view.h"
#include "TorvekVestrel/ui/main_frame.h"
#include "tests/qorm_mfc/ui_test_support.h"
#include "tests/support/temp_dir.h"

namespace vestrel {

// Only the arguments and the two values built from them tell rows apart: id "1" gives the file
// name "PKG_1". Both dates are fixed, so they never separate one row from another. The default
// typeOrg fits the robot rows; other kinds pass their own.
inline ComponentRecord Row(const std::wstring& id, const std::wstring& name,
                           const std::wstring& type, const std::wstring& maker,
                           const std::wstring& typeOrg = L"robot") {
  ComponentRecord r;
  r[kColID] = id;
  r[kColName] = name;
  r[kColFilename] = L"PKG_" + id;
  r[kColDescription] = name + L" の説明";
  r[kColManufacturer] = maker;
  r[kColType] = type;
  r[kColTypeOrg] = typeOrg;
  r[kColDateUpload] = L"20240105";
  r[kColDate] = L"20240105120000";
  return r;
}

// A frame over six components in a temporary download folder, with every statement counted.
class VestrelFrameTest : public qorm::test::ProfileUiTest {
 protected:
  void SetUp() override {
    ProfileUiTest::SetUp();
    settings_.user.DownloadPath = folder_.path().wstring();
    settings_.user.AlwaysTop = 0;
    CCatalogDB db;
    ASSERT_EQ(CatalogDB_open(db, folder_.path().wstring()), 0);
    const ComponentRecord rows[] = {
        Row(L"1", L"Robot R-100", L"ロボット", L"Acme"),
        Row(L"2", L"Robby R-200", L"ロボット", L"Acme"),
        Row(L"3", L"Rotary P-1", L"ポジショナ", L"Brevnik", L"pos_rotational"),
        Row(L"4", L"Gripper G-1", L"グリッパー", L"Brevnik", L"gripper"),
        Row(L"5", L"Spindle S-1", L"スピンドル", L"Corto", L"spindle"),
        Row(L"6", L"Part X", L"その他", L"Corto", L"Unknown"),
    };
    for (const ComponentRecord& r : rows) ASSERT_EQ(CatalogDB_execute(db, InsertComponent(r)), 0);
    // The cases change settings_ after this point and read it back, so the application must work
    // on this same object.
    app_ = std::make_unique<CatalogApp>(settings_);
    frame_ = new CMainFrame(*app_, 0);
    // Hooked before the database opens, so start-up queries are counted too; the reset at the end
    // of SetUp discards them.
    app_->ui.on_query = [this](const CatalogStatement&) { ++queries_; };
    ASSERT_EQ(Doc_openDb(app_->doc, app_->Folder(), settings_.user, app_->ui.catalog), 0);
    frame_->Show();
    Tree_rebuild(*app_);
    app_->ui.refresh_list();
    qorm::test::PumpUntilShown(frame_);
    queries_ = 0;
  }
  void TearDown() override {
    // frame_ is null when SetUp stopped at a failed assertion or when a case has already destroyed
    // the window.
    if (frame_ != nullptr) frame_->Destroy();
    qorm::test::PumpUntil([gone = frame_] { return qorm::test::Deleted(gone); });
    // The frame holds a reference to the application, so the application goes only after the
    // window's deferred deletion has finished.
    app_.reset();
    ProfileUiTest::TearDown();
  }

  CTorvekVestrelTreeView& Tree() { return *frame_->MainFrame_getTree(); }
  CTorvekVestrelView& List() { return *frame_->MainFrame_getList(); }
  // Types `text` into the search box as one idle pass after each change.
  void Type(const std::wstring& text) {
    // ChangeValue sends no text event, so the query comes from the UpdateSearchBox call below.
    frame_->GetSearchBox()->ChangeValue(text);
    frame_->UpdateSearchBox();
  }
  int ItemOfText(const std::wstring& text) {
    // Returns an index into the tree's nodes, which ItemOf turns into a window item. The match is
    // exact, and -1 means no such node.
    for (size_t i = 0; i < app_->tree.nodes.size(); ++i) {
      if (app_->tree.nodes[i].text == text) return static_cast<int>(i);
    }
    return -1;
  }

  qorm::test::TempDir folder_;
  CatalogSettings settings_;
  std::unique_ptr<CatalogApp> app_;
  CMainFrame* frame_ = nullptr;
  int queries_ = 0;
};

}  // namespace vestrel
