// CSV point lists: the export of one path as one line per point (no reader).
#pragma once

// The writer is a member of PathObject (path_object.h): PathObject::WriteCsvFile, to a file
// or into a stream. Each line is
//   letter,x,y,z,rx,ry,rz,feed,"comment"[,{variable}]
// with the numbers in "%f" form, the stored X-Y-Z angles unconverted, a '"' inside the
// comment doubled, in the legacy code page with CR LF. Points get no "/" mark here.
#include "Lumivane/scene/path_object.h"
