/*
 * Carries the envelope dialog's state between its two files, the options that outlive it, and the
 * controls. Construction loads both files, opening() fills a Choices from the options, accept()
 * copies one back and writes env.opt, and close() writes the sender list. Senders added or removed
 * change only the list in memory until close(), which follows OK and Cancel alike.
 */
#include "settings/EnvelopeDialogModel.h"

namespace vb {

namespace {
const char* const kWarning = "WARNING";
}

EnvelopeDialogModel::EnvelopeDialogModel(EnvelopeOptions& envelope, ProgramOptions& program,
                                         MessageService& messages, Files files,
                                         Resolution resolution)
    : m_envelope(envelope), m_program(program), m_messages(messages), m_files(std::move(files)) {
    m_senders = SenderList::load(m_files.senders);
    m_envelope.load(m_files.options, resolution.printerDpiY, resolution.screenDpiY);
    // Working copies for the font buttons: an edit reaches the options only through accept(). They
    // are taken after load(), which has just set both fonts; copied earlier, they would hold the
    // fonts from before.
    m_returnFont = m_envelope.returnFont;
    m_addresseeFont = m_envelope.addresseeFont;
}

EnvelopeDialogModel::Choices EnvelopeDialogModel::opening() const {
    // Scope and portrait are not taken from m_envelope, so they keep the Choices defaults whatever
    // the last OK stored there.
    Choices c;
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        c.lines[size_t(i)] = m_program.senderLine(i).left(SenderAddress::kMaxLine);
    c.includeCompany = m_envelope.includeCompany;
    c.includePerson = m_envelope.includePerson;
    const EnvelopePoint r = m_envelope.returnPosition;
    const EnvelopePoint a = m_envelope.addresseePosition;
    // accept() reads these by index, so the order must stay the same in both. The text has one
    // decimal: a stored 1.26 opens as 1.3, and OK without an edit then stores 1.3.
    c.positions = {EnvelopeOptions::formatPosition(r.x), EnvelopeOptions::formatPosition(r.y),
                   EnvelopeOptions::formatPosition(a.x), EnvelopeOptions::formatPosition(a.y)};
    return c;
}

SenderLines EnvelopeDialogModel::use(int i) const {
    if (i < 0 || i >= m_senders.count())
        return {};
    return m_senders.at(i).lines;
}

int EnvelopeDialogModel::add(const SenderLines& lines) {
    if (lines[0].isEmpty()) {
        m_messages.show("You cannot leave the first field blank!", kWarning,
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
        return -1;
    }
    SenderAddress a;
    // The same cut as in opening() and accept(), so a stored line fits when it comes back through
    // use().
    for (size_t i = 0; i < a.lines.size(); ++i)
        a.lines[i] = lines[i].left(SenderAddress::kMaxLine);
    return m_senders.insert(std::move(a));
}

bool EnvelopeDialogModel::remove(int i) {
    // Checked before the question is asked, because the question's text already reads entry i.
    if (i < 0 || i >= m_senders.count())
        return false;
    const int answer =
        m_messages.show("Delete " + m_senders.at(i).key() + "?", "Confirm",
                        MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
    if (answer != MsgResult::Yes)
        return false;
    m_senders.removeAt(i);
    return true;
}

void EnvelopeDialogModel::accept(const Choices& c) {
    m_envelope.scope = c.scope;
    // Text that is not a number from 0 to 10 gives the built-in default, not the position held
    // before: "abc" as the return address's X becomes 0.2.
    const auto pos = [&c](int i, double fallback) {
        return EnvelopeOptions::parsePosition(c.positions[size_t(i)], fallback);
    };
    m_envelope.returnPosition = {pos(0, EnvelopeOptions::kDefaultReturn.x),
                                 pos(1, EnvelopeOptions::kDefaultReturn.y)};
    m_envelope.addresseePosition = {pos(2, EnvelopeOptions::kDefaultAddressee.x),
                                    pos(3, EnvelopeOptions::kDefaultAddressee.y)};
    for (int i = 0; i < SenderAddress::kLineCount; ++i)
        m_program.setSenderLine(i, c.lines[size_t(i)].left(SenderAddress::kMaxLine));
    m_envelope.includeCompany = c.includeCompany;
    m_envelope.includePerson = c.includePerson;
    m_envelope.portrait = c.portrait;
    m_envelope.returnFont = m_returnFont;
    m_envelope.addresseeFont = m_addresseeFont;
    // The positions and fonts are for this run all the same; the user
    // learns that the next one will not have them.
    if (!m_envelope.save(m_files.options, m_faults))
        m_messages.show("Could not save the envelope positions and fonts to the disk!", "ERROR",
                        MsgStyle::Ok | MsgStyle::IconInformation, MsgOwner::ActiveDialog);
}

bool EnvelopeDialogModel::close() {
    // A failed save leaves the list in memory, so when the user answers No the dialog stays open
    // and close() can be tried again.
    if (m_senders.save(m_files.senders, m_faults))
        return true;
    const int answer =
        m_messages.show(MessageService::lines({"Error Saving Senders to a file!",
                                               "Do you still want to close Dialog Box?"}),
                        kWarning, MsgStyle::YesNo | MsgStyle::IconQuestion, MsgOwner::ActiveDialog);
    return answer == MsgResult::Yes;
}

} // namespace vb
