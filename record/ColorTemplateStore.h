#pragma once
// The save step of the Colors dialog's templates, with the messages it shows.
// The template file is read afresh for every use and the list lives only
// while one step runs.

#include "platform/MessageService.h"
#include "record/ColorTemplateList.h"

#include <QByteArray>
#include <QString>

namespace vb {

// The template file as the Colors dialog uses it.
class ColorTemplateStore {
public:
    static const QString kFileName; // color_t.lst

    explicit ColorTemplateStore(MessageService& messages, QString fileName = kFileName);

    enum class SaveResult { Saved, NoName, Declined, Failed };
    // Saves indexes under name, asking before it replaces a template of the
    // same name (case ignored) and reporting a file that cannot be written.
    SaveResult saveTemplate(const QByteArray& name, const ColorIndexes& indexes);

    const QString& fileName() const { return m_fileName; }
    MessageService& messages() { return m_messages; }

    // Writes the template file for both dialogs.
    bool write(const ColorTemplateList& list) const { return list.save(m_fileName, m_faults); }
    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    MessageService& m_messages;
    QString m_fileName;
    SaveFaults m_faults;
};

} // namespace vb
