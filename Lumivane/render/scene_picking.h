// Picking in the 3D view through OpenGL selection mode over the renderers' own display
// lists: the nearest path or model, or the nearest shape entity of the accepted kinds, in a
// small square around the pointer. Needs the view's context current.
#pragma once

#include <optional>
#include <string>

namespace lumivane {

class CLumivaneDoc;
class SceneRenderer;
class ViewCamera;
struct SceneViewState;

// Half the side of the picking squares in pixels.
inline constexpr double kObjectPickRadius = 10.0;
inline constexpr double kEntityPickRadius = 5.0;
// The selection buffer starts at this many entries and grows 8-fold on an overflow up to
// kMaxSelectEntries; an overflow at that size picks nothing.
inline constexpr int kFirstSelectEntries = 100;
inline constexpr int kMaxSelectEntries = 1 << 20;

// The uuID of the path or model whose nearest drawn point within 20 × 20 pixels of client
// (x, y) lies closest to the eye (paths before models on a tie); nothing without a hit or
// without a document. The camera's matrices and the state's scale and client size are used.
std::optional<std::wstring> PickObject(SceneRenderer& renderer, const CLumivaneDoc* doc,
                                       const SceneViewState& state, const ViewCamera& camera,
                                       int x, int y);

// The pick number of the nearest shape entity within 10 × 10 pixels whose kind shares a bit
// with `kindMask`; nothing without such an entity or a document.
std::optional<int> PickShapeEntity(SceneRenderer& renderer, const CLumivaneDoc* doc,
                                   const SceneViewState& state, const ViewCamera& camera, int x,
                                   int y, int kindMask);

}  // namespace lumivane
