#!/usr/bin/python3
"""Reads and writes contact files with readers that are not ours.

check-vcf CARDS EXPECTED  every card parsed by vobject equals its record
check-csv FILE EXPECTED   the csv module reads the file into the expected rows
write-vcf EXPECTED CARDS  vobject writes a card for every record

EXPECTED is JSON: {"header": [...], "records": [[19 texts], ...]} in field
order (Company Name ... Notes), Notes with CR LF line breaks.
"""
import csv
import json
import sys

import vobject

FIELDS = ["Company Name", "First Name", "Last Name", "Address 1", "Address 2", "City",
          "State", "Zip", "Country", "Phone 1", "Phone 2", "Cellular", "Fax", "Email",
          "Type", "Category 1", "Category 2", "Date", "Notes"]
TEL = {"WORK": 9, "HOME": 10, "CELL": 11, "FAX": 12}


def fail(message):
    print(message)
    sys.exit(1)


def same(what, got, wanted):
    if got != wanted:
        fail("%s: %r, expected %r" % (what, got, wanted))


def trimmed(values):
    values = list(values)
    while values and values[-1] == "":
        values.pop()
    return values


def check_vcf(cards_path, expected_path):
    records = json.load(open(expected_path, encoding="utf-8"))["records"]
    with open(cards_path, encoding="utf-8", newline="") as f:
        cards = list(vobject.readComponents(f.read()))
    same("cards", len(cards), len(records))
    for i, (card, r) in enumerate(zip(cards, records)):
        c = card.contents
        same("%d ORG" % i, c["org"][0].value[0] if "org" in c else "", r[0])
        same("%d N family" % i, card.n.value.family, r[2])
        same("%d N given" % i, card.n.value.given, r[1])
        adr = c["adr"][0].value if "adr" in c else None
        got = [adr.street, adr.extended, adr.city, adr.region, adr.code, adr.country] if adr \
            else [""] * 6
        same("%d ADR" % i, got, r[3:9])
        tels = ["", "", "", ""]
        for tel in c.get("tel", []):
            kinds = [t.upper() for t in tel.params.get("TYPE", [])]
            slot = next(TEL[k] for k in ("FAX", "CELL", "HOME", "WORK") if k in kinds)
            tels[slot - 9] = tel.value
        same("%d TEL" % i, tels, r[9:13])
        same("%d EMAIL" % i, c["email"][0].value if "email" in c else "", r[13])
        cats = c["categories"][0].value if "categories" in c else []
        same("%d CATEGORIES" % i, trimmed(cats), trimmed(r[14:17]))
        note = c["note"][0].value if "note" in c else ""
        same("%d NOTE" % i, note, r[18].replace("\r\n", "\n"))


def check_csv(csv_path, expected_path):
    expected = json.load(open(expected_path, encoding="utf-8"))
    with open(csv_path, encoding="utf-8", newline="") as f:
        rows = list(csv.reader(f))
    same("header", rows[0], expected["header"])
    columns = [FIELDS.index(h) for h in expected["header"]]
    same("rows", len(rows) - 1, len(expected["records"]))
    for i, (row, r) in enumerate(zip(rows[1:], expected["records"])):
        same("row %d" % i, row, [r[k] for k in columns])


def write_vcf(expected_path, cards_path):
    records = json.load(open(expected_path, encoding="utf-8"))["records"]
    out = []
    for r in records:
        card = vobject.vCard()
        card.add("n").value = vobject.vcard.Name(family=r[2], given=r[1])
        card.add("fn").value = (r[1] + " " + r[2]).strip() or r[0]
        card.add("org").value = [r[0]]
        if any(r[3:9]):
            card.add("adr").value = vobject.vcard.Address(
                street=r[3], extended=r[4], city=r[5], region=r[6], code=r[7], country=r[8])
        for kind, k in (("WORK", 9), ("HOME", 10), ("CELL", 11), ("FAX", 12)):
            if r[k]:
                tel = card.add("tel")
                tel.value = r[k]
                tel.type_param = kind
        if r[13]:
            card.add("email").value = r[13]
        if any(r[14:17]):
            card.add("categories").value = trimmed(r[14:17])
        if r[18]:
            card.add("note").value = r[18].replace("\r\n", "\n")
        if r[17]:
            card.add("x-vellbook-date").value = r[17]
        out.append(card.serialize())
    with open(cards_path, "w", encoding="utf-8", newline="") as f:
        f.write("".join(out))


if __name__ == "__main__":
    {"check-vcf": check_vcf, "check-csv": check_csv, "write-vcf": write_vcf}[sys.argv[1]](
        *sys.argv[2:])
