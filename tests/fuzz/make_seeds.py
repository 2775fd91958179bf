#!/usr/bin/env python3
"""Writes the scripted seeds of the fuzz targets into tests/fuzz/corpus/ (the .dat seeds of
fuzz_data_file are files the program saved). Run from anywhere; the seeds are committed, so this
is only needed after the input format of a target changes."""

import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def write(target, name, data):
    folder = os.path.join(HERE, 'corpus', target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), 'wb') as f:
        f.write(bytes(data))


# ---- fuzz_ini: five names, each ended by "\ " (FuzzedDataProvider), then the file ----

def ini_seed(name, names, body):
    write('fuzz_ini', name, b''.join(n.encode() + b'\\ ' for n in names) + body)


def ini_seeds():
    data = os.path.join(ROOT, 'data')
    sysinfo = open(os.path.join(data, 'SysInfo.Ini'), 'rb').read()
    ini_seed('sysinfo.ini', ['SysInfo', 'Com', 'COM5', 'Ports', 'COM5'],
             sysinfo + b'[Ports]\r\nCOM5=/dev/ttyUSB0\r\n')
    english = open(os.path.join(data, 'English.Ini'), 'rb').read()[:1500]
    ini_seed('english.ini', ['Message', 'ComError', 'Timeout', 'MainWindow', 'Caption'], english)
    chinese = open(os.path.join(data, 'Chinese.Ini'), 'rb').read()[:1500]
    ini_seed('chinese_utf8.ini', ['Message', 'ReadOk', '\u8bfb\u53d6', 'Message', 'ComError'], chinese)
    gbk = chinese.decode('utf-8', errors='ignore').encode('gbk', errors='replace')
    ini_seed('chinese_gbk.ini', ['Message', 'ReadOk', 'x', 'message', 'READOK'], gbk)
    ini_seed('quotes_dups.ini', ['Sec', 'Key', ' padded ', 'sec', 'other'],
             b'\xef\xbb\xbf; comment\n[Sec]\nKey = "quoted value" \nkey=second\n[Other]\na=1\n'
             b'[sec]\nother=\'x\'\n[Broken\nb\n=novalue\n')


# ---- fuzz_channel_texts: a band code, then operations (see the target) ----

def text(s):
    b = s.encode()
    return [1, len(b)] + list(b)


def cell(n, column, s):
    return [0, n + 1, column] + text(s) + [0]  # GridSetCell, default lists


def channel_seeds():
    rx, tx, rxtone, txtone, power, bw, scan = 2, 3, 4, 5, 6, 7, 8
    write('fuzz_channel_texts', 'grid_entries', [244] +
          cell(1, rx, '446.00625') + cell(1, tx, '446.1 MHz') + cell(1, rxtone, '67') +
          cell(1, txtone, 'D023N') + cell(1, power, 'Low') + cell(1, bw, 'narrow') +
          cell(1, scan, '1') + cell(2, rx, 'abc') + cell(3, rx, '999') + cell(4, rx, '1') +
          cell(2, tx, '455') + cell(1, tx, '') + cell(1, txtone, '100.0') + cell(1, rx, ''))
    write('fuzz_channel_texts', 'tones', [240] +
          [5] + text('88.5Hz') + [0x85, 0x08] + [5] + text(' d754i ') + [0x54, 0xC7] +
          [5] + text('300') + [0xFF, 0xFF] + [5] + text('D8A9N') + [0x12, 0x34] +
          [5] + text('') + [0x99, 0x99])
    write('fuzz_channel_texts', 'frequencies', [247] +
          [6] + text('136.0125') + text('') + [6] + text('470.00001MHz') + text('450') +
          [6] + text('-5') + text('x') + [6] + text('12abc') + [0x7F, 0xF8, 0, 0, 0, 0, 0, 0] +
          text('460'))
    write('fuzz_channel_texts', 'editor', [244] +
          [4, 2] + text('450.5') + text('451') + text('67.0') + text('D023I') + [1, 1, 0, 1] +
          [4, 3] + text('') + text('') + text('') + text('') + [0, 0, 0, 0] +
          [7] + [0x00, 0x25, 0x51, 0x15, 0x00, 0x25, 0x51, 0x15, 0xFF, 0xFF, 0x70, 0x06, 0xFB,
                 0xFF, 0xFF, 0xFF] + [5] +
          [8] + text('AB12') + [8] + text('  pass word\t'))


# ---- fuzz_link: direction, ident, band, new password; then operations ----

ANSWER, PIECES, LINE_ERROR, ADVANCE, OK, MODFORCE, STALL = 0, 3, 7, 8, 9, 11, 14
MODAL_NOTHING, MODAL_YES = 7, 1


def advance(ms):
    # The target takes the advance modulo 4000 ms.
    out = []
    while ms > 0:
        step = min(ms, 3999)
        out += [ADVANCE, step >> 8, step & 0xFF]
        ms -= step
    return out


def stall(ms):
    return [STALL, ms // 2]


def after_handshake():
    # The handshake's 0x06, the 5 ms before 0x02, the ident block, 0x06.
    return [ANSWER] + advance(10) + [ANSWER, ANSWER]


def start():
    # Ok, then the pauses and "PROGRAM" (sent 500..512 ms after Ok).
    return [OK] + advance(600) + after_handshake()


def start_after_stall():
    # The program stops for 100 ms after "PR": the handshake is given up at once and sent again
    # once the line has been quiet (done by 712 ms after Ok).
    return [OK] + advance(502) + stall(100) + advance(400) + after_handshake()


def start_after_missed_handshake():
    # The radio misses the first handshake; HeadTime brings a second one 1050 ms after Ok.
    return [OK] + advance(600) + advance(600) + after_handshake()


def link_seeds():
    read_blocks = [ANSWER, ANSWER] * 46 + [MODAL_NOTHING] + advance(500)
    read_all = start() + read_blocks
    write('fuzz_link', 'read_good', [0, 2, 4, 0] + read_all)
    write('fuzz_link', 'read_vhf', [0, 2, 0, 0] + read_all)
    write('fuzz_link', 'read_line_error_restart', [0, 2, 4, 0] + start() + [ANSWER] * 20 +
          [LINE_ERROR] + advance(600) + read_all)
    write('fuzz_link', 'read_silent', [0, 2, 4, 0, OK] + advance(6000) + [MODAL_NOTHING] +
          advance(500))
    write('fuzz_link', 'read_stalled_handshake', [0, 2, 4, 0] + start_after_stall() + read_blocks)
    write('fuzz_link', 'read_missed_handshake', [0, 2, 4, 0] + start_after_missed_handshake() +
          read_blocks)
    # Every block reply in two pieces, every acknowledgement after an empty piece.
    write('fuzz_link', 'read_in_pieces', [0, 2, 4, 0] + start() + [PIECES, 5, PIECES, 0] * 46 +
          [MODAL_NOTHING] + advance(500))
    write('fuzz_link', 'read_wrong_ident', [0, 0, 4, 0] + start() + [MODAL_NOTHING])
    write_blocks = [ANSWER] * 46 + [MODAL_NOTHING] + advance(500)
    write_all = start() + write_blocks
    write('fuzz_link', 'write_good', [1, 2, 4, 0] + write_all)
    write('fuzz_link', 'write_stalled_handshake', [1, 2, 4, 0] + start_after_stall() + write_blocks)
    # One dialog writing radio after radio: a missed handshake, a stall, answers in pieces.
    write('fuzz_link', 'write_four_radios', [1, 2, 4, 1] + write_all +
          start_after_missed_handshake() + write_blocks + start_after_stall() + write_blocks +
          start() + [PIECES, 0] * 46 + [MODAL_NOTHING] + advance(500))
    write('fuzz_link', 'write_new_password', [1, 2, 4, 1] + write_all + write_all)
    write('fuzz_link', 'write_modforce_yes', [1, 0, 4, 0] + [OK] + advance(600) + [ANSWER] +
          advance(10) + [ANSWER, MODAL_YES] + [ANSWER] * 47 + [MODAL_NOTHING])
    write('fuzz_link', 'write_line_error', [1, 2, 4, 0] + start() + [ANSWER] * 10 +
          [LINE_ERROR, MODAL_NOTHING] + advance(1000))


if __name__ == '__main__':
    ini_seeds()
    channel_seeds()
    link_seeds()
