// The component's properties (327): the grid of the record's rows, its picture, the link to
// the maker's page and the comment.
#pragma once

#include <functional>
#include <string>

#include "TorvekVestrel/core/catalog_db.h"
#include "TorvekVestrel/ui/base_dialog.h"

namespace qorm::mfc {
class CxLinkCtrl;
class CxPropertyGridCtrl;
}  // namespace qorm::mfc

namespace vestrel {

struct CatalogApp;

inline constexpr unsigned IDD_PROPERTY = 327;
inline constexpr int IDC_PROPERTY_GRID = 1001;
inline constexpr int IDC_PROPERTY_PICTURE = 1002;
inline constexpr int IDC_PROPERTY_LINK = 1020;
inline constexpr int IDC_PROPERTY_COMMENT = 1021;
inline constexpr int IDC_PROPERTY_NAME = 1022;
inline constexpr int IDC_PROPERTY_GROUP = 1024;

class CPropertyDialog : public baseDialog {
 public:
  CPropertyDialog(wxWindow* parent, const CatalogApp& app, const ComponentRecord& record);
  ~CPropertyDialog() override;

  qorm::mfc::CxPropertyGridCtrl* GetGrid() const { return m_grid; }
  qorm::mfc::CxLinkCtrl* GetLink() const { return m_link; }
  // The link's activation: an http(s) address goes to the platform's opener; any other
  // text opens nothing.
  void OnLink();
  // Replaces the platform's opener (tests); empty: the platform's.
  static inline std::function<void(const std::wstring& url)> s_openLink;

 private:
  void SaveLeftWidth();

  ComponentRecord m_record;
  qorm::mfc::CxPropertyGridCtrl* m_grid = nullptr;
  qorm::mfc::CxLinkCtrl* m_link = nullptr;
  bool m_widthSaved = false;
};

// Runs the property dialog of `record` modally.
void RunPropertyDialog(wxWindow* parent, const CatalogApp& app, const ComponentRecord& record);

}  // namespace vestrel
