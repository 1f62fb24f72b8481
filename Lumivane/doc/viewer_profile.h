// The viewer's two settings records (profile sections "System" and "UserDefault").
#pragma once

#include <string>

#include "Lumivane/scene/viewer_settings.h"

namespace lumivane {

// The maker key and the profile name under which the viewer keeps its settings:
// "Torvek" / "Lumivane<major version>".
inline constexpr wchar_t kViewerProfileMaker[] = L"Torvek";
std::wstring ViewerProfileName();

// Section "System": interaction and advanced values. The fields hold what was loaded (or the
// built-in defaults) unchanged and are written back as they stand; code that divides by a
// value or counts steps with it reads the clamped accessors.
struct SystemSettings {
  static constexpr wchar_t kSection[] = L"System";

  int VisualStyle = 2;
  int MRUList = 10;
  int RightButtonDragTolerance = 10;
  int AnimationThreshold = 10;
  int DisableAnimThreshold1 = 300000;
  int DisableAnimThreshold2 = 150000;
  int WheelDeltaX = 6;
  int EnableVLVCMenu = 0;
  double WheelDeltaZ = 0.1;
  double ShapeArrowLength = 2.5;
  double ShapeArrowAngle = 15.0;

  // Reads every key of the section from the application profile, the record's current value
  // being the default of a missing key. A double whose text is no number reads 0.0.
  void Load();
  // Writes every key; false when the profile refused a value (the others are still written).
  bool Save() const;

  // The values as the settings pages allow them.
  int GetAnimationThreshold() const;  // [5, 100]
  int GetWheelDeltaX() const;         // [1, 9]
  double GetWheelDeltaZ() const;      // [0.01, 1.0]; NaN gives the default 0.1
  int GetMRUList() const;             // [0, 20]

  bool operator==(const SystemSettings&) const = default;
};

// Section "UserDefault": display switches, colours, tolerances and last-used folders.
struct UserDefaultSettings {
  static constexpr wchar_t kSection[] = L"UserDefault";

  int EnableBAKFile = 1;
  int EnableSyncDoneWindow = 1;
  int EnableCulling = 0;
  int EnableAnimation = 1;
  int ViewModel = 1;
  int ViewSTLSolid = 1;
  int ViewPath = 1;
  int ViewRapid = 1;
  int ViewVector = 1;
  int ViewAxis = 1;
  int ViewLargeAxis = 0;
  int SimulateSpeed = 5;
  int ImportToolDir = 0;
  int TransparentTool = 50;  // 75 when the profile is read and the key is missing
  int TransparentModel = 100;
  int CurrentMarkerSize = 2;
  int VectorMarkerSize = 1;
  double Tolerance2DArc = 0.01;
  double ModelingToleranceArc = 0.02;
  double DefaultToolLength = 50.0;
  std::wstring pathDefault;  // each folder defaults to the user's documents folder
  std::wstring pathPath;
  std::wstring pathSTL;
  std::wstring pathTool;
  std::wstring pathShape;
  // Colours are 0x00BBGGRR values.
  int ColorPath = 65280;
  int ColorRapidPath = 12632256;
  int ColorArcPath = 65535;
  int ColorModel = 12615680;
  int ColorBack1b = 2105376;
  int ColorBack2b = 8421504;
  int ColorSelect = 16711935;
  int ColorChain = 16711935;
  int ColorCurrentMarker = 12632256;
  int ColorVectorMarker = 96;
  int ColorVectorMarkerErr = 65535;

  // The built-in defaults; the folders are the user's documents folder.
  UserDefaultSettings();

  // The values a missing key takes: the built-in defaults with "TransparentTool" 75.
  static UserDefaultSettings MissingKeyDefaults();

  // Reads every key from the application profile; a missing key takes its value from
  // MissingKeyDefaults (not from the record). A double whose text is no number reads 0.0.
  void Load();
  // Writes every key; false when the profile refused a value (the others are still written).
  bool Save() const;

  // The folder setters of the import routines. Each stores `folder` as it is given.
  enum class Folder { kDefault, kPath, kSTL, kTool, kShape };
  void SetFolder(Folder which, const std::wstring& folder);
  const std::wstring& GetFolder(Folder which) const;

  // The values as the settings pages allow them.
  int GetSimulateSpeed() const;              // [1, 10]
  double GetTolerance2DArc() const;          // at least 0.001 (also for NaN)
  double GetModelingToleranceArc() const;    // at least 0.01 (also for NaN)
  int GetCurrentMarkerSize() const;          // 0-6, else 2
  int GetVectorMarkerSize() const;           // 0-2, else 1

  // The three values the scene library reads, from the clamped accessors.
  ViewerSettings SceneSettings() const;

  bool operator==(const UserDefaultSettings&) const = default;
};

// The viewer's process-wide records, holding the built-in defaults until loaded.
struct ViewerProfile {
  SystemSettings system;
  UserDefaultSettings user;

  // Start-up order: "System", then "UserDefault".
  void Load();
  // Exit order: "UserDefault", then "System". False when a value could not be written.
  bool Save() const;
};

// The one instance every part of the viewer reads (made on first use).
ViewerProfile& GetViewerProfile();

}  // namespace lumivane
