#include "reports/ReportLayout.h"

#include "core/SortKey.h"
#include "record/DateText.h"
#include "record/SortedTextSet.h"
#include "reports/StyleCode.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vb {

const QByteArray ReportLayout::kBlank(" ");
const QByteArray ReportLayout::kEmptyGroup("<EMPTY>");

namespace {
const QByteArray kNoIndent;
const QByteArray kIndent("   ");
} // namespace

namespace {

constexpr int kDateField = 17;

// The longest start of text, at least one character, narrower than width.
qsizetype fitByCharacters(QByteArrayView text, const TextMetrics& font, int width) {
    qsizetype lo = 1;
    qsizetype hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (font.width(text.first(mid)) < width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

qsizetype findCrlf(QByteArrayView text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    for (const char* p = begin; p < end;) {
        p = static_cast<const char*>(std::memchr(p, '\r', size_t(end - p)));
        if (!p)
            break;
        if (p + 1 < end && p[1] == '\n')
            return p - begin;
        ++p;
    }
    return -1;
}

qsizetype nextWordEnd(QByteArrayView text, qsizetype from) {
    qsizetype i = from;
    while (i < text.size() && text[i] != ' ' && text[i] != '\r')
        ++i;
    return i;
}

// Where a line that does not fit as a whole ends, from the start of rest.
qsizetype breakLine(QByteArrayView rest, const TextMetrics& font, int width) {
    qsizetype end = nextWordEnd(rest, 0);
    if (end >= rest.size() || rest[end] != ' ')
        return fitByCharacters(rest, font, width);
    qsizetype lastFit = -1;
    for (;;) {
        const int w = font.width(rest.first(end));
        if (w > width)
            break;
        if (w == width || end >= rest.size())
            return std::max<qsizetype>(end, 1);
        lastFit = end;
        end = nextWordEnd(rest, end + 1);
    }
    // Up to and with the space before the word that went past the edge,
    // unless that leaves more than half the line empty.
    const qsizetype length = lastFit + 1;
    if (lastFit < 0 || font.width(rest.first(length)) < width / 2)
        return fitByCharacters(rest, font, width);
    return length;
}

} // namespace

void wrapText(PageList& lines, QByteArrayView original, int n, const TextMetrics& font, int width) {
    if (original.isEmpty()) {
        lines.pushIndented(n, {});
        return;
    }
    static const QByteArray spaces(256, ' ');
    const int available =
        width - (n > 0 ? font.width(QByteArrayView(spaces).first(std::min(n, 256))) : 0);
    // Most texts are one short line.
    if (!original.contains('\t') && !original.contains('\r') && font.width(original) <= available) {
        lines.pushIndented(n, original);
        return;
    }
    QByteArray copy;
    if (original.contains('\t')) {
        copy = original.toByteArray();
        copy.replace('\t', ' ');
    }
    const QByteArrayView all = copy.isNull() ? original : QByteArrayView(copy);
    qsizetype pos = 0;
    while (pos < all.size()) {
        const QByteArrayView rest = all.sliced(pos);
        const qsizetype crlf = findCrlf(rest);
        qsizetype length;
        bool atCrlf = false;
        if (font.width(rest) <= available) {
            atCrlf = crlf >= 0;
            length = atCrlf ? crlf : rest.size();
        } else if (crlf >= 0 && font.width(rest.first(crlf)) < available) {
            atCrlf = true;
            length = crlf;
        } else {
            length = breakLine(rest, font, available);
        }
        lines.pushIndented(n, rest.first(length));
        pos += length + (atCrlf ? 2 : 0);
    }
}

ReportLayout::ReportLayout(const ReportOptions& options, const TextMetrics& font, int width,
                           int dateFormat)
    : m_options(options), m_font(font), m_width(width), m_dateFormat(dateFormat),
      m_columns(options.block.inColumns()),
      m_separatePages(options.block.isOn(OptionWord::SeparatePages)),
      m_fieldNames(options.block.isOn(OptionWord::FieldNames)),
      m_groupBy(ReportChoices::isGroupField(options.groupBy) ? options.groupBy : -1) {
    // Every record repeats these lines; they share one text each.
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        m_names[0][size_t(f)] = styled(StyleCode::ItalicUnderlined, FieldCatalog::shortName(f));
        m_names[1][size_t(f)] =
            styled(StyleCode::ItalicUnderlined, kIndent + FieldCatalog::shortName(f));
    }
}

namespace {

// Field comparison of the report order: fields a record lacks sort last.
int compareField(const AddressRecord& a, const AddressRecord& b, int f) {
    if (f < 0)
        return 0;
    const bool aHas = a.fieldCount() > f;
    const bool bHas = b.fieldCount() > f;
    if (!aHas || !bHas)
        return aHas == bHas ? 0 : (aHas ? -1 : 1);
    return SortKey::compareTexts(a.field(f), b.field(f));
}

bool isBlankValue(QByteArrayView v) {
    return v.isEmpty() || v == QByteArrayView(" ");
}

} // namespace

std::vector<const AddressRecord*> ReportLayout::printList(const RecordList& records, int groupBy,
                                                          int orderBy) {
    std::vector<const AddressRecord*> list;
    list.reserve(size_t(records.count()));
    for (int i = 0; i < records.count(); ++i)
        list.push_back(&records.at(i));
    std::stable_sort(list.begin(), list.end(), [=](const AddressRecord* a, const AddressRecord* b) {
        int c = compareField(*a, *b, groupBy);
        if (c == 0)
            c = compareField(*a, *b, orderBy);
        if (c != 0)
            return c < 0;
        return a->sequence() < b->sequence();
    });
    return list;
}

QByteArrayView ReportLayout::shownText(const AddressRecord& rec, int field,
                                       QByteArray& date) const {
    if (field != kDateField)
        return rec.field(field);
    date = DateText::toDisplay(rec.field(field), m_dateFormat);
    return date;
}

void ReportLayout::appendField(PageList& lines, int field, QByteArrayView text,
                               const QByteArray& indent) const {
    if (m_fieldNames)
        lines.push_back(m_names[indent.isEmpty() ? 0 : 1][size_t(field)]);
    if (text.isEmpty())
        lines.push_back(kBlank);
    else
        wrapText(lines, text, int(indent.size()) + 3, m_font, m_width);
}

void ReportLayout::appendRows(const AddressRecord& rec, ReportPages& pages) const {
    if (pages.currentList().size() > size_t(kMaxLinesPerList)) {
        pages.lists.emplace_back();
        // Room for a full list of records about this long.
        pages.currentList().reserve(kMaxLinesPerList + 64, 32 * kMaxLinesPerList);
    }
    PageList& lines = pages.currentList();
    const QByteArray& indent = m_groupBy >= 0 ? kIndent : kNoIndent;
    const int count = std::min(rec.fieldCount(), int(FieldCatalog::kFieldCount));
    QByteArray date;
    for (int f = 0; f < count; ++f) {
        if (printsField(f) && f != m_groupBy)
            appendField(lines, f, shownText(rec, f, date), indent);
    }
    lines.push_back(kBlank);
    if (m_separatePages)
        lines.push_back(QByteArray(1, kFormFeed));
}

void ReportLayout::appendRow(const AddressRecord& rec, ReportPages& pages) const {
    ReportRow row;
    const int count = std::min(rec.fieldCount(), int(FieldCatalog::kFieldCount));
    for (int f = 0; f < count; ++f) {
        if (!printsField(f))
            continue;
        QByteArray date;
        const QByteArrayView text = shownText(rec, f, date);
        row.push_back(text.isEmpty() ? kBlank : text.toByteArray());
    }
    pages.rows.push_back(std::move(row));
}

void ReportLayout::buildBook(const RecordList& records, ReportPages& pages) const {
    const std::vector<const AddressRecord*> list = printList(records, m_groupBy, m_options.orderBy);
    if (!m_columns && pages.currentList().empty())
        pages.currentList().reserve(kMaxLinesPerList + 64, 32 * kMaxLinesPerList);
    auto append = [&](const AddressRecord& rec) {
        if (m_columns)
            appendRow(rec, pages);
        else
            appendRows(rec, pages);
    };
    if (m_groupBy < 0) {
        for (const AddressRecord* rec : list)
            append(*rec);
        return;
    }
    // The headings are the values the printed records hold, each exactly
    // once and in the pick lists' order (plain byte order), so that every
    // record prints once under its own value, also one the pick list or the
    // filter no longer holds.
    std::vector<const AddressRecord*> blank;
    std::map<QByteArrayView, std::vector<const AddressRecord*>,
             bool (*)(QByteArrayView, QByteArrayView)>
        groups(&SortedTextSet::less);
    for (const AddressRecord* rec : list) {
        const QByteArrayView v = rec->field(m_groupBy);
        if (isBlankValue(v))
            blank.push_back(rec);
        else
            groups[v].push_back(rec);
    }
    auto group = [&](const QByteArray& heading, const std::vector<const AddressRecord*>& members) {
        if (m_columns)
            pages.rows.push_back(ReportRow{kBlank});
        else
            pages.currentList().push_back(heading);
        for (const AddressRecord* rec : members)
            append(*rec);
    };
    if (!blank.empty())
        group(kEmptyGroup, blank);
    for (const auto& [value, members] : groups)
        group(styled(StyleCode::BoldUnderlined, value), members);
}

void ReportLayout::buildRecord(const Texts& texts, ReportPages& pages) const {
    if (m_columns) {
        ReportRow row;
        for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
            if (printsField(f))
                row.push_back(texts[size_t(f)].isEmpty() ? kBlank : texts[size_t(f)]);
        }
        pages.rows.push_back(std::move(row));
        return;
    }
    PageList& lines = pages.currentList();
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        if (printsField(f))
            appendField(lines, f, texts[size_t(f)], kNoIndent);
    }
}

} // namespace vb
