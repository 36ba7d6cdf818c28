#!/usr/bin/python3
"""Reads and writes contact files with readers that are not ours.

check-vcf CARDS EXPECTED  every card parsed by vobject equals its record
check-csv FILE EXPECTED   the csv module reads the file into the expected rows
write-vcf EXPECTED CARDS  vobject writes a card for every record
check-uids CARDS AGAIN    every card has a UID of its own, the same in both files
check-khard CARDS EXPECTED DIR
                          khard lists every card, from a vdir of one file a card
                          made in DIR, with the names, organisation, phones and
                          e-mail of its record; khard's configuration and
                          HOME lie in DIR as well

EXPECTED is JSON: {"header": [...], "records": [[19 texts], ...]} in field
order (Company Name ... Notes), Notes with CR LF line breaks.
"""
import ast
import csv
import json
import os
import subprocess
import sys
import uuid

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


def read_cards(cards_path):
    with open(cards_path, encoding="utf-8", newline="") as f:
        return list(vobject.readComponents(f.read()))


def uids_of(cards_path):
    uids = []
    for i, card in enumerate(read_cards(cards_path)):
        found = card.contents.get("uid", [])
        same("%d UIDs" % i, len(found), 1)
        uids.append(found[0].value)
    return uids


def check_uids(cards_path, again_path):
    uids = uids_of(cards_path)
    for u in uids:
        if not u.startswith("urn:uuid:") or uuid.UUID(u[9:]).version != 5:
            fail("not a name-based UUID: %r" % u)
    same("distinct UIDs", len(set(uids)), len(uids))
    same("UIDs of the second export", uids_of(again_path), uids)


def check_khard(cards_path, expected_path, work):
    records = json.load(open(expected_path, encoding="utf-8"))["records"]
    with open(cards_path, encoding="utf-8", newline="") as f:
        text = f.read()
    vdir = os.path.join(work, "vdir")
    home = os.path.join(work, "home")
    os.makedirs(vdir)
    os.makedirs(home)
    # One file a card, as a vdir holds them.
    cards = [c + "END:VCARD\r\n" for c in text.split("END:VCARD\r\n") if c.strip()]
    same("cards", len(cards), len(records))
    for i, card in enumerate(cards):
        with open(os.path.join(vdir, "%03d.vcf" % i), "w", encoding="utf-8", newline="") as f:
            f.write(card)
    config = os.path.join(work, "khard.conf")
    with open(config, "w", encoding="utf-8") as f:
        f.write("[addressbooks]\n[[book]]\npath = %s\n[general]\ndefault_action = list\n" % vdir)
    env = {"PATH": "/usr/bin:/bin", "HOME": home, "LANG": "C.UTF-8",
           "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_DATA_HOME": os.path.join(home, ".local/share"),
           "XDG_CACHE_HOME": os.path.join(home, ".cache"),
           "XDG_STATE_HOME": os.path.join(home, ".local/state")}
    run = subprocess.run(
        ["khard", "-c", config, "list", "--parsable", "-F",
         "uid,first_name,last_name,organisations,phone_numbers,emails"],
        env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    out = run.stdout.decode("utf-8")
    err = run.stderr.decode("utf-8")
    if run.returncode != 0 or err.strip():
        fail("khard: exit %d\n%s" % (run.returncode, err))
    listed = {}
    for line in out.splitlines():
        fields = line.split("\t")
        same("khard's columns in %r" % line, len(fields), 6)
        listed[fields[0]] = fields[1:]
    by_uid = dict(zip(uids_of(cards_path), records))
    same("cards khard lists", sorted(listed), sorted(by_uid))

    def parsed(value):
        return ast.literal_eval(value) if value else {}

    for u, (first, last, orgs, phones, emails) in listed.items():
        r = by_uid[u]
        same("%s first name" % u, first, r[1])
        same("%s last name" % u, last, r[2])
        same("%s organisation" % u, parsed(orgs) or [], [[r[0]]])
        wanted = {}
        for kind, k in (("WORK, VOICE", 9), ("HOME, VOICE", 10), ("CELL", 11), ("FAX", 12)):
            if r[k]:
                wanted[kind] = [r[k]]
        same("%s phones" % u, parsed(phones), wanted)
        same("%s e-mail" % u, parsed(emails), {"INTERNET": [r[13]]} if r[13] else {})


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
    {"check-vcf": check_vcf, "check-csv": check_csv, "write-vcf": write_vcf,
     "check-uids": check_uids, "check-khard": check_khard}[sys.argv[1]](*sys.argv[2:])
