#pragma once
// Envelope printing from the table of contents' record menu and from the
// record page's Envelope button: the envelope dialog, then the print loop
// from the chosen record on, or the label run on the chosen sheet.

#include <QString>

class QWidget;

namespace vb {

class EnvelopeOptions;
class MessageService;
class ProgramOptions;
class RecordList;
struct RememberedOrientations;

class EnvelopePrinting {
public:
    // All of it the run's: the envelope options, the program's (its sender
    // lines), the printers' orientations; folder holds env.opt and the label
    // settings.
    EnvelopePrinting(EnvelopeOptions& envelope, ProgramOptions& options,
                     RememberedOrientations& orientations, MessageService& messages,
                     QString folder);

    // The dialog and, after its OK, the print loop; current is the record
    // the loop starts at among the shown records.
    void print(const RecordList& records, int current, QWidget* owner);

private:
    EnvelopeOptions& m_envelope;
    ProgramOptions& m_options;
    RememberedOrientations& m_orientations;
    MessageService& m_messages;
    QString m_folder;
};

} // namespace vb
