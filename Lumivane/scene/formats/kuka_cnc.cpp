#include "Lumivane/scene/formats/kuka_cnc.h"

#include <optional>
#include <string>
#include <utility>

#include "Lumivane/scene/formats/nc_param_line.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/string/number.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

constexpr int kDecimals = 4;

class KukaCncReader {
 public:
  KukaCncReader(const std::filesystem::path& file, std::vector<PathObject>& out,
                RobotImportContext& context)
      : file_(file), out_(out), settings_(context.settings()), context_(context) {
    const qorm::filesystem::Path name(file);
    file_name_ = name.GetFileName();
    op_id_ = L"KUKA/CNC " + name.GetStem();
    StartPath(0, file_name_);
  }

  void Read(const ProgramText& text) {
    ForEachProgramLine(text, [this](std::wstring_view line) { return Line(line); });
    if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
  }

 private:
  void StartPath(int tool, const std::wstring& name) {
    StartToolPath(path_, file_, name, op_id_, tool);
  }

  // The first number of `letter` on the line, or `fallback`.
  double First(const wchar_t* letter, double fallback) const {
    const NCValue* v = words_.First(letter);
    return v ? v->number : fallback;
  }

  bool Line(std::wstring_view raw);
  void Call(std::wstring_view line);

  const std::filesystem::path& file_;
  std::vector<PathObject>& out_;
  const ViewerSettings& settings_;
  RobotImportContext& context_;
  std::wstring file_name_;
  std::wstring op_id_;
  PathObject path_;
  CNCParamLine words_;

  Eigen::Vector3d current_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d offsets_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d abc_{180.0, 0.0, 0.0};
  double feed_ = 0.0;
};

bool KukaCncReader::Line(std::wstring_view raw) {
  const std::wstring_view line = qorm::string::Trim(raw);
  if (line.empty() || line.front() == L';' || line.front() == L'#') return true;
  int motion = -1;
  bool stop = false;
  words_.Parse(line, kDecimals);
  for (const NamedValue& word : words_.words) {
    if (word.address.size() != 1) continue;
    const int code = qorm::string::TextToInt(word.value);
    switch (word.address[0]) {
      case L'F':
        feed_ = qorm::string::TextToDouble(word.value);
        break;
      case L'M':
        if (code == 2 || code == 30) stop = true;
        if (code == 6) {
          // The tool is the line's T; an M6 without one keeps the current tool's number.
          const NCValue* t = words_.First(L"T");
          const int tool = t ? qorm::string::TextToInt(t->text) : path_.ToolNumber;
          if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
          StartPath(tool, ToolPathName(file_name_, tool));
        }
        break;
      case L'G':
        if (code >= 0 && code <= 3) motion = code;
        if (code == 92) {
          // The named axes take the given value; the machine stays, the offset follows.
          for (int axis = 0; axis < 3; ++axis) {
            const wchar_t letter[2] = {static_cast<wchar_t>(L'X' + axis), 0};
            if (const NCValue* v = words_.First(letter)) {
              offsets_[axis] += current_[axis] - v->number;
              current_[axis] = v->number;
            }
          }
        }
        break;
      case L'L':
        Call(line);
        break;
      default:
        break;
    }
  }
  if (motion >= 0) {
    current_ = Eigen::Vector3d(First(L"X", current_.x()), First(L"Y", current_.y()),
                               First(L"Z", current_.z()));
  }
  if (motion == 0 || motion == 1) {
    abc_ = Eigen::Vector3d(First(L"A", abc_.x()), First(L"B", abc_.y()), First(L"C", abc_.z()));
    Eigen::Vector3d direction = RotationZYXToToolVector(Eigen::Vector3d(abc_.z(), abc_.y(),
                                                                        abc_.x()));
    if (settings_.ImportToolDir != 0) direction = -direction;
    path_.points.push_back(MakeMotionPoint(motion, current_ + offsets_, direction, feed_));
  }
  return !stop;
}

void KukaCncReader::Call(std::wstring_view line) {
  std::wstring name(qorm::string::Trim(qorm::string::GetDelimitedField(L" ", 1, line)));
  if (name.empty()) return;
  name += L'.';
  name += qorm::filesystem::Path(file_).GetExtension();
  context_.Call(file_, name, [this](const ProgramText& called) {
    ParseKukaCncProgram(called, context_, out_);
  });
}

}  // namespace

int ParseKukaCncProgram(const ProgramText& text, RobotImportContext& context,
                        std::vector<PathObject>& out) {
  KukaCncReader(text.file, out, context).Read(text);
  return 0;
}

int ParseKukaCncProgram(const std::filesystem::path& file, std::vector<PathObject>& out,
                        const ViewerSettings& settings) {
  std::optional<std::string> bytes = DiskProgramFiles::ReadFileBytes(file);
  if (!bytes) return 1;
  DiskProgramFiles files;
  RobotImportContext context(files, settings);
  const ProgramText text{file, std::move(*bytes)};
  return context.ReadMain(text,
                          [&](const ProgramText& t) { return ParseKukaCncProgram(t, context, out); });
}

int ImportKukaCncProgram(const std::filesystem::path& file, const PathImportOptions& options,
                         std::vector<PathObject>& result) {
  const std::size_t before = result.size();
  if (ParseKukaCncProgram(file, result, options.settings) != 0) return 1;
  return result.size() > before ? 0 : 1;
}

}  // namespace lumivane
