/*
 * Turns the filter chosen in a file dialog into a route and runs the matching import on the
 * document. The open and add-paths filters end in the same list of import formats, so both index
 * mappings subtract their own leading entries and share ImportRoute for the rest. RunImport then
 * calls the document's reader for that route. Models and tools need no route and go straight to
 * the document. The mappings rest on the position of each entry, so the filter strings and the
 * index ranges must be changed together.
 */
#include "Lumivane/doc/file_commands.h"

#include "Lumivane/doc/lumivane_doc.h"

namespace lumivane {

// The filters of NC data and the eight robot program kinds, which end both the open and the
// add-paths filter.
#define LUMIVANE_IMPORT_FILTERS \
  L"NC Data Files (*.*)|*.*|" \
  L"Kuka SRC Files (*.src)|*.src|" \
  L"Kuka CNC Files (*.*)|*.*|" \
  L"Fanuc LS Files (*.ls)|*.ls|" \
  L"Yaskawa JBI Files (*.jbi)|*.jbi|" \
  L"OTC/NACHI Files (*.*)|*.*|" \
  L"Kawasaki Files (*.pg;*.as)|*.pg;*.as|" \
  L"ABB Files (*.mod;*.prg)|*.mod;*.prg|" \
  L"DENSO Files (*.pac)|*.pac||"

// Seven entries precede the shared import list, which therefore starts at index 8 in
// OpenFilterRoute.
const wchar_t kOpenFilter[] =
    L"KQZ/qVard/STL/APT/DXF/VZQ Files (*.kqz;*.qVard;*.stl;*.apt;*.aptsource;*.dxf;*.qv7;*.vzq;"
    L"velmora.path)|*.kqz;*.qVard;*.stl;*.apt;*.aptsource;*.dxf;*.qv7;*.vzq;velmora.path|"
    L"Torvek VELMORA Files (*.kqz;*.qVard)|*.kqz;*.qVard|"
    L"STL Files (*.stl)|*.stl|"
    L"VELMORA Path Files|*.path|"
    L"APT Files (*.apt;*.aptsource)|*.apt;*.aptsource|"
    L"DXF Files (*.dxf)|*.dxf|"
    L"Kalvro-CAD/CAM Files (*.qzw;*.qv2;*.qv7;*.vzq)|*.qzw;*.qv2;*.qv7;*.vzq|"
    LUMIVANE_IMPORT_FILTERS;

// Three entries precede the shared import list, so AddPathsFilterRoute takes it from index 4.
const wchar_t kAddPathsFilter[] =
    L"KQZ/qVard Files (*.kqz;*.qVard)|*.kqz;*.qVard|"
    L"VELMORA Path Files|*.path|"
    L"APT Files (*.apt;*.aptsource)|*.apt;*.aptsource|"
    LUMIVANE_IMPORT_FILTERS;

#undef LUMIVANE_IMPORT_FILTERS

const wchar_t kAddModelsFilter[] =
    L"KQZ/qVard/STL Files (*.kqz;*.qVard;*.stl)|*.kqz;*.qVard;*.stl||";

const wchar_t kAddToolsFilter[] = L"STL Files (*.stl)|*.stl||";

namespace {

// Filters 8 and on of the open dialog and 4 and on of the add-paths dialog: NC data, then the
// eight robot program kinds.
FileRoute ImportRoute(int offset) {
  if (offset == 0) return {FileRoute::kNcData, 0};
  // The offset doubles as the robot kind. Index 10 of the open dialog and index 6 of the add-paths
  // dialog both give offset 2, the Kuka CNC entry. Offsets past 8 fall through to a route of kind
  // kNone.
  if (offset >= 1 && offset <= 8) return {FileRoute::kRobotProgram, offset};
  return {};
}

}  // namespace

FileRoute OpenFilterRoute(int index) {
  if (index >= 1 && index <= 7) return {FileRoute::kFrameworkOpen, 0};
  return index >= 8 ? ImportRoute(index - 8) : FileRoute{};
}

FileRoute AddPathsFilterRoute(int index) {
  if (index >= 1 && index <= 3) return {FileRoute::kReadPaths, 0};
  return index >= 4 ? ImportRoute(index - 4) : FileRoute{};
}

namespace {

void RunImport(CLumivaneDoc& doc, const std::filesystem::path& file, FileRoute route) {
  switch (route.kind) {
    case FileRoute::kReadPaths: doc.ReadPathFiles(file, true); break;
    case FileRoute::kNcData: doc.ImportNCDataFile(file); break;
    case FileRoute::kRobotProgram: doc.ImportRobotProgramFile(file, route.robotKind); break;
    // The framework's open and kNone have no import here, so nothing is read for them.
    default: break;
  }
}

}  // namespace

void ImportAsNewDocument(CLumivaneDoc& doc, const std::filesystem::path& file, FileRoute route) {
  // This test has to come before OnNewDocument, or a route that imports nothing would still clear
  // the scene.
  if (route.kind != FileRoute::kNcData && route.kind != FileRoute::kRobotProgram) return;
  doc.OnNewDocument();
  RunImport(doc, file, route);
  doc.UpdateViewsWithHint(15);
}

void AddPathFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files,
                  int filterIndex) {
  // One dialog has one filter, so the same route serves all the chosen files.
  const FileRoute route = AddPathsFilterRoute(filterIndex);
  for (const auto& file : files) {
    RunImport(doc, file, route);
    doc.SetModifiedFlag();
  }
}

void AddModelFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    doc.AddStlModel(file, true);
    doc.SetModifiedFlag();
  }
}

void AddToolFiles(CLumivaneDoc& doc, const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    doc.AddToolFile(file);
    doc.SetModifiedFlag();
  }
}

bool IsFileCommandEnabled(const CLumivaneDoc& doc, int id) {
  if (id == file_cmd::kSaveModels) return !doc.GetModels().empty();
  return true;
}

}  // namespace lumivane
