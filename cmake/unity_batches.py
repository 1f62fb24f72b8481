#!/usr/bin/env python3
"""Groups the C++ sources of one target into batches for the unity build.

Usage: unity_batches.py <batch size> <source>...
Prints one line per batch: the batch's sources separated by ',' (a single source means it
stays on its own).

Compiled as one, the sources of a batch see each other's file-local names: anonymous
namespaces, static functions and variables, types defined in a source file, macros. Two sources
share a batch only when neither one's file-local names occur anywhere in the other as an
identifier, so no name can clash, hide another or win an overload it would not win alone. A
source with a using-directive at file scope, or one that defines a macro, ends its batch, since
the directive or the macro would reach the sources after it (and the headers they include).
"""
import os
import re
import sys

IDENT = re.compile(r"[A-Za-z_]\w*")
# Removes comments, string and character literals (raw strings included), keeping line breaks.
LEXEME = re.compile(
    r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'',
    re.S)
KEYWORDS = set("""alignas alignof asm auto bool break case catch char char8_t char16_t char32_t
class const consteval constexpr constinit const_cast continue co_await co_return co_yield
decltype default delete do double dynamic_cast else enum explicit export extern false final
float for friend goto if inline int long mutable namespace new noexcept nullptr operator
override private protected public register reinterpret_cast requires return short signed sizeof
static static_assert static_cast struct switch template this thread_local throw true try typedef
typeid typename union unsigned using virtual void volatile wchar_t while""".split())


def strip(text):
    def keep_lines(m):
        return "\n" * m.group(0).count("\n") + (" " if m.group(0)[0] in "\"'R" else "")
    text = LEXEME.sub(keep_lines, text)
    # Preprocessor lines other than #define carry no declarations of interest.
    return text


def declared_name(head):
    """The name a namespace-scope statement head declares, or None."""
    head = re.sub(r"^\s*template\s*<.*?>\s*", "", head, flags=re.S)
    m = re.search(r"\b(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[.*?\]\]\s*)?(\w+)", head)
    if m and not re.search(r"\(", head[: m.start()]):
        return m.group(1)
    m = re.match(r"\s*using\s+(\w+)\s*=", head)
    if m:
        return m.group(1)
    if re.match(r"\s*(using|namespace|friend|typedef)\b", head):
        m = re.match(r"\s*typedef\b.*?(\w+)\s*$", head, re.S)
        return m.group(1) if m else None
    # A function: the identifier before the first '(' that is not preceded by '::'.
    m = re.search(r"(?<![:\w])(?<!::)(~?\w+)\s*\(", head)
    if m and m.group(1) not in KEYWORDS and not head[: m.start()].rstrip().endswith("::"):
        if "operator" in head[: m.end()]:
            return None
        if not head[: m.start()].strip():
            # No return type: a macro invocation such as TEST_F(...) or wxIMPLEMENT_APP(...).
            return None
        return m.group(1)
    # A variable: the identifier before '=', '{', '[' or the end.
    m = re.search(r"(\w+)\s*(?:\[[^\]]*\]\s*)*(?:=|\{|$)", head.strip())
    if m and m.group(1) not in KEYWORDS:
        return m.group(1)
    return None


ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
_header_cache = {}


def included_headers(path, text):
    """The headers of the source tree that a file includes with quotes."""
    found = []
    for name in re.findall(r'^\s*#\s*include\s*"([^"]+)"', text, re.M):
        for base in (os.path.dirname(path), ROOT):
            candidate = os.path.normpath(os.path.join(base, name))
            if os.path.isfile(candidate):
                found.append(candidate)
                break
    return found


def scan_header(path):
    """A header's file-local names (anonymous namespaces and statics) and identifier tokens,
    with those of the headers it includes; each name maps to the header defining it."""
    if path in _header_cache:
        return _header_cache[path]
    _header_cache[path] = ({}, set())  # guards against include cycles
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read()
    names, tokens, _ = scan_text(path, raw, header=True)
    _header_cache[path] = with_headers(path, raw, names, tokens)
    return _header_cache[path]


def with_headers(path, raw, names, tokens):
    """A file's names (mapped to itself) and tokens joined with those of its project headers."""
    local = {name: path for name in names}
    for header in included_headers(path, raw):
        h_local, h_tokens = scan_header(header)
        for name, origin in h_local.items():
            local.setdefault(name, origin)
        tokens |= h_tokens
    return local, tokens


def scan(path):
    """(file-local names mapped to the file defining them, identifier tokens, whether the source
    ends its batch). The project headers the source includes count with it: two sources whose
    headers define the same name in an anonymous namespace clash as well."""
    with open(path, encoding="utf-8", errors="replace") as f:
        raw = f.read()
    names, tokens, ends_batch = scan_text(path, raw, header=False)
    local, tokens = with_headers(path, raw, names, tokens)
    return local, tokens, ends_batch


def scan_text(path, raw, header):
    """File-local names, identifier tokens and whether one file ends its batch. In a header
    only anonymous namespaces and statics count: its types are shared by every includer."""
    text = strip(raw)
    local = set(re.findall(r"^\s*#\s*define\s+(\w+)", text, re.M))
    tokens = set(IDENT.findall(re.sub(r"^\s*#\s*include\b.*$", "", text, flags=re.M)))
    body = re.sub(r"^\s*#.*$", "", text, flags=re.M)
    using_directive = False
    stack = []  # 'ns', 'anon', 'enum' (an unscoped enumeration's body) or 'other'
    head = ""
    for token in re.finditer(r"[{};]|[^{};]+", body):
        t = token.group(0)
        at_namespace_scope = all(kind in ("ns", "anon") for kind in stack)
        if t == "{":
            m = re.search(r"\bnamespace\s*([\w:]*)\s*$", head)
            if at_namespace_scope and m and not re.search(r"[=(]", head):
                stack.append("ns" if m.group(1) else "anon")
            else:
                if at_namespace_scope:
                    name = declared_name(head)
                    is_type = (re.match(r"\s*(struct|class|enum|union)\b", head)
                               or re.search(r"\b(class|struct|enum|union)\s+\w+\s*(final\s*)?(:[^{]*)?$", head))
                    if name and ("anon" in stack or re.match(r"\s*static\b", head)
                                 or (is_type and not header)):
                        local.add(name)
                unscoped_enum = re.search(r"\benum\s+(?!class\b|struct\b)", head)
                stack.append("enum" if at_namespace_scope and unscoped_enum else "other")
            head = ""
        elif t == "}":
            if stack and stack.pop() == "enum" and (not header or "anon" in stack):
                # The enumerators of an unscoped enumeration are names of the enclosing scope.
                for item in head.split(","):
                    m = re.match(r"\s*(\w+)", item)
                    if m:
                        local.add(m.group(1))
            head = ""
        elif t == ";":
            if at_namespace_scope:
                if re.match(r"\s*using\s+namespace\b", head):
                    using_directive = True
                name = declared_name(head)
                if name and ("anon" in stack or re.match(r"\s*static\b", head)
                             or (not header and (re.match(r"\s*(constexpr|const)\b", head)
                                                 or re.match(r"\s*using\s+\w+\s*=", head)))):
                    local.add(name)
            head = ""
        else:
            head += t
    local -= KEYWORDS
    # A macro the source defines reaches every header the sources after it include (an
    # implementation switch such as STB_IMAGE_WRITE_IMPLEMENTATION), so it ends its batch too.
    ends_batch = using_directive or bool(re.search(r"^\s*#\s*define\b", text, re.M))
    return local, tokens, ends_batch


def clashes(local, tokens, other_local):
    """True when a file-local name meets the other side's identifiers, unless both sides have it
    from the same header (included once, so defined once)."""
    for name, origin in local.items():
        if name in tokens and other_local.get(name) != origin:
            return True
    return False


def main():
    size = int(sys.argv[1])
    sources = sys.argv[2:]
    info = {s: scan(s) for s in sources}
    batches = []  # [members, locals, tokens, closed]
    for s in sources:
        local, tokens, ends_batch = info[s]
        for batch in batches:
            members, b_local, b_tokens, closed = batch
            if closed or len(members) >= size:
                continue
            if clashes(local, b_tokens, b_local) or clashes(b_local, tokens, local):
                continue
            members.append(s)
            for name, origin in local.items():
                b_local.setdefault(name, origin)
            b_tokens |= tokens
            batch[3] = ends_batch
            break
        else:
            batches.append([[s], dict(local), set(tokens), ends_batch])
    for members, *_ in batches:
        print(",".join(members))


if __name__ == "__main__":
    main()
