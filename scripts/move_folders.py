#!/usr/bin/env python3
"""Moves the files of the viewer's flat folder (Lumivane/app) and of qorm_ui (libQorm/mfc) into
folders that match their build targets, one step per invocation.

Usage: scripts/move_folders.py [--dry-run] STEP
       scripts/move_folders.py check     (map complete? include graph between the new folders)

Steps (run them in this order, commit after each; every step leaves a tree that builds):
  mfc        libQorm/mfc/*  -> libQorm/mfc/{skin,window,controls,dialogs,app}/ (one target,
             qorm_ui, as before; its CMakeLists names the sources with their folder)
  lumivane   Lumivane/app/* -> Lumivane/{doc,doc/commands,doc/view,doc/pane,plugins,render,ui,
             ui/dialogs,app}/ with a CMakeLists.txt per target folder cut from the old one
  readmes    writes each new folder's README.md from FOLDER_READMES below

A move step runs `git mv` for each file, then rewrites every mention of a moved file's old
path ("Lumivane/app/x.h", "libQorm/mfc/x.cpp") in every tracked text file of the tree (sources,
tests, bench, fuzz, cmake, READMEs), then the CMake source lists. It refuses to run when a
file of the folder has no place in the map (a file added since the map was written): add it
to LUMIVANE or MFC and run again. `check` prints the folder of every file, each folder's
size, the pairs of files that include each other's header, and fails on a cycle between the
new folders.
"""
import argparse
import collections
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Folder (relative to the old folder's parent) -> base names that move there. A base name
# moves its .cpp and its .h together; header-only files are named the same way.
LUMIVANE = {
    # lumivane_doc: the document, its histories, import and save, settings, sinks.
    "doc": """chain_search desktop_files doc_history doc_import doc_manager doc_package doc_picks
        doc_save doc_tree editor_host file_commands frame_rules import_dialog_values label_looks
        lumivane_doc object_edit_dialogs pane_sink recent_files ribbon_model scene_walks
        simulator_handover status_sink tool_handoff ui_sink unzip_archive view_hint
        viewer_lifecycle viewer_profile viewer_strings viewer_temp_root""",
    # lumivane_doc: the modelling commands' logic and the values of their dialogs.
    "doc/commands": """command_base command_boolean command_buffer command_extrude command_host
        command_parametric command_shape_delete extrude_models modelling_commands
        solid_dialog_values solid_dialogs""",
    # lumivane_doc: camera, navigation, input, selection, hints and the command table.
    "doc/view": """select_hits simulation_cursor view_camera view_command_table view_hints
        view_input view_navigation view_selection""",
    # lumivane_doc: the object pane's model (it edits solids through the commands).
    "doc/pane": "object_pane object_pane_edits object_tree_model quad_state_model",
    "plugins": "plugin_api plugin_host plugin_python",
    "render": "scene_picking scene_renderer",
    # lumivane_ui: frame, view, command pages, the path point editor and the sinks.
    "ui": """command_menu command_page command_page_buffer command_page_chain command_page_extrude
        command_page_fields command_page_offset command_sheet command_window_ids lumivane_view
        lumivane_view_interaction main_frame object_view path_point_edit_dialog tool_library_ui
        view_command_host viewer_edit_dialogs viewer_pictures viewer_plugins viewer_solid_dialogs
        viewer_ui_sink wait_window_progress""",
    # lumivane_ui: the dialogs and pages.
    "ui/dialogs": """base_dialog chart_ctrl import_param_nc_data_dialog message_sync_done_dialog
        model_create_box_dialog model_create_cylinder_dialog model_create_dialog
        model_create_sphere_dialog model_create_triangle_dialog object_dialogs object_move_dialog
        object_property_dialog object_rotation_dialog object_scaling_dialog
        path_error_angle_fix_dialog path_point_edit_arc_divide_dialog
        path_point_edit_feed_override_dialog path_point_edit_find_dialog
        path_point_edit_interpolation_dialog path_point_edit_offset_dialog
        path_point_edit_section_divide_dialog path_point_edit_touchup_dialog
        path_point_optimize_dialog path_point_optimize_result_dialog select_file_type_dialog
        setup_disp_page setup_sheet setup_system_page solid_pictures""",
    # The program: main() and the application object (a source of lumivane_ui).
    "app": "main lumivane_app",
}

MFC = {
    # Looks: theme, skins, styles and the pictures drawn in them.
    "mfc/skin": """button_metrics disabled_style icon_registry image_list list_colors own_pictures
        picture_cache pictures property_grid_scheme skin_art skinned_controls skinned_window
        static_style theme visual_style""",
    # Screen and window helpers every window uses.
    "mfc/window": "display window_helpers window_prop_receiver window_rect",
    # Controls and the rules behind them.
    "mfc/controls": """button check_combo_box check_combo_rules color_button command_popup edit grid_ctrl
        history_edit
        link_ctrl link_rules list_ctrl list_layout list_rows list_view list_view_rules
        numeric_text opengl_wnd picker_rules picture_grid_window property_grid ribbon_bar
        ribbon_quick_access rich_edit_ctrl rich_edit_rules splitter_wnd static static_image
        tree_ctrl tree_view""",
    # Dialogs, message boxes, pickers, property sheets and progress windows.
    "mfc/dialogs": """dialog dialog_data dialog_items dialog_placement download_wait input_box_rules
        input_dialog message_kind progress_model progress_wnd property_page property_sheet
        range_validator select_file_dialog select_file_edit select_folder_dialog
        select_folder_edit task_dialog""",
    # The application base and its process services.
    "mfc/app": "clipboard win_app win_app_rules",
}

# (old folder, map, folders this step makes) per step.
STEPS = {
    "mfc": ("libQorm/mfc", MFC),
    "lumivane": ("Lumivane/app", LUMIVANE),
}

SOURCE_EXT = (".cpp", ".h")
TEXT_EXT = (".cpp", ".h", ".hpp", ".cc", ".txt", ".cmake", ".py", ".sh", ".md", ".supp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

FOLDER_READMES = {
    "Lumivane/doc": """# Lumivane/doc: lumivane_doc, the viewer's UI-free application core

The document with its histories, import, package and save, the settings records (profile,
strings, lifecycle), recent files, the frame's and ribbon's rules and the sinks through which the
core reaches the windows (ui_sink.h, pane_sink.h, status_sink.h, editor_host.h).
Subfolders, same target: commands/ (modelling command logic), view/ (camera, navigation, input,
selection, hints, command table), pane/ (the object pane's model).
May include: Lumivane/scene, libQorm (not mfc/opengl/python). Never wx, GL or Python headers.
Included by: doc/*, Lumivane/edit, plugins, render, ui, app, tests/lumivane_*, bench.
""",
    "Lumivane/doc/commands": """# Lumivane/doc/commands: the modelling commands' logic (part of lumivane_doc)

The command base and its host, the boolean, buffer, extrude, parametric and delete commands,
the extrude models and the values behind the solid dialogs.
May include: Lumivane/doc, doc/view, Lumivane/scene, libQorm core. No wx, GL or Python.
Included by: doc/pane, render, plugins, ui, tests/lumivane_doc.
""",
    "Lumivane/doc/view": """# Lumivane/doc/view: the view's UI-free rules (part of lumivane_doc)

Camera, navigation, mouse and key input, selection and hit lists, display hints, the
simulation cursor and the table of view commands.
May include: Lumivane/doc, Lumivane/scene, libQorm core. No wx, GL or Python.
Included by: doc/commands, doc/pane, render, ui, app, tests/lumivane_doc, bench.
""",
    "Lumivane/doc/pane": """# Lumivane/doc/pane: the object pane's model (part of lumivane_doc)

The object tree's rows and check states and the pane's edits of objects and solids.
May include: Lumivane/doc, doc/commands, doc/view, libQorm core. No wx, GL or Python.
Included by: ui, ui/dialogs, tests/lumivane_doc.
""",
    "Lumivane/plugins": """# Lumivane/plugins: lumivane_plugins, the Python plug-in host

The embedded Python host and the script functions over the document.
May include: Lumivane/doc (and its subfolders), libQorm/python. No wx or GL.
Included by: ui (viewer_plugins), tests/lumivane_plugins.
""",
    "Lumivane/render": """# Lumivane/render: lumivane_render, the GL scene renderer and picking

Display lists and overlays over the document's scene walks; picking under the mouse.
May include: Lumivane/doc (and subfolders), libQorm/opengl, GL. No wx.
Included by: ui, tests/lumivane_render, tests/lumivane_ui.
""",
    "Lumivane/ui": """# Lumivane/ui: lumivane_ui, the viewer's windows

Main frame, the view (lumivane_view and its interaction half), object view, command sheet
and pages, the path point editor, the UI sinks and the command pictures.
ui/dialogs/ (same target) holds the dialogs and pages.
May include: Lumivane/doc, edit, plugins, render, libQorm/mfc, libQord, Corvelle, wx.
Included by: app, tests/lumivane_ui, bench.
""",
    "Lumivane/ui/dialogs": """# Lumivane/ui/dialogs: the viewer's dialogs and pages (part of lumivane_ui)

Object, path-point, optimiser, solid, settings and import dialogs and pages, their base
dialog and the chart and solid pictures they show.
May include: Lumivane/doc, edit, libQorm/mfc, wx. Never Lumivane/ui itself.
Included by: ui, app, tests/lumivane_ui.
""",
    "Lumivane/app": """# Lumivane/app: the Lumivane program

main() and the application object (lumivane_app.cpp, a source of lumivane_ui).
May include: everything of Lumivane, libQorm, libQord.
Included by: main.cpp, tests/lumivane_ui (the test program), bench/lumivane_app.
""",
    "libQorm/mfc/skin": """# libQorm/mfc/skin: looks of qorm_ui

Theme table, skins and their art, disabled and static styles, list and grid colours, button
measures, the pictures (icons/ compiled in) and their caches.
May include: libQorm core, wx, GTK. Nothing else of libQorm/mfc.
Included by: every other folder of libQorm/mfc, the programs.
""",
    "libQorm/mfc/window": """# libQorm/mfc/window: screen and window helpers of qorm_ui

Display measures, window rectangles and helpers, the window property receiver.
May include: libQorm core, wx. Nothing else of libQorm/mfc.
Included by: controls, dialogs, app, the programs.
""",
    "libQorm/mfc/controls": """# libQorm/mfc/controls: the controls of qorm_ui

Buttons, edits, lists, trees, grids, ribbon, links, rich edit, splitter, statics and the
window-free rules behind them (tested headless).
May include: skin, window, libQorm core, wx.
Included by: dialogs, app, the programs.
""",
    "libQorm/mfc/dialogs": """# libQorm/mfc/dialogs: dialogs of qorm_ui

The dialog base with its items, data and placement, message and task dialogs, input box,
file and folder pickers, property sheets and pages, range validators and progress windows.
May include: skin, window, controls, libQorm core, wx.
Included by: app, the programs.
""",
    "libQorm/mfc/app": """# libQorm/mfc/app: the application base of qorm_ui

The application object (win_app) with its start rules and the clipboard service.
May include: every other folder of libQorm/mfc, libQorm core, wx.
Included by: the programs' application objects, tests/qorm_mfc.
""",
}


def git(*args, capture=False):
    if capture:
        return subprocess.run(["git", *args], cwd=ROOT, check=True, capture_output=True,
                              text=True).stdout
    subprocess.run(["git", *args], cwd=ROOT, check=True)


def plan(old, folders):
    """old path -> new path for every source of `old`; fails on a file the map lacks."""
    parent = os.path.dirname(old)
    where = {}
    for folder, names in folders.items():
        for name in names.split():
            if name in where:
                sys.exit(f"{name} is mapped twice ({where[name]}, {folder})")
            where[name] = folder
    moves, unknown, seen = {}, [], set()
    old_abs = os.path.join(ROOT, old)
    for f in sorted(os.listdir(old_abs)):
        if not f.endswith(SOURCE_EXT) or not os.path.isfile(os.path.join(old_abs, f)):
            continue
        base = f.rsplit(".", 1)[0]
        seen.add(base)
        if base not in where:
            unknown.append(f)
            continue
        new = f"{parent}/{where[base]}/{f}"
        if new != f"{old}/{f}":  # main.cpp and the application object stay in Lumivane/app
            moves[f"{old}/{f}"] = new
    if unknown:
        sys.exit(f"{old}: no folder for " + ", ".join(unknown) + " (add them to the map)")
    missing = sorted(set(where) - seen)
    if missing:
        print(f"  {old}: not there (skipped): {', '.join(missing)}")
    return moves


def tracked_text_files():
    for f in git("ls-files", capture=True).splitlines():
        if f.endswith(TEXT_EXT) and f != "scripts/move_folders.py" and os.path.isfile(
                os.path.join(ROOT, f)):
            yield f


def include_runs(lines):
    """(start, end) of each run of consecutive #include "..." lines."""
    runs, start = [], None
    for i, line in enumerate(lines + [""]):
        if line.startswith('#include "'):
            start = i if start is None else start
        elif start is not None:
            runs.append((start, i))
            start = None
    return runs


def resort_includes(old_text, new_text):
    """A run of includes that was in order stays in order under its new paths."""
    old_lines, new_lines = old_text.split("\n"), new_text.split("\n")
    if len(old_lines) != len(new_lines):
        return new_text
    for a, b in include_runs(old_lines):
        if old_lines[a:b] == sorted(old_lines[a:b]):
            new_lines[a:b] = sorted(new_lines[a:b])
    return "\n".join(new_lines)


def rewrite_paths(moves, dry_run):
    """Replaces every old path of a moved file by its new one across the tree."""
    names = {old: new for old, new in moves.items()}
    pattern = re.compile("|".join(re.escape(o) for o in sorted(names, key=len, reverse=True))
                         + r"(?![A-Za-z0-9_.])")
    changed = 0
    for f in tracked_text_files():
        path = os.path.join(ROOT, f)
        with open(path, encoding="utf-8", errors="surrogateescape") as fh:
            text = fh.read()
        new_text = pattern.sub(lambda m: names[m.group(0)], text)
        if new_text != text and f.endswith((".cpp", ".h")):
            new_text = resort_includes(text, new_text)
        if new_text != text:
            changed += 1
            if not dry_run:
                with open(path, "w", encoding="utf-8", errors="surrogateescape") as fh:
                    fh.write(new_text)
    print(f"  paths rewritten in {changed} files")


def relocate_source_list(text, moves, old, base_dir):
    """Source entries of a CMakeLists (bare file names of `old`) get their path from base_dir."""
    def repl(m):
        name = m.group(2)
        new = moves.get(f"{old}/{name}")
        if new is None:
            return m.group(0)
        return m.group(1) + os.path.relpath(os.path.join(ROOT, new), os.path.join(ROOT, base_dir))
    return re.sub(r"(^|[\s(])([A-Za-z0-9_]+\.cpp)(?=[\s)])", repl, text, flags=re.M)


def cmake_mfc(moves, dry_run):
    path = os.path.join(ROOT, "libQorm/mfc/CMakeLists.txt")
    text = open(path).read()
    new = relocate_source_list(text, moves, "libQorm/mfc", "libQorm/mfc")
    if not dry_run:
        open(path, "w").write(new)


def target_blocks(lines):
    """Index of the first line of each add_library/add_executable block, with its comments."""
    starts = []
    for i, line in enumerate(lines):
        m = re.match(r"\s*add_(library|executable)\((\w+)", line)
        if not m:
            continue
        j = i
        while j > 0 and re.match(r"\s*(#|if\()", lines[j - 1]):
            j -= 1
        starts.append((j, i, m.group(2)))
    return starts


def cmake_lumivane(moves, dry_run):
    """Cuts Lumivane/app/CMakeLists.txt into one CMakeLists per target folder."""
    old = "Lumivane/app"
    src = open(os.path.join(ROOT, old, "CMakeLists.txt")).read()
    lines = src.splitlines(keepends=True)
    folder_of = {"lumivane_doc": "Lumivane/doc", "lumivane_plugins": "Lumivane/plugins",
                 "lumivane_render": "Lumivane/render", "lumivane_ui": "Lumivane/ui",
                 "Lumivane": "Lumivane/app"}
    starts = target_blocks(lines)
    got = [name for _, _, name in starts]
    if got != list(folder_of):
        sys.exit(f"{old}/CMakeLists.txt: expected the targets {list(folder_of)}, found {got}")
    out = {}
    for k, (first, _, name) in enumerate(starts):
        end = starts[k + 1][0] if k + 1 < len(starts) else len(lines)
        out[name] = lines[first:end]
    # The ui block ends inside if(QORM_BUILD_UI) where the program's block begins; the
    # program's block lacks the if() it sits in.
    ui = "".join(out["lumivane_ui"]).rstrip() + "\nendif()\n"
    prog = "".join(out["Lumivane"])
    prog_lines = [ln[2:] if ln.startswith("  ") else ln for ln in prog.rstrip().splitlines()]
    if prog_lines and prog_lines[-1].strip() == "endif()":
        prog_lines.pop()
    app_name = "lumivane_app.cpp"
    ui = ui.replace("# The viewer program: a thin wx layer",
                    "# lumivane_ui, the viewer's windows: a thin wx layer")
    ui = re.sub(r"^\s*" + re.escape(app_name) + r"\s*\n", "", ui, flags=re.M)
    prog = ("# The viewer program: main() and the application object, which is a source of\n"
            "# lumivane_ui (the tests' program starts the same application).\n"
            "if(QORM_BUILD_UI)\n"
            f"  target_sources(lumivane_ui PRIVATE {app_name})\n\n"
            + "".join("  " + ln + "\n" if ln.strip() else "\n" for ln in prog_lines)
            + "endif()\n")
    texts = {"lumivane_doc": "".join(out["lumivane_doc"]),
             "lumivane_plugins": "".join(out["lumivane_plugins"]),
             "lumivane_render": "".join(out["lumivane_render"]),
             "lumivane_ui": ui, "Lumivane": prog}
    for name, text in texts.items():
        folder = folder_of[name]
        text = relocate_source_list(text, moves, old, folder).rstrip() + "\n"
        print(f"  {folder}/CMakeLists.txt ({len(text.splitlines())} lines)")
        if not dry_run:
            os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
            open(os.path.join(ROOT, folder, "CMakeLists.txt"), "w").write(text)
    top = os.path.join(ROOT, "Lumivane/CMakeLists.txt")
    t = open(top).read()
    t = t.replace("add_subdirectory(app)\n",
                  "add_subdirectory(doc)\nadd_subdirectory(plugins)\nadd_subdirectory(render)\n"
                  "add_subdirectory(ui)\nadd_subdirectory(app)\n")
    t = t.replace("# core, the editing values, and the program.",
                  "# core (doc), its plug-ins, renderer and windows, the program, and the editing values.")
    if not dry_run:
        open(top, "w").write(t)


def move(step, dry_run):
    old, folders = STEPS[step]
    moves = plan(old, folders)
    print(f"{step}: {len(moves)} files out of {old}")
    for o, n in moves.items():
        if dry_run:
            print(f"  git mv {o} {n}")
            continue
        os.makedirs(os.path.join(ROOT, os.path.dirname(n)), exist_ok=True)
        git("mv", o, n)
    if step == "lumivane":
        cmake_lumivane(moves, dry_run)
    else:
        cmake_mfc(moves, dry_run)
    rewrite_paths(moves, dry_run)
    if not dry_run:
        git("add", "-A", "--", *sorted({os.path.dirname(n) for n in moves}),
            os.path.dirname(old), "Lumivane", "libQorm", ".")


def readmes(dry_run):
    for folder, text in FOLDER_READMES.items():
        if not os.path.isdir(os.path.join(ROOT, folder)):
            print(f"  {folder} does not exist yet: run its move step first")
            continue
        assert len(text.splitlines()) <= 10, folder
        print(f"  {folder}/README.md")
        if not dry_run:
            open(os.path.join(ROOT, folder, "README.md"), "w").write(text)
            git("add", f"{folder}/README.md")


# --- check: the include graph between the new folders -------------------------------------

def folder_of_file(moves_all):
    """Current path -> folder it has (or will have) for every mapped file."""
    out = {}
    for old, new in moves_all.items():
        folder = os.path.dirname(new)
        out[old] = folder
        out[new] = folder
    return out


def check():
    moves_all = {}  # current path -> path after the moves (the same once moved)
    for old, folders in STEPS.values():
        parent = os.path.dirname(old)
        for folder, names in folders.items():
            for name in names.split():
                for ext in SOURCE_EXT:
                    new = f"{parent}/{folder}/{name}{ext}"
                    before = f"{old}/{name}{ext}"
                    if os.path.isfile(os.path.join(ROOT, before)):
                        moves_all[before] = new
                    elif os.path.isfile(os.path.join(ROOT, new)):
                        moves_all[new] = new
        left = [f for f in os.listdir(os.path.join(ROOT, old)) if f.endswith(SOURCE_EXT)
                and f"{old}/{f}" not in moves_all]
        if left:
            sys.exit(f"{old}: no folder for " + ", ".join(sorted(left)) + " (add them to the map)")
    folder = folder_of_file(moves_all)
    new_of = dict(moves_all)
    for n in moves_all.values():
        new_of[n] = n
    edges = collections.defaultdict(set)  # folder -> folders it includes
    why = {}
    file_deps = collections.defaultdict(set)  # module (new path w/o ext) -> modules
    for cur in list(moves_all):
        text = open(os.path.join(ROOT, cur)).read()
        me = new_of[cur].rsplit(".", 1)[0]
        for inc in INCLUDE.findall(text):
            if inc not in folder:
                continue
            other = new_of[inc].rsplit(".", 1)[0]
            if other != me:
                file_deps[me].add(other)
            a, b = folder[cur], folder[inc]
            if a != b:
                edges[a].add(b)
                why.setdefault((a, b), f"{new_of[cur]} -> {new_of[inc]}")
    sizes = collections.Counter()
    lines = collections.Counter()
    for cur in moves_all:
        f = folder[cur]
        lines[f] += sum(1 for _ in open(os.path.join(ROOT, cur)))
        sizes[f, cur.endswith(".cpp")] += 1
    print("folder                      .cpp   .h  lines")
    for f in sorted({folder[c] for c in moves_all}):
        print(f"  {f:26} {sizes[f, True]:4} {sizes[f, False]:4} {lines[f]:6}")
    print("\nfolder includes:")
    for a in sorted(edges):
        print(f"  {a} -> {', '.join(sorted(edges[a]))}")
    print("\npairs of files that use each other's header:")
    for a in sorted(file_deps):
        for b in sorted(file_deps[a]):
            if a < b and a in file_deps.get(b, ()):
                fa, fb = os.path.dirname(a), os.path.dirname(b)
                print(f"  {a} <-> {os.path.basename(b)}" + ("" if fa == fb else f"  SPLIT ({fb})"))
    # A cycle between folders: depth-first search over the folder graph.
    state, stack, cycles = {}, [], []

    def visit(n):
        state[n] = 1
        stack.append(n)
        for m in sorted(edges.get(n, ())):
            if state.get(m) == 1:
                cycles.append(stack[stack.index(m):] + [m])
            elif m not in state:
                visit(m)
        stack.pop()
        state[n] = 2

    for n in sorted(edges):
        if n not in state:
            visit(n)
    if cycles:
        print("\nCYCLES between folders:")
        for c in cycles:
            print("  " + " -> ".join(c))
            for a, b in zip(c, c[1:]):
                print(f"      {why[a, b]}")
        return 1
    print("\nno cycle between the folders")
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--dry-run", action="store_true", help="print what the step would do")
    ap.add_argument("step", choices=[*STEPS, "readmes", "check"])
    args = ap.parse_args()
    if args.step == "check":
        return check()
    if args.step == "readmes":
        readmes(args.dry_run)
        return 0
    move(args.step, args.dry_run)
    return 0


if __name__ == "__main__":
    sys.exit(main())
