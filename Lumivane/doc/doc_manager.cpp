#include "Lumivane/doc/doc_manager.h"

#include "Lumivane/doc/lumivane_doc.h"
#include "libQorm/filesystem/path.h"
#include "libQorm/filesystem/path_text.h"

namespace lumivane {

std::wstring DocumentTitle(const CLumivaneDoc& doc) {
  return doc.GetPathName().empty() ? std::wstring(L"無題")
                                   : qorm::filesystem::PathToWide(doc.GetPathName().filename());
}

CLumivaneDocManager::CLumivaneDocManager(CLumivaneDoc& doc, DocManagerHooks hooks,
                                         std::filesystem::path tempFolder)
    : doc_(doc), hooks_(std::move(hooks)), tempFolder_(std::move(tempFolder)) {}

bool CLumivaneDocManager::SaveModified() {
  const auto ask = [this](const std::wstring& question) {
    return hooks_.ask ? hooks_.ask(question) : SaveAnswer::kCancel;
  };
  const auto save = [this] { return hooks_.doSave && hooks_.doSave(); };
  return SaveModifiedBeforeReplacing(doc_.IsModified(), DocumentTitle(doc_), ask, save);
}

bool CLumivaneDocManager::OnFileNew() {
  if (!SaveModified()) return false;
  return doc_.OnNewDocument();
}

bool CLumivaneDocManager::OpenDocumentFile(const std::filesystem::path& file) {
  if (!SaveModified()) return false;
  // The reader empties the document itself unless the file is added to the scene; a failed
  // read decides what stays and never gives the document the file's name.
  if (!hooks_.readDocument || !hooks_.readDocument(file)) return false;
  if (IsCatalogueDownload(file, tempFolder_)) {
    doc_.SetPathName(file.filename());
  } else {
    doc_.SetPathName(file);
    if (hooks_.addToRecentFiles) hooks_.addToRecentFiles(file);
  }
  doc_.SetModifiedFlag(false);
  return true;
}

}  // namespace lumivane
