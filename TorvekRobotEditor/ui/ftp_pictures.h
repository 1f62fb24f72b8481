// The FTP client's pictures: the four button icons and the list's row images, from the
// pack's picture source.
#pragma once

#include <wx/bitmap.h>

#include <span>

#include "libQorm/mfc/skin/pictures.h"

class wxImageList;

namespace robot_editor {

inline constexpr int IDI_FTP_DOWNLOAD = 359;
inline constexpr int IDI_FTP_UPLOAD = 360;
inline constexpr int IDI_FTP_DELETE = 361;
inline constexpr int IDI_FTP_CONNECT = 362;
inline constexpr int IDB_FTP_LIST = 358;

// Row images of the remote list.
inline constexpr int kFtpImageParent = 0;
inline constexpr int kFtpImageFolder = 1;
inline constexpr int kFtpImageFile = 2;

// The button icons (359 to 362) and the list's row images with their icon names.
std::span<const qorm::mfc::PictureName> FtpPictureTable();
std::span<const qorm::mfc::PictureName> FtpListPictureTable();

// Icon `id` (359 to 362) at `size` pixels; another id gives an empty picture of that size.
wxBitmap FtpIcon(int id, int size);

// The list's images of 16 pixels: ".." , a folder, a file (the caller owns the list).
wxImageList* CreateFtpImageList();

}  // namespace robot_editor
