// Ribbon art providers and docking-pane colours for the seven visual skins.
#pragma once

#include <memory>

#include "libQorm/mfc/skin/visual_style.h"

class wxAuiDockArt;
class wxRibbonArtProvider;

namespace qorm::mfc {

// A new ribbon art provider for `style`: the flat look for the Windows skins (1 to 3), the
// glossy look for the Office skins, coloured with the style's scheme and text colour.
std::unique_ptr<wxRibbonArtProvider> MakeRibbonArtProvider(const VisualSkinStyle& style);

// Sets the docking panes' background, sash, caption, caption text and border colours of
// `art` from `style`.
void ApplyDockArtColours(wxAuiDockArt& art, const VisualSkinStyle& style);

}  // namespace qorm::mfc
