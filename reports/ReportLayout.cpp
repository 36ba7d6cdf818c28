#include "reports/ReportLayout.h"

#include "core/SortKey.h"
#include "record/DateText.h"
#include "record/SortedTextSet.h"
#include "reports/StyleCode.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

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

// Where a line that does not fit as a whole ends, from the start of rest:
// after the last word whose end is within width (at a word end exactly at
// width, or at the end of the text, the line ends there), unless that leaves
// more than half the line empty. The widths of the text up to each word end
// grow with the text, as fitByCharacters() takes too, so the first word end
// past the edge is searched for instead of measuring every word on the way:
// a broken line costs a few measures instead of one per word.
qsizetype breakLine(QByteArrayView rest, const TextMetrics& font, int width) {
    qsizetype end = nextWordEnd(rest, 0);
    if (end >= rest.size() || rest[end] != ' ')
        return fitByCharacters(rest, font, width);
    std::vector<qsizetype> ends{end};
    while (end < rest.size()) {
        end = nextWordEnd(rest, end + 1);
        ends.push_back(end);
    }
    const auto widthTo = [&](size_t i) { return font.width(rest.first(ends[i])); };
    // The first word end whose width reaches the edge, between lo (known
    // narrower; none yet) and hi (known to reach it; ends.size() for none).
    // The first guess is where the first word's width says the edge is;
    // each later one next to the last, or halfway once two missed.
    const int first = widthTo(0);
    size_t hi = ends.size();
    int hiWidth = 0;
    if (first >= width) {
        hi = 0;
        hiWidth = first;
    } else {
        size_t lo = 0;
        const double perUnit = double(ends[0]) / std::max(1, first);
        size_t guess = size_t(
            std::upper_bound(ends.begin(), ends.end(), qsizetype(perUnit * width)) - ends.begin());
        for (int misses = 0; hi - lo > 1; ++misses) {
            const size_t probe =
                misses < 2 && guess > lo && guess < hi ? guess : lo + (hi - lo) / 2;
            const int w = widthTo(probe);
            if (w < width) {
                lo = probe;
                guess = probe + 1;
            } else {
                hi = probe;
                hiWidth = w;
                guess = probe - 1;
            }
        }
    }
    if (hi == ends.size()) // every word fits: the end of the text
        return std::max<qsizetype>(ends.back(), 1);
    if (hiWidth == width)
        return std::max<qsizetype>(ends[hi], 1);
    // Up to and with the space before the word that went past the edge.
    const qsizetype length = hi == 0 ? 0 : ends[hi - 1] + 1;
    if (length == 0 || font.width(rest.first(length)) < width / 2)
        return fitByCharacters(rest, font, width);
    return length;
}

} // namespace

namespace {

bool holds(QByteArrayView text, char c) {
    return std::memchr(text.data(), c, size_t(text.size())) != nullptr;
}

// Whether text holds a byte below 14, as a tab (9) and a CR (13) are:
// eight bytes tested at a time.
bool holdsLowByte(QByteArrayView text) {
    constexpr uint64_t kOnes = 0x0101010101010101u;
    const auto low = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, sizeof w);
        return ((w - 14 * kOnes) & ~w & (0x80 * kOnes)) != 0;
    };
    const char* p = text.data();
    const qsizetype n = text.size();
    if (n < 8)
        return std::any_of(p, p + n, [](char c) { return static_cast<unsigned char>(c) < 14; });
    for (qsizetype i = 0; i + 8 <= n; i += 8) {
        if (low(p + i))
            return true;
    }
    return low(p + n - 8);
}

// wrapText for a text that is not one line without tab or CR.
void wrapLines(PageList& lines, QByteArrayView original, int n, const TextMetrics& font,
               int available) {
    QByteArray copy;
    if (holds(original, '\t')) {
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
        // The line ends at the CR LF when the text up to it fits, or when
        // all the rest fits; the shorter text is measured first, and the
        // rest, no narrower, only when the text up to the CR LF is exactly
        // as wide as the line.
        const int paragraph = crlf >= 0 ? font.width(rest.first(crlf)) : 0;
        if (crlf >= 0 &&
            (paragraph < available || (paragraph == available && font.width(rest) <= available))) {
            atCrlf = true;
            length = crlf;
        } else if (crlf < 0 && font.width(rest) <= available) {
            length = rest.size();
        } else {
            length = breakLine(rest, font, available);
        }
        lines.pushIndented(n, rest.first(length));
        pos += length + (atCrlf ? 2 : 0);
    }
}

// wrapText with the width left after the indent already measured.
inline void wrapToAvailable(PageList& lines, QByteArrayView original, int n,
                            const TextMetrics& font, int available) {
    // Most texts are one short line.
    if (original.isEmpty() || (!holdsLowByte(original) && font.width(original) <= available))
        lines.pushIndented(n, original);
    else
        wrapLines(lines, original, n, font, available);
}

// The width left on a line after n spaces of indent.
int availableWidth(int n, const TextMetrics& font, int width) {
    static const QByteArray spaces(256, ' ');
    return width - (n > 0 ? font.width(QByteArrayView(spaces).first(std::min(n, 256))) : 0);
}

} // namespace

void wrapText(PageList& lines, QByteArrayView original, int n, const TextMetrics& font, int width) {
    if (original.isEmpty()) {
        lines.pushIndented(n, {});
        return;
    }
    wrapToAvailable(lines, original, n, font, availableWidth(n, font, width));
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
    for (int i = 0; i < 2; ++i)
        m_available[size_t(i)] = availableWidth(int(kIndent.size()) * (i + 1), font, width);
    for (int f = 0; f < FieldCatalog::kFieldCount; ++f) {
        if (printsField(f) && f != m_groupBy)
            m_rowFields.push_back(f);
    }
}

namespace {

// The distinct texts of one field among the records, each record's text
// known by its id among them.
class DistinctTexts {
public:
    static constexpr uint32_t kLacks = UINT32_MAX;

    // No field gives every record the id 0.
    explicit DistinctTexts(int field) : m_field(field) {
        if (field < 0)
            m_texts.emplace_back();
    }
    // The id of the record's text; kLacks when it lacks the field.
    uint32_t add(const AddressRecord& rec) {
        if (m_field < 0)
            return 0;
        if (rec.fieldCount() <= m_field)
            return kLacks;
        const QByteArrayView v = rec.field(m_field);
        const auto [it, added] = m_ids.try_emplace(std::string_view(v.data(), size_t(v.size())),
                                                   uint32_t(m_texts.size()));
        if (added)
            m_texts.push_back(v);
        return it->second;
    }
    QByteArrayView text(uint32_t id) const { return m_texts[id]; }
    size_t count() const { return m_texts.size(); }

    // The place of each id in the report order: equal for texts equal
    // without regard to ASCII case; ranks[kLacks] is not there, a record
    // that lacks the field takes lacksRank, after every text.
    std::vector<uint32_t> ranks(uint32_t& lacksRank) const {
        std::vector<uint32_t> byText(m_texts.size());
        for (uint32_t id = 0; id < byText.size(); ++id)
            byText[id] = id;
        std::sort(byText.begin(), byText.end(), [&](uint32_t a, uint32_t b) {
            return SortKey::compareTexts(m_texts[a], m_texts[b]) < 0;
        });
        std::vector<uint32_t> rankOfId(m_texts.size());
        uint32_t rank = 0;
        for (size_t k = 0; k < byText.size(); ++k) {
            if (k > 0 && SortKey::compareTexts(m_texts[byText[k - 1]], m_texts[byText[k]]) != 0)
                ++rank;
            rankOfId[byText[k]] = rank;
        }
        lacksRank = rank + 1;
        return rankOfId;
    }

private:
    int m_field;
    std::unordered_map<std::string_view, uint32_t> m_ids;
    std::vector<QByteArrayView> m_texts;
};

// The records in report order, with the id of each one's Group By text.
struct ReportOrder {
    std::vector<const AddressRecord*> list;
    std::vector<uint32_t> groupIds;
    DistinctTexts groups;
};

// Compares texts only once per pair of distinct texts, and reads each
// record once before the sort: a full book does not stay in the cache.
ReportOrder reportOrder(const RecordList& records, int groupBy, int orderBy) {
    ReportOrder out{{}, {}, DistinctTexts(groupBy)};
    DistinctTexts orders(orderBy);
    struct Entry {
        uint64_t ranks; // Group By, Order By
        int32_t sequence;
        int32_t index; // the book's order among equal sequences
        uint32_t group;
        uint32_t order;
        const AddressRecord* rec;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(records.count()));
    for (int i = 0; i < records.count(); ++i) {
        const AddressRecord& rec = records.at(i);
        entries.push_back({0, rec.sequence(), i, out.groups.add(rec), orders.add(rec), &rec});
    }
    uint32_t groupLacks = 0;
    uint32_t orderLacks = 0;
    const std::vector<uint32_t> groupRanks = out.groups.ranks(groupLacks);
    const std::vector<uint32_t> orderRanks = orders.ranks(orderLacks);
    for (Entry& e : entries) {
        const uint32_t g = e.group == DistinctTexts::kLacks ? groupLacks : groupRanks[e.group];
        const uint32_t o = e.order == DistinctTexts::kLacks ? orderLacks : orderRanks[e.order];
        e.ranks = uint64_t(g) << 32 | o;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.ranks != b.ranks)
            return a.ranks < b.ranks;
        if (a.sequence != b.sequence)
            return a.sequence < b.sequence;
        return a.index < b.index;
    });
    out.list.reserve(entries.size());
    out.groupIds.reserve(entries.size());
    for (const Entry& e : entries) {
        out.list.push_back(e.rec);
        out.groupIds.push_back(e.group);
    }
    return out;
}

bool isBlankValue(QByteArrayView v) {
    return v.isEmpty() || v == QByteArrayView(" ");
}

} // namespace

std::vector<const AddressRecord*> ReportLayout::printList(const RecordList& records, int groupBy,
                                                          int orderBy) {
    return reportOrder(records, groupBy, orderBy).list;
}

QByteArrayView ReportLayout::shownText(const AddressRecord& rec, int field,
                                       DateText::Buffer& date) const {
    if (field != kDateField)
        return rec.field(field);
    return DateText::toDisplay(rec.field(field), m_dateFormat, date);
}

void ReportLayout::appendField(PageList& lines, int field, QByteArrayView text,
                               const QByteArray& indent) const {
    const size_t indented = indent.isEmpty() ? 0 : 1;
    if (m_fieldNames)
        lines.push_back(m_names[indented][size_t(field)]);
    if (text.isEmpty())
        lines.push_back(kBlank);
    else
        wrapToAvailable(lines, text, int(indent.size()) + 3, m_font, m_available[indented]);
}

void ReportLayout::appendRows(const AddressRecord& rec, ReportPages& pages) const {
    if (pages.currentList().size() > size_t(kMaxLinesPerList)) {
        pages.startList();
        // Room for a full list of records about this long.
        pages.currentList().reserve(kMaxLinesPerList + 64, 32 * kMaxLinesPerList);
    }
    PageList& lines = pages.currentList();
    const QByteArray& indent = m_groupBy >= 0 ? kIndent : kNoIndent;
    DateText::Buffer date;
    for (const int f : m_rowFields) {
        if (f >= rec.fieldCount())
            break;
        appendField(lines, f, shownText(rec, f, date), indent);
    }
    lines.push_back(kBlank);
    if (m_separatePages)
        lines.push_back(QByteArrayView(&kFormFeed, 1));
}

void ReportLayout::appendRow(const AddressRecord& rec, ReportPages& pages) const {
    ReportRow row;
    const int count = std::min(rec.fieldCount(), int(FieldCatalog::kFieldCount));
    for (int f = 0; f < count; ++f) {
        if (!printsField(f))
            continue;
        DateText::Buffer date;
        const QByteArrayView text = shownText(rec, f, date);
        row.push_back(text.isEmpty() ? kBlank : text.toByteArray());
    }
    pages.rows.push_back(std::move(row));
}

bool ReportLayout::buildBook(const RecordList& records, ReportPages& pages,
                             WorkProgress* progress) const {
    const ReportOrder order = reportOrder(records, m_groupBy, m_options.orderBy);
    if (!m_columns && pages.currentList().empty())
        pages.currentList().reserve(kMaxLinesPerList + 64, 32 * kMaxLinesPerList);
    const qint64 total = qint64(order.list.size());
    qint64 done = 0;
    auto append = [&](const AddressRecord& rec) {
        if (m_columns)
            appendRow(rec, pages);
        else
            appendRows(rec, pages);
        return stepOn(progress, ++done, total);
    };
    if (m_groupBy < 0) {
        for (const AddressRecord* rec : order.list) {
            if (!append(*rec))
                return false;
        }
        return true;
    }
    // The headings are the values the printed records hold, each exactly
    // once and in the pick lists' order (plain byte order), so that every
    // record prints once under its own value, also one the pick list or the
    // filter no longer holds.
    const DistinctTexts& values = order.groups;
    std::vector<const AddressRecord*> blank;
    std::vector<std::vector<const AddressRecord*>> members(values.count());
    for (size_t k = 0; k < order.list.size(); ++k) {
        const uint32_t id = order.groupIds[k];
        if (id == DistinctTexts::kLacks || isBlankValue(values.text(id)))
            blank.push_back(order.list[k]);
        else
            members[id].push_back(order.list[k]);
    }
    std::vector<uint32_t> headings;
    for (uint32_t id = 0; id < values.count(); ++id) {
        if (!members[id].empty())
            headings.push_back(id);
    }
    std::sort(headings.begin(), headings.end(), [&](uint32_t a, uint32_t b) {
        return SortedTextSet::less(values.text(a), values.text(b));
    });
    auto group = [&](const QByteArray& heading, const std::vector<const AddressRecord*>& list) {
        if (m_columns)
            pages.rows.push_back(ReportRow{kBlank});
        else
            pages.currentList().push_back(heading);
        for (const AddressRecord* rec : list) {
            if (!append(*rec))
                return false;
        }
        return true;
    };
    if (!blank.empty() && !group(kEmptyGroup, blank))
        return false;
    for (const uint32_t id : headings) {
        if (!group(styled(StyleCode::BoldUnderlined, values.text(id)), members[id]))
            return false;
    }
    return true;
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
