#pragma once
// A sheet of one label product: where each label is, in the order a user
// counts them (across, then down the sheet, whichever grid a label belongs
// to), where its text may go, and which label of which sheet the n-th label
// of a run takes when the first sheet is started at a given label.
//
// The text keeps the product's markup margin inside the label, and more where
// a rounded corner would otherwise cut into it; on a round label it keeps to
// the largest rectangle (a square) that the circle inside the margin holds.
// A line wider than that is cut at its right edge, and lines below its
// bottom edge are left out, so nothing is drawn outside the label.

#include "reports/PrintDocument.h"
#include "reports/TextMetrics.h"
#include "settings/LabelTemplate.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <vector>

namespace vb {

class LabelSheet {
public:
    explicit LabelSheet(LabelTemplate product);

    const LabelTemplate& product() const { return m_product; }
    int count() const { return int(m_labels.size()); }
    // Label i (from 0) in points from the paper's top-left corner.
    QRectF label(int i) const { return m_labels[size_t(i)]; }
    // Where its text may go; empty when the margin leaves no room.
    QRectF textArea(int i) const;

    // The n-th label of a run (from 0) when the first sheet starts at label
    // start (from 1).
    struct Place {
        int sheet = 0;
        int label = 0;
        bool operator==(const Place&) const = default;
    };
    Place place(int n, int start) const;
    // The sheets a run of that many labels takes.
    int sheetCount(int labels, int start) const;
    // The label a run after this one starts at: the first one left free.
    int nextStart(int labels, int start) const;

    // Label i's lines at a printer's resolution, in device units, each cut
    // to the text area: its top-left corner and a line height apart.
    PageDrawing texts(int i, const QList<QByteArray>& lines, const TextMetrics& font,
                      int dpi) const;

private:
    LabelTemplate m_product;
    std::vector<QRectF> m_labels;
};

} // namespace vb
