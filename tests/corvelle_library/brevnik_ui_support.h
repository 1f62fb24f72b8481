// The online search dialogs on a virtual display against the PostgreSQL fixture of
// tests/corvelle_online: a fixture with a client of the server, and waiting for a dialog by
// its title.
#pragma once

#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Corvelle/online/brevnik_db_access.h"
#include "tests/corvelle_online/pg_server.h"
#include "tests/qorm_mfc/ui_test_support.h"

namespace Corvelle::test {

using qorm::test::PumpEvents;

// Runs `act` on the shown modal dialog titled `title` once it is there.
inline void WhenTitledShown(const wxString& title, std::function<void(wxDialog*)> act) {
  wxTheApp->CallAfter([title, act] {
    wxDialog* found = nullptr;
    qorm::test::PumpUntil([&] {
      for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<wxDialog*>(window);
        if (dialog != nullptr && dialog->IsModal() && dialog->GetTitle().StartsWith(title)) {
          found = dialog;
          return true;
        }
      }
      return false;
    });
    if (found != nullptr) {
      act(found);
      return;
    }
    std::string shown;
    for (wxWindow* window : wxTopLevelWindows)
      shown += " [" + window->GetLabel().utf8_string() + "]";
    ADD_FAILURE() << "no dialog " << title << "; windows:" << shown;
  });
}

class BrevnikResultUiTest : public qorm::test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (!corvelle::test::StartPgCase(server_, seeder_, settings_)) {
      GTEST_SKIP() << "the PostgreSQL fixture did not run";
    }
    ASSERT_TRUE(seeder_->ok());
    db_ = std::make_unique<BrevnikLib::CBrevnikDBAccess>(settings_->profile, settings_->secrets);
  }

  std::map<std::string, std::string> server_;
  std::unique_ptr<corvelle::test::PgSeeder> seeder_;
  std::unique_ptr<corvelle::test::PgClientSettings> settings_;
  std::unique_ptr<BrevnikLib::CBrevnikDBAccess> db_;
};

// Whether `window` or a window inside it shows `text`.
inline bool ShowsText(wxWindow* window, const wxString& text) {
  if (window->GetLabel().Contains(text)) return true;
  for (wxWindow* child : window->GetChildren()) {
    if (ShowsText(child, text)) return true;
  }
  return false;
}

}  // namespace Corvelle::test
