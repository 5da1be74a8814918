#!/usr/bin/env python3
"""Checks a recording of the play test as a listener would hear it.

Usage: analyse_capture.py CAPTURE.wav NOTE...

CAPTURE.wav is jack_capture's 32-bit recording of three channels: the program's left and right outputs
and a marker channel holding one sample of 0.5 at each press. NOTE is what each press should sound
("A1", "C2"), in order. Every kick must start within 100 ms of its press, peak at or below the limiter's
ceiling and above -20 dBFS, be the same on both channels, run without clicks, settle at its note's pitch,
and leave silence before the first press and after the last tail.
"""
import math
import struct
import sys

LIMITER_CEILING = 0.966
ONSET_LEVEL = 0.01  # -40 dBFS: where a kick is taken to start
SILENCE_LEVEL = 0.001  # -60 dBFS
NOTE_FREQUENCIES = {"A1": 55.0, "C2": 65.406}


def read_capture(path):
    """The channels of a 32-bit integer or float WAV file (plain or extensible) as lists of floats."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit("not a WAV file")
    position, fmt, samples = 12, None, None
    while position + 8 <= len(data):
        chunk, size = data[position : position + 4], struct.unpack_from("<I", data, position + 4)[0]
        body = data[position + 8 : position + 8 + size]
        if chunk == b"fmt ":
            tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", body)
            if tag == 0xFFFE:  # extensible: the real format is the first two bytes of the sub-format
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, rate, bits)
        elif chunk == b"data":
            samples = body
        position += 8 + size + (size & 1)
    if fmt is None or samples is None:
        sys.exit("the WAV file has no format or no data")
    tag, channels, rate, bits = fmt
    if bits != 32 or tag not in (1, 3):
        sys.exit(f"expected 32-bit samples, got format {tag} with {bits} bits")
    count = len(samples) // 4
    if tag == 3:
        values = memoryview(samples[: count * 4]).cast("f")
        scale = 1.0
    else:
        values = memoryview(samples[: count * 4]).cast("i")
        scale = 1.0 / 2147483648.0
    return rate, [[values[i] * scale for i in range(c, count, channels)] for c in range(channels)]


def first_above(samples, start, level):
    for i in range(max(start, 0), len(samples)):
        if abs(samples[i]) > level:
            return i
    return None


def pitch(samples, rate, start, end):
    """Fundamental between start and end: the strongest normalised autocorrelation between 30 and 200 Hz,
    on the signal averaged down by four (harmonics and a DC offset of the distortion do not fool it)."""
    step = 4
    x = [sum(samples[i : i + step]) / step for i in range(start, end - step + 1, step)]
    if len(x) < 2:
        return 0.0
    mean = sum(x) / len(x)
    x = [v - mean for v in x]
    low_rate = rate / step
    best_lag, best = 0, 0.0
    scores = {}
    for lag in range(int(low_rate / 200.0), int(low_rate / 30.0) + 1):
        a, b = x[:-lag], x[lag:]
        energy = math.sqrt(sum(v * v for v in a) * sum(v * v for v in b))
        scores[lag] = sum(p * q for p, q in zip(a, b)) / energy if energy > 0.0 else 0.0
        if scores[lag] > best:
            best_lag, best = lag, scores[lag]
    if best_lag == 0 or best < 0.5:
        return 0.0
    # A parabola through the peak and its neighbours places it between whole lags.
    before, after = scores.get(best_lag - 1, best), scores.get(best_lag + 1, best)
    curvature = before - 2.0 * best + after
    offset = 0.5 * (before - after) / curvature if curvature < 0.0 else 0.0
    return low_rate / (best_lag + offset)


def kick_end(samples, onset, limit):
    """The last sample of the kick that starts at onset that is above -34 dBFS, before limit."""
    end = onset
    for i in range(onset, min(limit, len(samples))):
        if abs(samples[i]) > 0.02:
            end = i
    return end


def main():
    capture, notes = sys.argv[1], sys.argv[2:]
    rate, channels = read_capture(capture)
    if len(channels) != 3:
        sys.exit(f"expected the two outputs and the marker, got {len(channels)} channels")
    left, right, marker = channels
    presses = [i for i, x in enumerate(marker) if x > 0.25]
    failures = []

    def check(ok, message):
        print(("ok   " if ok else "FAIL ") + message)
        if not ok:
            failures.append(message)

    check(len(presses) == len(notes), f"{len(presses)} presses recorded, {len(notes)} expected")
    check(left == right, "both channels carry the same signal")

    peak = max(max(abs(x) for x in left), max(abs(x) for x in right))
    peak_db = 20.0 * math.log10(peak) if peak > 0.0 else -math.inf
    check(peak <= LIMITER_CEILING + 1e-6, f"peak {peak:.4f} at or below the limiter's ceiling {LIMITER_CEILING}")
    check(peak_db > -20.0, f"peak {peak_db:.1f} dBFS above -20 dBFS")

    if presses:
        before = max((abs(x) for x in left[: presses[0]]), default=0.0)
        check(before < SILENCE_LEVEL, f"silent before the first press (peak {before:.6f})")

    last_onset = None
    for index, (pressed, note) in enumerate(zip(presses, notes)):
        next_press = presses[index + 1] if index + 1 < len(presses) else len(left)
        onset = first_above(left, pressed, ONSET_LEVEL)
        if onset is None:
            check(False, f"{note}: a kick follows the press")
            continue
        delay_ms = (onset - pressed) * 1000.0 / rate
        check(delay_ms <= 100.0, f"{note}: the kick starts {delay_ms:.1f} ms after the press")

        # The tail: the last part of the kick, where the pitch sweep arrives at the note.
        end = kick_end(left, onset, min(next_press, onset + 3 * rate))

        # Past the attack the body moves smoothly: a step between neighbouring samples would be a click.
        body = left[onset + int(0.03 * rate) : end]
        step = max((abs(b - a) for a, b in zip(body, body[1:])), default=0.0)
        check(step < 0.05, f"{note}: no click in the body (largest step {step:.4f})")
        measured = pitch(left, rate, end - int(0.16 * rate), end - int(0.03 * rate))
        expected = NOTE_FREQUENCIES[note]
        semitones = 12.0 * math.log2(measured / expected) if measured > 0.0 else math.inf
        check(abs(semitones) < 0.5, f"{note}: the tail sounds at {measured:.1f} Hz (expected {expected:.1f} Hz)")
        last_onset = onset

    if last_onset is not None:
        # The kick lasts well under a second; from then on only silence.
        tail_end = last_onset + int(1.2 * rate)
        after = max((abs(x) for x in left[tail_end:]), default=1.0)
        check(len(left) - tail_end > rate // 2, "the recording runs on after the last kick")
        check(after < SILENCE_LEVEL, f"silent again after release and tail (peak {after:.6f})")

    if failures:
        sys.exit(f"{len(failures)} check(s) failed")


if __name__ == "__main__":
    main()
