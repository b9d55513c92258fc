#!/usr/bin/env python3
"""Writes ZIP files with entries a zip tool would not make: hostile names, links, bombs.

usage: write_zip.py OUT ENTRY... [--next OUT ENTRY...]
  where ENTRY is one of: file NAME TEXT | link NAME TARGET | zeros NAME BYTES, written in order
"""
import sys
import zipfile


def write_zip(out, entries):
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for i in range(0, len(entries), 3):
            kind, name, value = entries[i:i + 3]
            info = zipfile.ZipInfo(name)
            if kind == "file":
                archive.writestr(info, value)
            elif kind == "link":
                info.create_system = 3  # Unix, so the mode below counts
                info.external_attr = 0o120777 << 16
                archive.writestr(info, value)
            elif kind == "zeros":
                with archive.open(info, "w", force_zip64=True) as entry:
                    chunk = bytes(1 << 20)
                    left = int(value)
                    while left > 0:
                        entry.write(chunk[:min(left, len(chunk))])
                        left -= len(chunk)
            else:
                sys.exit("unknown entry kind " + kind)


def main():
    args = sys.argv[1:]
    while args:
        end = args.index("--next") if "--next" in args else len(args)
        write_zip(args[0], args[1:end])
        args = args[end + 1:]


main()
