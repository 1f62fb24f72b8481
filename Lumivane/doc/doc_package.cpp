// Reading packages: the whole ".kqz" object by object, the synchronisation package ".qVard",
// and the single entries "velmora.path" and "part.stl" that the add commands read.
#include <stdlib.h>
#include <sys/stat.h>

#include <system_error>

#include "Lumivane/doc/lumivane_doc.h"
#include "Lumivane/doc/status_sink.h"
#include "Lumivane/doc/ui_sink.h"
#include "Lumivane/doc/unzip_archive.h"
#include "Lumivane/doc/viewer_temp_root.h"
#include "Lumivane/scene/formats/path_file.h"
#include "libQorm/filesystem/file_ops.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"
#include "libQorm/string/string_helpers.h"

namespace lumivane {
namespace {

using Folder = UserDefaultSettings::Folder;
namespace qfs = qorm::filesystem;

constexpr wchar_t kAlreadyOpen[] = L"指定されたファイルはすでに開かれています。";
constexpr wchar_t kKqzFailed[] = L"KQZファイルの読み込みに失敗しました。";
constexpr wchar_t kKqzUnpackFailed[] = L"KQZファイルの読み込み(解凍)に失敗しました。";
constexpr wchar_t kQvardFailed[] = L"qVardファイルの読み込みに失敗しました。";
constexpr wchar_t kQvardUnpackFailed[] = L"qVardファイルの読み込み(解凍)に失敗しました。";
constexpr unsigned kStatusPath = 313;
constexpr unsigned kStatusStl = 309;

// The entry of `folder` named `name` in any case; empty when there is none.
std::filesystem::path Find(const std::filesystem::path& folder, std::wstring_view name) {
  return qfs::FindFileNoCase(qfs::Path(folder), name).ToFsPath();
}

// The entries of a sub-folder found in any case, in listing order; none when it is missing.
std::vector<std::filesystem::path> ListFolder(const std::filesystem::path& folder,
                                              std::wstring_view name) {
  std::vector<std::filesystem::path> result;
  const std::filesystem::path sub = Find(folder, name);
  // A missing folder and an empty one look the same to the caller, so in both cases OpenPackage
  // falls back to the combined path file or the part model.
  if (sub.empty()) return result;
  std::vector<qfs::Path> entries;
  qfs::ListDirectory(qfs::Path(sub), entries);
  // The names are gathered before the caller starts, so it can delete entries while it walks the
  // list.
  for (const qfs::Path& entry : entries) result.push_back(entry.ToFsPath());
  return result;
}

// Deletes a file or folder with whatever it holds; links are removed, never followed.
void Delete(const std::filesystem::path& entry) {
  // Callers pass the result of Find unchecked, and that is empty when the entry does not exist.
  if (entry.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(entry, ec);
}

std::wstring LowerExtension(const std::filesystem::path& file) {
  return qorm::string::ToLower(qfs::Path(file).GetExtension());
}

// The file an object was read from.
const std::filesystem::path& SourceOf(const PathObject& o) { return o.filePath; }
// The overloads hide that shapes call the field file and models filePath, so one generic lambda in
// UnpackPackage can search lists of different types.
const std::filesystem::path& SourceOf(const ModelObject& o) { return o.filePath; }
const std::filesystem::path& SourceOf(const ShapeObject& o) { return o.file; }

bool Within(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // Only the text of the paths is compared, since a source file may already be deleted. From the
  // folder "/t/a/x.kqz", "/t/a/x.kqz/PATHS/1.path" gives "PATHS/1.path" and is within;
  // "/t/b/1.path" gives "../../b/1.path" and is not.
  const auto rel = file.lexically_relative(folder);
  return !file.empty() && !rel.empty() && *rel.begin() != "..";
}

}  // namespace

// --- Temporary folders ---

std::filesystem::path CLumivaneDoc::TempRoot() const {
  // A root set on the document comes first, then the viewer's own root, then the system's
  // temporary folder.
  if (!tempRoot_.empty()) return tempRoot_;
  const qfs::Path root = ViewerTempRoot();
  if (!root.IsEmpty()) return root.ToFsPath();
  return qfs::Path::GetTempDirectory().ToFsPath();
}

// Creates a new folder under the temporary root and returns its path, or an empty path on failure,
// which callers must test for.
std::filesystem::path CLumivaneDoc::MakeWorkFolder(const char* prefix) const {
  const std::filesystem::path root = TempRoot();
  if (root.empty() || qfs::CreateDirectories(qfs::Path(root)) != 0) return {};
  // mkdtemp writes over the six X in place and creates the folder, so it needs a writable string
  // and two calls never share a folder. The prefix "package" can become "package-a1B2c3".
  std::string name = (root / prefix).string() + "-XXXXXX";
  if (::mkdtemp(name.data()) == nullptr) return {};
  return name;
}

// --- Whole packages ---

std::optional<std::filesystem::path> CLumivaneDoc::UnpackPackage(const std::filesystem::path& file,
                                                                 bool sync, bool& failed) {
  // Set first so that each early return counts as a failure; only a complete extraction clears it.
  failed = true;
  struct stat st {};
  // Device and inode identify the package, so it is recognised under another name or through a
  // link as well. If stat fails, no earlier package matches.
  const bool known = ::stat(file.c_str(), &st) == 0;
  if (openAdding_) {
    // A package whose objects are in the scene is not added a second time.
    for (const OpenedPackage& opened : packages_) {
      if (!known || opened.device != st.st_dev || opened.inode != st.st_ino) continue;
      const auto from = [&](const auto& list) {
        for (const auto& held : list) {
          // One object left from the package's folder is enough to refuse it. Once all of them
          // have been removed from the scene, the package can be added again.
          if (Within(SourceOf(*held.object), opened.folder)) return true;
        }
        return false;
      };
      if (from(lists_.paths) || from(lists_.models) || from(lists_.tools) ||
          from(lists_.shapes)) {
        Warn(kAlreadyOpen);
        return std::nullopt;
      }
    }
  } else {
    // Nothing of the earlier packages is in the document any more.
    for (const OpenedPackage& opened : packages_) Delete(opened.folder.parent_path());
    packages_.clear();
  }
  UnzipArchive archive;
  if (archive.Open(file) != 0) {
    Warn(sync ? kQvardFailed : kKqzFailed);
    return std::nullopt;
  }
  const std::filesystem::path work = MakeWorkFolder("package");
  // For "job.kqz" this gives "package-a1B2c3/job.kqz" under the root. It stays empty when the work
  // folder could not be made.
  const std::filesystem::path folder = work.empty() ? work : work / file.filename();
  if (!folder.empty()) {
    // Recorded before the extraction, so that even a failed or cancelled one leaves a folder that
    // the next replacing open deletes.
    packages_.push_back({known ? std::uint64_t(st.st_dev) : 0, known ? std::uint64_t(st.st_ino) : 0,
                         folder});
  }
  const int result = folder.empty() ? 1 : archive.ExtractAll(folder, progress_);
  // The user stopped the extraction, so no warning is given, but failed is still true.
  if (result == UnzipArchive::kCancelled) return std::nullopt;
  if (result != 0) {
    Warn(sync ? kQvardUnpackFailed : kKqzUnpackFailed);
    return std::nullopt;
  }
  failed = false;
  return folder;
}

ImportResult CLumivaneDoc::OpenPackage(const std::filesystem::path& file) {
  bool failed = false;
  const auto folder = UnpackPackage(file, false, failed);
  if (!folder) return ImportResult::kFailed;
  // Only kFailed counts. One bad entry does not stop the others: what could be read stays in the
  // scene, and the package as a whole is reported as failed at the end.
  const auto note = [&failed](ImportResult r) { failed = failed || r == ImportResult::kFailed; };

  // Paths: the files of "PATHS"; only without them the combined file.
  const std::vector<std::filesystem::path> paths = ListFolder(*folder, L"PATHS");
  const std::filesystem::path combined = Find(*folder, L"velmora.path");
  if (!paths.empty()) {
    for (const auto& entry : paths) {
      if (LowerExtension(entry) == L"path") note(ReadPathFiles(entry, false));
      // Deleted whether it was read or not, so that FinishPackage does not attach it to the next
      // save.
      Delete(entry);
    }
  } else if (!combined.empty()) {
    note(ReadPathFiles(combined, true));
  }
  // Removed even when the files of "PATHS" were used instead; otherwise it would be carried along
  // as an attached file.
  Delete(combined);

  // Models: the files of "MODELS"; only without them the part model.
  const std::vector<std::filesystem::path> models = ListFolder(*folder, L"MODELS");
  const std::filesystem::path part = Find(*folder, L"part.stl");
  if (!models.empty()) {
    for (const auto& entry : models) {
      const std::wstring ext = LowerExtension(entry);
      if (ext == L"stl") {
        note(AddStlModel(entry, false));
      } else if (ext == L"extrude") {
        note(AddExtrudeModel(entry));
      } else if (ext == L"model") {
        note(AddParametricModel(entry));
      }
      Delete(entry);
    }
  } else if (!part.empty()) {
    note(AddStlModel(part, true));
  }
  Delete(part);
  return FinishPackage(*folder, true, failed);
}

ImportResult CLumivaneDoc::FinishPackage(const std::filesystem::path& folder, bool shapes,
                                         bool failed) {
  for (const auto& entry : ListFolder(folder, L"TOOLS")) {
    // The reader stands to the left of the || on purpose: with failed first, one earlier failure
    // would keep the remaining tools from being read, and they would then be deleted.
    failed = AddToolFile(entry) == ImportResult::kFailed || failed;
    Delete(entry);
  }
  // With shapes false the loop has nothing to do, and "SHAPES" is listed below with the rest of
  // the folder.
  for (const auto& entry : shapes ? ListFolder(folder, L"SHAPES") : std::vector<std::filesystem::path>{}) {
    failed = ReadShapeFile(entry) == ImportResult::kFailed || failed;
    Delete(entry);
  }
  // What no reader took, with the emptied folders, goes into the next save.
  std::vector<qfs::Path> rest;
  // Must run after the readers have deleted their entries, because whatever is still listed here
  // is taken as attached.
  qfs::ListDirectory(qfs::Path(folder), rest);
  attachedFiles_ = std::move(rest);
  CalcBoundsBox();
  for (const int code : {2, 8, 15, 12}) UpdateViewsWithHint(code);
  return failed ? ImportResult::kFailed : ImportResult::kRead;
}

ImportResult CLumivaneDoc::OpenSyncPackage(const std::filesystem::path& file) {
  bool failed = false;
  const auto folder = UnpackPackage(file, true, failed);
  if (!folder) return ImportResult::kFailed;
  const auto note = [&failed](ImportResult r) { failed = failed || r == ImportResult::kFailed; };
  if (const auto combined = Find(*folder, L"velmora.path"); !combined.empty()) {
    note(ReadPathFiles(combined, true));
    Delete(combined);
  }
  if (const auto part = Find(*folder, L"part.stl"); !part.empty()) {
    note(AddStlModel(part, true));
    Delete(part);
  }
  // "PATHS", "MODELS" and "SHAPES" are not read; their files stay in the folder.
  return FinishPackage(*folder, false, failed);
}

// --- Single entries ---

namespace {

// A folder removed with everything in it when the read is over.
struct ScopedFolder {
  std::filesystem::path path;
  ~ScopedFolder() {
    // Runs on every way out of the reader, the early returns included. The path is empty when no
    // work folder could be made.
    if (!path.empty()) qfs::RemoveDirectoryTree(qfs::Path(path));
  }
};

}  // namespace

// Takes just the combined path file out of the package. Unlike UnpackPackage it records nothing in
// packages_ and keeps no folder, so the paths must be completely read before it returns.
ImportResult CLumivaneDoc::ReadPackageEntryPaths(const std::filesystem::path& file, bool iso) {
  UnzipArchive archive;
  if (archive.Open(file) != 0) {
    Warn(kKqzFailed);
    return ImportResult::kFailed;
  }
  const ScopedFolder folder{MakeWorkFolder("entry")};
  const int result = folder.path.empty() ? 1 : archive.ExtractItem(folder.path, L"velmora.path");
  if (result == UnzipArchive::kCancelled) return ImportResult::kFailed;
  if (result != 0) {
    Warn(kKqzUnpackFailed);
    return ImportResult::kFailed;
  }
  std::vector<PathObject> paths;
  {
    CStatusBarMessage status(kStatusPath);
    // Find is used again because the entry may be stored under a name in other case.
    if (ReadPackagePathFile(Find(folder.path, L"velmora.path"), paths,
                            Settings().SceneSettings()) != 0) {
      Warn(L"velmora.pathファイルの読み込みに失敗しました。");
      return ImportResult::kFailed;
    }
  }
  // The package's own folder is stored, as the entry's folder is removed on return. SetFolder is
  // called directly, so a package that lies in the temporary folder is remembered too.
  Settings().SetFolder(Folder::kPath, qorm::filesystem::PathToWide(file.parent_path()));
  AddPathObjects(std::move(paths), iso);
  return ImportResult::kRead;
}

// Works as ReadPackageEntryPaths does, with "part.stl" as the entry and AddStlModelObject as the
// last step.
ImportResult CLumivaneDoc::ReadPackageEntryModel(const std::filesystem::path& file, bool iso) {
  UnzipArchive archive;
  if (archive.Open(file) != 0) {
    Warn(kKqzFailed);
    return ImportResult::kFailed;
  }
  const ScopedFolder folder{MakeWorkFolder("entry")};
  const int result = folder.path.empty() ? 1 : archive.ExtractItem(folder.path, L"part.stl");
  if (result == UnzipArchive::kCancelled) return ImportResult::kFailed;
  if (result != 0) {
    Warn(kKqzUnpackFailed);
    return ImportResult::kFailed;
  }
  ModelObject model;
  {
    CStatusBarMessage status(kStatusStl);
    // The model is read into a local object, so a failure leaves the document untouched.
    if (model.ReadSTL(Find(folder.path, L"part.stl"), false) != 0) {
      Warn(L"part.stlファイルの読み込みに失敗しました。");
      return ImportResult::kFailed;
    }
  }
  Settings().SetFolder(Folder::kSTL, qorm::filesystem::PathToWide(file.parent_path()));
  AddStlModelObject(std::move(model), iso);
  return ImportResult::kRead;
}

}  // namespace lumivane
