#!/usr/bin/env python3
"""How much of Japan the gazetteer covers: asks tovalin-cli sites find for
the 47 prefectural seats and for the 26 cities of Tokyo outside its wards,
each narrowed to its prefecture, and counts those found under their own
name (a whole name or the name with 市 after it).

usage: places_coverage.py TOVALIN_CLI
"""

import json
import subprocess
import sys

# (prefecture, seat): the seats of the 47 prefectural governments.
SEATS = [
    ("北海道", "札幌"), ("青森", "青森"), ("岩手", "盛岡"), ("宮城", "仙台"), ("秋田", "秋田"),
    ("山形", "山形"), ("福島", "福島"), ("茨城", "水戸"), ("栃木", "宇都宮"), ("群馬", "前橋"),
    ("埼玉", "さいたま"), ("千葉", "千葉"), ("東京", "東京"), ("神奈川", "横浜"), ("新潟", "新潟"),
    ("富山", "富山"), ("石川", "金沢"), ("福井", "福井"), ("山梨", "甲府"), ("長野", "長野"),
    ("岐阜", "岐阜"), ("静岡", "静岡"), ("愛知", "名古屋"), ("三重", "津"), ("滋賀", "大津"),
    ("京都", "京都"), ("大阪", "大阪"), ("兵庫", "神戸"), ("奈良", "奈良"), ("和歌山", "和歌山"),
    ("鳥取", "鳥取"), ("島根", "松江"), ("岡山", "岡山"), ("広島", "広島"), ("山口", "山口"),
    ("徳島", "徳島"), ("香川", "高松"), ("愛媛", "松山"), ("高知", "高知"), ("福岡", "福岡"),
    ("佐賀", "佐賀"), ("長崎", "長崎"), ("熊本", "熊本"), ("大分", "大分"), ("宮崎", "宮崎"),
    ("鹿児島", "鹿児島"), ("沖縄", "那覇"),
]

# The 26 cities (市) of Tokyo Metropolis.
TOKYO_CITIES = [
    "八王子", "立川", "武蔵野", "三鷹", "青梅", "府中", "昭島", "調布", "町田", "小金井", "小平",
    "日野", "東村山", "国分寺", "国立", "福生", "狛江", "東大和", "清瀬", "東久留米", "武蔵村山",
    "多摩", "稲城", "羽村", "あきる野", "西東京",
]


def found(cli, name, prefecture):
    """The place's name when the gazetteer holds it under that name, else None."""
    run = subprocess.run(
        [cli, "sites", "find", f"{name}, {prefecture}", "--lang", "ja", "--json", "--limit", "3"],
        capture_output=True, text=True)
    if run.returncode != 0:
        return None
    for place in json.loads(run.stdout):
        if place["match"] != "near" and place["name"] in (name, name + "市", name + "都"):
            return place["name"]
    return None


def report(title, cli, pairs):
    missing = [name for prefecture, name in pairs if found(cli, name, prefecture) is None]
    print(f"{title}: {len(pairs) - len(missing)} of {len(pairs)} found")
    if missing:
        print("  missing: " + " ".join(missing))
    return len(missing)


def main(argv):
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    cli = argv[0]
    report("prefectural seats", cli, SEATS)
    report("cities of Tokyo outside the wards", cli, [("東京", c) for c in TOKYO_CITIES])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
