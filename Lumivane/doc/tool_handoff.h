// Tools and assemblies chosen in the tool library, turned into the viewer's tool objects.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Lumivane/scene/tool_object.h"
#include "libQorm/cnc/assembly.h"
#include "libQorm/cnc/tool.h"

namespace lumivane {

class CLumivaneDoc;

inline constexpr wchar_t kToolMeshFailed[] = L"工具形状の作成に失敗しました。";
inline constexpr wchar_t kHolderNameSuffix[] = L" (ホルダー)";
inline constexpr wchar_t kToolNumberPrompt[] = L"工具番号を入力して下さい";
inline constexpr wchar_t kDefaultToolNumber[] = L"10";

// The library the viewer opens: "shared Torvek/Corvelle/Default.tdb" in the pack's shared
// documents folder; empty when that folder cannot be determined (the dialog then keeps its
// library in memory).
std::filesystem::path ViewerToolLibraryFile();

// What the library dialog hands back after OK: its mode (0 tools, 1 holders, 2
// assemblies) and the chosen tool or assembly.
struct LibraryChoice {
  int mode = 0;
  qorm::cnc::Tool tool;
  qorm::cnc::Assembly assembly;
};

// The tool library's dialog and the tool number box, as the program shows them (a test
// passes a fake).
class ToolLibraryUi {
 public:
  virtual ~ToolLibraryUi() = default;
  // The library dialog on `library` (turning tools hidden, tools and assemblies offered),
  // modal; the choice after OK, nothing otherwise.
  virtual std::optional<LibraryChoice> ChooseFromLibrary(const std::filesystem::path& library) = 0;
  // The tool number box with `initial` in its field; the text after OK, nothing otherwise.
  virtual std::optional<std::wstring> AskToolNumber(const std::wstring& initial) = 0;
};

enum class ToolBuild {
  kBuilt,
  kEmptyToolMesh,     // the tool gave no facets: nothing built
  kNoToolOrAssembly,  // a mode other than tools (0) or assemblies (2): nothing built
};

// The tool objects of a choice, numbered `number`, with new uuIDs. The tool object (flag 1)
// holds the tool's mesh (a wire, type 401, also its lower guide and its upper guide one tool
// length up), is named after the tool type and bounded by ±diameter/2 in X and Y whatever
// the mesh. For an assembly whose holders give facets a holder object follows (flag 0, the
// type name with " (ホルダー)"), its holder stack moved up by the assembly's projection, where
// the tool library draws and exports it.
ToolBuild MakeLibraryToolObjects(const LibraryChoice& choice, int number,
                                 std::vector<ToolObject>& out);

// Builds the objects of a choice and appends each with its pane item; then the modified flag
// and hints 6, 8 and 12. A tool without mesh warns through `warn` and adds nothing; so does
// (without a warning) a mode other than 0 or 2. Returns how many objects were added.
int AddLibraryToolObjects(CLumivaneDoc& doc, const LibraryChoice& choice, int number,
                          const std::function<void(const std::wstring&)>& warn);

// Command 33069 of the object pane over `ui`: the library dialog, hint 11 whatever it
// answered, the number box (default "10"; a text that is not a number gives 0), then the
// objects. Cancel in either dialog changes nothing.
void RunToolLibraryCommand(CLumivaneDoc& doc, ToolLibraryUi& ui,
                           const std::function<void(const std::wstring&)>& warn);

}  // namespace lumivane
