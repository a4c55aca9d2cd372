#!/usr/bin/env python3
"""An independent reader of Gyz archives, written from the format's tables
(not from the engine's code): it checks the header's offsets and counts,
that every section starts where the previous one ended and that the archive
ends at the end offset.  Usage: gyz_archive_reader.py FILE [--end-flag]
Prints one line per section and exits 0 when the archive is well formed."""
import struct
import sys

HEADER = 8192
CELL = 64


def i32(b, at):
    return struct.unpack_from('<i', b, at)[0]


def u16(b, at):
    return struct.unpack_from('<H', b, at)[0]


def check(data, end_flag):
    if len(data) < HEADER or data[:3] != b'TOV':
        raise ValueError('no archive header')
    v = u16(data, 34)
    rev = i32(data, 84)
    if v not in (3, 4, 5, 8, 9):
        raise ValueError('version word %d' % v)
    if rev != (3 if v >= 5 else 2):
        raise ValueError('revision %d for version %d' % (rev, v))
    at = HEADER
    sections = []

    def section(name, offset_at, size, present=True):
        nonlocal at
        offset = i32(data, offset_at)
        if not present:
            if offset != 0:
                raise ValueError('%s present at %d' % (name, offset))
            return
        if offset != at:
            raise ValueError('%s at %d, expected %d' % (name, offset, at))
        at += size
        if at > len(data):
            raise ValueError('%s runs past the end' % name)
        sections.append((name, offset, size))

    n = i32(data, 88)
    section('records', 36, (n + 1) * CELL)
    if data[HEADER + n * CELL] != 255:
        raise ValueError('records do not end with an end cell')
    if i32(data, 92) != 255 or i32(data, 96) != 255 or i32(data, 100) != 32 or i32(data, 104) != 16:
        raise ValueError('table counts')
    section('short layers', 40, 255 * 64)
    section('colours', 44, 255 * 64)
    section('short line types', 48, 32 * 64)
    section('widths', 52, 16 * 64)
    views = i32(data, 108)
    if views != (18 if v >= 6 else 9):
        raise ValueError('%d saved views for version %d' % (views, v))
    section('saved views', 56, views * 184)
    if i32(data, 112) != 32:
        raise ValueError('text styles')
    section('text styles', 60, 32 * 128)
    notes = i32(data, 116)
    if not 1 <= notes <= 32:
        raise ValueError('short notes %d' % notes)
    section('short notes', 64, notes * 296)

    def runs(count, offset, head, count_at):
        size = 0
        for _ in range(count):
            cells = i32(data, offset + size + count_at)
            if cells < 0:
                raise ValueError('negative run')
            size += head + (cells + 1) * CELL
            if data[offset + size - CELL] != 255:
                raise ValueError('run without its end cell')
        return size

    blocks = i32(data, 128)
    if blocks > 0:
        section('blocks', 76, runs(blocks, at, 176, 36))
    else:
        section('blocks', 76, 0, present=False)
    late = (784, 788, 792, 796, 816, 820, 824, 828)
    if v < 5:
        for f in late:
            if i32(data, f) != 0:
                raise ValueError('field %d set below version 5' % f)
    else:
        size = 0
        for _ in range(i32(data, 816)):
            kind, index, part, length = struct.unpack_from('<iiii', data, at + size)
            if kind not in (1, 2, 3, 4) or part not in (0, 1):
                raise ValueError('tagged item %d %d %d' % (kind, index, part))
            size += 16 + length
        section('layer table', 784, size)
        full = i32(data, 820)
        if not 1 <= full <= 64:
            raise ValueError('full notes %d' % full)
        section('full notes', 788, full * 1064)
        files = i32(data, 824)
        if files > 0:
            size = 0
            for _ in range(files):
                size += 264 + i32(data, at + size + 260)
            section('embedded files', 792, size)
        else:
            section('embedded files', 792, 0, present=False)
        patterns = i32(data, 828)
        if patterns > 0:
            section('hatch patterns', 796, runs(patterns, at, 400, 260))
        else:
            section('hatch patterns', 796, 0, present=False)
    if v < 6 and (i32(data, 800) != 0 or i32(data, 832) != 0):
        raise ValueError('material files below version 6')
    if v >= 6:
        # Material files: entries as the embedded files' (path, size, bytes).
        files = i32(data, 832)
        if files > 0:
            size = 0
            for _ in range(files):
                size += 264 + i32(data, at + size + 260)
            section('material files', 800, size)
        else:
            section('material files', 800, 0, present=False)
    end = i32(data, 80)
    if end_flag:
        if end != at:
            raise ValueError('end offset %d, sections end at %d' % (end, at))
    elif end != 0:
        raise ValueError('end offset %d without the end flag' % end)
    if len(data) < at:
        raise ValueError('short file')
    return v, sections, at


def main():
    path = sys.argv[1]
    end_flag = '--end-flag' in sys.argv[2:]
    with open(path, 'rb') as f:
        data = f.read()
    try:
        v, sections, end = check(data, end_flag)
    except (ValueError, struct.error, IndexError) as e:
        print('refused: %s' % e)
        return 1
    print('version %d' % v)
    for name, offset, size in sections:
        print('%s %d %d' % (name, offset, size))
    print('end %d' % end)
    return 0


if __name__ == '__main__':
    sys.exit(main())
