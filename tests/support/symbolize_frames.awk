# Names the functions and source lines of the stack frames in sanitizer reports that were
# written without symbols, the way the test launchers run the tests:
#     #3 0x4012ba  (/path/to/module+0x4012ba)
# becomes
#     #3 0x4012ba in Function(int) /path/to/file.cpp:42
# with one such line per inlined call at that address. addr2line reads the module's debug
# information; a frame it cannot place keeps its original line. Every other line passes
# through unchanged and at once, so the output keeps its order.

function quote(text) {
  gsub(/'/, "'\\''", text)
  return "'" text "'"
}

# Prints the symbolized lines of one frame; returns 0 when addr2line could not place it.
function symbolize(prefix, module, offset,    command, name, place, count, i) {
  command = "addr2line -C -f -i -e " quote(module) " " offset " 2>/dev/null"
  count = 0
  while ((command | getline name) > 0) {
    if ((command | getline place) <= 0) break
    if (name == "??") break
    if (place ~ /^\?\?/) place = "(" module "+" offset ")"
    lines[++count] = prefix " in " name " " place
  }
  close(command)
  if (count == 0) return 0
  for (i = 1; i <= count; i++) print lines[i]
  return 1
}

/^ *#[0-9]+ 0x[0-9a-fA-F]+ +\(.+\+0x[0-9a-fA-F]+\)$/ {
  open = index($0, "(")
  prefix = substr($0, 1, open - 1)
  sub(/ +$/, "", prefix)
  inner = substr($0, open + 1, length($0) - open - 1)
  # The offset follows the last "+0x" (a module's path may hold a "+").
  cut = 0
  rest = inner
  while ((at = index(rest, "+0x")) > 0) {
    cut += at
    rest = substr(rest, at + 1)
  }
  module = substr(inner, 1, cut - 1)
  offset = substr(inner, cut + 1)
  if (symbolize(prefix, module, offset)) {
    fflush()
    next
  }
}

{
  print
  fflush()
}
