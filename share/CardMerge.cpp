#include "share/CardMerge.h"

#include "settings/VCardSyntax.h"
#include "settings/VCardWriter.h"

namespace vb {

namespace {

using Syntax = VCardSyntax;

// A part the card ended with a lone backslash would escape the separator
// after it: that backslash is made one of the text, which it read as already.
QByteArray joined(const std::vector<QByteArray>& parts, char sep) {
    QByteArray out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += sep;
        out += parts[i];
        qsizetype run = 0;
        while (run < parts[i].size() && parts[i][parts[i].size() - 1 - run] == '\\')
            ++run;
        if (run % 2 == 1 && i + 1 < parts.size())
            out += '\\';
    }
    return out;
}

// A quoted-printable value ending in "=" (a soft break with nothing after it)
// reads as if the "=" were not there; so it goes, and an "=" it leaves at the
// end, which was a character of the value, is written as =3D.
QByteArray withoutSoftBreak(QByteArray line) {
    if (!line.endsWith('='))
        return line;
    line.chop(1);
    if (line.endsWith('=') && Syntax::valueColon(line) < line.size() - 1) {
        line.chop(1);
        line += "=3D";
    }
    return line;
}

std::vector<QByteArray> owned(const std::vector<QByteArrayView>& views) {
    std::vector<QByteArray> out;
    out.reserve(views.size());
    for (QByteArrayView v : views)
        out.push_back(v.toByteArray());
    return out;
}

// The lines of one card being rewritten.
class Card {
public:
    Card(const VCardReader::CardSource& source) : m_lines(source.lines) {
        m_removed.assign(m_lines.size(), false);
        // A card inside the card (an AGENT, say) is none of the book's business.
        int depth = 0;
        for (int i = 0; i < int(m_lines.size()); ++i) {
            const bool card = Syntax::equalsNoCase(value(i).trimmed(), "VCARD");
            if (card && Syntax::equalsNoCase(nameOf(i), "BEGIN"))
                ++depth;
            m_nested.push_back(depth != 1);
            if (card && Syntax::equalsNoCase(nameOf(i), "END") && depth > 0 && --depth == 0 &&
                m_end < 0)
                m_end = i;
        }
        m_openAtEnd = depth;
    }

    // A quoted-printable value of an old card must not gain blanks, nor end
    // in a soft break that would take the next line in.
    static void appendLine(const QByteArray& line, QByteArray& out) {
        const qsizetype colon = Syntax::valueColon(line);
        if (colon > 0 &&
            QByteArrayView(line).first(colon).toByteArray().toUpper().contains("QUOTED-PRINTABLE"))
            out += withoutSoftBreak(line) + "\r\n";
        else
            VCardWriter::appendFolded(line, out);
    }

    // The first line of the property, from line from on; -1 when none.
    int find(QByteArrayView name, int from = 0) const {
        for (int i = from; i < int(m_lines.size()); ++i)
            if (!m_removed[size_t(i)] && !m_nested[size_t(i)] &&
                Syntax::equalsNoCase(nameOf(i), name))
                return i;
        return -1;
    }
    QByteArrayView nameOf(int i) const {
        const qsizetype colon = Syntax::valueColon(m_lines[size_t(i)]);
        return colon > 0 ? Syntax::name(QByteArrayView(m_lines[size_t(i)]).first(colon))
                         : QByteArrayView();
    }
    QByteArrayView value(int i) const {
        const QByteArray& line = m_lines[size_t(i)];
        const qsizetype colon = Syntax::valueColon(line);
        return colon > 0 ? QByteArrayView(line).sliced(colon + 1) : QByteArrayView();
    }
    // A new value in the line, in UTF-8 with the escapes of vCard 3.0: the
    // parameters that told how the old one was encoded go, and so does
    // dropParam.
    void setValue(int i, const QByteArray& value, QByteArrayView dropParam = {},
                  QByteArrayView addParam = {}) {
        const QByteArray& line = m_lines[size_t(i)];
        const QByteArrayView head = QByteArrayView(line).first(Syntax::valueColon(line));
        const std::vector<QByteArrayView> parts = Syntax::split(head, ';', true);
        QByteArray out = parts[0].toByteArray();
        for (size_t k = 1; k < parts.size(); ++k) {
            const QByteArrayView p = parts[k].trimmed();
            const qsizetype eq = p.indexOf('=');
            const QByteArrayView key = eq < 0 ? p : p.first(eq);
            if (Syntax::equalsNoCase(key, "ENCODING") || Syntax::equalsNoCase(key, "CHARSET") ||
                Syntax::equalsNoCase(p, "QUOTED-PRINTABLE") ||
                (!dropParam.isEmpty() && Syntax::equalsNoCase(key, dropParam)))
                continue;
            out += ';';
            out += parts[k];
        }
        if (!addParam.isEmpty())
            out += ';' + addParam.toByteArray();
        m_lines[size_t(i)] = out + ':' + value;
    }
    void remove(int i) { m_removed[size_t(i)] = true; }
    void add(const QByteArray& line) { m_added.push_back(line); }

    QByteArray text() const {
        QByteArray out;
        // New lines go before the card's own END; a card cut off before it
        // (or inside a card of its own) has what is open closed first.
        const int end = m_end >= 0 ? m_end : int(m_lines.size());
        for (int i = 0; i < end; ++i)
            if (!m_removed[size_t(i)])
                appendLine(m_lines[size_t(i)], out);
        for (int d = m_end >= 0 ? 1 : m_openAtEnd; d > 1; --d)
            out += "END:VCARD\r\n";
        for (const QByteArray& line : m_added)
            VCardWriter::appendFolded(line, out);
        if (m_end < 0) {
            out += "END:VCARD\r\n";
            return out;
        }
        for (int i = end; i < int(m_lines.size()); ++i)
            if (!m_removed[size_t(i)])
                appendLine(m_lines[size_t(i)], out);
        return out;
    }

private:
    std::vector<QByteArray> m_lines;
    std::vector<bool> m_removed;
    std::vector<bool> m_nested;
    std::vector<QByteArray> m_added;
    int m_end = -1;      // the line of the card's own END, -1 when it has none
    int m_openAtEnd = 0; // cards still open after the last line
};

class Merge {
public:
    Merge(const MappedCard& base, const ContactTexts& now)
        : m_base(base.texts), m_now(now), m_origin(base.source.origins), m_card(base.source) {}

    QByteArray run(QByteArrayView newUid) {
        names();
        address();
        numbers();
        categories();
        single(FieldId::Notes, "NOTE", true);
        single(FieldId::Date, VCardWriter::kDateProperty, false);
        if (!newUid.isEmpty()) {
            const int uid = m_card.find("UID");
            if (uid >= 0)
                m_card.setValue(uid, newUid.toByteArray());
            else
                m_card.add("UID:" + newUid.toByteArray());
        }
        return m_card.text();
    }

private:
    bool changed(int f) const { return m_base[size_t(f)] != m_now[size_t(f)]; }
    QByteArray esc(int f) const { return VCardWriter::escaped(m_now[size_t(f)]); }
    // The new text of a field where it changed, else the card's own.
    QByteArray part(int f, QByteArrayView raw) const {
        return changed(f) ? esc(f) : raw.toByteArray();
    }

    void names() {
        const bool person = changed(FieldId::FirstName) || changed(FieldId::LastName);
        if (person) {
            const int n = m_card.find("N");
            if (n >= 0) {
                std::vector<QByteArray> parts = owned(Syntax::split(m_card.value(n), ';'));
                parts.resize(std::max<size_t>(parts.size(), 5));
                parts[0] = part(FieldId::LastName, parts[0]);
                parts[1] = part(FieldId::FirstName, parts[1]);
                m_card.setValue(n, joined(parts, ';'));
            } else {
                m_card.add("N:" + esc(FieldId::LastName) + ';' + esc(FieldId::FirstName) + ";;;");
            }
        }
        if (changed(FieldId::CompanyName)) {
            const int org = m_card.find("ORG");
            if (org >= 0) {
                std::vector<QByteArray> parts = owned(Syntax::split(m_card.value(org), ';'));
                parts[0] = esc(FieldId::CompanyName);
                m_card.setValue(org, joined(parts, ';'));
            } else {
                m_card.add("ORG:" + esc(FieldId::CompanyName));
            }
        }
        // FN names the person, or the company when the card names nobody.
        const bool nobody =
            m_base[FieldId::FirstName].isEmpty() && m_base[FieldId::LastName].isEmpty();
        if (person || (nobody && changed(FieldId::CompanyName))) {
            const QByteArray fn = VCardWriter::escaped(VCardWriter::fullName(
                m_now[FieldId::CompanyName], m_now[FieldId::FirstName], m_now[FieldId::LastName]));
            const int at = m_card.find("FN");
            if (at >= 0)
                m_card.setValue(at, fn);
            else
                m_card.add("FN:" + fn);
        }
    }

    void address() {
        bool any = false;
        bool empty = true;
        for (int f = FieldId::Address1; f <= FieldId::Country; ++f) {
            any = any || changed(f);
            empty = empty && m_now[size_t(f)].isEmpty();
        }
        if (!any)
            return;
        const int adr = m_origin[FieldId::Address1];
        if (adr < 0) {
            m_card.add("ADR;TYPE=WORK:;" + esc(FieldId::Address2) + ';' + esc(FieldId::Address1) +
                       ';' + esc(FieldId::City) + ';' + esc(FieldId::State) + ';' +
                       esc(FieldId::Zip) + ';' + esc(FieldId::Country));
            return;
        }
        if (empty) {
            m_card.remove(adr);
            return;
        }
        std::vector<QByteArray> c = owned(Syntax::split(m_card.value(adr), ';'));
        c.resize(std::max<size_t>(c.size(), 7));
        // The book read Address 2 from the post office box when the extended
        // address was empty, and split a street of several lines.
        const bool fromBox = c[1].isEmpty() && !c[0].isEmpty();
        const bool lines = Syntax::unescape(c[2]).contains('\n');
        if (changed(FieldId::Address1) || lines)
            c[2] = esc(FieldId::Address1);
        if (changed(FieldId::Address2) || lines) {
            if (fromBox && !lines)
                c[0] = esc(FieldId::Address2);
            else
                c[1] = esc(FieldId::Address2);
        }
        c[3] = part(FieldId::City, c[3]);
        c[4] = part(FieldId::State, c[4]);
        c[5] = part(FieldId::Zip, c[5]);
        c[6] = part(FieldId::Country, c[6]);
        m_card.setValue(adr, joined(c, ';'));
    }

    void numbers() {
        struct Kind {
            int field;
            const char* property;
        };
        static constexpr Kind kKinds[] = {{FieldId::Phone1, "TEL;TYPE=WORK,VOICE"},
                                          {FieldId::Phone2, "TEL;TYPE=HOME,VOICE"},
                                          {FieldId::Cellular, "TEL;TYPE=CELL"},
                                          {FieldId::Fax, "TEL;TYPE=FAX"},
                                          {FieldId::Email, "EMAIL;TYPE=INTERNET"}};
        for (const Kind& k : kKinds) {
            if (!changed(k.field))
                continue;
            const int at = m_origin[size_t(k.field)];
            const QByteArray& text = m_now[size_t(k.field)];
            // A number typed like a tel: link is a text, as the writer marks it.
            const bool tel = k.field != FieldId::Email;
            const QByteArrayView value = tel && ContactText::isTelUri(text)
                                             ? QByteArrayView("VALUE=text")
                                             : QByteArrayView();
            if (text.isEmpty()) {
                if (at >= 0)
                    m_card.remove(at);
            } else if (at >= 0) {
                m_card.setValue(at, esc(k.field), tel ? "VALUE" : "", value);
            } else {
                m_card.add(QByteArray(k.property) +
                           (value.isEmpty() ? QByteArray() : ';' + value.toByteArray()) + ':' +
                           esc(k.field));
            }
        }
    }

    void categories() {
        constexpr int kFields[3] = {FieldId::Type, FieldId::Category1, FieldId::Category2};
        if (!changed(kFields[0]) && !changed(kFields[1]) && !changed(kFields[2]))
            return;
        std::vector<int> at;
        std::vector<QByteArray> items;
        for (int i = m_card.find("CATEGORIES"); i >= 0; i = m_card.find("CATEGORIES", i + 1)) {
            at.push_back(i);
            for (QByteArrayView item : Syntax::split(m_card.value(i), ','))
                items.push_back(item.toByteArray());
        }
        items.resize(std::max<size_t>(items.size(), 3));
        for (size_t k = 0; k < 3; ++k)
            items[k] = part(kFields[k], items[k]);
        // Empty places stay inside the list, so that each category keeps its
        // place; at its end they go.
        while (!items.empty() && items.back().isEmpty())
            items.pop_back();
        for (size_t k = at.empty() ? 0 : 1; k < at.size(); ++k)
            m_card.remove(at[k]);
        if (items.empty()) {
            if (!at.empty())
                m_card.remove(at[0]);
        } else if (at.empty()) {
            m_card.add("CATEGORIES:" + joined(items, ','));
        } else {
            m_card.setValue(at[0], joined(items, ','));
        }
    }

    // A field of one property of its own; the book joins several NOTEs into
    // its Notes, so a changed Notes takes the place of them all.
    void single(int f, QByteArrayView name, bool all) {
        if (!changed(f))
            return;
        const int first = m_card.find(name);
        if (all)
            for (int i = m_card.find(name, first + 1); first >= 0 && i >= 0;
                 i = m_card.find(name, i + 1))
                m_card.remove(i);
        if (m_now[size_t(f)].isEmpty()) {
            if (first >= 0)
                m_card.remove(first);
        } else if (first >= 0) {
            m_card.setValue(first, esc(f));
        } else {
            m_card.add(name.toByteArray() + ':' + esc(f));
        }
    }

    const ContactTexts& m_base;
    const ContactTexts& m_now;
    const ContactChoice::Origins& m_origin;
    Card m_card;
};

} // namespace

QByteArray CardMerge::merged(const MappedCard& base, const ContactTexts& now) {
    return Merge(base, now).run({});
}

QByteArray CardMerge::merged(const MappedCard& base, const ContactTexts& now,
                             QByteArrayView newUid) {
    return Merge(base, now).run(newUid);
}

QByteArray CardMerge::fresh(const ContactTexts& texts, QByteArrayView uid) {
    AddressRecord rec;
    rec.setTexts(std::span<const QByteArray>(texts.data(), texts.size()));
    QByteArray out;
    VCardWriter().appendCard(rec, out, uid);
    return out;
}

} // namespace vb
