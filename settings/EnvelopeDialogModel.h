#pragma once
// The rules of the envelope dialog: what it opens with (the sender lines, the
// stored senders, the positions and fonts of env.opt), Use, Add, Delete, OK
// and the closing step that writes sender.lst. The dialog is a view over it.

#include "platform/MessageService.h"
#include "settings/EnvelopeOptions.h"
#include "settings/EnvelopePreview.h"
#include "settings/ProgramOptions.h"
#include "settings/SenderList.h"

#include <QString>
#include <array>

namespace vb {

class EnvelopeDialogModel {
public:
    struct Files {
        QString options; // env.opt
        QString senders; // sender.lst
    };
    struct Resolution {
        int printerDpiY = 300;
        int screenDpiY = 96;
    };
    // The four position edits, in this order: return address X, Y, addressee X, Y.
    using PositionTexts = std::array<QByteArray, 4>;
    // What OK takes from the controls.
    struct Choices {
        int scope = EnvelopeOptions::CurrentRecord;
        PositionTexts positions;
        SenderLines lines;
        bool includeCompany = true;
        bool includePerson = true;
        bool portrait = true;
    };

    // Reads sender.lst and env.opt, as the dialog opens.
    EnvelopeDialogModel(EnvelopeOptions& envelope, ProgramOptions& program,
                        MessageService& messages, Files files, Resolution resolution);

    // The controls as the dialog opens: Current Record, Portrait, the options'
    // sender lines and include flags, the stored positions.
    Choices opening() const;
    const SenderList& senders() const { return m_senders; }

    // Use: the lines of stored sender i; empty lines when there is none.
    SenderLines use(int i) const;
    // Add's dialog returned OK with these lines: the new entry's place, or -1
    // when nothing was added (an empty first line is refused with a warning;
    // a first line already stored to the letter adds nothing).
    int add(const SenderLines& lines);
    // Delete of entry i, after asking; true when it was removed.
    bool remove(int i);

    // The fonts the Fonts buttons edit; OK stores them.
    FontRecord& returnFont() { return m_returnFont; }
    FontRecord& addresseeFont() { return m_addresseeFont; }

    // OK: everything into the options, and env.opt written (reported when
    // it cannot be).
    void accept(const Choices& choices);
    // OK and Cancel both end here: sender.lst is written; when that fails the
    // user says whether the dialog closes anyway. True when it closes.
    bool close();

    void setSaveFaults(const SaveFaults& faults) { m_faults = faults; }

private:
    EnvelopeOptions& m_envelope;
    ProgramOptions& m_program;
    MessageService& m_messages;
    Files m_files;
    SenderList m_senders;
    FontRecord m_returnFont;
    FontRecord m_addresseeFont;
    SaveFaults m_faults;
};

} // namespace vb
