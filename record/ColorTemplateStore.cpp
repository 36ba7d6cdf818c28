/*
 * Saves a set of colour indexes under a name in the template file. saveTemplate() reads the list
 * from disk, settles a name clash with the user and writes the list back through write(), so a
 * declined question leaves the file untouched.
 */
#include "record/ColorTemplateStore.h"

namespace vb {

const QString ColorTemplateStore::kFileName = QStringLiteral("color_t.lst");

ColorTemplateStore::ColorTemplateStore(MessageService& messages, QString fileName)
    : m_messages(messages), m_fileName(std::move(fileName)) {}

ColorTemplateStore::SaveResult ColorTemplateStore::saveTemplate(const QByteArray& name,
                                                                const ColorIndexes& indexes) {
    if (name.isEmpty())
        return SaveResult::NoName;
    ColorTemplateList list = ColorTemplateList::load(m_fileName);
    // The name is cut before the search, so two long names that agree up to kMaxNameLength meet as
    // the same template.
    ColorTemplate t{name.left(ColorTemplateList::kMaxNameLength), indexes};

    const int old = list.indexOf(t.name);
    if (old >= 0) {
        const int answer = m_messages.show(
            "Color Template with this name already exists. Do you want to replace it?", "Question",
            MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
        if (answer != MsgResult::Yes)
            return SaveResult::Declined;
        list.removeAt(old);
    }
    list.insert(std::move(t));
    if (!write(list)) {
        m_messages.show("Could not save the report to the disk!", "ERROR",
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

} // namespace vb
