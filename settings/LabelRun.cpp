/*
 * Turns the records in scope into address blocks and, once these are laid out as a LabelPrintout,
 * asks for confirmation and hands it to the output. blocks() is static and prints nothing; run()
 * needs only the finished printout.
 */
#include "settings/LabelRun.h"

#include "settings/EnvelopeRun.h"

namespace vb {

std::vector<LabelPrintout::Block> LabelRun::blocks(const RecordList& records, int current,
                                                   const EnvelopeOptions& options,
                                                   const SenderLines& returnLines) {
    const auto [first, last] = EnvelopeRun::range(options.scope, current, records.count());
    std::vector<LabelPrintout::Block> out;
    for (int i = first; i <= last; ++i) {
        const EnvelopePreview envelope(returnLines, records.at(i), options.includeCompany);
        LabelPrintout::Block block =
            envelope.addresseeBlock(options.includeCompany, options.includePerson);
        // Skipped records take no label, so the printout can hold fewer blocks than the range has
        // records.
        if (!block.isEmpty())
            out.push_back(std::move(block));
    }
    return out;
}

QByteArray LabelRun::question(int labels, int sheets) {
    return "Print " + QByteArray::number(labels) + (labels == 1 ? " label on " : " labels on ") +
           QByteArray::number(sheets) + (sheets == 1 ? " sheet?" : " sheets?");
}

bool LabelRun::run(const LabelPrintout& labels) {
    if (labels.labelCount() == 0)
        return false;
    const int answer =
        m_messages.show(question(labels.labelCount(), labels.pageCount()), "Print Action",
                        MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
    // Any answer but Yes stops here, before the output is called.
    return answer == MsgResult::Yes && m_output.print(labels);
}

} // namespace vb
