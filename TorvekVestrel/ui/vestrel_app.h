// The catalogue's application object: single instance, settings, skin, document, main frame
// and the start-up decision.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "libQorm/mfc/app/win_app.h"
#include "libQorm/mfc/window/window_prop_receiver.h"

namespace vestrel {

struct CatalogApp;
class CMainFrame;

// The profile value holding the catalogue server's base address (ending in "/").
inline constexpr wchar_t kServerAddressKey[] = L"ServerAddress";

// True when the start ended because another instance runs (the program then ends with 0).
bool EndedAsSecondInstance();

class CTorvekVestrelApp : public qorm::mfc::CxWinApp {
 public:
  CTorvekVestrelApp();
  ~CTorvekVestrelApp() override;

  void SetArguments(std::vector<std::string> args) { m_args = std::move(args); }

  // A second instance asks the first to raise itself and ends (exit code 0). The first reads
  // the settings, applies the skin, opens the database, shows the frame, answers raise
  // requests and runs the start-up decision.
  bool InitInstance() override;
  // Writes both settings records and removes the import's work folder.
  int ExitInstance() override;

  CMainFrame* GetMainFrame() const { return m_frame; }
  CatalogApp* GetCatalog() const { return m_catalog.get(); }

  // Restores and raises the frame and its last active dialog.
  void RaiseMainWindow();

 private:
  std::vector<std::string> m_args;
  std::unique_ptr<CatalogApp> m_catalog;
  CMainFrame* m_frame = nullptr;  // owned by wx
  qorm::mfc::WindowPropReceiver m_receiver;
  bool m_started = false;
};

}  // namespace vestrel
