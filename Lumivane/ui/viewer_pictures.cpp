/*
 * Pairs the viewer's command ids with icon names in one constant table and gives it out in two
 * ways: whole, as a span, or one id at a time. Both functions read the same array, so a row added
 * there reaches the callers of either. The rows hold names only, and no image is loaded here.
 * Nothing changes at run time, so the two calls can come in whatever order.
 */
#include "Lumivane/ui/viewer_pictures.h"

namespace lumivane {

namespace {

// The rows are grouped for the reader and not sorted by id: 57604 is followed by 32802, so a
// search that relies on rising ids would miss rows. Each id stands in one row, while an icon name
// may serve several commands, as edit-copy does for 57634 and 32912. A new row needs an id not yet
// listed, or the table would hold two answers for one command.
const qorm::mfc::PictureName kPictures[] = {
    // File and the application menu
    {57600, "document-new"},
    {57601, "document-open"},
    {57603, "document-save"},
    {57604, "document-save-as"},
    {32802, "qorm-path-add"},
    {32801, "qorm-model-add"},
    {32866, "qorm-tool-add"},
    {33083, "qorm-model-save"},
    {33016, "preferences-system"},
    {57664, "help-about"},
    {57665, "application-exit"},
    // Edit
    {32891, "edit-select"},
    {57637, "edit-paste"},
    {57634, "edit-copy"},
    {32808, "edit-delete"},
    // View
    {32792, "zoom-fit-best"},
    {33058, "qorm-zoom-area"},
    {32790, "zoom-in"},
    {32791, "zoom-out"},
    {32787, "qorm-view-top"},
    {32789, "qorm-view-iso"},
    {32788, "qorm-view-front"},
    {32786, "qorm-view-side"},
    {32888, "qorm-path"},
    {32886, "qorm-model"},
    {33053, "qorm-solid"},
    {33090, "qorm-transparency"},
    {32885, "qorm-positioning"},
    {32831, "qorm-vector"},
    {33111, "qorm-vector"},
    // Simulation
    {33035, "qorm-origin-axes"},
    {32840, "qorm-tool"},
    {33884, "qorm-transparency"},
    {33110, "qorm-marker"},
    {32845, "go-first"},
    {32872, "go-previous"},
    {32849, "media-playback-start"},
    {32873, "go-next"},
    {32889, "go-last"},
    // Tools
    {33032, "qorm-plugin"},
    {33013, "document-send"},
    // Modelling
    {33000, "qorm-box"},
    {33001, "qorm-cylinder"},
    {33002, "qorm-sphere"},
    {33003, "qorm-pyramid"},
    {33006, "qorm-extrude"},
    {33050, "qorm-2d-union"},
    {33051, "qorm-2d-difference"},
    {33052, "qorm-2d-intersection"},
    {33047, "qorm-2d-buffer"},
    {33048, "qorm-2d-offset"},
    {33049, "qorm-2d-delete"},
    // Window
    {32772, "qorm-object-pane"},
    {59393, "qorm-status-bar"},
    // Offered on the quick-access bar only
    {57643, "edit-undo"},
    {57644, "edit-redo"},
    {32912, "edit-copy"},
    {32913, "edit-paste"},
    {32897, "qorm-move"},
    {32900, "object-rotate-right"},
    {32993, "qorm-scale"},
    {32949, "qorm-point-edit"},
    {32812, "qorm-tree-collapse"},
    {32813, "qorm-tree-expand"},
    {32816, "document-properties"},
    {32989, "qorm-optimise"},
    {33005, "qorm-model-parameters"},
    {32902, "qorm-model-export"},
    {33008, "qorm-model-export-merged"},
    {33027, "go-up"},
    {33029, "go-down"},
    {32921, "qorm-all-on"},
    {32923, "qorm-all-off"},
    {33037, "qorm-simulation"},
    {33069, "qorm-tool-add"},
    // The path-point editor's toolbar and menus
    {32952, "qorm-point-edit"},
    {32966, "qorm-point-insert"},
    {32968, "go-up"},
    {32970, "go-down"},
    {32973, "edit-find"},
    {32975, "qorm-find-next"},
    {32976, "qorm-find-previous"},
    {32981, "qorm-point-disable"},
    {32983, "qorm-point-enable"},
    {33022, "qorm-feed-override"},
    {32985, "qorm-axial-offset"},
    {33024, "qorm-interpolate"},
    {33018, "qorm-section-divide"},
    {33044, "qorm-arc-divide"},
    {33040, "qorm-reverse"},
    {32992, "qorm-optimise"},
    {33125, "qorm-arc-fit"},
    {33098, "document-save-as"},
    {32972, "edit-delete"},
    {33021, "edit-select-all"},
    {33039, "qorm-autosize-columns"},
    {32957, "go-first"},
    {32958, "go-last"},
    {32961, "go-previous"},
    {32962, "go-next"},
};

}  // namespace

// The span points at static storage, so it stays valid after the call, and its length follows the
// array without a separate count.
std::span<const qorm::mfc::PictureName> ViewerPictureTable() {
  return kPictures;
}

// Looks the id up in the same array the span covers; 57601, for example, gives document-open.
const char* ViewerPictureName(int id) {
  return qorm::mfc::FindPictureName(kPictures, id);
}

}  // namespace lumivane
