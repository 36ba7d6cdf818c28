#pragma once
// The label half of the envelope dialog's rules: whether label sheets can be
// printed at all (the catalogue is installed), the product list narrowed by
// what the user types, the product it opens on (the last one used, else the
// first on the locale's paper), the label to start at, and labels.ini.

#include "platform/MessageService.h"
#include "settings/LabelCatalog.h"
#include "settings/LabelSettings.h"
#include "settings/LabelSheet.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace vb {

class LabelDialogModel {
public:
    static constexpr const char* kNoProduct = "Please choose a label sheet from the list.";
    static constexpr const char* kNotSaved =
        "Could not save the label sheet and start position to the disk!";
    // Beside a greyed "Label sheet" when the catalogue is missing.
    static constexpr const char* kMissingCatalog =
        "Label sheets need the label catalogue: install the Debian package glabels-data.";

    // Reads labels.ini, as the dialog opens.
    LabelDialogModel(LabelCatalog catalog, MessageService& messages, QString settingsFile,
                     const QString& localePaper);

    // "US-Letter" where letters go on US paper, else "A4".
    static QString localePaper(const QLocale& locale);

    bool available() const { return !m_catalog.isEmpty(); }
    const LabelCatalog& catalog() const { return m_catalog; }
    // "Label sheet" chosen (and possible): as the dialog opens, the last
    // time; after OK, this time.
    bool onLabels() const { return available() && m_settings.onLabels; }

    // The names of the products the list shows now, and which of them is chosen.
    QStringList shownNames() const;
    int currentRow() const;
    // The text field: the products whose name holds every word typed, letter
    // case aside. The chosen one stays chosen while it is shown; otherwise
    // the first one shown is, and with none shown the choice comes back when
    // the list shows it again.
    void setFilter(const QString& text);
    void choose(int row);
    // The chosen product; -1 when the list does not show it.
    int current() const;
    const LabelTemplate* product() const;

    // "Start at label": 1 to the labels of the chosen sheet.
    int start() const { return m_settings.start; }
    int maxStart() const;

    // OK: with a label sheet, a product must be chosen (a warning otherwise,
    // and false: the dialog stays open); the choice goes to labels.ini
    // (reported when it cannot).
    bool accept(bool onLabels, int start);
    // A run printed so many labels: the next run starts at the first label
    // they left free.
    void printed(int labels);

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    LabelCatalog m_catalog;
    MessageService& m_messages;
    QString m_file;
    LabelSettings m_settings;
    QStringList m_names;
    std::vector<int> m_shown;
    int m_chosen = -1;
    SaveFaults m_faults;
};

} // namespace vb
