// The 3D view's command table as data: every command id the ribbon, the accelerators and
// context menu 119 send to the view, with its caption, its enable or check rule and its
// action, the accelerator table and the menu. The rules are evaluated over ViewCommandState,
// so a test decides them over a fake state; the setting and switch actions run here too.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "Lumivane/doc/view/view_hints.h"

namespace lumivane {

struct UserDefaultSettings;

// When a command is enabled (or checked).
enum class CommandRule {
  kAlways,                 // an update handler that leaves the item enabled
  kNoHandler,              // no update handler: the item stays as the framework leaves it
  kNoSimulationTimer,      // enabled while no simulation timer runs
  kSwitchOn,               // enabled, checked while the row's display switch is on
  kSettingIs,              // enabled, checked while the row's setting has the row's value
  kSimulationPath,         // the simulation's path index is not −1
  kNotOnLastPoint,         // not on the last point of the last path
  kObjectPicking,          // enabled, checked in pick mode 1
  kOneSelected,
  kAnySelected,
  kClipboardHasIds,
  kUndoable,
  kRedoable,
  kOneSelectedPath,
  kOneSelectedParametricModel,
  kDocumentHasObjects,     // at least one path, model or tool
  kPluginHost,
};

// What a command does; the view runs the kinds that are not switches or settings.
enum class CommandAction {
  kTopView, kFrontView, kSideView, kIsometricView,
  kZoomIn, kZoomOut, kZoomOut80, kFitView, kAreaZoom,
  kToggleSwitch, kSetSetting, kPopup,
  kSimulationReset, kSimulationStartStop, kSimulationBack, kSimulationNext, kSimulationLast,
  kSimulationSpeed,
  kSelectObjects, kProperties, kMoveObjects, kRotateObjects, kScaleObjects, kDeleteObjects,
  kExportObjects, kCopy, kPaste, kUndo, kRedo, kEditPathPoints, kOptimizePath,
  kModelParameters,
  kModelling,  // starts the row's modelling command
  kSyncSimulator, kRunPluginFile, kRunLoadedPlugin,
};

// The display switches of the view.
enum class DisplaySwitch {
  kShowPaths, kShowModels, kModelsSolid, kShowRapid, kShowVectors, kShowSimulationTool,
  kShowAxis, kLargeAxis,
};

// The settings the transparency and marker rows set.
enum class MarkerSetting { kTransparentTool, kTransparentModel, kCurrentMarkerSize, kVectorMarkerSize };

struct ViewCommandRow {
  int id;
  const char* ribbonId;  // "" when the ribbon has no button for it
  const wchar_t* caption;
  CommandRule rule;
  CommandAction action;
  // Switch rows: the switch; setting rows: the setting and its value.
  DisplaySwitch displaySwitch = DisplaySwitch::kShowPaths;
  MarkerSetting setting = MarkerSetting::kTransparentTool;
  int value = 0;
  // The display list the action deletes (switch and setting rows), kCount for none.
  ViewLists::Kind list = ViewLists::kCount;
  // False while the action is not built: the row stays disabled.
  bool built = true;
};

// What the rules read of the view, the document and the clipboard.
class ViewCommandState {
 public:
  virtual ~ViewCommandState() = default;
  virtual bool SimulationRunning() const = 0;
  virtual bool SwitchOn(DisplaySwitch which) const = 0;
  virtual int Setting(MarkerSetting which) const = 0;
  virtual bool SimulationPathSet() const = 0;
  virtual bool OnLastPointOfLastPath() const = 0;
  virtual int PickMode() const = 0;
  // The selected uuIDs in key order.
  virtual std::span<const std::wstring> SelectedIds() const = 0;
  virtual bool ClipboardHasIds() const = 0;
  virtual bool CanUndo() const = 0;
  virtual bool CanRedo() const = 0;
  virtual bool IsPath(const std::wstring& uuID) const = 0;
  // A model of a parametric type (type not 0).
  virtual bool IsParametricModel(const std::wstring& uuID) const = 0;
  virtual bool DocumentHasObjects() const = 0;
  virtual bool PluginHostAvailable() const = 0;
};

// Every row, in the table's order (201 to 300 as one row with id 201).
std::span<const ViewCommandRow> ViewCommandTable();
// The row of `id` (any of 201 to 300 gives the plug-in row); null for an unknown id.
const ViewCommandRow* FindViewCommand(int id);

// Whether `rule` holds (the check state for the switch, setting and picking rules).
bool RuleHolds(const ViewCommandRow& row, const ViewCommandState& state);

// Whether the row's update handler shows a check state (the display switches, the
// transparency and marker settings, and object picking).
bool CarriesCheck(const ViewCommandRow& row);

// What the update handler of a row shows: nothing when the row has no handler.
struct CommandUi {
  bool enabled = true;
  std::optional<bool> checked;
};
std::optional<CommandUi> UpdateViewCommand(const ViewCommandRow& row, const ViewCommandState& state);

// Sets the row's setting to its value and deletes its list. False for a row of another kind.
bool ApplySettingCommand(const ViewCommandRow& row, UserDefaultSettings& settings, ViewLists& lists);
// The setting's current value.
int SettingValue(const UserDefaultSettings& settings, MarkerSetting which);

// One accelerator: the key (a wx key code), its modifiers and the command.
struct ViewAccelerator {
  int key;
  bool ctrl;
  bool shift;
  bool alt;
  int command;
};
std::span<const ViewAccelerator> ViewAccelerators();

// The ids of context menu 119 in order.
std::span<const int> ContextMenu119();

}  // namespace lumivane
