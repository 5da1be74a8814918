#!/usr/bin/env python3
"""A JACK client with one output port, "marker:out", silent except for a single sample of 0.5 (full scale wraps in 32-bit integer files) at the
start of the period after each "mark" line read from stdin. Recorded beside the program's output, it puts
the moment of each press on the recording's own clock, whatever the dummy driver's pace against the wall
clock. Prints "ready" once its port exists; ends at the end of its input.
"""
import ctypes
import sys
import threading

JACK_NO_START_SERVER = 0x01
JACK_PORT_IS_OUTPUT = 0x02

jack = ctypes.CDLL("libjack.so.0")
jack.jack_client_open.restype = ctypes.c_void_p
jack.jack_client_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
jack.jack_port_register.restype = ctypes.c_void_p
jack.jack_port_register.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p, ctypes.c_ulong,
                                    ctypes.c_ulong]
jack.jack_port_get_buffer.restype = ctypes.c_void_p
jack.jack_port_get_buffer.argtypes = [ctypes.c_void_p, ctypes.c_uint32]
PROCESS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_uint32, ctypes.c_void_p)
jack.jack_set_process_callback.argtypes = [ctypes.c_void_p, PROCESS, ctypes.c_void_p]
jack.jack_activate.argtypes = [ctypes.c_void_p]
jack.jack_deactivate.argtypes = [ctypes.c_void_p]
jack.jack_client_close.argtypes = [ctypes.c_void_p]

pending = threading.Event()


def main():
    status = ctypes.c_int(0)
    client = jack.jack_client_open(b"marker", JACK_NO_START_SERVER, ctypes.byref(status))
    if not client:
        sys.exit(f"no JACK server to join (status {status.value:#x})")
    port = jack.jack_port_register(client, b"out", b"32 bit float mono audio", JACK_PORT_IS_OUTPUT, 0)
    if not port:
        sys.exit("could not register the marker port")

    def process(frames, _):
        buffer = jack.jack_port_get_buffer(port, frames)
        ctypes.memset(buffer, 0, frames * 4)
        if pending.is_set():
            pending.clear()
            ctypes.c_float.from_address(buffer).value = 0.5
        return 0

    callback = PROCESS(process)  # kept alive for as long as the client runs
    jack.jack_set_process_callback(client, callback, None)
    if jack.jack_activate(client) != 0:
        sys.exit("could not activate the marker client")
    print("ready", flush=True)

    for line in sys.stdin:
        if line.strip() == "mark":
            pending.set()

    jack.jack_deactivate(client)
    jack.jack_client_close(client)


if __name__ == "__main__":
    main()
