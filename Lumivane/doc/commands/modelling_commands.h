// The 2D shape commands of the ribbon panel "2D図形": union, difference and intersection of
// picked closed contours, shape delete, buffer and offset; their parameters; and the one
// object of each command the program keeps, by command id.
#pragma once

#include <optional>
#include <string>

#include "Lumivane/doc/commands/command_base.h"

namespace lumivane {

// Command ids of the 2D shape commands.
inline constexpr int kBufferCommandId = 33047;
inline constexpr int kOffsetCommandId = 33048;
inline constexpr int kShapeDeleteCommandId = 33049;
inline constexpr int kUnionCommandId = 33050;
inline constexpr int kDifferenceCommandId = 33051;
inline constexpr int kIntersectionCommandId = 33052;

inline constexpr wchar_t kNoWidthMessage[] = L"どちらかの幅は必ず入力して下さい。";

// Union, difference and intersection: contours are picked, OK computes and the command
// starts over.
class CommandBoolean : public CommandBase {
 public:
  enum class Operation { kUnion, kDifference, kIntersection };
  explicit CommandBoolean(Operation operation) : operation_(operation) {}

  std::wstring GetName() const override;
  void Reset() override;
  void Begin(ICommandHost* host) override;
  void OnPick(PickState& state) override;
  void Execute() override;
  void OnSubCommand(int code, int param) override;

  // The stage text for `n` picked contours.
  std::wstring StageText(int n) const;

 private:
  void Compute();

  Operation operation_;
};

class CommandBooleanUnion : public CommandBoolean {
 public:
  CommandBooleanUnion() : CommandBoolean(Operation::kUnion) {}
};
class CommandBooleanDifference : public CommandBoolean {
 public:
  CommandBooleanDifference() : CommandBoolean(Operation::kDifference) {}
};
class CommandBooleanIntersection : public CommandBoolean {
 public:
  CommandBooleanIntersection() : CommandBoolean(Operation::kIntersection) {}
};

// Deletes the picked entity, or its whole chain of lines and arcs in chain mode, at once as
// one undo step per pick.
class CommandShapeDelete : public CommandBase {
 public:
  std::wstring GetName() const override { return L"図形削除"; }
  void Begin(ICommandHost* host) override;
  void OnPick(PickState& state) override;
  void Execute() override { End(); }
  void OnSubCommand(int code, int param) override;

  // The pick page's mode of the last run (chain mode at program start).
  static int& RememberedMode();
};

// The page items of the parameter pages.
inline constexpr int kLeftWidthItem = 1081;
inline constexpr int kRightWidthItem = 1082;
inline constexpr int kOffsetCountItem = 1112;

// The widths of both parameter pages: from 0 to 999999.999.
inline constexpr double kMinWidth = 0.0;
inline constexpr double kMaxWidth = 999999.999;

// The buffer page's values (kept for the life of the program).
struct BufferParameters {
  double leftWidth = 0;
  double rightWidth = 0;
  int corner = 1;    // 0 flat (mitred), 1 round
  int end = 0;       // 0 flat, 1 round; the page hides it and the computation ignores it
  int envelope = 1;  // 0 keep the bands apart, 1 merge them
  // The item of the first value outside its range, nothing when all are inside.
  std::optional<int> OutOfRangeItem() const;
};

// The offset page's values (kept for the life of the program).
struct OffsetParameters {
  static constexpr int kMinCount = 1;
  static constexpr int kMaxCount = 9999;
  double leftWidth = 0;
  double rightWidth = 0;
  int count = 1;
  int corner = 1;  // 0 flat (mitred), 1 round
  std::optional<int> OutOfRangeItem() const;
};

// The offset kind of a corner treatment: 2 mitred for flat, 1 round.
int OffsetKind(int corner);
// The mitre limit of flat corners.
inline constexpr double kFlatMiterLimit = 9999.999;

// Shared by buffer and offset: chains (open ones and repeats too) are picked, OK shows the
// parameter page, its OK computes and the command starts over.
class CommandChainOffsetBase : public CommandBase {
 public:
  void Reset() override;
  void OnPick(PickState& state) override;
  void Execute() override;
  void OnSubCommand(int code, int param) override;

 protected:
  // The stage text for `n` picked chains.
  virtual std::wstring StageText(int n) const = 0;
  virtual int ParameterPageId() const = 0;
  virtual bool BothWidthsZero() const = 0;
  virtual void Compute() = 0;
  void BeginPicking(ICommandHost* host);
};

class CommandBuffer : public CommandChainOffsetBase {
 public:
  // The parameter page while it is shown is made over these values.
  BufferParameters& parameterPage = Parameters();

  std::wstring GetName() const override { return L"複線化"; }
  void Begin(ICommandHost* host) override { BeginPicking(host); }
  static BufferParameters& Parameters();

 protected:
  std::wstring StageText(int n) const override;
  int ParameterPageId() const override { return kBufferPageId; }
  bool BothWidthsZero() const override;
  void Compute() override;
};

class CommandOffset : public CommandChainOffsetBase {
 public:
  OffsetParameters& parameterPage = Parameters();

  std::wstring GetName() const override { return L"オフセット"; }
  void Begin(ICommandHost* host) override { BeginPicking(host); }
  static OffsetParameters& Parameters();

 protected:
  std::wstring StageText(int n) const override;
  int ParameterPageId() const override { return kOffsetPageId; }
  bool BothWidthsZero() const override;
  void Compute() override;
};

// The program's object of command `id` (33000 to 33003, 33006, 33047 to 33052); null for any
// other id.
CommandBase* FindModellingCommand(int id);

}  // namespace lumivane
