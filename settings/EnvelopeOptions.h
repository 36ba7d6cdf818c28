#pragma once
// What envelopes are printed with: where the return address and the
// addressee go on the envelope (inches from the printable area's top-left
// corner), the font of each block, what goes into the addressee block, the
// orientation and which records. One object lives for the whole run; the
// positions and fonts are read from env.opt whenever the envelope dialog
// opens and written when it is confirmed. The return-address lines
// themselves are the sender lines of ProgramOptions.

#include "core/SafeSave.h"
#include "reports/FontRecord.h"

#include <QByteArray>
#include <QString>

namespace vb {

struct EnvelopePoint {
    double x = 0;
    double y = 0;
    bool operator==(const EnvelopePoint&) const = default;
};

class EnvelopeOptions {
public:
    static const QString kFileName; // env.opt
    static constexpr int kFileSize = 124;

    static constexpr EnvelopePoint kDefaultReturn{0.2, 0.2};
    static constexpr EnvelopePoint kDefaultAddressee{2.5, 1.5};
    static constexpr double kMaxPosition = 10.0;
    static constexpr int kReturnPoints = 12;
    static constexpr int kAddresseePoints = 24;

    enum Scope { NoScope = 0, AllRecords = 1, AllFollowing = 2, CurrentRecord = 3 };

    // The font a block starts with: Arial of the given size, its height in
    // printer units.
    static FontRecord defaultFont(int points, int printerDpiY, int screenDpiY);

    // Positions and fonts as a missing env.opt leaves them.
    void setDefaults(int printerDpiY, int screenDpiY);

    // env.opt's 124 bytes. Anything of another size gives the defaults. A
    // face name always ends inside its 32 bytes; a height of 0 or taller than
    // the position range is replaced by its block's default, and so is a
    // position outside 0..10.
    void fromFileBytes(const QByteArray& bytes, int printerDpiY, int screenDpiY);
    QByteArray toFileBytes() const;
    void load(const QString& fileName, int printerDpiY, int screenDpiY);
    // Through a temporary file: a failed write leaves the old file.
    bool save(const QString& fileName, const SaveFaults& faults = {}) const;

    // A position edit's text: a number from 0 to 10, otherwise fallback.
    static double parsePosition(const QByteArray& text, double fallback);
    // One decimal: 0.2 -> "0.2".
    static QByteArray formatPosition(double value);

    EnvelopePoint returnPosition = kDefaultReturn;
    EnvelopePoint addresseePosition = kDefaultAddressee;
    FontRecord returnFont;
    FontRecord addresseeFont;
    bool includeCompany = true;
    bool includePerson = true;
    bool portrait = true;
    int scope = NoScope;
};

} // namespace vb
