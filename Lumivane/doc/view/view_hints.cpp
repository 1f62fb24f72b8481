/*
 * Routes numbered update hints to the view, the simulation or the selection, and manages the
 * display-list names that the hints invalidate. Deleting a list frees it and zeroes its name,
 * which marks it for rebuilding. DispatchHint asks for no frame after the deleting codes 2 to 7;
 * codes 9 and 12 are the ones that call Redraw here. The coordinate read-out text is built here
 * too.
 */
#include "Lumivane/doc/view/view_hints.h"

#include <algorithm>

#include "libQorm/string/number.h"

namespace lumivane {

bool ViewLists::AllZero() const {
  return std::all_of(names_.begin(), names_.end(), [](unsigned name) { return name == 0; });
}

// A zero name has nothing to free, and an empty deleter_ is passed over because calling an empty
// std::function throws. The name is zeroed in either case, so a second call frees nothing twice.
void ViewLists::Delete(Kind kind) {
  if (names_[kind] != 0 && deleter_) deleter_(names_[kind]);
  names_[kind] = 0;
}

void ViewLists::DeleteAllLists() {
  for (int kind = 0; kind < kCount; ++kind) Delete(static_cast<Kind>(kind));
}

// Leaves kVectors compiled: code 3 deletes that one, so a change touching both needs both hints,
// or code 2.
void ViewLists::DeletePathLists() {
  Delete(kPaths);
  Delete(kRapid);
  Delete(kPathExtra);
}

void ViewLists::DeleteShapeList() {
  Delete(kShapes);
  Delete(kShapeExtra);
}

void DispatchHint(const VW_HINT& hint, HintView& view, HintSimulation* simulation,
                  HintSelection* selection) {
  switch (hint.code) {
    case 1:
      view.ResetCamera();
      break;
    case 2:
      view.Lists().DeleteAllLists();
      break;
    case 3:
      view.Lists().DeleteVectorList();
      break;
    case 4:
      view.Lists().DeletePathLists();
      break;
    case 5:
      view.Lists().DeleteModelList();
      break;
    case 6:
      view.Lists().DeleteToolList();
      break;
    case 7:
      view.Lists().DeleteShapeList();
      break;
    case 8:
      if (simulation) simulation->ResetSimulation();
      break;
    case 9:
      view.ClearSelectionSets();
      view.Redraw();
      break;
    case 10:
      if (selection) selection->EndCommandState();
      break;
    case 11:
      view.MakeCurrent();
      break;
    case 12:
      view.Redraw();
      break;
    case 13:
      view.FitView();
      break;
    case 15:
      view.IsometricView();
      break;
    case 16:
      if (simulation) simulation->SetSimulationPoint(hint);
      break;
    case 17:
      if (selection) selection->SelectObject(hint.text);
      break;
    case 18:
      if (simulation) simulation->SimulateOnePath(hint.text);
      break;
    case 19:
      if (simulation) simulation->StopSimulation();
      break;
    case 20:
      if (simulation) simulation->MoveSimulationTo(hint.object, hint.text);
      break;
    // Code 14 has no case above and ends here with the unknown codes.
    default:
      break;
  }
}

std::wstring StatusCoordinatesText(const Eigen::Vector3d& position, double i, double j, double k,
                                   double feed) {
  using qorm::string::DoubleToText;
  return L"X:" + DoubleToText(3, position.x()) + L" Y:" + DoubleToText(3, position.y()) + L" Z:" +
         DoubleToText(3, position.z()) + L"  I:" + DoubleToText(3, i) + L" J:" +
         DoubleToText(3, j) + L" K:" + DoubleToText(3, k) + L"  F:" + DoubleToText(3, feed);
}

}  // namespace lumivane
