// The active command's modeless sheet on the real view: a tool window without close box or
// buttons of its own that ignores close requests and Escape, titled with the command, its
// pages deleted when it closes, also from inside a page's own button.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>

#include <functional>
#include <string>

#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/ui/command_sheet.h"
#include "libQorm/mfc/dialogs/property_page.h"
#include "tests/lumivane_ui/view_frame_fixture.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace lumivane {
namespace {

// Counts the page objects and page windows alive.
struct Alive {
  int pages = 0;
  int windows = 0;
};

class CountedWindow : public qorm::mfc::CxPropertyPage {
 public:
  CountedWindow(wxWindow* book, Alive& alive) : CxPropertyPage(book, 390), alive_(alive) {
    ++alive_.windows;
  }
  ~CountedWindow() override { --alive_.windows; }

 private:
  Alive& alive_;
};

// A page with an OK button (id 1, as the command pages number it) that runs `onOk`.
class TestPage : public CommandPage {
 public:
  TestPage(Alive& alive, std::wstring caption, std::function<void()> onOk = {})
      : alive_(alive), caption_(std::move(caption)), onOk_(std::move(onOk)) {
    ++alive_.pages;
  }
  ~TestPage() override { --alive_.pages; }
  qorm::mfc::CxPropertyPage* MakeWindow(wxWindow* book) override {
    auto* page = new CountedWindow(book, alive_);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxButton(page, 1, "OK"), 0, wxALL, 8);
    page->SetSizer(sizer);
    page->Bind(wxEVT_BUTTON, [onOk = onOk_](wxCommandEvent&) { if (onOk) onOk(); }, 1);
    return page;
  }
  std::wstring Caption() const override { return caption_; }

 private:
  Alive& alive_;
  std::wstring caption_;
  std::function<void()> onOk_;
};

// A command whose Begin shows `pages` (made anew at each start); End as the framework's.
class SheetCommand : public ViewCommand {
 public:
  SheetCommand(std::wstring name, std::function<std::vector<CommandPage*>()> pages)
      : name_(std::move(name)), pages_(std::move(pages)) {}
  std::wstring GetName() const override { return name_; }
  void Reset() override {}
  bool Begin(ViewSelection& view) override {
    view_ = &view;
    view.ShowCommandSheet(pages_(), false);
    return true;
  }
  void End() override { view_->EndCommandState(); }
  void OnPick(PickState&) override {}

 private:
  std::wstring name_;
  std::function<std::vector<CommandPage*>()> pages_;
  ViewSelection* view_ = nullptr;
};

using CommandSheetUi = test::ViewFrameTest;

TEST_F(CommandSheetUi, ToolWindowWithoutCloseBoxOrButtonsThatIgnoresCloseAndEscape) {
  CLumivaneVw& view = Make();
  Alive alive;
  SheetCommand command(L"押し出し", [&] {
    return std::vector<CommandPage*>{new TestPage(alive, L"チェイン"),
                                     new TestPage(alive, L"押し出し")};
  });
  ASSERT_TRUE(view.Selection().StartCommand(command));
  qorm::test::PumpUntil([&] { return view.CommandSheet() != nullptr; });
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->IsShown());
  EXPECT_EQ(sheet->GetTitle(), L"押し出し");
  EXPECT_EQ(sheet->GetParent(), frame_);
  EXPECT_EQ(sheet->GetView(), &view);
  const long style = sheet->GetWindowStyleFlag();
  EXPECT_TRUE(style & wxFRAME_TOOL_WINDOW);
  EXPECT_FALSE(style & wxSYSTEM_MENU);
  EXPECT_FALSE(style & wxCLOSE_BOX);
  ASSERT_EQ(sheet->GetPageCount(), 2);
  EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(1), L"押し出し");
  EXPECT_EQ(sheet->Pages()[0]->Window(), sheet->GetPage(0));
  EXPECT_FALSE(sheet->ShowsHelpButton());
  for (int id : {wxID_OK, wxID_CANCEL, wxID_APPLY}) {
    const wxWindow* button = sheet->FindWindow(id);
    EXPECT_TRUE(button == nullptr || !button->IsShown()) << id;
  }
  // The pages' height plus eight pixels below them.
  EXPECT_GE(sheet->GetClientSize().y,
            sheet->GetBookCtrl()->GetRect().GetBottom() + 8);

  EXPECT_FALSE(sheet->Close());
  qorm::test::SendKey(sheet, WXK_ESCAPE);
  // A fixed time: Escape must NOT close the sheet, so there is nothing to wait for.
  qorm::test::PumpEvents(50);
  EXPECT_EQ(view.CommandSheet(), sheet);
  EXPECT_TRUE(sheet->IsShown());
  EXPECT_EQ(view.Selection().ActiveCommand(), &command);

  view.Selection().EndCommand();
  EXPECT_EQ(view.CommandSheet(), nullptr);
  EXPECT_EQ(alive.pages, 0);
  qorm::test::PumpUntil([&] { return alive.windows == 0; });
  EXPECT_EQ(alive.windows, 0);
}

// OK on a page executes, and the command ends and closes the sheet inside that click's
// handler: the page's window lives until the handler has returned (ASan watches).
TEST_F(CommandSheetUi, PageButtonEndsTheCommandAndClosesItsOwnSheet) {
  CLumivaneVw& view = Make();
  Alive alive;
  SheetCommand command(L"複線化", [&] {
    return std::vector<CommandPage*>{
        new TestPage(alive, L"チェイン", [&view] { view.Selection().EndCommand(); })};
  });
  view.Selection().StartCommand(command);
  CCommandSheet* sheet = view.CommandSheet();
  ASSERT_NE(sheet, nullptr);
  wxWindow* ok = sheet->GetPage(0)->FindWindow(1);
  ASSERT_NE(ok, nullptr);
  qorm::test::SendCommand(ok, wxEVT_BUTTON);
  EXPECT_EQ(view.CommandSheet(), nullptr);
  EXPECT_EQ(view.Selection().ActiveCommand(), nullptr);
  EXPECT_EQ(alive.pages, 0);
  qorm::test::PumpUntil([&] { return alive.windows == 0; });
  EXPECT_EQ(alive.windows, 0);
}

TEST_F(CommandSheetUi, StartingAnotherCommandReplacesTheSheet) {
  CLumivaneVw& view = Make();
  Alive first;
  Alive second;
  SheetCommand a(L"オフセット", [&] { return std::vector<CommandPage*>{new TestPage(first, L"A")}; });
  SheetCommand b(L"図形削除", [&] { return std::vector<CommandPage*>{new TestPage(second, L"B")}; });
  view.Selection().StartCommand(a);
  view.Selection().StartCommand(b);
  qorm::test::PumpUntil([&] { return first.windows == 0; });
  EXPECT_EQ(first.pages, 0);
  EXPECT_EQ(first.windows, 0);
  ASSERT_NE(view.CommandSheet(), nullptr);
  EXPECT_EQ(view.CommandSheet()->GetTitle(), L"図形削除");
  EXPECT_EQ(second.pages, 1);
  // The frame's end takes the sheet and its pages with it.
  frame_->Destroy();
  frame_ = nullptr;
  qorm::test::PumpUntil([&] { return second.windows == 0; });
  EXPECT_EQ(second.pages, 0);
  EXPECT_EQ(second.windows, 0);
}

}  // namespace
}  // namespace lumivane
