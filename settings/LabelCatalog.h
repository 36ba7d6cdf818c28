#pragma once
// The label products a sheet of address labels can be: read from the label
// catalogue that Debian's glabels-data installs (libglabels-3.0/templates
// under the desktop's data folders), never from a list of our own.
//
// The catalogue is XML: paper-sizes.xml names the papers, every
// *-templates.xml holds Template elements, each a product (maker, part, paper,
// one label shape with its markup margin and its grids) or an equivalent of
// another product of the same maker ("equiv"). Lengths carry their unit (pt,
// in, mm, cm, pc; points without one). The products offered are the
// rectangular and round labels of the "mail" and "label" categories, with
// every equivalent resolved, sorted by maker and then by part.
//
// A template that cannot be printed as read (an unknown paper, a length that
// is not one, a label or grid of no size, an equivalent of nothing) is left
// out. A damaged file gives the templates read before the damage.

#include "settings/LabelTemplate.h"

#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>
#include <vector>

namespace vb {

class LabelCatalog {
public:
    // The Debian package that installs the catalogue.
    static constexpr const char* kPackage = "glabels-data";
    static constexpr const char* kPaperFile = "paper-sizes.xml";

    // Far beyond any sheet the catalogue holds (270 labels).
    static constexpr int kMaxLabels = 10000;
    // Lengths beyond 10 metres are no label's.
    static constexpr double kMaxLength = 10000 / 25.4 * 72;

    // The catalogue's folder under the XDG data folders; empty when there is none.
    static QString standardFolder();
    // Reads the paper sizes and every templates file of the folder, in name
    // order; an empty catalogue when the folder holds none.
    static LabelCatalog load(const QString& folder);

    // A length as the catalogue writes it ("2.625in", "63.5mm", "5"), in
    // points; nothing when it is no number or has an unknown unit.
    static std::optional<double> length(QStringView text);

    // The readers of one file each; finish() once all are read.
    void readPaperSizes(QIODevice& in);
    void readTemplates(QIODevice& in);
    // Resolves the equivalents and the papers and makes the product list.
    void finish();

    const std::vector<LabelTemplate>& products() const { return m_products; }
    bool isEmpty() const { return m_products.empty(); }
    // Every template read, equivalents and products not offered included.
    int templateCount() const { return m_templateCount; }
    // The product of that maker and part; -1 when there is none.
    int find(const QString& brand, const QString& part) const;

    // <0, 0, >0 as a sorts before, with or after b: maker ignoring case,
    // then part with its numbers by value (5160 after 850).
    static int compare(const LabelTemplate& a, const LabelTemplate& b);

private:
    struct Paper {
        double width = 0;
        double height = 0;
    };
    // A template as read; equiv names another one of the same maker.
    struct Entry {
        LabelTemplate product;
        QStringList categories;
        QString equiv;
        bool usable = false;
    };
    class Reader;

    QHash<QString, Paper> m_papers;
    std::vector<Entry> m_entries;
    std::vector<LabelTemplate> m_products;
    int m_templateCount = 0;
};

} // namespace vb
