// The main frame's status-text stack as the UI-free code sees it, and its scoped form.
#pragma once

#include <string>

namespace lumivane {

// Push, pop and clear of the main frame's status-text stack.
class StatusSink {
 public:
  virtual ~StatusSink() = default;
  virtual void PushStatusText(const std::wstring& text) = 0;
  virtual void PopStatusText() = 0;
  virtual void ClearStatusText() = 0;
};

// The process-wide status sink (the main frame once it exists); null before and after.
StatusSink* GetStatusSink();
// Installs `sink` (null removes it). The caller keeps it alive while installed.
void SetStatusSink(StatusSink* sink);

// A status text shown for the lifetime of the object: the constructor pushes it onto the
// installed sink, the destructor pops it from the same sink while that sink is still
// installed. Does nothing when no sink was installed at construction.
class CStatusBarMessage {
 public:
  explicit CStatusBarMessage(const std::wstring& text);
  // The text of string-table entry `id`.
  explicit CStatusBarMessage(unsigned id);
  ~CStatusBarMessage();
  CStatusBarMessage(const CStatusBarMessage&) = delete;
  CStatusBarMessage& operator=(const CStatusBarMessage&) = delete;

 private:
  StatusSink* sink_;
};

// Marks a window's paint. GTK 3 draws a top-level window and its children in one pass, so
// a status bar that repainted itself at once while another window paints would start a
// second drawing of the same window (the toolkit then crashes); while a scope is open the
// status bar only asks to be repainted after the paint.
class StatusPaintScope {
 public:
  StatusPaintScope() { ++depth_; }
  ~StatusPaintScope() { --depth_; }
  StatusPaintScope(const StatusPaintScope&) = delete;
  StatusPaintScope& operator=(const StatusPaintScope&) = delete;
  static bool Active() { return depth_ > 0; }

 private:
  static inline int depth_ = 0;
};

}  // namespace lumivane
