// What the 3D view does with each update hint, the display-list names the hints delete, and
// the coordinate read-out text. No GL: the view implements the interfaces below and a test
// records what reaches them.
#pragma once

#include <Eigen/Core>
#include <array>
#include <functional>
#include <string>

#include "Lumivane/doc/view_hint.h"

namespace lumivane {

// The display-list names of the view (0 = not compiled). Hints only delete lists; the next
// frame compiles again whatever is 0.
class ViewLists {
 public:
  enum Kind {
    kModels,
    kPaths,
    kRapid,
    kVectors,
    kSimulationTool,
    kShapes,
    kPathExtra,   // deleted with the path lists; nothing compiles it
    kShapeExtra,  // deleted with the shape list; nothing compiles it
    kChains,
    kCount
  };
  // Deletes one compiled list (glDeleteLists in the view).
  using Deleter = std::function<void(unsigned name)>;

  explicit ViewLists(Deleter deleter) : deleter_(std::move(deleter)) {}

  unsigned& operator[](Kind kind) { return names_[kind]; }
  unsigned operator[](Kind kind) const { return names_[kind]; }
  bool AllZero() const;

  void DeleteAllLists();
  void DeleteVectorList() { Delete(kVectors); }
  void DeletePathLists();  // paths, rapid moves and the extra name beside them
  void DeleteModelList() { Delete(kModels); }
  void DeleteToolList() { Delete(kSimulationTool); }
  void DeleteShapeList();  // the shape list and the extra name beside it
  void DeleteChainList() { Delete(kChains); }

 private:
  void Delete(Kind kind);

  std::array<unsigned, kCount> names_{};
  Deleter deleter_;
};

// The view's own reactions to hints.
class HintView {
 public:
  virtual ~HintView() = default;
  virtual ViewLists& Lists() = 0;
  // Camera reset, then projection and model view.
  virtual void ResetCamera() = 0;
  // Empties the selected and highlighted sets and the entity lists, keeping the pick mode.
  virtual void ClearSelectionSets() = 0;
  // Makes the view's context current again (after a dialog used its own).
  virtual void MakeCurrent() = 0;
  virtual void Redraw() = 0;
  virtual void FitView() = 0;
  virtual void IsometricView() = 0;
};

// The simulation's reactions to hints.
class HintSimulation {
 public:
  virtual ~HintSimulation() = default;
  virtual void ResetSimulation() = 0;
  // Takes position, orientation and feed from the hint.
  virtual void SetSimulationPoint(const VW_HINT& hint) = 0;
  // Resets, then simulates only the path `uuID`.
  virtual void SimulateOnePath(const std::wstring& uuID) = 0;
  // Stops the timer and clears the run-one-path flag.
  virtual void StopSimulation() = 0;
  virtual void MoveSimulationTo(std::intptr_t pointIndex, const std::wstring& pathId) = 0;
};

// The selection's reactions to hints.
class HintSelection {
 public:
  virtual ~HintSelection() = default;
  virtual void EndCommandState() = 0;
  virtual void SelectObject(const std::wstring& uuID) = 0;
};

// Dispatches one hint on its code. Codes meant for a missing simulation or selection are
// passed over; unknown codes do nothing.
void DispatchHint(const VW_HINT& hint, HintView& view, HintSimulation* simulation,
                  HintSelection* selection);

// "X:%s Y:%s Z:%s  I:%s J:%s K:%s  F:%s" with each value to three decimals.
std::wstring StatusCoordinatesText(const Eigen::Vector3d& position, double i, double j, double k,
                                   double feed);

}  // namespace lumivane
