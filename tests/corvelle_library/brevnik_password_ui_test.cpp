// The online search's password prompt against the PostgreSQL fixture and a private
// gnome-keyring: asked when none is stored, and after a wrong stored one failed.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "Corvelle/library/brevnik_result_dialog.h"
#include "Corvelle/online/brevnik_search.h"
#include "libQorm/mfc/controls/list_ctrl.h"
#include "libQorm/platform/secret_store.h"
#include "tests/corvelle_library/brevnik_ui_support.h"
#include "tests/corvelle_library/editor_ui_support.h"
#include "tests/support/keyring_session.h"
#include "tests/support/scoped_env.h"

namespace Corvelle {
namespace {

using qorm::test::PumpEvents;
using test::BrevnikResultUiTest;

class BrevnikPasswordUiTest : public BrevnikResultUiTest {
 protected:
  void SetUp() override {
    BrevnikResultUiTest::SetUp();
    if (IsSkipped()) return;
    BrevnikLib::ForgetProcessPassword();
    {
      // The keyring's own prompts stay off the test's display.
      const qorm::test::ScopedEnv no_display("DISPLAY", nullptr);
      keyring_ = std::make_unique<qorm::test::KeyringSession>();
    }
    ASSERT_TRUE(keyring_->ready()) << "gnome-keyring did not start";
    connection_ = BrevnikLib::CBrevnikDBAccess(settings_->profile, store_).Settings();
    seeder_->Exec("INSERT INTO TOOL_ATTRIBUTE (ID, MANUFACTURER, NAME, TYPE, MATERIAL, STATUS) "
                  "VALUES ('A', 1, 'flat', 100, 1, 1)");
  }
  void TearDown() override {
    BrevnikLib::ForgetProcessPassword();
    keyring_.reset();
    BrevnikResultUiTest::TearDown();
  }

  // Runs one search in a new result dialog over the keyring; `on_nested` answers the first
  // window it opens (the password box or a warning). wxID_OK once the tool was listed and
  // picked.
  int Search(std::function<void(wxDialog*)> on_nested) {
    BrevnikLib::CBrevnikDBAccess db(settings_->profile, store_);
    CBrevnikFindResultDialog dialog(nullptr, &db);
    BrevnikFindCondition condition;
    dialog.condition = &condition;
    new test::WhenNestedShown(&dialog, on_nested);
    // Picks the listed tool once the search is over; polled, as the search runs nested.
    PickWhenListed pick(&dialog);
    const int code = dialog.DoModal();
    // The helper that answered deletes itself before the next search.
    EXPECT_TRUE(qorm::test::PumpUntil([] { return test::WhenNestedShown::Live() == 0; }));
    return code;
  }

  class PickWhenListed : public wxTimer {
   public:
    explicit PickWhenListed(wxDialog* dialog) : dialog_(dialog) { Start(10); }
    void Notify() override {
      auto* list = dynamic_cast<qorm::mfc::CxListCtrl*>(
          dialog_->FindWindow(CBrevnikFindResultDialog::kListId));
      if (!dialog_->IsModal() || test::InnermostModal() != dialog_ || list == nullptr ||
          list->GetItemCount() < 1) {
        return;
      }
      Stop();
      list->SelectItem(0);
      qorm::test::SendCommand(dialog_->FindWindow(wxID_OK), wxEVT_BUTTON);
    }

   private:
    wxDialog* dialog_;
  };

  // Answers the password box with `password`, checking that it is masked.
  static std::function<void(wxDialog*)> Type(std::string password, int* prompts) {
    return [password, prompts](wxDialog* box) {
      ++*prompts;
      EXPECT_EQ(box->GetTitle(), L"Brevnik 工具検索");
      wxTextCtrl* field = nullptr;
      for (wxWindow* child : box->GetChildren()) {
        for (wxWindow* inner : child->GetChildren()) {
          if (auto* text = dynamic_cast<wxTextCtrl*>(inner)) field = text;
        }
      }
      ASSERT_NE(field, nullptr);
      EXPECT_TRUE(field->HasFlag(wxTE_PASSWORD));
      field->ChangeValue(wxString::FromUTF8(password));
      qorm::test::SendKey(box, WXK_RETURN);
    };
  }

  std::string Stored() {
    std::string password;
    if (store_.Lookup(BrevnikLib::PasswordAttributes(connection_), password) !=
        qorm::platform::SecretResult::kOk) {
      return "(none)";
    }
    return password;
  }

  std::unique_ptr<qorm::test::KeyringSession> keyring_;
  qorm::platform::SessionSecretStore store_;
  BrevnikLib::ConnectionSettings connection_;
};

TEST_F(BrevnikPasswordUiTest, MissingPasswordIsAskedThenFoundInTheKeyring) {
  ASSERT_EQ(Stored(), "(none)");
  int prompts = 0;
  EXPECT_EQ(Search(Type(server_.at("PG_PASSWORD"), &prompts)), wxID_OK);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(Stored(), server_.at("PG_PASSWORD"));
}

TEST_F(BrevnikPasswordUiTest, WrongStoredPasswordWarnsThenTheNextSearchAsksAndStoresIt) {
  ASSERT_TRUE(BrevnikLib::StorePassword(store_, connection_, "wrong"));
  bool warned = false;
  EXPECT_EQ(Search([&warned](wxDialog* box) {
              warned = box->GetTitle() == L"警告" &&
                       test::ShowsText(box, BrevnikLib::BrevnikString(BrevnikLib::kStrConnectFailed));
              test::Press(box, wxID_OK);
            }),
            wxID_CANCEL);
  EXPECT_TRUE(warned);

  int prompts = 0;
  EXPECT_EQ(Search(Type(server_.at("PG_PASSWORD"), &prompts)), wxID_OK);
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(Stored(), server_.at("PG_PASSWORD"));
}

}  // namespace
}  // namespace Corvelle
