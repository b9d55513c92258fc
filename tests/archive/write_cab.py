#!/usr/bin/env python3
"""Writes uncompressed cabinets whose entry names are taken as given, hostile ones included.

usage: write_cab.py OUT NAME TEXT [NAME TEXT ...] [--next OUT NAME TEXT ...]
"""
import struct
import sys

BLOCK = 32768


def write_cab(out, pairs):
    entries = [(pairs[i].encode(), pairs[i + 1].encode()) for i in range(0, len(pairs), 2)]
    data = b"".join(content for _, content in entries)
    blocks = [data[i:i + BLOCK] for i in range(0, len(data), BLOCK)] or [b""]

    files = b""
    offset = 0
    for name, content in entries:
        # 1 January 2020, 12:00:00, archive attribute
        date = ((2020 - 1980) << 9) | (1 << 5) | 1
        time = 12 << 11
        files += struct.pack("<IIHHHH", len(content), offset, 0, date, time, 0x20) + name + b"\0"
        offset += len(content)

    header_size, folder_size = 36, 8
    data_start = header_size + folder_size + len(files)
    cfdata = b"".join(struct.pack("<IHH", 0, len(b), len(b)) + b for b in blocks)
    total = data_start + len(cfdata)
    header = struct.pack("<4sIIIIIBBHHHHH", b"MSCF", 0, total, 0, header_size + folder_size, 0,
                         3, 1, 1, len(entries), 0, 0x1234, 0)
    folder = struct.pack("<IHH", data_start, len(blocks), 0)
    with open(out, "wb") as f:
        f.write(header + folder + files + cfdata)


def main():
    args = sys.argv[1:]
    while args:
        end = args.index("--next") if "--next" in args else len(args)
        write_cab(args[0], args[1:end])
        args = args[end + 1:]


main()
