#!/usr/bin/env python3
"""Writes the .reg file that turns the registry of AFTER.reg back into BEFORE.reg.

    reg_putback.py BEFORE.reg AFTER.reg OUT.reg [SKIP-KEY...]

Both inputs are exports of the same keys ("wine reg export", UTF-16 with a BOM, or
REGEDIT4 text). The output (UTF-16 with a BOM, for "reg import") deletes the keys
and values that AFTER added, and writes every value of BEFORE that AFTER changed
or lost. Keys at or below a SKIP-KEY are left as they are. Prints how many keys and
values it puts back.
"""
import sys


def read_text(path):
    data = open(path, "rb").read()
    if data.startswith(b"\xff\xfe"):
        return data[2:].decode("utf-16-le")
    return data.decode("utf-8", errors="replace")


def value_name(line):
    """The value's name as written (quotes and escapes kept) and the rest after '='."""
    if line.startswith("@="):
        return "@", line[2:]
    if not line.startswith('"'):
        return None, None
    i = 1
    while i < len(line):
        if line[i] == "\\":
            i += 2
            continue
        if line[i] == '"':
            break
        i += 1
    if i + 1 < len(line) and line[i + 1] == "=":
        return line[: i + 1], line[i + 2 :]
    return None, None


def parse(path):
    """{key (lower case): (key as written, {name (lower case): (name as written, data text)})}"""
    keys = {}
    current = None
    lines = read_text(path).splitlines()
    i = 0
    while i < len(lines):
        line = lines[i].rstrip("\r")
        i += 1
        # Data continued over several lines ends each line but the last with a backslash.
        while line.endswith("\\") and i < len(lines) and not line.startswith("["):
            line = line[:-1] + lines[i].strip()
            i += 1
        if line.startswith("[") and line.endswith("]"):
            name = line[1:-1]
            current = keys.setdefault(name.lower(), (name, {}))[1]
            continue
        if current is None:
            continue
        name, data = value_name(line)
        if name is not None:
            current[name.lower()] = (name, data)
    return keys


def main():
    before, after = parse(sys.argv[1]), parse(sys.argv[2])
    for skip in (s.lower() for s in sys.argv[4:]):
        for keys in (before, after):
            for k in [k for k in keys if k == skip or k.startswith(skip + "\\")]:
                del keys[k]
    out = ["Windows Registry Editor Version 5.00", ""]
    keys = values = 0
    # Keys that are new go whole ([-key] takes its subkeys too): only the topmost of them.
    added = {k for k in after if k not in before}
    for k in sorted(added):
        parts = k.split("\\")
        if not any("\\".join(parts[:n]) in added for n in range(1, len(parts))):
            out += ["[-%s]" % after[k][0], ""]
            keys += 1
    for k in sorted(before):
        name, vals = before[k]
        now = after.get(k, (name, {}))[1]
        lines = []
        for v, (vname, data) in vals.items():
            if v not in now or now[v][1] != data:
                lines.append("%s=%s" % (vname, data))
        if k in after:
            for v, (vname, _) in now.items():
                if v not in vals:
                    lines.append("%s=-" % vname)
        if lines or k not in after:
            out += ["[%s]" % name] + lines + [""]
            values += len(lines)
            if k not in after:
                keys += 1
    with open(sys.argv[3], "wb") as f:
        f.write(b"\xff\xfe" + "\r\n".join(out).encode("utf-16-le"))
    print("%d keys, %d values to put back" % (keys, values))


if __name__ == "__main__":
    main()
