/*
 * Makes the lines of one envelope from a record and places them for the preview window and the
 * page. The constructor composes and cuts every line once; the block methods then leave out empty
 * and unwanted lines, and the layout and description methods work from what remains.
 * includeCompany counts twice, in the constructor for the "Attn: " before the person and again in
 * addresseeBlock() for the company itself, so both need the same value for the lines to agree.
 */
#include "settings/EnvelopePreview.h"

#include "core/FieldCatalog.h"
#include "core/SortKey.h"

#include <cmath>

namespace vb {

namespace {

// The sizes must match before the loop, which reads b at a's positions.
bool sameIgnoringCase(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (SortKey::fold(uchar(a[i])) != SortKey::fold(uchar(b[i])))
            return false;
    return true;
}

// A record without a first name gets no person line, even when it has a last name. "Attn: "
// depends on the flag alone, not on whether the record names a company.
QByteArray personLine(const AddressRecord& r, bool includeCompany) {
    const QByteArray first = r.text(FieldId::FirstName);
    if (first.isEmpty())
        return {};
    QByteArray line = includeCompany ? QByteArray("Attn: ") : QByteArray();
    line += first + "  " + r.text(FieldId::LastName);
    return line;
}

// Each part depends on the one before it: no city means no line, and no state leaves out the zip
// as well. All three together read "Springfield, IL  62701".
QByteArray cityLine(const AddressRecord& r) {
    QByteArray line = r.text(FieldId::City);
    if (line.isEmpty())
        return {};
    const QByteArray state = r.text(FieldId::State);
    if (!state.isEmpty()) {
        line += ", " + state;
        if (!r.isEmpty(FieldId::Zip))
            line += "  " + r.text(FieldId::Zip);
    }
    return line;
}

// Rounds to the nearest unit, since a product such as 300 * 0.2 may fall just below the whole
// number and would lose a unit if cut off.
int inDevice(int dpi, double inches) {
    return int(std::lround(dpi * inches));
}

} // namespace

EnvelopePreview::EnvelopePreview(const SenderLines& returnLines, const AddressRecord& record,
                                 bool includeCompany) {
    for (size_t i = 0; i < m_return.size(); ++i)
        m_return[i] = returnLines[i].left(kReturnWidth);
    const auto cut = [](const QByteArray& t) { return t.left(kAddresseeWidth); };
    m_company = cut(record.text(FieldId::CompanyName));
    // The cut comes after the line is composed, so "Attn: " uses 6 of the 60 bytes and leaves 54
    // for the names.
    m_person = cut(personLine(record, includeCompany));
    m_address1 = cut(record.text(FieldId::Address1));
    m_address2 = cut(record.text(FieldId::Address2));
    m_city = cut(cityLine(record));
    m_country = cut(record.text(FieldId::Country));
    // Needs m_return and m_country already cut. Only the last two return lines are compared, each
    // as a whole: "France" is left out when one of them is "France", but not when it is "Paris,
    // France".
    m_includeCountry = !m_country.isEmpty() && !sameIgnoringCase(m_country, m_return[3]) &&
                       !sameIgnoringCase(m_country, m_return[4]);
}

QList<QByteArray> EnvelopePreview::returnBlock() const {
    QList<QByteArray> out;
    for (const QByteArray& line : m_return)
        if (!line.isEmpty())
            out.append(line);
    return out;
}

QList<QByteArray> EnvelopePreview::addresseeBlock(bool includeCompany, bool includePerson) const {
    // The table's order is the order on the envelope. The pairs refer to the members rather than
    // copy them, which is enough for the length of this call.
    const std::pair<const QByteArray&, bool> lines[] = {
        {m_company, includeCompany},
        {m_person, includePerson},
        {m_address1, true},
        {m_address2, true},
        {m_city, true},
        {m_country, m_includeCountry},
    };
    QList<QByteArray> out;
    for (const auto& [text, wanted] : lines)
        if (wanted && !text.isEmpty())
            out.append(text);
    return out;
}

QByteArray EnvelopePreview::description(bool includeCompany, bool includePerson) const {
    // Runs of white space a line is padded with read as one.
    const auto block = [](const char* title, const QList<QByteArray>& lines) {
        QList<QByteArray> parts;
        for (const QByteArray& line : lines) {
            // Tested after simplified(), because a line of blanks only becomes empty there and
            // would otherwise leave a stray comma in the list.
            if (const QByteArray part = line.simplified(); !part.isEmpty())
                parts.append(part);
        }
        return parts.isEmpty() ? QByteArray() : title + parts.join(", ") + '.';
    };
    const QByteArray from = block("From: ", returnBlock());
    const QByteArray to = block("To: ", addresseeBlock(includeCompany, includePerson));
    // The space is added only between two blocks; when one is empty, the sum is simply the other.
    return from.isEmpty() || to.isEmpty() ? from + to : from + ' ' + to;
}

std::vector<EnvelopeText> EnvelopePreview::previewTexts(bool includeCompany,
                                                        bool includePerson) const {
    std::vector<EnvelopeText> out;
    // The row comes from the line's index, not from the number of lines placed: the fourth line is
    // at 2 + 11 * 3 = 35 even when the third is empty.
    for (int i = 0; i < int(m_return.size()); ++i)
        if (!m_return[size_t(i)].isEmpty())
            out.push_back({2, 2 + 11 * i, false, m_return[size_t(i)]});
    // Six addressee lines at most, so the last one starts at 80 + 5 * 20 = 180, inside the
    // window's height of 230.
    int y = 80;
    for (const QByteArray& line : addresseeBlock(includeCompany, includePerson)) {
        out.push_back({150, y, true, line});
        y += 20;
    }
    return out;
}

std::vector<EnvelopeText> EnvelopePreview::pageTexts(const EnvelopeOptions& options,
                                                     const Device& device) const {
    std::vector<EnvelopeText> out;
    // The position is where the first line goes, and the others follow at the line height: 1.5
    // inches at 300 dpi with a height of 50 gives 450, 500, 550.
    const auto block = [&](const QList<QByteArray>& lines, EnvelopePoint at, int lineHeight,
                           bool large) {
        const int x = inDevice(device.dpiX, at.x);
        const int y = inDevice(device.dpiY, at.y);
        for (int i = 0; i < lines.size(); ++i)
            out.push_back({x, y + i * lineHeight, large, lines[i]});
    };
    block(returnBlock(), options.returnPosition, device.returnLineHeight, false);
    block(addresseeBlock(options.includeCompany, options.includePerson), options.addresseePosition,
          device.addresseeLineHeight, true);
    return out;
}

} // namespace vb
