/*
 * Builds a sorted list of label products from a folder of XML template files. load reads the paper
 * sizes, then parses the template files in parallel into separate catalogues, joins their entries
 * in file-name order and calls finish. Reader only records what a template says, usable or not;
 * finish then follows equivalents to their originals, fills in page sizes by paper id and drops
 * what cannot be offered. It therefore has to run after all papers and entries are in. Lengths are
 * kept in points, 72 to the inch, and find gives positions in the sorted list.
 */
#include "settings/LabelCatalog.h"

#include "core/InputFile.h"

#include <QDir>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <future>
#include <iterator>
#include <thread>

namespace vb {

namespace {

// The size id of a template that gives its own page width and height. The paper file may not
// define it.
const QString kOtherPaper = QStringLiteral("Other");

// The line break keeps brand "A" with part "BC" apart from brand "AB" with part "C".
QString key(const QString& brand, const QString& part) {
    return brand + QLatin1Char('\n') + part;
}

bool wantedCategory(const QStringList& categories) {
    return categories.contains(QLatin1String("mail")) ||
           categories.contains(QLatin1String("label"));
}

// A natural order for part numbers: runs of digits compare by value.
int comparePart(const QString& a, const QString& b) {
    // "A9" comes before "A10": the letters match, then the digit runs 9 and 10 are compared as
    // numbers.
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype ie = i;
            qsizetype je = j;
            while (ie < a.size() && a[ie].isDigit())
                ++ie;
            while (je < b.size() && b[je].isDigit())
                ++je;
            // Leading zeros do not make a number larger.
            qsizetype is = i;
            qsizetype js = j;
            // The last digit always stays, so "000" counts as "0".
            while (is + 1 < ie && a[is] == QLatin1Char('0'))
                ++is;
            while (js + 1 < je && b[js] == QLatin1Char('0'))
                ++js;
            // Without leading zeros the number with more digits is the larger. Nothing is
            // converted to an integer, so a long run cannot overflow.
            if (ie - is != je - js)
                return ie - is < je - js ? -1 : 1;
            const int c = QStringView(a).mid(is, ie - is).compare(QStringView(b).mid(js, je - js));
            if (c != 0)
                return c;
            i = ie;
            j = je;
            continue;
        }
        const QChar x = a[i].toCaseFolded();
        const QChar y = b[j].toCaseFolded();
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // "A07" and "a7" get this far; the exact comparison orders them, so only identical parts give
    // 0.
    return a.compare(b);
}

} // namespace

// Reads one file's elements into the catalogue's entries.
class LabelCatalog::Reader {
public:
    Reader(QIODevice& in, LabelCatalog& catalog) : m_xml(&in), m_catalog(catalog) {}

    void paperSizes() {
        if (!root(u"Glabels-paper-sizes"))
            return;
        while (nextChild(u"Paper-size")) {
            const QXmlStreamAttributes a = m_xml.attributes();
            const QString id = a.value(QLatin1String("id")).toString();
            const std::optional<double> w = length(a.value(QLatin1String("width")));
            const std::optional<double> h = length(a.value(QLatin1String("height")));
            m_xml.skipCurrentElement();
            if (m_xml.hasError())
                return;
            if (!id.isEmpty() && id != kOtherPaper && sized(w) && sized(h) &&
                !m_catalog.m_papers.contains(id))
                m_catalog.m_papers.insert(id, {*w, *h});
        }
    }

    void templates() {
        if (!root(u"Glabels-templates"))
            return;
        while (nextChild(u"Template")) {
            Entry e = entry();
            // Only a template read to its end counts.
            if (m_xml.hasError())
                return;
            if (e.product.brand.isEmpty() || e.product.part.isEmpty())
                continue;
            // Unusable templates are counted and stored as well: in finish they still claim their
            // brand and part, so a later duplicate does not take their place.
            ++m_catalog.m_templateCount;
            m_catalog.m_entries.push_back(std::move(e));
        }
    }

private:
    bool root(QStringView name) { return m_xml.readNextStartElement() && m_xml.name() == name; }
    // The next child element of that name, passing over any others.
    bool nextChild(QStringView name) {
        // The previous child must have been read to its end, or this would step into its children
        // instead of on to its sibling.
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == name)
                return true;
            m_xml.skipCurrentElement();
        }
        return false;
    }

    static bool sized(const std::optional<double>& v) { return v && *v > 0 && *v <= kMaxLength; }

    // A length that must be there and hold a number, at most the longest
    // there is (and not negative).
    static bool need(const QXmlStreamAttributes& a, QLatin1String name, double& out) {
        // A missing attribute reads as empty text, which is no length. On failure out keeps its
        // old value.
        const std::optional<double> v = length(a.value(name));
        if (!v || *v < 0 || *v > kMaxLength)
            return false;
        out = *v;
        return true;
    }
    // A length that may be missing (then 0); one that is not a number
    // makes the template unusable all the same.
    static bool may(const QXmlStreamAttributes& a, QLatin1String name, double& out) {
        if (!a.hasAttribute(name)) {
            out = 0;
            return true;
        }
        return need(a, name, out);
    }

    // Starts on the Template element and leaves the reader at its end, even when the template
    // turns out unusable, so templates can go on to the next one.
    Entry entry() {
        Entry e;
        LabelTemplate& t = e.product;
        const QXmlStreamAttributes a = m_xml.attributes();
        t.brand = a.value(QLatin1String("brand")).toString();
        t.part = a.value(QLatin1String("part")).toString();
        e.equiv = a.value(QLatin1String("equiv")).toString();
        t.description = a.hasAttribute(QLatin1String("_description"))
                            ? a.value(QLatin1String("_description")).toString()
                            : a.value(QLatin1String("description")).toString();
        t.paperId = a.value(QLatin1String("size")).toString();
        // An equivalent is never usable itself; finish takes everything but the part from its
        // original.
        bool ok = e.equiv.isEmpty();
        if (ok && t.paperId == kOtherPaper)
            ok = need(a, QLatin1String("width"), t.pageWidth) &&
                 need(a, QLatin1String("height"), t.pageHeight) && t.pageWidth > 0 &&
                 t.pageHeight > 0;
        bool haveLabel = false;
        while (m_xml.readNextStartElement()) {
            const QStringView name = m_xml.name();
            if (name == u"Meta") {
                const QString category =
                    m_xml.attributes().value(QLatin1String("category")).toString();
                if (!category.isEmpty())
                    e.categories.append(category);
                m_xml.skipCurrentElement();
            } else if (name.startsWith(u"Label-") && !haveLabel) {
                // A product prints on its first kind of label.
                haveLabel = true;
                // label comes first so that it runs even when ok is already false; skipped, it
                // would leave the label's children to be read as the template's.
                ok = label(t) && ok;
            } else {
                m_xml.skipCurrentElement();
            }
        }
        e.usable = ok && haveLabel && t.labelsPerSheet() > 0;
        return e;
    }

    bool label(LabelTemplate& t) {
        const QXmlStreamAttributes a = m_xml.attributes();
        bool ok = true;
        if (m_xml.name() == u"Label-rectangle") {
            t.shape = LabelTemplate::Shape::Rectangle;
            ok = need(a, QLatin1String("width"), t.width) &&
                 need(a, QLatin1String("height"), t.height);
            // Corners are decoration: one that reads as no length is square.
            const std::optional<double> round = length(a.value(QLatin1String("round")));
            // At most half the shorter side: a 100 by 40 label with round 30 gets 20.
            t.cornerRadius =
                round && *round > 0 ? std::min({*round, t.width / 2, t.height / 2}) : 0;
        } else if (m_xml.name() == u"Label-round") {
            t.shape = LabelTemplate::Shape::Round;
            double radius = 0;
            ok = need(a, QLatin1String("radius"), radius);
            t.width = t.height = 2 * radius;
        } else {
            // Other shapes are refused, but the loop below still reads the element to its end.
            ok = false;
        }
        ok = ok && t.width > 0 && t.height > 0;
        long long labels = 0;
        while (m_xml.readNextStartElement()) {
            const QXmlStreamAttributes c = m_xml.attributes();
            if (m_xml.name() == u"Markup-margin") {
                // Likewise a margin that is no length is the usual one.
                const std::optional<double> size = length(c.value(QLatin1String("size")));
                // A negative margin means none has been set, so the first acceptable one holds.
                if (size && *size >= 0 && *size <= kMaxLength && t.markupMargin < 0)
                    t.markupMargin = *size;
            } else if (m_xml.name() == u"Layout") {
                LabelLayout l;
                bool nxOk = false;
                bool nyOk = false;
                l.nx = c.value(QLatin1String("nx")).toInt(&nxOk);
                l.ny = c.value(QLatin1String("ny")).toInt(&nyOk);
                // The counts are bounded one by one before they are multiplied. A missing offset
                // or pitch becomes 0.
                ok = ok && nxOk && nyOk && l.nx > 0 && l.ny > 0 && l.nx <= kMaxLabels &&
                     l.ny <= kMaxLabels && may(c, QLatin1String("x0"), l.x0) &&
                     may(c, QLatin1String("y0"), l.y0) && may(c, QLatin1String("dx"), l.dx) &&
                     may(c, QLatin1String("dy"), l.dy);
                // Labels of one grid never lie on one another.
                ok = ok && (l.nx == 1 || l.dx > 0) && (l.ny == 1 || l.dy > 0);
                // The limit covers the sum of all grids: 3 by 10 and 2 by 1 make 32. The 64-bit
                // product cannot overflow.
                labels += ok ? qint64(l.nx) * l.ny : 0;
                ok = ok && labels <= kMaxLabels;
                if (ok)
                    t.layouts.push_back(l);
            }
            m_xml.skipCurrentElement();
        }
        return ok && !t.layouts.empty();
    }

    QXmlStreamReader m_xml;
    LabelCatalog& m_catalog;
};

QString LabelCatalog::standardFolder() {
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                  QStringLiteral("libglabels-3.0/templates"),
                                  QStandardPaths::LocateDirectory);
}

LabelCatalog LabelCatalog::load(const QString& folder) {
    LabelCatalog catalog;
    if (folder.isEmpty())
        return catalog;
    const QDir dir(folder);
    {
        // Without this file only templates that give their own page size can become products,
        // since finish drops unknown paper ids.
        InputFile papers(dir.filePath(QString::fromLatin1(kPaperFile)), InputFile::kSettingsLimit);
        if (papers.isOpen())
            catalog.readPaperSizes(papers);
    }
    // The name order decides which of two templates with the same brand and part is kept.
    const QStringList files = dir.entryList({QStringLiteral("*-templates.xml")},
                                            QDir::Files | QDir::Readable, QDir::Name);
    // The files are read side by side, each into a catalogue of its own, and
    // joined in name order: one after another they keep the dialog from
    // opening for as long again as all the rest of it takes.
    std::vector<LabelCatalog> parts(size_t(files.size()));
    // With 3 groups and 8 files, group 1 takes files 1, 4 and 7. No index belongs to two groups
    // and parts is not resized meanwhile, so no lock is needed.
    const auto readSome = [&](size_t first, size_t step) {
        for (size_t i = first; i < parts.size(); i += step) {
            InputFile in(dir.filePath(files[qsizetype(i)]), InputFile::kSettingsLimit);
            if (in.isOpen())
                parts[i].readTemplates(in);
        }
    };
    // hardware_concurrency may be 0, which the lower bound raises to 1. The inner max keeps the
    // upper bound from falling below that when there are no files, as std::clamp requires.
    const size_t groups = std::clamp<size_t>(std::thread::hardware_concurrency(), 1,
                                             std::max<size_t>(parts.size(), 1));
    std::vector<std::future<void>> running;
    // Group 0 runs on the calling thread. A group the library chooses to defer runs inside get()
    // below.
    for (size_t g = 1; g < groups; ++g)
        running.push_back(
            std::async(std::launch::async | std::launch::deferred, readSome, g, groups));
    readSome(0, groups);
    // readSome refers to locals of this function, so every group has to end here before they are
    // joined or destroyed; get also passes on an exception.
    for (std::future<void>& f : running)
        f.get();
    for (LabelCatalog& part : parts) {
        catalog.m_templateCount += part.m_templateCount;
        std::move(part.m_entries.begin(), part.m_entries.end(),
                  std::back_inserter(catalog.m_entries));
    }
    catalog.finish();
    return catalog;
}

// "8.5in" splits into 8.5 and "in" and gives 612; "25.4 mm" gives 72. A bare number is in points.
// Negative values are let through, so callers check the range.
std::optional<double> LabelCatalog::length(QStringView text) {
    const QStringView t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && (t[n].isDigit() || t[n] == u'.' || t[n] == u'+' || t[n] == u'-' ||
                            t[n] == u'e' || t[n] == u'E'))
        ++n;
    bool ok = false;
    const double v = t.left(n).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const QStringView unit = t.mid(n).trimmed();
    double perUnit = 0;
    if (unit.isEmpty() || unit == u"pt")
        perUnit = 1;
    else if (unit == u"in")
        perUnit = 72;
    else if (unit == u"mm")
        perUnit = 72 / 25.4;
    else if (unit == u"cm")
        perUnit = 72 / 2.54;
    else if (unit == u"pc")
        perUnit = 12;
    else
        return std::nullopt;
    return v * perUnit;
}

void LabelCatalog::readPaperSizes(QIODevice& in) {
    Reader(in, *this).paperSizes();
}

void LabelCatalog::readTemplates(QIODevice& in) {
    Reader(in, *this).templates();
}

void LabelCatalog::finish() {
    // The first template of a maker and part holds; later ones are left out.
    QHash<QString, size_t> byKey;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const QString k = key(m_entries[i].product.brand, m_entries[i].product.part);
        if (!byKey.contains(k))
            byKey.insert(k, i);
    }

    m_products.clear();
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (byKey.value(key(e.product.brand, e.product.part)) != i)
            continue;
        // An equivalent is its original under another part; a chain of them
        // ends at a template, or at nothing when it runs in a loop.
        const Entry* original = &e;
        // The original is looked up under the same brand each time. A loop such as A to B to A
        // still has an equiv after 16 steps and is dropped below.
        for (int step = 0; !original->equiv.isEmpty() && step < 16; ++step) {
            const auto it = byKey.constFind(key(original->product.brand, original->equiv));
            original = it == byKey.constEnd() ? nullptr : &m_entries[*it];
            if (!original)
                break;
        }
        // The categories asked are the original's; those of the equivalent itself do not count.
        if (!original || !original->equiv.isEmpty() || !original->usable ||
            !wantedCategory(original->categories))
            continue;
        LabelTemplate t = original->product;
        t.part = e.product.part;
        if (t.paperId != kOtherPaper) {
            const auto paper = m_papers.constFind(t.paperId);
            if (paper == m_papers.constEnd())
                continue;
            t.pageWidth = paper->width;
            t.pageHeight = paper->height;
        }
        m_products.push_back(std::move(t));
    }
    std::stable_sort(
        m_products.begin(), m_products.end(),
        [](const LabelTemplate& a, const LabelTemplate& b) { return compare(a, b) < 0; });
}

// Brand and part must match exactly, letter case included. The index holds until finish sorts the
// list again.
int LabelCatalog::find(const QString& brand, const QString& part) const {
    for (size_t i = 0; i < m_products.size(); ++i)
        if (m_products[i].brand == brand && m_products[i].part == part)
            return int(i);
    return -1;
}

// Brands that differ only in letter case are separated before parts are looked at; otherwise their
// parts would be mixed together in the list.
int LabelCatalog::compare(const LabelTemplate& a, const LabelTemplate& b) {
    const int brand = a.brand.compare(b.brand, Qt::CaseInsensitive);
    if (brand != 0)
        return brand;
    const int brandCase = a.brand.compare(b.brand);
    if (brandCase != 0)
        return brandCase;
    return comparePart(a.part, b.part);
}

} // namespace vb
