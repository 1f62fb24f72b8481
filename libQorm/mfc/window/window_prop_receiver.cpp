#include "libQorm/mfc/window/window_prop_receiver.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/timer.h>

namespace qorm::mfc {

// Forwards a readable descriptor to the receiver. A retired watch ignores late calls: the
// loop may still report an error condition in the same dispatch that closed it.
class WindowPropReceiver::Watch : public wxEventLoopSourceHandler {
 public:
  Watch(WindowPropReceiver* owner, int fd) : owner_(owner), fd_(fd) {}
  void Retire() { owner_ = nullptr; }
  void OnReadWaiting() override {
    if (owner_ != nullptr) owner_->OnReadable(fd_);
  }
  void OnWriteWaiting() override {}
  void OnExceptionWaiting() override { OnReadWaiting(); }  // the read sees the error

 private:
  WindowPropReceiver* owner_;
  int fd_;
};

// Closes frames that stalled and connections that send nothing, while some connection is open.
class WindowPropReceiver::StallTimer : public wxTimer {
 public:
  explicit StallTimer(WindowPropReceiver* owner) : owner_(owner) {}
  void Notify() override { owner_->OnStallTimer(); }

 private:
  WindowPropReceiver* owner_;
};

WindowPropReceiver::WindowPropReceiver() : stall_timer_(std::make_unique<StallTimer>(this)) {
  receiver_.SetWatchCallback([this](int fd, bool watch) { OnWatch(fd, watch); });
}

WindowPropReceiver::~WindowPropReceiver() {
  stall_timer_->Stop();
  receiver_.Stop();
}

WindowPropReceiver::StartResult WindowPropReceiver::Start(std::wstring_view name,
                                                          Handler handler, std::string* error) {
  return receiver_.Start(name, std::move(handler), error);
}

void WindowPropReceiver::Stop() {
  stall_timer_->Stop();
  receiver_.Stop();
}

void WindowPropReceiver::OnWatch(int fd, bool watch) {
  if (watch) {
    auto handler = std::make_unique<Watch>(this, fd);
    wxEventLoopSource* source = wxEventLoopBase::AddSourceForFD(
        fd, handler.get(), wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION);
    watches_[fd] = {std::move(handler), std::unique_ptr<wxEventLoopSource>(source)};
    return;
  }
  const auto it = watches_.find(fd);
  if (it == watches_.end()) return;
  it->second.second.reset();  // removes the descriptor from the loop
  it->second.first->Retire();
  retired_.push_back(std::move(it->second.first));
  watches_.erase(it);
}

void WindowPropReceiver::OnReadable(int fd) {
  if (depth_ == 0) ClearRetired();
  ++depth_;
  receiver_.OnReadable(fd);
  --depth_;
  if (receiver_.HasConnections() && !stall_timer_->IsRunning()) stall_timer_->Start(250);
}

void WindowPropReceiver::OnStallTimer() {
  if (depth_ == 0) ClearRetired();
  receiver_.ExpireStalled();
  if (!receiver_.HasConnections()) stall_timer_->Stop();
}

void WindowPropReceiver::ClearRetired() {
  retired_.clear();
}

}  // namespace qorm::mfc
