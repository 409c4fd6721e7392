#!/usr/bin/env python3
"""Collects the parameter-definition lines ("GUI ...", "DEFAULT_MACRO ...", "DEFAULT_VALUE ...")
quoted in a set of Markdown design documents and writes them, one per line, to a fixture file.

Usage: collect-gui-lines.py OUTPUT DOC.md [DOC.md ...]

The documents often describe a line as a concatenation ("GUI TEXT " + `NAME` + " " + translated
"Prompt"), as a literal followed by words ('"GUI STRING " followed by "NAME", a blank and the
translated "Name"') or as a row of a table. The collector rebuilds the line from those parts:
quoted literals, backticked parameter names, translated texts, "a blank", "a double quote", "two
double-quote characters". Parts described only in words (a list of choices built at run time)
are replaced by the sample values of SAMPLES below. A line it cannot rebuild is reported on
stderr and left out.
"""

import re
import sys

# Sample texts for the parts that the documents describe only in words.
SAMPLES = {
    "colour choices": "Red,Red,CUSTOM_COLOR%Green,Green,CUSTOM_COLOR%-----,-----%Custom<space>Color,CUSTOM",
    "move choices": '"Move With Contents",YES%"Stay In Place",NO',
    "navigator choices": '"Show In Navigator",YES%"Hide From Navigator",NO',
    "style list with the custom entry": 'Default,Default%Dashed,Dashed%"Custom Style",CUSTOM',
    "style list without the custom entry": "Default,Default%Dashed,Dashed",
    "width choices": "Thin,Thin%Normal,Normal%Thick,Thick",
    "line-type choices": '"Solid Line",SolidLine%"Dash Line",DashLine%"Dot Line",DotLine',
    "propagation choices": '"Selected Connections",Selected%"All Connections",All',
    "members joined by \"%\"": "DATASET%COORDSYS",
    "members": "PARAM_A%PARAM_B",
    "the names joined by \"%\"": "PARAM_C%PARAM_D",
    "the label": "Label",
    "kind": "NAMEDGROUP",
    "items": "Item<space>1%Item<space>2",
    "the decimal n": "1",
    "the parameter name": "NAME",
    "name": "PARAM_A",
    "value": "Some<space>value",
    "p": "PARAM_B",
    "directory default": "$(ZYV_MF_DIR)",
    "the versions joined with \"%\" by `ui::core::listToString(versions, \"%\", true, false)`": "Current%2%1",
    "the first entry of the versions (the translated \"Current\")": "Current",
}

START = re.compile(r'"(GUI |DEFAULT_MACRO |DEFAULT_VALUE |GUI")')

# One part of a described concatenation, tried in order at the current position.
PART_PATTERNS = [
    ("lit", re.compile(r'"((?:[^"\\]|\\.)*)"')),
    ("tick", re.compile(r'`([A-Za-z_][A-Za-z0-9_]*)`')),
    ("tr", re.compile(r'(?:the )?translated(?: prompt)? "([^"]*)"')),
    ("tr", re.compile(r'tr\("([^"]*)"\)')),
    ("twoq", re.compile(r'two double-quote (?:characters|marks)(?: \([^)]*\))?')),
    ("blank", re.compile(r'(?:a|one) (?:blank|space)')),
    ("quote", re.compile(r'a double[- ]quote(?: mark| character)?')),
    ("comma", re.compile(r'a comma')),
]

# Lines that the documents build in a loop, given here as one example each (keyed by the start of
# their description).
OVERRIDES = {
    '"GUI CHOICE_ENCODED " and "CHOICEMAC" and a blank, then for each choice':
        "GUI CHOICE_ENCODED CHOICEMAC Reader<space>One%Reader<space>Two  Select Reader:",
    '"GUI CHOICE_ENCODED " followed by that name, a space and the items':
        "GUI CHOICE_ENCODED CHOICEMAC Item<space>1%Item<space>2 Select Item:",
}
CONNECTORS = re.compile(r'\s*(?:\+|,? ?followed by|, then|,? and|, a space,? (?:and )?|,)\s*(?:directly\s+)?')


def read_part(text, pos):
    for kind, pattern in PART_PATTERNS:
        m = pattern.match(text, pos)
        if m:
            if kind == "lit":
                return m.group(1), m.end()
            if kind in ("tick", "tr"):
                return m.group(1), m.end()
            if kind == "twoq":
                return '""', m.end()
            if kind == "blank":
                return " ", m.end()
            if kind == "quote":
                return '"', m.end()
            if kind == "comma":
                return ",", m.end()
    for words in sorted(SAMPLES, key=len, reverse=True):
        if text.startswith(words, pos):
            return SAMPLES[words], pos + len(words)
    return None, pos


def rebuild(text, pos):
    """Rebuilds the line that starts with the quoted literal at pos."""
    value, pos = read_part(text, pos)
    parts = [value]
    while True:
        m = CONNECTORS.match(text, pos)
        if not m or m.end() == pos:
            break
        if START.match(text, m.end()):
            break  # the next line of a list of lines
        nxt, npos = read_part(text, m.end())
        if nxt is None:
            break
        # "a space" used as a connector between two parts also stands for a blank.
        if "space" in m.group(0) or "blank" in m.group(0):
            parts.append(" ")
        parts.append(nxt)
        pos = npos
    return "".join(parts), pos


def placeholders(line, text, pos):
    """Fills %1/%2 of a line from the quoted texts that follow it ('with "A" and ... "B"')."""
    if "%1" not in line or not re.search(r'%1 ', line):
        return line
    tail = text[pos:pos + 200]
    m = re.match(r'\s*with ("([^"]*)"|`([^`]*)`)(?: and (?:the translated(?: prompt)? |the )?("([^"]*)"|switch value))?', tail)
    if not m:
        return line
    first = m.group(2) or m.group(3)
    second = m.group(5) if m.group(5) is not None else ("Yes" if m.group(4) else None)
    line = line.replace("%1", first, 1)
    if second is not None:
        line = line.replace("%2", second, 1)
    return line


def table_descriptions(lines):
    """Maps quoted names in the first text column of a table to the row's description column."""
    table = {}
    for line in lines:
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) >= 4 and cells[1].startswith('"') and cells[3].startswith('"'):
            table[cells[1].strip('"')] = cells[3].strip('"')
    return table


def collect(path, out, seen):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    descriptions = table_descriptions(lines)
    for number, text in enumerate(lines, 1):
        for m in START.finditer(text):
            if text.startswith('"GUI "', m.start()) and not re.match(r'\s*\+', text[m.start() + 6:]):
                continue  # the bare word, not a line
            if re.search(r'(begins|starts) with $', text[:m.start()]):
                continue  # a prefix that code looks for, not a line
            override = next((v for k, v in OVERRIDES.items() if text.startswith(k, m.start())), None)
            line, end = rebuild(text, m.start())
            if override:
                line = override
            if line is None:
                continue
            line = placeholders(line, text, end)
            row = re.match(r'\s*- "([A-Z_]+)": "GUI ', text)
            if row and "each followed directly by the row's description" in "\n".join(lines[max(0, number - 4):number]) \
                    or (row and row.group(1) in descriptions and line.endswith(" ")):
                line += descriptions.get(row.group(1), "")
            words = line.split()
            if line.strip() in ("GUI", "DEFAULT_MACRO", "DEFAULT_VALUE") or (
                    line.startswith("GUI") and (len(words) < 3 or not re.fullmatch(r"[A-Z_]+", words[1]))):
                print(f"{path}:{number}: cannot rebuild: {text[m.start():m.start() + 80]}", file=sys.stderr)
                continue
            if line not in seen:
                seen.add(line)
                out.append(line)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    out, seen = [], set()
    for path in argv[2:]:
        collect(path, out, seen)
    with open(argv[1], "w", encoding="utf-8") as f:
        f.write("# Definition lines collected by tools/collect-gui-lines.py; one line each, kept byte for byte.\n")
        for line in out:
            f.write(line + "\n")
    print(f"{len(out)} lines written to {argv[1]}", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
