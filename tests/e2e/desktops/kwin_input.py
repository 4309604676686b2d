#!/usr/bin/python3
"""Input for kwin_wayland, which has no input devices when it runs virtual: KDE's fake-input
protocol, spoken directly on the compositor's socket (kwin lets any client use it when it runs with
KWIN_WAYLAND_NO_PERMISSION_CHECKS=1).

Reads lines from standard input: "click X Y" moves to the screen position X, Y and clicks the left
button; "move X Y" only moves; "key CODE..." presses the evdev key codes in turn and lets them go in
reverse order. Prints "ready" once the device exists, and "ok" after each line."""
import os
import socket
import struct
import sys
import time

BTN_LEFT = 0x110
sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
sock.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ["WAYLAND_DISPLAY"]))
next_id = 2


def new_id():
    global next_id
    next_id += 1
    return next_id - 1


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def fixed(value):
    return struct.pack("<i", int(value * 256))


def send(obj, opcode, payload=b""):
    sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)


buffer = b""


def roundtrip():
    """Waits until the compositor has handled everything sent so far; yields the events before."""
    global buffer
    callback = new_id()
    send(1, 0, struct.pack("<I", callback))  # wl_display.sync
    while True:
        while len(buffer) >= 8:
            obj, word = struct.unpack("<II", buffer[:8])
            size = word >> 16
            if len(buffer) < size:
                break
            payload, buffer = buffer[8:size], buffer[size:]
            if obj == 1 and word & 0xFFFF == 0:
                sys.exit(f"compositor error: {payload!r}")
            if obj == callback:
                return
            yield obj, word & 0xFFFF, payload
        data = sock.recv(4096)
        if not data:
            sys.exit("the compositor went away")
        buffer += data


registry = new_id()
send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
fake = None
for obj, opcode, payload in roundtrip():
    if obj == registry and opcode == 0:  # wl_registry.global
        name, length = struct.unpack("<II", payload[:8])
        interface = payload[8:8 + length - 1].decode()
        version = struct.unpack("<I", payload[8 + (length + 3) // 4 * 4:][:4])[0]
        if interface == "org_kde_kwin_fake_input" and version >= 4:
            fake = new_id()
            send(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<II", 4, fake))
if fake is None:
    sys.exit("the compositor offers no fake input of version 4")
send(fake, 0, string("varnock tests") + string("input for end-to-end tests"))  # authenticate
list(roundtrip())
print("ready", flush=True)

for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    if words[0] in ("click", "move"):
        send(fake, 9, fixed(float(words[1])) + fixed(float(words[2])))  # pointer_motion_absolute
        list(roundtrip())
        if words[0] == "click":
            time.sleep(0.05)
            for state in (1, 0):
                send(fake, 2, struct.pack("<II", BTN_LEFT, state))  # button
                list(roundtrip())
                time.sleep(0.05)
    elif words[0] == "key":
        codes = [int(code) for code in words[1:]]
        for code in codes:
            send(fake, 10, struct.pack("<II", code, 1))  # keyboard_key
            list(roundtrip())
            time.sleep(0.03)
        for code in reversed(codes):
            send(fake, 10, struct.pack("<II", code, 0))
            list(roundtrip())
            time.sleep(0.03)
    print("ok", flush=True)
