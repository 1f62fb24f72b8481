#include "libQorm/mfc/controls/splitter_wnd.h"

#include <wx/renderer.h>

namespace qorm::mfc {

namespace {

// Answers the splitter's metrics for CxSplitterWnd and hands every other request, and every
// other window, to the renderer it replaced.
class SplitterRenderer : public wxDelegateRendererNative {
 public:
  explicit SplitterRenderer(wxRendererNative& base) : wxDelegateRendererNative(base) {}

  // Installed once for the program, over the renderer in place then (kept alive with it).
  static void Install() {
    static wxRendererNative* replaced = nullptr;
    if (replaced != nullptr) return;
    replaced = &wxRendererNative::Get();
    replaced = wxRendererNative::Set(new SplitterRenderer(*replaced));
  }

  wxSplitterRenderParams GetSplitterParams(const wxWindow* win) override {
    const wxSplitterRenderParams base = wxDelegateRendererNative::GetSplitterParams(win);
    if (dynamic_cast<const CxSplitterWnd*>(win) == nullptr) return base;
    return wxSplitterRenderParams(CxSplitterWnd::kSashSize, CxSplitterWnd::kBorderSize,
                                  base.isHotSensitive);
  }
};

}  // namespace

CxSplitterWnd::CxSplitterWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos,
                             const wxSize& size, long style)
    : wxSplitterWindow() {
  SplitterRenderer::Install();
  Create(parent, id, pos, size, style);
}

}  // namespace qorm::mfc
