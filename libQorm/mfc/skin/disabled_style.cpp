#include "libQorm/mfc/skin/disabled_style.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <string>

namespace qorm::mfc {

void SetDisabledColours(wxWindow* control, const wxColour& text, const wxColour& back) {
  GtkWidget* widget = control->GetConnectWidget();
  if (widget == nullptr) return;
  const std::string text_css = text.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
  const std::string back_css = back.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
  // The toolkit applies a control's own colours as a style of application priority; a rule
  // for the disabled state one step above it wins only while the control is disabled. A text
  // view draws its text in a child node of its own.
  const std::string css = "*:disabled, *:disabled text { color: " + text_css +
                          "; background-color: " + back_css + "; background-image: none; }";
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(widget),
                                 GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  g_object_unref(provider);
}

}  // namespace qorm::mfc
