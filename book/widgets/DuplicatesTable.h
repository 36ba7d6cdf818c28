#pragma once
// The records of the group on show, side by side: one column per record, one
// row per field under its name. Rows whose values differ are marked, and the
// kept record's column is told apart; a view shows only the cells in sight,
// so a large group costs no more to show than a small one.

#include <QAbstractTableModel>

namespace vb {

class DuplicatesModel;

class DuplicatesTable : public QAbstractTableModel {
    Q_OBJECT
public:
    // Marks the vertical header of a field whose values differ.
    static constexpr char16_t kDiffersMark = u'\u2260';

    explicit DuplicatesTable(const DuplicatesModel& model, QObject* parent = nullptr);

    // The group on show, or its kept record, has changed.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // "Record 2", with " (kept)" for the kept one.
    QString recordName(int member) const;

private:
    const DuplicatesModel& m_model;
};

} // namespace vb
