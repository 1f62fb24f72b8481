// The receiver of a window property, served by the UI thread's event loop.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "libQorm/platform/prop_channel.h"

class wxEventLoopSource;

namespace qorm::mfc {

// Answers requests to a property name (platform::PropReceiver) from wx's event loop: its
// descriptors are watched by the loop's descriptor sources, so the handler runs on the UI
// thread, also while a modal dialog or a progress window runs its own loop. Needs a running
// wx application.
class WindowPropReceiver {
 public:
  using StartResult = platform::PropReceiver::StartResult;
  using Handler = platform::PropReceiver::Handler;

  WindowPropReceiver();
  ~WindowPropReceiver();
  WindowPropReceiver(const WindowPropReceiver&) = delete;
  WindowPropReceiver& operator=(const WindowPropReceiver&) = delete;

  // As platform::PropReceiver::Start: kNameTaken when another receiver holds the name,
  // kFailed with `error` set when the socket cannot be made. A caller that gets either goes
  // on without a receiver.
  StartResult Start(std::wstring_view name, Handler handler, std::string* error = nullptr);
  // Stops answering and frees the name at once; safe inside the handler.
  void Stop();
  bool IsStarted() const { return receiver_.IsStarted(); }

 private:
  class Watch;
  class StallTimer;

  void OnWatch(int fd, bool watch);
  void OnReadable(int fd);
  void OnStallTimer();
  void ClearRetired();

  platform::PropReceiver receiver_;
  std::map<int, std::pair<std::unique_ptr<Watch>, std::unique_ptr<wxEventLoopSource>>> watches_;
  // Watches whose descriptor closed while a loop may still be inside their callback; freed
  // once no callback of this receiver runs.
  std::vector<std::unique_ptr<Watch>> retired_;
  std::unique_ptr<StallTimer> stall_timer_;
  int depth_ = 0;
};

}  // namespace qorm::mfc
