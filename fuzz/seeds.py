#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: every value of the shipped language files, the
way the window uses it, and markup meant to hurt; the shipped pictures, whole and damaged; the
language files themselves, whole and damaged; their tools' texts with queries for finding; the
shipped drawings' bodies, whole and damaged.

    seeds.py LANG_DIR OUT_DIR [PICTURE...] [DRAWING...]

makes OUT_DIR/markup, OUT_DIR/cells, OUT_DIR/picture, OUT_DIR/ini, OUT_DIR/find and
OUT_DIR/drawing, one file per input, named by its hash so that writing them again changes nothing.
"""
import configparser
import hashlib
import pathlib
import struct
import sys
import zlib

# The utility list as designed: 487 pixels wide; the category list 264.
UTILITY_LIST = 487
CATEGORY_LIST = 264


def utf16(text):
    return text.encode("utf-16-le", "surrogatepass")


def markup_input(text, width=UTILITY_LIST - 72, flags=0, points=9):
    """The markup target's input: width, style flags, base size, then the text."""
    return struct.pack("<hBB", width, flags, points - 1) + utf16(text)


def cells_input(name, tip="", tips=True, category=False, list_width=UTILITY_LIST):
    """The cells target's input: flags with the list width in 16s, then name, 0xFF, tip."""
    flags = (tips and 1) | (category and 2) | (min(list_width // 16, 63) << 2)
    return bytes([flags]) + utf16(name) + b"\xff" + utf16(tip)


def find_input(query, tools):
    """The find target's input: the query, then each tool's name, tip and keywords, split by NUL."""
    fields = [query] + [text for tool in tools for text in tool]
    return utf16("\0".join(fields))


def language_values(path):
    """(section, key, value) of a UTF-16LE language file with a byte-order mark."""
    raw = path.read_bytes()
    if not raw.startswith(b"\xff\xfe"):
        sys.exit(f"{path}: not UTF-16LE with a byte-order mark")
    ini = configparser.ConfigParser(delimiters=("=",), interpolation=None, strict=False)
    ini.optionxform = str
    ini.read_string(raw[2:].decode("utf-16-le"))
    for section in ini.sections():
        for key, value in ini.items(section):
            yield section, key, value


def hostile():
    """Markup a careless or hostile translator could write."""
    deep = "<font size=4>" * 1000 + "deep" + "</font>" * 1000
    return [
        deep,
        "<b>" * 1000 + "x" + "</b>" * 999,
        "<font color=#117700>" * 150 + "x" + "</font>" * 200 + "y",
        # Unclosed and half-made tags.
        "<font size=4",
        "<font size=4>never closed",
        "<font color=\"#117700>x",
        "<font size='4>x",
        "x</font",
        "<b",
        "</",
        "<>",
        "a<",
        "<br",
        "<font size=4><b><i><u>open",
        # Breaks.
        "<br>" * 500,
        "<br>" * 5000,
        "a<br><br/><br /></br><BR>b",
        # Sizes.
        "<font size=99999999999>huge</font>",
        "<font size=-99999999999>tiny</font>",
        "<font size=2147483648>x<font size=-2147483649>y",
        "<font size=+0>a<font size=-0>b<font size=00004>c",
        "<font size=4.5>a<font size=0x10>b<font size= >c",
        # Colours.
        "<font color=#GGGGGG>a<font color=#12345>b<font color=\"#1234567\">c",
        "<font color=>a<font color>b<font color=#>c<font color='#abcdef'>d",
        "<font color=\uff03117700>fullwidth hash",
        # Entities.
        "&amp;&lt;&gt;&quot;&nbsp;",
        "&bogus; &amp &#65; &#x41; &AMP; &&&&",
        "&lt;font size=4&gt;not a tag&lt;/font&gt;",
        # Lone characters.
        "<",
        "&",
        ">",
        "<" * 1000,
        "&" * 1000,
        "<a" * 1000,
        # NUL, controls and surrogate halves.
        "a\0b<b>\0</b>\0",
        "\t\r\n\x01\x1f\x7f",
        "\ud800",
        "\udc00",
        "a\ud800b\udc00c",
        "\udc00\ud800",
        "\U0001F600" * 20,
        "x" + "\U0001F600" * 200,
        "\ufeff\ufffe\uffff",
        # Long words and long values.
        "x" * 2000,
        "word " * 400,
        "x" * 100000,
        "word " * 20000,
        "<b>a</b>a" * 10000,
        "<" * 100000,
        "&" * 100000,
        "<a" * 50000,
        "\U0001F600" * 50000,
    ]


def write(folder, data):
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / hashlib.sha1(data).hexdigest()
    if not path.exists():
        path.write_bytes(data)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    lang, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    pictures = [pathlib.Path(p) for p in sys.argv[3:] if not p.endswith(".drawing")]
    drawings = [pathlib.Path(p) for p in sys.argv[3:] if p.endswith(".drawing")]
    markup_dir, cells_dir = out / "markup", out / "cells"
    count = 0

    for file in sorted(lang.glob("*.lng")):
        values = list(language_values(file))
        if not values:
            sys.exit(f"{file}: no values")
        tips = {key: value for section, key, value in values if section == "Windows Utils Tips"}
        for section, key, value in values:
            # The help label's text at its width, and every value in a narrow column.
            write(markup_dir, markup_input(value))
            write(markup_dir, markup_input(value, width=60, flags=1))
            if section == "Windows Utils" and key.startswith("GridCategories_"):
                write(cells_dir, cells_input(value, category=True, list_width=CATEGORY_LIST))
            elif section == "Windows Utils" and key in tips:
                write(cells_dir, cells_input(value, tips[key]))
                write(cells_dir, cells_input(value, tips[key], tips=False))
            else:
                write(cells_dir, cells_input(value))
            count += 1

    for text in hostile():
        for width, flags in ((UTILITY_LIST - 72, 0), (1, 0x07), (0, 0), (-1, 0xC0), (1000, 0x88)):
            write(markup_dir, markup_input(text, width, flags))
        write(cells_dir, cells_input(text))
        write(cells_dir, cells_input("Name", text))
        write(cells_dir, cells_input(text, category=True, list_width=CATEGORY_LIST))

    # Finding: each language's tools six at a time, with queries a user would type and a few no
    # one would.
    for file in sorted(lang.glob("*.lng")):
        values = list(language_values(file))
        texts = {(section, key): value for section, key, value in values}
        tools = [(texts[("Windows Utils", str(n))],
                  texts.get(("Windows Utils Tips", str(n)), ""),
                  texts.get(("Windows Utils Keywords", str(n)), ""))
                 for n in range(1, 80) if ("Windows Utils", str(n)) in texts]
        for first in range(0, len(tools), 6):
            group = tools[first:first + 6]
            name_words = group[0][0].split()
            tip_words = group[-1][1].split()
            queries = [name_words[0] if name_words else "", group[0][0].upper(),
                       " ".join(w[:3] for w in tip_words[:3]), group[1 % len(group)][2][:4],
                       "  " + (name_words[-1] if name_words else "") + "  ", ""]
            for query in queries:
                write(out / "find", find_input(query, group))
    for query in ("a " * 2000, "zz zy " * 600, "\u0451\u00c9\u0100\u017f \u00d7\u00f7", "\t\r\n",
                  "(ctrl+f)", "\u00ab\u00bb\"'"):
        write(out / "find", find_input(query, [("a" * 300, "a b " * 300, "zz " * 300)] * 4))

    # Pictures: whole, cut at a few places, with a byte changed, and with a header that claims
    # a huge size (CRC left wrong: the decoder must not trust it either way).
    for file in pictures:
        data = file.read_bytes()
        write(out / "picture", data)
        for cut in (8, 33, 60, len(data) // 2, len(data) - 1):
            write(out / "picture", data[:cut])
        write(out / "picture", data[: len(data) // 2] + bytes([data[len(data) // 2] ^ 0x5A]) + data[len(data) // 2 + 1 :])
        if data.startswith(b"\x89PNG"):
            write(out / "picture", data[:16] + struct.pack(">II", 65535, 65535) + data[24:])

    # Drawings: the body the fuzzer explores is the inflated one (past the checksum it cannot
    # forge); whole, cut, with a byte changed, and with a count that claims the most cells.
    for file in drawings:
        body = zlib.decompress(file.read_bytes()[8:])
        write(out / "drawing", body)
        for cut in (1, 7, len(body) // 3, len(body) - 1):
            write(out / "drawing", body[:cut])
        write(out / "drawing", body[: len(body) // 2] + bytes([body[len(body) // 2] ^ 0x5A]) + body[len(body) // 2 + 1 :])
        write(out / "drawing", body[:5] + struct.pack("<H", 65535) + body[7:])

    # Language files as bytes: whole, cut short, in the other encodings, and broken.
    for file in sorted(lang.glob("*.lng")):
        raw = file.read_bytes()
        text = raw[2:].decode("utf-16-le")
        write(out / "ini", raw[:65536])
        write(out / "ini", raw[:1001])
        write(out / "ini", b"\xef\xbb\xbf" + text.encode("utf-8")[:65536])
        write(out / "ini", b"\xfe\xff" + text.encode("utf-16-be")[:65536])
        write(out / "ini", text.encode("utf-8", "replace")[:65536])
    for broken in (b"", b"\xff\xfe", b"\xff\xfe[", b"[Windows Utils]\r\n1=\"", b"[[]]]=\r=\n[",
                   b"\xef\xbb\xbf\xc0\xaf\xed\xa0\x80\xf4\x90\x80\x80",
                   b"[Windows Utils]\n" + b"1=" + b"x" * 5000 + b"\n", b"\x00" * 64):
        write(out / "ini", broken)

    print(f"seeds: {count} language values, {len(hostile())} hostile texts, "
          f"{len(pictures)} pictures, {len(drawings)} drawings in {out}")


if __name__ == "__main__":
    main()
