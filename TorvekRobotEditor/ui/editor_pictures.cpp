/*
 * Paints the editor's banner and side pictures at whatever size is asked for, and ties command ids
 * to icon names. LoadEditorBitmap picks a painter by resource id; each painter starts from a
 * filled bitmap, lays a gradient over it and draws the rest on top, so the order of the calls is
 * the order of the layers. Positions are worked out from the requested size in integer division.
 * Command icons take another path: CommandPicture hands the one static table to the picture loader
 * along with the id and size.
 */
#include "TorvekRobotEditor/ui/editor_pictures.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>

#include "TorvekRobotEditor/ui/editor_ids.h"

namespace robot_editor {

namespace {

wxBitmap Blank(wxSize size, const wxColour& colour) {
  // Each side is raised to at least 1, so a zero or default (-1) size still gives a bitmap that a
  // memory DC can draw on.
  wxBitmap bitmap(std::max(size.x, 1), std::max(size.y, 1));
  wxMemoryDC dc(bitmap);
  dc.SetBackground(wxBrush(colour));
  dc.Clear();
  return bitmap;
}

// The program's mark, the pack's drawing of the editor, centred in `box`.
void DrawMark(wxDC& dc, const wxRect& box) {
  // The mark is a square with the shorter side of the box, and the spare room is split evenly: in
  // a box of 100 by 60 it is 60 wide and starts 20 from the left. A box without area draws
  // nothing.
  const int s = std::min(box.width, box.height);
  if (s <= 0) return;
  dc.DrawBitmap(qorm::mfc::LoadPicture("qorm-editor", s), box.x + (box.width - s) / 2,
                box.y + (box.height - s) / 2, true);
}

wxBitmap Banner(wxSize size) {
  wxBitmap bitmap = Blank(size, wxColour(24, 52, 92));
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(size), wxColour(24, 52, 92), wxColour(60, 120, 180), wxEAST);
  // The square for the mark is the banner's height less 8 pixels at each edge: a banner 64 high
  // gets a mark of 48 at (8, 8), and one 16 high or less gets none.
  DrawMark(dc, wxRect(8, 8, size.y - 16, size.y - 16));
  dc.SetTextForeground(*wxWHITE);
  wxFont font = dc.GetFont();
  font.SetPointSize(std::max(8, size.y / 5));
  font.MakeBold();
  dc.SetFont(font);
  // The text starts one banner height from the left, just past the mark's square. The font must
  // already be set here, because the character height that centres the line depends on it.
  dc.DrawText(L"Torvek Robot Code Editor", size.y, size.y / 2 - dc.GetCharHeight() / 2);
  return bitmap;
}

// A tall side picture: a dark gradient with the program's mark at the top and a caption.
wxBitmap SidePanel(wxSize size, const wxColour& top, const wxColour& bottom,
                   const wchar_t* caption) {
  wxBitmap bitmap = Blank(size, top);
  wxMemoryDC dc(bitmap);
  dc.GradientFillLinear(wxRect(size), top, bottom, wxSOUTH);
  // Two fifths of the shorter side: a panel of 100 by 200 gets a mark of 40, placed at x 30 and y
  // 12.
  const int mark = std::min(size.x, size.y) * 2 / 5;
  DrawMark(dc, wxRect((size.x - mark) / 2, size.y / 16, mark, mark));
  wxFont font = dc.GetFont();
  font.SetPointSize(std::max(7, size.x / 10));
  font.MakeBold();
  dc.SetFont(font);
  dc.SetTextForeground(*wxWHITE);
  // Measured after SetFont, since the extent depends on the font. The caption is then centred and
  // kept a sixteenth of the height above the lower edge.
  const wxSize text = dc.GetTextExtent(caption);
  dc.DrawText(caption, (size.x - text.x) / 2, size.y - text.y - size.y / 16);
  return bitmap;
}

// Two program sheets, one in katakana-like strokes and one in letters, with arrows both ways.
wxBitmap FanucPicture(wxSize size) {
  wxBitmap bitmap = SidePanel(size, wxColour(120, 20, 20), wxColour(230, 180, 30), L"JP ⇄ EN");
  wxMemoryDC dc(bitmap);
  // In a picture of 100 by 200 each sheet is 30 wide and 40 high at y 80, the left one at x 10 and
  // the right one at x 60, which leaves equal outer margins.
  const int w = size.x * 3 / 10;
  const int h = size.y / 5;
  const int y = size.y * 2 / 5;
  dc.SetPen(wxPen(wxColour(50, 50, 50), 1));
  dc.SetBrush(*wxWHITE_BRUSH);
  for (int i = 0; i < 2; ++i) {
    const int x = i == 0 ? size.x / 10 : size.x - size.x / 10 - w;
    dc.DrawRectangle(x, y, w, h);
    for (int line = 0; line < 4; ++line) {
      // Dividing by five puts four lines at even gaps with none on the sheet's edge: for y 80 and
      // h 40 they lie at 88, 96, 104 and 112.
      const int ly = y + (line + 1) * h / 5;
      if (i == 0) {
        // One short rising stroke in each third of the sheet's width.
        for (int k = 0; k < 3; ++k) dc.DrawLine(x + 3 + k * w / 3, ly + 2, x + (k + 1) * w / 3 - 1, ly - 2);
      } else {
        // Odd lines stop a quarter of the width earlier, which gives the ragged right edge of
        // written text.
        dc.DrawLine(x + 3, ly, x + w - 4 - (line % 2) * w / 4, ly);
      }
    }
  }
  dc.SetPen(wxPen(*wxWHITE, std::max(2, size.x / 40)));
  // The arrows fill the gap between the sheets with 3 pixels clear at each end: from 43 to 57 at a
  // width of 100.
  const int ax0 = size.x / 10 + w + 3;
  const int ax1 = size.x - size.x / 10 - w - 3;
  for (int dir = 0; dir < 2; ++dir) {
    const int ay = y + h / 3 + dir * h / 3;
    dc.DrawLine(ax0, ay, ax1, ay);
    // The first arrow points right and the second left. The head's two strokes run back from the
    // tip, so the sign of `back` has to oppose the arrow's direction.
    const int tip = dir == 0 ? ax1 : ax0;
    const int back = dir == 0 ? -4 : 4;
    dc.DrawLine(tip, ay, tip + back, ay - 4);
    dc.DrawLine(tip, ay, tip + back, ay + 4);
  }
  return bitmap;
}

// Two robot arms whose paths join into one.
wxBitmap YaskawaPicture(wxSize size) {
  wxBitmap bitmap = SidePanel(size, wxColour(10, 50, 110), wxColour(40, 150, 200), L"1 + 2");
  wxMemoryDC dc(bitmap);
  const int base = size.y * 2 / 3;
  const wxColour colours[] = {wxColour(250, 200, 40), wxColour(250, 120, 60)};
  for (int i = 0; i < 2; ++i) {
    const int x = i == 0 ? size.x / 4 : size.x * 3 / 4;
    const int mirror = i == 0 ? 1 : -1;
    dc.SetPen(wxPen(colours[i], std::max(3, size.x / 16)));
    // Both arms end at the same point in the middle, and `mirror` turns each elbow inwards: at a
    // width of 160 the feet stand at 40 and 120 and the elbows at 60 and 100.
    const wxPoint arm[] = {{x, base}, {x, base - size.y / 8}, {x + mirror * size.x / 8, base - size.y / 5},
                           {size.x / 2, base - size.y / 8}};
    dc.DrawLines(4, arm);
    dc.SetBrush(wxBrush(colours[i].ChangeLightness(70)));
    // Without a pen the foot is a plain filled block; the next pass sets its own pen before it
    // draws lines.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(x - size.x / 12, base, size.x / 6, size.y / 30 + 2);
  }
  dc.SetPen(wxPen(*wxWHITE, 1, wxPENSTYLE_DOT));
  // Starts at the point where the arms meet and runs down past the feet, as the joined path.
  dc.DrawLine(size.x / 2, base - size.y / 8, size.x / 2, base + size.y / 20);
  return bitmap;
}

}  // namespace

wxBitmap LoadEditorBitmap(int id, wxSize size) {
  switch (id) {
    case IDB_ABOUT_BANNER:
      return Banner(size);
    case IDR_MAINFRAME:
    case IDB_MAIN:
      // The mark is square, so the shorter side decides its size. If it cannot be loaded, the case
      // falls out to the transparent picture below instead of returning an invalid bitmap.
      if (const wxBitmap mark = qorm::mfc::LoadPicture("qorm-editor", std::min(size.x, size.y));
          mark.IsOk()) {
        return mark;
      }
      break;
    case IDB_FANUC_CONVERT:
      return FanucPicture(size);
    case IDB_YASKAWA_MERGE:
      return YaskawaPicture(size);
    default:
      break;
  }
  wxImage empty(std::max(size.x, 1), std::max(size.y, 1));
  // A new wxImage is black and has no alpha channel, so one is added and filled with 0; without
  // this step the fallback would show as a black rectangle.
  empty.InitAlpha();
  std::fill(empty.GetAlpha(), empty.GetAlpha() + empty.GetWidth() * empty.GetHeight(), 0);
  return wxBitmap(empty);
}

std::span<const qorm::mfc::PictureName> EditorPictureTable() {
  // Static, so the returned span stays valid after the call. Two ids may share an icon, as the
  // single and batch FANUC conversions do.
  static const qorm::mfc::PictureName kPictures[] = {
      {ID_FILE_NEW, "document-new"},
      {ID_FILE_OPEN, "document-open"},
      {ID_FILE_CLOSE, "window-close"},
      {ID_FILE_SAVE, "document-save"},
      {ID_FILE_SAVE_ALL, "qorm-save-all"},
      {ID_FILE_SAVE_AS, "document-save-as"},
      {ID_FILE_ENCODING, "qorm-encoding"},
      {ID_OPTION_SETUP, "preferences-system"},
      {ID_APP_ABOUT, "help-about"},
      {ID_APP_EXIT, "application-exit"},
      {ID_EDIT_UNDO, "edit-undo"},
      {ID_EDIT_REDO, "edit-redo"},
      {ID_EDIT_PASTE, "edit-paste"},
      {ID_EDIT_CUT, "edit-cut"},
      {ID_EDIT_COPY, "edit-copy"},
      {ID_EDIT_FIND, "edit-find"},
      {ID_EDIT_FIND_PREV, "qorm-find-previous"},
      {ID_EDIT_FIND_NEXT, "qorm-find-next"},
      {ID_EDIT_REPLACE, "edit-find-replace"},
      {ID_EDIT_REPLACETABLE, "qorm-replace-table"},
      {ID_VIEW_LINENO, "qorm-line-numbers"},
      {ID_VIEW_FONT, "font-select"},
      {ID_VIEW_WINDOWMENU, "qorm-window-list"},
      {ID_VIEW_STATUS_BAR, "qorm-status-bar"},
      {ID_WINDOW_LIST, "qorm-window-list"},
      {ID_TOOL_ROBOTUTILITY, "qorm-robot"},
      {ID_TOOL_FILTER, "qorm-filter"},
      {ID_TOOL_BATFILTER, "qorm-filter-batch"},
      {ID_TOOL_EXTASSOC, "qorm-ext-assoc"},
      {ID_TOOL_FANUC_JPCONVERT, "qorm-fanuc-convert"},
      {ID_TOOL_FANUC_JPBATCONVERT, "qorm-fanuc-convert"},
      {ID_TOOL_YASKAWA_MERGE, "qorm-jbi-merge"},
      {ID_TOOL_LUMIVANE, "qorm-viewer"},
      {ID_TOOL_FTPCLIENT, "qorm-ftp"},
  };
  return kPictures;
}

wxBitmap CommandPicture(int id, int size) {
  return qorm::mfc::LoadPicture(EditorPictureTable(), id, size);
}

}  // namespace robot_editor
