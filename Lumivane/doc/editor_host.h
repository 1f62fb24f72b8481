// The modeless path-point editor as the UI-free document drives it.
#pragma once

#include <string>
#include <vector>

namespace lumivane {

class CLumivaneDoc;

// Hosts at most one path-point editor window. The editor keeps the uuID of its path and
// resolves it through the document whenever it needs the path.
class EditorHost {
 public:
  virtual ~EditorHost() = default;
  // Creates the editor window for the path `uuID` of `doc`; the result of the window's
  // creation (non-zero when it was created).
  virtual int Open(CLumivaneDoc& doc, const std::wstring& uuID) = 0;
  virtual bool IsOpen() const = 0;
  virtual bool IsVisible() const = 0;
  // Destroys the window at once.
  virtual void Destroy() = 0;
  // Asks the window to close when the event loop next runs.
  virtual void RequestClose() = 0;
  // Clears the selection of the point list and selects `indices` again.
  virtual void RefreshIndices(const std::vector<int>& indices) = 0;
};

}  // namespace lumivane
