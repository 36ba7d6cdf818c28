#pragma once
// The print loop: for each record of the chosen scope, show its envelope in
// the preview and ask whether to print it. Yes prints it and goes on, No goes
// on, Cancel stops.

#include "core/RecordList.h"
#include "platform/MessageService.h"
#include "settings/EnvelopePreview.h"

#include <utility>

namespace vb {

// Where the loop shows and prints its envelopes.
class EnvelopeOutput {
public:
    virtual ~EnvelopeOutput() = default;
    virtual void showPreview(const EnvelopePreview& envelope) = 0;
    // A printer error is reported by the printer; the loop goes on.
    virtual void print(const EnvelopePreview& envelope) = 0;
};

class EnvelopeRun {
public:
    // The records of a scope, first and last position; empty (first > last)
    // when there is nothing to print.
    static std::pair<int, int> range(int scope, int current, int count);

    EnvelopeRun(MessageService& messages, EnvelopeOutput& output)
        : m_messages(messages), m_output(output) {}

    // The question for one record as a screen reader hears it: the record
    // named first, "Acme Ltd, Ann Lee: Print current record? …".
    static QByteArray spokenQuestion(const AddressRecord& record, const QByteArray& question);

    // The number of envelopes handed to the output for printing.
    int run(const RecordList& records, int current, const EnvelopeOptions& options,
            const SenderLines& returnLines);

private:
    MessageService& m_messages;
    EnvelopeOutput& m_output;
};

} // namespace vb
