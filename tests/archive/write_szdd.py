#!/usr/bin/env python3
"""Compresses files into the SZDD single-file format (LZSS with a 4096-byte window).

usage: write_szdd.py IN OUT MISSING_CHAR [IN OUT MISSING_CHAR ...]   ("" stores no character)
"""
import struct
import sys

WINDOW = 4096
START = WINDOW - 16  # where the decoder starts writing; the window begins filled with spaces
MAX_MATCH = 18


def longest_match(data, i):
    """The longest earlier copy of the text at i within the window, as (length, start)."""
    best_len, best_start = 0, 0
    lowest = max(0, i - WINDOW + MAX_MATCH)
    start = data.rfind(data[i:i + 3], lowest, i + 2)
    while start >= lowest and start < i:
        length = 3
        while length < MAX_MATCH and i + length < len(data) and data[start + length] == data[i + length]:
            length += 1
        if length > best_len:
            best_len, best_start = length, start
        start = data.rfind(data[i:i + 3], lowest, start + 2)
        if best_len == MAX_MATCH:
            break
    return best_len, best_start


def compress(data):
    out = bytearray()
    i = 0
    while i < len(data):
        flags, group = 0, bytearray()
        for bit in range(8):
            if i >= len(data):
                break
            length, start = longest_match(data, i) if i + 3 <= len(data) else (0, 0)
            if length >= 3:
                pos = (START + start) % WINDOW
                group += bytes([pos & 0xFF, ((pos >> 4) & 0xF0) | (length - 3)])
                i += length
            else:
                flags |= 1 << bit
                group.append(data[i])
                i += 1
        out.append(flags)
        out += group
    return bytes(out)


def main():
    args = sys.argv[1:]
    for k in range(0, len(args), 3):
        source, target, missing = args[k:k + 3]
        data = open(source, "rb").read()
        header = b"SZDD\x88\xf0\x27\x33" + b"A" + (missing.encode() or b"\0")
        with open(target, "wb") as f:
            f.write(header + struct.pack("<I", len(data)) + compress(data))


main()
