#!/usr/bin/env python3
"""Writes the hand-made seed inputs of every fuzz target into corpus/<target>/.

The seeds are small, valid examples of what each decoder reads, so fuzzing
starts from the real formats instead of having to discover them. Run it
again after changing a format; fuzzing adds its own inputs beside these.
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def put(target, name, data):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("cp1252")
    with open(os.path.join(folder, "seed-" + name), "wb") as f:
        f.write(data)


# The link's frame checksum: CRC-16/USB (reflected polynomial 0xA001, start
# 0xFFFF, final inversion) with its two bytes exchanged, over sequence and
# payload, in upper-case hex.
def frame_crc(data):
    crc = 0xFFFF
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    crc ^= 0xFFFF
    return ((crc & 0xFF) << 8) | (crc >> 8)


def frame(sequence, payload):
    payload = payload.encode("cp1252") if isinstance(payload, str) else payload
    seq = b"%03d" % sequence
    return b"\x02" + b"%03d" % len(payload) + seq + payload + b"%04X" % frame_crc(seq + payload) + b"\x03"


assert frame(0, "102Z080201-1") == b"\x02012000102Z080201-19B29\x03"

PAYLOADS = [
    "102S080201-1", "101Z080301-1", "201192.0.2.7", "40221", "40220", "40211", "40210",
    "4031Lu 12/12 20:31:05 ", "4032Lu 12/12 20:31:05 F1ABC", "5011.35", "5011,35", "501N/A",
    "50245,5", "5211-85", "5212-105", "5213-70", "70111", "70110", "70121", "70120", "70131", "70130",
    "70211", "70210", "70221", "70220", "70241", "70240", "8011", "8010", "6011", "6017", "6019",
    "6021", "6022", "6023", "6024", "4011", "4012", "301F1ABC   Bonjour à tous",
    "202Z080301-1", "203F1ABC  ", "204f1abc@example.org", "205192.0.2.9", "206JN18DU", "207Valbrune",
    "208Jean", "182" + "F1ABC 10" + "F4XYZ 11" + "F5AAA 00",
]


def seeds_frame_reader():
    put("frame_reader", "one", b"\x00" + frame(0, "102Z080201-1"))
    stream = b"".join(frame(i, p) for i, p in enumerate(PAYLOADS[:12]))
    put("frame_reader", "stream", b"\x07" + stream)
    put("frame_reader", "garbage-then-frame", b"\x03" + b"zz\x02999\x02" + frame(5, "40221"))
    put("frame_reader", "bad-checksum", b"\x01" + frame(3, "40220")[:-5] + b"0000\x03" + frame(4, "40221"))
    put("frame_reader", "empty-payload", b"\x02" + frame(9, "") + frame(10, "8"))


def seeds_interpreter():
    for i, p in enumerate(PAYLOADS):
        put("interpreter", "%02d" % i, p)
    put("interpreter", "many", "\x1e".join(PAYLOADS))


def seeds_ini_file():
    settings = (
        "[Général]\r\nIndicatif=F1ABC \r\nLocator=JN18DU\r\nEmail=f1abc@example.org\r\nLocalite=Valbrune\r\n"
        "Prenom=Jean\r\nBip=1\r\nRafraichissement=2000\r\n[Système]\r\nAdresse Ip Relais=127.0.0.1\r\n"
        "Adresse Serveur Video=mms://127.0.0.1:8080\r\nAdresse Serveur Audio=127.0.0.1\r\n"
        "Adresse Ip ftp=127.0.0.1\r\nEntrée Audio=[WAVE_MAPPER]\r\n"
    )
    put("ini_file", "settings", settings)
    put("ini_file", "utf8", b"\xef\xbb\xbf" + settings.encode("utf-8"))
    put("ini_file", "comments", "; commentaire\n[Autre]\nclé = valeur \n[général]\nindicatif=F4XYZ\n[sans fin\nx")
    put("ini_file", "mixed-endings", "[A]\rB=1\r\nC=2\nD")


def packet_crc(data):
    table = []
    for i in range(256):
        c = i
        for _ in range(8):
            c = (c >> 1) ^ 0xEDB88320 if c & 1 else c >> 1
        table.append(c)
    table[0] = 0xAA
    v = 0xFFFFFFFF
    for b in data:
        v = (v >> 8) ^ table[(v ^ b) & 0xFF]
    return (v & 0xFFFF) ^ (v >> 16)


def datagrams(command, number, payload, limit):
    share = limit - 8
    pieces = [payload[i:i + share] for i in range(0, len(payload), share)] or [b""]
    out = []
    for index, piece in enumerate(pieces):
        fragment = index | (0x80 if index == len(pieces) - 1 else 0)
        out.append(struct.pack("<BHHBH", command, packet_crc(payload), number, fragment, len(piece)) + piece)
    return out


def record(tag, rate, bits, channels, long=False):
    r = struct.pack("<IIIII", tag, rate, bits, channels, 0)
    if long:
        r += struct.pack("<I", 2) + "avcodec".encode("utf-16-le") + bytes(130 - 14)
    return r


def seeds_reassembly():
    grams = datagrams(16, 1, record(7, 8000, 16, 1, True), 8000)
    grams += datagrams(32, 2, bytes(range(256)) * 3, 300)
    grams += datagrams(32, 3, b"\xd5" * 160, 8000)
    grams += datagrams(1, 4, b"", 8000)
    put("reassembly", "stream", b"".join(struct.pack("<H", len(g)) + g for g in grams))
    swapped = [grams[2], grams[1], grams[1], grams[3]]
    put("reassembly", "reordered", b"".join(struct.pack("<H", len(g)) + g for g in swapped))


def seeds_format_record():
    put("format_record", "pcm-short", record(1, 44100, 16, 2))
    put("format_record", "mulaw-long", record(7, 8000, 16, 1, True))
    put("format_record", "gsm-long", record(49, 8000, 16, 1, True))


def seeds_audio_decoder():
    tone = bytes((128 + int(100 * ((i % 20) - 10) / 10)) & 0xFF for i in range(1600))
    for tag in (1, 2, 6, 7, 17, 49, 85):
        put("audio_decoder", "record-%d" % tag, b"\x00" + record(tag, 8000, 16, 1) + tone)
    put("audio_decoder", "record-stereo", b"\x00" + record(17, 22050, 16, 2) + tone)
    # Every field given: tag, channels-1, rate, block align, bits, samples per block, pcm bits, piece.
    put("audio_decoder", "fields-ima", b"\x01" + struct.pack("<HBIHBHBB", 17, 0, 8000, 256, 4, 505, 1, 32) + tone)
    put("audio_decoder", "fields-gsm", b"\x01" + struct.pack("<HBIHBHBB", 49, 0, 8000, 65, 0, 320, 1, 9) + tone)
    put("audio_decoder", "fields-mp3", b"\x01" + struct.pack("<HBIHBHBB", 85, 0, 8000, 1, 0, 1152, 1, 40) + tone)
    # Real encoded streams: the start of the audio tests' fixtures.
    for tag, rate, name in ((66, 8000, "g723_1_8k"), (80, 16000, "mp2_16k"), (85, 8000, "mp3_8k_vbr"),
                            (85, 22050, "mp3_22k_cbr")):
        put("audio_decoder", "record-" + name, b"\x00" + record(tag, rate, 16, 1) + fixture_data(name)[:1200])
    put("audio_decoder", "record-34", b"\x00" + record(34, 8000, 16, 1) + tone[:640])
    put("audio_decoder", "fields-g723_1", b"\x01" + struct.pack("<HBIHBHBB", 66, 0, 8000, 24, 0, 240, 1, 5)
        + fixture_data("g723_1_8k")[:600])


def fixture_data(name):
    """The encoded bytes of a fixture's data chunk."""
    with open(os.path.join(HERE, "..", "audio", "fixtures", name + ".wav"), "rb") as f:
        wave = f.read()
    at = 12
    while at + 8 <= len(wave):
        chunk, size = wave[at:at + 4], struct.unpack("<I", wave[at + 4:at + 8])[0]
        if chunk == b"data":
            return wave[at + 8:at + 8 + size]
        at += 8 + size + (size & 1)
    raise ValueError(name)


def seeds_remote_name():
    for i, name in enumerate(["ControleVemor_Z080301-1.zip", "Z080301-1", "../etc/passwd", "a/b", "..",
                              "....zip", "nom avec blancs .zip", "é€ƒ.zip", "x\r\nDELE y", "a\\b"]):
        put("remote_name", "%02d" % i, name)
    put("remote_name", "long", "x" * 300)


def seeds_scenario_script():
    with open(os.path.join(HERE, "..", "..", "tools", "site_simulator", "scenarios", "demo.scenario"), "rb") as f:
        put("scenario_script", "demo", f.read())
    put("scenario_script", "steps",
        "# essai\nwait 100\nsend 40221\nraw 02 30 31\nexpect VHF_OUVRERELAIS\nclose\nreset\n")
    put("scenario_script", "bad", "wait -1\n")


if __name__ == "__main__":
    for name, make in list(globals().items()):
        if name.startswith("seeds_"):
            make()
    sys.exit(0)
