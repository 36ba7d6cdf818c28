#pragma once
// Printing the addressees of a scope on label sheets: one label per record
// that has an addressee block (the lines of its envelope), one question for
// the whole run, then every sheet to the output.

#include "core/RecordList.h"
#include "platform/MessageService.h"
#include "settings/EnvelopePreview.h"
#include "settings/LabelPrintout.h"

#include <QByteArray>
#include <vector>

namespace vb {

// Where the sheets go.
class LabelOutput {
public:
    virtual ~LabelOutput() = default;
    // True when every sheet went out; a failure is reported by the output.
    virtual bool print(const LabelPrintout& labels) = 0;
};

class LabelRun {
public:
    // The addressee blocks of the scope's records, in book order, exactly as
    // their envelopes carry them; a record with nothing to print has none.
    static std::vector<LabelPrintout::Block> blocks(const RecordList& records, int current,
                                                    const EnvelopeOptions& options,
                                                    const SenderLines& returnLines);
    // "Print 31 labels on 2 sheets?"
    static QByteArray question(int labels, int sheets);

    LabelRun(MessageService& messages, LabelOutput& output)
        : m_messages(messages), m_output(output) {}

    // Asks once, then prints: true when the labels were printed. Nothing to
    // print asks nothing.
    bool run(const LabelPrintout& labels);

private:
    MessageService& m_messages;
    LabelOutput& m_output;
};

} // namespace vb
