#include "Lumivane/doc/desktop_files.h"

#include <chrono>
#include <fstream>
#include <iterator>

#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/platform/process.h"

namespace lumivane {

namespace {

constexpr char kDesktopFile[] = "applications/Torvek.Lumivane.desktop";
constexpr char kMimeFile[] = "mime/packages/Torvek.Lumivane.xml";
constexpr char kUpdateMimeDatabase[] = "/usr/bin/update-mime-database";

// The program as one quoted argument of an Exec key: '"', '`', '$' and '\' escaped inside
// the quotes, then '\' doubled as the key's string value wants it, and '%' doubled as a
// field code would otherwise take it. Empty when the path holds a line break or a control
// character, which no desktop entry can carry.
std::string ExecArgument(const std::string& program) {
  std::string quoted = "\"";
  for (const char c : program) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return {};
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  for (const char c : quoted) {
    if (c == '\\') value += '\\';
    if (c == '%') value += '%';
    value += c;
  }
  return value;
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string();
}

// Writes `text` to `file` unless it holds exactly that already: 1 written, 0 unchanged, -1
// failed.
int WriteIfChanged(const std::filesystem::path& file, const std::string& text, std::string* error) {
  if (std::filesystem::exists(file) && ReadAll(file) == text) return 0;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return qorm::filesystem::WriteFileAtomic(file, text, error) ? 1 : -1;
}

}  // namespace

std::string DesktopEntryText(const std::filesystem::path& program) {
  const std::string exec = ExecArgument(program.string());
  if (exec.empty()) return {};
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Lumivane\n"
         "Comment=Torvek VELMORA path and model viewer\n"
         "Exec=" + exec + " %f\n"
         "MimeType=application/x-torvek-kqz;application/x-torvek-qvard;\n"
         "Terminal=false\n"
         "Categories=Graphics;Engineering;\n";
}

std::string MimePackageText() {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
         "  <mime-type type=\"application/x-torvek-kqz\">\n"
         "    <comment>Torvek VELMORA Files</comment>\n"
         "    <glob pattern=\"*.kqz\"/>\n"
         "  </mime-type>\n"
         "  <mime-type type=\"application/x-torvek-qvard\">\n"
         "    <comment>Torvek VELMORA Files</comment>\n"
         "    <glob pattern=\"*.qvard\"/>\n"
         "  </mime-type>\n"
         "</mime-info>\n";
}

int WriteDesktopFiles(const std::filesystem::path& dataHome, const std::filesystem::path& program,
                      std::string* error) {
  if (dataHome.empty()) {
    if (error) *error = "no data folder";
    return -1;
  }
  const std::string entry = DesktopEntryText(program);
  if (entry.empty()) {
    if (error) *error = "the program's path cannot stand in a desktop entry";
    return -1;
  }
  const int desktop = WriteIfChanged(dataHome / kDesktopFile, entry, error);
  if (desktop < 0) return -1;
  const int mime = WriteIfChanged(dataHome / kMimeFile, MimePackageText(), error);
  if (mime < 0) return -1;
  if (mime > 0 && std::filesystem::exists(kUpdateMimeDatabase)) {
    // The database only speeds up look-ups: a failure to refresh it is no failure here.
    const pid_t pid = qorm::platform::SpawnProcess(
        {kUpdateMimeDatabase, (dataHome / "mime").string()});
    if (pid > 0 && qorm::platform::WaitForProcess(pid, std::chrono::seconds(10)) ==
                       qorm::platform::WaitStatus::kTimedOut) {
      qorm::platform::ReleaseProcess(pid);
    }
  }
  return desktop + mime;
}

}  // namespace lumivane
