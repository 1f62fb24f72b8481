// The view of a robot program document: its text in the editor's text control, the look from
// the settings, undo and redo that keep the caret, font and line-number commands, Tab, find
// next and previous, and the texts of the status panes.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <string>

#include "TorvekRobotEditor/core/find_replace.h"
#include "libQorm/mfc/controls/rich_edit_ctrl.h"

class CTorvekRobotEditorDoc;

// Posted to every view after the font dialog: the view applies the look again.
wxDECLARE_EVENT(EVT_EDITOR_APPLY_LOOK, wxCommandEvent);

class CTorvekRobotEditorView : public wxView {
 public:
  CTorvekRobotEditorView();

  // Makes the view's frame (a child of the main frame when it is a document parent frame)
  // and the control that fills it, with the look of the settings.
  bool OnCreate(wxDocument* doc, long flags) override;
  // The first update after opening loads the file's text; undo starts empty and the
  // document unmodified.
  void OnUpdate(wxView* sender, wxObject* hint) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool deleteWindow) override;
  // The frame's title is the document's name with its "*" in front (not wx's trailing one).
  void OnChangeFilename() override;

  qorm::mfc::CxRichEditCtrl* GetRichEditCtrl() const { return m_wndEdit; }
  CTorvekRobotEditorDoc* GetEditorDocument() const;

  // Applies font, size, line spacing and line numbers of the settings again, empties the
  // undo buffer and puts the caret at 0 (sent to every view after the font dialog).
  void ApplyLook();

  void OnEditUndo();
  void OnEditRedo();
  void OnFontSmaller();
  void OnFontLarger();
  void OnViewLineNumbers();
  bool IsLineNumbersShown() const;
  // Find next and previous with the process's find options; false (after a beep for an
  // empty find text, or the not-found message) when nothing was selected.
  bool OnFindNext();
  bool OnFindPrevious();
  // The find and replace dialogs, shown again after each step until cancelled; the encoding
  // dialog, whose choice marks the document modified and applies to the next save.
  void OnEditFind();
  void OnEditReplace();
  void OnFileEncoding();
  // Pastes the clipboard's plain text over the selection, as one undo step.
  void OnEditPaste();
  // The font dialog: the chosen face and size become the settings, and every view of every
  // document applies the look again.
  void OnViewFont();
  // Starts the path viewer with the document's file, after the document is saved (asked for
  // when modified); nothing more when it cannot be saved or the viewer cannot be started.
  void OnOpenInViewer();
  // The handler of a tool command on a view: true when it was done, false when it failed
  // (the handler reports why itself). The tools register theirs once at start.
  using CommandHandler = std::function<bool(CTorvekRobotEditorView& view)>;
  static void RegisterCommand(int id, CommandHandler handler);
  // Runs the registered handler of `id` on this view; false (failed) when none is registered.
  bool RunCommand(int id);
  static bool HasCommand(int id);

  // Menu 119 ("編集": cut, copy, paste, select all) at `screenPoint`.
  void ShowContextMenu(const wxPoint& screenPoint);

  // The status panes: encoding, size ("%.2f KB", a line break counted as two), caret
  // ("line : column", 1-based); and the size message of a click on the size pane.
  std::wstring GetEncodingPaneText() const;
  std::wstring GetSizePaneText() const;
  std::wstring GetCaretPaneText() const;
  std::wstring GetSizeMessage() const;

 private:
  void ApplyMargins();
  void HideLineNumbers();
  void UndoOrRedo(bool redo);
  bool FindStep(bool next);
  void OnKeyDown(wxKeyEvent& event);
  void OnTextChange(wxStyledTextEvent& event);
  void OnCommand(wxCommandEvent& event);
  void OnUpdateUI(wxUpdateUIEvent& event);

  qorm::mfc::CxRichEditCtrl* m_wndEdit = nullptr;
  bool m_textLoaded = false;

  wxDECLARE_DYNAMIC_CLASS(CTorvekRobotEditorView);
};
