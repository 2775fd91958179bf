#!/usr/bin/env python3
"""A minimal blocking client of the radio protocol, for link_bench.sh: the same bytes and the
same protocol waits as rk5100-cli, with nothing else in between. Its time against the floor
shows what the virtual radio and the machine cost by themselves (wake-up latency of both ends);
the difference to rk5100-cli is the program's own cost.

usage: reference_client.py DEVICE read
       reference_client.py DEVICE write FILE.dat    (writes the radio memory of the data file)
Prints the seconds from the start to the "E".
"""
import os
import sys
import time
import tty


def main():
    device, direction = sys.argv[1], sys.argv[2]
    memory = b""
    if direction == "write":
        with open(sys.argv[3], "rb") as f:
            memory = f.read()[16:384]
    fd = os.open(device, os.O_RDWR | os.O_NOCTTY)
    tty.setraw(fd)

    def receive(n):
        got = b""
        while len(got) < n:
            got += os.read(fd, n - len(got))
        return got

    start = time.monotonic()
    time.sleep(0.450 + 0.050)
    for i, c in enumerate(b"PROGRAM"):
        os.write(fd, bytes([c]))
        if i < 6:
            time.sleep(0.002)
    receive(1)
    time.sleep(0.005)
    os.write(fd, b"\x02")
    receive(16)
    os.write(fd, b"\x06")
    receive(1)
    for address in range(0, 368, 8):
        command = bytes([0x52 if direction == "read" else 0x57, address >> 8, address & 0xFF, 8])
        if direction == "read":
            os.write(fd, command)
            receive(12)
            os.write(fd, b"\x06")
            receive(1)
        else:
            os.write(fd, command + memory[address:address + 8])
            receive(1)
    os.write(fd, b"E")
    print(f"{time.monotonic() - start:.4f}")


if __name__ == "__main__":
    main()
