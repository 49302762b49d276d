#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Writes BUSYPOLL.COM, the DOS program the window benchmark runs in an
emulator beside the game as its anchor: what a waiting DOS screen costs
under emulation on this machine. It sets mode 13h, resets the mouse driver,
then polls in a tight loop, as a DOS game's waiting screen does: a key
waiting? (int 16h, AH=01h), the mouse's buttons and place (int 33h, AX=3),
the time of day (int 21h, AH=2Ch); a key ends it in text mode.

    tools/anchor/busy_poll.py OUT.COM
"""
import sys

# A .COM program loads at 100h; the offsets below are from there.
CODE = bytes([
    0xB8, 0x13, 0x00,  # 0100 mov ax,0013h   ; 320 x 200, 256 colours
    0xCD, 0x10,        # 0103 int 10h
    0x31, 0xC0,        # 0105 xor ax,ax      ; mouse reset
    0xCD, 0x33,        # 0107 int 33h
    0xB4, 0x01,        # 0109 poll: mov ah,01h ; key waiting?
    0xCD, 0x16,        # 010B int 16h
    0x75, 0x0B,        # 010D jnz done (011A)
    0xB8, 0x03, 0x00,  # 010F mov ax,0003h   ; buttons and place
    0xCD, 0x33,        # 0112 int 33h
    0xB4, 0x2C,        # 0114 mov ah,2Ch     ; time of day
    0xCD, 0x21,        # 0116 int 21h
    0xEB, 0xEF,        # 0118 jmp poll (0109)
    0xB4, 0x00,        # 011A done: mov ah,00h ; take the key
    0xCD, 0x16,        # 011C int 16h
    0xB8, 0x03, 0x00,  # 011E mov ax,0003h   ; text mode
    0xCD, 0x10,        # 0121 int 10h
    0xB8, 0x00, 0x4C,  # 0123 mov ax,4C00h   ; exit 0
    0xCD, 0x21,        # 0126 int 21h
])

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "wb") as out:
        out.write(CODE)
