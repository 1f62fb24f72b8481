// Checks of what the user sees of pictures and skins: every ribbon button, toolbar tool and
// image list entry shows a picture of the program's table, and text reads against its
// background.
#pragma once

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/toolbar.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/statbmp.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <tuple>

#include "libQorm/mfc/skin/pictures.h"

namespace qorm::test {

// True when `bitmap` draws something: a pixel that is not transparent, or, in a picture
// without transparency, a pixel unlike its corner.
inline bool ShowsSomething(const wxBitmap& bitmap) {
  if (!bitmap.IsOk()) return false;
  const wxImage image = bitmap.ConvertToImage();
  const int n = image.GetWidth() * image.GetHeight();
  const unsigned char* rgb = image.GetData();
  for (int i = 0; i < n; ++i) {
    if (image.HasAlpha() ? image.GetAlpha()[i] >= 64
                         : !std::equal(rgb + 3 * i, rgb + 3 * i + 3, rgb)) {
      return true;
    }
  }
  return false;
}

// Every button of every button bar of `ribbon` but those `skip` names has an icon name in
// `nameOf` whose picture shows at 16, 24 and 32 pixels.
inline void ExpectEveryButtonPictured(wxRibbonBar& ribbon,
                                      const std::function<const char*(int id)>& nameOf,
                                      const std::function<bool(int id)>& skip = {}) {
  int buttons = 0;
  for (std::size_t p = 0; p < ribbon.GetPageCount(); ++p) {
    for (wxWindow* panel : ribbon.GetPage(p)->GetChildren()) {
      for (wxWindow* child : panel->GetChildren()) {
        auto* bar = dynamic_cast<wxRibbonButtonBar*>(child);
        if (bar == nullptr) continue;
        for (std::size_t i = 0; i < bar->GetButtonCount(); ++i) {
          const int id = bar->GetItemId(bar->GetItem(i));
          if (skip && skip(id)) continue;
          ++buttons;
          const char* icon = nameOf(id);
          if (icon == nullptr) {
            ADD_FAILURE() << "button " << id << " has no picture";
            continue;
          }
          for (int size : {16, 24, 32}) {
            EXPECT_TRUE(ShowsSomething(mfc::LoadPicture(icon, size)))
                << "button " << id << " (" << icon << ") at " << size;
          }
        }
      }
    }
  }
  EXPECT_GT(buttons, 0);
}

// Every row of a picture table names a picture that shows at 16, 24 and 32 pixels.
inline void ExpectTablePictured(std::span<const mfc::PictureName> table) {
  EXPECT_FALSE(table.empty());
  for (const mfc::PictureName& row : table) {
    for (int size : {16, 24, 32}) {
      EXPECT_TRUE(ShowsSomething(mfc::LoadPicture(row.icon, size)))
          << "picture " << row.id << " (" << row.icon << ") at " << size;
    }
  }
}

// Every tool of `bar` but its separators shows a picture.
inline void ExpectEveryToolPictured(const wxToolBarBase& bar) {
  int tools = 0;
  for (std::size_t i = 0; i < bar.GetToolsCount(); ++i) {
    const wxToolBarToolBase* tool = bar.GetToolByPos(static_cast<int>(i));
    if (tool == nullptr || tool->IsSeparator() || tool->IsControl()) continue;
    ++tools;
    EXPECT_TRUE(ShowsSomething(tool->GetNormalBitmap())) << "tool " << tool->GetId();
  }
  EXPECT_GT(tools, 0);
}

// Every image of `list` shows a picture.
inline void ExpectEveryImageShows(const wxImageList& list) {
  EXPECT_GT(list.GetImageCount(), 0);
  for (int i = 0; i < list.GetImageCount(); ++i) {
    EXPECT_TRUE(ShowsSomething(list.GetBitmap(i))) << "image " << i;
  }
}

// Every picture control directly inside `window` shows a picture; how many there are.
inline int ExpectEveryStaticPictureShows(const wxWindow& window) {
  int pictures = 0;
  for (const wxWindow* child : window.GetChildren()) {
    if (const auto* picture = dynamic_cast<const wxStaticBitmap*>(child)) {
      ++pictures;
      EXPECT_TRUE(ShowsSomething(picture->GetBitmap())) << "picture " << picture->GetId();
    }
  }
  return pictures;
}

// The relative luminance of a colour (sRGB), 0 for black to 1 for white.
inline double Luminance(unsigned char r, unsigned char g, unsigned char b) {
  const auto channel = [](unsigned char c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// What `area` of `image` shows: its background (the commonest colour) and the contrast ratio
// of the colour that stands out most against it (its text).
struct AreaContrast {
  wxColour background;
  double ratio = 1;
};

inline AreaContrast MeasureContrast(const wxImage& image, const wxRect& area) {
  const wxRect r = area.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  std::map<std::tuple<int, int, int>, int> counts;
  const unsigned char* p = image.GetData();
  for (int y = r.y; y < r.GetBottom() + 1; ++y) {
    for (int x = r.x; x < r.GetRight() + 1; ++x) {
      const unsigned char* px = p + 3 * (y * image.GetWidth() + x);
      ++counts[{px[0], px[1], px[2]}];
    }
  }
  AreaContrast result;
  if (counts.empty()) return result;
  const auto back = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first;
  const auto [br, bg, bb] = back;
  result.background = wxColour(br, bg, bb);
  const double lb = Luminance(br, bg, bb);
  for (const auto& [colour, count] : counts) {
    const auto [cr, cg, cb] = colour;
    const double lc = Luminance(cr, cg, cb);
    result.ratio = std::max(result.ratio, (std::max(lb, lc) + 0.05) / (std::min(lb, lc) + 0.05));
  }
  return result;
}

// Where the label of button `id` of `ribbon`'s active page shows in a screenshot of `frame`:
// beside the small picture of a small button, below the picture of a large one. Empty when
// the page has no such button.
inline wxRect RibbonLabelArea(const wxWindow& frame, wxRibbonBar& ribbon, int id) {
  wxRibbonPage* page = ribbon.GetPage(ribbon.GetActivePage());
  if (page == nullptr) return {};
  for (wxWindow* panel : page->GetChildren()) {
    for (wxWindow* child : panel->GetChildren()) {
      auto* bar = dynamic_cast<wxRibbonButtonBar*>(child);
      if (bar == nullptr || bar->GetItemById(id) == nullptr) continue;
      const wxRect button = bar->GetItemRect(id);
      const wxPoint at =
          bar->ClientToScreen(button.GetPosition()) - frame.GetScreenRect().GetPosition();
      const bool large = button.height > 40;
      return large ? wxRect(at.x + 2, at.y + 36, button.width - 4, button.height - 38)
                   : wxRect(at.x + 20, at.y + 1, button.width - 22, button.height - 2);
    }
  }
  return {};
}

}  // namespace qorm::test
