# Names the functions and source lines of the stack frames in sanitizer reports that were
# written without symbols, the way the test launchers run the tests:
#     #3 0x4012ba  (/path/to/module+0x4012ba)
# becomes
#     #3 0x4012ba in Function(int) /path/to/file.cpp:42
# with one such line per inlined call at that address. A frame addr2line cannot place keeps
# its original line.
#
# Lines pass through at once until the first frame. From there on (a report ends the program
# as a rule) the rest is held and written at the end, after one addr2line run per module for
# every frame of the output: reading the debug information of a large test executable takes
# seconds, so a run per frame could outlast the test's time limit.

function quote(text) {
  gsub(/'/, "'\\''", text)
  return "'" text "'"
}

# The hexadecimal number without "0x" and leading zeros, in lower case.
function plain_hex(text) {
  text = tolower(text)
  sub(/^0x/, "", text)
  sub(/^0+/, "", text)
  return text == "" ? "0" : text
}

# Splits a frame line into frame_prefix ("    #3 0x4012ba"), frame_module and frame_offset;
# returns 0 for any other line.
function split_frame(line,    open, inner, rest, at, cut) {
  if (line !~ /^ *#[0-9]+ 0x[0-9a-fA-F]+ +\(.+\+0x[0-9a-fA-F]+\)$/) return 0
  open = index(line, "(")
  frame_prefix = substr(line, 1, open - 1)
  sub(/ +$/, "", frame_prefix)
  inner = substr(line, open + 1, length(line) - open - 1)
  # The offset follows the last "+0x" (a module's path may hold a "+").
  cut = 0
  rest = inner
  while ((at = index(rest, "+0x")) > 0) {
    cut += at
    rest = substr(rest, at + 1)
  }
  frame_module = substr(inner, 1, cut - 1)
  frame_offset = substr(inner, cut + 1)
  return 1
}

# Runs addr2line once for all wanted offsets of the module; fills count[key] and
# place_text[key, i] ("Function file:line") for the frames it could name.
function symbolize_module(module,    command, line, key, name, place, n) {
  command = "addr2line -a -C -f -i -e " quote(module) wanted_offsets[module] " 2>/dev/null"
  key = ""
  while ((command | getline line) > 0) {
    if (line ~ /^0x[0-9a-fA-F]+$/) {
      key = module SUBSEP plain_hex(line)
      continue
    }
    name = line
    if ((command | getline place) <= 0) break
    if (key == "" || name == "??") continue
    if (place ~ /^\?\?/) place = "(" module "+0x" substr(key, length(module) + 2) ")"
    n = ++count[key]
    place_text[key, n] = name " " place
  }
  close(command)
}

held == 0 && !split_frame($0) {
  print
  fflush()
  next
}

{
  held = 1
  kept[++kept_lines] = $0
  if (split_frame($0)) {
    key = frame_module SUBSEP plain_hex(frame_offset)
    if (!(key in wanted)) {
      wanted[key] = 1
      wanted_offsets[frame_module] = wanted_offsets[frame_module] " " frame_offset
    }
  }
}

END {
  if (!held) exit
  for (module in wanted_offsets) symbolize_module(module)
  for (i = 1; i <= kept_lines; i++) {
    if (split_frame(kept[i])) {
      key = frame_module SUBSEP plain_hex(frame_offset)
      if (count[key] > 0) {
        for (j = 1; j <= count[key]; j++) print frame_prefix " in " place_text[key, j]
        continue
      }
    }
    print kept[i]
  }
}
