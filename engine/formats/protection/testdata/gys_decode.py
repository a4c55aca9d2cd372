#!/usr/bin/env python3
"""Decodes a Gys file without the engine: olefile takes the stream
"SecureContents", the header is parsed from the format's table, each chunk
is deciphered with `openssl enc -d -aes-N-ecb -nopad` (the open password,
cut to 32 bytes and zero-padded, is the key) and inflated with zlib.
Usage: gys_decode.py FILE.gys PASSWORD-FILE OUT  (the password is read from
a file, never taken as an argument)."""
import struct
import subprocess
import sys
import zlib

import olefile


def decipher(data, key):
    if len(key) <= 16:
        bits, size = 128, 16
    elif len(key) <= 24:
        bits, size = 192, 24
    else:
        bits, size = 256, 32
    key = key[:32].ljust(size, b'\0')
    out = subprocess.run(['openssl', 'enc', '-d', '-aes-%d-ecb' % bits, '-nopad', '-K', key.hex()],
                         input=data, capture_output=True, check=True)
    return out.stdout


def main():
    path, password_file, out_path = sys.argv[1:4]
    with open(password_file, 'rb') as f:
        password = f.read()
    ole = olefile.OleFileIO(path)
    names = ['/'.join(e) for e in ole.listdir()]
    if 'Contents' in names or 'SecureContents' not in names:
        print('streams: %r' % names)
        return 1
    s = ole.openstream('SecureContents').read()
    major, minor = struct.unpack_from('<ii', s, 0)
    compress, protect, edit, opened, thumb, flags, reserved = struct.unpack_from('<7h', s, 8)
    if (major, minor) != (1, 1):
        return 1
    if opened and not password:
        return 1
    at = 122
    if minor != 0 and flags & 1:
        _, _, count = struct.unpack_from('<iii', s, at)
        at += 12 + 8
        comp = struct.unpack_from('<%di' % count, s, at); at += 4 * count
        plain = struct.unpack_from('<%di' % count, s, at); at += 4 * count
        stored = struct.unpack_from('<%di' % count, s, at); at += 4 * count
    else:
        plain_size, stored_size = struct.unpack_from('<ii', s, at)
        at += 8
        comp, plain, stored = [compress], [plain_size], [stored_size]
    out = b''
    for c, p, n in zip(comp, plain, stored):
        data = s[at:at + n]
        at += n
        if opened:
            data = decipher(data, password)
        if c:
            data = zlib.decompressobj().decompress(data)
        out += data[:p]
    with open(out_path, 'wb') as f:
        f.write(out)
    return 0


if __name__ == '__main__':
    sys.exit(main())
