"""A pointer for a Wayland compositor that has no input devices (sway headless), through the
wlr-virtual-pointer protocol, spoken directly on the compositor's socket.

Reads lines from standard input: "click X Y" moves to the output pixel X, Y and clicks the left
button; "move X Y" only moves. Prints "ready" once the pointer exists, and "ok" after each line.
"""
import os
import socket
import struct
import sys
import time

WIDTH, HEIGHT = int(sys.argv[1]), int(sys.argv[2])  # the output's size, for absolute positions
BTN_LEFT = 0x110

sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
sock.connect(os.path.join(os.environ["XDG_RUNTIME_DIR"], os.environ.get("WAYLAND_DISPLAY", "wayland-0")))
next_id = 2


def new_id():
    global next_id
    next_id += 1
    return next_id - 1


def string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def send(obj, opcode, payload=b""):
    sock.sendall(struct.pack("<II", obj, (8 + len(payload)) << 16 | opcode) + payload)


buffer = b""


def events():
    """Yields (object, opcode, payload) for each event the compositor sends."""
    global buffer
    while True:
        while len(buffer) >= 8:
            obj, word = struct.unpack("<II", buffer[:8])
            size = word >> 16
            if len(buffer) < size:
                break
            yield obj, word & 0xFFFF, buffer[8:size]
            buffer = buffer[size:]
        buffer += sock.recv(4096)


def roundtrip():
    """Waits until the compositor has handled everything sent so far."""
    callback = new_id()
    send(1, 0, struct.pack("<I", callback))  # wl_display.sync
    for obj, opcode, payload in events():
        if obj == 1 and opcode == 0:  # wl_display.error
            sys.exit(f"compositor error: {payload!r}")
        if obj == callback:
            return
        yield obj, opcode, payload


registry = new_id()
send(1, 1, struct.pack("<I", registry))  # wl_display.get_registry
manager = None
for obj, opcode, payload in roundtrip():
    if obj == registry and opcode == 0:  # wl_registry.global
        name, length = struct.unpack("<II", payload[:8])
        interface = payload[8:8 + length - 1].decode()
        if interface == "zwlr_virtual_pointer_manager_v1":
            manager = new_id()
            send(registry, 0, struct.pack("<I", name) + string(interface) + struct.pack("<II", 1, manager))
if manager is None:
    sys.exit("the compositor offers no virtual pointer")
pointer = new_id()
send(manager, 0, struct.pack("<II", 0, pointer))  # create_virtual_pointer on the default seat
list(roundtrip())
print("ready", flush=True)


def ms():
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


for line in sys.stdin:
    words = line.split()
    if not words:
        continue
    x, y = int(words[1]), int(words[2])
    send(pointer, 1, struct.pack("<IIIII", ms(), x, y, WIDTH, HEIGHT))  # motion_absolute
    send(pointer, 4, struct.pack("<I", ms()))  # frame
    list(roundtrip())
    if words[0] == "click":
        time.sleep(0.05)
        for state in (1, 0):
            send(pointer, 2, struct.pack("<III", ms(), BTN_LEFT, state))  # button
            send(pointer, 4, struct.pack("<I", ms()))
            list(roundtrip())
            time.sleep(0.05)
    print("ok", flush=True)
