/*
 * Draws schematic tool and holder pictures in memory. A picture number selects one drawing
 * routine, which paints the outline in fixed colours and adds dimension arrows with captions. The
 * routines share a frame that maps fractions of the drawing area to pixels, so the proportions
 * follow the bitmap's size. Each sets the pens and brushes it needs, while the font is set once by
 * the entry function before anything measures text.
 */
#include "Corvelle/library/dimension_pictures.h"

#include <wx/dcmemory.h>

#include <algorithm>
#include <vector>

namespace Corvelle {
namespace {

const wxColour kBody(150, 185, 225);
const wxColour kShank(190, 190, 200);
const wxColour kLine(40, 40, 40);
const wxColour kDimension(200, 40, 40);

// The drawing area: the outline sits in a box of `w` × `h` from (x0, y0); the tip at the
// bottom, as the tools stand in the preview's front view.
struct Frame {
  int x0, y0, w, h;
  // The cast drops the fraction: with x0 at 4 and w at 192, an fx of 0.45 gives 4 + 86 = 90.
  int X(double fx) const { return x0 + static_cast<int>(fx * w); }
  int Y(double fy) const { return y0 + static_cast<int>(fy * h); }
};

// Draws a line with a head at both ends, meant for horizontal or vertical lines. The caption sits
// centred above a horizontal line, where captionLeft has no effect, or beside the middle of a
// vertical one on the side captionLeft picks.
void Arrow(wxDC& dc, wxPoint from, wxPoint to, const wxString& caption, bool captionLeft) {
  dc.SetPen(wxPen(kDimension, 1));
  dc.DrawLine(from, to);
  const int a = 3;
  // Both strokes of a head run from its point back toward the other end. For a line from (10, 50)
  // to (40, 50) the first head has dx 3, so its strokes end at (13, 47) and (13, 53).
  auto head = [&dc, a](wxPoint p, wxPoint toward) {
    const int dx = toward.x > p.x ? a : toward.x < p.x ? -a : 0;
    const int dy = toward.y > p.y ? a : toward.y < p.y ? -a : 0;
    if (dx != 0) {
      dc.DrawLine(p, wxPoint(p.x + dx, p.y - a));
      dc.DrawLine(p, wxPoint(p.x + dx, p.y + a));
    } else {
      dc.DrawLine(p, wxPoint(p.x - a, p.y + dy));
      dc.DrawLine(p, wxPoint(p.x + a, p.y + dy));
    }
  };
  head(from, to);
  head(to, from);
  dc.SetTextForeground(kDimension);
  const wxSize text = dc.GetTextExtent(caption);
  const wxPoint mid((from.x + to.x) / 2, (from.y + to.y) / 2);
  if (from.y == to.y) {
    dc.DrawText(caption, mid.x - text.x / 2, mid.y - text.y - 1);
  } else {
    dc.DrawText(caption, captionLeft ? mid.x - text.x - 3 : mid.x + 3, mid.y - text.y / 2);
  }
}

// A milling or drilling tool: shank on top, neck, cutting part with the tip shape below.
void DrawCutter(wxDC& dc, const Frame& f, int id) {
  // Half widths are fractions of the frame's width and the levels below are fractions of its
  // height. The centre line at 0.45 leaves room on both sides for the length arrows.
  const double shankHalf = 0.12, neckHalf = id == 60126 ? 0.05 : 0.10;
  double cutHalf = 0.12;
  if (id == 60122) cutHalf = 0.30;  // face mill
  if (id == 60132) cutHalf = 0.18;  // counterbore
  if (id == 60127) cutHalf = 0.05;  // centre drill pilot
  const double shankBottom = 0.35, cutTop = 0.62, tip = 0.95;
  const int cx = f.X(0.45);
  // Scales a length, so unlike Frame::X it leaves out the frame's origin.
  auto half = [&f](double fx) { return static_cast<int>(fx * f.w); };
  dc.SetPen(wxPen(kLine, 1));
  dc.SetBrush(wxBrush(kShank));
  dc.DrawRectangle(cx - half(shankHalf), f.Y(0.02), 2 * half(shankHalf), f.Y(shankBottom) - f.Y(0.02));
  dc.DrawRectangle(cx - half(neckHalf), f.Y(shankBottom), 2 * half(neckHalf), f.Y(cutTop) - f.Y(shankBottom));
  dc.SetBrush(wxBrush(kBody));
  std::vector<wxPoint> body;
  const int l = cx - half(cutHalf), r = cx + half(cutHalf), top = f.Y(cutTop), bottom = f.Y(tip);
  switch (id) {
    case 60117:  // ball end: the tip is a half circle
      // The straight part stops one radius above the tip. With l 60, r 100 and bottom 180 the
      // radius is 20: the rectangle ends at 160 and the arc's box spans 140 to 180. Angles 180 to
      // 360 run counterclockwise from three o'clock and so cover the lower half.
      dc.DrawRectangle(l, top, r - l, bottom - top - (r - l) / 2);
      dc.DrawEllipticArc(l, bottom - (r - l), r - l, r - l, 180, 360);
      dc.DrawLine(l, bottom - (r - l) / 2, r, bottom - (r - l) / 2);
      break;
    case 60123:  // chamfer mill and the drills: a pointed tip
    case 60127:
    case 60128:
      // The point is as high as half the width, so the flanks meet at a right angle for each of
      // these numbers; the picture does not follow the record's real angle.
      body = {{l, top}, {r, top}, {r, bottom - half(cutHalf)}, {cx, bottom}, {l, bottom - half(cutHalf)}};
      dc.DrawPolygon(static_cast<int>(body.size()), body.data());
      break;
    case 60169:  // taper mill: the cutting part narrows toward the tip
      body = {{l, top}, {r, top}, {cx + half(cutHalf * 0.4), bottom},
              {cx - half(cutHalf * 0.4), bottom}};
      dc.DrawPolygon(static_cast<int>(body.size()), body.data());
      break;
    case 60126:  // lollipop: a sphere on the neck
      // The centre lies one radius above the tip level, so the sphere ends where the length arrows
      // end.
      dc.DrawCircle(cx, bottom - half(0.12), half(0.12));
      break;
    default:
      // A radius of 0 gives square corners. The two numbers with rounded corners are the ones that
      // get the corner caption further down, so both tests have to change together.
      dc.DrawRoundedRectangle(l, top, r - l, bottom - top, id == 60118 || id == 60125 ? 4 : 0);
      break;
  }
  if (id == 60130 || id == 60124) {  // thread or roughing teeth
    dc.SetPen(wxPen(kLine, 1));
    // Each stroke climbs 3 pixels to the right. Starting 4 below the top keeps the first stroke's
    // right end inside the cutting part, at top + 1.
    for (int y = top + 4; y < bottom - 2; y += 5) dc.DrawLine(l, y, r, y - 3);
  }
  // Dimensions: diameter under the tip, flute and shoulder lengths and the whole length.
  Arrow(dc, {l, f.Y(0.99)}, {r, f.Y(0.99)}, L"径", false);
  // The three length arrows share the tip as their lower end and differ in where they start: the
  // cutting part, the end of the shank, or the top of the shank.
  Arrow(dc, {r + 8, top}, {r + 8, bottom}, L"刃長", false);
  Arrow(dc, {f.X(0.78), f.Y(shankBottom)}, {f.X(0.78), bottom}, L"首下長", false);
  Arrow(dc, {f.X(0.12), f.Y(0.02)}, {f.X(0.12), bottom}, L"全長", true);
  Arrow(dc, {cx - half(shankHalf), f.Y(0.20)}, {cx + half(shankHalf), f.Y(0.20)}, L"シャンク径",
        false);
  if (id == 60122 || id == 60132) Arrow(dc, {l, top - 4}, {r, top - 4}, L"径2", false);
  if (id == 60118 || id == 60125) {
    dc.SetTextForeground(kDimension);
    dc.DrawText(L"コーナーR", r + 4, bottom - 14);
  }
  if (id == 60123) {
    dc.SetTextForeground(kDimension);
    dc.DrawText(L"刃先角", cx + 6, bottom - 10);
  }
}

void DrawTurning(wxDC& dc, const Frame& f) {
  dc.SetPen(wxPen(kLine, 1));
  dc.SetBrush(wxBrush(kShank));
  // DrawRectangle wants a width and a height, so the frame's origin is taken off again: f.X(0.25)
  // - f.x0 is a quarter of the frame's width.
  dc.DrawRectangle(f.X(0.35), f.Y(0.05), f.X(0.25) - f.x0, f.Y(0.55) - f.y0);
  dc.SetBrush(wxBrush(kBody));
  const wxPoint insert[] = {{f.X(0.30), f.Y(0.60)}, {f.X(0.62), f.Y(0.55)}, {f.X(0.50), f.Y(0.92)}};
  dc.DrawPolygon(3, insert);
  dc.SetTextForeground(kDimension);
  dc.DrawText(L"ノーズR", f.X(0.52), f.Y(0.90));
  dc.DrawText(L"刃先角", f.X(0.64), f.Y(0.62));
  dc.DrawText(L"すくい角", f.X(0.02), f.Y(0.40));
  Arrow(dc, {f.X(0.25), f.Y(0.60)}, {f.X(0.25), f.Y(0.92)}, L"刃長", true);
}

void DrawWire(wxDC& dc, const Frame& f) {
  dc.SetPen(wxPen(kLine, 1));
  dc.SetBrush(wxBrush(kShank));
  dc.DrawRectangle(f.X(0.30), f.Y(0.02), f.X(0.30) - f.x0, f.Y(0.10) - f.y0);
  dc.DrawRectangle(f.X(0.30), f.Y(0.88), f.X(0.30) - f.x0, f.Y(0.10) - f.y0);
  dc.SetPen(wxPen(kBody.ChangeLightness(60), 2));
  dc.DrawLine(f.X(0.45), f.Y(0.12), f.X(0.45), f.Y(0.88));
  Arrow(dc, {f.X(0.80), f.Y(0.12)}, {f.X(0.80), f.Y(0.88)}, L"全長", false);
  Arrow(dc, {f.X(0.40), f.Y(0.50)}, {f.X(0.50), f.Y(0.50)}, L"ワイヤー径", false);
}

void DrawSaw(wxDC& dc, const Frame& f) {
  dc.SetPen(wxPen(kLine, 1));
  dc.SetBrush(wxBrush(kBody));
  // The shorter side sets the radius: a frame of 192 by 112 gives 44. The edge view on the right
  // is as tall as the disc but stays 8 pixels thick at any size.
  const int r = std::min(f.w, f.h) * 2 / 5;
  dc.DrawCircle(f.X(0.35), f.Y(0.5), r);
  dc.SetBrush(wxBrush(kShank));
  dc.DrawRectangle(f.X(0.80), f.Y(0.5) - r, 8, 2 * r);
  Arrow(dc, {f.X(0.35) - r, f.Y(0.5)}, {f.X(0.35) + r, f.Y(0.5)}, L"直径", false);
  Arrow(dc, {f.X(0.80), f.Y(0.5) + r + 6}, {f.X(0.80) + 8, f.Y(0.5) + r + 6}, L"厚み", false);
}

void DrawHolder(wxDC& dc, const Frame& f, bool withTool) {
  dc.SetPen(wxPen(kLine, 1));
  dc.SetBrush(wxBrush(kShank));
  const int cx = f.X(0.45);
  // With a tool the nose ends at 0.55 and the tool fills the rest down to 0.95; without one the
  // nose itself reaches 0.95.
  const double bottom = withTool ? 0.55 : 0.95;
  // A taper, a collar and a nose: the segments from the top down.
  const wxPoint taper[] = {{cx - f.w / 10, f.Y(0.02)}, {cx + f.w / 10, f.Y(0.02)},
                           {cx + f.w / 6, f.Y(0.30)}, {cx - f.w / 6, f.Y(0.30)}};
  dc.DrawPolygon(4, taper);
  // The collar starts at the taper's lower edge, 0.30, and ends at the nose's upper edge, 0.42.
  // Moving one of these levels means moving it in the neighbouring shape and in the height arrow
  // too.
  dc.DrawRectangle(cx - f.w / 4, f.Y(0.30), f.w / 2, f.Y(0.42) - f.Y(0.30));
  const wxPoint nose[] = {{cx - f.w / 6, f.Y(0.42)}, {cx + f.w / 6, f.Y(0.42)},
                          {cx + f.w / 10, f.Y(bottom)}, {cx - f.w / 10, f.Y(bottom)}};
  dc.DrawPolygon(4, nose);
  if (withTool) {
    dc.SetBrush(wxBrush(kBody));
    dc.DrawRectangle(cx - f.w / 20, f.Y(bottom), f.w / 10, f.Y(0.95) - f.Y(bottom));
    Arrow(dc, {f.X(0.80), f.Y(bottom)}, {f.X(0.80), f.Y(0.95)}, L"突出し長", false);
  } else {
    Arrow(dc, {cx - f.w / 4, f.Y(0.28)}, {cx + f.w / 4, f.Y(0.28)}, L"上部径", false);
    Arrow(dc, {f.X(0.82), f.Y(0.30)}, {f.X(0.82), f.Y(0.42)}, L"高さ", false);
    Arrow(dc, {cx - f.w / 10, f.Y(0.99)}, {cx + f.w / 10, f.Y(0.99)}, L"下部径", false);
  }
}

}  // namespace

wxBitmap DrawDimensionPicture(int bitmapId, const wxSize& size) {
  // The lower limit keeps the bitmap valid for a control that has no size yet, and leaves a frame
  // of at least 8 by 8 inside the margins.
  const int w = std::max(size.x, 16), h = std::max(size.y, 16);
  wxBitmap bitmap(w, h);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  wxFont font = wxNORMAL_FONT->Smaller();
  dc.SetFont(font);
  const Frame f{4, 4, w - 8, h - 8};
  switch (bitmapId) {
    // A number in this list without a case of its own in DrawCutter, such as 60116, is drawn with
    // the plain rectangular cutting part.
    case 60116: case 60117: case 60118: case 60122: case 60123: case 60124: case 60125:
    case 60126: case 60127: case 60128: case 60129: case 60130: case 60131: case 60132:
    case 60169:
      DrawCutter(dc, f, bitmapId);
      break;
    case 60152:
      DrawTurning(dc, f);
      break;
    case 60119:
      DrawWire(dc, f);
      break;
    case 60120:
      DrawSaw(dc, f);
      break;
    case 60135:
      DrawHolder(dc, f, false);
      break;
    case 60143:
      DrawHolder(dc, f, true);
      break;
    default:
      break;
  }
  dc.SetPen(wxPen(wxColour(160, 160, 160), 1));
  // A solid brush here would fill the border rectangle and wipe out the picture.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, w, h);
  // The bitmap has to be released from the memory context before other code draws or selects it.
  dc.SelectObject(wxNullBitmap);
  return bitmap;
}

}  // namespace Corvelle
