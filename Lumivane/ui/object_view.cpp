// The object pane's window: the four-state tree mirrored from the tree model, two toolbars,
// the context menu and the keys; every command runs in ObjectPane.
#include "Lumivane/ui/object_view.h"

#include <wx/aui/auibar.h>
#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#ifdef __WXGTK3__
#include <gtk/gtk.h>
#endif

#include <algorithm>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/ui/command_window_ids.h"
#include "Lumivane/ui/viewer_pictures.h"
#include "Lumivane/ui/wait_window_progress.h"
#include "libQorm/mfc/app/clipboard.h"
#include "libQorm/mfc/dialogs/message_kind.h"
#include "libQorm/mfc/dialogs/task_dialog.h"
#include "libQorm/mfc/skin/skinned_window.h"
#include "libQorm/mfc/skin/theme.h"
#include "libQorm/mfc/skin/visual_style.h"

namespace lumivane {
namespace {

using namespace pane_cmd;

// Window ids stop at 32767, so the pane's commands are given window ids from here on, in
// the order of kCommands.
constexpr int kFirstWindowId = 21000;

struct Command {
  int id;
  // Menu text as wxMenu reads it: '&' marks the mnemonic and a tab sets off the shortcut.
  // MakeToolBar strips both before it puts the text on a button.
  const wchar_t* caption;
};

// Menu 174, in its order; 0 a separator.
const Command kCommands[] = {
    {kCollapse, L"ツリーをたたむ"},
    {kExpand, L"ツリーを展開"},
    {0, nullptr},
    {kAllOn, L"以下をすべてON"},
    {kAllOff, L"以下をすべてOFF"},
    {kMoveUp, L"上へ移動"},
    {kMoveDown, L"下へ移動"},
    {0, nullptr},
    {kCopy, L"コピー(&C)\tCtrl+C"},
    {kPaste, L"貼り付け(&P)\tCtrl+V"},
    {0, nullptr},
    {kSimulatePath, L"このパスをシミュレーション"},
    {0, nullptr},
    {kMove, L"移動(&M)..."},
    {kRotate, L"回転(&O)..."},
    {kScale, L"拡大/縮小(&S)..."},
    {0, nullptr},
    {kEditPoints, L"パスポイント編集(&E)..."},
    {kOptimize, L"パスポイント最適化(&P)..."},
    {kModelParameters, L"モデルパラメータ..."},
    {kToolLibrary, L"工具ライブラリ(&T)..."},
    {0, nullptr},
    {kDelete, L"削除(&D)"},
    {0, nullptr},
    {kAddPaths, L"パスを追加で開く"},
    {kAddModels, L"モデルを追加で開く"},
    {kAddTools, L"工具を追加で開く"},
    {kExport, L"エクスポート..."},
    {0, nullptr},
    {kProperties, L"プロパティ(&R)"},
};

// Translates command ids to window ids and back. The handlers below take a 0 from CommandOf to
// mean that the window id is none of the pane's commands.
const CommandWindowIds<Command> kWindowIds{kCommands, kFirstWindowId};

// The eleven item images, 16 by 15 pixels, one picture per role: folder, mesh, tool path,
// holder, tool, extent, information, spindle speed, parametric solid, shape layer, dimension.
constexpr qorm::mfc::PictureName kItemPictures[] = {
    {0, "folder"},      {1, "qorm-model"},          {2, "qorm-path"},   {3, "qorm-holder"},
    {4, "qorm-tool"},   {5, "qorm-extent"},         {6, "dialog-information"},
    {7, "qorm-spindle"}, {8, "qorm-solid"},         {9, "qorm-layer"},  {10, "qorm-dimension"},
};

// Appends one cell per row of kItemPictures, so a row's position becomes its image index. The tree
// passes the model's GetImage() numbers straight on as indices, so reordering the rows would
// change the pictures of the items.
std::unique_ptr<wxImageList> MakeItemImages() {
  constexpr int kWidth = 16, kHeight = 15;
  auto list = std::make_unique<wxImageList>(kWidth, kHeight, true, 11);
  for (const qorm::mfc::PictureName& row : kItemPictures) {
    // The picture at the row's height, centred on a transparent cell of the list's size.
    wxImage cell(kWidth, kHeight);
    cell.InitAlpha();
    // InitAlpha starts out opaque, which would leave a black cell around the picture; alpha 0
    // makes the uncovered part transparent.
    std::fill_n(cell.GetAlpha(), kWidth * kHeight, static_cast<unsigned char>(0));
    const wxBitmap picture = qorm::mfc::LoadPicture(row.icon, kHeight);
    // A picture that fails to load still adds its blank cell, which keeps the indices after it in
    // step.
    if (picture.IsOk()) {
      wxImage image = picture.ConvertToImage();
      // Paste carries alpha over only from an image that has it. Without this an opaque picture
      // would keep the cell's alpha of 0 and stay invisible.
      if (!image.HasAlpha()) image.InitAlpha();
      // A picture 12 pixels wide starts at x = (16 - 12) / 2 = 2.
      cell.Paste(image, (kWidth - image.GetWidth()) / 2, 0, wxIMAGE_ALPHA_BLEND_COMPOSE);
    }
    list->Add(wxBitmap(cell));
  }
  return list;
}

// The toolbars' art in the pane colour of the skin, so that the bars sit in the pane as the
// tree does (the default art takes the system's light colours whatever the skin).
class SkinToolBarArt : public wxAuiGenericToolBarArt {
 public:
  SkinToolBarArt(const wxColour& base, bool dark) : base_(base), dark_(dark) {
    // The base constructor cannot reach this class's override, so the colours are set again here,
    // once base_ holds the pane colour.
    SkinToolBarArt::UpdateColoursFromSystem();
  }
  // The copy belongs to the caller and carries the same pane colour and skin flag.
  wxAuiToolBarArt* Clone() override { return new SkinToolBarArt(base_, dark_); }
  void UpdateColoursFromSystem() override {
    wxAuiGenericToolBarArt::UpdateColoursFromSystem();
    // Set after the base call, which takes m_baseColour from the system and would overwrite the
    // pane colour if it ran second.
    m_baseColour = base_;
  }
  void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override {
    // The light gradient of the default art would stand out as a band in the dark skin.
    if (dark_) {
      dc.SetPen(*wxTRANSPARENT_PEN);
      dc.SetBrush(wxBrush(base_));
      dc.DrawRectangle(rect);
    } else {
      wxAuiGenericToolBarArt::DrawBackground(dc, window, rect);
    }
  }
  void DrawSeparator(wxDC& dc, wxWindow* window, const wxRect& rect) override {
    if (!dark_) return wxAuiGenericToolBarArt::DrawSeparator(dc, window, rect);
    // One pixel wide in the middle of the separator's cell and 3 pixels short at both ends: a cell
    // 22 high gives a line of 16.
    const wxRect line(rect.x + rect.width / 2, rect.y + 3, 1, rect.height - 6);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(base_.ChangeLightness(160)));
    dc.DrawRectangle(line);
  }

 private:
  wxColour base_;
  bool dark_;
};

// Ties a tree row to its model item, the reverse of treeItems_. The tree control owns the object
// and deletes it together with the row.
class ModelItemData : public wxTreeItemData {
 public:
  explicit ModelItemData(std::size_t item) : item(item) {}
  std::size_t item;
};

}  // namespace

// The hidden root gives AppendItem a parent for the model's top-level items, which then look like
// roots themselves. The model is held by reference and remains the source of the check states.
CQuadStateTreeCtrl::CQuadStateTreeCtrl(wxWindow* parent, wxWindowID id, QuadStateModel& model)
    : wxTreeCtrl(parent, id, wxDefaultPosition, wxDefaultSize,
                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE),
      model_(model) {
  BuildStateImages();
  // A press on the box is consumed, so the row is not selected as well (the toggle comes
  // with the state-image click on release); a double click there does not expand the item.
  for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}) {
    Bind(type, [this](wxMouseEvent& event) {
      int flags = 0;
      const wxTreeItemId item = HitTest(event.GetPosition(), flags);
      if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEMSTATEICON)) event.Skip();
    });
  }
  Bind(wxEVT_TREE_STATE_IMAGE_CLICK, &CQuadStateTreeCtrl::OnStateImageClick, this);
  Bind(wxEVT_TREE_KEY_DOWN, &CQuadStateTreeCtrl::OnKeyDown, this);
}

// The background colour is painted into the bitmaps, so a later change of the tree's background
// needs another call, as the CObjectView constructor makes for the dark skin.
void CQuadStateTreeCtrl::BuildStateImages() {
  // Unchecked, checked and partial, as the platform draws its check boxes.
  const wxSize size(16, 16);
  stateImages_ = std::make_unique<wxImageList>(size.x, size.y, true, 3);
  // The order matters: ShowState uses the model's state as the image index, so 0 must be
  // unchecked, 1 checked and 2 partial.
  for (const int flags : {0, int(wxCONTROL_CHECKED), int(wxCONTROL_UNDETERMINED)}) {
    wxBitmap bitmap(size, 24);
    {
      // The inner block ends the DC before the bitmap goes into the list, because a bitmap should
      // not be used elsewhere while it is selected into a DC.
      wxMemoryDC dc(bitmap);
      dc.SetBackground(wxBrush(GetBackgroundColour()));
      dc.Clear();
      wxRendererNative::Get().DrawCheckBox(this, dc, wxRect(size).Deflate(1), flags);
    }
    stateImages_->Add(bitmap);
  }
  // The control does not take ownership here; stateImages_ has to keep the list alive while the
  // tree draws from it.
  SetStateImageList(stateImages_.get());
}

void CQuadStateTreeCtrl::ShowState(const wxTreeItemId& item, std::size_t modelItem) {
  const int state = model_.GetCheckState(modelItem);
  // A negative state stands for an item without a check box; other states are image indices from
  // BuildStateImages.
  SetItemState(item, state < 0 ? wxTREE_ITEMSTATE_NONE : state);
}

void CQuadStateTreeCtrl::OnStateImageClick(wxTreeEvent& event) {
  // Both maps are set by CObjectView after construction; a click before that is ignored.
  if (!modelItemOf || !treeItemOf) return;
  const std::size_t item = modelItemOf(event.GetItem());
  model_.ToggleCheck(item);
  // The model decides the next state, for instance for a partial box, so the control is told not
  // to step its image on its own.
  event.Veto();
  ShowStateLater(item);
}

void CQuadStateTreeCtrl::ShowStateLater(std::size_t item) {
  // The control may step to its next image after the handler; the model's state is put back
  // once it has, through the item map in case the item went meanwhile.
  CallAfter([this, item] {
    const wxTreeItemId id = treeItemOf ? treeItemOf(item) : wxTreeItemId();
    if (id.IsOk()) ShowState(id, item);
  });
}

void CQuadStateTreeCtrl::OnKeyDown(wxTreeEvent& event) {
  const wxTreeItemId caret = GetFocusedItem();
  if (event.GetKeyCode() == WXK_SPACE && caret.IsOk() && modelItemOf) {
    const std::size_t item = modelItemOf(caret);
    // Space toggles only a row that has a box. Otherwise the event is skipped and the control
    // handles the key itself.
    if (model_.GetCheckState(item) != -1) {
      model_.ToggleCheck(item);
      ShowStateLater(item);
      return;
    }
  }
  event.Skip();
}

// The order of the setup matters: the tree needs its images and item maps before rows are made,
// the root must exist before items are inserted, and the pane gets its dialogs, optimizer and tool
// library before the document rebuilds the tree. The tree's own events are bound last, so that
// first fill runs without them.
CObjectView::CObjectView(wxWindow* parent, CLumivaneDoc& doc)
    : wxPanel(parent, wxID_ANY), doc_(doc) {
  bars_[0] = MakeToolBar({kCollapse, kExpand, 0, kPaste, kCopy, kDelete, 0, kAddPaths, kAddModels,
                          kAddTools, kExport, 0, kProperties});
  bars_[1] = MakeToolBar(
      {kMove, kRotate, kScale, 0, kEditPoints, kOptimize, kModelParameters, kToolLibrary});
  tree_ = new CQuadStateTreeCtrl(this, 4, model_.States());
#ifdef __WXGTK3__
  // GTK shows scroll bars only while the pointer is near them. The tree keeps its bars shown,
  // as a tree control does, so texts wider than the pane visibly scroll sideways.
  if (GtkWidget* widget = tree_->GetHandle(); widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
#endif
  if (const auto style = qorm::mfc::GetVisualSkinStyle(qorm::mfc::GetColorTheme())) {
    // The toolbars take the pane colour of every skin; the dark skin darkens the tree too.
    const wxColour pane = qorm::mfc::ToWxColour(style->dock_background);
    for (wxAuiToolBar* bar : bars_) {
      // The toolbar takes ownership of the art provider. Realize follows because the new art may
      // measure the tools differently.
      bar->SetArtProvider(new SkinToolBarArt(pane, style->dark));
      bar->SetBackgroundColour(pane);
      bar->Realize();
    }
    if (style->dark) {
      tree_->SetBackgroundColour(pane);
      tree_->SetForegroundColour(qorm::mfc::ToWxColour(style->ribbon_text));
      // The boxes built in the tree's constructor still carry the old background colour.
      tree_->BuildStateImages();
    }
  }
  images_ = MakeItemImages();
  tree_->SetImageList(images_.get());
  tree_->treeItemOf = [this](std::size_t item) { return TreeItemOf(item); };
  tree_->modelItemOf = [this](const wxTreeItemId& item) {
    // The hidden root is added without data, so it maps to kNoItem just as an invalid item does.
    // The cast relies on ModelItemData being the one type attached to rows.
    auto* data = item.IsOk() ? static_cast<ModelItemData*>(tree_->GetItemData(item)) : nullptr;
    return data ? data->item : ObjectTreeModel::kNoItem;
  };

  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(bars_[0], 0, wxEXPAND);
  sizer->Add(bars_[1], 0, wxEXPAND);
  sizer->Add(tree_, 1, wxEXPAND | wxALL, 1);
  SetSizer(sizer);

  model_.SetObserver(this);
  OnTreeCleared();
  for (std::size_t item : model_.States().GetChildren(ObjectTreeModel::kNoItem))
    OnItemInserted(item);
  pane_ = std::make_unique<ObjectPane>(doc_, model_, static_cast<ObjectPaneUi&>(*this));
  dialogs_ = std::make_unique<CViewerEditDialogs>(this);
  // The parent window is looked up when a progress window is made, not now, so it follows the pane
  // if that is placed in another top-level window.
  optimizer_ = PathObjectOptimizer(
      [this] { return std::make_unique<CWaitWindowProgress>(wxGetTopLevelParent(this)); });
  pane_->SetDialogs(dialogs_.get());
  pane_->SetOptimizer(&optimizer_);
  toolLibrary_ = std::make_unique<CViewerToolLibrary>([this] { return wxGetTopLevelParent(this); });
  pane_->SetToolLibrary(toolLibrary_.get());
  doc_.RebuildObjectTree();

  tree_->Bind(wxEVT_TREE_SEL_CHANGED, [this](wxTreeEvent& event) {
    // syncing_ is set while the observer methods below change the tree, so only the user's
    // selections reach the pane.
    if (!syncing_) pane_->OnSelectionChanged(tree_->modelItemOf(event.GetItem()));
  });
  tree_->Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) {
    // The user's expansions are stored in the model; OnItemInserted reads them back to reopen a
    // parent.
    if (!syncing_) model_.SetExpanded(tree_->modelItemOf(event.GetItem()), true);
  });
  tree_->Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& event) {
    if (!syncing_) model_.SetExpanded(tree_->modelItemOf(event.GetItem()), false);
  });
  tree_->Bind(wxEVT_TREE_ITEM_RIGHT_CLICK, [this](wxTreeEvent& event) {
    // Selecting first sends the selection change to the pane, so the menu's enabled states are
    // worked out for the clicked row.
    tree_->SelectItem(event.GetItem());
    tree_->SetFocus();
    ShowContextMenu(event.GetPoint());
  });
  tree_->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
    // From the keyboard the caret stays where it is.
    ShowContextMenu(event.GetPosition() == wxDefaultPosition
                        ? wxDefaultPosition
                        : tree_->ScreenToClient(event.GetPosition()));
  });
  // Bound after the tree's own key handler and therefore called before it; the Skip at the end is
  // what lets Space reach the toggle.
  tree_->Bind(wxEVT_TREE_KEY_DOWN, [this](wxTreeEvent& event) {
    const int key = event.GetKeyCode();
    const bool ctrl = event.GetKeyEvent().ControlDown();
    if (key == WXK_DELETE && tree_->GetFocusedItem().IsOk()) {
      RunCommand(kDelete);
    } else if (ctrl && (key == 'C' || key == 'V')) {
      RunCommand(key == 'C' ? kCopy : kPaste);
    } else if (key == WXK_ESCAPE && escapeToView) {
      // A running view command can be cancelled from the pane.
      escapeToView();
    } else {
      event.Skip();
    }
  });
  // Toolbar buttons and the popup menu both arrive here, the menu's events by propagating up from
  // the tree.
  Bind(wxEVT_MENU,
       [this](wxCommandEvent& event) { RunCommand(kWindowIds.CommandOf(event.GetId())); });
  Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
    if (const int id = kWindowIds.CommandOf(event.GetId())) event.Enable(pane_->IsEnabled(id));
  });
}

CObjectView::~CObjectView() {
  // The pane holds pointers to dialogs_ and toolLibrary_, which are declared after it and would be
  // destroyed before it. Resetting it first ends it while they and the model still exist.
  pane_.reset();
  model_.SetObserver(nullptr);
}

wxAuiToolBar* CObjectView::MakeToolBar(const std::vector<int>& ids) {
  auto* bar = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                               wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_HORZ_LAYOUT);
  for (const int id : ids) {
    const Command* command = id ? kWindowIds.Find(id) : nullptr;
    // Id 0, or an id without a row in kCommands, becomes a separator.
    if (!command) {
      bar->AddSeparator();
      continue;
    }
    wxString caption(command->caption);
    // Drops the shortcut and the mnemonic mark: "コピー(&C)\tCtrl+C" becomes "コピー(C)".
    caption = caption.BeforeFirst('\t');
    caption.Replace("&", "");
    bar->AddTool(kWindowIds.WindowIdOf(id), caption,
                 qorm::mfc::LoadPicture(ViewerPictureTable(), id, 16), caption);
  }
  bar->Realize();
  return bar;
}

void CObjectView::ShowContextMenu(const wxPoint& at) {
  wxMenu menu;
  for (const auto& command : kCommands) {
    if (command.id == 0) {
      menu.AppendSeparator();
      continue;
    }
    menu.Append(kWindowIds.WindowIdOf(command.id), command.caption);
    menu.Enable(kWindowIds.WindowIdOf(command.id), pane_->IsEnabled(command.id));
  }
  tree_->PopupMenu(&menu, at);
}

void CObjectView::RunCommand(int id) {
  // Checked again here because the keyboard shortcuts come in without passing a disabled button or
  // menu item.
  if (!pane_->IsEnabled(id)) return;
  std::unique_ptr<wxBusyCursor> wait;
  // Held until the function returns, so the wait cursor also covers the toolbar update.
  if (id == kPaste) wait = std::make_unique<wxBusyCursor>();
  pane_->Execute(id);
  UpdateToolBars();
}

void CObjectView::UpdateToolBars() {
  for (wxAuiToolBar* bar : bars_) {
    for (std::size_t i = 0; i < bar->GetToolCount(); ++i) {
      wxAuiToolBarItem* tool = bar->FindToolByIndex(static_cast<int>(i));
      // Separators and foreign tools give 0 and are left alone.
      if (const int id = kWindowIds.CommandOf(tool->GetId()))
        bar->EnableTool(tool->GetId(), pane_->IsEnabled(id));
    }
    bar->Refresh();
  }
}

wxTreeItemId CObjectView::TreeItemOf(std::size_t modelItem) const {
  const auto it = treeItems_.find(modelItem);
  return it == treeItems_.end() ? wxTreeItemId() : it->second;
}

void CObjectView::OnTreeCleared() {
  syncing_ = true;
  tree_->DeleteAllItems();
  // The stored ids die with the rows, so the map is emptied in the same step. The root is then
  // added again for OnItemInserted to append to.
  treeItems_.clear();
  tree_->AddRoot(L"");
  syncing_ = false;
}

void CObjectView::OnItemInserted(std::size_t item) {
  const std::size_t parent = model_.States().GetParent(item);
  const wxTreeItemId under =
      parent == ObjectTreeModel::kNoItem ? tree_->GetRootItem() : TreeItemOf(parent);
  // An item whose parent has no row gets none either.
  if (!under.IsOk()) return;
  syncing_ = true;
  const wxTreeItemId id = tree_->AppendItem(under, model_.GetText(item), model_.GetImage(item), -1,
                                            new ModelItemData(item));
  tree_->ShowState(id, item);
  treeItems_[item] = id;
  // A parent that was empty when it was expanded opens with its first child.
  if (parent != ObjectTreeModel::kNoItem && model_.IsExpanded(parent) && !tree_->IsExpanded(under))
    tree_->Expand(under);
  syncing_ = false;
}

// Must run while the model still holds the item, since the subtree is read from it. The tree
// deletes descendants along with the row, so their map entries go too: for item 5 with children 6
// and 7, the walk erases 5, then 7, then 6.
void CObjectView::OnItemDeleting(std::size_t item) {
  // Looked up before the loop erases the entry.
  const wxTreeItemId id = TreeItemOf(item);
  std::vector<std::size_t> pending{item};
  while (!pending.empty()) {
    const std::size_t next = pending.back();
    pending.pop_back();
    treeItems_.erase(next);
    const auto& children = model_.States().GetChildren(next);
    pending.insert(pending.end(), children.begin(), children.end());
  }
  if (!id.IsOk()) return;
  syncing_ = true;
  tree_->Delete(id);
  syncing_ = false;
}

void CObjectView::OnItemChanged(std::size_t item) {
  const wxTreeItemId id = TreeItemOf(item);
  if (!id.IsOk()) return;
  tree_->SetItemText(id, model_.GetText(item));
  tree_->SetItemImage(id, model_.GetImage(item));
  tree_->ShowState(id, item);
}

void CObjectView::OnItemExpanded(std::size_t item, bool expanded) {
  const wxTreeItemId id = TreeItemOf(item);
  // A row without children cannot open yet; OnItemInserted expands it when its first child
  // arrives.
  if (!id.IsOk() || !tree_->ItemHasChildren(id)) return;
  syncing_ = true;
  if (expanded)
    tree_->Expand(id);
  else
    tree_->Collapse(id);
  syncing_ = false;
}

// Mirrors the model's caret in the selection; an item without a row clears it.
void CObjectView::OnCaretChanged(std::size_t item) {
  const wxTreeItemId id = TreeItemOf(item);
  syncing_ = true;
  if (id.IsOk()) {
    tree_->SelectItem(id);
    tree_->EnsureVisible(id);
  } else {
    tree_->UnselectAll();
  }
  syncing_ = false;
}

bool CObjectView::AskYesNo(const std::wstring& text) {
  return qorm::mfc::AskYesNo(text, this) == qorm::mfc::IDYES;
}

void CObjectView::ShowWarningMessage(const std::wstring& text) {
  qorm::mfc::ShowWarningMessage(text, this);
}

void CObjectView::ShowCautionMessage(const std::wstring& text) {
  qorm::mfc::ShowCautionMessage(text, this);
}

bool CObjectView::SetClipboardText(const std::wstring& text) {
  return qorm::os::CopyTextToClipboard(text) == 0;
}

std::optional<std::wstring> CObjectView::GetClipboardText() {
  wxClipboardLocker lock;
  // No value when the clipboard cannot be opened or holds no text; the locker closes it on every
  // return.
  if (!lock || !wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) return std::nullopt;
  wxTextDataObject data;
  if (!wxTheClipboard->GetData(data)) return std::nullopt;
  return data.GetText().ToStdWstring();
}

void CObjectView::SetWaitCursor(bool wait) {
  // Busy cursors nest by count, so each call with true needs one with false.
  if (wait) {
    wxBeginBusyCursor();
  } else {
    wxEndBusyCursor();
  }
}

}  // namespace lumivane
