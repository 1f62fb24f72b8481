// The viewer's interactive modelling commands: the command base with its picking protocol,
// status prompts and page buttons, the state each command keeps between its calls, and the
// common steps by which a result enters the document. UI-free: commands reach the view and
// the user through ICommandHost.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Lumivane/doc/commands/command_host.h"
#include "Lumivane/doc/view/view_selection.h"
#include "Lumivane/scene/drawing_attributes.h"
#include "libQorm/math/point_array.h"
#include "libQorm/math/poly.h"
#include "libQorm/math/poly3.h"

namespace lumivane {

class ShapeBase;
class ShapeObject;

// String-table entries of the commands.
inline constexpr unsigned kSelectShapePrompt = 333;  // "図形要素を選択して下さい"
inline constexpr unsigned kNoChainMessage = 335;  // "チェインされた図形がありません。"
inline constexpr wchar_t kEnterParametersPrompt[] = L"パラメータを入力して下さい。";
inline constexpr unsigned kOpenContourMessage = 337;  // "指定された図形は開図形です。"
inline constexpr unsigned kSelfIntersectingMessage = 339;
inline constexpr wchar_t kDeselectAllQuestion[] = L"全ての選択を解除しますか？";
inline constexpr wchar_t kGeometryFailedMessage[] = L"図形演算に失敗しました。";

// The pick page's selection modes.
inline constexpr int kChainMode = 0;
inline constexpr int kSingleMode = 1;
// `count` while the parameter page of a command is shown.
inline constexpr int kParameterEntryCount = 1001;
// The shape kinds contour picking accepts: lines and arcs.
inline constexpr int kLineArcMask = 6;

// The polygon operations the commands run, replaceable so that a test can make one fail.
// Each returns what the qorm::math operation of the same name returns.
class PolyOperations {
 public:
  virtual ~PolyOperations() = default;
  virtual int Difference(const qorm::math::Poly& base, const qorm::math::PolyArray& tools,
                         qorm::math::PolyArray& out);
  virtual int Intersection(const qorm::math::Poly& base, const qorm::math::PolyArray& tools,
                           qorm::math::PolyArray& out);
  virtual void UnionAll(qorm::math::PolyArray& polys);
  // PolyArray::CombineWith: a cut whose difference fails leaves its hole in `out` as it was.
  virtual void CombineWith(qorm::math::PolyArray& outlines, const qorm::math::PolyArray& holes,
                           qorm::math::PolyArray& out);
  virtual int Offset(const qorm::math::Poly& poly, double distance, qorm::math::PolyArray& out,
                     int joinType, double miterLimit);
};
// The operations in use; SetPolyOperations(nullptr) brings back the library's own.
PolyOperations& GetPolyOperations();
void SetPolyOperations(PolyOperations* operations);

// Appends to `layer` one entity per edge of `poly`, from the edge ending at the second vertex
// to the edge ending at the last: a line for a line vertex, an arc about (0, 0, 1) for an arc
// vertex, all at height `z` with the four attributes of `attributes`.
void AddPolyToShapeObject(double z, ShapeObject& layer, const qorm::math::Poly& poly,
                          const DrawingAttributes& attributes);

// The state a command keeps between its calls while the program runs.
struct CommandSharedState {
  // The text every stage prompt starts with.
  std::wstring prefix;
  // One list of pick numbers per picked contour, parallel to the chains.
  std::vector<std::vector<int>> entityLists;
  // The four attributes and the Z height of the entity picked last (also of a rejected
  // pick), and the uuID of the layer that held it.
  DrawingAttributes attributes;
  double z = 0;
  std::wstring layerId;
  // The document's shape generation when the first pick was kept (and after the command's
  // own change); a newer one means the kept pick numbers may name other entities.
  std::uint64_t generation = 0;
};

// A modelling command. The virtual operations keep this order: destructor, GetName, Reset,
// Begin, End, OnPick, Execute, Draw, OnSubCommand.
class CommandBase {
 public:
  // Contours picked so far; kParameterEntryCount while the parameter page is shown.
  int count = 0;
  // The view that began the command; not owned.
  ICommandHost* view = nullptr;
  qorm::math::Point3Array points;
  // The picked contours in pick order.
  qorm::math::Poly3Array chains;
  // The pick page's selection mode (kChainMode or kSingleMode).
  int chainPageMode = kChainMode;

  CommandBase() = default;
  CommandBase(const CommandBase&) = delete;
  CommandBase& operator=(const CommandBase&) = delete;
  virtual ~CommandBase() = default;
  virtual std::wstring GetName() const = 0;
  // count 0, points and chains emptied.
  virtual void Reset();
  // Stores the view and empties its chain polylines and the entity lists.
  virtual void Begin(ICommandHost* host);
  // The view's command state ended, the view redrawn, then Reset.
  virtual void End();
  virtual void OnPick(PickState& state);
  virtual void Execute() {}
  virtual void Draw() {}
  // 1 reverses the last contour, 2 every contour, 3 drops the last, 4 drops all after a Yes;
  // the view's chain polylines follow.
  virtual void OnSubCommand(int code, int param);

  // --- Helpers of the commands.
  // The pick page in `mode` as the only page of a new sheet.
  void ShowChainPage(int mode);
  void ShowPages(const std::vector<int>& pageIds);
  // Shape pick mode for `kindMask` (after a reset when a pick mode was on) and prompt 333.
  void StartShapePick(int kindMask);
  // The contour from `entity` and the pick numbers of its entities, in contour order.
  void FindChain(const ShapeBase& entity, qorm::math::Poly3& contour, std::vector<int>& picks);

  const CommandSharedState& Shared() const { return shared_; }

 protected:
  // --- The start of the commands that pick contours (booleans, buffer, offset, extrude).
  // Reset, then the status prefix (string 333).
  void ResetContourPick();
  // Begin, the pick page in chain mode, shape picking of lines and arcs, then the prompt with
  // `stage`.
  void BeginContourPick(ICommandHost* host, const std::wstring& stage);
  // The first picked entity taken (TakeFirstPick) and its chain built into `contour`, with the
  // pick numbers of its entities in `picks`. False, after a warning beep, when nothing was
  // picked.
  bool PickContour(const PickState& state, qorm::math::Poly3& contour, std::vector<int>& picks);
  // The first stage of a command with a parameter page: string 335 and false when no contour
  // was picked; otherwise the sheet closed, the selection reset, the parameter prompt pushed
  // and page `pageId` shown alone, with count kParameterEntryCount.
  bool OpenParameterPage(int pageId);

  // The first entity of `state` resolved through the document; its attributes, Z and layer
  // become the shared ones. Null (after a warning beep) when nothing was picked.
  const ShapeBase* TakeFirstPick(const PickState& state);
  // Notes the document's shape generation when the first pick is kept.
  void NoteFirstKeptPick();
  // False, after ending the command as Escape does, when kept picks exist and the document's
  // shape generation has moved on since they were taken.
  bool PicksStillValid();
  // Pushes the prefix followed by `stage`.
  void PushPrompt(const std::wstring& stage);
  // The base sub-commands followed by the entity lists: code 3 drops the last list, code 4
  // all of them when no contour remains.
  void SubCommandWithLists(int code, int param);
  // The layer the results go to: the first with the stored layer number, else the one that
  // held the entity picked last; empty when neither exists.
  std::wstring TargetLayerId() const;
  // The common steps after the undo snapshot: `result` simplified (0.001), arcs restored and
  // added to layer `target`; every entity of the entity lists deleted when `deletePicked`;
  // the layer refreshed, bounds, pick numbers and hints 7, 8, 12.
  void EnterResult(const std::wstring& target, qorm::math::PolyArray result, bool deletePicked);
  // The contours as prepared polygons: arcs divided at 0.01, simplified with `tolerance`,
  // self-intersecting ones split.
  qorm::math::PolyArray PreparedChains(double tolerance) const;

  CommandSharedState shared_;
};

// Runs a command as the view does: the host attached, Reset, then Begin.
class ViewCommandAdapter : public ViewCommand {
 public:
  ViewCommandAdapter(CommandBase& command, ICommandHost& host) : command_(command), host_(host) {}
  std::wstring GetName() const override { return command_.GetName(); }
  void Reset() override { command_.Reset(); }
  bool Begin(ViewSelection&) override {
    command_.Begin(&host_);
    return true;
  }
  void End() override { command_.End(); }
  void OnPick(PickState& state) override { command_.OnPick(state); }
  void Draw() override { command_.Draw(); }
  CommandBase& Command() const { return command_; }

 private:
  CommandBase& command_;
  ICommandHost& host_;
};

}  // namespace lumivane
