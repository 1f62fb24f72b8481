// Shape layers from and to drawings: .vzq files, DXF files and the CAD/CAM program's own
// drawings (ShapeObject::WriteVzqFile is declared with ShapeObject).
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Lumivane/scene/shape_object.h"

namespace lumivane {

// ConvertDxfWithCadProgram's result when the CAD/CAM program is not installed.
inline constexpr int kCadProgramNotInstalled = 2;

// How long the CAD/CAM program may take to convert a drawing before it is stopped.
inline constexpr std::chrono::seconds kCadProgramTimeout{300};

// Reads a .vzq drawing into one layer per layer number, the layers ordered by their
// numbers as texts ("10" before "2"); each layer is named by its number, records the file,
// and gets a new uuID and its bounds. Full circles become two half arcs. Clears `out` first.
// Returns 0, or 1 when the file cannot be opened.
int ReadVzqFile(const std::filesystem::path& path, std::vector<ShapeObject>& out);

// Reads a DXF file through the DXF converter into a temporary .vzq drawing in the private
// temporary folder, then as ReadVzqFile does (the layers name that temporary file, which is
// removed afterwards). Clears `out` first. Returns 0, or 1 when the conversion or the
// reading failed.
int ReadDxfAsShapes(const std::filesystem::path& path, std::vector<ShapeObject>& out);

// Has the CAD/CAM program convert its drawing to a temporary DXF file ("/ConvertDXF /Out
// TEMP INPUT" as an argument vector, never through a shell), waits for it up to `timeout`,
// then reads the DXF as ReadDxfAsShapes does. The temporary file is removed in every case.
// Clears `out` first. Returns 0; kCadProgramNotInstalled when neither "Kalvrocad.exe" nor
// "Kalvrocadw.exe" is in FindCadProgramFolder (nothing is started); 1 when the program
// cannot be started, is stopped after the time-out, or its DXF cannot be read.
int ConvertDxfWithCadProgram(const std::filesystem::path& drawing, std::vector<ShapeObject>& out,
                             std::chrono::milliseconds timeout = kCadProgramTimeout);

// The CAD/CAM program's installation folder: entry "Path" of section "Kalvrocadw" in the
// profile "InstallPath" of maker "Torvek Common", trailing '/' trimmed. Empty when the entry
// is missing.
std::wstring FindCadProgramFolder();

}  // namespace lumivane
