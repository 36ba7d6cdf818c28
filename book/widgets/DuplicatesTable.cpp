/*
 * Turns the model's current group into table cells, with a row per field and a column per record.
 * No record data is held here: data() and headerData() read the model at each call, so a change
 * there reaches the view once refresh() has reset the table. Differences are told through colour,
 * bold type, the row header and the accessible description, so they do not depend on sight of the
 * colour.
 */
#include "book/widgets/DuplicatesTable.h"

#include "book/DuplicatesModel.h"
#include "book/RecordMerge.h"
#include "platform/Codec.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace vb {

namespace {

const QColor kDiffers(0xFF, 0xF0, 0xB0);
const QColor kKept(0xD8, 0xF0, 0xD0);

} // namespace

DuplicatesTable::DuplicatesTable(const DuplicatesModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model) {}

// The reset surrounds no change, because the cells live in the model. It makes attached views drop
// their old row and column counts and read the table again, so it must follow a change in the
// model.
void DuplicatesTable::refresh() {
    beginResetModel();
    endResetModel();
}

// A valid parent means a cell, and cells have no children in a flat table. With no group on show
// the rows go too, not just the columns.
int DuplicatesTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || m_model.memberCount() == 0 ? 0 : m_model.fieldCount();
}

int DuplicatesTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_model.memberCount();
}

QString DuplicatesTable::recordName(int member) const {
    QString name = QStringLiteral("Record %1").arg(member + 1);
    if (member == m_model.kept())
        name += QStringLiteral(" (kept)");
    return name;
}

QVariant DuplicatesTable::data(const QModelIndex& index, int role) const {
    // The count is asked afresh, so a column index left from a larger group yields an empty value.
    if (!index.isValid() || index.column() >= m_model.memberCount())
        return {};
    const int field = index.row();
    const int member = index.column();
    switch (role) {
    case Qt::DisplayRole: {
        // One line per cell; the Notes' line breaks show as a pilcrow.
        QString text = Codec::toUnicode(m_model.shownText(member, field));
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" \u00b6 "));
        return text;
    }
    case Qt::AccessibleTextRole: {
        // An empty cell is read as one, as a blank record button is, not skipped.
        const QByteArray text = m_model.shownText(member, field);
        return text.isEmpty() ? QStringLiteral("Empty") : Codec::toUnicode(text);
    }
    case Qt::ToolTipRole:
        return Codec::toUnicode(m_model.shownText(member, field))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    case Qt::AccessibleDescriptionRole:
        return QStringLiteral("%1, %2%3")
            .arg(Codec::toUnicode(RecordMerge::fieldName(field)), recordName(member),
                 m_model.differs(field) ? QStringLiteral(", values differ") : QString());
    case Qt::BackgroundRole:
        // Difference is tested before kept: in a differing row the kept record's cell also takes
        // kDiffers, and kKept colours just the rows that agree.
        if (m_model.differs(field))
            return QBrush(kDiffers);
        if (member == m_model.kept())
            return QBrush(kKept);
        return {};
    case Qt::FontRole:
        if (m_model.differs(field)) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant DuplicatesTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return section < m_model.memberCount() ? recordName(section) : QVariant();
    QString name = Codec::toUnicode(RecordMerge::fieldName(section));
    // The row is checked against the field count before the model is asked about it.
    if (section < m_model.fieldCount() && m_model.differs(section))
        name += QLatin1Char(' ') + QChar(kDiffersMark);
    return name;
}

} // namespace vb
