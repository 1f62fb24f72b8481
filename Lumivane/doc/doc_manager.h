// The viewer's single-document controller: one document, replaced by new and open after the
// save question, and the same question before the program ends.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "Lumivane/doc/frame_rules.h"

namespace lumivane {

class CLumivaneDoc;

// What the controller asks of the program.
struct DocManagerHooks {
  // The save question (its text given); Yes, No or Cancel.
  std::function<SaveAnswer(const std::wstring& question)> ask;
  // Saves the document under its name; false when it was not saved.
  std::function<bool()> doSave;
  // Reads `file` into the document (emptying it first unless the file is added to the
  // scene); false when it could not be read, the reader having left the document untitled.
  std::function<bool(const std::filesystem::path& file)> readDocument;
  // Puts an opened file first in the recent-file list.
  std::function<void(const std::filesystem::path& file)> addToRecentFiles;
};

// The title of a document: its file name, or "無題" while it has none.
std::wstring DocumentTitle(const CLumivaneDoc& doc);

class CLumivaneDocManager {
 public:
  // `tempFolder` is the user's temporary folder, where the e-catalogue browser keeps its
  // downloads (in "TorvekCorbane").
  CLumivaneDocManager(CLumivaneDoc& doc, DocManagerHooks hooks, std::filesystem::path tempFolder);

  // The save question for a modified document: true when the caller may go on (not
  // modified, No, or Yes and saved); Cancel or a failed save keep everything as it is.
  bool SaveModified();

  // New (57600): after the question, an empty untitled document. False when refused.
  bool OnFileNew();

  // Opens `file` as the document (open, a recent file, a drop, the command line): after the
  // question the reader runs. A file that cannot be read keeps neither name nor recent-file
  // entry. An opened file gets its path as the document's name and goes first
  // in the recent files, except a download of the e-catalogue browser, which keeps its bare
  // file name and stays out of the list. True when the file was opened.
  bool OpenDocumentFile(const std::filesystem::path& file);

  // Whether the program may end (57665 or the window closed): the question.
  bool CanExit() { return SaveModified(); }

 private:
  CLumivaneDoc& doc_;
  DocManagerHooks hooks_;
  std::filesystem::path tempFolder_;
};

}  // namespace lumivane
