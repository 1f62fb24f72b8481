#include "libQorm/mfc/skin/pictures.h"

#include <wx/artprov.h>
#include <wx/image.h>

#include <map>
#include <string>
#include <utility>

#include "libQorm/mfc/skin/own_pictures.h"
#include "libQorm/mfc/skin/theme.h"

namespace qorm::mfc {

namespace {

// The colours the pack's drawings are made in, and what they become on the dark skin: the
// symbolic icons' foreground (also what the theme's symbolic icons are recoloured to) and
// one accent.
constexpr std::string_view kInk = "#2e3436";
constexpr std::string_view kDarkInk = "#eeeeec";
constexpr std::string_view kAccent = "#3584e4";
constexpr std::string_view kDarkAccent = "#78aeed";

bool DarkPictures() {
  return GetColorTheme() == kDarkThemeId;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// Gives every pixel of a single-coloured picture the colour `ink`, keeping its coverage.
wxBitmap Recolour(const wxBitmap& bitmap, const wxColour& ink) {
  wxImage image = bitmap.ConvertToImage();
  if (!image.HasAlpha()) image.InitAlpha();
  unsigned char* rgb = image.GetData();
  const int n = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < n; ++i) {
    rgb[3 * i] = ink.Red();
    rgb[3 * i + 1] = ink.Green();
    rgb[3 * i + 2] = ink.Blue();
  }
  return wxBitmap(image);
}

wxBitmapBundle OwnPicture(std::string_view icon, int size, bool dark) {
  const std::string_view* svg = FindOwnPicture(icon);
  if (svg == nullptr) return {};
  std::string text(*svg);
  if (dark) {
    ReplaceAll(text, kInk, kDarkInk);
    ReplaceAll(text, kAccent, kDarkAccent);
  }
  return wxBitmapBundle::FromSVG(text.c_str(), wxSize(size, size));
}

// The theme's icon: its symbolic form in the skin's ink where the theme has one, else its
// coloured form as it is.
wxBitmapBundle ThemePicture(std::string_view icon, int size, bool dark) {
  const wxSize px(size, size);
  const std::string name(icon);
  wxBitmap symbolic =
      wxArtProvider::GetBitmap(wxArtID(name + "-symbolic"), wxART_TOOLBAR, px);
  if (symbolic.IsOk()) {
    const wxColour ink(wxString(std::string(dark ? kDarkInk : kInk)));
    // Sharp at twice the size too, for scaled displays.
    wxBitmap large =
        wxArtProvider::GetBitmap(wxArtID(name + "-symbolic"), wxART_TOOLBAR, px * 2);
    wxVector<wxBitmap> sizes;
    sizes.push_back(Recolour(symbolic, ink));
    if (large.IsOk()) sizes.push_back(Recolour(large, ink));
    return wxBitmapBundle::FromBitmaps(sizes);
  }
  return wxArtProvider::GetBitmapBundle(wxArtID(name), wxART_TOOLBAR, px);
}

}  // namespace

const char* FindPictureName(std::span<const PictureName> table, int id) {
  for (const PictureName& row : table) {
    if (row.id == id) return row.icon;
  }
  return nullptr;
}

bool IsOwnPicture(std::string_view icon) {
  return FindOwnPicture(icon) != nullptr;
}

wxBitmapBundle LoadPictureBundle(std::string_view icon, int size) {
  const bool dark = DarkPictures();
  // The theme is asked once per name, size and skin: a lookup reads the theme's index.
  static std::map<std::tuple<std::string, int, bool>, wxBitmapBundle> cache;
  const auto key = std::make_tuple(std::string(icon), size, dark);
  if (auto found = cache.find(key); found != cache.end()) return found->second;
  wxBitmapBundle bundle = OwnPicture(icon, size, dark);
  if (!bundle.IsOk()) bundle = ThemePicture(icon, size, dark);
  cache.emplace(key, bundle);
  return bundle;
}

wxBitmap LoadPicture(std::string_view icon, int size) {
  const wxBitmapBundle bundle = LoadPictureBundle(icon, size);
  return bundle.IsOk() ? bundle.GetBitmap(wxSize(size, size)) : wxBitmap();
}

wxBitmap DisabledPicture(const wxBitmap& picture) {
  if (!picture.IsOk()) return {};
  wxImage image = picture.ConvertToImage();
  if (!image.HasAlpha()) image.InitAlpha();
  unsigned char* alpha = image.GetAlpha();
  const int n = image.GetWidth() * image.GetHeight();
  for (int i = 0; i < n; ++i) alpha[i] = static_cast<unsigned char>(alpha[i] * 2 / 5);
  return wxBitmap(image);
}

wxBitmap LoadPicture(std::span<const PictureName> table, int id, int size) {
  const char* icon = FindPictureName(table, id);
  return icon != nullptr ? LoadPicture(icon, size) : wxBitmap();
}

}  // namespace qorm::mfc
