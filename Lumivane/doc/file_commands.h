// The viewer's file commands without the dialogs: their filters, what each chosen filter
// runs, and the commands as document operations over a chosen list of files.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace lumivane {

class CLumivaneDoc;

namespace file_cmd {
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kAddModels = 32801;
inline constexpr int kAddPaths = 32802;
inline constexpr int kAddTools = 32866;
inline constexpr int kSaveModels = 33083;
}  // namespace file_cmd

// The filters of the dialogs, in the framework's form ("label|patterns|...||").
extern const wchar_t kOpenFilter[];
extern const wchar_t kAddPathsFilter[];
extern const wchar_t kAddModelsFilter[];
extern const wchar_t kAddToolsFilter[];

// What a chosen filter of the open or add-paths dialog runs.
struct FileRoute {
  enum Kind {
    kFrameworkOpen,  // the framework's open, which decides by extension
    kReadPaths,      // CLumivaneDoc::ReadPathFiles (file, iso)
    kNcData,         // CLumivaneDoc::ImportNCDataFile
    kRobotProgram,   // CLumivaneDoc::ImportRobotProgramFile with `robotKind`
    kNone,           // an index outside the filter
  } kind = kNone;
  int robotKind = 0;  // 1 KUKA KRL ... 8 DENSO
};

// The route of filter `index` (from 1) of the open dialog (16 filters) and of the add-paths
// dialog (12 filters).
FileRoute OpenFilterRoute(int index);
FileRoute AddPathsFilterRoute(int index);

// Open with filters 8 to 16: the document as new, then the import by the filter's kind and
// hint 15. The caller asked the save question first.
void ImportAsNewDocument(CLumivaneDoc& doc, const std::filesystem::path& file, FileRoute route);
// The add commands over the chosen files in order; the modified flag is set after each file,
// also after a failed or refused one. The scene is never cleared.
void AddPathFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files,
                  int filterIndex);
void AddModelFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files);
void AddToolFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files);

// Whether a document command is enabled: 33083 only with at least one model; true for the
// other file commands.
bool IsFileCommandEnabled(const CLumivaneDoc& doc, int id);

}  // namespace lumivane
