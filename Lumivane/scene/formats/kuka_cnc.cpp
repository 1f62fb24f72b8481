#include "Lumivane/scene/formats/kuka_cnc.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "Lumivane/scene/drawable_number.h"
#include "Lumivane/scene/formats/nc_param_line.h"
#include "Lumivane/scene/formats/robot_program_text.h"
#include "Lumivane/scene/orientation.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/os/huge_pages.h"
#include "libQorm/string/number.h"
#include "libQorm/string/number_text.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using namespace robot_text;

constexpr int kDecimals = 4;

// The first number of each address the reader asks for by letter (X, Y, Z, A, B, C) and the
// first T text, over the whole line: the first occurrence whose value holds a digit. A number
// that is no finite value counts as not written.
struct FirstWords {
  std::optional<double> axis[6];  // X, Y, Z, A, B, C
  std::optional<std::string_view> tool;

  static int AxisIndex(char letter) {
    switch (letter) {
      case 'X': return 0;
      case 'Y': return 1;
      case 'Z': return 2;
      case 'A': return 3;
      case 'B': return 4;
      case 'C': return 5;
      default: return -1;
    }
  }

  void Read(std::string_view line) {
    ForEachNcWord(line, [this](std::string_view address, std::string_view value, int) {
      if (address.size() != 1 || !nc_words::HasDigit(value)) return;
      if (address[0] == 'T') {
        if (!tool) tool = value;
        return;
      }
      const int k = AxisIndex(address[0]);
      if (k < 0 || axis[k]) return;
      const double number = qorm::string::ParseNcNumber(value, kDecimals);
      if (IsDrawable(number)) axis[k] = number;
    });
  }

  double Get(int k, double fallback) const { return axis[k] ? *axis[k] : fallback; }
};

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
    // Every line makes at most one point: the line count bounds the room a path needs.
    lines_left_ = 1 + static_cast<std::size_t>(std::count(text.bytes.begin(), text.bytes.end(), '\n'));
    ForEachLine(text.bytes, [this](auto line) { return Line(line); });
    if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
  }

 private:
  void StartPath(int tool, const std::wstring& name) {
    StartToolPath(path_, file_, name, op_id_, tool);
  }

  bool Line(std::string_view raw) {
    if (lines_left_ > 0) --lines_left_;
    const std::string_view line = TrimView(raw);
    if (line.empty() || line.front() == ';' || line.front() == '#') return true;
    return Words(line, line);
  }

  // A line with characters beyond ASCII: its words are read from a copy in which each such
  // character is '?' (addresses and numbers are ASCII), so no byte of a multi-byte character
  // is ever taken for a letter or digit. A called program's name keeps its characters.
  bool Line(std::wstring_view raw) {
    if (lines_left_ > 0) --lines_left_;
    const std::wstring_view line = qorm::string::Trim(raw);
    if (line.empty() || line.front() == L';' || line.front() == L'#') return true;
    narrow_.assign(line.size(), '?');
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] >= 0 && line[i] < 0x80) narrow_[i] = static_cast<char>(line[i]);
    }
    return Words(std::string_view(narrow_), line);
  }

  // Room for a point from this line and each line still to come, when a path gets its first.
  void ReserveRoom() {
    try {
      path_.points.reserve(lines_left_ + 1);
      qorm::os::AdviseHugePages(path_.points.data(), path_.points.capacity() * sizeof(PathPoint));
    } catch (const std::exception&) {
      // Without the room up front the list simply grows as points come.
    }
  }

  template <class C>
  bool Words(std::string_view words, std::basic_string_view<C> line);

  template <class C>
  void Call(std::basic_string_view<C> line);

  const std::filesystem::path& file_;
  std::vector<PathObject>& out_;
  const ViewerSettings& settings_;
  RobotImportContext& context_;
  std::wstring file_name_;
  std::wstring op_id_;
  PathObject path_;
  std::string narrow_;
  std::size_t lines_left_ = 0;  // lines after the current one

  Eigen::Vector3d current_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d offsets_ = Eigen::Vector3d::Zero();
  Eigen::Vector3d abc_{180.0, 0.0, 0.0};
  double feed_ = 0.0;
};

template <class C>
bool KukaCncReader::Words(std::string_view words, std::basic_string_view<C> line) {
  FirstWords first;
  first.Read(words);
  int motion = -1;
  bool stop = false;
  ForEachNcWord(words, [&](std::string_view address, std::string_view value, int) {
    if (address.size() != 1) return;
    const int code = qorm::string::TextToInt(value);
    switch (address[0]) {
      case 'F': {
        // A feed that is no finite number is not written.
        const double feed = qorm::string::TextToDouble(value);
        if (std::isfinite(feed)) feed_ = feed;
        break;
      }
      case 'M':
        if (code == 2 || code == 30) stop = true;
        if (code == 6) {
          // The tool is the line's T; an M6 without one keeps the current tool's number.
          const int tool = first.tool ? qorm::string::TextToInt(*first.tool) : path_.ToolNumber;
          if (!path_.points.empty()) FinishReadPath(path_, file_, settings_, out_);
          StartPath(tool, ToolPathName(file_name_, tool));
        }
        break;
      case 'G':
        if (code >= 0 && code <= 3) motion = code;
        if (code == 92) {
          // The named axes take the given value; the machine stays, the offset follows.
          for (int axis = 0; axis < 3; ++axis) {
            if (!first.axis[axis]) continue;
            const double offset = offsets_[axis] + (current_[axis] - *first.axis[axis]);
            if (!std::isfinite(offset)) continue;
            offsets_[axis] = offset;
            current_[axis] = *first.axis[axis];
          }
        }
        break;
      case 'L':
        Call(line);
        break;
      default:
        break;
    }
  });
  if (motion >= 0) {
    current_ = Eigen::Vector3d(first.Get(0, current_.x()), first.Get(1, current_.y()),
                               first.Get(2, current_.z()));
  }
  if (motion == 0 || motion == 1) {
    abc_ = Eigen::Vector3d(first.Get(3, abc_.x()), first.Get(4, abc_.y()), first.Get(5, abc_.z()));
    Eigen::Vector3d direction =
        RotationZYXToToolVector(Eigen::Vector3d(abc_.z(), abc_.y(), abc_.x()));
    if (settings_.ImportToolDir != 0) direction = -direction;
    const Eigen::Vector3d position = current_ + offsets_;
    if (IsDrawableVector(position)) {
      if (path_.points.empty()) ReserveRoom();
      path_.points.push_back(MakeMotionPoint(motion, position, direction, feed_));
    }
  }
  return !stop;
}

template <class C>
void KukaCncReader::Call(std::basic_string_view<C> line) {
  std::wstring name = ToWide(TrimView(FieldView(" ", 1, line)));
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
