"""Sound recipes: every effect and piece of music is a few sox voices mixed and encoded.

A recipe is a list of voices and a few finishing settings. A voice is either a sox synthesis
(`sox -n ... synth ...` with its effects) or an espeak-ng line run through sox effects; each
starts at its own offset with its own gain. The mix is peak-normalised (effects about -3 dBFS,
music about -12 dBFS), faded by a few milliseconds at both ends so nothing clicks, and encoded
with lame, which writes the LAME/Info tag that lets decoders drop the encoder's padding.
Loops are made seamless by rendering past their end and folding that tail over the start.
"""

import os
import shutil
import subprocess

RATE = 44100
FLOAT = ["-e", "floating-point", "-b", "32", "-r", str(RATE), "-c", "1"]


def synth(seconds, *args, fx=(), at=0.0, gain=0.0):
    return {"kind": "synth", "len": seconds, "args": list(args), "fx": list(fx), "at": at,
            "gain": gain}


def speak(words, voice="ja", speed=120, pitch=40, fx=(), at=0.0, gain=0.0):
    return {"kind": "speak", "words": words, "voice": voice, "speed": speed, "pitch": pitch,
            "fx": list(fx), "at": at, "gain": gain}


def recipe(*voices, fx=(), peak=-3.0, fade=0.005, loop=0.0, tail=0.0):
    """fx apply to the mix; loop > 0 makes a seamless loop of that many seconds."""
    return {"voices": list(voices), "fx": list(fx), "peak": peak, "fade": fade, "loop": loop,
            "tail": tail}


def describe(r):
    return repr(r)


def _run(cmd):
    # Repeatable mode: sox seeds its noise and dither the same way every time, so every build
    # makes the same sounds and what the tests measure is what ships.
    if cmd[0] == "sox":
        cmd = ["sox", "-R"] + cmd[1:]
    res = subprocess.run(cmd, capture_output=True, text=True)
    if res.returncode != 0:
        raise RuntimeError(f"{cmd[0]} failed: {' '.join(cmd)}\n{res.stderr.strip()}")
    return res.stdout


def _voice(v, path, work, index):
    if v["kind"] == "synth":
        _run(["sox", "-n"] + FLOAT + [path, "synth", str(v["len"])] + v["args"] + v["fx"]
             + ["pad", str(v["at"]), "0", "gain", str(v["gain"])])
    else:
        raw = os.path.join(work, f"speak{index}.wav")
        _run(["espeak-ng", "-v", v["voice"], "-s", str(v["speed"]), "-p", str(v["pitch"]),
              "-w", raw, v["words"]])
        _run(["sox", raw] + FLOAT + [path] + v["fx"]
             + ["pad", str(v["at"]), "0", "gain", str(v["gain"])])


def render(r, target, work, seconds):
    """Makes the mp3 `target` from recipe `r`; `seconds` is the length the file is made for."""
    if os.path.isdir(work):
        shutil.rmtree(work)
    os.makedirs(work)
    parts = []
    for i, v in enumerate(r["voices"]):
        p = os.path.join(work, f"v{i}.wav")
        _voice(v, p, work, i)
        parts.append(p)
    mix = os.path.join(work, "mix.wav")
    length = r["loop"] + r["tail"] if r["loop"] else seconds
    # sox scales each input of a mix by 1/n, so nothing clips; the level is set at the end.
    cmd = ["sox", "-m"] + parts if len(parts) > 1 else ["sox", parts[0]]
    _run(cmd + FLOAT + [mix] + r["fx"] + ["pad", "0", str(length + 1), "trim", "0",
                                              str(length)])
    shaped = os.path.join(work, "shaped.wav")
    if r["loop"]:
        _fold_loop(mix, shaped, work, r["loop"], r["tail"])
        fade = []
    else:
        f = r["fade"]
        fade = ["fade", "h", str(f), str(seconds), str(max(f, seconds * 0.08))]
        os.replace(mix, shaped)
    final = os.path.join(work, "final.wav")
    _run(["sox", shaped, "-e", "signed-integer", "-b", "16", final] + fade
         + ["gain", "-n", str(r["peak"])])
    if r["loop"] or seconds > 5:
        # Music must sound all the way through: a broken effect chain leaves silence behind.
        for q in range(4):
            if _rms(final, seconds * q / 4, seconds / 4) < 1e-4:
                raise RuntimeError(f"quarter {q + 1} of the piece is silent")
    tmp = target + ".tmp.mp3"
    bitrate = "128" if r["loop"] or seconds > 5 else "96"
    _run(["lame", "--quiet", "-m", "m", "--cbr", "-b", bitrate, "-q", "2", final, tmp])
    # The encoder moves peaks (sharp attacks overshoot); measure the decoded file and encode
    # again with the difference taken off, so that every file peaks where it should.
    # The correction itself moves the overshoot a little, so settle it in a few rounds.
    gain = 0.0
    for _ in range(4):
        off = r["peak"] - _peak_db(tmp)
        if abs(off) <= 0.4:
            break
        gain += off
        again = os.path.join(work, "again.wav")
        _run(["sox", final, again, "gain", f"{gain:.2f}"])
        _run(["lame", "--quiet", "-m", "m", "--cbr", "-b", bitrate, "-q", "2", again, tmp])
    os.replace(tmp, target)
    # The intermediate files of a long piece run to hundreds of megabytes; a failed render
    # keeps them for looking into.
    shutil.rmtree(work)


def _rms(path, start, length):
    res = subprocess.run(["sox", path, "-n", "trim", f"{start:.3f}", f"{length:.3f}", "stat"],
                         capture_output=True, text=True)
    for line in res.stderr.splitlines():
        if line.startswith("RMS     amplitude"):
            try:
                v = float(line.split(":")[1])
            except ValueError:
                return 0.0
            return v if v == v else 0.0
    return 0.0


def _peak_db(path):
    res = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    for line in res.stderr.splitlines():
        if line.startswith("Maximum amplitude"):
            peak = max(float(line.split(":")[1]), 1e-9)
        if line.startswith("Minimum amplitude"):
            low = abs(float(line.split(":")[1]))
    import math
    return 20 * math.log10(max(peak, low, 1e-9))


def _fold_loop(mix, out, work, loop, tail):
    """out = mix[0:loop] with mix[loop:loop+tail] crossfaded over its start: the last sample
    then runs straight on into the first, and the tails of the last notes ring over the top."""
    head = os.path.join(work, "head.wav")
    rest = os.path.join(work, "rest.wav")
    over = os.path.join(work, "over.wav")
    joined = os.path.join(work, "joined.wav")
    t = str(tail)
    _run(["sox", mix, head, "trim", "0", t, "fade", "t", t])
    _run(["sox", mix, over, "trim", str(loop), t, "fade", "t", "0", t, t])
    _run(["sox", mix, rest, "trim", t, str(loop - tail)])
    _run(["sox", "-m", "-v", "1", head, "-v", "1", over, joined])
    _run(["sox", joined, rest, out])


# --- building blocks -------------------------------------------------------------------------

def note_freq(name):
    """'A4' -> Hz (equal temperament)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semis -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semis + 12 * (octave - 4)) / 12)


def music_box(freq, at, ring=1.6, gain=0.0, detune=1.0):
    """One music-box tine: a bright attack that dies away, with a faint inharmonic partial."""
    f = freq * detune
    return [
        synth(ring, "sine", f"{f:.2f}", fx=["fade", "p", "0.003", str(ring), str(ring - 0.01)],
              at=at, gain=gain),
        synth(ring * 0.5, "sine", f"{f * 3.01:.2f}",
              fx=["fade", "p", "0.002", str(ring * 0.5), str(ring * 0.5 - 0.01)],
              at=at, gain=gain - 14),
        synth(ring * 0.25, "sine", f"{f * 5.4:.2f}",
              fx=["fade", "p", "0.001", str(ring * 0.25), str(ring * 0.25 - 0.01)],
              at=at, gain=gain - 22),
    ]


def rin(freq, at, ring=2.4, gain=0.0):
    """A small temple bell: a few inharmonic partials with long, beating decays."""
    out = []
    for ratio, g, r in [(1.0, 0, 1.0), (1.003, -2, 1.0), (2.76, -8, 0.7), (5.4, -14, 0.4),
                        (8.93, -20, 0.25)]:
        length = ring * r
        out.append(synth(length, "sine", f"{freq * ratio:.2f}",
                         fx=["fade", "q", "0.002", str(length), str(length - 0.005)],
                         at=at, gain=gain + g))
    return out


def knock(at, freq=180, gain=0.0, length=0.18):
    """A knuckle on wood: a short low thump and a burst of filtered noise."""
    return [
        synth(length, "sine", f"{freq}", fx=["fade", "q", "0.001", str(length),
                                             str(length - 0.003)], at=at, gain=gain),
        synth(0.05, "brownnoise", fx=["bandpass", "900", "1.5q", "fade", "q", "0.001", "0.05",
                                      "0.045"], at=at, gain=gain - 3),
    ]


# --- the melody of kagome kagome (traditional) -------------------------------------------------

KAGOME = [
    ("A4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("A4", 1), ("G4", 1), (None, 2),        # かごめかごめ
    ("A4", 1), ("A4", 1), ("C5", 1), ("A4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("A4", 1),
    ("G4", 2),                                                                           # かごのなかのとりは
    ("G4", 1), ("A4", 1), ("C5", 1), ("C5", 1), ("A4", 1), ("C5", 1), ("D5", 2),        # いついつでやる
    ("D5", 1), ("C5", 1), ("A4", 1), ("C5", 1), ("A4", 1), ("A4", 1), ("G4", 2),        # よあけのばんに
    ("A4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("C5", 1), ("A4", 1), ("A4", 1), ("G4", 1),
    ("E4", 2),                                                                           # つるとかめがすべった
    ("A4", 1), ("A4", 1), ("G4", 1), ("A4", 1), ("A4", 1), ("G4", 1), ("E4", 1), ("G4", 1),
    ("A4", 3), (None, 3),                                                                # うしろのしょうめんだあれ
]


def melody_voices(notes, beat, start=0.0, transpose=1.0, detune_every=3, gain=0.0,
                  ring=1.8):
    voices = []
    t = start
    for i, (n, beats) in enumerate(notes):
        if n:
            # The box is old: every few notes one comes out a little flat.
            det = 0.988 if detune_every and i % detune_every == 2 else 1.0
            voices += music_box(note_freq(n) * transpose, t, ring=ring, gain=gain, detune=det)
        t += beats * beat
    return voices, t - start


def _bgm_basic():
    beat = 32.0 / sum(b for _, b in KAGOME)  # the tune once per loop
    voices, _ = melody_voices(KAGOME, beat, transpose=1.0, ring=2.6)
    # Room tone: a low, breathing hum under the box.
    voices.append(synth(36, "brownnoise", fx=["lowpass", "180", "tremolo", "0.1", "30"],
                        gain=-16))
    voices.append(synth(36, "sine", "55", fx=["tremolo", "0.13", "60"], gain=-26))
    # (sox's reverb must come last: a tremolo after it turns the mix to NaN.)
    return recipe(*voices, fx=["tremolo", "4.5", "8", "reverb", "60", "50", "80"],
                  peak=-12.0, loop=32.0, tail=3.0)


def _bgm_ending1():
    beat = 0.62
    voices, length = melody_voices(KAGOME, beat, start=0.5, transpose=0.5, detune_every=2,
                                   ring=3.0)
    voices.append(synth(length + 6, "sine", "73.4", fx=["tremolo", "0.2", "40",
                                                        "fade", "t", "3", str(length + 6), "5"],
                        gain=-20))
    return recipe(*voices, fx=["reverb", "80", "50", "100", "speed", "0.97"], peak=-12.0,
                  fade=0.01)


def _bgm_ending3():
    voices = []
    for i, (n, t) in enumerate([("D5", 0), ("A4", 5), ("D5", 10), ("E5", 15), ("A4", 20),
                                ("D5", 25), ("G4", 30), ("D5", 34)]):
        voices += rin(note_freq(n) * 0.5, t + 0.5, ring=6.0, gain=-2 if i % 2 else 0)
    voices.append(synth(40, "sine", "73.4", "sine", "110", fx=["fade", "t", "4", "40", "6",
                                                               "tremolo", "0.1", "30"],
                        gain=-14))
    voices.append(synth(40, "pinknoise", fx=["lowpass", "400", "fade", "t", "6", "40", "8"],
                        gain=-28))
    return recipe(*voices, fx=["reverb", "70", "40", "100"], peak=-12.0, fade=0.02)


def catalogue():
    C = {}
    C["bgm_basic.mp3"] = _bgm_basic()
    C["bgm_ending1.mp3"] = _bgm_ending1()
    C["bgm_ending3.mp3"] = _bgm_ending3()
    C["se_button.mp3"] = recipe(
        synth(0.1, "sine", "1250", fx=["fade", "q", "0.001", "0.1", "0.095"]),
        synth(0.03, "whitenoise", fx=["highpass", "2500", "fade", "q", "0.001", "0.03",
                                      "0.028"], gain=-10))
    C["se_switch.mp3"] = recipe(
        synth(0.02, "whitenoise", fx=["bandpass", "3000", "2q", "fade", "q", "0.001", "0.02",
                                      "0.018"]),
        synth(0.03, "whitenoise", fx=["bandpass", "2200", "2q", "fade", "q", "0.001", "0.03",
                                      "0.028"], at=0.06, gain=-2),
        synth(0.08, "sine", "420", fx=["fade", "q", "0.001", "0.08", "0.075"], at=0.06,
              gain=-8))
    C["se_lightoff.mp3"] = recipe(
        synth(0.02, "whitenoise", fx=["bandpass", "2600", "2q", "fade", "q", "0.001", "0.02",
                                      "0.018"]),
        synth(0.6, "sine", "48", fx=["fade", "q", "0.005", "0.6", "0.55"], at=0.1),
        synth(0.4, "brownnoise", fx=["lowpass", "140", "fade", "q", "0.005", "0.4", "0.38"],
              at=0.1, gain=-4), fx=["reverb", "30"])
    C["se_pray.mp3"] = recipe(*rin(1318.5, 0.0, ring=2.4), fx=["reverb", "40"])
    C["se_goodvibrations.mp3"] = recipe(
        synth(1.1, "square", "170", fx=["lowpass", "300", "tremolo", "9", "90",
                                        "fade", "h", "0.02", "1.1", "0.1"]),
        fx=["gain", "-3"])
    C["se_broom.mp3"] = recipe(
        synth(0.3, "pinknoise", fx=["bandpass", "3500", "0.7q", "fade", "h", "0.05", "0.3",
                                    "0.2"]),
        synth(0.3, "pinknoise", fx=["bandpass", "2800", "0.7q", "fade", "h", "0.05", "0.3",
                                    "0.2"], at=0.35, gain=-2))
    C["se_haircut.mp3"] = recipe(
        synth(0.06, "whitenoise", fx=["highpass", "4000", "fade", "q", "0.002", "0.06",
                                      "0.05"]),
        synth(0.09, "sine", "3400", "sine", "5100", fx=["fade", "q", "0.001", "0.09", "0.08"],
              at=0.03, gain=-10),
        synth(0.08, "whitenoise", fx=["highpass", "5000", "fade", "q", "0.002", "0.08",
                                      "0.07"], at=0.16, gain=-3),
        synth(0.12, "sine", "2900", fx=["fade", "q", "0.001", "0.12", "0.1"], at=0.18,
              gain=-12))
    C["se_blackcreture.mp3"] = recipe(
        *[synth(0.05, "brownnoise", fx=["bandpass", str(600 + 140 * i), "3q",
                                        "fade", "q", "0.003", "0.05", "0.04"],
                at=0.045 * i, gain=-i) for i in range(9)],
        synth(0.3, "sine", "90", fx=["fade", "q", "0.01", "0.3", "0.25"], gain=-10))
    C["se_hikagemono1.mp3"] = recipe(
        speak("ふふ", voice="ja+whisper", speed=90, pitch=20,
              fx=["pitch", "-300", "reverb", "60", "highpass", "300"]),
        synth(1.3, "pinknoise", fx=["bandpass", "1800", "1q", "fade", "h", "0.3", "1.3", "0.7"],
              gain=-12))
    C["se_levelup.mp3"] = recipe(
        *sum((music_box(note_freq(n), 0.16 * i, ring=1.4)
              for i, n in enumerate(["E5", "G5", "A5", "C6", "D6", "E6"])), []),
        fx=["reverb", "50"])
    C["se_letter.mp3"] = recipe(
        synth(0.25, "pinknoise", fx=["highpass", "1500", "tremolo", "28", "80",
                                     "fade", "h", "0.02", "0.25", "0.15"]),
        synth(0.35, "pinknoise", fx=["highpass", "1200", "tremolo", "17", "70",
                                     "fade", "h", "0.02", "0.35", "0.25"], at=0.3, gain=-3))
    beats = []
    for i in range(4):
        t = 0.8 * i
        beats += [synth(0.14, "sine", "52", fx=["fade", "q", "0.005", "0.14", "0.1"], at=t),
                  synth(0.16, "sine", "44", fx=["fade", "q", "0.005", "0.16", "0.12"],
                        at=t + 0.24, gain=-3)]
    C["se_outbreaktime1.mp3"] = recipe(*beats, fx=["lowpass", "200", "reverb", "20"])
    C["se_gameover1.mp3"] = recipe(
        synth(4.5, "sawtooth", "55", "sawtooth", "55.7", fx=["lowpass", "400",
                                                               "fade", "t", "2.5", "4.5",
                                                               "0.3"]),
        synth(2.2, "pinknoise", fx=["bandpass", "2400", "0.5q", "tremolo", "11", "60",
                                    "fade", "t", "1.2", "2.2", "0.3"], at=2.2, gain=-2),
        synth(2.0, "sine", "700:1200", fx=["tremolo", "7", "40", "fade", "t", "1.0", "2.0",
                                           "0.3"], at=2.4, gain=-8),
        fx=["reverb", "50"])
    C["se_gameover2.mp3"] = recipe(
        synth(0.12, "brownnoise", fx=["lowpass", "1500", "fade", "q", "0.004", "0.12", "0.1"]),
        synth(2.9, "sawtooth", "41", "sawtooth", "43.5", fx=["lowpass", "250",
                                                               "fade", "q", "0.002", "2.9",
                                                               "2.5"], gain=-1),
        synth(2.6, "sine", "1500:600", fx=["tremolo", "6", "50", "fade", "q", "0.01", "2.6",
                                           "2.0"], at=0.05, gain=-9),
        fx=["reverb", "60"])
    C["se_snsvoice1.mp3"] = recipe(
        speak("ありがとう", voice="ja+whisper", speed=100, pitch=30,
              fx=["highpass", "200", "reverb", "50", "pitch", "-150"], at=0.05))
    # The Heart Sutra's opening, chanted on one low note, with the wooden fish keeping time.
    sutra = ("かんじーざいぼーさー ぎょーじんはんにゃー はーらーみーたーじー "
             "しょーけんごーうんかいくー どーいっさいくーやく")
    voices = [speak(sutra, voice="ja", speed=95, pitch=5,
                    fx=["pitch", "-500", "lowpass", "2500", "reverb", "80", "60", "100"],
                    at=0.4)]
    voices += sum((knock(0.4 + 0.62 * i, freq=240, gain=-6, length=0.12) for i in range(15)),
                  [])
    C["se_okyou.mp3"] = recipe(*voices, fx=["reverb", "40"], fade=0.05)
    C["se_cursemisson1.mp3"] = recipe(
        synth(2.5, "sine", "220", "sine", "233", fx=["fade", "t", "0.4", "2.5", "1.4"]),
        synth(2.5, "pinknoise", fx=["bandpass", "500", "2q", "fade", "t", "1.0", "2.5", "1.0"],
              gain=-10), fx=["reverb", "70"])
    C["se_cursemissonse1.mp3"] = recipe(*rin(2093, 0.0, ring=0.7), *knock(0.0, 300, -6),
                                        fx=["reverb", "30"])
    C["se_cursemisson2se1.mp3"] = recipe(
        synth(0.5, "sine", "4186", "sine", "6270", fx=["fade", "q", "0.001", "0.5", "0.48"]),
        synth(0.2, "sine", "5200", fx=["fade", "q", "0.001", "0.2", "0.19"], at=0.12, gain=-8),
        fx=["reverb", "20"])
    C["se_cursemisson2se2.mp3"] = recipe(
        *rin(220, 0.0, ring=3.0),
        synth(2.8, "brownnoise", fx=["lowpass", "300", "fade", "h", "0.3", "2.8", "2.0"],
              gain=-10), fx=["reverb", "70"])
    C["se_cursemission4se1.mp3"] = recipe(
        synth(0.55, "sine", "80:60", fx=["fade", "q", "0.01", "0.55", "0.45"]),
        synth(0.3, "brownnoise", fx=["lowpass", "700", "tremolo", "20", "80",
                                     "fade", "h", "0.02", "0.3", "0.2"], gain=-6))
    C["se_cursemisson9se1.mp3"] = recipe(
        synth(0.55, "pinknoise", fx=["bandpass", "1200", "1q", "tremolo", "12", "90",
                                     "fade", "h", "0.03", "0.55", "0.2"]))
    C["se_cursemission9se1.mp3"] = recipe(
        synth(2.4, "sine", "130", "sine", "138.6", fx=["fade", "t", "0.05", "2.4", "1.6"]),
        speak("みた", voice="ja+whisper", speed=80, pitch=10,
              fx=["pitch", "-400", "reverb", "80"], at=0.7, gain=-2),
        fx=["reverb", "50"])
    C["se_cursemission10se1.mp3"] = recipe(*knock(0.0, 160, 0, 0.2),
                                           synth(0.05, "pinknoise", fx=[
                                               "highpass", "1500", "fade", "q", "0.001",
                                               "0.05", "0.045"], gain=-8))
    C["se_cursemission10se2.mp3"] = recipe(
        *knock(0.0, 150), *knock(0.35, 150, -1), *knock(0.7, 150, -2),
        synth(1.6, "sine", "300:280", "sine", "317", fx=["fade", "t", "0.2", "1.6", "1.0"],
              at=0.9, gain=-8), fx=["reverb", "50"])
    C["se_cursemission11se1.mp3"] = recipe(
        synth(0.4, "pinknoise", fx=["bandpass", "900", "0.6q", "fade", "h", "0.1", "0.4",
                                    "0.25"]),
        synth(0.7, "sawtooth", "95:80", fx=["lowpass", "900", "tremolo", "24", "70",
                                            "fade", "h", "0.05", "0.7", "0.4"],
              at=0.4, gain=-6), fx=["reverb", "30"])
    C["se_ending1.mp3"] = recipe(
        *rin(110, 0.0, ring=3.4),
        synth(3.4, "sine", "55", "sine", "58", fx=["fade", "t", "0.3", "3.4", "2"], gain=-6),
        fx=["reverb", "80"])
    C["se_ending3a.mp3"] = recipe(*rin(880, 0.0, ring=3.8), *rin(1318.5, 1.2, ring=2.6),
                                  fx=["reverb", "70"])
    return C
