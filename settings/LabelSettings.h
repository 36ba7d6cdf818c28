#pragma once
// What the envelope dialog remembers of label sheets between runs, in
// labels.ini beside the other settings: whether it prints on a label sheet,
// the label product (maker and part as the catalogue names them) and the
// label a sheet starts at. env.opt stays as it always was.
//
// The file is a small INI file in UTF-8:
//
//   [Labels]
//   PrintOn=Label sheet
//   Brand=Avery
//   Part=5160
//   Start=5
//
// Unknown sections and keys are passed over; a value is the rest of its line,
// spaces and all (some part names end in one).

#include "core/SafeSave.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace vb {

struct LabelSettings {
    static const QString kFileName; // labels.ini

    bool onLabels = false;
    QString brand;
    QString part;
    int start = 1;

    bool operator==(const LabelSettings&) const = default;

    static LabelSettings fromFileBytes(const QByteArray& bytes);
    QByteArray toFileBytes() const;
    // A missing or unreadable file gives the defaults.
    static LabelSettings load(const QString& fileName);
    bool save(const QString& fileName, const SaveFaults& faults = {}) const;
};

} // namespace vb
