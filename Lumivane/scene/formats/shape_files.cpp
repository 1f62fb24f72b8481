/*
 * Turns .vzq drawing records into shape layers and back, and brings DXF files and the CAD
 * program's drawings into the same form. Reading is a chain: ConvertDxfWithCadProgram produces a
 * temporary DXF, ReadDxfAsShapes turns that into a temporary .vzq, and ReadVzqFile sorts its
 * records into layers through AddEntity. WriteVzqFile runs the other way through AddRecord and
 * writes only the three-dimensional record kinds, so flat records that were read with z = 0 go out
 * as 3D ones. Each temporary file has to outlive the read that uses it and is removed by the
 * function that made it.
 */
#include "Lumivane/scene/formats/shape_files.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <map>

#include "Lumivane/scene/formats/dxf.h"
#include "Lumivane/scene/formats/vzq.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/math/tolerance.h"
#include "libQorm/platform/guid_text.h"
#include "libQorm/platform/process.h"
#include "libQorm/platform/profile_file.h"

namespace lumivane {
namespace {

using namespace torveklib::cadcam;
using qorm::math::kPi;
using qorm::math::kTwoPi;

// Only text angles are converted: records hold them in radians and shapes in degrees. Arc angles
// are copied unchanged in both directions.
constexpr double kRadToDeg = 180.0 / kPi;
constexpr double kDegToRad = kPi / 180.0;

// Serves both directions, since records and shapes share the DrawingAttributes base; geometry is
// left alone.
void CopyAttributes(const DrawingAttributes& from, DrawingAttributes& to) {
  to.colour = from.colour;
  to.lineType = from.lineType;
  to.arrow = from.arrow;
  to.layer = from.layer;
}

// The sweep is signed: π/2 to 5π/2 counts as full, but equal angles (sweep 0) or a sweep of -2π do
// not.
bool IsFullCircle(double start, double end) {
  return std::abs(end - start - kTwoPi) < qorm::math::kTolerance;
}

ShapeArc ToShapeArc(const qorm::math::Arc3& a, const DrawingAttributes& attributes) {
  ShapeArc s;
  // Assigns just the Arc3 part of the shape; the attributes come from the record in the next step.
  static_cast<qorm::math::Arc3&>(s) = a;
  CopyAttributes(attributes, s);
  return s;
}

void AddArc(const qorm::math::Arc3& arc, const kvq_entity& e, ShapeObject& layer) {
  if (!IsFullCircle(arc.startAngle, arc.endAngle)) {
    layer.entities.emplace_back(ToShapeArc(arc, e));
    return;
  }
  std::vector<qorm::math::Arc3> pieces;
  // Half the sweep is the split angle, so a circle from 0 to 2π is split at π.
  arc.Split((arc.endAngle - arc.startAngle) / 2, pieces);
  for (const auto& piece : pieces) layer.entities.emplace_back(ToShapeArc(piece, e));
}

ShapeText ToShapeText(const kvq_text_fields& t, const Point3& position, const kvq_entity& e) {
  ShapeText s;
  CopyAttributes(e, s);
  // These two overwrite what CopyAttributes has just set, so they must come after it; text keeps
  // only the colour and layer of its record.
  s.lineType = 1;
  s.arrow = 1;
  s.position = position;
  s.height = t.height;
  s.width = t.width;
  s.spacing = t.spacing;
  // A record angle of π/2 becomes 90 here; WriteVzqFile applies the inverse factor, and the two
  // must stay paired.
  s.angle = t.angle * kRadToDeg;
  s.slant = t.slant * kRadToDeg;
  s.text = t.text;
  return s;
}

void AddEntity(const kvq_entity& e, ShapeObject& layer) {
  // The casts below rely on GetType naming the record's real class. Kinds without a case add
  // nothing to the layer.
  switch (e.GetType()) {
    case kKvqPoint: {
      const auto& p = static_cast<const kvq_point&>(e);
      ShapePoint s(p.x, p.y, 0.0);
      CopyAttributes(e, s);
      layer.entities.emplace_back(s);
      break;
    }
    case kKvqLine: {
      const auto& l = static_cast<const kvq_line&>(e);
      ShapeLine s(Point3(l.start.x, l.start.y, 0.0), Point3(l.end.x, l.end.y, 0.0));
      CopyAttributes(e, s);
      layer.entities.emplace_back(s);
      break;
    }
    case kKvqArc: {
      const auto& a = static_cast<const kvq_arc&>(e);
      // Flat arcs are split while still two-dimensional, then each piece is lifted to an Arc3 at z
      // = 0, so AddArc cannot be used for them.
      if (IsFullCircle(a.startAngle, a.endAngle)) {
        std::vector<qorm::math::Arc> pieces;
        a.Split((a.endAngle - a.startAngle) / 2, pieces);
        for (const auto& piece : pieces) {
          qorm::math::Arc3 arc3;
          arc3.centre = Point3(piece.centre.x, piece.centre.y, 0.0);
          arc3.radius = piece.radius;
          arc3.startAngle = piece.startAngle;
          arc3.endAngle = piece.endAngle;
          layer.entities.emplace_back(ToShapeArc(arc3, e));
        }
      } else {
        qorm::math::Arc3 arc3;
        arc3.centre = Point3(a.centre.x, a.centre.y, 0.0);
        arc3.radius = a.radius;
        arc3.startAngle = a.startAngle;
        arc3.endAngle = a.endAngle;
        layer.entities.emplace_back(ToShapeArc(arc3, e));
      }
      break;
    }
    case kKvqText: {
      const auto& t = static_cast<const kvq_text&>(e);
      layer.entities.emplace_back(ToShapeText(t, Point3(t.x, t.y, 0.0), e));
      break;
    }
    case kKvqPoint3: {
      const auto& p = static_cast<const kvq_point3&>(e);
      ShapePoint s(p.x(), p.y(), p.z());
      CopyAttributes(e, s);
      layer.entities.emplace_back(s);
      break;
    }
    case kKvqLine3: {
      const auto& l = static_cast<const kvq_line3&>(e);
      ShapeLine s(l.start, l.end);
      CopyAttributes(e, s);
      layer.entities.emplace_back(s);
      break;
    }
    case kKvqArc3:
      AddArc(static_cast<const kvq_arc3&>(e), e, layer);
      break;
    case kKvqText3: {
      const auto& t = static_cast<const kvq_text3&>(e);
      layer.entities.emplace_back(ToShapeText(t, Point3(t.x(), t.y(), t.z()), e));
      break;
    }
    default:
      break;
  }
}

template <class T>
T& AddRecord(kvq& drawing, const ShapeBase& from) {
  auto e = std::make_unique<T>();
  // The reference is taken before the pointer is moved away. It stays valid because the move hands
  // over ownership of the heap object without relocating it, so callers can fill in the geometry
  // afterwards.
  T& ref = *e;
  CopyAttributes(from, ref);
  drawing.push_back(std::move(e));
  return ref;
}

// A new empty file in the private temporary folder whose name ends in `suffix`; empty when
// none can be made.
std::filesystem::path MakeTempFile(const char* suffix) {
  const qorm::filesystem::Path folder = qorm::filesystem::Path::GetTempDirectory();
  if (folder.IsEmpty()) return {};
  // mkstemps needs the six X's directly before the suffix and replaces them in place, hence a
  // writable string. For ".vzq" the template ends in "~XXXXXX.vzq" and the suffix length passed is
  // 4.
  std::string name = (folder.ToFsPath() / "~XXXXXX").native() + suffix;
  const int fd = ::mkstemps(name.data(), static_cast<int>(std::char_traits<char>::length(suffix)));
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

// The error_code overload keeps a failed removal from throwing, so it cannot change the caller's
// result.
void RemoveFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

}  // namespace

int ReadVzqFile(const std::filesystem::path& path, std::vector<ShapeObject>& out) {
  out.clear();
  kvq drawing;
  if (drawing.Read(path) != 0) return 1;
  std::map<std::wstring, ShapeObject> layers;
  for (const auto& e : drawing) {
    // Null records are skipped. The index creates the layer before AddEntity runs, so a layer
    // holding only unhandled kinds still comes out, with no entities.
    if (e) AddEntity(*e, layers[std::to_wstring(e->layer)]);
  }
  out.reserve(layers.size());
  for (auto& [key, layer] : layers) {
    layer.name = key;
    layer.file = path;
    layer.uuID = qorm::mfc::NewGuidText();
    // Needs the complete entity list, and must run before the layer is moved into the result.
    layer.CalcBoundsBox();
    out.push_back(std::move(layer));
  }
  return 0;
}

int ShapeObject::WriteVzqFile(const std::filesystem::path& path) const {
  kvq drawing;
  for (const ShapeValue& value : entities) {
    // A value without a shape base is skipped. The layer number written is each shape's own
    // attribute, not the object's name, so one object can come back as several layers.
    const ShapeBase* base = ShapeHolder::GetShapeType(value);
    if (!base) continue;
    switch (base->GetKind()) {
      case kShapePoint: {
        const auto& p = static_cast<const ShapePoint&>(*base);
        // Assigning through the Point3 base leaves the attributes set by AddRecord untouched; the
        // arc and text cases do the same with their bases.
        static_cast<Point3&>(AddRecord<kvq_point3>(drawing, p)) = p;
        break;
      }
      case kShapeLine: {
        const auto& l = static_cast<const ShapeLine&>(*base);
        auto& e = AddRecord<kvq_line3>(drawing, l);
        e.start = l.start;
        e.end = l.end;
        break;
      }
      case kShapeArc: {
        const auto& a = static_cast<const ShapeArc&>(*base);
        static_cast<qorm::math::Arc3&>(AddRecord<kvq_arc3>(drawing, a)) = a;
        break;
      }
      case kShapeText: {
        const auto& t = static_cast<const ShapeText&>(*base);
        auto& e = AddRecord<kvq_text3>(drawing, t);
        static_cast<Point3&>(e) = t.position;
        e.height = t.height;
        e.width = t.width;
        e.spacing = t.spacing;
        e.angle = t.angle * kDegToRad;
        e.slant = t.slant * kDegToRad;
        e.text = t.text;
        break;
      }
      default:
        break;
    }
  }
  return drawing.Write(path);
}

int ReadDxfAsShapes(const std::filesystem::path& path, std::vector<ShapeObject>& out) {
  out.clear();
  const std::filesystem::path vzq = MakeTempFile(".vzq");
  if (vzq.empty()) return 1;
  // Starts as failure, so a failed conversion still passes through the removal below and returns
  // 1.
  int result = 1;
  if (ConvertDXF2VZQ(path.c_str(), vzq.c_str(), DXF_PARAMETA{}) == 0) {
    result = ReadVzqFile(vzq, out);
  }
  RemoveFile(vzq);
  return result;
}

int ConvertDxfWithCadProgram(const std::filesystem::path& drawing, std::vector<ShapeObject>& out,
                             std::chrono::milliseconds timeout) {
  out.clear();
  const std::wstring folder = FindCadProgramFolder();
  if (folder.empty()) return kCadProgramNotInstalled;
  std::filesystem::path program = qorm::filesystem::Path(folder).Combine(L"Kalvrocad.exe").ToFsPath();
  std::error_code ec;
  // With an error_code, a path that cannot be examined counts as absent and the second name is
  // tried.
  if (!std::filesystem::exists(program, ec)) {
    program = qorm::filesystem::Path(folder).Combine(L"Kalvrocadw.exe").ToFsPath();
    if (!std::filesystem::exists(program, ec)) return kCadProgramNotInstalled;
  }
  const std::filesystem::path dxf = MakeTempFile(".dxf");
  if (dxf.empty()) return 1;
  int result = 1;
  const pid_t pid = qorm::platform::SpawnProcess(
      {program.native(), "/ConvertDXF", "/Out", dxf.native(), drawing.native()});
  if (pid > 0) {
    const auto status = qorm::platform::WaitForProcess(pid, timeout);
    if (status == qorm::platform::WaitStatus::kTimedOut) {
      ::kill(pid, SIGKILL);
      // The second wait gives the killed process up to 10 seconds to be collected before its
      // output file is removed.
      qorm::platform::WaitForProcess(pid, std::chrono::seconds(10));
    } else if (status == qorm::platform::WaitStatus::kExited) {
      // Reached only after an exit within the time-out; the result then depends on whether the DXF
      // can be read. A failed start or another wait status leaves 1.
      result = ReadDxfAsShapes(dxf, out);
    }
  }
  RemoveFile(dxf);
  return result;
}

std::wstring FindCadProgramFolder() {
  // The profile is consulted on each call, so nothing is cached between conversions.
  qorm::platform::FileProfile profile(
      qorm::platform::FileProfile::PathFor(L"Torvek Common", L"InstallPath"));
  qorm::filesystem::Path folder(profile.GetString(L"Kalvrocadw", L"Path", L""));
  folder.TrimTrailingSeparator();
  return folder.GetText();
}

}  // namespace lumivane
