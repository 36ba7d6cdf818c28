/*
 * Takes the records of the chosen scope one at a time, shows each envelope and prints it if the
 * user agrees. range() turns the scope into a first and last position, and run() builds one
 * preview per record, so the envelope printed is the very one that was shown.
 */
#include "settings/EnvelopeRun.h"

#include "core/FieldCatalog.h"

namespace vb {

QByteArray EnvelopeRun::spokenQuestion(const AddressRecord& record, const QByteArray& question) {
    // The preview beside the question shows the record; a screen reader
    // hears it named in the question: company, then person.
    QByteArray name = record.text(FieldId::CompanyName).simplified();
    // simplified() also removes the joining space when either name is missing, so this is empty
    // only when both are blank.
    const QByteArray person =
        (record.text(FieldId::FirstName) + ' ' + record.text(FieldId::LastName)).simplified();
    if (!person.isEmpty())
        name += name.isEmpty() ? person : ", " + person;
    return name.isEmpty() ? question : name + ": " + question;
}

std::pair<int, int> EnvelopeRun::range(int scope, int current, int count) {
    switch (scope) {
    case EnvelopeOptions::AllRecords:
        return {0, count - 1};
    case EnvelopeOptions::AllFollowing:
        // A negative current starts at the first record. One past the end, like a count of 0,
        // gives first > last, and the loop in run() does nothing.
        return {std::max(current, 0), count - 1};
    case EnvelopeOptions::CurrentRecord:
        if (current >= 0 && current < count)
            return {current, current};
        break;
    default:
        break;
    }
    return {0, -1};
}

int EnvelopeRun::run(const RecordList& records, int current, const EnvelopeOptions& options,
                     const SenderLines& returnLines) {
    const auto [first, last] = range(options.scope, current, records.count());
    const QByteArray question = MessageService::lines(
        {"Print current record?", "Yes to print", "No to skip", "Cancel to abort printing"});
    int printed = 0;
    for (int i = first; i <= last; ++i) {
        const EnvelopePreview envelope(returnLines, records.at(i), options.includeCompany);
        m_output.showPreview(envelope);
        const int answer = m_messages.showSpoken(
            question, spokenQuestion(records.at(i), question), "Print Action",
            MsgStyle::YesNoCancel | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
        if (answer == MsgResult::Yes) {
            m_output.print(envelope);
            ++printed;
        } else if (answer != MsgResult::No) {
            // Any answer but Yes or No ends the whole loop; envelopes already printed stay in the
            // count.
            break;
        }
    }
    return printed;
}

} // namespace vb
