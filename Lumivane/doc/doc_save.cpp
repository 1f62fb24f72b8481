// Saving the scene as a package, the save routes, and the exports of objects.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/scene/formats/dummy_part.h"
#include "Lumivane/scene/formats/path_file.h"
#include "Lumivane/scene/formats/stl.h"
#include "libQorm/filesystem/atomic_file.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/filesystem/zip_archive.h"
#include "libQorm/string/code_page.h"
#include "libQorm/string/format.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

namespace qfs = qorm::filesystem;
using Folder = UserDefaultSettings::Folder;

constexpr wchar_t kSaveFailed[] = L"KQZファイルの保存に失敗しました。";
constexpr wchar_t kExportFailed[] = L"オブジェクトの出力に失敗しました。";
// OnSaveDocument creates these folders and WriteArchive packs them. A subfolder of the work folder
// that is not listed here stays out of the package, because the pass over the top level skips
// directories.
constexpr const char* kFolders[] = {"PATHS", "MODELS", "TOOLS", "SHAPES"};
constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
// The archive's share of the progress, in steps beside one step per object.
constexpr std::uint64_t kArchiveSteps = 1000;

enum StatusId : unsigned {
  kStatusPaths = 317,
  kStatusModels = 318,
  kStatusPart = 319,
  kStatusTools = 320,
  kStatusOthers = 321,
  kStatusSaving = 322,
  kStatusExport = 323,
  kStatusShapes = 330,
};

// The name of an object's file: the prefix with the 1-based position, the uuID (a '/' or a
// zero character, which no file name may hold, becomes '_') and the extension.
std::filesystem::path ObjectFile(const std::filesystem::path& folder, std::wstring prefix,
                                 std::size_t position, std::wstring uuID, const wchar_t* ext) {
  for (wchar_t& c : uuID) {
    if (c == L'/' || c == L'\0') c = L'_';
  }
  // The third path with uuID "ab/c" becomes "$PATH$00003ab_c.path". The position alone keeps the
  // names of one folder apart, even if two objects share a uuID, and its zero padding makes
  // sorting by name follow the document order up to 99999.
  return folder /
         qorm::filesystem::WideToPath(
             prefix + qorm::string::FormatText(L"%05d", static_cast<int>(position)) + uuID + ext);
}

// The ASCII STL text of the meshes as one solid, streamed into `file` through a temporary file.
bool WriteStl(const std::filesystem::path& file,
              const std::vector<const std::vector<MeshFacet>*>& meshes,
              const std::function<bool()>& keepGoing = {}) {
  // The text goes to the sink piece by piece, so the whole STL is not built in memory here. The
  // exports leave `keepGoing` empty, while the save passes its progress callback.
  return qfs::WriteFileAtomic(file, [&](const qfs::ByteSink& sink) {
    return stl::WriteAsciiSolid(meshes, sink, keepGoing);
  });
}

// The file names of the tool objects: "T_<n>.stl" or "H_<n>.stl"; when several share one,
// the last keeps it and the earlier ones, in document order, get "_2", "_3" ... after the
// number.
std::vector<std::wstring> ToolFileNames(const ObjectList<ToolObject>& tools) {
  // The bases are collected first because the name of one tool depends on how many later tools
  // share its base.
  std::vector<std::wstring> bases;
  for (const auto& held : tools) {
    bases.push_back((held.object->partFlag == 1 ? L"T_" : L"H_") +
                    qorm::string::FormatText(L"%d", held.object->toolNumber));
  }
  std::vector<std::wstring> names(bases.size());
  for (std::size_t i = 0; i < bases.size(); ++i) {
    std::size_t before = 0;
    std::size_t after = 0;
    for (std::size_t k = 0; k < bases.size(); ++k) {
      if (bases[k] != bases[i]) continue;
      if (k < i) ++before;
      if (k > i) ++after;
    }
    // Three objects with partFlag 1 and number 5 give bases "T_5" three times. The first has
    // before 0 and after 2, so it becomes "T_5_2.stl"; the second has before 1 and after 1 and
    // becomes "T_5_3.stl"; the last has after 0 and keeps "T_5.stl".
    names[i] = after == 0 ? bases[i] + L".stl"
                          : bases[i] + qorm::string::FormatText(L"_%d.stl", static_cast<int>(before + 2));
  }
  return names;
}

// The mode a replaced file keeps, or the default one for a new file; `ok` is false for a
// target that is no regular file or that its user may not write.
mode_t TargetMode(const std::filesystem::path& real, bool& ok) {
  ok = true;
  struct stat st {};
  if (::stat(real.c_str(), &st) == 0) {
    ok = S_ISREG(st.st_mode) && !qfs::IsReadOnlyFile(real);
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits,
    // which is the form chmod takes. When `ok` is false the caller gives up and does not use the
    // mode.
    return st.st_mode & 07777;
  }
  // Reached whenever stat fails, whatever the reason, so an unreachable target counts as new here
  // and the failure shows up later, when the temporary file is created.
  return qfs::NewFileMode();
}

// Flushes a file or, with O_DIRECTORY in `flags`, a folder to the disk. True only if the open, the
// fsync and the close all succeed.
bool SyncPath(const std::filesystem::path& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  // close stands first in the condition so that the descriptor is released even when fsync failed.
  return ::close(fd) == 0 && ok;
}

std::string EntryName(const qfs::Path& file) {
  return qorm::string::WideToUtf8(file.GetFileName());
}

// Zips the work folder into a temporary file beside the target's real file, then renames it
// over the target. False on failure, with nothing of the target changed.
bool WriteArchive(const std::filesystem::path& work, const std::filesystem::path& target,
                  int level, const qfs::ZipProgress& progress) {
  std::error_code ec;
  // Links are resolved first, because rename would otherwise replace a symbolic link itself
  // instead of the file it points to. The weak form also accepts a target that does not exist yet.
  std::filesystem::path real = std::filesystem::weakly_canonical(target, ec);
  if (ec) real = std::filesystem::absolute(target, ec);
  bool writable = true;
  const mode_t mode = TargetMode(real, writable);
  if (!writable) return false;
  std::string name = ".";  // built in steps: GCC 12 warns falsely on "." + string
  name += real.filename().string();
  name += ".XXXXXX";
  // For "a.kqz" the template is ".a.kqz.XXXXXX" in the same folder. It has to be the target's
  // folder because rename cannot cross file systems. mkstemp writes the final letters into the
  // string, hence the modifiable buffer.
  std::string temp = (real.parent_path() / name).string();
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  ::close(fd);
  // From here on each failure has to go through this, or the temporary file would stay beside the
  // target. It returns false so that callers can return its result directly.
  const auto abandon = [&temp] {
    ::unlink(temp.c_str());
    return false;
  };
  qfs::ZipWriter zip;
  if (!zip.Create(temp, level)) return abandon();
  std::vector<qfs::Path> top;
  // The top level holds the combined path file, the merged part and the attached files.
  // Directories are left to the loop over kFolders below.
  qfs::ListDirectory(qfs::Path(work), top);
  for (const qfs::Path& entry : top) {
    if (std::filesystem::is_directory(std::filesystem::symlink_status(entry.ToFsPath(), ec))) {
      continue;
    }
    if (!zip.AddFile(EntryName(entry), entry.ToFsPath())) return abandon();
  }
  for (const char* folder : kFolders) {
    // The folder gets an entry of its own, so it exists in the package even when the scene has no
    // object of that kind.
    if (!zip.AddDirectory(std::string(folder) + "/")) return abandon();
    std::vector<qfs::Path> files;
    qfs::ListDirectory(qfs::Path(work / folder), files);
    for (const qfs::Path& file : files) {
      if (!zip.AddFile(std::string(folder) + "/" + EntryName(file), file.ToFsPath())) {
        return abandon();
      }
    }
  }
  // The progress callback is handed over only here, so a cancel during packing reaches this
  // function through Close, while the target is still untouched.
  if (!zip.Close(progress)) return abandon();
  // mkstemp creates the file readable and writable by its owner only, so the intended mode must be
  // set before the rename. The data is synced first as well; otherwise a crash could leave the
  // target's name on a file whose contents never reached the disk.
  if (::chmod(temp.c_str(), mode) != 0 || !SyncPath(temp, O_RDONLY)) return abandon();
  if (::rename(temp.c_str(), real.c_str()) != 0) return abandon();
  // Syncing the folder makes the rename itself durable. The result is ignored because the target
  // has already been replaced at this point and the save can no longer be undone.
  SyncPath(real.parent_path(), O_RDONLY | O_DIRECTORY);
  return true;
}

// A folder removed with everything in it at the end of the save.
struct WorkFolder {
  // Empty means that no folder was made, and the destructor then removes nothing. The object owns
  // the folder, so a copy of it would remove the tree a second time.
  std::filesystem::path path;
  ~WorkFolder() {
    if (!path.empty()) qfs::RemoveDirectoryTree(qfs::Path(path));
  }
};

}  // namespace

// Writes each part of the scene as a file into a work folder and lets WriteArchive turn that
// folder into the package, so the target is replaced only after everything has been written.
// Returns false on failure or cancel, and the document then stays marked as it was.
bool CLumivaneDoc::OnSaveDocument(const std::filesystem::path& target) {
  bool cancelled = false;
  // Paths and models count twice: once for their own files and once for the combined path file or
  // the merged part. With 3 paths, 2 models, 1 tool, no shapes and 1 attached file the total is 6
  // + 4 + 1 + 0 + 1 + 1000 = 1012.
  const std::uint64_t total = 2 * lists_.paths.size() + 2 * lists_.models.size() +
                              lists_.tools.size() + lists_.shapes.size() + attachedFiles_.size() +
                              kArchiveSteps;
  std::uint64_t done = 0;
  // Counts one finished unit and reports it. A false answer from Progress is remembered in
  // `cancelled`, which is how the end of the save tells a cancel from an error.
  const auto step = [&] {
    if (!Progress(++done, total)) cancelled = true;
    return !cancelled;
  };
  // The steps run in a lambda called on the spot, so that an early return from any of them still
  // removes the work folder, and does so before a warning is shown.
  const auto ok = [&]() -> bool {
    const WorkFolder work{MakeWorkFolder("save")};
    if (work.path.empty()) return false;
    for (const char* folder : kFolders) {
      if (qfs::CreateDirectories(qfs::Path(work.path / folder)) != 0) return false;
    }

    {  // One extended path file per path, with op_num its position.
      CStatusBarMessage status(kStatusPaths);
      for (std::size_t v = 0; v < lists_.paths.size(); ++v) {
        // The number is set on a copy, so saving renumbers the files by position without changing
        // op_num in the document.
        PathObject copy = *lists_.paths[v].object;
        copy.op_num = static_cast<std::int32_t>(v + 1);
        if (copy.WriteExtendedPathFile(
                ObjectFile(work.path / "PATHS", L"$PATH$", v + 1, copy.uuID, L".path")) != 0 ||
            !step()) {
          return false;
        }
      }
    }
    {  // All paths in one plain path file, UTF-8 with a byte-order mark and CR LF.
      CStatusBarMessage status(kStatusPaths);
      const std::filesystem::path combined = work.path / "velmora.path";
      // A scene without paths still gets a combined file, written as a dummy, so the package has
      // velmora.path in either case.
      if (lists_.paths.empty()) {
        if (WriteDummyPathFile(combined) != 0) return false;
      } else {
        const bool written = qfs::WriteFileAtomic(combined, [&](const qfs::ByteSink& sink) {
          // The mark goes out once, ahead of the first path. After that `text` is reused and holds
          // the text of one path at a time, which bounds the memory a large scene needs.
          if (!sink(kUtf8Bom)) return false;
          std::string text;
          for (std::size_t v = 0; v < lists_.paths.size(); ++v) {
            PathObject copy = *lists_.paths[v].object;
            copy.op_num = static_cast<std::int32_t>(v + 1);
            text.clear();
            copy.AppendPathFileUtf8(text, true);
            if (!sink(text) || !step()) return false;
          }
          return true;
        });
        if (!written) return false;
      }
    }
    {  // One file per model by its type.
      CStatusBarMessage status(kStatusModels);
      for (std::size_t n = 0; n < lists_.models.size(); ++n) {
        const ModelObject& model = *lists_.models[n].object;
        const auto file = [&](const wchar_t* ext) {
          return ObjectFile(work.path / "MODELS", L"$MODEL$", n + 1, model.uuID, ext);
        };
        int result = 0;
        if (model.type == kModelMesh) {
          result = WriteStl(file(L".stl"), {&model.facets}, [&] { return Progress(done, total); })
                       ? 0
                       : 1;
        } else if (model.type == kModelExtrusion) {
          result = model.WriteExtrudeFile(file(L".extrude"));
        } else {
          result = model.WriteModelFile(file(L".model"));
        }
        if (result != 0 || !step()) return false;
      }
    }
    {  // Every model's facets as one part.
      CStatusBarMessage status(kStatusPart);
      const std::filesystem::path part = work.path / "part.stl";
      if (lists_.models.empty()) {
        if (WriteDummyPartModel(part) != 0) return false;
      } else {
        // Only pointers to the facet lists are gathered, so no mesh is copied. The models must
        // stay in place until WriteStl returns.
        std::vector<const std::vector<MeshFacet>*> meshes;
        for (const auto& held : lists_.models) meshes.push_back(&held.object->facets);
        if (!WriteStl(part, meshes, [&] { return Progress(done, total); })) return false;
        // The merged part is worth one step per model but is written in one go. With 3 models this
        // adds 2 and step() adds the third, which keeps `done` in line with the total.
        done += lists_.models.size() - 1;
        if (!step()) return false;
      }
    }
    {  // Tools and holders by number.
      CStatusBarMessage status(kStatusTools);
      // The names are made for the whole list at once, since duplicates can only be numbered with
      // all tools in view.
      const std::vector<std::wstring> names = ToolFileNames(lists_.tools);
      for (std::size_t i = 0; i < lists_.tools.size(); ++i) {
        if (lists_.tools[i].object->WriteToolFile(work.path / "TOOLS" / names[i]) != 0 ||
            !step()) {
          return false;
        }
      }
    }
    {  // One drawing per shape layer.
      CStatusBarMessage status(kStatusShapes);
      for (std::size_t n = 0; n < lists_.shapes.size(); ++n) {
        const ShapeObject& layer = *lists_.shapes[n].object;
        if (layer.WriteVzqFile(ObjectFile(work.path / "SHAPES", L"$SHAPE$", n + 1,
                                          layer.uuID, L".vzq")) != 0 ||
            !step()) {
          return false;
        }
      }
    }
    {  // Attached files that still exist; folders and missing files are passed over.
      CStatusBarMessage status(kStatusOthers);
      for (const qfs::Path& attached : attachedFiles_) {
        std::error_code ec;
        // status follows symbolic links, so a link to a folder is passed over like the folder
        // itself. The error code overload keeps a missing file from throwing.
        const auto state = std::filesystem::status(attached.ToFsPath(), ec);
        if (!std::filesystem::exists(state) || std::filesystem::is_directory(state)) {
          // A skipped file still counts as a step, because the total was computed from all
          // attached files.
          if (!step()) return false;
          continue;
        }
        // The copy goes to the top level of the work folder under its own file name, where
        // WriteArchive picks it up.
        if (qfs::CopyFileOverwrite(attached, qfs::Path(work.path / attached.GetFileName())) != 0 ||
            !step()) {
          return false;
        }
      }
    }
    CStatusBarMessage status(kStatusSaving);
    std::error_code ec;
    // The backup is taken only once all parts have been written, so a failure before this point
    // leaves an older backup alone. "a.kqz" is copied to "a.kqz.bak", and if that fails the save
    // stops before the target is touched.
    if (Settings().EnableBAKFile != 0 && std::filesystem::exists(target, ec)) {
      std::filesystem::path backup = target;
      backup += ".bak";
      if (qfs::CopyFileOverwrite(qfs::Path(target), qfs::Path(backup)) != 0) return false;
    }
    // By now `done` equals the total less kArchiveSteps. With a total of 1012 the base is 12, and
    // an archive reporting 250 of 500 shows as 12 + 250 * 1000 / 500 = 512. A whole of 0 is caught
    // to avoid dividing by zero.
    const std::uint64_t base = done;
    return WriteArchive(work.path, target, deflateLevel_,
                        [&](std::uint64_t part, std::uint64_t whole) {
                          const std::uint64_t at =
                              base + (whole == 0 ? 0 : part * kArchiveSteps / whole);
                          if (!Progress(at, total)) cancelled = true;
                          return !cancelled;
                        });
  }();
  if (!ok) {
    // When `cancelled` is set the save ends without the message, since the user asked for it.
    if (!cancelled) Warn(kSaveFailed);
    return false;
  }
  modified_ = false;
  return true;
}

// Chooses the target and saves to it. The given path is used only if the document already has a
// name with a package extension; otherwise the user is asked. False means that nothing was saved,
// be it for a failure, a cancel or a missing dialog.
bool CLumivaneDoc::DoSave(const std::filesystem::path* path, bool replace) {
  std::optional<std::filesystem::path> name;
  if (path) name = *path;
  std::wstring folder;
  // A document whose file has this stem is treated as never saved: its name is cleared and the
  // given path is dropped, which leads to the dialog with the default folder.
  if (qfs::Path(pathName_).GetStem() == L"$$sync") {
    pathName_.clear();
    name.reset();
  }
  if (pathName_.empty()) {
    folder = Settings().pathDefault;
    name.reset();
  } else {
    const std::wstring ext = qorm::string::ToLower(qfs::Path(pathName_).GetExtension());
    // The test looks at the document's current name, not at the given path. A document named
    // "part.stl" therefore opens the dialog, in the folder of that file and with "part.kqz"
    // proposed, and is not written over the STL.
    if (ext != L"kqz" && ext != L"qvard") name.reset();
    folder = qorm::filesystem::PathToWide(pathName_.parent_path());
  }
  if (!name || name->empty()) {
    if (!uiSink_) return false;
    FileDialogRequest request;
    request.open = false;
    request.filter = L"Torvek VELMORA Files (*.qVard;*.kqz)|*.qVard;*.kqz||";
    request.folder = folder;
    // The proposed name is the package that reopens whole (the first pattern of the filter is
    // the synchronisation package, which keeps only the combined files).
    request.fileName = pathName_.empty() ? std::wstring() : qfs::Path(pathName_).GetStem() + L".kqz";
    request.defaultExt = L"kqz";
    const auto choice = uiSink_->AskFile(request);
    if (!choice || choice->files.empty()) return false;
    name = choice->files.front();
  }
  if (!OnSaveDocument(*name)) return false;
  // With `replace` false the package is written but the document keeps its present name.
  if (replace) pathName_ = *name;
  return true;
}

// --- Exports ---

int CLumivaneDoc::ExportObject(const std::wstring& uuID) {
  // The return value is 0 on every route, including a cancelled dialog, an unknown uuID and a
  // failed write; a failure is reported through Warn. Paths are searched before models.
  if (!uiSink_) return 0;
  if (const PathObject* path = FindPathById(uuID)) {
    FileDialogRequest request;
    request.open = false;
    request.filter = L"VELMORA Path Files (*.path)|*.path|CSV Files (*.*)|*.*||";
    request.folder = Settings().pathPath;
    const auto choice = uiSink_->AskFile(request);
    if (!choice || choice->files.empty()) return 0;
    CStatusBarMessage status(kStatusExport);
    // The writers run on a copy, so the export leaves the document's path as it is.
    PathObject copy = *path;
    const std::filesystem::path& file = choice->files.front();
    // The index counts from 1, so 2 is the CSV entry of the filter above. Any other value writes
    // the path format.
    const int result = choice->filterIndex == 2 ? copy.WriteCsvFile(file)
                                                : copy.WritePathFile(file, false);
    if (result != 0) Warn(kExportFailed);
    return 0;
  }
  if (const ModelObject* model = FindModelById(uuID)) {
    FileDialogRequest request;
    request.open = false;
    request.filter = L"STL Files (*.stl)|*.stl||";
    request.folder = Settings().pathSTL;
    request.fileName = model->name;
    request.defaultExt = L"stl";
    const auto choice = uiSink_->AskFile(request);
    if (!choice || choice->files.empty()) return 0;
    CStatusBarMessage status(kStatusExport);
    if (!WriteStl(choice->files.front(), {&model->facets})) Warn(kExportFailed);
  }
  return 0;
}

// Writes the facets of all models as a single solid, in list order, to a file the user picks. As
// in ExportObject the result is 0 throughout and a failed write is reported through Warn.
int CLumivaneDoc::ExportMergedModelsStl() {
  if (!uiSink_) return 0;
  FileDialogRequest request;
  request.open = false;
  request.filter = L"STL Files (*.stl)|*.stl||";
  request.folder = Settings().pathSTL;
  request.fileName = pathName_.empty() ? std::wstring(L"無題") : qfs::Path(pathName_).GetStem();
  request.defaultExt = L"stl";
  const auto choice = uiSink_->AskFile(request);
  if (!choice || choice->files.empty()) return 0;
  CStatusBarMessage status(kStatusExport);
  std::vector<const std::vector<MeshFacet>*> meshes;
  for (const auto& held : lists_.models) meshes.push_back(&held.object->facets);
  if (!WriteStl(choice->files.front(), meshes)) Warn(kExportFailed);
  return 0;
}

}  // namespace lumivane
