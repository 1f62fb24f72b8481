#include "Lumivane/doc/status_sink.h"

#include "libQorm/string/resource_string.h"

namespace lumivane {

namespace {
StatusSink* g_status_sink = nullptr;
}  // namespace

StatusSink* GetStatusSink() { return g_status_sink; }
void SetStatusSink(StatusSink* sink) { g_status_sink = sink; }

CStatusBarMessage::CStatusBarMessage(const std::wstring& text) : sink_(g_status_sink) {
  if (sink_) sink_->PushStatusText(text);
}

CStatusBarMessage::CStatusBarMessage(unsigned id) : sink_(g_status_sink) {
  if (sink_) sink_->PushStatusText(qorm::string::LoadResourceString(id));
}

CStatusBarMessage::~CStatusBarMessage() {
  // A sink removed meanwhile (the main frame closed) is not called.
  if (sink_ && sink_ == g_status_sink) sink_->PopStatusText();
}

}  // namespace lumivane
