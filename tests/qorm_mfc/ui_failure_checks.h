// What fails a UI case besides its own assertions: a wx assertion, and any GTK or GLib
// warning or critical printed while it runs. Every UI test main installs both.
#pragma once

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/debug.h>
#include <wx/string.h>

#include <cstring>

namespace qorm::test {

inline void FailOnAssert(const wxString& file, int line, const wxString& func,
                         const wxString& cond, const wxString& msg) {
  ADD_FAILURE_AT(file.utf8_str().data(), line)
      << "wx assert in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
      << msg.utf8_str().data();
}

// GTK's file chooser, closed by a test within milliseconds while it still loads the folder,
// runs the folder's pending callbacks on its destroyed list: nothing of ours takes part, and
// a user cannot close the dialog that fast.
inline bool IsClosedFileChooserMessage(const gchar* domain, const gchar* message) {
  if (domain == nullptr || message == nullptr || std::strcmp(domain, "Gtk") != 0) return false;
  // "gtk_tree_view_get_model: assertion 'GTK_IS_TREE_VIEW (tree_view)' failed" and the like.
  return std::strncmp(message, "gtk_tree_", 9) == 0 &&
         (std::strstr(message, "assertion 'GTK_IS_TREE_VIEW (tree_view)'") != nullptr ||
          std::strstr(message, "assertion 'GTK_IS_TREE_SELECTION (selection)'") != nullptr);
}

// The handler that printed the messages before FailOnGlibMessage took over.
inline GLogFunc& PrintingGlibHandler() {
  static GLogFunc handler = nullptr;
  return handler;
}

// Every GTK or GLib warning or critical printed while a case runs fails that case: such a
// message means a toolkit call on the wrong kind of widget or with a bad argument, which a
// user's console shows on every run. The message is still printed as before.
inline void FailOnGlibMessage(const gchar* domain, GLogLevelFlags level, const gchar* message,
                              gpointer data) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) != 0 &&
      !IsClosedFileChooserMessage(domain, message)) {
    ADD_FAILURE() << "GLib message of " << (domain != nullptr ? domain : "(no domain)") << ": "
                  << (message != nullptr ? message : "");
  }
  if (PrintingGlibHandler() != nullptr) PrintingGlibHandler()(domain, level, message, data);
}

// Installs the GLib check; call it before the toolkit starts, so that its start-up is checked
// too. The default handler sees the messages of every domain that has no handler of its own;
// the toolkit installs none.
inline void FailOnGlibMessages() {
  PrintingGlibHandler() = g_log_set_default_handler(FailOnGlibMessage, nullptr);
}

}  // namespace qorm::test
